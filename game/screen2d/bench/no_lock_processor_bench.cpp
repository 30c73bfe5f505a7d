// The no-lock screen processor on headless OpenGL (Mesa's llvmpipe in CI):
// a frame carrying an 800 x 600 on-screen window (painted, uploaded, drawn as
// one quad) against the same empty frame without it; the window is either a
// plain filled one or the help viewer showing a help page.

#include <benchmark/benchmark.h>

#include "screen2d/bench/bench_renderer.h"

#include <memory>
#include <string>

#include "render/frontend/render_frontend.h"
#include "screen2d/help/help_viewer.h"
#include "screen2d/managers/no_lock_processor.h"
#include "testing/engine_start.h"

namespace {

namespace SC = SCREEN_CONTROLLER;

class FILLED_WINDOW : public ON_SCREEN_WINDOW {
public:
    bool IsAlive() const override { return true; }
    bool IsVisible() const override { return true; }
    ON_SCREEN_RECT GetRect() const override { return {0, 0, 800, 600}; }
    bool Paint(BITMAP_SECTION& section) override {
        for (int y = 0; y < 600; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(section.GetPixels() + y * section.GetPitch());
            for (int x = 0; x < 800; ++x) row[x] = 0xFF000000u | static_cast<std::uint32_t>(x ^ y);
        }
        return true;
    }
    void Close() override {}
};

void Frames(benchmark::State& state, std::shared_ptr<ON_SCREEN_WINDOW> window) {
    if (!APP_BENCH::OpenGl(800, 600)) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    SC::Init(SC::kNoLock);
    if (window)
        SC::AttachScreenWindow(window);
    SC::SetEnabled(1);
    for (auto _ : state) {
        RENDER::BeginScene();
        SC::ProcessNoLock();
        RENDER::EndScene();
        RENDER::Present();
    }
    SC::CloseScreenWindow();
    SC::SetEnabled(0);
    SC::Release();
    RENDER::Shutdown();
}

void BM_FrameWithHelpWindowOnGl(benchmark::State& state) {
    Frames(state, std::make_shared<FILLED_WINDOW>());
}
BENCHMARK(BM_FrameWithHelpWindowOnGl)->Unit(benchmark::kMillisecond);

void BM_FrameWithoutWindowOnGl(benchmark::State& state) {
    Frames(state, nullptr);
}
BENCHMARK(BM_FrameWithoutWindowOnGl)->Unit(benchmark::kMillisecond);

// A help page of text over the whole window, scrolled a line each frame so
// that it is drawn afresh.
class SCROLLING_HELP : public GAME::HELP_VIEWER {
public:
    SCROLLING_HELP() : HELP_VIEWER("The Scores Screen.htm", Page(), {0, 0, 800, 600}) {}
    bool Paint(BITMAP_SECTION& section) override {
        OnKey(FirstLine() + VisibleLines() >= LineCount() ? kHome : kDown, true);
        return HELP_VIEWER::Paint(section);
    }

private:
    static std::string Page() {
        std::string page;
        for (int i = 0; i < 200; ++i)
            page += "Line " + std::to_string(i) +
                    " of the help page, long enough to wrap at the window's width "
                    "once the viewer lays the text out for its 800 pixels.\n";
        return page;
    }
};

void BM_FrameWithHelpViewerOnGl(benchmark::State& state) {
    Frames(state, std::make_shared<SCROLLING_HELP>());
}
BENCHMARK(BM_FrameWithHelpViewerOnGl)->Unit(benchmark::kMillisecond);

}  // namespace
