#pragma once

// A system cursor the test moves, for the game cursor of the flight's pages:
// screen pixels of an 800 x 600 picture at the window's corner, the
// application active, no pictures loaded. The seams are emptied again at
// its end.

#include "screen2d/game_cursor.h"

namespace HUD_TEST {

struct SYSTEM_CURSOR {
    SYSTEM_CURSOR() {
        GAME_CURSOR_SEAMS& seams = GameCursorSeams();
        seams.isActive = [] { return true; };
        seams.screenRect = [] { return CONSOLE::SCREEN_RECT{0, 0, 800, 600}; };
        seams.getPosition = [this](int* px, int* py) {
            *px = x, *py = y;
            return true;
        };
        seams.setPosition = [](int, int) {};
        seams.loadPicture = [](const char*, const char*) -> TEXTURE_ANIMATION* { return nullptr; };
    }
    ~SYSTEM_CURSOR() { ResetGameCursorState(); }
    SYSTEM_CURSOR(const SYSTEM_CURSOR&) = delete;
    SYSTEM_CURSOR& operator=(const SYSTEM_CURSOR&) = delete;

    int x = 0, y = 0;
};

}  // namespace HUD_TEST
