/*
 * Process runs one virtual camera update per call, which ends either in the installed FLIGHT_VIEWS
 * or, for the instrument camera, in a constant local matrix.
 */
#include "world/objects/camera_controllers.h"

#include <cmath>

#include "base/interfaces.h"
#include "scene/objects/scene_object.h"

int GAME_CAM_CONTROLLER::Process(OBJECT& owner) {
    UpdateCamera(owner);
    return 1;
}

void UpdateViewCamera(VIEW_CAMERA camera, OBJECT& owner) {
    GAME::Use<FLIGHT_VIEWS>().UpdateCamera(camera, owner);
}

OBJECT_CONTROLLER* PRIBOR_CAMERA_CONTROLLER::Clone() const {
    auto* copy = new PRIBOR_CAMERA_CONTROLLER(*this);
    // The clone starts unattached, whatever the copied value was.
    copy->attached = 0;
    return copy;
}

const CORE::STRING& PRIBOR_CAMERA_CONTROLLER::GetTypeName() const {
    static const CORE::STRING name(kTypeName);
    return name;
}

void PRIBOR_CAMERA_CONTROLLER::UpdateCamera(OBJECT& owner) {
    const float angle = -1.5707964f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    MATRIX4 local = MATRIX4::Identity;
    // Cosine is about 0 and sine -1, so row 1 becomes (0, 0, -1) and row 2 (0, 1, 0).
    local.m[1][1] = c;
    local.m[1][2] = s;
    local.m[2][1] = -s;
    local.m[2][2] = c;
    owner.SetLocalMatrix(local);
}
