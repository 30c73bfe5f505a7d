/*
 * Drives the cockpit view through state shared by the fixture: each test sets fields of view and
 * host, calls one step such as ApplyPadlock or UpdateViewCamera, then reads back the angles, the
 * camera matrix or the view keys the host recorded. SetUp has already entered the cockpit view on
 * a plane at height 1000, so the tests start from there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cockpit/cockpit_view.h"
#include "cockpit/tests/view_test_support.h"
#include "cockpit/view_camera.h"
#include "cockpit/view_control.h"

namespace {

using namespace COCKPIT;
using COCKPIT_TEST::ObjectAt;

class CockpitView : public COCKPIT_TEST::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        host.hasCockpit = true;
        host.missionRuns = true;
        for (int i = 0; i < 3; ++i) {
            host.cockpit.eyeMin[i] = -0.2f;
            host.cockpit.eyeMax[i] = 0.2f;
        }
        // The cockpit switch below passes no object, so the external view is first set on the
        // plane.
        SetViewMode(VIEW_EXTERNAL_GROUND, plane.get(), false);
        ASSERT_EQ(SetViewMode(VIEW_COCKPIT, nullptr, false), 1);
    }
    std::unique_ptr<INTERFACE_OBJECT> plane = ObjectAt({0, 0, 1000});
    std::unique_ptr<OBJECT> camera{COCKPIT_TEST::NewCamera()};
};

TEST_F(CockpitView, APadlockThreeDegreesOffTheNoseLooksStraightAhead) {
    const float a = 3.0f * kPi / 180.0f;
    // At 3 degrees and 500 away the target lies about 26.2 to the side, a bearing near 0.052 rad.
    // Zero within 1e-4 therefore shows the angle is snapped, not merely small.
    auto target = ObjectAt({500.0f * std::sin(a), 1.0f + 500.0f * std::cos(a), 1001.0f});
    view.second = target.get();
    view.padlockPlane = true;
    ApplyPadlock();
    EXPECT_NEAR(view.cockpitHeading, 0.0f, 1e-4f);
    EXPECT_NEAR(view.cockpitPitch, 0.0f, 1e-4f);
    view.second = nullptr;
    // A nonzero heading makes the reset to 0 visible when the padlock ends.
    view.cockpitHeading = 1.0f;
    ApplyPadlock();
    EXPECT_FALSE(view.Padlocked()) << "a padlock without target ends";
    EXPECT_FLOAT_EQ(view.cockpitHeading, 0.0f);
}

TEST_F(CockpitView, HeadPitchStopsAt73DegreesOnlyWithTheArenasLimit) {
    const float eighty = 80.0f * kPi / 180.0f;
    // 80 degrees is about 1.396 rad; the limit cuts it to 1.285, and without the limit it passes
    // unchanged.
    for (const auto& [limited, expected] : {std::pair{true, 1.2851970f}, std::pair{false, eighty}}) {
        host.headLimited = limited;
        view.cockpitPitch = eighty;
        view.cockpitHeading = 0.5f;
        ApplyHeadLimits();
        EXPECT_FLOAT_EQ(view.cockpitPitch, expected) << limited;
    }
    host.headLimited = true;
    // 3.0 rad, about 172 degrees, is cut to 2.827, which is 162 degrees, while exactly kPi is let
    // through.
    view.cockpitHeading = 3.0f;
    ApplyHeadLimits();
    EXPECT_FLOAT_EQ(view.cockpitHeading, 2.8274334f);
    view.cockpitHeading = kPi;
    ApplyHeadLimits();
    EXPECT_FLOAT_EQ(view.cockpitHeading, kPi) << "the exact rear view";
}

TEST_F(CockpitView, TurningTheHeadRightLeansTheEyeLeftAndForward) {
    view.cockpitHeading = kPi / 2.0f;
    UpdateViewCamera(*camera);
    // About 0.047, well below the 0.2 eye range set in SetUp.
    const float lean = 0.03f * kPi / 2.0f;
    EXPECT_NEAR(camera->localMatrix.m[3][0], view.eyeBase[0] - lean, 1e-5f);
    EXPECT_NEAR(camera->localMatrix.m[3][1], view.eyeBase[1] + lean, 1e-5f);
    // The tolerance is wider here because floats near 1000 are about 0.00006 apart.
    EXPECT_NEAR(camera->localMatrix.m[3][2], 1000.0f + view.eyeBase[2], 1e-3f);
    // Looking right: the viewing direction is the plane's right.
    EXPECT_NEAR(camera->localMatrix.m[2][0], 1.0f, 1e-5f);
}

TEST_F(CockpitView, WithoutACockpitModelTheViewAsksForMode8) {
    host.hasCockpit = false;
    UpdateViewCamera(*camera);
    ASSERT_EQ(host.viewKeys.size(), 1u);
    EXPECT_EQ(host.viewKeys[0], (std::pair<int, int>{VIEW_EXTERNAL_GROUND, 0}));
}

TEST_F(CockpitView, SavedViewComesBackAndNothingSavedDoesNothing) {
    RestoreView();
    EXPECT_TRUE(host.viewKeys.empty());
    view.cockpitHeading = 1.5f;
    SaveView();
    view.cockpitHeading = 0.0f;
    RestoreView();
    ASSERT_EQ(host.viewKeys.size(), 1u);
    EXPECT_EQ(host.viewKeys[0], (std::pair<int, int>{VIEW_COCKPIT, 0}));
    EXPECT_FLOAT_EQ(view.cockpitHeading, 1.5f);
    // The first restore used up the saved view, so this one adds no key.
    RestoreView();
    EXPECT_EQ(host.viewKeys.size(), 1u);
}

}  // namespace
