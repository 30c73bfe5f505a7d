// The stall spin on the recording plane: the side it spins to, the
// controls of the simple and the realistic model, and the count of
// revolutions that ends the spin.

#include <gtest/gtest.h>

#include <cmath>

#include "pilots/maneuver.h"
#include "pilots/maneuver_registry.h"
#include "pilots/stall_spin.h"
#include "pilots/testing/recording_pilot_plane.h"

namespace {

using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

constexpr float kSpinTestDegree = 0.017453292f;

PILOTS::PM_SPIN* SpinOf(RECORDING_PILOT_PLANE& plane) {
    return dynamic_cast<PILOTS::PM_SPIN*>(plane.CurrentManeuver());
}

// A plane high and slow enough, its spin started with so many revolutions.
void StartSpin(RECORDING_PILOT_PLANE& plane, int revolutions, int torque = 1, bool realistic = false) {
    plane.state.heightAboveGround = 3000.0f;
    plane.state.position[1] = plane.state.altitude = 3000.0;
    plane.state.torqueDirection = torque;
    plane.state.realistic = realistic;
    MNVR_PARAMS params;
    params.counts[2] = static_cast<std::uint8_t>(revolutions);
    ASSERT_EQ(PILOTS::StartManeuver(*PILOTS::ManeuverRegistry().Find("spin"), plane, params),
              PILOTS::kMnvrStarted);
    EXPECT_FLOAT_EQ(plane.Last("SetThrottle")->a, 0.1f);
}

// Stall, yaw kick and entry, leaving the plane spinning in phase 3.
void EnterSpin(RECORDING_PILOT_PLANE& plane) {
    plane.state.stalled = true;
    plane.Tick();
    ASSERT_EQ(SpinOf(plane)->phase, 1);
    plane.state.yawRate = 0.01f;
    plane.state.bank = 0.1f;
    plane.Tick();
    ASSERT_EQ(SpinOf(plane)->phase, 2);
    plane.state.spinning = true;
    plane.state.rotationRate = 0.9f;
    plane.Tick();
    ASSERT_EQ(SpinOf(plane)->phase, 3);
}

TEST(StallSpin, TheTorqueSignPicksTheSide) {
    const std::pair<int, int> cases[] = {{1, -1}, {0, 1}, {-1, 1}};
    for (const auto& [torque, side] : cases) {
        RECORDING_PILOT_PLANE plane;
        StartSpin(plane, 1, torque);
        EXPECT_EQ(SpinOf(plane)->direction, side) << torque;
    }
}

// The simple model enters with full aileron into the spin and recovers
// without opposite rudder; the realistic one holds the aileron neutral and
// recovers with opposite rudder.
TEST(StallSpin, EntryAndRecoveryControlsByModel) {
    for (const bool realistic : {false, true}) {
        SCOPED_TRACE(realistic ? "realistic" : "simple");
        RECORDING_PILOT_PLANE plane;
        StartSpin(plane, 1, 1, realistic);
        plane.state.stalled = true;
        plane.state.yawRate = 0.01f;
        plane.state.bank = 0.1f;
        plane.Tick(2);
        ASSERT_EQ(SpinOf(plane)->phase, 2);
        plane.state.rotationRate = 0.9f;  // the simple model's sign of a spin
        plane.Tick();
        EXPECT_FLOAT_EQ(plane.Last("FilterRollInput")->a, realistic ? 0.0f : -1.0f);
        ASSERT_EQ(SpinOf(plane)->phase, realistic ? 2 : 3);
        if (realistic) {
            plane.state.spinning = true;
            plane.Tick();
            ASSERT_EQ(SpinOf(plane)->phase, 3);
        }
        EXPECT_FLOAT_EQ(plane.Last("FilterYawInput")->a, -1.0f);
        EXPECT_FLOAT_EQ(plane.Last("FilterPitchInput")->a, 1.0f);
        plane.state.heightAboveGround = 700.0f;
        plane.Tick();
        ASSERT_EQ(SpinOf(plane)->phase, 4);
        EXPECT_FLOAT_EQ(plane.Last("FilterYawInput")->a, realistic ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(plane.Last("FilterRollInput")->a, -0.5f);
        plane.state.spinning = true;
        plane.Tick();
        EXPECT_FLOAT_EQ(plane.Last("FilterYawInput")->a, realistic ? 1.0f : 0.0f);
    }
}

// Low in the spin the count ends at once; otherwise a revolution counts
// when the heading comes back within 45 degrees of the start after leaving
// that sector, upright.
TEST(StallSpin, RevolutionsCountedOnTheWayBackToTheStartHeading) {
    struct STEP {
        float headingDeg, upY, height;
        int phase;
    };
    struct CASE {
        const char* what;
        int revolutions;
        std::vector<STEP> steps;
    };
    const CASE cases[] = {
        {"low", 5, {{10, 1, 799, 4}}},
        {"one", 1, {{30, 1, 3000, 3}, {90, 1, 3000, 3}, {200, 1, 3000, 3}, {330, 1, 3000, 4}}},
        {"inverted passes do not count",
         1,
         {{90, 1, 3000, 3}, {350, -1, 3000, 3}, {90, 1, 3000, 3}, {10, 1, 3000, 4}}},
        {"two", 2, {{180, 1, 3000, 3}, {0, 1, 3000, 3}, {180, 1, 3000, 3}, {20, 1, 3000, 4}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        RECORDING_PILOT_PLANE plane;
        StartSpin(plane, c.revolutions);
        EnterSpin(plane);
        for (const STEP& step : c.steps) {
            plane.state.heading = step.headingDeg * kSpinTestDegree;
            plane.state.up.y = step.upY;
            plane.state.heightAboveGround = step.height;
            plane.Tick();
            EXPECT_EQ(SpinOf(plane)->phase, step.phase) << step.headingDeg;
        }
    }
}

// Recovered, the plane dives out and levels off, leaving at throttle 0.75.
TEST(StallSpin, DivesOutAndLevelsOff) {
    RECORDING_PILOT_PLANE plane;
    StartSpin(plane, 1);
    EnterSpin(plane);
    plane.state.heightAboveGround = 700.0f;
    plane.Tick();
    plane.state.spinning = false;
    plane.state.rotationRate = 0.4f;
    plane.Tick();
    ASSERT_EQ(SpinOf(plane)->phase, 5);
    plane.state.indicatedAirspeed = 1.6f * plane.state.stallSpeed;
    plane.Tick();
    EXPECT_FLOAT_EQ(plane.Last("AutoPitchAngle")->a, -1.0471976f);
    ASSERT_EQ(SpinOf(plane)->phase, 6);
    plane.state.bank = 0.05f;
    plane.state.pitch = 0.05f;
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    EXPECT_FLOAT_EQ(plane.Last("SetThrottle")->a, 0.75f);
}

}  // namespace
