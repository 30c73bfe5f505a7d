#pragma once

// A unit's box in its own frame (x right, y forward, z up from its ground
// point), as shots and blasts meet it.

#include "core/maths/vector.h"

namespace AI {

struct UNIT_BOX {
    VECTOR3 low{0, 0, 0};
    VECTOR3 high{0, 0, 0};
};

// The part t of the way along a unit-space segment where it first meets
// the box (0: it starts inside); false when it misses.
bool BoxSegmentEntry(const UNIT_BOX& box, const VECTOR3& from, const VECTOR3& to, float& t);
// The point of the box nearest to a unit-space point.
VECTOR3 NearestBoxPoint(const UNIT_BOX& box, const VECTOR3& point);

}  // namespace AI
