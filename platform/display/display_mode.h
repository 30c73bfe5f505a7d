#pragma once

// The desktop display mode, as the engine gives it back when the program dies
// or meets a fatal error while a renderer holds the screen in full-screen
// mode. The platform's window code registers the window that takes the screen;
// restoring takes it out of full-screen mode, which returns the desktop mode.

namespace platform {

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
