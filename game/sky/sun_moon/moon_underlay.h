#pragma once

// The disc behind the moon's picture in the sky stack: the model
// "OBJECTS\Sky\Moon\moon_underlay.o6" in a scene of its own, placed at the
// moon round the camera (no roll) and tinted each frame by the moon colour
// of the hour, so that the dark part of the moon hides the stars behind it.
// Hidden, and left where it was, while the moon is below the horizon band.

#include "core/runtime/controller.h"
#include "sky/sun_moon/sky_pictures.h"

namespace SKY {

class VEX_MOON;

// The underlay's mesh: it takes the moon colour.
class VEX_MOON_UNDERLAY_COLOR_CONTROLLER : public OBJECTCONTROLLERQ<VEX_MOON_UNDERLAY_COLOR_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_MOON_UNDERLAY_COLOR_CONTROLLER";
    static constexpr const char kTypeName[] = "C_VEX_MOON_PODL";
    int Process(OBJECT& underlay) override;
};

class VEX_MOON_PODL_CONTROLLER : public OBJECTCONTROLLERQ<VEX_MOON_PODL_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_MOON_PODL_CONTROLLER";
    static constexpr const char kTypeName[] = "C_VEX_MOON_PODL";
    static constexpr const char kUnderlayName[] = "Moon_Underlay";

    VEX_MOON_PODL_CONTROLLER(const SCENE* scene = nullptr, VEX_MOON* moon = nullptr)
        : scene_(scene), moon_(moon) {}
    void Attach(OBJECT& model) override;
    int Process(OBJECT& model) override;

private:
    const SCENE* scene_;
    VEX_MOON* moon_;
    MATRIX4 pointing_ = MATRIX4::Identity;
};

class MOON_UNDERLAY_SCENE : public SKY_MODEL_SCENE {
public:
    static constexpr const char kModelFile[] = "OBJECTS\\Sky\\Moon\\moon_underlay.o6";
    explicit MOON_UNDERLAY_SCENE(VEX_MOON& moon, const char* modelFile = kModelFile);
};

}  // namespace SKY
