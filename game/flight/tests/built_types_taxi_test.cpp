// The four built types standing on a flat runway with their engines run up
// to the taxi's throttle: whether they roll away from the stand.

#include <gtest/gtest.h>

#include <string>

#include "built_type_fixture.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"
#include "flight_test_support.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

class BuiltTypesTaxi : public BUILT_TYPE_TEST {
protected:
    void SetUp() override {
        BUILT_TYPE_TEST::SetUp();
        if (HasFatalFailure())
            return;
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(2);
        plane_.ConfigureOptions(3, &options, 1, 1);
        ASSERT_TRUE(plane_.Setup(file_.Data())) << plane_.GetErrorText();
        plane_.surroundings.groundHeight = 10.0;
        const double position[3] = {0.0, 10.0, 0.0};
        ASSERT_EQ(plane_.PlaceOnGround(position, nullptr), 1);
        ASSERT_TRUE(plane_.StartEngine(0));
        for (int i = 0; i < 300; ++i) {
            plane_.ContinueEngineStart();
            ASSERT_TRUE(plane_.StepOnce()) << i;
        }
        ASSERT_LT(plane_.groundSpeed, 0.01f);
    }

    // Twenty seconds at the throttle with the wheel brake held; the ground
    // speed at the end.
    float SpeedAfterTwentySeconds(float throttle, float brake) {
        plane_.SetThrottle(throttle, 0);
        for (int i = 0; i < 1000; ++i) {
            plane_.SetWheelBrake(brake);
            EXPECT_TRUE(plane_.StepOnce()) << i;
            EXPECT_EQ(plane_.flightState, 0) << i;
        }
        EXPECT_TRUE(plane_.AreAllEnginesRunning());
        return plane_.groundSpeed;
    }

    TEST_PLANE plane_;
};

// With the brakes off every type rolls away at the taxi's 0.68 throttle
// (the twins on both engines).
TEST_P(BuiltTypesTaxi, RollsFromTheStandAtTheTaxiThrottleWithTheBrakesOff) {
    EXPECT_GT(SpeedAfterTwentySeconds(0.68f, 0.0f), 3.0f);
}

// The taxi law never lets the brake lever below 0.05; at that brake the
// wheels hold a standing plane with about 0.079 x its groundForceScale (the
// main wheels' brake and rolling resistance). The twins' thrust at 0.68
// passes that hold (BOMBER1: 10 kN against 6 kN) but by less than 0.6 m/s2
// of their mass, what a step gains from the stand that the ground roll's
// rest snap would throw away: they stood until about 13 kN.
TEST_P(BuiltTypesTaxi, BreaksAwayFromTheStandAtTheTaxiLawsLeastBrake) {
    EXPECT_GT(SpeedAfterTwentySeconds(0.68f, 0.05f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryType, BuiltTypesTaxi,
                         ::testing::Values("FIGHTER1", "BOMBER1", "TORPEDO1", "TRANSPORT1"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
