// One flush of the 2D overlay on headless OpenGL (Mesa's llvmpipe in CI):
// the same map frame (lines, rectangles, texts) written by the locking
// manager into the locked back buffer (a read-back and an upload) against
// the render manager's batches. The frame is swept by its line count.

#include <benchmark/benchmark.h>

#include "screen2d/bench/bench_renderer.h"

#include <memory>
#include <vector>

#include "render/frontend/render_frontend.h"
#include "screen2d/fonts/screen_font_simple.h"
#include "screen2d/managers/new_screen_manager.h"
#include "screen2d/managers/screen_manager_lock.h"
#include "testing/engine_start.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// Builds a font in memory in the layout the managers load: 96 glyphs of height 12, a two-byte
// width of 7 for each, then one byte a pixel. That is 4 + 192 + 8064 = 8260 bytes, with every
// third pixel set.
std::vector<std::uint8_t> GlyphFile() {
    std::vector<std::uint8_t> file = {96, 0, 12, 0};
    for (int i = 0; i < 96; ++i) file.push_back(7), file.push_back(0);
    for (int i = 0; i < 96 * 7 * 12; ++i) file.push_back(i % 3 == 0);
    return file;
}

// The wrap at 600 and 460 keeps line ends inside the 640 x 480 screen: x + 20 reaches 619 at most
// and y + 10 reaches 469. Every tenth line brings a rectangle and a text, so 1000 lines carry 100
// of each.
void DrawMap(SCREEN_MANAGER& manager, int lines) {
    for (int i = 0; i < lines; ++i) {
        const int x = i % 600, y = i % 460;
        manager.DrawLine(x, y, x + 20, y + 10, 1);
        if (i % 10 == 9) {
            manager.FillRect(x, y, 8, 8, 1);
            manager.DrawText(1, 1, x, y, "Bf 109");
        }
    }
}

template <class MANAGER>
void Flush(benchmark::State& state, MANAGER& manager) {
    const int lines = static_cast<int>(state.range(0));
    manager.GetScreenInfo().width = kWidth;
    manager.GetScreenInfo().height = kHeight;
    manager.SetColor(1, 255, 255, 255);
    int locked = 0;
    for (auto _ : state) {
        RENDER::BeginScene();
        DrawMap(manager, lines);
        // The buffer is locked only after the frame is queued, and the address and pitch are set
        // afresh each frame because they come from that lock. Without an address there is nothing
        // to write to, so the frame goes to Discard and is not counted.
        if (manager.NeedsLock()) {
            RENDER::FRAMEBUFFER_INFO frame;
            std::uint8_t* base = RENDER::GetInterface()->LockFrameBuffer(frame);
            SCREEN_INFO& info = manager.GetScreenInfo();
            info.address = base;
            info.pitch = frame.pitch;
            // The mode picked by OpenGl is 32 bits deep: 4 bytes a pixel, or 1 << 2.
            info.pixelShift = 2;
            if (base) {
                ++locked;
                manager.Flush();
                RENDER::GetInterface()->UnlockFrameBuffer();
            } else {
                manager.Discard();
            }
        } else {
            manager.Flush();
        }
        RENDER::EndScene();
        RENDER::Present();
    }
    // A share below 1 means some frames were discarded, so the measured time covers less drawing
    // than the other benchmark's.
    if (manager.NeedsLock())
        state.counters["locked_share"] =
            static_cast<double>(locked) / static_cast<double>(state.iterations());
}

void BM_LockFlushOnGl(benchmark::State& state) {
    if (!APP_BENCH::OpenGl(kWidth, kHeight, true)) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    {
        // The inner scope destroys the manager, and the font it holds, before Shutdown ends the
        // renderer.
        const auto file = GlyphFile();
        SCREEN_MANAGER_LOCK manager;
        manager.AdoptFont(1, std::make_unique<SCREEN_FONT_SIMPLE>(file.data(), file.size()));
        Flush(state, manager);
    }
    RENDER::Shutdown();
}
BENCHMARK(BM_LockFlushOnGl)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RenderFlushOnGl(benchmark::State& state) {
    if (!APP_BENCH::OpenGl(kWidth, kHeight, true)) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    {
        const auto file = GlyphFile();
        NEW_SCREEN_MANAGER manager;
        manager.LoadFontData(1, file.data(), file.size());
        Flush(state, manager);
    }
    RENDER::Shutdown();
}
BENCHMARK(BM_RenderFlushOnGl)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
