#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fighter_in_flight.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

constexpr float kDegree = 0.0174532925f;

class FlightInvariants : public FLIGHT_TESTING::FIGHTER_IN_FLIGHT {};

TEST_F(FlightInvariants, ATrimmedFighterFliesHandsOff) {
    TEST_PLANE plane;
    Fly(plane, 2);
    // The power that holds FIGHTER1 level at its cruise speed (the placement's
    // throttle climbs).
    plane.SetThrottle(0.67f, 0);
    ASSERT_EQ(plane.torque, 1);
    ASSERT_TRUE(plane.StepOnce());
    plane.AutoTrimAll();
    // Hands off: each stick rests at its neutral, the trim with the torque
    // correction.
    plane.pitchInput = plane.pitchNeutral = plane.elevatorTrim;
    plane.rollInput = plane.rollNeutral = plane.aileronTrim + plane.GetAileronTorqueCorrection();
    plane.yawInput = plane.yawNeutral = plane.rudderTrim + plane.GetRudderTorqueCorrection();
    const double start = plane.worldPosition[1];
    double low = start, high = start;
    float bank = 0.0f;
    for (int step = 0; step < 3000; ++step) {
        ASSERT_TRUE(plane.StepOnce()) << step;
        low = std::min(low, plane.worldPosition[1]);
        high = std::max(high, plane.worldPosition[1]);
        bank = std::max(bank, plane.attitude.absBank);
    }
    EXPECT_LT(high - start, 100.0);
    EXPECT_LT(start - low, 100.0);
    EXPECT_LT(bank, 15.0f * kDegree);
    EXPECT_NEAR(plane.airflowSpeed, 110.0f, 10.0f);
}

// A slowly tightening wings-level pull with the engine idle, so the speed
// falls, until the plane stalls; then the controls centred.
struct STALL_RUN {
    bool enteredStall = false, enteredOnlyStalledAndTurning = true, recovered = false;
};

STALL_RUN PullIntoAStall(TEST_PLANE& plane) {
    STALL_RUN run;
    plane.SetThrottle(0.0f, 0);
    for (int step = 0; step < 3000 && !run.recovered; ++step) {
        const bool pulling = !run.enteredStall;
        plane.FilterPitchInput(pulling ? std::min(0.0015f * static_cast<float>(step), 1.0f) : 0.0f, 1);
        plane.FilterRollInput(0.0f, 1);
        plane.FilterYawInput(0.0f, 1);
        const std::int32_t before = plane.flightState;
        if (!plane.StepOnce())
            break;
        if (before == 1 && plane.flightState == 2) {
            run.enteredStall = true;
            run.enteredOnlyStalledAndTurning =
                run.enteredOnlyStalledAndTurning && plane.stalled != 0 && plane.rotationRate > 0.9f;
        }
        if (before == 2 && plane.flightState == 1)
            run.recovered = true;
    }
    return run;
}

TEST_F(FlightInvariants, StalledFlightComesAndGoesOnlyOnTheRealisticLevelWithStall) {
    TEST_PLANE plane;
    Fly(plane, 2, 4000.0);
    ASSERT_EQ(plane.stall, 1);
    const STALL_RUN realistic = PullIntoAStall(plane);
    EXPECT_TRUE(realistic.enteredStall);
    EXPECT_TRUE(realistic.enteredOnlyStalledAndTurning);
    EXPECT_TRUE(realistic.recovered);
    EXPECT_GT(plane.worldPosition[1], 1000.0);
    // Without the Stall option, or below the realistic level, never.
    for (const int level : {2, 1}) {
        TEST_PLANE other;
        Fly(other, level, 4000.0);
        other.stall = 0;
        EXPECT_FALSE(PullIntoAStall(other).enteredStall) << level;
    }
}

}  // namespace
