// FIGHTER1's spin with its real data, entered at idle and at full power: a
// full pull with full rudder stalls it into a spin, anti-spin inputs
// (opposite rudder, stick forward, ailerons neutral) stop the rotation and
// the centred controls bring it back into flight. The spin's moments and
// forces stay of the size an airframe of its mass and inertia can have.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fighter_in_flight.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

class SpinRecovery : public FLIGHT_TESTING::FIGHTER_IN_FLIGHT {};

struct SPIN_RUN {
    float spunFor = 0.0f;       // seconds in state 2 before the anti-spin inputs
    float recoveredAfter = -1;  // seconds from the anti-spin inputs to state 1
    float largestYawAcceleration = 0.0f, largestPitchAcceleration = 0.0f, largestRollAcceleration = 0.0f;
    float largestTailLift = 0.0f;
    bool finite = true;
};

void Steer(TEST_PLANE& plane, float pitch, float roll, float yaw) {
    plane.FilterPitchInput(pitch, 1);
    plane.FilterRollInput(roll, 1);
    plane.FilterYawInput(yaw, 1);
}

// Pulls into a spin at the throttle, holds it for spinSeconds of stalled
// flight, then flies the anti-spin inputs until the rotation stops and
// centres the controls.
SPIN_RUN SpinAndRecover(TEST_PLANE& plane, float throttle, float spinSeconds) {
    SPIN_RUN run;
    plane.SetThrottle(throttle, 0);
    int phase = 0;  // 0 entering, 1 spinning, 2 anti-spin, 3 centred
    float antiSpinAt = 0.0f;
    for (int step = 0; step < 6000; ++step) {
        const float t = 0.02f * static_cast<float>(step);
        if (phase <= 1)
            Steer(plane, 1.0f, 0.0f, 1.0f);
        else if (phase == 2)
            Steer(plane, -1.0f, 0.0f, -1.0f);
        else
            Steer(plane, 0.0f, 0.0f, 0.0f);
        if (!plane.StepOnce())
            break;
        const VECTOR3& a = plane.angularAcceleration;
        run.finite = run.finite && std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z) &&
                     std::isfinite(plane.tailLift);
        run.largestPitchAcceleration = std::max(run.largestPitchAcceleration, std::fabs(a.x));
        run.largestYawAcceleration = std::max(run.largestYawAcceleration, std::fabs(a.y));
        run.largestRollAcceleration = std::max(run.largestRollAcceleration, std::fabs(a.z));
        run.largestTailLift = std::max(run.largestTailLift, std::fabs(plane.tailLift));
        if (phase == 0 && plane.flightState == 2)
            phase = 1;
        if (phase == 1) {
            if (plane.flightState != 2)
                return run;  // left the spin on its own: no spin to recover from
            run.spunFor += 0.02f;
            if (run.spunFor >= spinSeconds)
                phase = 2, antiSpinAt = t;
        }
        if (phase == 2 && std::fabs(plane.angularVelocity.y) < 0.3f)
            phase = 3;
        if (phase >= 2 && plane.flightState == 1) {
            run.recoveredAfter = t - antiSpinAt;
            return run;
        }
        if (plane.flightState > 3)
            return run;
    }
    return run;
}

TEST_F(SpinRecovery, TheFighterSpinsAndRecoversAtIdleAndAtFullPower) {
    const struct {
        float throttle;
        float spinSeconds;
    } cases[] = {{0.0f, 3.0f}, {0.0f, 6.0f}, {1.0f, 3.0f}, {1.0f, 6.0f}};
    for (const auto& c : cases) {
        TEST_PLANE plane;
        Fly(plane, 2, 5000.0);
        ASSERT_EQ(plane.stall, 1);
        const SPIN_RUN run = SpinAndRecover(plane, c.throttle, c.spinSeconds);
        SCOPED_TRACE(testing::Message() << "throttle " << c.throttle << " spin " << c.spinSeconds << " s");
        EXPECT_TRUE(run.finite);
        EXPECT_GE(run.spunFor, c.spinSeconds) << "a spin developed";
        EXPECT_GE(run.recoveredAfter, 0.0f) << "flying again";
        EXPECT_LT(run.recoveredAfter, 5.0f);
        EXPECT_GT(plane.worldPosition[1], 1000.0) << "recovered high above the ground";
        // A fighter of three tonnes: its rates gather at most some radians a
        // second per second, and its tail never lifts twice its weight.
        EXPECT_LT(run.largestYawAcceleration, 10.0f);
        EXPECT_LT(run.largestPitchAcceleration, 15.0f);
        EXPECT_LT(run.largestRollAcceleration, 10.0f);
        EXPECT_LT(run.largestTailLift, 2.0f * plane.weight);
    }
}

}  // namespace
