/*
 * Checks the rules behind the take-off arrow as free functions without a scene: whether a mission
 * start wants it, when it is removed, when the blink shows it, and where it stands.
 * CheckArrowTakeOff gets one structure whose default values keep the arrow, so each case sets just
 * the fields it is about.
 */
#include "cockpit/displays/takeoff_arrow.h"

#include <gtest/gtest.h>

namespace {

using COCKPIT::ARROW_ACTION;
using COCKPIT::ARROW_CHECK;

TEST(TakeOffArrow, ACarrierStartNeverShowsIt) {
    EXPECT_TRUE(COCKPIT::ArrowWanted(1, 0));
    EXPECT_TRUE(COCKPIT::ArrowWanted(1, -1));
    EXPECT_FALSE(COCKPIT::ArrowWanted(1, COCKPIT::kCarrierAirfield));
    EXPECT_FALSE(COCKPIT::ArrowWanted(0, 0));
    ARROW_CHECK carrier;
    carrier.airfieldKind = COCKPIT::kCarrierAirfield;
    EXPECT_EQ(COCKPIT::CheckArrowTakeOff(carrier), ARROW_ACTION::kRemove) << "one left from before goes";
}

TEST(TakeOffArrow, RollingFastKeepsItAndLiftingOffAboveTwentyRemovesIt) {
    const struct {
        int state;
        // The limit of 20 is exclusive: 20.0 keeps the arrow and 20.5 ends it. In motion state 0
        // even 40 keeps it.
        float speed;
        ARROW_ACTION action;
    } cases[] = {{0, 40.0f, ARROW_ACTION::kKeep},
                 {1, 20.0f, ARROW_ACTION::kKeep},
                 {1, 20.5f, ARROW_ACTION::kTakenOff}};
    for (const auto& c : cases) {
        ARROW_CHECK check;
        check.motionState = c.state;
        check.trueAirspeed = c.speed;
        EXPECT_EQ(COCKPIT::CheckArrowTakeOff(check), c.action) << c.state << " " << c.speed;
    }
    ARROW_CHECK away;
    // The state and speed below would count as taken off, but they are ignored while the camera is
    // not on the player.
    away.cameraOnPlayer = false;
    away.motionState = 1, away.trueAirspeed = 50.0f;
    EXPECT_EQ(COCKPIT::CheckArrowTakeOff(away), ARROW_ACTION::kKeep);
    ARROW_CHECK gone;
    gone.plane = false;
    // A missing plane gives kRemove, which is distinct from the kTakenOff of a real lift-off.
    EXPECT_EQ(COCKPIT::CheckArrowTakeOff(gone), ARROW_ACTION::kRemove);
}

TEST(TakeOffArrow, HiddenOutsideTheCockpitAndBlinkingInside) {
    EXPECT_FALSE(COCKPIT::ArrowShown(false, 0));
    // The blink has a period of 400: shown from 0 to 199, hidden from 200 to 399, and 400 starts
    // the next round.
    EXPECT_TRUE(COCKPIT::ArrowShown(true, 199));
    EXPECT_FALSE(COCKPIT::ArrowShown(true, 200));
    EXPECT_TRUE(COCKPIT::ArrowShown(true, 400));
}

TEST(TakeOffArrow, ItPointsAlongTheTakeOffDirectionInFrontOfTheCamera) {
    MATRIX4 camera = MATRIX4::Identity;
    camera.m[3][0] = 100.0f, camera.m[3][1] = 200.0f, camera.m[3][2] = 50.0f;
    const MATRIX4 arrow = COCKPIT::ArrowMatrix(camera, VECTOR3{1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(arrow.m[1][0], 1.0f, 1e-5f) << "its y axis along the take-off direction";
    EXPECT_NEAR(arrow.m[2][2], 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(arrow.m[3][0], 100.0f);
    EXPECT_FLOAT_EQ(arrow.m[3][1], 200.0f - 2.0f);
    // With an unturned camera at (100, 200, 50) the arrow stands at (100, 198, 63).
    EXPECT_FLOAT_EQ(arrow.m[3][2], 50.0f + 10.0f + 3.0f);
}

}  // namespace
