#include "sortie/player/player_plane_controls.h"

#include "mission/core/game_mission_runtime.h"
#include "mission/player/player_control_input.h"
#include "planes/hosts/program_force_feedback.h"

namespace SORTIE {

void PLAYER_PLANE_CONTROLS::UpdateForceFeedback() {
    MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls();
    forceFeedback_.Update(controls != nullptr ? &controls->State() : nullptr);
}

}  // namespace SORTIE
