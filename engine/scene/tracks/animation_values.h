#pragma once

// The value types of key tracks and what a track does with each: how many
// bytes a value takes in an object file (0: built in memory only), how it is
// decoded (little-endian floats in field order) and how two keys blend.

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/base/byte_order.h"
#include "core/maths/frgb.h"
#include "core/maths/matrix.h"
#include "core/maths/quaternion.h"
#include "core/maths/vector.h"

// A scale along rotated axes: scale vector, then axis quaternion.
using SCALENION = SCALE_VALUE;

// A visibility key: one byte, non-zero = shown. Never blended.
struct VISIBILITY_VALUE {
    std::uint8_t visible;
};

// A vertex-animation frame pair: this key's frame, the next key's frame and
// the blend between them.
struct VA_HELPER_KEY {
    int frame;
    int nextFrame;
    float blend;
};

namespace KEY_VALUES {

inline float LoadFloat(const unsigned char*& p) {
    const float value = std::bit_cast<float>(CORE::LoadLE32(p));
    p += 4;
    return value;
}

template <class V>
struct TRAITS;

template <>
struct TRAITS<float> {
    static constexpr int kFileSize = 4;
    static void Decode(const unsigned char* p, float& v) { v = LoadFloat(p); }
    static void Blend(float& out, const float& a, const float& b, float s) { out = a + s * (b - a); }
};

template <>
struct TRAITS<FRGB> {
    static constexpr int kFileSize = 12;
    static void Decode(const unsigned char* p, FRGB& v) {
        v.r = LoadFloat(p);
        v.g = LoadFloat(p);
        v.b = LoadFloat(p);
    }
    static void Blend(FRGB& out, const FRGB& a, const FRGB& b, float s) { ColorLerp(out, a, b, s); }
};

template <>
struct TRAITS<VECTOR3> {
    static constexpr int kFileSize = 12;
    static void Decode(const unsigned char* p, VECTOR3& v) {
        v.x = LoadFloat(p);
        v.y = LoadFloat(p);
        v.z = LoadFloat(p);
    }
    static void Blend(VECTOR3& out, const VECTOR3& a, const VECTOR3& b, float s) {
        out.Vector3Set(a.x + s * (b.x - a.x), a.y + s * (b.y - a.y), a.z + s * (b.z - a.z));
    }
};

template <>
struct TRAITS<QUATERNION> {
    static constexpr int kFileSize = 16;
    static void Decode(const unsigned char* p, QUATERNION& v) {
        v.x = LoadFloat(p);
        v.y = LoadFloat(p);
        v.z = LoadFloat(p);
        v.w = LoadFloat(p);
    }
    static void Blend(QUATERNION& out, const QUATERNION& a, const QUATERNION& b, float s) {
        QuaternionSlerp(out, s, a, b);
    }
};

template <>
struct TRAITS<SCALENION> {
    static constexpr int kFileSize = 28;
    static void Decode(const unsigned char* p, SCALENION& v) {
        TRAITS<VECTOR3>::Decode(p, v.scale);
        TRAITS<QUATERNION>::Decode(p + 12, v.axis);
    }
    static void Blend(SCALENION& out, const SCALENION& a, const SCALENION& b, float s) {
        TRAITS<VECTOR3>::Blend(out.scale, a.scale, b.scale, s);
        QuaternionSlerp(out.axis, s, a.axis, b.axis);
    }
};

template <>
struct TRAITS<VISIBILITY_VALUE> {
    static constexpr int kFileSize = 1;
    static void Decode(const unsigned char* p, VISIBILITY_VALUE& v) { v.visible = p[0]; }
    // The earlier key holds over the whole interval.
    static void Blend(VISIBILITY_VALUE& out, const VISIBILITY_VALUE& a, const VISIBILITY_VALUE&, float) {
        out = a;
    }
};

template <>
struct TRAITS<int> {
    static constexpr int kFileSize = 0;
    static void Decode(const unsigned char*, int&) {}
    // Truncated toward zero; a blend outside the int range (a NaN or
    // infinite key time) keeps the earlier key.
    static void Blend(int& out, const int& a, const int& b, float s) {
        const double value = std::trunc(a + s * static_cast<float>(b - a));
        out = value >= -2147483648.0 && value <= 2147483647.0 ? static_cast<int>(value) : a;
    }
};

template <>
struct TRAITS<VA_HELPER_KEY> {
    static constexpr int kFileSize = 0;
    static void Decode(const unsigned char*, VA_HELPER_KEY&) {}
    static void Blend(VA_HELPER_KEY& out, const VA_HELPER_KEY& a, const VA_HELPER_KEY& b, float s) {
        out = {a.frame, b.frame, s};
    }
};

// Bytes of one file key: the float time, then the value.
template <class V>
inline constexpr int kFileKeySize = 4 + TRAITS<V>::kFileSize;

}  // namespace KEY_VALUES
