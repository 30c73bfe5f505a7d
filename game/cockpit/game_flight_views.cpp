/*
 * Forwards the flight side's view requests to the VIEW_STATE shared through View() and to the
 * camera functions. The mode in that state decides which heading and pitch pair a look request
 * writes, so turning one view leaves the angles of the others alone.
 */
#include "cockpit/game_flight_views.h"

#include <cmath>

#include "cockpit/bomb_sight.h"
#include "cockpit/cockpit_view.h"
#include "cockpit/turret_camera.h"
#include "cockpit/view_camera.h"
#include "cockpit/view_control.h"
#include "cockpit/view_host.h"
#include "cockpit/view_state.h"
#include "cockpit/world_cameras.h"

namespace COCKPIT {

void GAME_FLIGHT_VIEWS::EnterLookMode() {
    SaveView();
}

void GAME_FLIGHT_VIEWS::LeaveLookMode() {
    RestoreView();
}

bool GAME_FLIGHT_VIEWS::CockpitView() {
    const int mode = View().mode;
    return mode == VIEW_FULLSCREEN || mode == VIEW_COCKPIT || mode == VIEW_FULLSCREEN_LOOK;
}

void GAME_FLIGHT_VIEWS::SetCockpitLook(float heading, float pitch) {
    VIEW_STATE& view = View();
    // This mode has its own pair of angles and returns before the panel is touched.
    if (view.mode == VIEW_FULLSCREEN_LOOK) {
        view.fullHeading = heading;
        view.fullPitch = pitch;
        return;
    }
    view.cockpitHeading = heading;
    view.cockpitPitch = pitch;
    // True only at heading pi; the tolerance absorbs float rounding, so a turn to pi / 2 gives
    // false.
    ShowCockpitPanel(std::fabs(heading - kPi) < 0.00001f);
}

void GAME_FLIGHT_VIEWS::HandleViewKey(int code, int kind) {
    Host().HandleViewKey(code, kind);
}

bool GAME_FLIGHT_VIEWS::ExternalCameraFree() {
    const int mode = View().mode;
    return mode == VIEW_EXTERNAL_PLANE || mode == VIEW_EXTERNAL_GROUND;
}

void GAME_FLIGHT_VIEWS::SetExternalCamera(float heading, float pitch, bool) {
    VIEW_STATE& view = View();
    // Any other mode lands in the ground pair, so the call makes sense only while
    // ExternalCameraFree() holds.
    if (view.mode == VIEW_EXTERNAL_PLANE) {
        view.planeViewHeading = heading;
        view.planeViewPitch = pitch;
    } else {
        view.groundViewHeading = heading;
        view.groundViewPitch = pitch;
    }
}

void GAME_FLIGHT_VIEWS::RecordViewToFilm() {
    // The qualifier picks the namespace function; the bare name would find this method and
    // recurse.
    COCKPIT::RecordViewToFilm();
}

void GAME_FLIGHT_VIEWS::UpdateCamera(VIEW_CAMERA camera, OBJECT& owner) {
    switch (camera) {
        case VIEW_CAMERA::kView:
            UpdateViewCamera(owner);
            break;
        case VIEW_CAMERA::kMap:
            UpdateMapCamera(owner);
            break;
        case VIEW_CAMERA::kCockpit:
            UpdateCockpitCamera(owner);
            break;
        case VIEW_CAMERA::kObjects:
            UpdateObjectsCamera(owner);
            break;
        case VIEW_CAMERA::kBombSight:
            UpdateBombSightView(owner);
            break;
        // The gunner scene's camera sits where the turret view's does.
        case VIEW_CAMERA::kGunner:
            // PlaceTurretCamera needs a target; in other modes this call leaves the owner
            // untouched.
            if (View().mode == VIEW_TURRET && View().target != nullptr)
                PlaceTurretCamera(owner, View().target);
            break;
    }
}

}  // namespace COCKPIT
