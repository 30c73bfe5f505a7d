#pragma once

// The player's plane targets in the program: the mission's planes as the
// target rules read them (position, side, clouds, state, in play), the
// arena's padlock range and cloud layer, and the view camera's place and
// viewing axis; the hostile target is the pick inside the view cone when
// one lies there (else the nearest in range), the friendly one the nearest
// in range, each only when the player sees out of the clouds.

namespace PLANES {
class PLANE;
}

namespace SORTIE {

// kind 1: a plane of the other sides, 2: one of the player's; null when
// none qualifies.
PLANES::PLANE* PickPlaneTarget(const PLANES::PLANE& player, int kind);

}  // namespace SORTIE
