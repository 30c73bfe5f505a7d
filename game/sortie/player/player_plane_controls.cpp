/*
 * Ends accelerated time on request and feeds the force feedback from the mission's controls,
 * passing null when there are none.
 */
#include "sortie/player/player_plane_controls.h"

#include "base/events/game_clock.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/player/player_control_input.h"
#include "planes/hosts/program_force_feedback.h"
#include "sound/sound_sources.h"

namespace SORTIE {

bool PLAYER_PLANE_CONTROLS::CancelTimeAcceleration() {
    // A speedFactor of 0 counts as normal speed; returning here leaves the mute setting as it was.
    if (GAME::GAME_TIME::State().speedFactor == 0)
        return false;
    GAME::GAME_TIME::SetSpeed(1);
    GAME::SOUND::SetMute(0);
    return true;
}

void PLAYER_PLANE_CONTROLS::UpdateForceFeedback() {
    MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls();
    forceFeedback_.Update(controls != nullptr ? &controls->State() : nullptr);
}

}  // namespace SORTIE
