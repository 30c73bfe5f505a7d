// The hard turns on the recording plane.

#include <gtest/gtest.h>

#include "pilots/hard_turn.h"
#include "pilots/maneuver.h"
#include "pilots/maneuver_registry.h"
#include "pilots/pilot_numerics.h"
#include "pilots/testing/recording_pilot_plane.h"

namespace {

using PILOTS::kDegree;
using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

PILOTS::PM_HARD_TURN* HardTurnOf(RECORDING_PILOT_PLANE& plane) {
    // Null both when no maneuver is left and when another type is flying.
    return dynamic_cast<PILOTS::PM_HARD_TURN*>(plane.CurrentManeuver());
}

TEST(HardTurn, AnglesAndSidesOfTheThreeForms) {
    // The short forms stop a little before their nominal angle: 88 degrees for 90 and 175 for 180.
    // These two go left unless kRight is set, while the plain form without flags turns right by
    // 90. Pitch is 5 degrees unless kEtaGiven is set.
    struct CASE {
        const char* shortName;
        std::uint32_t flags;
        float tet;
        float turn, pitch;
        const char* name;
    } cases[] = {
        {"hturn", 0, 0.0f, 90.0f, 5.0f, "hard turn"},
        {"hturn", MNVR_PARAMS::kTetGiven, -30.0f * kDegree, -30.0f, 5.0f, "hard turn"},
        {"hturn90", MNVR_PARAMS::kRight, 0.0f, 88.0f, 5.0f, "hard turn 90"},
        {"hturn90", MNVR_PARAMS::kEtaGiven, 0.0f, -88.0f, 15.0f, "hard turn 90"},
        {"hturn180", MNVR_PARAMS::kRight, 0.0f, 175.0f, 5.0f, "hard turn 180"},
        {"hturn180", 0, 0.0f, -175.0f, 5.0f, "hard turn 180"},
    };
    for (const CASE& c : cases) {
        RECORDING_PILOT_PLANE plane;
        // A heading other than zero shows that the goal is absolute, heading plus turn: 1 + 88
        // degrees is about 2.536. It is not wrapped either, for 1 + 175 degrees gives about 4.054,
        // which is more than pi.
        plane.state.heading = 1.0f;
        MNVR_PARAMS params;
        params.flags = c.flags;
        params.tet = c.tet;
        params.eta = 40.0f * kDegree;  // clamped to 15 degrees where given
        const PILOTS::MNVRFACTORY* factory = PILOTS::ManeuverRegistry().Find(c.shortName);
        ASSERT_NE(factory, nullptr);
        ASSERT_EQ(PILOTS::StartManeuver(*factory, plane, params), PILOTS::kMnvrStarted) << c.shortName;
        PILOTS::PM_HARD_TURN* turn = HardTurnOf(plane);
        ASSERT_NE(turn, nullptr);
        EXPECT_NEAR(turn->tet, 1.0f + c.turn * kDegree, 1e-5f) << c.shortName;
        EXPECT_NEAR(turn->eta, c.pitch * kDegree, 1e-6f);
        EXPECT_EQ(turn->dir, c.turn > 0.0f ? 1.0f : -1.0f);
        EXPECT_STREQ(plane.PilotName(), c.name);
    }
}

TEST(HardTurn, PilotStateLimits) {
    RECORDING_PILOT_PLANE plane;
    plane.state.pilotState = 3;
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::HardTurnFactory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrUnqualified);
    // A plane of number 4 handed one anyway ends it in Begin.
    plane.state.pilotState = 4;
    // Installing the maneuver directly goes round the factory's check, so the turn has to look at
    // the pilot state itself and leave nothing flying.
    plane.InstallManeuver(*PILOTS::HardTurnFactory().Create(MNVR_PARAMS{}));
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

TEST(HardTurn, FliesItsPhasesAndEndsAtTheHeading) {
    RECORDING_PILOT_PLANE plane;
    plane.state.heading = 0.0f;
    // Without flags this is the left turn, from heading 0 to -88 degrees, so banks and headings
    // below are negative.
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::HardTurn90Factory(), plane, MNVR_PARAMS{}), PILOTS::kMnvrStarted);
    PILOTS::PM_HARD_TURN* turn = HardTurnOf(plane);
    EXPECT_FLOAT_EQ(turn->maxBank, 75.0f * kDegree);
    plane.Tick();
    EXPECT_EQ(turn->phase, 1);
    // Each tick moves on by at most one phase, so the test supplies the condition for the next one
    // each time: first enough bank to the left, then the remaining turn, 28 degrees at -60 and 13
    // at -75.
    plane.state.bank = -40.0f * kDegree;
    plane.Tick();
    EXPECT_EQ(turn->phase, 2);
    plane.state.heading = -60.0f * kDegree;
    plane.Tick();
    EXPECT_EQ(turn->phase, 3);
    plane.state.heading = -75.0f * kDegree;
    plane.Tick();
    EXPECT_EQ(turn->phase, 4);
    // Two degrees short of the goal and with the wings nearly level the turn is over. It must
    // leave the flaps in and the inputs released for whatever flies next.
    plane.state.heading = -86.0f * kDegree;
    plane.state.bank = -5.0f * kDegree;
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    EXPECT_EQ(plane.Last("SetFlapStage")->a, 0.0f);
    EXPECT_GE(plane.Count("ResetUnheldInputs"), 1);
}

TEST(HardTurn, TheTimeLimitEndsIt) {
    RECORDING_PILOT_PLANE plane;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::HardTurn180Factory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    // The limit is an absolute step count, so moving the clock one step past it is enough; heading
    // and bank are left as they were and cannot be what ends the turn.
    plane.state.stepCount = HardTurnOf(plane)->deadline + 1;
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

}  // namespace
