// A GL device on a window takes the screen in a full-screen mode and gives it
// back in a windowed one: made and reset, its window goes in and out of full
// screen at the mode, registered for the desktop restore of a fatal error.
// Run in a child process on SDL's offscreen video driver, whose windows have
// GL contexts (EGL) and no display.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/d8/gl_device.h"
#include "platform/display/display_mode.h"
#include "platform/system/process.h"

namespace {

using namespace D8;

PRESENT_PARAMETERS Parameters(bool windowed, std::uint32_t width, std::uint32_t height, FORMAT format) {
    PRESENT_PARAMETERS parameters;
    parameters.windowed = windowed ? 1 : 0;
    if (!windowed) {
        parameters.backBufferWidth = width;
        parameters.backBufferHeight = height;
        parameters.fullScreenRefreshRateInHz = 60;
    }
    parameters.backBufferFormat = format;
    parameters.autoDepthStencilFormat = FMT_D24S8;
    return parameters;
}

// The window's state in one word: "F" full screen at its mode's size,
// refresh and bits, or "W" windowed; "+" when it is the registered window.
std::string Screen(SDL_Window* window) {
    char text[64];
    SDL_DisplayMode mode{};
    SDL_GetWindowDisplayMode(window, &mode);
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (full)
        std::snprintf(text, sizeof text, "F%dx%d@%d/%d", mode.w, mode.h, mode.refresh_rate,
                      static_cast<int>(SDL_BITSPERPIXEL(mode.format)));
    else
        std::snprintf(text, sizeof text, "W");
    return std::string(text) + (platform::GetFullScreenWindow() == window ? "+" : "");
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
    platform::ExitImmediately(1);
}

// Makes a device on an offscreen window, resets it through the modes, leaves
// full screen as a fatal error does and finally drops a full-screen device;
// prints the window's state after each step.
void RunThroughTheModes() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("no offscreen video");
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 320, 240, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    std::unique_ptr<DIRECT3D> adapter = CreateGlDirect3D();
    if (window == nullptr || !adapter)
        Fail("no window or adapter");
    std::unique_ptr<DEVICE> device;
    PRESENT_PARAMETERS parameters = Parameters(false, 800, 600, FMT_A8R8G8B8);
    std::string out;
    if (adapter->CreateDevice(0, DEVTYPE_HAL, window, 0, parameters, device) != D8_OK)
        Fail("no full-screen device");
    out += Screen(window) + " ";
    const PRESENT_PARAMETERS resets[] = {Parameters(true, 0, 0, FMT_X8R8G8B8),
                                         Parameters(false, 640, 480, FMT_R5G6B5),
                                         Parameters(false, 1024, 768, FMT_X8R8G8B8)};
    for (PRESENT_PARAMETERS reset : resets) {
        if (device->Reset(reset) != D8_OK)
            Fail("no reset");
        out += Screen(window) + " ";
    }
    out += platform::RestoreDesktopDisplayMode() ? "restored " : "kept ";
    out += Screen(window) + " ";
    PRESENT_PARAMETERS again = Parameters(false, 800, 600, FMT_X8R8G8B8);
    device->Reset(again);
    device.reset();
    out += Screen(window);
    std::fprintf(stderr, "%s\n", out.c_str());
    platform::ExitImmediately(0);
}

TEST(GlFullScreenDeathTest, FullScreenModesTakeTheWindowAndWindowedModesGiveItBack) {
    std::string why;
    if (!CreateGlDirect3D(&why))
        GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    // The probe above leaves GL's worker threads running: the child starts
    // afresh instead of forking them.
    const std::string savedStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // After the restore the window is windowed but still registered: the
    // device holds it until its next reset or release. 32-bit modes are
    // 24 bits of colour.
    EXPECT_EXIT(RunThroughTheModes(), ::testing::ExitedWithCode(0),
                "^F800x600@60/24\\+ W F640x480@60/16\\+ F1024x768@60/24\\+ restored W\\+ W\n$");
    GTEST_FLAG_SET(death_test_style, savedStyle);
}

}  // namespace
