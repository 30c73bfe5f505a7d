// The no-lock screen processor on headless OpenGL (Mesa's llvmpipe in CI):
// a frame carrying an 800 x 600 on-screen window (painted, uploaded, drawn as
// one quad) against the same empty frame without it.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/no_lock_processor.h"
#include "scene/render_frontend.h"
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

// The OpenGL renderer in a 32-bit mode of at least 800 x 600, or false.
bool OpenGlAtLeast800x600() {
    TESTING::StartEngineOnce();
    RENDER::EnumerateInterfaces();
    for (RENDER::INTERFACE* renderer : RENDER::GetInterfaceList())
        for (int i = 0; i < renderer->displayModes.Count(); ++i) {
            const RENDER::DISPLAY_MODE& mode = renderer->displayModes[i];
            if (mode.width >= 800 && mode.height >= 600 && mode.depth == 32) {
                RENDER::Setup(renderer->name, i, nullptr, RENDER::SETTINGS());
                return RENDER::GetInterface() != nullptr;
            }
        }
    return false;
}

void Frames(benchmark::State& state, bool withWindow) {
    if (!OpenGlAtLeast800x600()) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    SC::Init(SC::kNoLock);
    if (withWindow)
        SC::AttachScreenWindow(std::make_shared<FILLED_WINDOW>());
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
    Frames(state, true);
}
BENCHMARK(BM_FrameWithHelpWindowOnGl)->Unit(benchmark::kMillisecond);

void BM_FrameWithoutWindowOnGl(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(BM_FrameWithoutWindowOnGl)->Unit(benchmark::kMillisecond);

}  // namespace
