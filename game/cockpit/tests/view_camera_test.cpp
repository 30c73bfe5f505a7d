#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cockpit/cockpit_descr.h"
#include "cockpit/cockpit_view.h"
#include "cockpit/tests/view_test_support.h"
#include "cockpit/turret_camera.h"
#include "cockpit/view_camera.h"
#include "cockpit/view_control.h"
#include "cockpit/world_cameras.h"
#include "planes/drawing/plane_draw_controller.h"
#include "scene/view/scene.h"

namespace {

using namespace COCKPIT;
using COCKPIT_TEST::ObjectAt;

class ViewCamera : public COCKPIT_TEST::ViewTest {
protected:
    std::unique_ptr<OBJECT> camera{COCKPIT_TEST::NewCamera()};
    VECTOR3 Where() const {
        return {camera->localMatrix.m[3][0], camera->localMatrix.m[3][1], camera->localMatrix.m[3][2]};
    }
};

TEST_F(ViewCamera, FarPlaneGrowsWithHeightWithinTheTerrain) {
    EXPECT_FLOAT_EQ(FarPlaneAt(10.0f), 4000.0f);
    EXPECT_FLOAT_EQ(FarPlaneAt(1000.0f), 9000.0f);
    host.terrainExtent = 8000.0f;
    EXPECT_FLOAT_EQ(FarPlaneAt(1000.0f), 8000.0f);
    host.viewRange = 3.0f;
    EXPECT_FLOAT_EQ(FarPlaneAt(500.0f), 4500.0f);
}

TEST_F(ViewCamera, TheTwoViewScales) {
    EXPECT_NEAR(kNarrowScale, 1.0f / std::tan(0.4363323f), 1e-5f);
    EXPECT_NEAR(kWideScale, 1.0f / std::tan(0.5672320f), 1e-5f);
    auto plane = ObjectAt({0, 0, 500});
    SetViewMode(VIEW_FULLSCREEN, plane.get(), false);
    UpdateViewCamera(*camera);
    EXPECT_FLOAT_EQ(COCKPIT_TEST::CameraScale(*camera), kWideScale) << "pilot's eye, no narrow preference";
    host.narrow = true;
    UpdateViewCamera(*camera);
    EXPECT_FLOAT_EQ(COCKPIT_TEST::CameraScale(*camera), kNarrowScale);
    SetViewMode(VIEW_FULLSCREEN_LOOK, plane.get(), false);
    view.fullPitch = kPi / 2.0f;
    UpdateViewCamera(*camera);
    EXPECT_FLOAT_EQ(COCKPIT_TEST::CameraScale(*camera), kWideScale) << "looking straight up";
}

TEST_F(ViewCamera, ThePilotsEyeOfALevelPlaneHeadingNorthLooksNorthWithUpAbove) {
    auto plane = ObjectAt({0, 0, 500});
    SetViewMode(VIEW_FULLSCREEN, plane.get(), false);
    UpdateViewCamera(*camera);
    SCENE scene;
    scene.AddObject(camera.get());
    scene.Render(0);
    const MATRIX4& eye = scene.GetCameraMatrix();
    const float forward[3] = {eye.m[2][0], eye.m[2][1], eye.m[2][2]};
    const float up[3] = {eye.m[1][0], eye.m[1][1], eye.m[1][2]};
    EXPECT_NEAR(forward[1], 1.0f, 1e-4f) << forward[0] << " " << forward[2];
    EXPECT_NEAR(up[2], 1.0f, 1e-4f) << up[0] << " " << up[1];
    EXPECT_NEAR(eye.m[0][0], 1.0f, 1e-4f) << "right stays east";
    scene.RemoveObject(camera.get());
}

// The orbit turns on frame by frame; its heading stays within one turn, so
// the film's angle field always holds it.
TEST_F(ViewCamera, TheOrbitHeadingStaysWithinOneTurn) {
    host.missionRuns = true;
    host.recording = true;
    host.ticks = 7;
    auto plane = ObjectAt({0, 0, 500});
    ASSERT_EQ(SetViewMode(VIEW_ORBIT, plane.get(), false), 1);
    double turned = 0.0;
    for (int frame = 0; turned < 3.0 * kTwoPi; ++frame) {
        UpdateViewCamera(*camera);
        turned += 0.02 * host.ticks;
        ASSERT_GE(view.orbitHeading, 0.0f) << frame;
        ASSERT_LT(view.orbitHeading, kTwoPi) << frame;
        EXPECT_NEAR(std::remainder(view.orbitHeading - turned, static_cast<double>(kTwoPi)), 0.0, 1e-3)
            << frame;
    }
    const auto records = host.film.Of(28);
    ASSERT_GT(records.size(), 100u);
    for (const auto& r : records) EXPECT_LE(r[1] | r[2] << 8, 62831) << "the heading's field";
}

TEST_F(ViewCamera, ACameraBelowTheGroundEndsOneAbove) {
    host.ground = 50.0f;
    auto plane = ObjectAt({0, 0, 52});
    SetViewMode(VIEW_EXTERNAL_GROUND, plane.get(), false);
    view.groundViewPitch = 0.0f;
    UpdateViewCamera(*camera);
    EXPECT_GE(Where().z, 51.0f - 1e-3f);
    camera->localMatrix.m[3][2] = 10.0f;
    EXPECT_EQ(KeepCameraClear(*camera), 1);
    EXPECT_FLOAT_EQ(Where().z, 51.0f);
    camera->localMatrix.m[3][2] = 51.5f;
    EXPECT_EQ(KeepCameraClear(*camera), 0);
    EXPECT_FLOAT_EQ(Where().z, 51.5f);
}

TEST_F(ViewCamera, ExternalViewsStandTheirDistanceFromThePlaneAndPublishTheTransform) {
    auto plane = ObjectAt({100, 200, 500});
    SetViewMode(VIEW_EXTERNAL_PLANE, plane.get(), false);
    UpdateViewCamera(*camera);
    const VECTOR3 p = Where();
    const float d =
        std::sqrt((p.x - 100) * (p.x - 100) + (p.y - 200) * (p.y - 200) + (p.z - 500) * (p.z - 500));
    EXPECT_NEAR(d, view.planeViewDistance, 1e-3f);
    EXPECT_FLOAT_EQ(MissionViewTransform().position[0], p.x);
    EXPECT_FLOAT_EQ(PublishedFarPlane(), FarPlaneAt(p.z));
    EXPECT_FLOAT_EQ(LastViewMatrix().m[3][1], p.y);
}

TEST_F(ViewCamera, StationaryPanFollowsUntil250AwayThenJumpsAhead) {
    auto plane = ObjectAt({0, 0, 500});
    ASSERT_EQ(SetViewMode(VIEW_STATIONARY_PAN, plane.get(), false), 1);
    UpdateViewCamera(*camera);
    const VECTOR3 first = Where();
    EXPECT_NEAR(first.y, 100.0f, 1e-3f);
    // The plane flies on along +y: the camera stays while it is within 250.
    plane->Model()->localMatrix.m[3][1] = 300.0f;
    UpdateViewCamera(*camera);
    EXPECT_NEAR(Where().y, first.y, 1e-3f);
    plane->Model()->localMatrix.m[3][1] = 400.0f;
    UpdateViewCamera(*camera);
    EXPECT_NEAR(Where().y, 500.0f, 1e-3f) << "100 ahead of it again";
}

TEST_F(ViewCamera, TrackingEnteredWithin1000KeepsTheCameraWhereItStands) {
    auto plane = ObjectAt({0, 0, 500});
    camera->localMatrix.m[3][0] = 300.0f;
    camera->localMatrix.m[3][2] = 500.0f;
    ASSERT_EQ(SetViewMode(VIEW_STATIONARY_TRACK, plane.get(), false), 1);
    UpdateViewCamera(*camera);
    EXPECT_NEAR(Where().x, 300.0f, 1e-3f);
    // It looks at the plane.
    EXPECT_NEAR(camera->localMatrix.m[2][0], -1.0f, 1e-4f);
    camera->localMatrix.m[3][0] = 5000.0f;
    SetViewMode(VIEW_STATIONARY_TRACK, plane.get(), true);
    UpdateViewCamera(*camera);
    EXPECT_NEAR(Where().x, 0.0f, 1e-3f) << "too far: behind the subject";
}

TEST_F(ViewCamera, AfterTheMapInTheBombSightCamera2IsActiveAgain) {
    auto plane = ObjectAt({10, 20, 500});
    SetViewMode(VIEW_BOMBSIGHT, plane.get(), false);
    EnterMapRender();
    EXPECT_EQ(host.worldCamera, 1);
    EXPECT_EQ(view.mode, VIEW_MAP_RENDER);
    UpdateMapCamera(*camera);
    EXPECT_FLOAT_EQ(Where().x, 10.0f);
    EXPECT_FLOAT_EQ(Where().z, 24000.0f);
    EXPECT_NEAR(camera->localMatrix.m[2][2], -1.0f, 1e-6f) << "straight down";
    LeaveMapRender();
    EXPECT_EQ(host.worldCamera, 2);
    EXPECT_EQ(view.mode, VIEW_BOMBSIGHT);
}

// Record 177 of the turret view: the barrel's across part (sinYaw) scaled
// by 32767 / pi, the sides of its along part (cosYaw) and of the elevation
// in bits 15 and 14 with the elevation's size in 14 bits.
TEST(TurretViewAim, TheFilmKeepsTheBarrelsAcrossPartAndTheSidesOfItsOtherParts) {
    struct CASE {
        float sinYaw, cosYaw, sinPitch;
        int first, second;
    } cases[] = {
        {0.0f, 1.0f, 0.0f, 0, 0},                            // straight ahead
        {0.6f, -0.8f, -0.5f, 0x8000 | 0x4000 | 8192, 6258},  // behind to the right, down
        {-1.0f, 0.0f, 1.0f, 16383, -10430},                  // to the left, straight up
        {0.0f, 1.0f, 1.00002f, 16383, 0},                    // a sine past 1 keeps off bit 14
    };
    for (const CASE& c : cases) {
        int first = -1, second = -1;
        PackTurretAim(c.sinYaw, c.cosYaw, c.sinPitch, first, second);
        EXPECT_EQ(first, c.first) << c.sinYaw << " " << c.cosYaw << " " << c.sinPitch;
        EXPECT_EQ(second, c.second) << c.sinYaw << " " << c.cosYaw << " " << c.sinPitch;
    }
}

// A played film's plane in the turret view, placed as a live one's: at
// the gunner's eye on its turret's part (without parts along the plane's
// rows) looking along the recorded aim, the plane's up above. A turret the
// plane's type does not have turns the view to the pilot's eye; an object
// that is no film plane leaves the camera where it is.
TEST_F(ViewCamera, AFilmPlanesTurretViewSitsAtItsGunnersEye) {
    auto plane = ObjectAt({0, 0, 500});
    auto other = ObjectAt({0, 0, 900});
    // A one-part turret at (3, -5, 501.5), turned a quarter left.
    PLANES::PLN_3D_TURRET_DESCR turret;
    OBJECT part;
    part.SetLocalMatrix(MATRIX4{{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {3, -5, 501.5f, 1}}});
    turret.elevating.Add(&part);
    host.filmPlays = true;
    host.filmPlane = plane.get();
    host.filmTurret = 1;
    host.filmTurretAim[0] = 1.0f, host.filmTurretAim[1] = 0.0f, host.filmTurretAim[2] = 0.0f;
    struct CASE {
        const char* what;
        INTERFACE_OBJECT* target;
        int turret;
        const PLANES::PLN_3D_TURRET_DESCR* parts;
        float eye[3];
        int mode;    // the view's mode after the frame
        VECTOR3 at;  // where the camera stands
    };
    const CASE cases[] = {
        {"no parts: along the plane's rows",
         plane.get(),
         1,
         nullptr,
         {10, 20, 5},
         VIEW_TURRET,
         {10, 20, 505}},
        {"on the turret's part", plane.get(), 1, &turret, {0, 1, 0.5f}, VIEW_TURRET, {2, -5, 502}},
        {"a turret the type lacks", plane.get(), 2, nullptr, {}, VIEW_FULLSCREEN, {-1, -1, -1}},
        {"no film plane", other.get(), 1, nullptr, {}, VIEW_TURRET, {-1, -1, -1}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        host.filmTurretParts = c.parts;
        for (int i = 0; i < 3; ++i) host.filmTurretEye[i] = c.eye[i];
        SetViewMode(VIEW_TURRET, c.target, true);
        ASSERT_EQ(view.mode, VIEW_TURRET);
        view.turretIndex = c.turret;
        camera->SetLocalMatrix(MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-1, -1, -1, 1}}});
        UpdateViewCamera(*camera);
        EXPECT_EQ(view.mode, c.mode);
        const VECTOR3 at = Where();
        EXPECT_NEAR(at.x, c.at.x, 1e-4f);
        EXPECT_NEAR(at.y, c.at.y, 1e-4f);
        EXPECT_NEAR(at.z, c.at.z, 1e-4f);
        if (c.mode == VIEW_TURRET && c.at.z > 0.0f) {
            SCENE scene;
            scene.AddObject(camera.get());
            scene.Render(0);
            const MATRIX4& eye = scene.GetCameraMatrix();
            EXPECT_NEAR(eye.m[2][0], 1.0f, 1e-4f) << "along the gun, east";
            EXPECT_NEAR(eye.m[1][2], 1.0f, 1e-4f) << "up above";
            scene.RemoveObject(camera.get());
        }
    }
}

TEST_F(ViewCamera, TheMapCameraRisesOnceOverHighGroundAndCentresOnTheFreeCamera) {
    host.ground = 23995.0f;
    view.mode = VIEW_FREE;
    view.mapPoint[0] = 7.0f;
    EnterMapRender();
    EXPECT_EQ(view.mapHeight, 27000);
    EXPECT_FLOAT_EQ(view.mapPoint[0], 7.0f);
    LeaveMapRender();
    EXPECT_EQ(host.worldCamera, 0);
}

}  // namespace

namespace {

// From the pilot's eye (modes 1, 2, 11, 12) the viewed plane's own model is
// out of the picture (the cockpit model stands in for it in mode 2); every
// other mode, and looking back over the seat, shows it again; a plane the
// views forget leaves shown.
TEST_F(ViewCamera, ThePilotsEyeKeepsTheViewedPlanesOwnModelOutOfThePicture) {
    host.hasCockpit = true;
    view.lookBackAllowed = true;
    auto plane = ObjectAt({0, 0, 500});
    struct CASE {
        int mode;
        bool hidden;
    };
    for (const CASE c :
         {CASE{VIEW_FULLSCREEN, true}, CASE{VIEW_EXTERNAL_PLANE, false}, CASE{VIEW_COCKPIT, true},
          CASE{VIEW_EXTERNAL_GROUND, false}, CASE{VIEW_FULLSCREEN_LOOK, true}, CASE{VIEW_BOMBSIGHT, true},
          CASE{VIEW_EXTERNAL_PLANE, false}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(SetViewMode(c.mode, plane.get(), true), 1);
        view.target = plane.get();
        UpdateViewCamera(*camera);
        EXPECT_EQ(plane->Model()->IsHidden(), c.hidden);
    }
    SetViewMode(VIEW_COCKPIT, plane.get(), true);
    view.target = plane.get();
    UpdateViewCamera(*camera);
    ShowCockpitPanel(true);
    UpdateViewCamera(*camera);
    EXPECT_FALSE(plane->Model()->IsHidden()) << "looking back shows the own tail";
    ShowCockpitPanel(false);
    UpdateViewCamera(*camera);
    EXPECT_TRUE(plane->Model()->IsHidden());
    ForgetViewObject(plane.get());
    EXPECT_FALSE(plane->Model()->IsHidden()) << "forgotten, shown again";
}

// The cockpit built for the player's plane gives the view its eye.
TEST_F(ViewCamera, TheBuiltCockpitGivesTheViewItsEyes) {
    COCKPIT::COCKPIT_DESCR descr;
    descr.eye[1] = 0.3f, descr.eye[2] = 0.9f;
    descr.lookBackEye[2] = 0.95f;
    descr.lookBackAllowed = 1.0f;
    TakeCockpitEye(descr);
    EXPECT_FLOAT_EQ(view.eyeBase[0], 0.0f);
    EXPECT_FLOAT_EQ(view.eyeBase[1], 0.3f);
    EXPECT_FLOAT_EQ(view.eyeBase[2], 0.9f);
    EXPECT_FLOAT_EQ(view.lookBackEye[2], 0.95f);
    EXPECT_TRUE(view.lookBackAllowed);
    auto plane = ObjectAt({0, 0, 500});
    SetViewMode(VIEW_FULLSCREEN, plane.get(), false);
    UpdateViewCamera(*camera);
    EXPECT_NEAR(Where().y, 0.3f, 1e-4f) << "the eye 0.3 ahead of the plane's origin";
    EXPECT_NEAR(Where().z, 500.9f, 1e-3f);
}

}  // namespace
