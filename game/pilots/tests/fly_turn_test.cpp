// The level turn and the full circle on the recording plane.

#include <gtest/gtest.h>

#include <cmath>

#include "pilots/fly_turn.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/testing/recording_pilot_plane.h"

namespace {

using PILOTS::kDegree;
using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

// Gives null when the plane flies another kind of maneuver or none, so a start has to be asserted
// before the result is used.
template <class T>
T* Running(RECORDING_PILOT_PLANE& plane) {
    return dynamic_cast<T*>(plane.CurrentManeuver());
}

TEST(FlyTurn, RadiusRouteAngleAndFirstTimeLimit) {
    RECORDING_PILOT_PLANE plane;
    // A start step other than 0 shows that the deadline is an absolute step number: 100 + 1470
    // below.
    plane.state.stepCount = 100;
    MNVR_PARAMS params;
    // Both values are out of range on purpose: the radius is raised to 200 m, and the 10 rad are
    // cut to one full circle, 6.28.
    params.radius = -50.0f;
    params.routeang = 10.0f;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurnFactory(), plane, params), PILOTS::kMnvrStarted);
    auto* turn = Running<PILOTS::PM_FLY_TURN>(plane);
    ASSERT_NE(turn, nullptr);
    EXPECT_FLOAT_EQ(turn->radius, 200.0f);
    EXPECT_FLOAT_EQ(turn->routeAngle, 2.0f * 3.1415927f);
    plane.ResetManeuver();
    // Breaking off a running turn also sets the throttle to 0.82, so this does not depend on the
    // turn being flown to its end.
    EXPECT_FLOAT_EQ(plane.throttle, 0.82f);
    params.routeang = 3.1415927f;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurnFactory(), plane, params), PILOTS::kMnvrStarted);
    EXPECT_EQ(Running<PILOTS::PM_FLY_TURN>(plane)->deadline, 100u + 1470u);
}

TEST(FlyTurn, TurnsThroughItsPhasesToTheTargetHeading) {
    RECORDING_PILOT_PLANE plane;
    plane.levelFlightPitch = 0.0f;
    MNVR_PARAMS params;
    params.radius = 500.0f;
    params.routeang = 90.0f * kDegree;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurnFactory(), plane, params), PILOTS::kMnvrStarted);
    auto* turn = Running<PILOTS::PM_FLY_TURN>(plane);
    plane.Tick();
    EXPECT_EQ(turn->phase, 1);
    EXPECT_FLOAT_EQ(plane.state.rollInput, 1.0f);
    // The bank is still short of the 0.5 rad target, yet 0.3 is enough to pass from rolling in to
    // the turn itself.
    plane.state.bank = 0.3f;
    plane.Tick();
    EXPECT_EQ(turn->phase, 2);
    EXPECT_FLOAT_EQ(turn->bankTarget, 0.5f);
    // 5 degrees short of the 90 asked for already starts the roll-out.
    plane.state.heading = 85.0f * kDegree;
    plane.Tick();
    EXPECT_EQ(turn->phase, 3);
    plane.state.bank = 0.05f;
    plane.Tick();
    EXPECT_EQ(turn->phase, 4);
    // From here on nothing in the state changes: with the wings nearly level, one tick leads to
    // phase 5 and one more ends the turn.
    plane.Tick();
    EXPECT_EQ(turn->phase, 5);
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

// The angles are in degrees here and in radians in the maneuver. The sign gives the side and
// outlives the limits: for pilot state 2, 5 becomes 50 and -5 becomes -50. For state 0, 80 is cut
// to 70 and 0 stays 0; 30 passes unchanged for state 1.
TEST(FullTurn, BankLimitsByPilotState) {
    struct CASE {
        float gam;
        int pilotState;
        float expected;
    } cases[] = {
        {5.0f, 2, 50.0f}, {-5.0f, 2, -50.0f}, {0.0f, 0, 0.0f}, {80.0f, 0, 70.0f}, {30.0f, 1, 30.0f},
    };
    for (const CASE& c : cases) {
        RECORDING_PILOT_PLANE plane;
        plane.state.pilotState = c.pilotState;
        MNVR_PARAMS params;
        params.gam = c.gam * kDegree;
        ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurnFullFactory(), plane, params), PILOTS::kMnvrStarted);
        EXPECT_NEAR(Running<PILOTS::PM_FLY_TURN_FULL>(plane)->gam, c.expected * kDegree, 1e-5f) << c.gam;
    }
}

TEST(FullTurn, SpeedAndEqualThrottleToEitherSide) {
    float throttles[2];
    for (int side = 0; side < 2; ++side) {
        RECORDING_PILOT_PLANE plane;
        plane.state.referenceSpeed = 100.0f;
        MNVR_PARAMS params;
        params.gam = (side == 0 ? 30.0f : -30.0f) * kDegree;
        ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurnFullFactory(), plane, params), PILOTS::kMnvrStarted);
        auto* circle = Running<PILOTS::PM_FLY_TURN_FULL>(plane);
        // Speed 0 with flaps up: (G + 1) x 0.36 x the reference speed.
        EXPECT_NEAR(circle->speed, (30.0f * kDegree + 1.0f) * 0.36f * 100.0f, 1e-3f);
        // Flying at exactly the wanted speed leaves no speed error, so the recorded throttle can
        // be compared between the two sides.
        plane.state.indicatedAirspeed = circle->speed;
        plane.Tick();
        throttles[side] = plane.Last("SetThrottle")->a;
    }
    EXPECT_FLOAT_EQ(throttles[0], throttles[1]);
    RECORDING_PILOT_PLANE slow;
    slow.state.referenceSpeed = 100.0f;
    // 0.36 of the reference speed at bank 0, raised to 0.4 of it.
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurnFullFactory(), slow, MNVR_PARAMS{}), PILOTS::kMnvrStarted);
    // The formula gives 36 at bank 0, under the floor of 0.4 x 100, so 40 is used.
    EXPECT_FLOAT_EQ(Running<PILOTS::PM_FLY_TURN_FULL>(slow)->speed, 40.0f);
}

}  // namespace
