// Each built type at full throttle and on its emergency boost, on the
// intermediate level (engine overrun on): held level or in a climb, every
// propeller keeps within 1.02 x rated speed and every engine keeps running.

#include <gtest/gtest.h>

#include <algorithm>

#include "fighter_in_flight.h"
#include "flight/engines/engine_element.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

struct FULL_POWER_CASE {
    double altitude;
    float pitch;     // 0: held level by a height loop, else the pitch angle held
    float throttle;  // 1: full throttle; above: the boost
};

class FullPowerRpm : public FLIGHT_TESTING::FIGHTER_IN_FLIGHT {
protected:
    // 30 s at the case's throttle from its height: every propeller's highest
    // speed within the overrun limit, every engine still running.
    void FlyAtFullPower(const FULL_POWER_CASE& c) {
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
            for (int e = 0; e < plane.engineCount; ++e)
                highest = std::max(highest, plane.EngineAt(e)->relativeRpm);
        }
        EXPECT_LE(highest, 1.02f);
        for (int e = 0; e < plane.engineCount; ++e) EXPECT_TRUE(plane.EngineAt(e)->IsRunning()) << e;
    }
};

// The variable-pitch propeller's torque balance gives a speed that grows as
// power over air density; each type's power falls above its full-throttle
// height of 1,000 m about as the air thins, so the speed holds at every
// height (FIGHTER1 about 0.92-0.94 of rated at full throttle, 0.96-0.99 on
// boost).
TEST_F(FullPowerRpm, FullThrottleAndBoostStayWithinTheOverrunLimitAtEveryHeight) {
    const FULL_POWER_CASE cases[] = {{1000.0, 0.0f, 1.0f},  {1000.0, 0.3f, 1.0f},  {2000.0, 0.3f, 1.0f},
                                     {3000.0, 0.0f, 1.0f},  {5000.0, 0.0f, 1.0f},  {5000.0, 0.3f, 1.0f},
                                     {7000.0, 0.0f, 1.0f},  {1000.0, 0.3f, 1.05f}, {2000.0, 0.3f, 1.05f},
                                     {3000.0, 0.0f, 1.05f}, {5000.0, 0.0f, 1.05f}};
    for (const char* type : {"FIGHTER1", "BOMBER1", "TORPEDO1", "TRANSPORT1"}) {
        file_.Release();
        file_.Load(type);
        for (const FULL_POWER_CASE& c : cases) {
            SCOPED_TRACE(::testing::Message() << type << " at " << c.altitude << " m, pitch " << c.pitch
                                              << ", throttle " << c.throttle);
            FlyAtFullPower(c);
        }
    }
}

}  // namespace
