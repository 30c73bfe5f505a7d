#pragma once

// The mission's values as the program has them when it makes the mission:
// the start options, the session, the current game definition with its
// extra parameters, and the plane and side the player chose for the flight
// (the program's screens hold those).

#include <cstdint>

#include "mission/core/mission.h"

namespace MISSION_LOOP {

MISSION_SETTINGS ProgramMissionSettings(std::int32_t chosenPlane, std::int32_t chosenSide);

}  // namespace MISSION_LOOP
