/*
 * Switches SDL windows in and out of full screen, while one shared pointer remembers which window
 * holds the screen. EnterFullScreen sets it after both SDL calls succeed, and
 * RestoreDesktopDisplayMode relies on it to find the window without an argument. The pointer does
 * not own the window, so it must be cleared before that window is destroyed.
 */
#include "platform/display/display_mode.h"

#include <SDL.h>

namespace platform {

namespace {

SDL_Window* g_window = nullptr;
DISPLAY_RESTORE_OBSERVER g_observer = nullptr;

bool IsFullScreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool LeaveRegisteredFullScreen() {
    if (g_window == nullptr || !SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    // A repeated restore stops here, because the window stays registered after it has left full
    // screen.
    if (!IsFullScreen(g_window))
        return false;
    return SDL_SetWindowFullscreen(g_window, 0) == 0;
}

}  // namespace

bool EnterFullScreen(void* window, const FULL_SCREEN_MODE& mode) {
    SDL_Window* sdlWindow = static_cast<SDL_Window*>(window);
    SDL_DisplayMode sdlMode{};
    // Any depth other than 16 selects RGB888, including the default of 32.
    sdlMode.format = mode.bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    sdlMode.w = mode.width;
    sdlMode.h = mode.height;
    sdlMode.refresh_rate = mode.refreshRate;
    // Set while full screen, the mode applies at once; a reset from one
    // full-screen mode to another needs no trip through a window.
    if (SDL_SetWindowDisplayMode(sdlWindow, &sdlMode) != 0 ||
        SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN) != 0)
        return false;
    g_window = sdlWindow;
    return true;
}

void LeaveFullScreen(void* window) {
    SDL_Window* sdlWindow = static_cast<SDL_Window*>(window);
    // The registration goes even if the window is already out of full screen, so a later restore
    // no longer touches it.
    if (sdlWindow == g_window)
        g_window = nullptr;
    if (IsFullScreen(sdlWindow))
        SDL_SetWindowFullscreen(sdlWindow, 0);
}

void SetFullScreenWindow(void* window) {
    g_window = static_cast<SDL_Window*>(window);
}

void* GetFullScreenWindow() {
    return g_window;
}

bool RestoreDesktopDisplayMode() {
    const bool left = LeaveRegisteredFullScreen();
    if (g_observer != nullptr)
        g_observer(left);
    return left;
}

DISPLAY_RESTORE_OBSERVER SetDisplayRestoreObserver(DISPLAY_RESTORE_OBSERVER observer) {
    const DISPLAY_RESTORE_OBSERVER previous = g_observer;
    g_observer = observer;
    return previous;
}

}  // namespace platform
