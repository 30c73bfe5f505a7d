/*
 * Keeps a loaded model placed under the scene's camera. The scene's constructor loads the model,
 * attaches the controller and enters the model among the camera-dependent objects. Process then
 * reads the camera and has Placement either compute the local matrix or refuse, which hides the
 * model.
 */
#include "world/atmosphere/hole_finder.h"

#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "scene/view/camera.h"

namespace {

WAKEUP<VEX_HOLE_FINDER_CONTROLLER::TYPE_REGISTRATOR, 0> holeFinderType;

// The key the controller hides the model with.
constexpr char kHideKey = 0;

}  // namespace

bool VEX_HOLE_FINDER_CONTROLLER::Placement(const VECTOR3& camera, float farDistance, MATRIX4& local) {
    // A camera at exactly 5000 still shows the model; on refusal the matrix is left untouched.
    if (camera.z > kHighestCamera)
        return false;
    local = MATRIX4::Identity;
    local.m[0][0] = local.m[1][1] = local.m[2][2] = farDistance;
    local.m[3][0] = camera.x;
    local.m[3][1] = camera.y;
    // A camera at height 400 puts the model at 250.
    local.m[3][2] = camera.z - kBelowCamera;
    return true;
}

void VEX_HOLE_FINDER_CONTROLLER::Attach(OBJECT& model) {
    OBJECT::OBJECTS found;
    model.CollectRenderObjects(kMeshName, found);
    // The first match is taken; without one the mesh is null.
    mesh_ = found.Count() > 0 ? found[0] : nullptr;
}

int VEX_HOLE_FINDER_CONTROLLER::Process(OBJECT& model) {
    // A default-constructed controller has no scene and leaves the model as it is.
    if (scene_ == nullptr)
        return 1;
    const MATRIX4& camera = scene_->GetCameraMatrix();
    const CAM_PARAMS* parameters = scene_->GetProjectionParameters();
    const VECTOR3 position{camera.m[3][0], camera.m[3][1], camera.m[3][2]};
    MATRIX4 local;
    if (!Placement(position, parameters != nullptr ? parameters->farDistance : 1.0f, local)) {
        // The key's address identifies this hiding, so the call that shows the model again must
        // pass the same one.
        model.SetHiddenBy(true, &kHideKey);
        return 1;
    }
    model.SetHiddenBy(false, &kHideKey);
    model.SetLocalMatrix(local);
    return 1;
}

VEX_HOLE_FINDER_SCENE::VEX_HOLE_FINDER_SCENE(const char* modelFile) {
    try {
        model_ = LoadCorpus(modelFile, OBJECT::RootName(), OBJECT::RootIntentionName());
    } catch (const CORE::Exception&) {
        DebugLogPrintf(nullptr, "Hole finder model not loaded: %s\n", modelFile);
        model_ = nullptr;
    }
    if (model_ == nullptr)
        return;
    model_->controllers.AddAttached(VEX_HOLE_FINDER_CONTROLLER(this), false, *model_);
    node_ = AddCamDepended(model_);
}

// The node leaves the list before its model is deleted; both are null after a failed load.
VEX_HOLE_FINDER_SCENE::~VEX_HOLE_FINDER_SCENE() {
    if (node_ != nullptr)
        RemoveCamDependedNode(node_);
    if (model_ != nullptr)
        DeleteSceneObject(model_);
}
