#pragma once

// The moon's picture in the sky stack: the model
// "OBJECTS\Sky\Moon\moon_picture.O6" in a scene of its own, placed at the
// moon round the camera and turned so that its lit side faces the sun; its
// picture ("Moon_Picture") shows the phase ("Mph00.bmp" to "Mph24.bmp", one
// a 15 degrees of phase angle). The placement also measures how much of
// the sun the moon covers and reports it as the eclipse.

#include <cstdint>

#include "core/runtime/controller.h"
#include "sky/sun_moon/sky_pictures.h"

namespace SKY {

class VEX_SUN;
class VEX_MOON;

// The phase picture for a phase angle in degrees (0..360): 0..24.
int MoonPhaseIndex(double phaseAngle);
// "OBJECTS\Sky\Moon\Mph%02d.bmp" of the index.
CORE::STRING MoonPhasePicture(int index);
extern const char* const kMoonAlphaPicture;

// The cosine of sun and moon and the covered part of the sun's disc, for
// directions and apparent diameters (arc seconds). The cosine is clamped
// before its arc cosine, so rounding never gives a result without a value.
struct MOON_ECLIPSE {
    float cosine = 0.0f;
    float amount = 0.0f;
};
MOON_ECLIPSE MoonEclipse(VECTOR3 moon, VECTOR3 sun, double moonDiameter, double sunDiameter);
// The same for the cosine of the angle between the two.
MOON_ECLIPSE EclipseOfCosine(float cosine, double moonDiameter, double sunDiameter);
// The picture's roll about its z axis that turns its up side away from the
// sun (identity while the two are aligned or opposite).
MATRIX4 MoonRoll(const VECTOR3& moon, const VECTOR3& sun, const MATRIX4& pointing);

// The picture's mesh: its texture follows the phase.
class VEX_MOON_PHASE_CONTROLLER : public OBJECTCONTROLLERQ<VEX_MOON_PHASE_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_MOON_PHASE_CONTROLLER";
    static constexpr const char kTypeName[] = "C_VEX_MOON_PHASE";
    explicit VEX_MOON_PHASE_CONTROLLER(const VEX_MOON* moon = nullptr) : moon_(moon) {}
    int Process(OBJECT& picture) override;
    int Index() const { return index_; }

private:
    const VEX_MOON* moon_;
    int index_ = -666;
};

class VEX_MOON_PICT_CONTROLLER : public OBJECTCONTROLLERQ<VEX_MOON_PICT_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_MOON_PICT_CONTROLLER";
    static constexpr const char kTypeName[] = "C_VEX_MOON_PIC";
    static constexpr const char kPictureName[] = "Moon_Picture";

    VEX_MOON_PICT_CONTROLLER(const SCENE* scene = nullptr, VEX_SUN* sun = nullptr, VEX_MOON* moon = nullptr)
        : scene_(scene), sun_(sun), moon_(moon) {}
    void Attach(OBJECT& model) override;
    // Hidden while the moon is; placed and measured on every refresh of
    // either body. 1.
    int Process(OBJECT& model) override;

private:
    const SCENE* scene_;
    VEX_SUN* sun_;
    VEX_MOON* moon_;
    MATRIX4 pointing_ = MATRIX4::Identity;
    MATRIX4 roll_ = MATRIX4::Identity;
};

class MOON_PICTURE_SCENE : public SKY_MODEL_SCENE {
public:
    static constexpr const char kModelFile[] = "OBJECTS\\Sky\\Moon\\moon_picture.O6";
    MOON_PICTURE_SCENE(VEX_SUN& sun, VEX_MOON& moon, const char* modelFile = kModelFile);
};

}  // namespace SKY
