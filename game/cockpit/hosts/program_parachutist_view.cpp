/*
 * Moves the outside camera through the stages of a parachutist's jump. Each function takes the
 * figure from Target(), and the two that switch the view return early without one. They keep no
 * state of their own: the mode, matrix and distance live in the view state that View() returns.
 */
#include "cockpit/hosts/program_parachutist_view.h"

#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "planes/crew/parachute_target.h"
#include "planes/crew/parachutist.h"
#include "scene/objects/scene_object.h"

namespace COCKPIT {

void ViewPlayersParachutist(PLANES::PARACHUTER& parachutist) {
    INTERFACE_OBJECT* figure = parachutist.Target();
    if (!parachutist.IsPlayers() || figure == nullptr)
        return;
    // A view already in ground mode gets two switches, ground to plane and back to ground; a view
    // in another mode gets only the second.
    if (COCKPIT::View().mode == COCKPIT::VIEW_EXTERNAL_GROUND)
        COCKPIT::SetViewMode(COCKPIT::VIEW_EXTERNAL_PLANE, figure, true);
    COCKPIT::SetViewMode(COCKPIT::VIEW_EXTERNAL_GROUND, figure, true);
    const VECTOR3& at = parachutist.Position();
    DebugLogPrintf(nullptr, "View follows the player's parachutist: mode %d at (%.1f, %.1f, %.1f)\n",
                   COCKPIT::View().mode, static_cast<double>(at.x), static_cast<double>(at.y),
                   static_cast<double>(at.z));
}

void ViewLandedParachutist(PLANES::PARACHUTER& parachutist) {
    INTERFACE_OBJECT* figure = parachutist.Target();
    if (figure == nullptr || figure->Model() == nullptr)
        return;
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
    const MATRIX4& m = figure->Model()->localMatrix;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) view.recedeMatrix[r][c] = m.m[r][c];
    // The orbit is given no object, so the figure's placement reaches the view only through the
    // matrix and this distance; a size of 2 gives 8.
    view.orbitDistance = 4.0f * figure->Size();
    COCKPIT::SetViewMode(COCKPIT::VIEW_ORBIT, nullptr, true);
    DebugLogPrintf(nullptr, "View circles the landed parachutist: mode %d from %.1f\n", view.mode,
                   static_cast<double>(view.orbitDistance));
}

void ForgetParachutistView(PLANES::PARACHUTER& parachutist) {
    COCKPIT::ForgetViewObject(parachutist.Target());
}

}  // namespace COCKPIT
