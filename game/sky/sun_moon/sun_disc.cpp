/*
 * SUN_SCENE hangs a VEX_SUNCONTROLLER on its model, whose Attach prepares the picture's material
 * and adds the colour controller to it. After that the one controller's Process hides or places
 * the model, and the other's copies the hour's sun colour into the picture's pass.
 */
#include "sky/sun_moon/sun_disc.h"

#include "core/base/debug_log.h"
#include "core/runtime/wakeup.h"
#include "render/shaders/render_pass.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "sky/sky_colours.h"
#include "sky/sky_objects.h"

namespace SKY {

namespace {

WAKEUP<VEX_SUNCONTROLLER::TYPE_REGISTRATOR, 0> sunControllerType;
WAKEUP<VEX_SUN_COLOR_CONTROLLER::TYPE_REGISTRATOR, 0> sunColourType;

// White leaves the texture's colour unchanged until the colour controller first writes the factor.
constexpr std::uint32_t kSunWhite = 0x00FFFFFFu;

}  // namespace

int VEX_SUN_COLOR_CONTROLLER::Process(OBJECT& picture) {
    RMESH* mesh = MeshOf(&picture);
    if (mesh == nullptr)
        return 1;
    if (RENDER::PASS* pass = FirstSkyPass(*mesh)) {
        pass->textureFactor = SkyLight().PackedSunColor;
        SkyPassesChanged(*mesh);
    }
    return 1;
}

void VEX_SUNCONTROLLER::Attach(OBJECT& model) {
    OBJECT* picture = FindSkyMesh(model, kPictureName);
    if (picture == nullptr) {
        DebugLogPrintf(nullptr, "Sun model without %s: its disc is drawn untinted\n", kPictureName);
        return;
    }
    // FindSkyMesh answers only objects that carry a mesh, so MeshOf can be dereferenced here.
    MakeSkyPictureMaterials(*MeshOf(picture), kSunWhite, SKY_TINT::TintedColour);
    SetSkyPicture(*MeshOf(picture), kColourPicture, kAlphaPicture);
    picture->controllers.AddAttached(VEX_SUN_COLOR_CONTROLLER(), false, *picture);
}

int VEX_SUNCONTROLLER::Process(OBJECT& model) {
    if (sun_ == nullptr || scene_ == nullptr)
        return 1;
    if (sun_->visible == 0) {
        model.SetHiddenBy(true, &kSkyHideKey);
        return 1;
    }
    model.SetHiddenBy(false, &kSkyHideKey);
    MATRIX4 local = sun_->placement;
    const MATRIX4& camera = scene_->GetCameraMatrix();
    // Only the camera's position is added, not its turn, so the disc keeps its direction in the
    // world and cannot be approached.
    local.m[3][0] += camera.m[3][0];
    local.m[3][1] += camera.m[3][1];
    local.m[3][2] += camera.m[3][2];
    model.SetLocalMatrix(local);
    return 1;
}

SUN_SCENE::SUN_SCENE(const VEX_SUN& sun, const char* modelFile) : SKY_MODEL_SCENE(modelFile) {
    // The controller keeps the address of sun, which must outlive this scene.
    if (OBJECT* model = Model())
        model->controllers.AddAttached(VEX_SUNCONTROLLER(this, &sun), false, *model);
}

}  // namespace SKY
