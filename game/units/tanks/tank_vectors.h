#pragma once

// The few vector sums and turns the tank's parts share (inside the module).

#include "core/maths/vector.h"

namespace AI::TANK_VECTORS {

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
// Mount space to the owner's: the sum of the mount's axis rows.
inline VECTOR3 RotatedByRows(const float m[4][4], const VECTOR3& v) {
    return VECTOR3{v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0],
                   v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
                   v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}
// The owner's space to the mount's: the transposed rotation.
inline VECTOR3 RotatedByColumns(const float m[4][4], const VECTOR3& v) {
    return VECTOR3{v.x * m[0][0] + v.y * m[0][1] + v.z * m[0][2],
                   v.x * m[1][0] + v.y * m[1][1] + v.z * m[1][2],
                   v.x * m[2][0] + v.y * m[2][1] + v.z * m[2][2]};
}

}  // namespace AI::TANK_VECTORS
