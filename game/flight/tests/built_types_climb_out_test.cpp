// The built types in the climb-out after a take-off, on the real flight
// model: a little above the stall, banked, the bank held toward the runway's
// line by the roll hold and the heading by the rudder, as a computer pilot's
// climb-out does. The bank must die away, not swing ever wider.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "built_type_fixture.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

using BuiltTypesClimbOut = BUILT_TYPE_TEST;

// 300 m up heading north (the runway's heading) at 1.1 x the stall speed,
// banked 0.1 rad, at full throttle; fifty seconds of the climb-out's laws:
// the roll hold on a bank of -0.06 x the sideways speed off the runway's
// line, the rudder on the runway's heading less 0.03 x that speed, the
// climb pitch held. The bank never grows past its start and is gone in the
// last twenty seconds; the plane keeps its height.
//
// Measured before the heavy types' aileron data was raised threefold (their
// full-aileron helix angle pb/2V at 1.15 x stall 0.004-0.005 against the
// fighter's 0.009): the bomber rolled over to 2.7 rad, the torpedo bomber
// swung ever wider and flew into the ground, as in the program's take-off.
// The transport (pb/2V about 0.003) swung to 1.5 rad; with four times its
// aileron figure alone it still held 0.04 rad in the last twenty seconds,
// for its weak propeller kept it at about 1.25 x stall, near the stall
// warning; with more propeller thrust at low speed it climbs out at about
// 60 m/s.
TEST_P(BuiltTypesClimbOut, TheRollAndHeadingHoldsLevelTheWings) {
    PLN_PHYS_OPTIONS options;
    options.SetDefaults(2);
    TEST_PLANE plane;
    plane.ConfigureOptions(3, &options, 1, 1);
    ASSERT_TRUE(plane.Setup(file_.Data())) << plane.GetErrorText();
    const double position[3] = {0.0, 300.0, 0.0};
    const VECTOR3 forward{0.0f, 0.0f, 1.0f};
    const VECTOR3 up{-std::sin(0.1f), std::cos(0.1f), 0.0f};
    const VECTOR3 velocity{0.0f, 0.0f, 1.1f * plane.stallSpeed};
    ASSERT_EQ(plane.PlaceFlightModel(1, position, &forward, &up, &velocity, false), 1);
    plane.SetThrottle(1.0f, 0);
    float worst = 0.0f, worstLate = 0.0f, lowest = 300.0f;
    for (int i = 0; i < 2500; ++i) {
        const float sideways = plane.groundVelocity.x;
        plane.AutoRoll(-0.06f * sideways);
        plane.RudderToHeading(-0.03f * sideways, 0.0f);
        plane.HoldPitchAngle(0.19f);
        ASSERT_TRUE(plane.StepOnce()) << i;
        ASSERT_EQ(plane.FirstNonFinite(), nullptr) << i;
        const float bank = std::fabs(plane.attitude.bank);
        worst = std::max(worst, bank);
        if (i >= 1500)
            worstLate = std::max(worstLate, bank);
        lowest = std::min(lowest, static_cast<float>(plane.worldPosition[1]));
    }
    EXPECT_LT(worst, 0.11f);
    EXPECT_LT(worstLate, 0.02f);
    EXPECT_GT(lowest, 250.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryType, BuiltTypesClimbOut,
                         ::testing::Values("FIGHTER1", "BOMBER1", "TORPEDO1", "TRANSPORT1"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
