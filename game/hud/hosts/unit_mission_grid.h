#pragma once

// The map grid as the dynamic missions name it: the square a unit-bound
// mission follows and the grid reference of a mission's target, both read
// from the map's world. The shell hands them to the missions' cells.

#include <string>

#include "core/maths/vector.h"

namespace HUD {

// The grid square a unit-bound mission follows; -1 while no world names its size.
int UnitMissionSquare(const VECTOR3& position);

// The grid reference of a dynamic mission's target; "" while no world
// names its size (the grid's texts would be a fatal error then).
std::string UnitMissionReference(const VECTOR3& position);

}  // namespace HUD
