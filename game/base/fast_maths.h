#pragma once

// Quick square root and arc cosine for the view distances and hit marks:
// a table over the mantissa with linear steps, and an arc cosine from a
// short arc-sine series (the root form near +-1). Accurate to about 1e-3;
// nothing stored or sent depends on them.

#include "core/maths/vector.h"

// In GAME: core/maths/fast_math.h has an inline ::FastSqrt of another table,
// and two definitions of one name let the linker call either.
namespace GAME {
float FastSqrt(float x);
float FastArcCos(float x);
// Normalises v unless it is shorter than 0.00001 (then it stays).
void NormaliseUnlessTiny(VECTOR3& v);
}  // namespace GAME

using GAME::FastArcCos;
using GAME::FastSqrt;
using GAME::NormaliseUnlessTiny;
