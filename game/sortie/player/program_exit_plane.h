#pragma once

// The player's plane as the exit command weighs it: standing or moving,
// its damage and killer, the surface under it and its home airfield, and
// whether it stands where an exit counts as early (with the side relation
// on: on a hostile side's airfield or, off the airfields, in a hostile
// side's territory; the parachutist only by the territory). The engines
// stay with the player's controls.

#include <functional>

#include "controls/flight_commands.h"

namespace SORTIE {

// What lies under a standing plane: an airfield's camp, or the camp of the
// territory (-1: none).
struct EXIT_GROUND {
    bool onAirfield = false;
    int airfieldCamp = -1;
    int territoryCamp = -1;
};

// Marks the plane's ground hostile as the exit reads it; nothing while the
// side relation is off.
void MarkHostileGround(GAME::FLIGHT_PLANE& plane, int side, bool sideRelation, const EXIT_GROUND& ground,
                       const std::function<bool(int, int)>& hostile);

// The world's side relation (hostile ground counts only while it is on).
bool SideRelationOn();

// The current player's plane as the flight keys read it (exists false
// without one; its state is the flight model's steps run); for the player's
// parachutist only whether it stands in a hostile side's territory.
GAME::FLIGHT_PLANE PlayerExitPlane();

}  // namespace SORTIE
