#pragma once

// The program's in-flight screen mode (GAME_SCREEN_MODES) over the flight
// keys' page key tables. There is no game cursor, view-centre report or
// map page state to move yet: those steps log to the debug log only.

namespace MISSION_LOOP {
class GAME_SCREEN_MODES;
}

namespace FLIGHT_KEYS {

MISSION_LOOP::GAME_SCREEN_MODES& ProgramScreenModes();

}  // namespace FLIGHT_KEYS
