#pragma once

// The heading and elevation differences between two directions (scene
// frame, third component up), as the computer pilots and gunners turn by.

#include "core/maths/vector.h"

namespace AI {

// heading: the signed horizontal angle from b to a, at most a quarter turn
// either way (exactly one when a lies behind b); elevation: a's elevation
// less b's, positive when a points above b. Lengths through the table
// square root and reciprocal.
void AngleDifferences(const VECTOR3& a, const VECTOR3& b, float& heading, float& elevation);

}  // namespace AI
