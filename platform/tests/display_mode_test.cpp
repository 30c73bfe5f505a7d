#include "platform/display/display_mode.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/display/main_window.h"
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

// A main window that goes while it holds the screen leaves no registration
// behind: the dying hook after it finds no window and touches none.
TEST(DisplayModeDeathTest, AClosedMainWindowIsNoLongerRegistered) {
    EXPECT_EXIT(
        {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            std::unique_ptr<platform::MAIN_WINDOW> window = platform::CreateMainWindow("t", 64, 64, nullptr);
            if (!window)
                platform::ExitImmediately(2);
            const bool entered = platform::EnterFullScreen(window->Handle(), {640, 480, 60, 32});
            const bool registered = platform::GetFullScreenWindow() == window->Handle();
            window.reset();
            const bool cleared = platform::GetFullScreenWindow() == nullptr;
            const bool restored = platform::RestoreDesktopDisplayMode();
            std::fprintf(stderr, "%d %d %d %d\n", entered, registered, cleared, restored);
            platform::ExitImmediately(0);
        },
        ::testing::ExitedWithCode(0), "^1 1 1 0\n$");
}

}  // namespace
