/*
 * Supplies the view tests with placed game objects, a projected camera and a fixture that installs
 * a fake host around each test. Tests set fields on the fake host or the view, call the view code
 * and read the results back from the same two objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/interfaces.h"
#include "cockpit/testing/fake_view_host.h"
#include "cockpit/view_state.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "world/objects/interface_object.h"

namespace COCKPIT_TEST {

// A game object whose model stands at the point, its axes the world's
// turned by the heading about z (0: nose along +y).
inline std::unique_ptr<INTERFACE_OBJECT> ObjectAt(VECTOR3 at, float heading = 0.0f) {
    MATRIX4 m = MATRIX4::Identity;
    const float c = std::cos(heading), s = std::sin(heading);
    // Rows hold the axes and row 3 the position. A heading of pi/2 gives forward (1, 0), so
    // positive headings turn the nose from +y towards +x.
    m.m[0][0] = c, m.m[0][1] = -s;  // right
    m.m[1][0] = s, m.m[1][1] = c;   // forward
    m.m[3][0] = at.x, m.m[3][1] = at.y, m.m[3][2] = at.z;
    return std::make_unique<INTERFACE_OBJECT>(new OBJECT(m), "o.o6", nullptr, 0, false);
}

inline OBJECT* NewCamera() {
    auto* parameters = new CAM_PARAMS_PROJECTED();
    parameters->ownSettings = 1;
    auto* camera = new OBJECT(MATRIX4::Identity);
    auto* render = new RCAMERA("VIEW_CAMERA", parameters);
    render->localMatrix = CameraAxesFlip();
    camera->SetRenderObject(render);
    return camera;
}

// The cast is unchecked: the camera must carry an RCAMERA with projected parameters, as NewCamera
// builds it.
inline float CameraScale(const OBJECT& camera) {
    return static_cast<RCAMERA*>(camera.robject)->Projected()->scale;
}

inline float CameraFar(const OBJECT& camera) {
    return static_cast<RCAMERA*>(camera.robject)->Projected()->farDistance;
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        COCKPIT::ResetView();
        GAME::Install<COCKPIT::VIEW_HOST>(host);
    }
    // The host is a member of the fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override {
        GAME::Remove<COCKPIT::VIEW_HOST>();
        COCKPIT::ResetView();
    }

    COCKPIT_TESTING::FAKE_VIEW_HOST host;
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
};

}  // namespace COCKPIT_TEST
