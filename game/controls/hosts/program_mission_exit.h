#pragma once

// The program's request to leave the running mission (no airfield left for
// the next flight, the flight's end asking to go): the mission frame's exit
// countdown labelled with the text, and an in-flight screen other than the
// flight's view left when the countdown starts.

#include <string>

namespace MISSION_LOOP {
class GAME_MISSION_RUNTIME;
}

namespace FLIGHT_KEYS {

void RequestMissionExit(MISSION_LOOP::GAME_MISSION_RUNTIME& mission, const std::string& text, int flagA,
                        int flagB);

}  // namespace FLIGHT_KEYS
