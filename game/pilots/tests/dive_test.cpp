// The plain dive on the recording plane.

#include <gtest/gtest.h>

#include "pilots/dive.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/testing/recording_pilot_plane.h"

namespace {

using PILOTS::kDegree;
using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

// H is marked as given whatever its value, and -1 stands for a height the dive works out itself.
// Without kHGiven the start is refused as missing a parameter, which Refusals checks with plain
// MNVR_PARAMS.
MNVR_PARAMS DiveParams(float h, std::uint32_t flags = 0) {
    MNVR_PARAMS params;
    params.flags = MNVR_PARAMS::kHGiven | flags;
    params.H = h;
    return params;
}

TEST(Dive, PullOutHeightFromTheGround) {
    RECORDING_PILOT_PLANE plane;
    plane.state.altitude = 1200.0;
    // Altitude 1200 less 1000 above ground puts the ground at 200 m, so the expected pull-out
    // height of 500 lies 300 m above it.
    plane.state.heightAboveGround = 1000.0f;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::DiveFactory(), plane, DiveParams(-1.0f)), PILOTS::kMnvrStarted);
    EXPECT_FLOAT_EQ(dynamic_cast<PILOTS::PM_DIVE*>(plane.CurrentManeuver())->H, 500.0f);
    EXPECT_FLOAT_EQ(plane.throttle, 0.75f);
    plane.ResetManeuver();
    // 40 m above that height there is no room: it ends at once.
    plane.state.altitude = 540.0;
    // 540 less 340 keeps the ground at the same 200 m, so only the room above the pull-out height
    // differs from the first start.
    plane.state.heightAboveGround = 340.0f;
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::DiveFactory(), plane, DiveParams(-1.0f)),
              PILOTS::kMnvrEndedAtOnce);
}

TEST(Dive, Refusals) {
    RECORDING_PILOT_PLANE plane;
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::DiveFactory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrMissingParameter);
    plane.state.indicatedAirspeed = 3.0f * plane.state.stallSpeed;
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::DiveFactory(), plane, DiveParams(-1.0f)), PILOTS::kMnvrTooFast);
    // The speed goes back to an acceptable value first, so that the next refusal can come only
    // from the pilot state and not from kMnvrTooFast again.
    plane.state.indicatedAirspeed = 100.0f;
    plane.state.pilotState = 4;
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::DiveFactory(), plane, DiveParams(-1.0f)),
              PILOTS::kMnvrUnqualified);
}

TEST(Dive, Dive2WithoutTargetOrPointMakesAPlainDiveSidedByTheRightFlag) {
    for (const bool right : {true, false}) {
        RECORDING_PILOT_PLANE plane;
        ASSERT_EQ(PILOTS::StartManeuver(PILOTS::Dive2Factory(), plane,
                                        DiveParams(-1.0f, right ? MNVR_PARAMS::kRight : 0u)),
                  PILOTS::kMnvrStarted);
        // The cast gives null if Dive2Factory made another maneuver, so the check below must come
        // before the side is read.
        auto* dive = dynamic_cast<PILOTS::PM_DIVE*>(plane.CurrentManeuver());
        ASSERT_NE(dive, nullptr);
        EXPECT_EQ(dive->side, right ? 1.0f : -1.0f);
        EXPECT_STREQ(plane.PilotName(), "dive");
    }
}

TEST(Dive, PhasesAndPullOut) {
    RECORDING_PILOT_PLANE plane;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::DiveFactory(), plane, DiveParams(500.0f, MNVR_PARAMS::kRight)),
              PILOTS::kMnvrStarted);
    auto* dive = dynamic_cast<PILOTS::PM_DIVE*>(plane.CurrentManeuver());
    // A tick moves the dive on by at most the phase whose condition holds, so the test sets the
    // attitude by hand before ticking: bank for phase 1, pitch for phase 2, height for phase 3.
    plane.state.bank = 50.0f * kDegree;
    plane.Tick();
    EXPECT_EQ(dive->phase, 1);
    plane.state.pitch = -45.0f * kDegree;
    plane.Tick();
    EXPECT_EQ(dive->phase, 2);
    // Low enough for the margin: pull out, then level ends it.
    plane.state.altitude = 600.0;
    plane.state.verticalSpeed = -20.0f;
    plane.Tick();
    EXPECT_EQ(dive->phase, 3);
    plane.state.bank = 0.0f;
    plane.state.pitch = 0.0f;
    plane.state.verticalSpeed = 0.0f;
    // Two ticks are allowed for the end. Only the plane's current maneuver is looked at
    // afterwards, not the dive pointer.
    plane.Tick();
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

TEST(Dive, GroundAheadHandsOverToAvoidGround) {
    RECORDING_PILOT_PLANE plane;
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::DiveFactory(), plane, DiveParams(300.0f)), PILOTS::kMnvrStarted);
    // The high ground is put in after the start, so the dive begins normally and it is the tick
    // that finds the danger and swaps the maneuver.
    plane.ground = [](double, double) { return 1500.0f; };
    plane.Tick();
    EXPECT_STREQ(plane.PilotName(), "avoid ground");
}

}  // namespace
