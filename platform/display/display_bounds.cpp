/*
 * Queries display index 0 and treats an empty rectangle as failure, passing on only the size, not
 * the position.
 */
#include "platform/display/display_bounds.h"

#include <SDL.h>

namespace platform {

bool GetUsableDisplayBounds(int& width, int& height) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        return false;
    width = bounds.w;
    height = bounds.h;
    return true;
}

}  // namespace platform
