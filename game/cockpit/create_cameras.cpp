/*
 * Builds three scene cameras through one helper, then hands them to the world together and selects
 * the first. For each, the helper fills a projection block, wraps it in a render camera and hangs
 * that on an object with its controller. The scales are worked out from the host and view state
 * once, at creation.
 */
#include "cockpit/create_cameras.h"

#include <cmath>

#include "cockpit/view_camera.h"
#include "cockpit/view_host.h"
#include "cockpit/view_state.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "world/objects/camera_controllers.h"
#include "world/terrain_world/trn_world.h"

namespace COCKPIT {

namespace {

OBJECT* MakeCamera(const char* name, float scale, float nearDistance, float farDistance, bool autoAspect,
                   const OBJECT_CONTROLLER& controller) {
    auto* parameters = new CAM_PARAMS_PROJECTED();
    parameters->scale = scale;
    parameters->aspect = 1.0f;
    parameters->nearDistance = nearDistance;
    parameters->farDistance = farDistance;
    parameters->autoAspect = autoAspect ? 1 : 0;
    parameters->ownSettings = 1;
    auto* camera = new OBJECT();
    auto* render = new RCAMERA(name, parameters);
    render->localMatrix = CameraAxesFlip();
    camera->SetRenderObject(render);
    camera->controllers.AddAttached(controller, false, *camera);
    return camera;
}

}  // namespace

void CreateCameras(TERRAIN_WORLD::TRN_WORLD& world) {
    const float viewScale = Host().NarrowView() ? kNarrowScale : kWideScale;
    OBJECT* view = MakeCamera("VIEW_CAMERA", viewScale, 1.0f, 4000.0f, true, VIEW_CAMERA_CONTROLLER());
    // The angle is 22.5 degrees, whose tangent is about 0.414, so the scale comes to about 2.414.
    OBJECT* map = MakeCamera("MAP_CAMERA", 1.0f / std::tan(kPi / 8.0f), 100.0f, 50000.0f, false,
                             MAP_CAMERA_CONTROLLER());
    // A smaller bomb-sight angle gives a larger scale.
    OBJECT* bombSight = MakeCamera("BOMBARDIR_CAMERA", 1.0f / std::tan(View().bombSightAngle), 1.0f, 4000.0f,
                                   true, BOMBARDIR_CAMERA_CONTROLLER());
    world.SetWorldCameras(view, map, bombSight);
    world.SelectWorldCamera(0);
}

}  // namespace COCKPIT
