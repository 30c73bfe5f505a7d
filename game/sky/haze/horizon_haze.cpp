/*
 * Computes the haze band's pixels and its turn toward the sun, as plain functions without stored
 * state.
 */
#include "sky/haze/horizon_haze.h"

#include <algorithm>
#include <cmath>

namespace SKY {

namespace {

constexpr int kHazeOpaqueFrom = 57;
constexpr float kHazeTwoPi = 6.2831853f;

}  // namespace

float HazeIntensity(float sunZ) {
    // The sign is dropped, so the haze is equally strong just above and just below the horizon; z
    // = 0.15 or -0.15 gives 0.5.
    const float z = std::fabs(sunZ);
    return z > 0.3f ? 0.0f : 1.0f - z * 3.3333333f;
}

void MakeHazePixels(float intensity, std::uint32_t rgb, std::vector<std::uint32_t>& pixels) {
    const std::uint32_t colour = rgb & 0xFFFFFFu;
    const float f = intensity * 0.6f;
    pixels.assign(static_cast<std::size_t>(kHazeWidth) * kHazeHeight, colour);
    const auto at = [&pixels](int x, int y) -> std::uint32_t& {
        return pixels[static_cast<std::size_t>(y) * kHazeWidth + static_cast<std::size_t>(x)];
    };
    for (int x = 0; x < kHazeWidth; ++x) {
        for (int y = kHazeOpaqueFrom; y < kHazeHeight; ++y) at(x, y) = 0xFF000000u | colour;
        const float off = static_cast<float>(x) / 256.0f - 0.5f;
        const float g = std::exp(-100.0f * off * off);
        // At intensity 1, column 128 has g = 1 and (0.6 + 0.3) * 64 = 57.6, so 57 rows of fade
        // reach the top row. Far columns get 0.3 * 64, which is 19 rows.
        const int height = std::max(static_cast<int>((f * g + 0.3f) * 64.0f), 1);
        const float step = 1.0f / static_cast<float>(height);
        float l = 1.0f;
        for (int y = kHazeOpaqueFrom - 1; y >= 0; --y) {
            std::uint32_t alpha = 0;
            // Once l drops below zero it is no longer lowered, and the rows above stay at alpha 0.
            if (l >= 0.0f) {
                l -= step;
                alpha = static_cast<std::uint32_t>(std::clamp(std::lround(l * 255.0f), 0L, 255L));
            }
            at(x, y) = alpha << 24 | colour;
        }
    }
}

MATRIX4 HazeSunRotation(const VECTOR3& sunDirection) {
    float x = sunDirection.x, y = sunDirection.y;
    const float length = std::sqrt(x * x + y * y);
    // A sun straight overhead has no horizontal direction, and dividing by its near-zero length
    // would spoil the angle.
    if (!(length < 0.00001f))
        x /= length, y /= length;
    float a = std::acos(std::clamp(-y, -1.0f, 1.0f));
    // acos covers only half a turn, so x picks the other half: a sun at (-1, 0) gives a = 3/4
    // turn.
    if (x < 0.0f)
        a = kHazeTwoPi - a;
    const float c = std::cos(a), s = std::sin(a);
    MATRIX4 m = MATRIX4::Identity;
    m.m[0][0] = c, m.m[0][1] = s;
    m.m[1][0] = -s, m.m[1][1] = c;
    return m;
}

}  // namespace SKY
