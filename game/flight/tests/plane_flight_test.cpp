/*
 * Flies the FIGHTER1 type from the mounted game data through whole flights and mostly checks its
 * behaviour against bounds: in the air on three levels, at rest on the ground, in a glide, in
 * level cruise, at top speed and in a climb. A plane is set up, then placed, and only then
 * stepped; options, where given, come before Setup. A step is 0.02 s, so 50 steps make one second.
 * PlaceAt bundles the preparation, and Fly steps the plane under an elevator rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/engines/engine_element.h"
#include "flight/engines/prop_engine.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"
#include "flight_test_support.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

class PlaneFlight : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        file_.Load("FIGHTER1");
        ASSERT_NE(file_.Data(), nullptr);
    }
    void TearDown() override {
        // The file is released before the archives are unmounted, the reverse of the order in
        // SetUp.
        file_.Release();
        GAME::RFILE_SYSTEM::UnmountAll();
    }

    PLN_PHYS_DATA_FILE file_;
};

TEST_F(PlaneFlight, FiveHundredStepsInTheAirOnEachLevel) {
    for (const int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        TEST_PLANE plane;
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(level);
        plane.ConfigureOptions(level == 2 ? 3 : 2, &options, 1, 1);
        ASSERT_TRUE(plane.Setup(file_.Data())) << plane.GetErrorText();
        plane.surroundings.groundHeight = 100.0f;
        plane.surroundings.wind = VECTOR3{3.0f, 0.0f, -2.0f};
        const double position[3] = {0.0, 2000.0, 0.0};
        ASSERT_EQ(plane.PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false), 1);
        const float fuelBefore = plane.totalFuel;
        ASSERT_EQ(plane.Run(500), 500);
        EXPECT_EQ(plane.FirstNonFinite(), nullptr);
        // Still in the air, flying or stalled, having moved on.
        EXPECT_TRUE(plane.flightState == 1 || plane.flightState == 2) << plane.flightState;
        EXPECT_LT(plane.worldPosition[1], 3000.0);
        EXPECT_GT(plane.worldPosition[1], 1000.0);
        // Squares are compared to spare the root. 300 m in ten seconds is an average of 30 m/s;
        // drifting with the wind of 3.6 m/s alone would give only about 36 m.
        EXPECT_GT(
            plane.worldPosition[0] * plane.worldPosition[0] + plane.worldPosition[2] * plane.worldPosition[2],
            300.0 * 300.0);
        EXPECT_EQ(plane.stepCount, 500u);
        EXPECT_FLOAT_EQ(plane.flightTime, 10.0f);
        EXPECT_TRUE(plane.EngineAt(0)->IsRunning());
        // The running engine burns fuel; the mass follows it.
        EXPECT_LT(plane.totalFuel, fuelBefore);
        EXPECT_GT(plane.totalFuel, 0.0f);
        EXPECT_GT(plane.mass, 2700.0f);
        EXPECT_GT(plane.dynamicPressure, 0.0f);
        EXPECT_EQ(plane.stateFlags & PLN_STATE::kFlightOver, 0u);
    }
}

TEST_F(PlaneFlight, FiveHundredStepsStandingOnTheGround) {
    TEST_PLANE plane;
    ASSERT_TRUE(plane.Setup(file_.Data())) << plane.GetErrorText();
    plane.surroundings.groundHeight = 40.0f;
    plane.groundHeight = 40.0f;
    const double position[3] = {0.0, 40.0, 0.0};
    ASSERT_EQ(plane.PlaceFlightModel(0, position, nullptr, nullptr, nullptr, false), 1);
    const double placed = plane.worldPosition[1];
    EXPECT_GT(placed, 40.0);  // the reference point rides above the wheels
    // The wheels take the weight: the plane settles onto them and then stands still.
    ASSERT_EQ(plane.Run(400), 400);
    // The 400 steps give the struts eight seconds to settle. The position kept here may then shift
    // by at most 5 cm on each axis in two more seconds.
    const double settled[3] = {plane.worldPosition[0], plane.worldPosition[1], plane.worldPosition[2]};
    EXPECT_LE(settled[1], placed);
    EXPECT_GT(settled[1], 40.0);
    ASSERT_EQ(plane.Run(100), 100);
    EXPECT_EQ(plane.FirstNonFinite(), nullptr);
    EXPECT_EQ(plane.flightState, 0);
    EXPECT_FALSE(plane.EngineAt(0)->IsRunning());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(plane.worldPosition[i], settled[i], 0.05) << i;
}

}  // namespace

namespace {

TEST_F(PlaneFlight, AGlideNeverGainsEnergy) {
    TEST_PLANE plane;
    PLN_PHYS_OPTIONS options;
    options.SetDefaults(2);
    plane.ConfigureOptions(3, &options, 1, 1);
    ASSERT_TRUE(plane.Setup(file_.Data())) << plane.GetErrorText();
    const double position[3] = {0.0, 2000.0, 0.0};
    ASSERT_EQ(plane.PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false), 1);
    plane.StopEngine(0);
    std::vector<double> energy;
    // 30 s with the controls fixed; a stable airframe noses down and glides on.
    for (int i = 0; i < 1500 && plane.StepOnce(); ++i) {
        ASSERT_EQ(plane.flightState, 1) << i;
        const VECTOR3& v = plane.groundVelocity;
        const double speedSquared =
            static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y + static_cast<double>(v.z) * v.z;
        // Height plus v squared over 2g is the energy per unit of weight, in metres: 2000 m at 100
        // m/s gives 2000 + 509.7. Diving or pulling up trades one term for the other, so with the
        // engine stopped a rising sum points to the forces or the stepping.
        energy.push_back(plane.worldPosition[1] + speedSquared / (2.0 * 9.81));
    }
    // Fewer entries would mean that StepOnce ended the flight early.
    ASSERT_EQ(energy.size(), 1500u);
    EXPECT_EQ(plane.FirstNonFinite(), nullptr);
    double worst = -1e9;
    // Each value is compared with the one 50 steps, or one second, earlier, so ripple between
    // single steps is not judged. Starting at 50 keeps the unsigned index from wrapping below
    // zero.
    for (std::size_t i = 50; i < energy.size(); ++i) worst = std::max(worst, energy[i] - energy[i - 50]);
    EXPECT_LE(worst, 0.1) << "the largest gain over one second";
}

}  // namespace

namespace {

// FIGHTER1 on the intermediate level, placed in the air at cruise speed.
void PlaceAt(TEST_PLANE& plane, const PLN_PHYS_DATA* data, double altitude) {
    PLN_PHYS_OPTIONS options;
    options.SetDefaults(1);
    plane.ConfigureOptions(2, &options, 1, 1);
    ASSERT_TRUE(plane.Setup(data)) << plane.GetErrorText();
    const double position[3] = {0.0, altitude, 0.0};
    ASSERT_EQ(plane.PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false), 1);
}

// Flies n steps with the elevator the rule gives before each; answers false
// when a step ends the flight or leaves flying (state 1).
template <typename RULE>
bool Fly(TEST_PLANE& plane, int steps, RULE elevator) {
    for (int i = 0; i < steps; ++i) {
        // The rule is asked before the step, so it steers on the state that the previous step
        // left.
        plane.pitchInput = elevator(plane);
        if (!plane.StepOnce() || plane.flightState != 1)
            return false;
    }
    return true;
}

float Clamped(float x, float limit) {
    return std::clamp(x, -limit, limit);
}

TEST_F(PlaneFlight, HoldsLevelFlightAtCruiseForThirtySeconds) {
    // The elevator that keeps the height best over ten seconds.
    float best = 0.0f, bestChange = 1e9f;
    // Tries 21 fixed settings from -0.10 to 0.10, each on a fresh plane so that the trials start
    // alike. The measure is the height difference at the end, not the largest swing on the way.
    for (int k = -10; k <= 10; ++k) {
        const float e = 0.01f * static_cast<float>(k);
        TEST_PLANE trial;
        PlaceAt(trial, file_.Data(), 2000.0);
        Fly(trial, 500, [e](const TEST_PLANE&) { return e; });
        const float change = static_cast<float>(std::fabs(trial.worldPosition[1] - 2000.0));
        if (change < bestChange) {
            bestChange = change;
            best = e;
        }
    }
    TEST_PLANE plane;
    PlaceAt(plane, file_.Data(), 2000.0);
    // Single steps let height and bank be checked at each of the 1500, so a swing that later dies
    // out still fails.
    for (int i = 0; i < 1500; ++i) {
        ASSERT_TRUE(Fly(plane, 1, [best](const TEST_PLANE&) { return best; })) << i;
        ASSERT_EQ(plane.FirstNonFinite(), nullptr) << i;
        ASSERT_NEAR(plane.worldPosition[1], 2000.0, 100.0) << i;
        ASSERT_LT(std::fabs(plane.attitude.bank), 15.0f * 3.14159265f / 180.0f) << i;
    }
    EXPECT_TRUE(plane.EngineAt(0)->IsRunning());
    EXPECT_GT(plane.thrust, 0.0f);
}

TEST_F(PlaneFlight, TopSpeedAndClimbAtFullThrottle) {
    // Held at 1,000 m by a simple height loop, the plane settles at its top speed.
    TEST_PLANE level;
    PlaceAt(level, file_.Data(), 1000.0);
    level.SetThrottle(1.0f, 0);
    ASSERT_TRUE(Fly(level, 6000, [](const TEST_PLANE& p) {
        const float error = static_cast<float>(1000.0 - p.worldPosition[1]);
        // The first term pulls towards 1,000 m and the second damps the vertical speed: 20 m too
        // low asks for 0.04, and climbing at 4 m/s already cancels it.
        return Clamped(0.002f * error - 0.01f * p.groundVelocity.y, 0.3f);
    }));
    EXPECT_EQ(level.FirstNonFinite(), nullptr);
    EXPECT_NEAR(level.worldPosition[1], 1000.0, 50.0);
    EXPECT_GT(level.trueAirspeed, 130.0f);
    EXPECT_LT(level.trueAirspeed, 190.0f);
    // Nose up at full throttle it climbs: the rate of climb is the rise of
    // the specific energy (height + v^2 / 2g), whatever the speed trades.
    TEST_PLANE climb;
    PlaceAt(climb, file_.Data(), 1000.0);
    climb.SetThrottle(1.0f, 0);
    const auto holdSpeed = [](const TEST_PLANE& p) {
        // Pulls up when too fast and lowers the nose when too slow: 90 m/s gives 0.1 and 70 m/s
        // gives -0.1. The limit is reached 30 m/s away from 80.
        return Clamped(0.01f * (p.trueAirspeed - 80.0f), 0.3f);
    };
    const auto energy = [](const TEST_PLANE& p) {
        const double v = p.trueAirspeed;
        return p.worldPosition[1] + v * v / (2.0 * 9.81);
    };
    // These 1000 steps let the speed settle and are not measured. The next 1000 last 20 s, the
    // divisor of the rate.
    ASSERT_TRUE(Fly(climb, 1000, holdSpeed));
    const double start = energy(climb);
    ASSERT_TRUE(Fly(climb, 1000, holdSpeed));
    const double rate = (energy(climb) - start) / 20.0;
    EXPECT_GT(rate, 5.0);
    EXPECT_LT(rate, 25.0);
    EXPECT_TRUE(climb.EngineAt(0)->IsRunning());
}

}  // namespace
