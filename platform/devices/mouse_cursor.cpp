/*
 * Reports and moves the cursor from one of three sources. A null window selects the scripted
 * position, relative mode selects a position summed from motion, and otherwise SDL's global mouse
 * position is used. Relative mode starts with the first warp that the video driver would refuse
 * and lasts until the cursor is released. The scripted and relative positions live in
 * function-local statics shared by the calls below.
 */
#include "platform/devices/mouse_cursor.h"

#include <SDL.h>

#include <cstring>

namespace platform {
namespace {

struct RELATIVE_CURSOR {
    bool on = false;
    int x = 0;
    int y = 0;
};

struct SCRIPTED_CURSOR {
    bool set = false;
    int x = 0;
    int y = 0;
};

SCRIPTED_CURSOR& Scripted() {
    static SCRIPTED_CURSOR cursor;
    return cursor;
}

RELATIVE_CURSOR& Relative() {
    static RELATIVE_CURSOR cursor;
    return cursor;
}

// SDL's Wayland back-end cannot place the cursor outside relative mode.
bool WarpingRefused() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "wayland") == 0;
}

}  // namespace

bool GetWindowCursor(void* window, int* x, int* y) {
    auto* sdlWindow = static_cast<SDL_Window*>(window);
    // The coordinates are written even when the result is false; they are then 0, 0.
    if (sdlWindow == nullptr) {
        *x = Scripted().x;
        *y = Scripted().y;
        return Scripted().set;
    }
    RELATIVE_CURSOR& relative = Relative();
    if (relative.on) {
        int dx = 0, dy = 0;
        // SDL returns the motion since its previous call, so it is added to the kept position:
        // after a warp to 400, 300, a motion of 10, -5 reports 410, 295.
        SDL_GetRelativeMouseState(&dx, &dy);
        relative.x += dx;
        relative.y += dy;
        *x = relative.x;
        *y = relative.y;
        return true;
    }
    int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(sdlWindow, &windowX, &windowY);
    *x = globalX - windowX;
    *y = globalY - windowY;
    return true;
}

void SetScriptedCursor(int x, int y) {
    Scripted() = SCRIPTED_CURSOR{true, x, y};
}

void ForgetScriptedCursor() {
    Scripted() = SCRIPTED_CURSOR{};
}

bool IsNumLockOn() {
    return (SDL_GetModState() & KMOD_NUM) != 0;
}

void WarpWindowCursor(void* window, int x, int y) {
    auto* sdlWindow = static_cast<SDL_Window*>(window);
    if (sdlWindow == nullptr) {
        // Without a scripted cursor the warp is ignored, so a warp alone never makes one appear.
        if (Scripted().set)
            SetScriptedCursor(x, y);
        return;
    }
    RELATIVE_CURSOR& relative = Relative();
    if (!relative.on && WarpingRefused()) {
        // If SDL refuses relative mode, the flag stays false and the ordinary warp below is still
        // attempted.
        relative.on = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
        // Discards motion gathered earlier, which would otherwise be added to the new position on
        // the next read.
        SDL_GetRelativeMouseState(nullptr, nullptr);
    }
    if (relative.on) {
        relative.x = x;
        relative.y = y;
        return;
    }
    SDL_WarpMouseInWindow(sdlWindow, x, y);
}

bool CursorInRelativeMode() {
    return Relative().on;
}

void ReleaseWindowCursor() {
    if (Relative().on)
        SDL_SetRelativeMouseMode(SDL_FALSE);
    // Clears the kept position along with the flag, so the next warp decides about relative mode
    // afresh.
    Relative() = RELATIVE_CURSOR();
}

void ShowSystemCursor(bool shown) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

bool IsSystemCursorShown() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

bool GetScreenCursor(int* x, int* y) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    SDL_GetGlobalMouseState(x, y);
    return true;
}

void ReleaseCursorConfinement(void* window) {
    if (window != nullptr)
        SDL_SetWindowGrab(static_cast<SDL_Window*>(window), SDL_FALSE);
}

}  // namespace platform
