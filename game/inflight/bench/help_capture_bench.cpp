// The help viewer's picture of the screen on headless OpenGL (llvmpipe in
// CI): the back buffer read through the renderer into a frame and made a
// texture of the viewer's picture, against a bare read of the same buffer
// into a vector and its upload into a new texture. Swept over the headless
// device's back-buffer sizes (it offers none above 1280 x 1024).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bench/bench_compare.h"
#include "inflight/help/help_dialog.h"
#include "platform/d8/gl_device.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "render_d8/d8_interface.h"
#include "testing/engine_start.h"

namespace {

// The GL renderer made the current one on the mode of that width; false
// without GL or such a mode.
bool UseGlRenderer(int width) {
    TESTING::StartEngineOnce();
    if (!D8::CreateGlDirect3D())
        return false;
    auto* d8 = new RENDER::D8_INTERFACE;  // enters the renderer list
    if (!d8->Init()) {
        delete d8;
        return false;
    }
    for (int i = 0; i < d8->displayModes.Count(); ++i)
        if (d8->displayModes[i].width == width && d8->displayModes[i].depth == 32) {
            RENDER::Setup(d8->name, i, nullptr, RENDER::SETTINGS());
            return RENDER::GetInterface() != nullptr;
        }
    return false;
}

void BM_HelpViewerCapture(benchmark::State& state) {
    if (!UseGlRenderer(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no headless OpenGL mode of that width");
        RENDER::Shutdown();
        return;
    }
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    RENDER::FRAMEBUFFER_INFO info;
    renderer->GetFrameBufferInfo(info);
    std::vector<std::uint32_t> raw(static_cast<std::size_t>(info.width) *
                                   static_cast<std::size_t>(info.height));
    BENCH::Compare(
        state,
        [&] {
            std::unique_ptr<TEXTURE_ANIMATION> picture = UI::CaptureScreenPicture();
            benchmark::DoNotOptimize(picture.get());
        },
        [&] {
            renderer->ReadFrameBuffer(raw.data(), static_cast<int>(raw.size() * 4));
            GCPTR<RENDER::TEXTURE> texture(renderer->CreateTexture());
            texture->Load32(raw.data(), info.width, info.height);
            benchmark::DoNotOptimize(texture.Get());
        });
    state.SetLabel(std::to_string(info.width) + "x" + std::to_string(info.height));
    RENDER::Shutdown();
}
BENCHMARK(BM_HelpViewerCapture)->Arg(800)->Arg(1280)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
