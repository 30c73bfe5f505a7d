#pragma once

// Orders a mission gives a plane or a group by kind: 'Goto' along a route
// (kind 2 through a marker for its first point, markers given the order
// with the group appending the rest) and 'Attack' on the nearest hostile
// plane (kind 3), or on the scene nearest a map point (kind 3; a marker at
// the point when the world has no scene), and 'Defence' at a map point
// (kind 4). The results are PushTaskOfKind's (0 given, 1 refused,
// 2 no factory took it).

#include <span>

#include "core/maths/vector.h"

namespace AI {
class UNITI;
}

namespace PILOTS {

// Each point is reached within the radius.
int OrderRoute(AI::UNITI& unit, std::span<const VECTOR3> points, float radius);
int OrderAttackNearest(AI::UNITI& unit);
// 'Attack' (kind 3) on the unit's enemy ship within kShipAttackReach of the
// map point, else on the scene nearest it, else on the point.
inline constexpr float kShipAttackReach = 1000.0f;
int OrderAttackPlace(AI::UNITI& unit, float x, float y);
// 'Defence' (kind 4) at a marker on the map point.
int OrderPatrol(AI::UNITI& unit, float x, float y);

}  // namespace PILOTS
