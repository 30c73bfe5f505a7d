#pragma once

// The sun and the moon as the 3D world uses them: a unit direction in world
// axes (x east, y north, z up) from the astronomy's azimuth and altitude,
// visibility against the horizon seen from the camera, the strength and
// turn of the environment reflections, and for the sun the light colours
// it drives and its disc's placement.

#include <cstdint>

#include "core/maths/matrix.h"
#include "core/text/strings.h"
#include "sky/astrology.h"

namespace SKY {

// The environment maps the reflections switch between.
inline constexpr const char* kNoonReflectionMap = "K_MAPS\\NoonReflect.dds";
inline constexpr const char* kAutoReflectionMap = "K_MAPS\\AutoReflect.dds";

// The far distance the horizon is measured with before the world camera's is known.
inline constexpr float kSkyViewFarDistance = 4000.0f;

// What the refreshes read of the world and write to the renderer.
struct SKY_VIEW {
    float cameraHeight = 0.0f;
    float farDistance = kSkyViewFarDistance;
    bool shaderReflections = false;  // the renderer has shaders and the detail is at its highest
    int cloudsType = 0;
    int hour = 12;
    virtual ~SKY_VIEW() = default;
    virtual void LoadReflectionMap(const CORE::STRING& name) { (void)name; }
    virtual void SetReflectionRotation(const MATRIX4& rotation) { (void)rotation; }
};

// (sin A cos h, cos A cos h, sin h) for azimuth A and altitude h in degrees.
VECTOR3 SkyDirection(double azimuth, double altitude);

struct SKY_GLOBALS {
    float horizonZ = 0.0f;  // z of the direction to the visible horizon
    bool sunAboveHorizon = true;
    bool noonReflectionLoaded = false;
};
SKY_GLOBALS& SkyGlobals();

class VEX_SUN {
public:
    // Refreshes from the astronomy's sun; updates the sky colours.
    void Refresh(const ASTROLOGY::OBJECT& sun, SKY_VIEW& view);

    VECTOR3 direction{0, 0, 1};
    int visible = 0;
    int refreshed = 1;
    MATRIX4 orientation = MATRIX4::Identity;
    MATRIX4 placement = MATRIX4::Identity;  // the disc's matrix relative to the camera
    double diameter = 1919.26;              // apparent, arc seconds
};

class VEX_MOON {
public:
    void Refresh(const ASTROLOGY::OBJECT& moon, SKY_VIEW& view);

    VECTOR3 direction{0, 0, 1};
    int visible = 0;
    int refreshValue = 2;
    double diameter = 1873.7;  // apparent, arc seconds
    double phaseAngle = 0.0;   // degrees: 0 new, 180 full
};

// The rotation turning +z onto a unit direction.
MATRIX4 OrientationTowards(const VECTOR3& direction);

}  // namespace SKY
