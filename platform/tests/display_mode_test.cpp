#include "platform/display/display_mode.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/system/process.h"

namespace {

TEST(DisplayModeTest, WithoutAWindowNothingHappens) {
    void* previous = platform::GetFullScreenWindow();
    platform::SetFullScreenWindow(nullptr);
    EXPECT_FALSE(platform::RestoreDesktopDisplayMode());
    EXPECT_FALSE(platform::RestoreDesktopDisplayMode());
    platform::SetFullScreenWindow(previous);
}

// In a child process, on SDL's window-less video driver: a full-screen window
// leaves full-screen mode once; later calls change nothing.
TEST(DisplayModeDeathTest, AFullScreenWindowLeavesFullScreenOnce) {
    EXPECT_EXIT(
        {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
                platform::ExitImmediately(2);
            SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_FULLSCREEN);
            platform::SetFullScreenWindow(window);
            const bool first = platform::RestoreDesktopDisplayMode();
            const bool second = platform::RestoreDesktopDisplayMode();
            const bool windowed = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0;
            std::fprintf(stderr, "%d %d %d\n", first, second, windowed);
            platform::ExitImmediately(0);
        },
        ::testing::ExitedWithCode(0), "^1 0 1\n$");
}

}  // namespace
