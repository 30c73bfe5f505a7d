/*
 * Approximates square roots by linear steps through a table and arc cosines by a short series.
 * FastArcCos relies on FastSqrt to keep the series argument small, where few terms suffice.
 */
#include "base/fast_maths.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int kSteps = 256;

// sqrt over [1, 4) in kSteps equal steps, one extra entry for the last step.
const std::array<float, kSteps + 1>& RootTable() {
    static const std::array<float, kSteps + 1> table = [] {
        std::array<float, kSteps + 1> t{};
        for (int i = 0; i <= kSteps; ++i)
            t[static_cast<std::size_t>(i)] = std::sqrt(1.0f + 3.0f * static_cast<float>(i) / kSteps);
        return t;
    }();
    return table;
}

// asin(s) for |s| <= 0.7072 by its series to the s^11 term.
float ArcSineSeries(float s) {
    const float q = s * s;
    return s * (1.0f + q * (1.0f / 6 + q * (3.0f / 40 +
                                            q * (15.0f / 336 + q * (105.0f / 3456 + q * (945.0f / 42240))))));
}

}  // namespace

namespace GAME {

float FastSqrt(float x) {
    // Written as a negation so that NaN gives 0 too, like zero and negative input.
    if (!(x > 0.0f))
        return 0.0f;
    if (std::isinf(x))
        return x;
    int exponent = 0;
    float mantissa = std::frexp(x, &exponent);  // x = m 2^e, m in [0.5, 1)
    // Bring the mantissa into [1, 4) with an even exponent.
    if (exponent % 2 != 0) {
        mantissa *= 2.0f;
        exponent -= 1;
    } else {
        mantissa *= 4.0f;
        exponent -= 2;
    }
    // For x = 10, frexp gives 0.625 and 4, which become 2.5 and 2. The position is then about 128,
    // the root about 1.581, and doubling it gives 3.162.
    const float position = (mantissa - 1.0f) * (kSteps / 3.0f);
    const int i = static_cast<int>(position);
    const float f = position - static_cast<float>(i);
    const auto& t = RootTable();
    const float root = t[static_cast<std::size_t>(i)] +
                       f * (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]);
    return std::ldexp(root, exponent / 2);
}

float FastArcCos(float x) {
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
    if (x >= 1.0f)
        return 0.0f;
    if (x <= -1.0f)
        return std::numbers::pi_v<float>;
    // Uses acos(x) = asin(sqrt(1 - x * x)): 0.9 gives a root of about 0.436 and an angle of about
    // 0.451.
    if (x > 0.70710677f)
        return ArcSineSeries(FastSqrt(1.0f - x * x));
    if (x < -0.70710677f)
        return std::numbers::pi_v<float> - ArcSineSeries(FastSqrt(1.0f - x * x));
    // NaN fails all the comparisons above and is handed back unchanged.
    if (!(x == x))
        return x;
    return kHalfPi - ArcSineSeries(x);
}

void NormaliseUnlessTiny(VECTOR3& v) {
    if (v.VectorLengthSquared() >= 0.00001f * 0.00001f)
        VectorNormalizeTo(v, v);
}

}  // namespace GAME
