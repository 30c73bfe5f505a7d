// The 2D drawing of the map views on the recording renderer (recording off):
// lines and texts interleaved as the map drawers queue them, through the
// render screen manager (four batches, each kind flushed when another is
// queued) against one order-keeping triangle batch that draws lines as thin
// quads and texts as glyph quads (the peer). Draw calls a frame are counted
// for both. And the font table's steady frame: vertices a frame and the
// queue items made after the first frame (0: nothing allocated).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_renderer.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "screen2d/fonts/font_table.h"
#include "screen2d/managers/new_screen_manager.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

std::vector<std::uint8_t> GlyphFile() {
    std::vector<std::uint8_t> file = {96, 0, 12, 0};
    for (int i = 0; i < 96; ++i) file.push_back(7), file.push_back(0);
    for (int i = 0; i < 96 * 7 * 12; ++i) file.push_back(i % 3 == 0);
    return file;
}

using APP_BENCH::RENDERER;

// One frame of the peer: everything in drawing order as triangles of one
// batch, lines as one-pixel quads.
void PeerFrame(int lines, const BITMAP_FONT& font, CORE::ARRAY<RENDER::VERTEX2D>& batch) {
    const float scale[2] = {2.0f / kWidth, 2.0f / kHeight}, offset[2] = {0.0f, 0.0f};
    batch.Resize(lines * 6 + lines / 5 * 12 * 6);
    RENDER::VERTEX2D* out = batch.data();
    const auto ndc = [&](float x, float y) {
        return RENDER::VERTEX2D{x * scale[0] - 1, 1 - y * scale[1], 0.001f, 0xFFFFFFFF, 0, 0};
    };
    for (int i = 0; i < lines; ++i) {
        const float x = static_cast<float>(i % 1000), y = static_cast<float>(i % 700);
        const RENDER::VERTEX2D a = ndc(x, y), b = ndc(x + 20, y + 10), c = ndc(x, y + 1),
                               d = ndc(x + 20, y + 11);
        out[0] = a, out[1] = b, out[2] = c, out[3] = c, out[4] = b, out[5] = d;
        out += 6;
        if (i % 5 == 4)
            for (int k = 0; k < 12; ++k, out += 6)
                font.PutQuad(out, 'A' - 32 + k, x + 7.0f * k, y, 0.001f, 0xFFFFFFFF, scale, offset);
    }
    RENDER::DrawVertices2D(nullptr, batch, 0, 0, 0, 5, 6, 0);
}

void BM_ScreenRenderMapFrame(benchmark::State& state) {
    RENDERER renderer;
    const int lines = static_cast<int>(state.range(0));
    NEW_SCREEN_MANAGER manager;
    manager.GetScreenInfo().width = kWidth;
    manager.GetScreenInfo().height = kHeight;
    manager.SetColor(1, 255, 255, 255);
    const auto file = GlyphFile();
    manager.LoadFontData(1, file.data(), file.size());
    BITMAP_FONT peerFont;
    peerFont.Load(file.data(), file.size());
    CORE::ARRAY<RENDER::VERTEX2D> peerBatch;
    int draws = 0, peerDraws = 0;
    double peerSeconds = 0;
    double ownSeconds = 0;
    for (auto _ : state) {
        int before = renderer.Draws();
        const auto own = std::chrono::steady_clock::now();
        for (int i = 0; i < lines; ++i) {
            const int x = i % 1000, y = i % 700;
            manager.DrawLine(x, y, x + 20, y + 10, 1);
            if (i % 5 == 4)
                manager.DrawText(1, 1, x, y, "ABCDEFGHIJKL");
        }
        manager.Flush();
        ownSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - own).count();
        draws += renderer.Draws() - before;
        state.PauseTiming();
        before = renderer.Draws();
        const auto start = std::chrono::steady_clock::now();
        PeerFrame(lines, peerFont, peerBatch);
        peerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peerDraws += renderer.Draws() - before;
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draws/frame"] = draws / frames;
    state.counters["peer_draws/frame"] = peerDraws / frames;
    state.counters["peer_ms"] = peerSeconds * 1000.0 / frames;
    state.counters["ratio"] = peerSeconds > 0 ? ownSeconds / peerSeconds : 0.0;
}
BENCHMARK(BM_ScreenRenderMapFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FontTableSteadyFrame(benchmark::State& state) {
    RENDERER renderer;
    const int texts = static_cast<int>(state.range(0));
    FONT_TABLE table;
    const auto file = GlyphFile();
    table.LoadFontData(1, file.data(), file.size());
    const auto frame = [&] {
        for (int i = 0; i < texts; ++i)
            table.QueueText(1, 0xFFFFFF, i % 1000, i % 700, 0.5f, "Bf 109 G-6 1.2 km");
        table.DrawQueuedText(kWidth, kHeight);
    };
    frame();
    const int itemsAfterFirst = table.Font(1)->queue.Allocated();
    for (auto _ : state) frame();
    state.counters["vertices/frame"] = texts * 17.0 * 6;
    state.counters["items_made_after_first_frame"] = table.Font(1)->queue.Allocated() - itemsAfterFirst;
}
BENCHMARK(BM_FontTableSteadyFrame)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
