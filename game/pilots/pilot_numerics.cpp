// The manoeuvres' shared numerics.

#include "pilots/pilot_numerics.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/maths/fast_math.h"

namespace PILOTS {

namespace {
// Supplies approximate lengths and arctangents, angle reduction and small scalar helpers, all
// without shared state and in radians. FastHeading adds the quadrant to FastAtan, which rests on
// one cubic, while DirectionAngles takes its angles from the library's atan2.
const float kAtanA = std::bit_cast<float>(0xBE421000u);  // -0.18951416015625
const float kAtanB = std::bit_cast<float>(0x3F7876CCu);  // 0.9705626964569092
const float kAtanC = std::bit_cast<float>(0x3FC90FD8u);  // 1.570796, just below pi / 2
constexpr std::uint32_t kMinusOneBits = 0xBF800000u;
constexpr std::int32_t kOneBits = 0x3F800000;

// At x = 1 the cubic gives 0.7810 against a true 0.7854, so FastAtan steps slightly where it
// changes to the complement.
float AtanCubic(float x) {
    return (kAtanA * x * x + kAtanB) * x;
}
}  // namespace

float FastLength2D(float v[2]) {
    const float squared = v[0] * v[0] + v[1] * v[1];
    if (squared <= 9.9999997e-6f)
        return 0.0f;
    const float length = FastSqrt(squared);
    const float inverse = FastReciprocal(length);
    v[0] *= inverse;
    v[1] *= inverse;
    return length;
}

float FastAtan(float x) {
    // Below -1 by the unsigned bits (every negative float beyond -1 has
    // larger bits), above 1 by the signed bits.
    if (std::bit_cast<std::uint32_t>(x) > kMinusOneBits)
        return -kAtanC - AtanCubic(FastReciprocal(x));
    if (std::bit_cast<std::int32_t>(x) > kOneBits)
        return kAtanC - AtanCubic(FastReciprocal(x));
    return AtanCubic(x);
}

float FastHeading(float a, float b) {
    // Avoids the reciprocal of a near-zero b; when both arguments are 0 the answer is pi / 2.
    if (std::fabs(b) < 0.00001f)
        return a >= 0.0f ? 1.5707964f : 4.712389f;
    float heading = FastAtan(a * FastReciprocal(b));
    // For a = 1, b = -1 the arctangent of about -0.781 becomes 2.361; for a = -1, b = 1 it becomes
    // 5.502.
    if (b < 0.0f)
        heading += 3.1415927f;
    else if (heading < 0.0f)
        heading += 6.2831855f;
    return heading;
}

bool DirectionAngles(const double v[3], float& elevation, float& heading) {
    elevation = 0.0f;
    heading = 0.0f;
    const float x = static_cast<float>(v[0]), y = static_cast<float>(v[1]), z = static_cast<float>(v[2]);
    if (FastSqrt(x * x + y * y + z * z) < 0.00001f)
        return false;
    const float flat = x * x + z * z;
    // A vertical vector has no heading, so that output keeps the 0 set above.
    if (flat < 0.00001f) {
        elevation = Sign(y) * 1.5707964f;
        return true;
    }
    elevation = std::atan2(y, std::sqrt(flat));
    heading = std::atan2(x, z);
    return true;
}

float WrapAngle(float angle) {
    constexpr float kTwoPi = 6.2831855f;
    // An angle of 4.0 becomes about -2.283; an infinite one gives NaN.
    return std::remainder(std::remainder(angle, kTwoPi), kTwoPi);
}

float Clamp(float x, float lo, float hi) {
    // NaN fails both comparisons and comes back unchanged.
    return x < lo ? lo : (x > hi ? hi : x);
}

float Sign(float x) {
    return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f);
}

}  // namespace PILOTS
