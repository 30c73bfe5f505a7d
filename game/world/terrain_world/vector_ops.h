#pragma once

// Value arithmetic on VECTOR3 for the terrain world's geometry.

#include <cmath>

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

}  // namespace TERRAIN_WORLD
