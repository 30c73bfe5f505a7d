// Every plane type of the built data under its own physics data: it loads
// with no refused value, and placed at cruise it holds level flight, its
// wings' and tail's lift carrying its weight.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "built_type_fixture.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

constexpr const char* kTypes[] = {"FIGHTER1", "BOMBER1", "TORPEDO1", "TRANSPORT1"};
constexpr double kAltitude = 2000.0;

class BuiltTypesInFlight : public BUILT_TYPE_TEST {
protected:
    // On the intermediate level, placed at cruise in level flight.
    void Place(TEST_PLANE& plane) const {
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(1);
        plane.ConfigureOptions(2, &options, 1, 1);
        ASSERT_TRUE(plane.Setup(file_.Data())) << plane.GetErrorText();
        const double position[3] = {0.0, kAltitude, 0.0};
        ASSERT_EQ(plane.PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false), 1);
    }

    // Flies the steps with the elevator held; false when a step ends the
    // flight or leaves flying.
    static bool Fly(TEST_PLANE& plane, int steps, float elevator) {
        for (int i = 0; i < steps; ++i) {
            plane.pitchInput = elevator;
            if (!plane.StepOnce() || plane.flightState != 1)
                return false;
        }
        return true;
    }

    // The held elevator that keeps the height best over ten seconds.
    float LevelElevator() const {
        float best = 0.0f, bestChange = 1e9f;
        for (int k = -15; k <= 15; ++k) {
            const float e = 0.02f * static_cast<float>(k);
            TEST_PLANE trial;
            Place(trial);
            Fly(trial, 500, e);
            const float change = static_cast<float>(std::fabs(trial.worldPosition[1] - kAltitude));
            if (change < bestChange)
                bestChange = change, best = e;
        }
        return best;
    }
};

TEST_P(BuiltTypesInFlight, LoadsWithNoRefusedValue) {
    EXPECT_EQ(FindBadPhysValue(*file_.Data()), "");
    TEST_PLANE plane;
    Place(plane);
    EXPECT_EQ(plane.FirstNonFinite(), nullptr);
}

TEST_P(BuiltTypesInFlight, HoldsLevelFlightAtCruiseWithLiftBalancingWeight) {
    const float elevator = LevelElevator();
    TEST_PLANE plane;
    Place(plane);
    double liftShare = 0.0;
    int samples = 0;
    for (int i = 0; i < 1500; ++i) {
        ASSERT_TRUE(Fly(plane, 1, elevator)) << i;
        ASSERT_EQ(plane.FirstNonFinite(), nullptr) << i;
        ASSERT_NEAR(plane.worldPosition[1], kAltitude, 100.0) << i;
        ASSERT_LT(std::fabs(plane.attitude.bank), 15.0f * 3.14159265f / 180.0f) << i;
        if (i >= 1000) {
            liftShare += (plane.lift + plane.tailLift) / (plane.mass * 9.81);
            ++samples;
        }
    }
    EXPECT_NEAR(liftShare / samples, 1.0, 0.05) << "elevator " << elevator;
    EXPECT_GT(plane.thrust, 0.0f);
    EXPECT_NEAR(plane.trueAirspeed, plane.cruiseSpeed, 0.25f * plane.cruiseSpeed);
}

INSTANTIATE_TEST_SUITE_P(EveryType, BuiltTypesInFlight, ::testing::ValuesIn(kTypes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
