#pragma once

// The running mission's game cursor, the pointer of its map and message-log
// pages. It is made on first use and kept: ending it would give the
// window's cursor back to the system in the middle of the flight.

class GAME_CURSOR;

namespace HUD {

GAME_CURSOR& MissionGameCursor();

}  // namespace HUD
