// FIGHTER1 at full throttle and on its emergency boost, on the intermediate
// level (engine overrun on): held level or in a climb, the propeller keeps
// within 1.02 x rated speed and the engine keeps running.

#include <gtest/gtest.h>

#include <algorithm>

#include "fighter_in_flight.h"
#include "flight/engines/engine_element.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

class FullPowerRpm : public FLIGHT_TESTING::FIGHTER_IN_FLIGHT {};

// The variable-pitch propeller's torque balance gives a speed that grows as
// power over air density; FIGHTER1's power falls above its full-throttle
// height of 1,000 m about as the air thins, so the speed holds at every
// height (about 0.92-0.94 of rated at full throttle, 0.96-0.99 on boost).
TEST_F(FullPowerRpm, FullThrottleAndBoostStayWithinTheOverrunLimitAtEveryHeight) {
    struct CASE {
        double altitude;
        float pitch;     // 0: held level by a height loop, else the pitch angle held
        float throttle;  // 1: full throttle; above: the boost
    };
    const CASE cases[] = {{1000.0, 0.0f, 1.0f},  {1000.0, 0.3f, 1.0f},  {2000.0, 0.3f, 1.0f},
                          {3000.0, 0.0f, 1.0f},  {5000.0, 0.0f, 1.0f},  {5000.0, 0.3f, 1.0f},
                          {7000.0, 0.0f, 1.0f},  {1000.0, 0.3f, 1.05f}, {2000.0, 0.3f, 1.05f},
                          {3000.0, 0.0f, 1.05f}, {5000.0, 0.0f, 1.05f}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.altitude << " m, pitch " << c.pitch << ", throttle " << c.throttle);
        TEST_PLANE plane;
        Fly(plane, 1, c.altitude);
        plane.SetThrottle(c.throttle, 0);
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
