#pragma once

// The program's in-flight screen mode (GAME_SCREEN_MODES) over the flight
// keys' page key tables and the in-flight map (hud/hosts/in_flight_map.h),
// made when the map page is entered and destroyed when it is left. There is
// no game cursor count or view-centre report to move yet: those steps log
// to the debug log only.

namespace MISSION_LOOP {
class GAME_SCREEN_MODES;
}

namespace FLIGHT_KEYS {

MISSION_LOOP::GAME_SCREEN_MODES& ProgramScreenModes();

}  // namespace FLIGHT_KEYS
