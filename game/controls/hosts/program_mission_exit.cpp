/*
 * Passes an exit request to the mission's frame and, once the frame accepts it, brings the player
 * back to the flight view.
 */
#include "controls/hosts/program_mission_exit.h"

#include "controls/hosts/program_screen_modes.h"
#include "core/base/debug_log.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_frame.h"
#include "mission/player/screen_modes.h"

namespace FLIGHT_KEYS {

void RequestMissionExit(MISSION_LOOP::GAME_MISSION_RUNTIME& mission, const std::string& text, int flagA,
                        int flagB) {
    DebugLogPrintf(nullptr, "Exit asked: %s\n", text.c_str());
    MISSION_LOOP::MISSION_FRAME* frame = mission.Frame();
    // Without a frame, or when the frame turns the request down, the open screen stays as it is.
    if (frame == nullptr || !frame->RequestMissionExit(text, flagA, flagB))
        return;
    MISSION_LOOP::GAME_SCREEN_MODES& screens = ProgramScreenModes();
    if (screens.Mode() != MISSION_LOOP::GAME_SCREEN_MODES::kFlightView)
        screens.LeaveGameScreenMode();
}

}  // namespace FLIGHT_KEYS
