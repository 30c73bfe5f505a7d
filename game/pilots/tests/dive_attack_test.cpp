// The dive attacks on a point and on a ground target, on the recording plane.

#include <gtest/gtest.h>

#include "ai/framework/pilot_triggers.h"
#include "pilots/dive.h"
#include "pilots/dive_attack.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/testing/recording_pilot_plane.h"
#include "pilots/testing/target_unit.h"

namespace {

using PILOTS::kDegree;
using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;
using PILOTS_TESTING::TARGET_UNIT;

// Position, altitude and height above ground are separate fields and get the same value, which
// puts the ground at height 0. Setting only one would give the attack conflicting heights.
void SetAltitude(RECORDING_PILOT_PLANE& plane, double altitude) {
    plane.state.altitude = plane.state.position[1] = altitude;
    plane.state.heightAboveGround = static_cast<float>(altitude);
}

// A point (scene frame) 1000 m ahead of the plane at a height.
MNVR_PARAMS PointParams(float h, float pointHeight, std::uint32_t flags = 0) {
    MNVR_PARAMS p;
    // The flags tell which fields are given, so the point and H need their bits set along with
    // their values. Extra flags are added to these two, not put in their place.
    p.flags = MNVR_PARAMS::kTargetPoint | MNVR_PARAMS::kHGiven | flags;
    p.target = VECTOR3{0.0f, 1000.0f, pointHeight};
    p.H = h;
    return p;
}

// Null when another manoeuvre or none is flying, so callers first assert that the start succeeded.
PILOTS::PM_DIVE2ORG* Attack(RECORDING_PILOT_PLANE& plane) {
    return dynamic_cast<PILOTS::PM_DIVE2ORG*>(plane.CurrentManeuver());
}

// H is taken as a height above the point and held between 400 and 1000. With the point at 50, the
// requests 100, 5000 and 700 give 450, 1050 and 750 as stored heights. The plane starts at 2000,
// high enough for the largest of them.
TEST(DiveAttack, PullOutHeightIsClampedAboveThePoint) {
    struct CASE {
        float h, expected;
    };
    for (const CASE c : {CASE{100.0f, 400.0f}, CASE{5000.0f, 1000.0f}, CASE{700.0f, 700.0f}}) {
        RECORDING_PILOT_PLANE plane;
        SetAltitude(plane, 2000.0);
        ASSERT_EQ(PILOTS::StartManeuver(PILOTS::Dive2OrgFactory(), plane, PointParams(c.h, 50.0f)),
                  PILOTS::kMnvrStarted)
            << c.h;
        EXPECT_FLOAT_EQ(Attack(plane)->H, 50.0f + c.expected) << c.h;
    }
}

TEST(DiveAttack, StartsWhenThePullOutHeightAndAMarginAreBelowThePlaneCountingThePointOnce) {
    // A point 100 m up and H 400: 600 m above the point is enough.
    RECORDING_PILOT_PLANE plane;
    // The pull-out lies at 100 + 400 = 500, so 700 leaves 200 m and the dive starts, while 690
    // leaves 190 m and it ends at once. If the point's height were added twice, the pull-out would
    // lie at 600 and the first start would fail too.
    SetAltitude(plane, 700.0);
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::Dive2OrgFactory(), plane, PointParams(400.0f, 100.0f)),
              PILOTS::kMnvrStarted);
    plane.ResetManeuver();
    SetAltitude(plane, 690.0);
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::Dive2OrgFactory(), plane, PointParams(400.0f, 100.0f)),
              PILOTS::kMnvrEndedAtOnce);
}

TEST(DiveAttack, Refusals) {
    RECORDING_PILOT_PLANE plane;
    MNVR_PARAMS noTarget = PointParams(400.0f, 0.0f);
    noTarget.flags &= ~MNVR_PARAMS::kTargetPoint;
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::Dive2OrgFactory(), plane, noTarget),
              PILOTS::kMnvrMissingParameter);
    // The parameters do hold a target, but it is a point, and the attack on a ground target needs
    // a unit. That counts as a missing parameter, not as a wrong state.
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::Dive2TgtFactory(), plane, PointParams(400.0f, 0.0f)),
              PILOTS::kMnvrMissingParameter);
    plane.state.flightState = 2;
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::Dive2OrgFactory(), plane, PointParams(400.0f, 0.0f)),
              PILOTS::kMnvrWrongState);
    // The flight state goes back to 1 so that the speed is the only thing left to refuse. Three
    // times the stall speed is too fast to begin the dive.
    plane.state.flightState = 1;
    plane.state.indicatedAirspeed = 3.0f * plane.state.stallSpeed;
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::Dive2OrgFactory(), plane, PointParams(400.0f, 0.0f)),
              PILOTS::kMnvrTooFast);
}

TEST(DiveAttack, Dive2MakesTheAttackThatFitsItsTarget) {
    TARGET_UNIT unit;
    unit.target.position = VECTOR3{0.0f, 1000.0f, 0.0f};
    RECORDING_PILOT_PLANE plane;
    SetAltitude(plane, 1500.0);
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::Dive2Factory(), plane, PointParams(400.0f, 0.0f)),
              PILOTS::kMnvrStarted);
    EXPECT_STREQ(plane.PilotName(), "dive to org");
    MNVR_PARAMS atTarget = PointParams(400.0f, 0.0f);
    // Replaces the point flag instead of adding to it, so that the flags agree with the unit put
    // in the target field. The second start takes over from the dive still flying, without a reset
    // between them.
    atTarget.flags = MNVR_PARAMS::kTargetGun | MNVR_PARAMS::kHGiven;
    atTarget.target = static_cast<AI::UNITI*>(&unit);
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::Dive2Factory(), plane, atTarget), PILOTS::kMnvrStarted);
    EXPECT_STREQ(plane.PilotName(), "dive to grd tgt");
}

// The request for a bombing dive is not refused when there are no bombs: with 4 rockets aboard the
// attack starts as a rocket attack, so bombing is false in spite of the flag.
TEST(DiveAttack, ABombingDiveWithoutBombsFiresRockets) {
    RECORDING_PILOT_PLANE plane;
    SetAltitude(plane, 1500.0);
    plane.state.bombs = 0;
    plane.state.rockets = 4;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::Dive2OrgFactory(), plane,
                                    PointParams(400.0f, 0.0f, MNVR_PARAMS::kReleaseBombs)),
              PILOTS::kMnvrStarted);
    EXPECT_FALSE(Attack(plane)->bombing);
    EXPECT_TRUE(Attack(plane)->rockets);
}

TEST(DiveAttack, ReleaseWithoutBombsBreaksOffAndPullsOutWhenLowEnough) {
    RECORDING_PILOT_PLANE plane;
    SetAltitude(plane, 1500.0);
    plane.state.bombs = 2;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::Dive2OrgFactory(), plane,
                                    PointParams(400.0f, 0.0f, MNVR_PARAMS::kReleaseBombs)),
              PILOTS::kMnvrStarted);
    PILOTS::PM_DIVE2ORG* attack = Attack(plane);
    ASSERT_TRUE(attack->bombing);
    // Put straight into the release phase, with the bombs taken away after the start. Had they
    // been missing before it, the attack would not have begun as a bombing one. The same phase is
    // then entered twice and leads to 7 from high up and to 8 from low down.
    attack->phase = 6;
    plane.state.bombs = 0;
    plane.Tick();  // level flight: W is 0, 1500 is not below H
    EXPECT_EQ(attack->phase, 7);
    attack->phase = 6;
    SetAltitude(plane, 420.0);  // above H - 100 but below H
    plane.state.position[2] = 800.0;
    plane.Tick();
    EXPECT_EQ(attack->phase, 8);
}

TEST(DiveAttack, TriggersHeldWhileFiringOnTheLine) {
    RECORDING_PILOT_PLANE plane;
    SetAltitude(plane, 1000.0);
    // Nose straight at the point, 1000 m ahead and 1000 m down.
    plane.state.nose = VECTOR3{0.0f, -0.70710677f, 0.70710677f};
    plane.state.up = VECTOR3{0.0f, 0.70710677f, 0.70710677f};
    plane.state.pitch = -45.0f * kDegree;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::Dive2OrgFactory(), plane, PointParams(400.0f, 0.0f)),
              PILOTS::kMnvrStarted);
    PILOTS::PM_DIVE2ORG* attack = Attack(plane);
    attack->phase = 4;
    plane.Tick();
    EXPECT_EQ(attack->phase, 5);
    EXPECT_EQ(attack->HeldTriggers(), AI::PILOT_TRIGGERS::kBoth);
    // A level nose points 45 degrees away from the line to the target. The next tick has to let go
    // of both triggers, so they are worked out again while the attack flies and do not stay held
    // from the frame before.
    plane.state.nose = VECTOR3{0.0f, 0.0f, 1.0f};
    plane.Tick();
    EXPECT_EQ(attack->HeldTriggers(), AI::PILOT_TRIGGERS::kNone);
}

// State 2 is set after the start, because a start in that state is refused. The recorded calls are
// cleared so that the counts belong to this one tick. A sideslip of 0.1 gives a yaw input of -0.5,
// five times as large and opposite in sign, while the pitch is left alone.
TEST(DiveAttack, InStateTwoTheRudderFollowsOnlyTheSideslip) {
    RECORDING_PILOT_PLANE plane;
    SetAltitude(plane, 1500.0);
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::Dive2OrgFactory(), plane, PointParams(400.0f, 0.0f)),
              PILOTS::kMnvrStarted);
    plane.state.flightState = 2;
    plane.state.sideslip = 0.1f;
    plane.calls.clear();
    plane.Tick();
    EXPECT_EQ(Attack(plane)->phase, 0);
    EXPECT_EQ(plane.Count("ResetUnheldInputs"), 1);
    EXPECT_EQ(plane.Count("FilterYawInput"), 1);
    EXPECT_FLOAT_EQ(plane.Last("FilterYawInput")->a, -0.5f);
    EXPECT_EQ(plane.Count("FilterPitchInput"), 0);
}

TEST(DiveAttack, ARemovedTargetHandsOverToAvoidGround) {
    TARGET_UNIT unit;
    unit.target.position = VECTOR3{0.0f, 1000.0f, 0.0f};
    unit.target.velocity = VECTOR3{5.0f, 0.0f, 0.0f};
    RECORDING_PILOT_PLANE plane;
    SetAltitude(plane, 1500.0);
    MNVR_PARAMS p;
    p.flags = MNVR_PARAMS::kTargetGun | MNVR_PARAMS::kHGiven;
    p.target = static_cast<AI::UNITI*>(&unit);
    p.H = 400.0f;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::Dive2TgtFactory(), plane, p), PILOTS::kMnvrStarted);
    auto* attack = dynamic_cast<PILOTS::PM_DIVE2TGT*>(plane.CurrentManeuver());
    // Led: the target's 5 m/s east for the time of flight, 0.85 of it.
    EXPECT_GT(attack->aim[0], 10.0);
    plane.Tick();
    ASSERT_STREQ(plane.PilotName(), "dive to grd tgt");
    // The removal has to reach the attack at once, not at its next tick: the pointer is already
    // null and the phase -1 before the plane flies on. The attack is read here because the
    // following tick replaces it.
    unit.target.TellRemoved();
    EXPECT_EQ(attack->target, nullptr);
    EXPECT_EQ(attack->phase, -1);
    // Handed to "avoid ground", which ends at once with the path clear.
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

// The plane is lowered only after the start, which would not have accepted so little height. A
// single tick then drops the bombs, retracts the dive brakes and changes the manoeuvre. The last
// check asks only that the dive is over, not what follows it.
TEST(DiveAttack, BelowTheEmergencyHeightBombsGoAndTheAttackIsGivenUp) {
    RECORDING_PILOT_PLANE plane;
    SetAltitude(plane, 1500.0);
    plane.state.bombs = 2;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::Dive2OrgFactory(), plane,
                                    PointParams(400.0f, 0.0f, MNVR_PARAMS::kReleaseBombs)),
              PILOTS::kMnvrStarted);
    SetAltitude(plane, 290.0);  // below H - 100
    plane.Tick();
    EXPECT_EQ(plane.Count("DropBombs"), 1);
    EXPECT_EQ(plane.Count("RetractDiveBrakes"), 1);
    EXPECT_STRNE(plane.PilotName(), "dive to org");
}

}  // namespace
