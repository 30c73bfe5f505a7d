/*
 * Keeps a tinted disc at the moon's place in the sky. One controller on the model hides or places
 * it, and its Attach readies the disc's material and adds another controller to the disc's mesh,
 * which copies the current moon colour into the material on each call. The pointing rotation is
 * kept between moon refreshes, while the camera's position is applied every time.
 */
#include "sky/sun_moon/moon_underlay.h"

#include <cmath>
#include <exception>

#include "core/base/debug_log.h"
#include "core/runtime/wakeup.h"
#include "render/shaders/render_pass.h"
#include "render/textures/texture_animation.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "sky/sky_colours.h"
#include "sky/sky_objects.h"
#include "sky/sun_moon/moon_picture.h"

namespace SKY {

namespace {

WAKEUP<VEX_MOON_PODL_CONTROLLER::TYPE_REGISTRATOR, 0> underlayType;
WAKEUP<VEX_MOON_UNDERLAY_COLOR_CONTROLLER::TYPE_REGISTRATOR, 0> underlayColourType;

constexpr float kUnderlayPointedUp = 0.99999f;
constexpr std::uint32_t kUnderlayWhite = 0x00FFFFFFu;

}  // namespace

int VEX_MOON_UNDERLAY_COLOR_CONTROLLER::Process(OBJECT& underlay) {
    RMESH* mesh = MeshOf(&underlay);
    if (mesh == nullptr)
        return 1;
    if (RENDER::PASS* pass = FirstSkyPass(*mesh)) {
        // The material multiplies the picture's colour by this factor, so changing it tints the
        // disc without touching the texture.
        pass->textureFactor = SkyLight().PackedMoonColor;
        SkyPassesChanged(*mesh);
    }
    return 1;
}

void VEX_MOON_PODL_CONTROLLER::Attach(OBJECT& model) {
    OBJECT* underlay = FindSkyMesh(model, kUnderlayName);
    if (underlay == nullptr) {
        DebugLogPrintf(nullptr, "Moon underlay model without %s: drawn untinted\n", kUnderlayName);
        return;
    }
    RMESH& mesh = *MeshOf(underlay);
    // White leaves the picture's colour as it is until the colour controller first runs.
    MakeSkyPictureMaterials(mesh, kUnderlayWhite, SKY_TINT::TintedColour);
    // The disc's own grey is its alpha, so that only the disc hides the stars.
    SetSkyPicture(mesh, kMoonAlphaPicture, kMoonAlphaPicture);
    underlay->controllers.AddAttached(VEX_MOON_UNDERLAY_COLOR_CONTROLLER(), false, *underlay);
}

// While the moon is hidden the method returns before the refresh counter, so a pending refresh
// waits until the disc is shown again.
int VEX_MOON_PODL_CONTROLLER::Process(OBJECT& model) {
    if (moon_ == nullptr || scene_ == nullptr)
        return 1;
    if (moon_->visible == 0) {
        model.SetHiddenBy(true, &kSkyHideKey);
        return 1;
    }
    model.SetHiddenBy(false, &kSkyHideKey);
    if (moon_->refreshValue > 0) {
        --moon_->refreshValue;
        VECTOR3& m = moon_->direction;
        const float length = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
        if (!(length < 0.00001f))
            m = {m.x / length, m.y / length, m.z / length};
        // With this threshold the rotation is skipped only within about a quarter of a degree of
        // straight up.
        pointing_ = PointingRotation(m, kUnderlayPointedUp, false);
    }
    model.SetLocalMatrix(SkyPicturePlacement(moon_->diameter / 3600.0, pointing_, scene_->GetCameraMatrix()));
    return 1;
}

MOON_UNDERLAY_SCENE::MOON_UNDERLAY_SCENE(VEX_MOON& moon, const char* modelFile) : SKY_MODEL_SCENE(modelFile) {
    if (OBJECT* model = Model())
        model->controllers.AddAttached(VEX_MOON_PODL_CONTROLLER(this, &moon), false, *model);
}

}  // namespace SKY
