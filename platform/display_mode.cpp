/*
 * Remembers one window, without owning it, and takes it out of full screen on request, answering
 * false if there is no window, no SDL video or nothing to leave.
 */
#include "platform/display_mode.h"

#include <SDL.h>

namespace platform {

namespace {

SDL_Window* g_window = nullptr;

}  // namespace

void SetFullScreenWindow(void* window) {
    g_window = static_cast<SDL_Window*>(window);
}

void* GetFullScreenWindow() {
    return g_window;
}

bool RestoreDesktopDisplayMode() {
    if (g_window == nullptr || !SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    if ((SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN) == 0)
        return false;
    return SDL_SetWindowFullscreen(g_window, 0) == 0;
}

}  // namespace platform
