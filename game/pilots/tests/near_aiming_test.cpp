// The close-range pursuit on the recording plane.

#include <gtest/gtest.h>

#include "ai/framework/pilot_triggers.h"
#include "pilots/maneuver.h"
#include "pilots/near_aiming.h"
#include "pilots/pilot_numerics.h"
#include "pilots/recover_level.h"
#include "pilots/testing/recording_pilot_plane.h"
#include "pilots/testing/target_unit.h"

namespace {

using PILOTS::kDegree;
using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;
using PILOTS_TESTING::TARGET_UNIT;

// A plane flying north (scene +y) at 100 m/s, 1000 m up, over flat ground.
struct AimingTest : ::testing::Test {
    // The tests write this plane's state by hand between ticks. Its own vectors have height in y
    // and forward in z, unlike the scene frame of the target, where north is y and height is z.
    RECORDING_PILOT_PLANE plane;
    TARGET_UNIT unit;

    // The flag and the pointer go together; a record with neither is refused with
    // kMnvrMissingParameter.
    MNVR_PARAMS Params() {
        MNVR_PARAMS p;
        p.flags = MNVR_PARAMS::kTargetGun;
        p.target = static_cast<AI::UNITI*>(&unit);
        return p;
    }
    // The target ahead (scene frame) at a speed along the plane's course.
    void PlaceTarget(float ahead, float above, float speed) {
        // The target's height is relative to the plane's 1000. The plane flies at 100, so a speed
        // of 130 opens the distance at 30 m/s and 70 closes it at 30.
        unit.target.position = VECTOR3{0.0f, ahead, 1000.0f + above};
        unit.target.velocity = VECTOR3{0.0f, speed, 0.0f};
    }
    std::int32_t Start() { return PILOTS::StartManeuver(PILOTS::NearAimingFactory(), plane, Params()); }
    // Also false when the slot is empty, because the plane then reports a different pilot name.
    bool Aiming() const { return std::string(plane.PilotName()) == "aiming"; }
};

TEST_F(AimingTest, Refusals) {
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::NearAimingFactory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrMissingParameter);
    // Each refused condition is put back before the next is set, so that one cause stands behind
    // each code.
    plane.state.pilotState = 2;
    EXPECT_EQ(Start(), PILOTS::kMnvrUnqualified);
    plane.state.pilotState = 1;
    plane.state.flightState = 0;
    EXPECT_EQ(Start(), PILOTS::kMnvrWrongState);
    plane.state.flightState = 1;
    plane.state.outOfAction = true;
    EXPECT_EQ(Start(), PILOTS::kMnvrOutOfAction);
}

TEST_F(AimingTest, APilotThatMayNotBeReplacedKeepsFlying) {
    // "avoid ground" may not be interrupted.
    plane.state.altitude = plane.state.position[1] = 300.0;
    plane.state.heightAboveGround = 300.0f;
    // Pitch, nose and velocity describe one dive: at 100 m/s and 30 degrees down the plane loses
    // 50 m/s and makes 86.6 forward, so 300 m of height lasts 6 seconds.
    plane.state.pitch = -30.0f * kDegree;
    plane.state.nose = VECTOR3{0.0f, -0.5f, 0.866f};
    plane.state.velocity = VECTOR3{0.0f, -50.0f, 86.6f};
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::AvoidGroundFactory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    PlaceTarget(500.0f, 0.0f, 100.0f);
    EXPECT_EQ(Start(), PILOTS::kMnvrWrongState);
    EXPECT_STREQ(plane.PilotName(), "avoid ground");
}

TEST_F(AimingTest, AFarTargetOpeningAboveIsGivenUpAClosingOneIsPursued) {
    PlaceTarget(2000.0f, 100.0f, 130.0f);  // opening at 30 m/s
    ASSERT_EQ(Start(), PILOTS::kMnvrStarted);
    plane.Tick();
    EXPECT_FALSE(Aiming());

    PlaceTarget(2000.0f, 100.0f, 70.0f);  // closing at 30 m/s
    ASSERT_EQ(Start(), PILOTS::kMnvrStarted);
    // Several ticks, to show that the closing target is still pursued after the first frame.
    plane.Tick(5);
    EXPECT_TRUE(Aiming());
    EXPECT_GT(plane.Count("AutoPitchRate"), 0);
    // Far and closing slowly: more throttle.
    EXPECT_GT(plane.throttle, 0.8f);
}

TEST_F(AimingTest, TheThrottleStaysWithinItsRange) {
    struct CASE {
        float ahead, speed, throttle, pitchInput;
    };
    // The cases push at both ends: a full throttle behind a distant target, the lowest throttle
    // while closing at 150 m/s, and a start at 0.2, below the range, which must be raised to 0.35.
    // The last target runs away at 200 m/s.
    for (const CASE c : {CASE{2000.0f, 60.0f, 1.0f, 1.0f}, CASE{200.0f, -50.0f, 0.35f, -1.0f},
                         CASE{150.0f, 100.0f, 0.2f, -1.0f}, CASE{900.0f, 300.0f, 0.9f, 0.5f}}) {
        PlaceTarget(c.ahead, 0.0f, c.speed);
        plane.throttle = c.throttle;
        plane.state.pitchInput = c.pitchInput;
        ASSERT_EQ(Start(), PILOTS::kMnvrStarted);
        plane.Tick(3);
        EXPECT_GE(plane.throttle, 0.35f) << c.ahead;
        EXPECT_LE(plane.throttle, 1.0f) << c.ahead;
        // The slot is emptied so that the next case starts a new pursuit.
        plane.ResetManeuver();
    }
}

TEST_F(AimingTest, StoppedEnginesStartAndAnUnchangedThrottleIsNotSetAgain) {
    PlaceTarget(2000.0f, 0.0f, 60.0f);
    plane.enginesStopped = true;
    ASSERT_EQ(Start(), PILOTS::kMnvrStarted);
    plane.Tick();
    EXPECT_EQ(plane.Count("StartEngines"), 1);

    // The record is cleared and the same pursuit goes on, so the count below covers just the
    // second tick.
    plane.calls.clear();
    plane.enginesStopped = false;
    plane.throttle = 1.0f;  // wants more still: clamped to what it has
    plane.Tick();
    EXPECT_EQ(plane.Count("SetThrottle"), 0);
}

TEST_F(AimingTest, GroundDangerLowDownHandsOverToAvoidGround) {
    plane.state.altitude = plane.state.position[1] = 300.0;
    plane.state.heightAboveGround = 300.0f;
    plane.state.pitch = -30.0f * kDegree;
    plane.state.nose = VECTOR3{0.0f, -0.5f, 0.866f};
    plane.state.velocity = VECTOR3{0.0f, -50.0f, 86.6f};
    // On the ground 600 m ahead of a plane 300 m up, so the line to the target points about 27
    // degrees down and the pursuit itself would lead into the ground.
    unit.target.position = VECTOR3{0.0f, 600.0f, 0.0f};
    unit.target.velocity = VECTOR3{0.0f, 50.0f, -20.0f};
    ASSERT_EQ(Start(), PILOTS::kMnvrStarted);
    plane.Tick();
    EXPECT_STREQ(plane.PilotName(), "avoid ground");
}

TEST_F(AimingTest, ARemovedTargetEndsThePursuitOnTheNextFrame) {
    PlaceTarget(500.0f, 0.0f, 100.0f);
    ASSERT_EQ(Start(), PILOTS::kMnvrStarted);
    plane.Tick();
    ASSERT_TRUE(Aiming());
    unit.target.TellRemoved();
    // The pointer is dropped as soon as the removal is told, before a tick could use it; the slot
    // itself is emptied in the next tick. The cast may be used directly because Aiming() was
    // asserted above.
    EXPECT_EQ(dynamic_cast<PILOTS::PM_NEARAIMING*>(plane.CurrentManeuver())->target, nullptr);
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

TEST_F(AimingTest, TriggersAreHeldOnlyOnTarget) {
    PlaceTarget(500.0f, 0.0f, 100.0f);  // dead ahead, level, at the plane's speed
    ASSERT_EQ(Start(), PILOTS::kMnvrStarted);
    const PILOTS::PLNMNVR* aiming = plane.CurrentManeuver();
    // Starting does not press the triggers; the decision is made in the tick.
    EXPECT_EQ(aiming->HeldTriggers(), AI::PILOT_TRIGGERS::kNone);
    plane.Tick();
    EXPECT_EQ(aiming->HeldTriggers(), AI::PILOT_TRIGGERS::kBoth);
    // 100 m up at 500 m is about 11 degrees off the nose, enough to release both triggers while
    // the pursuit goes on.
    PlaceTarget(500.0f, 100.0f, 100.0f);  // well above the nose
    plane.Tick();
    EXPECT_EQ(aiming->HeldTriggers(), AI::PILOT_TRIGGERS::kNone);
}

TEST_F(AimingTest, AWingmanCloseBelowMakesThePlanePitchUpAndSkipThePursuit) {
    PlaceTarget(500.0f, 0.0f, 100.0f);
    plane.state.collisionRadius = 10.0f;
    plane.state.collisionHalfHeight = 3.0f;
    PILOTS::GROUP_MATE mate;
    mate.position[0] = 0.0;
    // 990 against the plane's 1000 puts the mate 10 m below, within reach of the collision sizes
    // set above.
    mate.position[1] = 990.0;
    mate.position[2] = 2.0;
    mate.bank = 0.2f;
    plane.mates.push_back(mate);
    ASSERT_EQ(Start(), PILOTS::kMnvrStarted);
    plane.Tick();
    ASSERT_EQ(plane.Count("AutoPitchAngle"), 1);
    // The recorded angle is absolute, so the present pitch is taken off to get the pull-up, which
    // must lie above 0 and at most at 20 degrees. The small margin allows for float rounding.
    const float up = plane.Last("AutoPitchAngle")->a - plane.state.pitch;
    EXPECT_GT(up, 0.0f);
    EXPECT_LE(up, 20.0f * kDegree + 1e-6f);
    EXPECT_FLOAT_EQ(plane.Last("AutoRoll")->a, 0.2f);  // the mate's bank; it is straight below
    // No pitch rate and no throttle call: the tick stopped after the evasion, although the target
    // is dead ahead.
    EXPECT_EQ(plane.Count("AutoPitchRate"), 0);
    EXPECT_EQ(plane.Count("SetThrottle"), 0);
}

}  // namespace
