/*
 * Turns the external view to the player's own parachutist and releases that figure from the view
 * again. Parachutists of others, and one without a figure, do not change the view.
 */
#include "shell/program_parachutist_view.h"

#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "planes/parachute_target.h"
#include "planes/parachutist.h"

namespace SHELL {

void ViewPlayersParachutist(PLANES::PARACHUTER& parachutist) {
    INTERFACE_OBJECT* figure = parachutist.Target();
    if (!parachutist.IsPlayers() || figure == nullptr)
        return;
    // If the ground view is already on, another mode is set first, so that the next call is a real
    // change of mode to the new figure and not a repeat.
    if (COCKPIT::View().mode == COCKPIT::VIEW_EXTERNAL_GROUND)
        COCKPIT::SetViewMode(COCKPIT::VIEW_EXTERNAL_PLANE, figure, true);
    COCKPIT::SetViewMode(COCKPIT::VIEW_EXTERNAL_GROUND, figure, true);
    const VECTOR3& at = parachutist.Position();
    DebugLogPrintf(nullptr, "View follows the player's parachutist: mode %d at (%.1f, %.1f, %.1f)\n",
                   COCKPIT::View().mode, static_cast<double>(at.x), static_cast<double>(at.y),
                   static_cast<double>(at.z));
}

void ForgetParachutistView(PLANES::PARACHUTER& parachutist) {
    COCKPIT::ForgetViewObject(parachutist.Target());
}

}  // namespace SHELL
