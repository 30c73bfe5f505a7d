#pragma once

// The flight model's table maths: square root, sine and arctangent from three
// constant tables, and the small vector operations of the ground model built
// on them. Every result is fixed bit for bit; the tables are made once.

#include <cstdint>

#include "core/maths/vector.h"

namespace FLIGHT {

// Square root through the table; 0 for 0, a negative number or NaN.
float FastSqrt(float x);
// Sine and cosine of an angle in radians, from the 8192-entry table.
float FastSin(float angle);
float FastCos(float angle);
// 1 / x through the table (sign kept).
float FastReciprocal(float x);
// The arctangent of y / x in -pi .. pi; (0, 0) gives 0.
float FastAtan2(float y, float x);

// |v| through the table.
float VectorLengthFast(const VECTOR3& v);
// v / |v| through the tables; a zero vector stays zero.
VECTOR3& VectorNormalizeFast(VECTOR3& v);
// v / |v| with the exact square root; unchanged when |v| < 0.00001.
VECTOR3& VectorNormalize(VECTOR3& v);
float VectorMaxAbsComponent(const VECTOR3& v);
// Distance of p from the line through a and b in the x-z plane; 0 when a
// and b lie less than 0.001 apart.
float DistanceToLineXZ(const VECTOR3& p, const VECTOR3& a, const VECTOR3& b);
// Twice the area of the triangle a, b, c in the x-z plane.
float TwiceAreaXZ(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c);

// 1 / x, 0 for 0 (an inverse stored beside a value that may be missing).
inline float InverseOrZero(float x) {
    return x != 0.0f ? 1.0f / x : 0.0f;
}

inline float Sign(float x) {
    return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f);
}
// The smaller or larger of two numbers; when they are equal, the second.
template <class T>
T MinOf(T a, T b) {
    return a < b ? a : b;
}
template <class T>
T MaxOf(T a, T b) {
    return a > b ? a : b;
}

}  // namespace FLIGHT
