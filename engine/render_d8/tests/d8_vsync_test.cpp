// The render settings' VSync reaches the OpenGL device as a swap interval:
// 1 in a window when the settings ask for it, 0 when they do not (a headless
// context has no swaps, so headless runs stay unpaced whatever it asks).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/d8/gl_device.h"
#include "render/frontend/render_frontend.h"
#include "render_d8/d8_interface.h"

namespace {

std::vector<int>& Asked() {
    static std::vector<int> asked;
    return asked;
}

TEST(D8VSync, TheDeviceAsksForTheSwapIntervalTheSettingsWant) {
    std::string why;
    if (!D8::CreateGlDirect3D(&why))
        GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    const D8::SWAP_INTERVAL_RECORDER saved =
        D8::SetSwapIntervalRecorder([](int interval) { Asked().push_back(interval); });
    for (int vsync : {1, 0}) {
        // The shut-down frees the interfaces: each round finds them anew.
        RENDER::EnumerateInterfaces();
        RENDER::D8_INTERFACE* d8 = nullptr;
        for (RENDER::INTERFACE* candidate : RENDER::GetInterfaceList())
            if (auto* found = dynamic_cast<RENDER::D8_INTERFACE*>(candidate))
                d8 = found;
        ASSERT_NE(d8, nullptr);
        Asked().clear();
        RENDER::SETTINGS settings;
        settings.vsync = vsync;
        RENDER::Setup(d8->name, -1, nullptr, settings);  // a window's mode (here without a window)
        EXPECT_EQ(Asked(), std::vector<int>{vsync}) << "VSync " << vsync;
        RENDER::Shutdown();
    }
    D8::SetSwapIntervalRecorder(saved);
}

}  // namespace
