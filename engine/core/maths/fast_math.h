#pragma once

// Table-driven square root and reciprocal for lengths and inverse lengths
// where speed matters more than the last digits.

#include <array>
#include <bit>
#include <cstdint>

#include "core/maths/vector.h"

// Entry b x 8192 + m: the square root of the middle of its interval (lowest
// exponent bit b, top 13 mantissa bits m) less an exponent offset.
extern const std::array<std::uint32_t, 16384> g_FastSqrtTable;
// Entry k: the reciprocal of the middle of its interval (top 10 mantissa bits
// k) plus an exponent offset.
extern const std::array<std::uint32_t, 1024> g_FastReciprocalTable;

// Square root of x >= 0, relative error below 4e-5.
inline float FastSqrt(float x) {
    const std::uint32_t i = std::bit_cast<std::uint32_t>(x);
    return std::bit_cast<float>(g_FastSqrtTable[(i >> 10) & 0x3FFF] + ((i >> 1) & 0x3F800000));
}

// 1 / s for s > 0, relative error below 6e-4.
inline float FastReciprocal(float s) {
    const std::uint32_t j = std::bit_cast<std::uint32_t>(s);
    return std::bit_cast<float>(g_FastReciprocalTable[(j >> 13) & 0x3FF] - (j & 0xFF800000));
}

// 1 / |v| to the accuracy of the two above.
inline float FastInverseLength(const VECTOR3& v) {
    return FastReciprocal(FastSqrt(VectorDot(v, v)));
}

// Scales the vector to unit length in place through the table square root;
// a vector shorter than 0.00001 is left as it is.
inline void VectorNormalizeFast(VECTOR3& v) {
    const float length = FastSqrt(VectorDot(v, v));
    if (length < 0.00001f)
        return;
    VectorScaled(v, v, 1.0f / length);
}
