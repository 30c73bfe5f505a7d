#pragma once

// The ground light under an explosion: the flattened sphere
// "objects\effects\ground_light\GroundLight.o6" laid along the ground's
// normal, its mesh "GeoSphere01" drawn additively with the picture
// "objects\effects\ground_light\gl.bmp" in pale yellow (0xFFFFC8), whose
// opacity its VEX_GROUND_LIGHT_COLOR_CONTROLLER ("C_GR_L_C") lowers from
// 220 to 0 over the glow's duration before hiding it.

#include <cstdint>

#include "core/maths/matrix.h"
#include "core/runtime/controller.h"

class OBJECT;

namespace EFFECTS {

inline constexpr std::uint32_t kGroundLightColour = 0xFFFFC8u;
inline constexpr int kGroundLightAlpha = 220;

// The pass colour of the glow with the time left of its duration.
std::uint32_t GroundLightFactor(std::int32_t left, std::int32_t duration);
// Scale (size, size, 0.3 size), the vertical axis turned onto the unit normal.
MATRIX4 GroundLightMatrix(float size, const VECTOR3& normal);

class VEX_GROUND_LIGHT_COLOR_CONTROLLER : public OBJECTCONTROLLERQ<VEX_GROUND_LIGHT_COLOR_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_GROUND_LIGHT_COLOR_CONTROLLER";
    static constexpr const char kTypeName[] = "C_GR_L_C";
    int Process(OBJECT& owner) override;

    std::int32_t end = 0;
    std::int32_t duration = 0;
};

// A new root object in no scene (the caller adds a copy under the effect
// and deletes it); null, with a log line, when the model or its mesh is
// missing or no renderer is there.
OBJECT* CreateGroundLight(float size, std::int32_t duration, const VECTOR3& normal);

}  // namespace EFFECTS
