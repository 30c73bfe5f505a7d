#pragma once

// Value arithmetic on VECTOR3 for the terrain world's geometry.

#include <cmath>

#include "core/maths/matrix.h"
#include "core/maths/vector.h"

namespace TERRAIN_WORLD {

inline VECTOR3 Add(const VECTOR3& a, const VECTOR3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline VECTOR3 Scale(const VECTOR3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
inline float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Distance(const VECTOR3& a, const VECTOR3& b) {
    return std::sqrt(Sub(a, b).VectorLengthSquared());
}

// The matrix of rows x, y, z and the position (fourth column 0, 0, 0, 1).
inline MATRIX4 RowsMatrix(const VECTOR3 (&rows)[4]) {
    MATRIX4 m = MATRIX4::Identity;
    for (int r = 0; r < 4; ++r) {
        m.m[r][0] = rows[r].x;
        m.m[r][1] = rows[r].y;
        m.m[r][2] = rows[r].z;
    }
    return m;
}

}  // namespace TERRAIN_WORLD
