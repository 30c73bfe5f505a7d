// The arming page's 3D view over the data's types: a choice drops the shown
// plane at once and builds the new one two idle calls later (the busy cursor
// and the hidden controls between), a pointer over the view turns the model
// unless the plane box holds the focus, and a drawing restores every render
// state it set.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hq/tests/arming_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_scene.h"
#include "render/frontend/render_frontend.h"
#include "scene/objects/scene_object.h"

namespace {

// Drives the arming page's 3D view by calling its idle step by hand, with a clock that moves only
// when a test moves it. Choosing a type leaves a request in the view; the first idle call is the
// busy pass and the second builds the plane. Later idle calls turn the model according to the
// pointer and the time gone by. The last test draws directly and compares the global render state
// before and after.
class Plane3dModel : public HQ_TESTING::ARMING_FIXTURE {
protected:
    // The view at (400, 58) .. (779, 300): its centre is (589, 179).
    UI::PLANE_HQ_DIALOG& Open() {
        UI::PLANE_HQ_DIALOG& page = OpenPage(kFighter);
        UI::RECT r;
        r.left = 400;
        r.top = 58;
        r.right = 779;
        r.bottom = 300;
        page.model.SetRect(r);
        // The view reads the test's time, so the time between two idle calls, and with it the
        // angle of a turn, is exact.
        page.model.clock = [this] { return now; };
        return page;
    }
    std::uint32_t now = 1000;
};

// Every plane-dependent control of the screen (a row: its name and whether it
// stays on the busy pass); the plane choice, description, view and unit box stay.
struct CONTROL_ROW {
    const char* name;
    const UI::CONTROL* control;
    // Also the visible flag expected on the busy pass, so 1 or 0 is compared directly.
    int keptWhileBusy;
};

// The rows point into the page, so they may be used only while the page is open.
std::vector<CONTROL_ROW> ArmingControls(const UI::PLANE_HQ_DIALOG& page) {
    return {
        {"plane combo", &page.planeCombo, 1},
        {"description", &page.info, 1},
        {"3D view", &page.model, 1},
        {"unit check box", &page.metricCheck, 1},
        {"unit label", &page.metricText, 1},
        {"bombs", &page.bombsCombo, 0},
        {"rockets", &page.rocketsCombo, 0},
        {"tanks", &page.tanksCombo, 0},
        {"weight", &page.weightCombo, 0},
        {"fuel", &page.fuelSlider, 0},
        {"primary convergence", &page.primFocus, 0},
        {"secondary convergence", &page.secnFocus, 0},
        {"salvo value", &page.salvo.valueText, 0},
        {"salvo up", &page.salvo.up, 0},
        {"salvo down", &page.salvo.down, 0},
        {"interval value", &page.interval.valueText, 0},
        {"interval up", &page.interval.up, 0},
        {"delay value", &page.delay.valueText, 0},
        {"delay down", &page.delay.down, 0},
        {"secondary label", &page.secnFocusText, 0},
        {"primary label", &page.primFocusText, 0},
        {"gun label", &page.gunFocusText, 0},
        {"distance unit", &page.focusDistanceText, 0},
        {"secondary value", &page.secnFocusCur, 0},
        {"primary value", &page.primFocusCur, 0},
        {"most fuel", &page.maxFuelText, 0},
        {"fuel value", &page.curFuelText, 0},
        {"least fuel", &page.minFuelText, 0},
        {"salvo label", &page.salvoText, 0},
        {"interval label", &page.intervalText, 0},
        {"delay label", &page.delayText, 0},
        {"weight label", &page.weightLoadText, 0},
        {"weight value", &page.weightValue, 0},
        {"load bar", &page.loadBar, 0},
    };
}

TEST_F(Plane3dModel, TheBusyPassHidesEveryPlaneControlAndTheReadyPassShowsThemAgain) {
    UI::PLANE_HQ_DIALOG& page = Open();
    page.planeCombo.Select(kBomber, 1);
    // The pointer at (-1, -1) is outside the view, so these calls move the build forward without
    // turning anything.
    page.model.OnIdle(-1, -1);
    for (const CONTROL_ROW& row : ArmingControls(page))
        EXPECT_EQ(row.control->visible, row.keptWhileBusy) << "busy: " << row.name;
    page.model.OnIdle(-1, -1);
    ASSERT_NE(page.ShownPlane(), nullptr);
    for (const CONTROL_ROW& row : ArmingControls(page))
        EXPECT_EQ(row.control->visible, 1) << "ready: " << row.name;
    UI::CloseAllDialogs();
}

TEST_F(Plane3dModel, AChoiceDropsTheShownPlaneAndBuildsTheNewOneOnTheSecondIdle) {
    UI::PLANE_HQ_DIALOG& page = Open();
    ASSERT_NE(page.ShownPlane(), nullptr);
    // The page and its view must name the same plane, or the view could go on drawing one that the
    // page has dropped.
    EXPECT_EQ(page.model.Shown(), page.ShownPlane());
    EXPECT_EQ(PLANES::ArmingScreenShown(), 1) << "planes build the preview while the screen is open";

    page.planeCombo.Select(kBomber, 1);
    EXPECT_EQ(page.ShownPlane(), nullptr) << "the old model goes at once";
    EXPECT_EQ(page.model.Shown(), nullptr);
    // The request keeps the chosen type while no plane is shown; it falls back to -1 once the
    // plane is built.
    EXPECT_EQ(page.model.RequestedType(), kBomber);

    page.model.OnIdle(-1, -1);
    EXPECT_EQ(page.cursor.width, 13);
    EXPECT_EQ(page.cursor.height, 22);
    // The busy cursor's hot spot is its middle, with halves rounded down: 13 / 2 = 6 and 22 / 2 =
    // 11.
    EXPECT_EQ(page.cursor.hotX, 6);
    EXPECT_EQ(page.cursor.hotY, 11);
    // The page itself is off during the busy pass, and the pass that builds the plane turns it on
    // again.
    EXPECT_EQ(page.enabled, 0);
    EXPECT_EQ(page.rocketsCombo.visible, 0);
    EXPECT_EQ(page.fuelSlider.visible, 0);
    EXPECT_EQ(page.ShownPlane(), nullptr) << "nothing built on the busy pass";

    page.model.OnIdle(-1, -1);
    ASSERT_NE(page.ShownPlane(), nullptr);
    EXPECT_EQ(page.ShownType(), kBomber);
    EXPECT_EQ(page.model.RequestedType(), -1);
    EXPECT_EQ(page.cursor.width, 20) << "the game cursor again";
    EXPECT_EQ(page.enabled, 1);
    EXPECT_EQ(page.rocketsCombo.visible, 1);
    EXPECT_EQ(page.fuelSlider.visible, 1);
    // A plane can be shown without a model when the model data loads nothing, so the placement is
    // checked only if there is one.
    if (const OBJECT* model = page.ShownPlane()->Model()) {
        EXPECT_EQ(model->localMatrix.m[3][0], 0.0f);
        // Row 3 of the matrix is the position. It grows with the plane: a size of 5 would put the
        // model at 15 on Y.
        EXPECT_FLOAT_EQ(model->localMatrix.m[3][1], 3.0f * page.ShownPlane()->Size());
        EXPECT_EQ(model->localMatrix.m[3][2], 0.0f);
        // Forward tilted 11.25 degrees from +Z towards +Y.
        EXPECT_NEAR(model->localMatrix.m[2][1], 0.19509032f, 1e-5f);
        // The two numbers are the sine and cosine of the tilt, so the row keeps its unit length:
        // about 0.038 + 0.962 = 1.
        EXPECT_NEAR(model->localMatrix.m[2][2], 0.98078525f, 1e-5f);
    }
    UI::CloseAllDialogs();
    // This flag is global. If it stayed set after the close, planes made later would still be
    // built as previews.
    EXPECT_EQ(PLANES::ArmingScreenShown(), 0);
}

TEST_F(Plane3dModel, APointerOverTheViewTurnsTheModelUnlessThePlaneBoxHasTheFocus) {
    UI::PLANE_HQ_DIALOG& page = Open();
    ASSERT_NE(page.ShownPlane(), nullptr);
    OBJECT* model = page.ShownPlane()->Model();
    if (model == nullptr)
        GTEST_SKIP() << "the fixture's models load nothing";
    // A copy, because turning changes the model's own matrix in place.
    const MATRIX4 start = model->localMatrix;

    // Outside the view: nothing turns, the game cursor.
    now += 500;
    // This call also uses up its own 500 ms, so the next one measures a fresh half second and not
    // a whole one.
    page.model.OnIdle(100, 100);
    EXPECT_EQ(model->localMatrix.m[0][0], start.m[0][0]);
    EXPECT_EQ(page.cursor.width, 20);

    // Right of the centre for half a second: a turn of 22.5 degrees about Z.
    now += 500;
    page.model.OnIdle(700, 179);
    EXPECT_EQ(page.cursor.width, 30);
    EXPECT_EQ(page.cursor.hotX, 15);
    // The heading is the direction of the X row in the XY plane. The remainder brings the
    // difference into the range from -pi to pi: headings of 3.0 and -2.9 differ by -5.9, which
    // becomes 0.38.
    const float angle = std::remainder(std::atan2(model->localMatrix.m[0][1], model->localMatrix.m[0][0]) -
                                           std::atan2(start.m[0][1], start.m[0][0]),
                                       6.2831855f);
    // The sign is dropped, so the test fixes the size of the turn but not its direction.
    EXPECT_NEAR(std::abs(angle), 0.3926991f, 2e-3f);

    // The plane box focused: no turn, the game cursor.
    const MATRIX4 turned = model->localMatrix;
    page.SetFocus(&page.planeCombo);
    now += 500;
    // The same pointer and the same half second as in the turn above, so only the focus can make
    // the difference.
    page.model.OnIdle(700, 179);
    EXPECT_EQ(model->localMatrix.m[0][0], turned.m[0][0]);
    EXPECT_EQ(page.cursor.width, 20);
}

TEST_F(Plane3dModel, DrawingRestoresEveryRenderStateItSets) {
    UI::PLANE_HQ_DIALOG& page = Open();
    ASSERT_NE(page.ShownPlane(), nullptr);
    RENDER::VIEWPORT viewport;
    viewport.x1 = -0.5f;
    RENDER::SetViewport(viewport);
    // Wireframe, Z-buffer, fog and sun are given unusual values, so that a state the drawing
    // changed and left behind would show up afterwards.
    RENDER::SetWireframe(1);
    RENDER::EnableZBuffer(0);
    RENDER::EnableFog(1);
    RENDER::EnableSunLight(0);
    RENDER::SUN_LIGHT sun;
    sun.direction = {1.0f, 0.0f, 0.0f};
    sun.color = {0.5f, 0.25f, 0.125f};
    RENDER::SetSunLight(sun);
    RENDER::SetAmbientColor(0xff102030u);

    RENDER::BeginScene();
    page.model.RenderScene();
    RENDER::EndScene();

    // Exact comparison works because the values are only saved and put back, never calculated
    // with.
    EXPECT_EQ(RENDER::GetViewport().x1, -0.5f);
    EXPECT_EQ(RENDER::IsWireframe(), 1);
    EXPECT_EQ(RENDER::IsZBufferEnabled(), 0);
    EXPECT_EQ(RENDER::IsFogEnabled(), 1);
    EXPECT_EQ(RENDER::IsSunLightEnabled(), 0);
    EXPECT_EQ(RENDER::GetSunLight().direction.x, 1.0f);
    EXPECT_EQ(RENDER::GetSunLight().color.y, 0.25f);
    EXPECT_EQ(RENDER::GetAmbientColor(), 0xff102030u);
    // The render state outlives the test, so the viewport, wireframe, Z-buffer and fog are set
    // back for whatever draws next.
    RENDER::SetViewport(RENDER::VIEWPORT());
    RENDER::SetWireframe(0);
    RENDER::EnableZBuffer(1);
    RENDER::EnableFog(0);
}

}  // namespace
