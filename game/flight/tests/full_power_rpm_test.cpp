// FIGHTER1 at full throttle on the intermediate level (engine overrun on):
// held level or in a climb, the propeller keeps within 1.02 x rated speed
// and the engine keeps running.

#include <gtest/gtest.h>

#include <algorithm>

#include "fighter_in_flight.h"
#include "flight/engines/engine_element.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

class FullPowerRpm : public FLIGHT_TESTING::FIGHTER_IN_FLIGHT {};

// Known fault: the variable-pitch propeller's torque balance gives a speed
// that grows as the air thins (speed squared about power / density), so at
// full throttle the relative speed passes 1.02 from about 2,000 m in a climb
// and 3,000 m level (1.030 and 1.038 measured; 1.12 at 5,000 m, 1.14 at
// 7,000 m) and the overrun wrecks the engine after 10 s. FIGHTER1 with its
// full-throttle height at 1,000 m (slopes 0.0001 below and above, the power
// falling with the density) stays below 1.0 at every height, but flies its
// approach with more power: the real landing's roll-out then swerves off
// the runway unless the ground force scale is lowered too.
TEST_F(FullPowerRpm, DISABLED_FullThrottleStaysWithinTheOverrunLimitAtEveryHeight) {
    struct CASE {
        double altitude;
        float pitch;  // 0: held level by a height loop, else the pitch angle held
    };
    const CASE cases[] = {{1000.0, 0.0f}, {1000.0, 0.3f}, {2000.0, 0.3f}, {3000.0, 0.0f},
                          {5000.0, 0.0f}, {5000.0, 0.3f}, {7000.0, 0.0f}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.altitude << " m, pitch " << c.pitch);
        TEST_PLANE plane;
        Fly(plane, 1, c.altitude);
        plane.SetThrottle(1.0f, 0);
        float highest = 0.0f;
        for (int i = 0; i < 1500; ++i) {
            const float error = static_cast<float>(c.altitude - plane.worldPosition[1]);
            plane.pitchInput =
                c.pitch == 0.0f
                    ? std::clamp(0.002f * error - 0.01f * static_cast<float>(plane.groundVelocity.y), -0.3f,
                                 0.3f)
                    : std::clamp(c.pitch - plane.attitude.pitchAngle, -0.3f, 0.3f);
            ASSERT_TRUE(plane.StepOnce());
            ASSERT_EQ(plane.flightState, 1);
            highest = std::max(highest, plane.EngineAt(0)->relativeRpm);
        }
        EXPECT_LE(highest, 1.02f);
        EXPECT_TRUE(plane.EngineAt(0)->IsRunning());
    }
}

}  // namespace
