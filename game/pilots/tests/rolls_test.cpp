// The rolls on the recording plane.

#include <gtest/gtest.h>

#include <string>

#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/rolls.h"
#include "pilots/testing/recording_pilot_plane.h"

namespace {

using PILOTS::kDegree;
using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

// The counts asked for are corrected in the roll's constructor, so rolls are built here without a
// plane. Five stops is not a kind of roll it flies: fixes drops to 0, and 7 steps become 1 while 2
// stay 2. With four stops, 2 steps are kept but 3 become the full 4. In the other rows the step
// count becomes the number of stops, even from 0.
TEST(Rolls, RollCountsAreFittedToTheStops) {
    struct CASE {
        int steps, fixes, wantSteps, wantFixes;
    };
    const CASE cases[] = {{7, 5, 1, 0}, {2, 5, 2, 0}, {3, 4, 4, 4}, {2, 4, 2, 4},
                          {9, 3, 3, 3}, {5, 8, 8, 8}, {0, 2, 2, 2}};
    for (const CASE& c : cases) {
        const PILOTS::PM_ROLL roll(c.steps, c.fixes, true, false);
        EXPECT_EQ(roll.steps, c.wantSteps) << c.steps << " " << c.fixes;
        EXPECT_EQ(roll.fixes, c.wantFixes) << c.steps << " " << c.fixes;
    }
}

// Two quarter rolls end inverted; to the left the last stop is reached at
// -180 degrees, which the final-angle test takes for 180.
TEST(Rolls, FourPointRollOfTwoStepsEndsInverted) {
    for (bool right : {true, false}) {
        const PILOTS::PM_ROLL roll(2, 4, right, false);
        // The final angle keeps its positive sign in both directions and only the step is signed:
        // two steps of -90 degrees still give 180, not -180.
        EXPECT_NEAR(roll.finalAngle, 180.0f * kDegree, 1e-5f);
        EXPECT_NEAR(roll.stepAngle, (right ? 90.0f : -90.0f) * kDegree, 1e-5f);
    }
    RECORDING_PILOT_PLANE plane;
    MNVR_PARAMS p;
    p.counts[0] = 2;
    p.counts[1] = 4;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::RollFactory(), plane, p), PILOTS::kMnvrStarted);
    auto* roll = dynamic_cast<PILOTS::PM_ROLL*>(plane.CurrentManeuver());
    // The phase is set by hand so that one tick exercises just the final-angle test, with no roll
    // flown up to it.
    roll->phase = 5;
    plane.state.bank = -180.0f * kDegree;
    plane.Tick();
    EXPECT_EQ(roll->phase, 7);
}

// The classic full roll waits for its speed, but not past 200 steps before
// its deadline.
TEST(Rolls, FullRollStartsRollingNearItsDeadline) {
    RECORDING_PILOT_PLANE plane;
    plane.state.indicatedAirspeed = 60.0f;
    MNVR_PARAMS p;
    p.flags = MNVR_PARAMS::kClassic;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FullRollFactory(), plane, p), PILOTS::kMnvrStarted);
    auto* roll = dynamic_cast<PILOTS::PM_FULL_ROLL*>(plane.CurrentManeuver());
    EXPECT_EQ(roll->deadline, 400u);
    // At step 200 exactly 200 steps remain before 400, which still counts as waiting; step 201
    // leaves 199 and starts the roll. Starting also renews the deadline, to 201 + 400 = 601.
    plane.state.stepCount = 200;
    plane.Tick();
    EXPECT_EQ(roll->phase, 0);
    plane.state.stepCount = 201;
    plane.Tick();
    EXPECT_EQ(roll->phase, 1);
    EXPECT_EQ(roll->deadline, 601u);
}

// Given up at the deadline: far from level to "recover level", else idle.
TEST(Rolls, DeadlineGivesTheRollUp) {
    // The two banks lie on either side of the limit between levelling out first and going straight
    // to idle; the 20 used below merely tells the two cases apart.
    for (float bank : {25.0f, 5.0f}) {
        RECORDING_PILOT_PLANE plane;
        ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FullRollFactory(), plane, MNVR_PARAMS{}),
                  PILOTS::kMnvrStarted);
        plane.state.stepCount = 401;
        plane.state.bank = bank * kDegree;
        plane.Tick();
        EXPECT_EQ(std::string(plane.PilotName()), bank > 20.0f ? "recover level" : "dummy");
        if (bank < 20.0f) {
            EXPECT_FLOAT_EQ(plane.throttle, 0.82f);
        }
        plane.ResetManeuver();
    }
}

// Step 5000 is far past the deadline of 800, yet the same maneuver object stays current for as
// long as rollDamping is set. The first tick after it clears gives the roll up, to idle at full
// throttle.
TEST(Rolls, SnapRollIgnoresItsDeadlineWhileTheRollOnlyDamps) {
    RECORDING_PILOT_PLANE plane;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::SnapRollFactory(), plane, MNVR_PARAMS{}), PILOTS::kMnvrStarted);
    auto* snap = dynamic_cast<PILOTS::PM_SNAP_ROLL*>(plane.CurrentManeuver());
    // Torque off: twice 400 steps.
    EXPECT_EQ(snap->deadline, 800u);
    plane.state.stepCount = 5000;
    plane.state.rollDamping = true;
    plane.Tick(3);
    EXPECT_EQ(plane.CurrentManeuver(), snap);
    plane.state.rollDamping = false;
    plane.Tick();
    EXPECT_EQ(std::string(plane.PilotName()), "dummy");
    EXPECT_FLOAT_EQ(plane.throttle, 1.0f);
}

TEST(Rolls, DownRollFloorIsAtLeast400MetresAboveTheGround) {
    RECORDING_PILOT_PLANE plane;
    plane.state.groundHeight = 300.0f;
    plane.state.altitude = 1300.0;
    plane.state.indicatedAirspeed = 100.0f;
    MNVR_PARAMS p;
    p.H = 100.0f;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::DownRollFactory(), plane, p), PILOTS::kMnvrStarted);
    auto* roll = dynamic_cast<PILOTS::PM_DOWN_ROLL*>(plane.CurrentManeuver());
    // The 100 m asked for lies below the ground's 300 m, so the floor becomes 300 + 400 = 700.
    EXPECT_FLOAT_EQ(roll->H, 700.0f);
    EXPECT_EQ(roll->deadline, 400u + 600u);
    plane.ResetManeuver();
    // Less than 500 m above the floor: never starts.
    plane.state.altitude = 1199.0;
    // The floor is again 700, so 1199 leaves 499 m, one short of the room needed.
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::DownRollFactory(), plane, p), PILOTS::kMnvrEndedAtOnce);
}

}  // namespace
