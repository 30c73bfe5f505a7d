/*
 * Lays out a cloud's particles from a seed, and works out its opacity and whether a point is
 * inside it. GenerateCloudParticles takes all its random numbers from one DRAWS ring, so the order
 * of the draws is part of the result: adding, removing or swapping one changes the particles that
 * follow.
 */
#include "sky/clouds/particle_clouds.h"

#include <algorithm>
#include <cmath>

#include "base/small_utilities.h"

namespace SKY {

namespace {

constexpr double kTwo31 = 2147483648.0;
constexpr double kTwo33 = 8589934592.0;

// Next keeps 31 bits, so Unit spans 0 to 1 and SizeFactor 0.75 to 1: a draw of 2^30 gives 0.5 and
// 0.875.
struct DRAWS {
    GAME::TABLE_RANDOM_RING ring;
    std::uint32_t Next() { return ring.Next() & 0x7FFFFFFFu; }
    float Unit() { return static_cast<float>(Next() / kTwo31); }
    float SizeFactor() { return static_cast<float>(0.75 + Next() / kTwo33); }
};

// A point inside the ellipse of half-axes (a, b), drawn over its box.
void InsideEllipse(DRAWS& draws, float a, float b, CLOUD_PARTICLE& p) {
    // Points outside are drawn again, so the number of draws used varies with the seed.
    do {
        p.x = -a + 2.0f * a * draws.Unit();
        p.y = -b + 2.0f * b * draws.Unit();
    } while (!((p.x / a) * (p.x / a) + (p.y / b) * (p.y / b) < 1.0f));
}

}  // namespace

CLOUD_LAYERS GenerateCloudParticles(const CLOUD_DESCRIPTION& d, std::uint32_t seed) {
    DRAWS draws;
    draws.ring.Seed(seed);
    CLOUD_LAYERS layers;
    const float w = d.width, l = d.length, h = d.height;
    const int n = std::max(d.particles, 0);
    for (int i = 0; i < n; ++i) {
        CLOUD_PARTICLE p;
        InsideEllipse(draws, 0.4f * w, 0.4f * l, p);
        p.size = draws.SizeFactor() * h;
        p.z = -h / 4.0f + (h / 2.0f) * draws.Unit();
        layers.big.Add(p);
    }
    for (int i = 0; i < n; ++i) {
        CLOUD_PARTICLE p;
        InsideEllipse(draws, 0.9f * w, 0.9f * l, p);
        p.size = draws.SizeFactor() * 0.6f * h;
        // With height 100 the big centres lie at -25..25, the medium ones at -55..-25 and the
        // small ones at -71.25..-58.75.
        p.z = -0.15f * h + 0.3f * h * draws.Unit() - 0.4f * h;
        layers.medium.Add(p);
    }
    for (int i = 0; i < n / 2; ++i) {
        CLOUD_PARTICLE p;
        InsideEllipse(draws, w, l, p);
        p.size = draws.SizeFactor() * 0.35f * h;
        p.z = -h / 16.0f + (h / 8.0f) * draws.Unit() - 0.65f * h;
        layers.small.Add(p);
    }
    return layers;
}

int CloudAlpha(float a) {
    float alpha = 0.0f;
    if (a <= 0.0f || a >= 1.0f)
        alpha = 0.0f;
    else if (a < 0.3f)
        alpha = a / 0.6f;
    else if (a < 0.7f)
        alpha = 0.5f;
    else
        alpha = (1.0f - a) / 0.6f;
    // The plateau of 0.5 gives 128; ages 0.15 and 0.85 both give 64.
    return static_cast<int>(std::clamp(std::lround(alpha * 255.0f), 0L, 255L));
}

bool CloudHoldsPoint(const CLOUD_RECORD& cloud, const VECTOR3& point) {
    if (cloud.description.type != 1 || cloud.alive == 0 || cloud.age < 0.15f || cloud.age > 0.85f)
        return false;
    const CLOUD_DESCRIPTION& d = cloud.description;
    const float dx = (point.x - cloud.position[0]) / d.width;
    const float dy = (point.y - cloud.position[1]) / d.length;
    const float dz = (point.z - cloud.position[2]) / d.height;
    // 0.5625 is 0.75 squared. With height 100 the band runs from 80 below the cloud's position to
    // 60 above it.
    return std::fabs(dx) <= 0.75f && std::fabs(dy) <= 0.75f && dx * dx + dy * dy <= 0.5625f && dz >= -0.8f &&
           dz <= 0.6f;
}

}  // namespace SKY
