#pragma once

// The crater scene objects' look and placement: the model of a crater
// word's kind (entries 1 to 4 of the object-name table), and the matrix of
// a crater received in a sector batch, laid on the ground's slope and
// turned about the ground's normal toward the sun.

#include <cstdint>

#include "core/maths/matrix.h"
#include "core/maths/vector.h"

namespace CRATERS {

// Entry kind + 1 of the object-name table.
inline int ModelEntry(std::uint32_t word) {
    return static_cast<int>(word & 3) + 1;
}

// Rows: the slope's first axis, the normal crossed with it, the normal,
// the position (the normal need not be unit length).
MATRIX4 GroundBasis(const VECTOR3& position, const VECTOR3& normal);
// The turn about the normal: the sun's angle in the ground plane less the
// normal's, less 3/4 pi.
float SunTurn(const VECTOR3& normal, const VECTOR3& sun);
// The batch crater's matrix: the ground basis turned by the sun turn.
MATRIX4 BatchCraterMatrix(const VECTOR3& position, const VECTOR3& normal, const VECTOR3& sun);

}  // namespace CRATERS
