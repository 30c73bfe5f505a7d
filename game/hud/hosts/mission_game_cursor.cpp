#include "hud/hosts/mission_game_cursor.h"

#include "screen2d/game_cursor.h"

namespace HUD {

GAME_CURSOR& MissionGameCursor() {
    // Kept past the program's end, with the pictures of a renderer then gone.
    static GAME_CURSOR* cursor = new GAME_CURSOR;
    return *cursor;
}

}  // namespace HUD
