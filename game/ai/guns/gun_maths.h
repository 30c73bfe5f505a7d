#pragma once

// The small vector helpers of the guns and gunners (inside the ai module).

#include <cmath>

#include "core/maths/fast_math.h"
#include "core/maths/vector.h"

namespace AI {

inline VECTOR3 Add(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x + b.x, a.y + b.y, a.z + b.z};
}
inline VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x - b.x, a.y - b.y, a.z - b.z};
}
inline VECTOR3 Scaled(const VECTOR3& v, float s) {
    return VECTOR3{v.x * s, v.y * s, v.z * s};
}
inline float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const VECTOR3& v) {
    return std::sqrt(Dot(v, v));
}
// Through the table square root and reciprocal; a vector shorter than
// 0.00001 stays as it is.
inline VECTOR3 NormalisedFast(const VECTOR3& v) {
    const float length = FastSqrt(Dot(v, v));
    return length < 0.00001f ? v : Scaled(v, FastReciprocal(length));
}
// x (rows 0-2 of m) summed: a gun-space vector in owner space.
inline VECTOR3 RotatedByRows(const float m[4][4], const VECTOR3& v) {
    return VECTOR3{v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0],
                   v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
                   v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}
// The transposed rotation: an owner-space vector in gun space.
inline VECTOR3 RotatedByColumns(const float m[4][4], const VECTOR3& v) {
    return VECTOR3{v.x * m[0][0] + v.y * m[0][1] + v.z * m[0][2],
                   v.x * m[1][0] + v.y * m[1][1] + v.z * m[1][2],
                   v.x * m[2][0] + v.y * m[2][1] + v.z * m[2][2]};
}
// x (0.990165 + 0.236109 x^2): the arc sine of a small sine.
inline float ArcSinSeries(float x) {
    return x * (0.990165f + 0.236109f * x * x);
}
// The angle of the pair (s, c) from the series on the smaller of the two.
inline float SmallAngle(float s, float c) {
    if (s > 0.70711f)
        return 1.5707964f - ArcSinSeries(c);
    if (s < -0.70711f)
        return ArcSinSeries(c) - 1.5707964f;
    return ArcSinSeries(s);
}

}  // namespace AI
