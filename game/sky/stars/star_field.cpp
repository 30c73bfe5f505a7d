/*
 * Turns a list of stars into textured squares whose size carries both brightness and daylight
 * fading. STAR_MODIFIER::Process remembers the last sun direction and rotation and calls
 * BuildStarGeometry only when one of them differs. The build derives one pair of fade thresholds
 * from the sun's height and the eclipse, then gives each star a fade, a half-size and four
 * corners. The rotation serves only the angle to the sun; the positions stay unrotated, so whoever
 * draws them has to apply the same rotation.
 */
#include "sky/stars/star_field.h"

#include <algorithm>
#include <cmath>

namespace SKY {

namespace {

constexpr float kStarPi = 3.14159265358979f;

VECTOR3 Scaled(const VECTOR3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

VECTOR3 Sum(const VECTOR3& a, const VECTOR3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

VECTOR3 Turned(const VECTOR3& v, const MATRIX4& m) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

}  // namespace

STAR_FADE StarFadeThresholds(float z, float e) {
    float low0 = -1.0f, high0 = -1.0f;
    if (e >= 1.0f) {
        low0 = 0.4f;
        high0 = 0.75f;
    } else if (e > 0.0f) {
        // Slides from -1 at no eclipse to the full-eclipse values: an amount of 0.5 gives -0.3 and
        // -0.125.
        low0 = 0.4f * e - (1.0f - e);
        high0 = 0.75f * e - (1.0f - e);
    }
    STAR_FADE f;
    if (z > 0.2f) {
        f = {low0, high0};
    } else if (z < -0.2f) {
        f = {1.0f, 1.0f};
    } else {
        f.low = -2.5f * z * (1.0f - low0);
        f.high = z > 0.0f ? -5.0f * z * (1.0f - high0) : 1.0f;
    }
    // Equal thresholds, such as the night pair of 1 and 1, are moved apart because StarFade
    // divides by their difference; here low becomes 0.999.
    if (std::fabs(f.low - f.high) < 0.001f)
        f.low += f.low < 0.0f ? 0.001f : -0.001f;
    return f;
}

float StarFade(const STAR_FADE& fade, float c) {
    if (c > fade.high)
        return 0.0f;
    if (c < fade.low)
        return 1.0f;
    return (fade.high - c) / (fade.high - fade.low);
}

// Brighter stars have smaller magnitudes, hence the negative factor: magnitude 4 gives 2.6 *
// 0.5625 = 1.4625 and magnitude 0 gives 3.7125. The size reaches zero at 6.6 and turns negative
// beyond it.
float StarHalfSize(double magnitude, float fade) {
    return (static_cast<float>(magnitude) - 5.0f - 1.6f) * -0.5625f * fade;
}

void BuildStarGeometry(const CORE::ARRAY<ASTROLOGY::STAR_DEF>& stars, const VECTOR3& sun,
                       const MATRIX4& rotation, float eclipse, RENDER::MESH_SOURCE& source) {
    const int count = std::min(stars.Count(), kMostStars);
    source.positions.Resize(4 * count);
    source.normals.Resize(4 * count);
    source.faces.Resize(2 * count);
    const STAR_FADE fade = StarFadeThresholds(sun.z, eclipse);
    for (int k = 0; k < count; ++k) {
        const ASTROLOGY::STAR_DEF& star = stars[k];
        const float a = static_cast<float>(star.rightAscension) * kStarPi / 180.0f;
        const float d = static_cast<float>(star.declination) * kStarPi / 180.0f;
        const VECTOR3 c{std::cos(d) * std::cos(a), -std::cos(d) * std::sin(a), std::sin(d)};
        // u and v are unit vectors at right angles to c and to each other, so the square lies flat
        // against the sphere.
        const VECTOR3 u{std::sin(a), std::cos(a), 0.0f};
        const VECTOR3 v{-std::sin(d) * std::cos(a), std::sin(d) * std::sin(a), std::cos(d)};
        const VECTOR3 w = Turned(c, rotation);
        // The sun's direction is given in the rotated frame, so the star is turned into it before
        // the cosine is taken.
        const float f = StarFade(fade, w.x * sun.x + w.y * sun.y + w.z * sun.z);
        const float s = StarHalfSize(star.magnitude, f);
        const VECTOR3 centre = Scaled(c, kStarSphere), su = Scaled(u, s), sv = Scaled(v, s);
        const VECTOR3 corners[4] = {Sum(Sum(centre, su), Scaled(sv, -1.0f)), Sum(Sum(centre, su), sv),
                                    Sum(Sum(centre, Scaled(su, -1.0f)), sv),
                                    Sum(Sum(centre, Scaled(su, -1.0f)), Scaled(sv, -1.0f))};
        for (int i = 0; i < 4; ++i) {
            const VECTOR3& p = corners[i];
            source.positions[4 * k + i] = p;
            const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            source.normals[4 * k + i] = length < 0.00001f ? Scaled(p, -1.0f) : Scaled(p, -1.0f / length);
        }
        const auto g = static_cast<std::uint16_t>(4 * k);
        const auto at = [g](int offset) { return static_cast<std::uint16_t>(g + offset); };
        source.faces[2 * k] = {{g, at(2), at(1)}, {g, at(2), at(1)}, {0, 2, 1}};
        source.faces[2 * k + 1] = {{g, at(3), at(2)}, {g, at(3), at(2)}, {0, 3, 2}};
    }
    // One set of four texture corners serves all the stars; the last triple of each face indexes
    // it.
    const float corners[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    source.coordinates.Resize(8);
    for (int i = 0; i < 8; ++i) source.coordinates[i] = corners[i];
}

// The start values of -666 match no unit direction, so the first call builds. The eclipse amount
// is not compared: a new amount shows at the next change of sun or rotation.
bool STAR_MODIFIER::Process(const VECTOR3& sun, const MATRIX4& rotation, float eclipse,
                            RENDER::MESH_SOURCE& source) {
    if (sun.x == sun_.x && sun.y == sun_.y && sun.z == sun_.z && MatrixEquals(rotation, rotation_))
        return false;
    sun_ = sun;
    rotation_ = rotation;
    BuildStarGeometry(stars_, sun_, rotation_, eclipse, source);
    ++builds_;
    return true;
}

}  // namespace SKY
