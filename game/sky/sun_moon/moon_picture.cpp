/*
 * Places, rolls and textures the moon's picture and measures the eclipse on the way. The scene
 * puts a placing controller on its model, and that controller's Attach prepares the picture's
 * material and adds a second controller that swaps the phase texture. Directions, roll and eclipse
 * are worked out only when the sun or moon reports a refresh, while the model matrix is set in
 * every call because it depends on the camera. Both controllers work on the same moon object.
 */
#include "sky/sun_moon/moon_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "core/base/debug_log.h"
#include "core/runtime/wakeup.h"
#include "render/shaders/render_pass.h"
#include "render/textures/texture_animation.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "sky/clouds/weather.h"
#include "sky/sky_colours.h"
#include "sky/sky_objects.h"

namespace SKY {

const char* const kMoonAlphaPicture = "OBJECTS\\Sky\\Moon\\moon_underlay.bmp";

namespace {

WAKEUP<VEX_MOON_PICT_CONTROLLER::TYPE_REGISTRATOR, 0> moonPictureType;
WAKEUP<VEX_MOON_PHASE_CONTROLLER::TYPE_REGISTRATOR, 0> moonPhaseType;

constexpr float kMoonShortest = 0.00001f;
constexpr double kArcSecondsPerRadian = 206264.80624709636;
// Eclipses show five times wider in angle than the true discs give.
constexpr double kEclipseWidening = 0.2;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr float kMoonPointedUp = 0.999f;

VECTOR3 MoonClamped(VECTOR3 v) {
    return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f), std::clamp(v.z, -1.0f, 1.0f)};
}

// A vector shorter than kMoonShortest comes back unchanged, which avoids a division by almost
// nothing; MoonRoll relies on this to recognise a missing direction.
VECTOR3 MoonUnit(VECTOR3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length < kMoonShortest))
        v = {v.x / length, v.y / length, v.z / length};
    return v;
}

// Rounding can leave a component slightly beyond 1. The clamp cuts it, and the second round
// restores the length.
VECTOR3 MoonUnitClamped(VECTOR3 v) {
    return MoonClamped(MoonUnit(MoonClamped(MoonUnit(v))));
}

float MoonDot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

VECTOR3 MoonCross(const VECTOR3& a, const VECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

// Multiplies by 1/15 and drops the fraction: 100 degrees gives 6, and 24 is reached only at 360.
int MoonPhaseIndex(double phaseAngle) {
    return static_cast<int>(phaseAngle * 0.06666666666666667);
}

CORE::STRING MoonPhasePicture(int index) {
    char name[64];
    std::snprintf(name, sizeof name, "OBJECTS\\Sky\\Moon\\Mph%02d.bmp", index);
    return CORE::STRING(name);
}

MOON_ECLIPSE MoonEclipse(VECTOR3 moon, VECTOR3 sun, double moonDiameter, double sunDiameter) {
    const VECTOR3 m = MoonUnitClamped(moon), s = MoonUnitClamped(sun);
    return EclipseOfCosine(MoonDot(m, s), moonDiameter, sunDiameter);
}

// The amount is the overlap divided by the area of the sun's disc: 1 when it is fully covered,
// 0.25 for a moon of half the sun's diameter wholly inside it. A sun without a diameter gives 0
// instead of a division by zero.
MOON_ECLIPSE EclipseOfCosine(float cosine, double moonDiameter, double sunDiameter) {
    MOON_ECLIPSE out;
    out.cosine = cosine;
    // A rounding result just above 1 would have no arc cosine.
    const double angle = std::acos(std::clamp(static_cast<double>(out.cosine), -1.0, 1.0));
    // Shrinking the separation widens the eclipse. With both diameters at 1800 arc seconds the
    // discs begin to touch at a true separation of 9000, or 2.5 degrees, instead of 1800.
    const double separation = angle * kArcSecondsPerRadian * kEclipseWidening;
    const double area = DiscOverlapArea(moonDiameter / 2.0, sunDiameter / 2.0, separation);
    out.amount =
        sunDiameter > 0.0 ? static_cast<float>(area / (sunDiameter * sunDiameter * kQuarterPi)) : 0.0f;
    return out;
}

MATRIX4 MoonRoll(const VECTOR3& moon, const VECTOR3& sun, const MATRIX4& pointing) {
    const VECTOR3 m = MoonUnitClamped(moon), s = MoonUnitClamped(sun);
    const VECTOR3 c = MoonClamped(MoonUnit(MoonCross(m, s)));
    // A usable cross product has been normalised to length 1. Only one too short to normalise
    // falls below 0.9, which means that moon and sun lie on one line and no roll can be derived.
    if (MoonDot(c, c) < 0.9f) {
        DebugLogPrintf(nullptr, MoonDot(m, s) > 0.0f ? "Moon: the sun is exactly behind it\n"
                                                     : "Moon: exactly opposite the sun\n");
        return MATRIX4::Identity;
    }
    // This is the direction square to the moon's that points away from the sun; the roll brings
    // the picture's up side, row 1 of the pointing matrix, onto it.
    const VECTOR3 d = MoonClamped(MoonUnit(MoonCross(m, c)));
    const VECTOR3 up{pointing.m[1][0], pointing.m[1][1], pointing.m[1][2]};
    const VECTOR3 e = MoonClamped(MoonUnit(up));
    const float k = std::clamp(MoonDot(e, d), -1.0f, 1.0f);
    // The arc cosine gives only the size of the angle; the side on which up lies relative to c
    // gives its sign.
    const float angle = MoonDot(c, e) > 0.0f ? std::acos(k) : -std::acos(k);
    return RotationAboutZ(angle);
}

// index_ starts at -666, so the first call loads a picture. It is set only after the pass was
// found, so a mesh without a pass is tried again at the next call. A failed load does set it, and
// the stage stays without a texture until the phase index changes.
int VEX_MOON_PHASE_CONTROLLER::Process(OBJECT& picture) {
    RMESH* mesh = MeshOf(&picture);
    if (moon_ == nullptr || mesh == nullptr)
        return 1;
    const int index = MoonPhaseIndex(moon_->phaseAngle);
    if (index == index_)
        return 1;
    RENDER::PASS* pass = FirstSkyPass(*mesh);
    if (pass == nullptr || pass->stages.Count() == 0)
        return 1;
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = MoonPhasePicture(index);
    desc.alphaName = kMoonAlphaPicture;
    desc.alphaScaling = 1;
    TEXTURE_ANIMATION* texture = nullptr;
    try {
        texture = TEXTURE_ANIMATION::Create(desc);
    } catch (const std::exception& error) {
        DebugLogPrintf(nullptr, "Moon phase %s: %s\n", desc.GetKey().c_str(), error.what());
    }
    RENDER::PASS::STAGE& stage = pass->stages[0];
    // The stage holds its texture by plain pointer, so the old one is deleted before it is
    // replaced.
    delete stage.texture;
    stage.texture = texture;
    SkyPassesChanged(*mesh);
    index_ = index;
    SkyFrameReport().moonPhase = index;
    return 1;
}

void VEX_MOON_PICT_CONTROLLER::Attach(OBJECT& model) {
    OBJECT* picture = FindSkyMesh(model, kPictureName);
    if (picture == nullptr) {
        DebugLogPrintf(nullptr, "Moon model without %s: no phases\n", kPictureName);
        return;
    }
    MakeSkyPictureMaterials(*MeshOf(picture), 0u, SKY_TINT::Texture);
    picture->controllers.AddAttached(VEX_MOON_PHASE_CONTROLLER(moon_), false, *picture);
}

int VEX_MOON_PICT_CONTROLLER::Process(OBJECT& model) {
    if (sun_ == nullptr || moon_ == nullptr || scene_ == nullptr)
        return 1;
    model.SetHiddenBy(moon_->visible == 0, &kSkyHideKey);
    // refreshValue is a counter, not a flag: the underlay's controller takes its own step from the
    // same field. The sun's flag is cleared here at once.
    if (moon_->refreshValue > 0 || sun_->refreshed != 0) {
        if (moon_->refreshValue > 0)
            --moon_->refreshValue;
        sun_->refreshed = 0;
        // The unit directions are written back to the bodies, so other readers of them see the
        // normalised values.
        moon_->direction = MoonUnit(moon_->direction);
        sun_->direction = MoonUnit(sun_->direction);
        const MOON_ECLIPSE eclipse =
            MoonEclipse(moon_->direction, sun_->direction, moon_->diameter, sun_->diameter);
        SetEclipseState(eclipse.cosine, eclipse.amount);
        const VECTOR3 m = MoonUnitClamped(moon_->direction);
        pointing_ = PointingRotation(m, kMoonPointedUp, true);
        // Needs the new pointing_, since the roll is measured from where pointing leaves the
        // picture's up side.
        roll_ = MoonRoll(moon_->direction, sun_->direction, pointing_);
    }
    // The diameter is in arc seconds, so 1800 becomes 0.5 degrees. The roll stands first in the
    // product and so acts about the picture's own axis before it is pointed at the moon.
    model.SetLocalMatrix(
        SkyPicturePlacement(moon_->diameter / 3600.0, Product(roll_, pointing_), scene_->GetCameraMatrix()));
    return 1;
}

MOON_PICTURE_SCENE::MOON_PICTURE_SCENE(VEX_SUN& sun, VEX_MOON& moon, const char* modelFile)
    : SKY_MODEL_SCENE(modelFile) {
    // The model is null when its file did not load; the scene then stays empty.
    if (OBJECT* model = Model())
        model->controllers.AddAttached(VEX_MOON_PICT_CONTROLLER(this, &sun, &moon), false, *model);
}

}  // namespace SKY
