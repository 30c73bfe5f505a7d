#pragma once

#include <cmath>

// Three-float vector of every scene, flight and render computation. Points are
// row vectors: a matrix transforms them as v x M (see matrix.h).
struct VECTOR3 {
    float x, y, z;

    void Vector3Set(float nx, float ny, float nz) {
        x = nx;
        y = ny;
        z = nz;
    }
    // this += v
    void VectorAdd(const VECTOR3& v) {
        x += v.x;
        y += v.y;
        z += v.z;
    }
    // this *= s
    void VectorScale(float s) {
        x *= s;
        y *= s;
        z *= s;
    }
    // this /= s, as a multiplication by 1 / s
    void VectorDivideInPlace(float s) { VectorScale(1.0f / s); }
    float VectorLengthSquared() const { return x * x + y * y + z * z; }
};

// out = a + b
inline void VectorSum(VECTOR3& out, const VECTOR3& a, const VECTOR3& b) {
    out.Vector3Set(a.x + b.x, a.y + b.y, a.z + b.z);
}

// out = a + (b - a) t, component by component.
inline VECTOR3& Vector3Lerp(VECTOR3& out, float t, const VECTOR3& a, const VECTOR3& b) {
    out.Vector3Set(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return out;
}

// out = a - b
inline void VectorDifference(VECTOR3& out, const VECTOR3& a, const VECTOR3& b) {
    out.Vector3Set(a.x - b.x, a.y - b.y, a.z - b.z);
}

// out = s v
inline void VectorScaled(VECTOR3& out, const VECTOR3& v, float s) {
    out.Vector3Set(v.x * s, v.y * s, v.z * s);
}
inline void VectorScaleBy(VECTOR3& out, float s, const VECTOR3& v) {
    VectorScaled(out, v, s);
}

// out = v / s, as a multiplication by 1 / s
inline void VectorDivide(VECTOR3& out, const VECTOR3& v, float s) {
    VectorScaled(out, v, 1.0f / s);
}

inline float VectorDot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline float VectorLengthSquaredOf(const VECTOR3& v) {
    return v.VectorLengthSquared();
}

// out = a x b (out may be a or b)
inline void VectorCross(VECTOR3& out, const VECTOR3& a, const VECTOR3& b) {
    out.Vector3Set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// out = v / |v|; a vector shorter than 0.00001 is copied unchanged (so the
// zero vector stays zero instead of turning into NaN).
inline void VectorNormalizeTo(VECTOR3& out, const VECTOR3& v) {
    const float length = std::sqrt(v.VectorLengthSquared());
    if (length < 0.00001f)
        out = v;
    else
        VectorDivide(out, v, length);
}
