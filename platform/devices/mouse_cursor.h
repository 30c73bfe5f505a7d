#pragma once

// The system cursor of the main window for the game's own cursor: where it
// is in the window's client pixels and moving it. Warping goes through
// SDL_WarpMouseInWindow; where the window system refuses to warp (Wayland)
// the window's mouse switches to relative mode and the positions reported
// are kept from the motion, so callers see the same positions either way.
// Window thread only.

namespace platform {

// The cursor relative to the client area's top-left corner (it may lie
// outside the area). Without a window (the headless mode) the scripted
// cursor, false until a script moved it.
bool GetWindowCursor(void* window, int* x, int* y);
// Puts the cursor at the client point (the scripted cursor without a window).
void WarpWindowCursor(void* window, int x, int y);
// The headless mode's cursor, moved by scripted input; Forget removes it.
void SetScriptedCursor(int x, int y);
void ForgetScriptedCursor();
// Whether the NumLock key is toggled on (false without a keyboard).
bool IsNumLockOn();
// Whether positions come from relative motion (warping refused).
bool CursorInRelativeMode();
// Leaves relative mode (the window goes or the game cursor is released).
void ReleaseWindowCursor();
// The window system's own arrow over the window: shown or hidden.
void ShowSystemCursor(bool shown);
bool IsSystemCursorShown();
// The cursor in screen coordinates; false without a window system.
bool GetScreenCursor(int* x, int* y);
// Lets the cursor leave the window again (releases a confinement).
void ReleaseCursorConfinement(void* window);

}  // namespace platform
