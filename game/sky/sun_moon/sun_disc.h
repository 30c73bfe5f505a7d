#pragma once

// The sun's disc in the sky stack: the model "OBJECTS\Sky\Sun\sun.O6" in a
// scene of its own, placed every frame by the sun's placement round the
// camera, hidden while the sun is below the horizon band, drawn unlit and
// alpha-blended, its picture ("Sun_Picture") tinted by the sun colour of
// the hour each frame.

#include "core/runtime/controller.h"
#include "sky/sun_moon/sky_pictures.h"

namespace SKY {

class VEX_SUN;

// The disc's picture: it takes the sun colour.
class VEX_SUN_COLOR_CONTROLLER : public OBJECTCONTROLLERQ<VEX_SUN_COLOR_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_SUN_COLOR_CONTROLLER";
    static constexpr const char kTypeName[] = "C_VEX_SUN_COLOR";
    int Process(OBJECT& picture) override;
};

class VEX_SUNCONTROLLER : public OBJECTCONTROLLERQ<VEX_SUNCONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_SUNCONTROLLER";
    static constexpr const char kTypeName[] = "C_VEX_SUN";
    static constexpr const char kPictureName[] = "Sun_Picture";
    // The disc's colour and its alpha, a soft round glow.
    static constexpr const char kColourPicture[] = "OBJECTS\\Sky\\Sun\\Sun_Picture.bmp";
    static constexpr const char kAlphaPicture[] = "OBJECTS\\Sky\\Sun\\Sun_Picture_a.bmp";

    VEX_SUNCONTROLLER(const SCENE* scene = nullptr, const VEX_SUN* sun = nullptr)
        : scene_(scene), sun_(sun) {}
    // Turns the picture's materials and gives it the colour controller; a
    // model without the picture is drawn as it is, untinted (one log line).
    void Attach(OBJECT& model) override;
    // Hidden below the horizon band; else placed round the scene's camera. 1.
    int Process(OBJECT& model) override;

private:
    const SCENE* scene_;
    const VEX_SUN* sun_;
};

class SUN_SCENE : public SKY_MODEL_SCENE {
public:
    static constexpr const char kModelFile[] = "OBJECTS\\Sky\\Sun\\sun.O6";
    explicit SUN_SCENE(const VEX_SUN& sun, const char* modelFile = kModelFile);
};

}  // namespace SKY
