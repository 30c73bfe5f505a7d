/*
 * Turns the azimuth and altitude of the sun and moon into directions, visibility against the
 * horizon and the strength of the reflection on water. The sun is refreshed first, because it
 * leaves the horizon and whether it is up in SkyGlobals, where the moon's refresh reads them. Both
 * write the one SunSpecularFactor: the moon sets its own strength there when the sun is not
 * visible. The sun's refresh also blends the sky colours and places the disc.
 */
#include "sky/sky_objects.h"

#include <algorithm>
#include <cmath>

#include "sky/sky_colours.h"

namespace SKY {

namespace {

constexpr float kSkyPi = 3.14159265358979f;
// Measured in the z of a unit direction: this far below the horizon a body still counts as visible
// while its reflection fades out.
constexpr float kHorizonBand = 0.04f;
constexpr float kNoonHeight = 0.8f;
constexpr float kMoonReflection = 0.8f;
constexpr int kLayeredDeck = 2;

float Radians(double degrees) {
    return static_cast<float>(degrees) / 180.0f * kSkyPi;
}

MATRIX4 TurnAboutZ(double azimuth) {
    MATRIX4 m;
    m.SetRotationZ(Radians(azimuth));
    return m;
}

// Answers the length from before the scaling; a zero vector stays as it is instead of being
// divided by zero.
float Unit(VECTOR3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0.0f)
        v = {v.x / length, v.y / length, v.z / length};
    return length;
}

VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Translations stand in row 3, so the product applies a first and b after it.
MATRIX4 Multiply(const MATRIX4& a, const MATRIX4& b) {
    MATRIX4 out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) out.m[r][c] += a.m[r][k] * b.m[k][c];
    return out;
}

bool VisibleAbove(float z) {
    return SkyGlobals().horizonZ - kHorizonBand < z;
}

}  // namespace

VECTOR3 SkyDirection(double azimuth, double altitude) {
    const float a = Radians(azimuth), h = Radians(altitude);
    return {std::sin(a) * std::cos(h), std::cos(a) * std::cos(h), std::sin(h)};
}

SKY_GLOBALS& SkyGlobals() {
    static SKY_GLOBALS globals;
    return globals;
}

MATRIX4 OrientationTowards(const VECTOR3& d) {
    MATRIX4 m = MATRIX4::Identity;
    if (d.z >= 0.99999f)
        return m;
    // Straight down, the usual axis shrinks to nothing, and any axis across d serves for the half
    // turn. Changing one small component gives a vector not parallel to d: (0, 0, -1) becomes (1,
    // 0, -1), and the cross product then yields the y axis.
    if (d.z <= -0.99999f) {
        VECTOR3 other = d;
        float* parts[3] = {&other.x, &other.y, &other.z};
        for (float* p : parts) {
            if (std::fabs(*p) < 0.7f) {
                *p = std::fabs(*p) <= 0.01f ? 1.0f : std::copysign(1.0f, *p);
                break;
            }
        }
        Unit(other);
        VECTOR3 axis = Cross(other, d);
        Unit(axis);
        m.SetRotation(axis, kSkyPi);
        return m;
    }
    // The cross product of +z and d, so turning about it by the angle between them carries +z onto
    // d.
    VECTOR3 axis{-d.y, d.x, 0.0f};
    Unit(axis);
    m.SetRotation(axis, std::acos(d.z));
    return m;
}

void VEX_SUN::Refresh(const ASTROLOGY::OBJECT& sun, SKY_VIEW& view) {
    direction = SkyDirection(sun.azimuth, sun.altitude);
    refreshed = 1;
    diameter = sun.diameter;
    SKY_GLOBALS& g = SkyGlobals();
    const float h = view.cameraHeight, r = view.farDistance;
    // A camera at height 3000 with far distance 4000 gives -3000 / 5000 = -0.6; at height 0 the
    // horizon is at 0.
    g.horizonZ = -h / std::sqrt(r * r + h * h);
    visible = VisibleAbove(direction.z) ? 1 : 0;
    g.sunAboveHorizon = visible != 0;
    if (view.shaderReflections) {
        if (view.cloudsType == kLayeredDeck) {
            SunSpecularFactor() = 0.0f;
        } else if (visible != 0) {
            view.SetReflectionRotation(TurnAboutZ(sun.azimuth));
            if (direction.z < g.horizonZ) {
                // Fades linearly through the band: 0.01 below the horizon leaves 1 - 0.01 / 0.04 =
                // 0.75.
                SunSpecularFactor() =
                    1.0f - std::clamp((g.horizonZ - direction.z) / kHorizonBand, 0.0f, 1.0f);
            } else {
                // The flag limits loading to the refreshes where the sun crosses the noon height,
                // not each one above it.
                if (direction.z > kNoonHeight && !g.noonReflectionLoaded) {
                    view.LoadReflectionMap(kNoonReflectionMap);
                    g.noonReflectionLoaded = true;
                } else if (direction.z <= kNoonHeight && g.noonReflectionLoaded) {
                    view.LoadReflectionMap(kAutoReflectionMap);
                    g.noonReflectionLoaded = false;
                }
                SunSpecularFactor() = 1.0f;
            }
        }
    }
    UpdateSkyColors(direction, view.hour);
    orientation = OrientationTowards(direction);
    const float degrees = static_cast<float>(sun.diameter / 3600.0);
    // The disc is scaled by its diameter in degrees (1919.26 / 3600 is about 0.533), moved 1000
    // along +z, then turned towards the sun.
    MATRIX4 d = MATRIX4::Identity;
    d.m[0][0] = d.m[1][1] = degrees;
    d.m[3][2] = 1000.0f;
    placement = Multiply(d, orientation);
}

void VEX_MOON::Refresh(const ASTROLOGY::OBJECT& moon, SKY_VIEW& view) {
    direction = SkyDirection(moon.azimuth, moon.altitude);
    refreshValue = 2;
    diameter = moon.diameter;
    phaseAngle = moon.phaseAngle;
    const SKY_GLOBALS& g = SkyGlobals();
    visible = VisibleAbove(direction.z) ? 1 : 0;
    if (!view.shaderReflections)
        return;
    if (view.cloudsType == kLayeredDeck) {
        SunSpecularFactor() = 0.0f;
        return;
    }
    // With the sun up, the factor its refresh has just set stays.
    if (g.sunAboveHorizon)
        return;
    float& factor = SunSpecularFactor();
    if (direction.z < g.horizonZ) {
        if (g.horizonZ - kHorizonBand > direction.z) {
            factor = 0.0f;
        } else {
            view.SetReflectionRotation(TurnAboutZ(moon.azimuth));
            factor =
                kMoonReflection * (1.0f - std::clamp((g.horizonZ - direction.z) / kHorizonBand, 0.0f, 1.0f));
        }
    } else {
        view.SetReflectionRotation(TurnAboutZ(moon.azimuth));
        factor = kMoonReflection;
    }
    // Folds the phase into 0 to 180, so 315 counts as 45. Below 90 the strength falls in
    // proportion: 45 halves 0.8 to 0.4, and a new moon reflects nothing.
    float p = static_cast<float>(moon.phaseAngle);
    if (p > 180.0f)
        p = 360.0f - p;
    if (p < 0.0f)
        p = -p;
    if (p < 90.0f)
        factor = p * factor / 90.0f;
}

}  // namespace SKY
