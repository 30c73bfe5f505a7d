#include "platform/display/display_mode.h"

#include <SDL.h>

namespace platform {

namespace {

SDL_Window* g_window = nullptr;
DISPLAY_RESTORE_OBSERVER g_observer = nullptr;

bool LeaveFullScreen() {
    if (g_window == nullptr || !SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    if ((SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN) == 0)
        return false;
    return SDL_SetWindowFullscreen(g_window, 0) == 0;
}

}  // namespace

void SetFullScreenWindow(void* window) {
    g_window = static_cast<SDL_Window*>(window);
}

void* GetFullScreenWindow() {
    return g_window;
}

bool RestoreDesktopDisplayMode() {
    const bool left = LeaveFullScreen();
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
