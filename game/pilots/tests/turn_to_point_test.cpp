// The turns toward a point on the recording plane.

#include <gtest/gtest.h>

#include <string>

#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/testing/recording_pilot_plane.h"
#include "pilots/testing/target_unit.h"
#include "pilots/turn_to_point.h"

namespace {

using PILOTS::kDegree;
using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

// A point in the scene frame (third component up).
MNVR_PARAMS PointAt(float x, float y, float z) {
    MNVR_PARAMS p;
    p.flags = MNVR_PARAMS::kTargetPoint;
    p.target = VECTOR3{x, y, z};
    return p;
}

// The plane flies north (scene y) at 1000 m from the origin.
TEST(TurnToPoint, Turn2OrgWithThePointAheadRollsOutAndEndsBelowHalfItsBank) {
    RECORDING_PILOT_PLANE plane;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurn2Org3Factory(), plane, PointAt(0.0f, 3000.0f, 1000.0f)),
              PILOTS::kMnvrStarted);
    auto* turn = dynamic_cast<PILOTS::PM_TURN2ORG3*>(plane.CurrentManeuver());
    plane.state.bank = 40.0f * kDegree;  // half the limit of 75 degrees is 37.5
    plane.Tick();
    EXPECT_EQ(turn->phase, 2);
    EXPECT_FLOAT_EQ(plane.Last("AutoRoll")->a, -0.6f * plane.state.bank);
    plane.state.bank = 37.0f * kDegree;
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

// A point off to the side but nearer than 1.25 x 500 m: rolled out at once.
TEST(TurnToPoint, Turn2OrgRollsOutAtOnceNearThePoint) {
    for (float east : {600.0f, 700.0f}) {
        RECORDING_PILOT_PLANE plane;
        ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurn2Org3Factory(), plane, PointAt(east, 0.0f, 1000.0f)),
                  PILOTS::kMnvrStarted);
        plane.Tick();
        EXPECT_EQ(std::string(plane.PilotName()), east < 625.0f ? "dummy" : "fly turn 2 org3") << east;
        plane.ResetManeuver();
    }
    RECORDING_PILOT_PLANE plane;
    EXPECT_EQ(PILOTS::FlyTurn2Org3Factory().Check(plane, MNVR_PARAMS{}), PILOTS::kMnvrMissingParameter);
}

TEST(TurnToPoint, Turn2EndsAtOnceNearThePointOrOnCourse) {
    RECORDING_PILOT_PLANE plane;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurn2Factory(), plane, PointAt(150.0f, 0.0f, 1000.0f)),
              PILOTS::kMnvrStarted);
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    EXPECT_FLOAT_EQ(plane.throttle, 0.82f);
    // 1.5 degrees off course, 3 km away: done in phase 0.
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurn2Factory(), plane, PointAt(78.5f, 3000.0f, 1000.0f)),
              PILOTS::kMnvrStarted);
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

TEST(TurnToPoint, Turn2GivesUpAtItsDeadlineOrWhenThePointLeavesItsSector) {
    RECORDING_PILOT_PLANE plane;
    plane.state.pilotState = 2;
    plane.state.stepCount = 100;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurn2Factory(), plane, PointAt(3000.0f, 0.0f, 1000.0f)),
              PILOTS::kMnvrStarted);
    auto* turn = dynamic_cast<PILOTS::PM_FLY_TURN2*>(plane.CurrentManeuver());
    EXPECT_EQ(turn->deadline, 100u + 2300u);
    EXPECT_NEAR(turn->startBearing, 90.0f * kDegree, 1e-5f);
    plane.state.stepCount = 2400;
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), turn);
    plane.state.stepCount = 2401;
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    // The point seen 71 degrees from where the turn began.
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurn2Factory(), plane, PointAt(3000.0f, 0.0f, 1000.0f)),
              PILOTS::kMnvrStarted);
    plane.state.position[0] = 3000.0 - 3000.0 * std::cos(71.0 * kDegree);
    plane.state.position[2] = -3000.0 * std::sin(71.0 * kDegree);
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

// A target 2 km north of a plane heading east, 500 m below it: its height
// is height, not a horizontal distance, so the turn goes left and down.
TEST(TurnToPoint, Turn2TakesATargetInTheSceneFrame) {
    RECORDING_PILOT_PLANE plane;
    plane.state.heading = 90.0f * kDegree;
    PILOTS_TESTING::TARGET_UNIT ship;
    ship.target.position = VECTOR3{0.0f, 2000.0f, 500.0f};
    MNVR_PARAMS p;
    p.flags = MNVR_PARAMS::kTargetGun;
    p.target = static_cast<AI::UNITI*>(&ship);
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::FlyTurn2Factory(), plane, p), PILOTS::kMnvrStarted);
    auto* turn = dynamic_cast<PILOTS::PM_FLY_TURN2*>(plane.CurrentManeuver());
    EXPECT_FLOAT_EQ(turn->point[1], 500.0f);
    EXPECT_FLOAT_EQ(turn->point[2], 2000.0f);
    plane.Tick();
    EXPECT_EQ(turn->phase, 1);
    EXPECT_FLOAT_EQ(plane.Last("AutoPitchAngle")->a, plane.levelFlightPitch - 15.0f * kDegree);
    plane.Tick();
    EXPECT_LT(plane.Last("AutoRoll")->a, 0.0f);
}

}  // namespace
