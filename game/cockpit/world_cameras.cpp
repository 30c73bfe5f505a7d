/*
 * Poses the objects camera from the last view matrix and runs the map picture's camera.
 * EnterMapRender saves the view mode and switches to mode 17, UpdateMapCamera acts only in that
 * mode, and LeaveMapRender restores the saved one.
 */
#include "cockpit/world_cameras.h"

#include "cockpit/view_camera.h"
#include "cockpit/view_host.h"
#include "cockpit/view_maths.h"
#include "cockpit/view_state.h"
#include "scene/objects/scene_object.h"

namespace COCKPIT {

namespace {

// The map's centre: the free camera's ground point in mode 16, else the target's x and y.
void MapCentre(float out[2]) {
    VIEW_STATE& view = View();
    if (view.savedMapMode == VIEW_FREE) {
        out[0] = view.mapPoint[0];
        out[1] = view.mapPoint[1];
        return;
    }
    // A target without a matrix leaves the map centred on (0, 0).
    MATRIX4 m;
    const bool has = ObjectMatrix(view.target, m);
    out[0] = has ? m.m[3][0] : 0.0f;
    out[1] = has ? m.m[3][1] : 0.0f;
}

}  // namespace

void UpdateObjectsCamera(OBJECT& camera) {
    PlaceCamera(camera, LastViewMatrix());
    SetCameraProjection(camera, FarPlaneAt(LastViewMatrix().m[3][2]), ViewProjectionScale());
}

void EnterMapRender() {
    VIEW_STATE& view = View();
    // Saved before MapCentre runs, which picks its source by savedMapMode.
    view.savedMapMode = view.mode;
    view.mode = VIEW_MAP_RENDER;
    float centre[2];
    MapCentre(centre);
    view.mapPoint[0] = centre[0];
    view.mapPoint[1] = centre[1];
    VIEW_HOST& host = Host();
    // Raises the camera by one step when the ground comes within 10 of it: height 24000 over
    // ground at 23995 becomes 27000, and the new height stays for later maps.
    if (static_cast<float>(view.mapHeight) <= host.GroundHeight(centre[0], centre[1]) + 10.0f)
        view.mapHeight += 3000;
    host.SelectWorldCamera(1);
}

void LeaveMapRender() {
    VIEW_STATE& view = View();
    view.mode = view.savedMapMode;
    Host().SelectWorldCamera(view.mode == VIEW_BOMBSIGHT ? 2 : 0);
}

void UpdateMapCamera(OBJECT& camera) {
    VIEW_STATE& view = View();
    if (view.mode != VIEW_MAP_RENDER)
        return;
    MATRIX4 m = MATRIX4::Identity;
    // Looks straight down with screen down along -y, so larger y lies higher in the picture.
    BuildMatrixFromDirectionUp(m, VECTOR3{0.0f, 0.0f, -1.0f}, VECTOR3{0.0f, -1.0f, 0.0f});
    float centre[2];
    MapCentre(centre);
    SetRow(m, 3, VECTOR3{centre[0], centre[1], static_cast<float>(view.mapHeight)});
    PlaceCamera(camera, m);
    SetCameraProjection(camera, static_cast<float>(view.mapHeight) + 14000.0f, 1.0f / 0.41421356f);
}

}  // namespace COCKPIT
