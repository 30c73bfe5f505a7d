// Level flight, recovery and ground avoidance on the recording plane.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "pilots/flight_path.h"
#include "pilots/level_flight.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/recover_level.h"
#include "pilots/testing/recording_pilot_plane.h"

namespace {

using PILOTS::kDegree;
using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

// Gives null when no maneuver runs or another kind does. The tests use the result unchecked, so
// they must first assert that level flight has started.
PILOTS::PM_LEVEL_FLIGHT* LevelFlightOf(RECORDING_PILOT_PLANE& plane) {
    return dynamic_cast<PILOTS::PM_LEVEL_FLIGHT*>(plane.CurrentManeuver());
}

// Straight and level at 1000 m over ground at 0, heading north at 100 m/s.
void MakeLevel(RECORDING_PILOT_PLANE& plane, float groundHeight = 0.0f) {
    // The ground height is held both by the plane and in its state, and the altitude both as a
    // number and as position[1], with y up. A test that changes one must change its partner and
    // heightAboveGround too: ground at 990 leaves 10 m. Heading and speed are not set here and
    // stay at the plane's defaults.
    plane.groundHeight = groundHeight;
    plane.state.groundHeight = groundHeight;
    plane.state.altitude = 1000.0;
    plane.state.position[1] = 1000.0;
    plane.state.heightAboveGround = 1000.0f - groundHeight;
}

TEST(LevelFlight, HeightIsKeptWithin300MetresAndAboveTheGround) {
    struct CASE {
        float H, ground, expected;
    } cases[] = {
        {1500.0f, 0.0f, 1300.0f},  // 500 above: moved to 300 above
        {200.0f, 0.0f, 700.0f},    // 800 below: 300 below
        {-1.0f, 0.0f, 1000.0f},    // over the sea: the present altitude, no climb
        {-1.0f, 990.0f, 1040.0f},  // 10 m above a ridge: 50 above the ground
        {1010.0f, 0.0f, 1010.0f},
    };
    for (const CASE& c : cases) {
        RECORDING_PILOT_PLANE plane;
        MakeLevel(plane, c.ground);
        MNVR_PARAMS params;
        // No flag goes with H here, unlike the dive: 1500 and 200 are expected to count as they
        // stand, and the negative value alone means that no height was asked for.
        params.H = c.H;
        ASSERT_EQ(PILOTS::StartManeuver(PILOTS::LevelFlightFactory(), plane, params), PILOTS::kMnvrStarted);
        EXPECT_FLOAT_EQ(LevelFlightOf(plane)->H, c.expected) << c.H << " " << c.ground;
    }
}

TEST(LevelFlight, BeginSetsUpAComputerPlane) {
    RECORDING_PILOT_PLANE plane;
    MakeLevel(plane);
    // Half throttle and stopped engines give the start something to correct: it has to start the
    // engines and bring the throttle up to 0.75.
    plane.throttle = 0.5f;
    plane.enginesStopped = true;
    plane.state.heading = 1.0f;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::LevelFlightFactory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    EXPECT_EQ(plane.Count("StartEngines"), 1);
    EXPECT_FLOAT_EQ(plane.throttle, 0.75f);
    EXPECT_EQ(plane.Count("RetractGear"), 1);
    EXPECT_EQ(plane.Count("RetractDiveBrakes"), 1);
    // No heading is passed in, so the present one is taken as the target.
    EXPECT_FLOAT_EQ(LevelFlightOf(plane)->Eta, 1.0f);
    // Eta is kept in radians and shown in degrees: 1 rad is 57.3. The padding before the number
    // and the two blanks at the end are part of the compared text.
    EXPECT_STREQ(plane.CurrentManeuver()->GetTitle(), "level flight (0), H=1000.0, Eta=  57.3  ");
}

TEST(LevelFlight, TheHeadingErrorIsFlownTheShortWayAndClamped) {
    RECORDING_PILOT_PLANE plane;
    MakeLevel(plane);
    MNVR_PARAMS params;
    params.flags = MNVR_PARAMS::kTetGiven;
    // From north, 190 degrees to the right is 170 to the left. The error of -170 is clamped to
    // -20, and 1.5 times that asks for a bank of -30 degrees. Without the wrap the clamp would
    // give +20 and a turn to the wrong side.
    params.tet = 190.0f * kDegree;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::LevelFlightFactory(), plane, params), PILOTS::kMnvrStarted);
    plane.Tick();
    // A hold with |L| > 5 degrees banks 1.5 L: -20 degrees (not +20).
    const auto* roll = plane.Last("AutoRoll");
    ASSERT_NE(roll, nullptr);
    EXPECT_NEAR(roll->a, 1.5f * -20.0f * kDegree, 1e-5f);
    // The same tick also holds the height, so turning does not suspend the altitude control.
    EXPECT_EQ(plane.Count("AutoAltitude"), 1);
}

TEST(LevelFlight, ThePlayersAutopilotCapturesOnceSteady) {
    RECORDING_PILOT_PLANE plane;
    MakeLevel(plane);
    plane.player = true;
    // At 5 m/s of climb the player's plane is not steady yet. H stays negative, meaning that no
    // height is captured, and the tick holds a pitch angle instead of an altitude.
    plane.state.verticalSpeed = 5.0f;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::LevelFlightFactory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    EXPECT_LT(LevelFlightOf(plane)->H, 0.0f);
    plane.Tick();
    EXPECT_LT(LevelFlightOf(plane)->H, 0.0f);
    EXPECT_EQ(plane.Count("AutoPitchAngle"), 1);
    plane.state.verticalSpeed = 1.0f;
    // The height captured is the one at the moment the plane becomes steady, 1012, and not the
    // 1000 at which the autopilot was switched on.
    plane.state.altitude = 1012.0;
    plane.Tick();
    EXPECT_FLOAT_EQ(LevelFlightOf(plane)->H, 1012.0f);
    // The stick moves the targets.
    PLANES::PLN_CONTROLS controls;
    controls.input = true;
    // Half a pitch input raises the held height by 1 m in this one call, from 1012 to 1013, while
    // the throttle input is taken over as it is.
    controls.pitch = 0.5f;
    controls.throttle = 0.9f;
    LevelFlightOf(plane)->ApplyInputs(plane, controls);
    EXPECT_FLOAT_EQ(LevelFlightOf(plane)->H, 1013.0f);
    EXPECT_FLOAT_EQ(plane.throttle, 0.9f);
}

TEST(LevelFlight, ThePlayersKeyStartsItForTheWeakerPilotStatesAndEndsAManeuver) {
    RECORDING_PILOT_PLANE plane;
    MakeLevel(plane);
    plane.player = true;
    // The default pilot state is refused and nothing is started; state 2 is accepted below.
    EXPECT_EQ(PILOTS::TogglePlayerLevelFlight(plane), PILOTS::kMnvrUnqualified);
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    plane.state.pilotState = 2;
    EXPECT_EQ(PILOTS::TogglePlayerLevelFlight(plane), PILOTS::kMnvrStarted);
    EXPECT_STREQ(plane.PilotName(), "level flight");
    // The second press ends the maneuver and still returns kMnvrStarted. The result alone does not
    // tell on from off, so the current maneuver has to be checked as well.
    EXPECT_EQ(PILOTS::TogglePlayerLevelFlight(plane), PILOTS::kMnvrStarted);
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

TEST(LevelFlight, ALandedPlaneEndsIt) {
    RECORDING_PILOT_PLANE plane;
    MakeLevel(plane);
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::LevelFlightFactory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    // The state changes after the start, so the tick has to notice the landing and end the flight.
    plane.state.flightState = 0;
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

TEST(RecoverLevel, ASteadyPlaneEndsInItsFirstTickAtCruiseThrottle) {
    RECORDING_PILOT_PLANE plane;
    MakeLevel(plane);
    plane.state.indicatedAirspeed = 100.0f;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::RecoverLevelFactory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    // Kept only to compare addresses with the second plane's maneuver below.
    PILOTS::PLNMNVR* shared = plane.CurrentManeuver();
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    EXPECT_FLOAT_EQ(plane.throttle, 0.82f);
    // The shared instance outlives the run and serves the next.
    RECORDING_PILOT_PLANE other;
    MakeLevel(other);
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::RecoverLevelFactory(), other, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    EXPECT_EQ(other.CurrentManeuver(), shared);
}

// The pitch in degrees selects the control call. Nose-down is not one case: at -80 the plane is
// first rolled to the nearest level, at -50 it already pulls. Nose-up, 80 pulls, 40 works on the
// bank, and 15 only needs a pitch angle.
TEST(RecoverLevel, AttitudeRows) {
    struct CASE {
        float pitch;
        const char* call;
    } cases[] = {
        {-80.0f, "RollToNearestLevel"}, {80.0f, "PullToLoad"},     {40.0f, "AutoBank"},
        {-50.0f, "PullToLoad"},         {15.0f, "AutoPitchAngle"},
    };
    for (const CASE& c : cases) {
        RECORDING_PILOT_PLANE plane;
        MakeLevel(plane);
        plane.state.pitch = c.pitch * kDegree;
        ASSERT_EQ(PILOTS::StartManeuver(PILOTS::RecoverLevelFactory(), plane, MNVR_PARAMS{}),
                  PILOTS::kMnvrStarted);
        // Drops what the start recorded, so that the count covers this one tick.
        plane.calls.clear();
        plane.Tick();
        EXPECT_EQ(plane.Count(c.call), 1) << c.pitch;
        EXPECT_NE(plane.CurrentManeuver(), nullptr);
        // The recovery is still running, so it is ended before this row's plane goes out of scope.
        // The next row is served by the same shared instance.
        plane.ResetManeuver();
    }
}

TEST(AvoidGround, AClearPathEndsInsideBeginWithoutTouchingTheControls) {
    RECORDING_PILOT_PLANE plane;
    MakeLevel(plane);
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::AvoidGroundFactory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrEndedAtOnce);
    // No control calls at all means that the path is tested before anything is set up, and that
    // this early end skips the restoring of brakes and flaps which the next test expects after a
    // real run.
    EXPECT_EQ(plane.Count("SetThrottle"), 0);
    EXPECT_EQ(plane.Count("RetractDiveBrakes"), 0);
    EXPECT_EQ(plane.Count("SetFlapStage"), 0);
}

TEST(AvoidGround, PullsUpFromADiveAndRestoresThePlaneAtTheEnd) {
    RECORDING_PILOT_PLANE plane;
    MakeLevel(plane);
    plane.state.altitude = plane.state.position[1] = 300.0;
    plane.state.heightAboveGround = 300.0f;
    plane.state.pitch = -30.0f * kDegree;
    // Nose and velocity are set by hand to agree with the pitch: sin 30 is 0.5 and cos 30 is
    // 0.866, at 100 m/s. Sinking at 50 m/s from 300 m, the plane would reach the ground in 6 s.
    plane.state.nose = VECTOR3{0.0f, -0.5f, 0.866f};
    plane.state.velocity = VECTOR3{0.0f, -50.0f, 86.6f};
    plane.throttle = 0.6f;
    int level = -1;
    EXPECT_FALSE(PILOTS::IsFlightPathClear(plane, &level));
    EXPECT_EQ(level, PILOTS::kNearPointLow);
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::AvoidGroundFactory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    EXPECT_FALSE(plane.PilotInterruptible());
    // The path has just failed the plain test, but this one also accepts a plane that is already
    // avoiding the ground, so a running avoidance does not raise the alarm again.
    EXPECT_TRUE(PILOTS::IsFlightPathClearOrAvoiding(plane, nullptr));
    plane.Tick();
    const auto* pull = plane.Last("AutoPitchAngle");
    ASSERT_NE(pull, nullptr);
    EXPECT_NEAR(pull->a, 30.0f * kDegree, 1e-5f);  // the test did not run while diving
    // The counts at the end must cover the finishing tick alone, not the start or the pull-up.
    plane.calls.clear();
    // Level again over a clear path: ends, the throttle back to at least 0.75.
    plane.state.pitch = 5.0f * kDegree;
    // The vectors follow the new pitch: sin 5 is 0.087 and cos 5 is 0.996.
    plane.state.nose = VECTOR3{0.0f, 0.087f, 0.996f};
    plane.state.velocity = VECTOR3{0.0f, 8.7f, 99.6f};
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    // The throttle before the maneuver was 0.6, below the floor, so 0.75 is what comes back.
    EXPECT_FLOAT_EQ(plane.throttle, 0.75f);
    EXPECT_EQ(plane.Count("RetractDiveBrakes"), 1);
    EXPECT_EQ(plane.Count("SetFlapStage"), 1);
}

TEST(FlightPath, ANoseUpPlaneIsNeverInDangerAndTheFarPointCounts) {
    RECORDING_PILOT_PLANE plane;
    MakeLevel(plane);
    // Ground at 5000 m everywhere is far above the plane at 1000 m, so only the climbing nose can
    // make the path count as clear. The level starts at -1 to show that a clear result writes 0 to
    // it.
    plane.ground = [](double, double) { return 5000.0f; };
    plane.state.nose = VECTOR3{0.0f, 0.6f, 0.8f};
    plane.state.angleOfAttack = 0.05f;
    int level = -1;
    EXPECT_TRUE(PILOTS::IsFlightPathClear(plane, &level));
    EXPECT_EQ(level, 0);
    // Level at 100 m/s with a hill only far ahead: level 1.
    plane.state.nose = VECTOR3{0.0f, 0.0f, 1.0f};
    // The ground depends on z, the way north. From z = 0 at 100 m/s the hill starts 8 s ahead, so
    // the near point passes and only the far one fails.
    plane.ground = [](double, double z) { return z > 800.0 ? 2000.0f : 0.0f; };
    EXPECT_FALSE(PILOTS::IsFlightPathClear(plane, &level));
    EXPECT_EQ(level, PILOTS::kFarPointLow);
}

}  // namespace
