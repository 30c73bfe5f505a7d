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

// The variable-pitch propeller's speed grows as the air thins (its square
// goes with power over density), so the full-throttle height is low and the
// power falls with the density above it: the overrun limit is never reached.
TEST_F(FullPowerRpm, FullThrottleStaysWithinTheOverrunLimitAtEveryHeight) {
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
