#pragma once

// Point lights of flashes, muzzle glows and lamps: a scene object whose
// render object is an RLIGHT holding one "VERTEX" renderer light, driven by
// a VEX_LIGHT::VEX_LIGHT_CONTROLLER. A timed light fades from its full
// colour to nothing over its duration, then hides and drops its controller;
// a permanent light stays, but is hidden for the frame when another light of
// its size class already shines closer than the class's spacing (the first
// processed wins), so overlapping lamps cost one light. Either is hidden
// beyond its visible distance from the camera.

#include <cstdint>

#include "core/maths/frgb.h"
#include "core/maths/vector.h"
#include "core/runtime/controller.h"

class OBJECT;

namespace VEX_LIGHT {

inline constexpr int kLightSizeClasses = 4;

// Empties the four classes; the world does this at each frame's start.
void ResetLightOrigins();
// 1 when the position was added to its class, 0 when an earlier one of the
// class lies closer than the class's spacing or the class is not 0..3.
int RegisterLightOrigin(const VECTOR3& position, int sizeClass);

class VEX_LIGHT_CONTROLLER : public OBJECTCONTROLLERQ<VEX_LIGHT_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_LIGHT_CONTROLLER";
    static constexpr const char kTypeName[] = "C_LIGHT";
    int Process(OBJECT& owner) override;

    float visibleDistance = 0.0f;
    float visibleDistanceSquared = 0.0f;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t duration = 0;  // <= 0: permanent
    int first = 1;
    float inverseDuration = 0.0f;
    FRGB colour{1.0f, 1.0f, 1.0f};
    int sizeClass = 0;
};

}  // namespace VEX_LIGHT

namespace EFFECTS {

// A new root object (in no scene, identity matrix, owned by the caller)
// carrying the light: range and visible distance in world units, colour
// channels 0..1, a duration of 0 or less for a permanent light. Null
// without a renderer.
OBJECT* CreateLightObject(float range, int sizeClass, float visibleDistance, std::int32_t duration,
                          const FRGB& colour);

}  // namespace EFFECTS
