#pragma once

// Full-screen display modes of the main window, and the desktop display mode
// as the engine gives it back when the program dies or meets a fatal error
// while a renderer holds the screen in full-screen mode. A device made or
// reset in a full-screen mode puts its window into full screen and registers
// it as the window that takes the screen; restoring takes it out of
// full-screen mode, which returns the desktop mode.

namespace platform {

// A full-screen display mode: its size, refresh rate (0: the display's
// choice) and bits per pixel (16 or 32).
struct FULL_SCREEN_MODE {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    int bitsPerPixel = 32;
};

// Puts the SDL window into full-screen mode at the mode (the window system
// takes its closest mode) and registers it as the window that takes the
// screen. False when the window system refuses: nothing is registered then.
bool EnterFullScreen(void* window, const FULL_SCREEN_MODE& mode);

// Takes the SDL window out of full-screen mode (nothing when it is not) and
// clears the registration when it is the registered window.
void LeaveFullScreen(void* window);

// The window (an SDL window made by the platform's window code) that may take
// the screen in full-screen mode; null: none.
void SetFullScreenWindow(void* window);
void* GetFullScreenWindow();

// Takes the registered window out of full-screen mode. Does nothing without
// a window, without video or when the window is not full screen, so it may be
// called any number of times. Answers true when it left full-screen mode.
bool RestoreDesktopDisplayMode();

// Called after every RestoreDesktopDisplayMode with its answer (null: none);
// for diagnostics and tests. Answers the previous observer.
using DISPLAY_RESTORE_OBSERVER = void (*)(bool leftFullScreen);
DISPLAY_RESTORE_OBSERVER SetDisplayRestoreObserver(DISPLAY_RESTORE_OBSERVER observer);

}  // namespace platform
