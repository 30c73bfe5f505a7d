/*
 * Checks a jet engine's thrust, spool, flameout and wind-down, then lets a whole plane fly on one.
 * The fixture's tests put the model in a known state with AtMach, overwrite engine and model
 * fields directly, and call ComputeThrust, where a call with true advances the engine by one step.
 * Scripted draws fix the outcome where the engine's rules depend on a draw. The last test goes
 * through the plane's own set-up, placement and stepping instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flight/engines/jet_engine.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"
#include "flight_test_support.h"

namespace {

using namespace FLIGHT_TESTING;

// A single-engine turbojet fighter: 9 kN static thrust from an exhaust of
// about 540 m/s, spooling a hundredth of the way each step, flaming out
// beyond 0.4 / -0.3 rad of angle of attack or 0.3 rad of slip, on an
// airframe good for 250 m/s and +8 / -4 g.
GAMEDATA::PHYS_DATA_WRITER JetType() {
    GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(3500);
    const std::pair<const char*, double> fields[] = {
        {"engineKind", 2},          {"engineCount", 1},          {"enginesOnWings", 0},
        {"engineHitPoints", 100},   {"staticThrust", 9000},      {"exhaustSpeedFactor", 55},
        {"jetFlowFactor", 0.00004}, {"fuelUseFactor", 1},        {"economyRpm", 0.85},
        {"idleRpm", 0.3},           {"machBreak", 0.6},          {"machFlowSlope", 0.1},
        {"rpmFlowFactor", 0.2},     {"engineResponse", 0.01},    {"ratedRpmFraction", 1},
        {"groundThrottle", 0.2},    {"maxContinuousRpm", 0.98},  {"nominalTemperature", 600},
        {"maxTemperature", 700},    {"coolingTemperature", 500}, {"heatInput", 1},
        {"coolingFactor", 1},       {"flameoutAoaHigh", 0.4},    {"flameoutAoaLow", -0.3},
        {"flameoutSlip", 0.3},      {"flameoutSideSlip", 0.2},   {"fuelCapacity", 800},
        {"defaultFuel", 800},       {"maxDiveSpeed", 250},       {"gLimitPositive", 8},
        {"gLimitNegative", -4},
    };
    // A field that cannot be set fails the test under its own name, and the rest are still tried.
    for (const auto& [name, value] : fields) EXPECT_TRUE(w.Set(name, value)) << name;
    GAMEDATA::PHYS_ELEMENT body = FLIGHT_TESTING::Element(kElemFuselage, 0);
    GAMEDATA::PHYS_ELEMENT tank = FLIGHT_TESTING::Element(kElemFuelTank, 0);
    // The same 800 as fuelCapacity and defaultFuel above.
    tank.SetParamFloat(800.0f);
    body.children = {tank};
    w.AddElement(body);
    return w;
}

class JetEngine : public FLIGHT_TESTING::TYPE_TEST {
protected:
    void SetUp() override {
        SetUpModel(JetType());
        jet_ = dynamic_cast<PLN_JET_ENGINE*>(model_.EngineAt(0));
        ASSERT_NE(jet_, nullptr);
        model_.simulatedLocally = 1;
        ASSERT_TRUE(jet_->Start());
    }
    // Full rpm, held there (no spool), at Mach m.
    void AtMach(float m, float response = 0.0f) {
        // With the default response of 0 the rpm cannot move towards the throttle, so it stays at
        // the 1.0 set below through each ComputeThrust.
        image_ = Image(JetWith("engineResponse", response));
        data_ = View(image_);
        ASSERT_TRUE(model_.Setup(&data_));
        // Setup has run again, so the engine is fetched anew rather than used through the earlier
        // pointer.
        jet_ = dynamic_cast<PLN_JET_ENGINE*>(model_.EngineAt(0));
        ASSERT_TRUE(jet_->Start());
        jet_->relativeRpm = 1.0f;
        jet_->appliedThrottle = jet_->smoothedThrottle = 1.0f;
        model_.mach = m;
    }
    static GAMEDATA::PHYS_DATA_WRITER JetWith(const char* name, double value) {
        GAMEDATA::PHYS_DATA_WRITER w = JetType();
        w.Set(name, value);
        return w;
    }

    PLN_JET_ENGINE* jet_ = nullptr;
};

TEST_F(JetEngine, StaticThrustAtFullRpm) {
    AtMach(0.0f);
    // One draw is enough: it goes to the negative-g test, and at Mach 0 the Mach rule takes none.
    const SCRIPTED_DRAWS draws({1});
    EXPECT_NEAR(jet_->ComputeThrust(true), 9000.0f, 1.0f);
    EXPECT_GT(jet_->GetFuelFlow(), 0.0f);
    EXPECT_FLOAT_EQ(model_.GetFuelFlow(0), jet_->GetFuelFlow());
    // Without the update the last thrust, the state unchanged.
    const float rpm = jet_->relativeRpm;
    EXPECT_NEAR(jet_->ComputeThrust(false), 9000.0f, 1.0f);
    EXPECT_EQ(jet_->relativeRpm, rpm);
}

TEST_F(JetEngine, MachLossOfTheGrossThrust) {
    struct CASE {
        float mach;
        std::uint32_t draw;
        float factor;
        bool running;
    };
    // At Mach 0.9 the draw alone decides: 0x81 leaves the engine running at reduced thrust, 0x80
    // stops it and the gross thrust is 0.
    for (const CASE c : {CASE{0.8f, 1, 0.98631f, true}, CASE{0.9f, 0x81, 0.60511f, true},
                         CASE{0.9f, 0x80, 0.0f, false}, CASE{0.85f, 0x100, 0.0f, false}}) {
        SCOPED_TRACE(c.mach);
        // Run for each case, since two of them end with a stopped engine.
        AtMach(c.mach);
        const SCRIPTED_DRAWS draws({1, c.draw});  // the negative-g test, then the Mach rule
        jet_->ComputeThrust(true);
        // The 0.8 case leaves its second value untaken while 0.85 and 0.9 take both.
        EXPECT_EQ(SCRIPTED_DRAWS::Taken(), c.mach > 0.83f ? 2u : 1u);
        // The Mach break's gain and loss are 0 here: only the flow term.
        const float tf = 9000.0f / (55.0f * 1.225f);
        // At Mach 0.8 the bracket is 1.256 and its power about 2.27; the engine is expected to
        // give 0.98631 of the resulting thrust.
        const float clean = model_.airDensity * tf * std::pow(1.0f + 0.4f * c.mach * c.mach, 3.6f);
        EXPECT_NEAR(jet_->grossThrust / clean, c.factor, 2e-5f);
        EXPECT_EQ(jet_->IsRunning(), c.running);
    }
}

TEST_F(JetEngine, SpoolsDownTwiceAsFastAsUp) {
    AtMach(0.0f, 0.01f);
    // Returns the part of the gap to the throttle covered in one step; the sign cancels, so both
    // directions compare. From 0.9 towards 0.5 the rpm falls by 0.02 x 0.4 to 0.892, from 0.5
    // towards 0.9 it rises by 0.01 x 0.4 to 0.504.
    const auto share = [&](float from, float throttle) {
        jet_->relativeRpm = from;
        jet_->appliedThrottle = jet_->smoothedThrottle = throttle;
        jet_->ComputeThrust(true);
        return (jet_->relativeRpm - from) / (throttle - from);
    };
    EXPECT_NEAR(share(0.9f, 0.5f), 0.02f, 1e-6f);
    EXPECT_NEAR(share(0.5f, 0.9f), 0.01f, 1e-6f);
}

TEST_F(JetEngine, FlameoutTestOnlyAtSpeed) {
    struct CASE {
        float vz, aoa, slip;
        std::uint16_t id;
        bool flamesOut;
    };
    // A slip of 0.25 lies between flameoutSideSlip (0.2) and flameoutSlip (0.3). Engine 1 stops at
    // +0.25 and engine 2 at -0.25, while engine 0 runs on until the slip passes 0.3. In the -4 m/s
    // case the angle of attack is beyond its limit, so the low speed is what keeps the engine
    // running.
    const CASE cases[] = {
        {40.0f, 0.5f, 0.0f, 0, false},  // too slow for the test
        {60.0f, 0.5f, 0.0f, 0, true},   {-6.0f, 0.5f, 0.0f, 0, true},  {-4.0f, -0.5f, 0.0f, 0, false},
        {60.0f, 0.0f, 0.25f, 0, false}, {60.0f, 0.0f, 0.25f, 1, true}, {60.0f, 0.0f, 0.25f, 2, false},
        {60.0f, 0.0f, -0.25f, 2, true}, {60.0f, 0.0f, 0.35f, 0, true},
    };
    for (const CASE& c : cases) {
        // Restarts the engine after a flameout in the case before. Mach 0.3 is too low for the
        // Mach rule to interfere.
        AtMach(0.3f);
        jet_->id = c.id;
        model_.bodyVelocity.z = c.vz;
        model_.angleOfAttack = c.aoa;
        model_.sideslip = c.slip;
        jet_->ComputeThrust(true);
        EXPECT_EQ(jet_->IsRunning(), !c.flamesOut) << c.vz << " " << c.aoa << " " << c.slip << " " << c.id;
    }
}

TEST_F(JetEngine, StoppedItSpinsDownAndWindmills) {
    AtMach(0.0f);
    jet_->SetBurning(true);
    EXPECT_TRUE(jet_->Start());  // a burning jet starts
    jet_->Stop();
    EXPECT_EQ(jet_->GetFuelFlow(), 0.0f);
    // The engine response is 0 here, so the fall in rpm below comes from the wind-down and not
    // from the spool rule.
    jet_->relativeRpm = 0.5f;
    jet_->ComputeThrust(true);
    EXPECT_FLOAT_EQ(jet_->relativeRpm, 0.495f);  // 0.005 a step at rest
    EXPECT_EQ(jet_->startState, PLN_ENGINE_STATE::kSpinningDown);
    // The rpm after the step counts, not the 0.5 before it: 0.5 x 0.495 x 9000 gives 2227.5 times
    // the air density.
    EXPECT_FLOAT_EQ(jet_->thrust, 0.5f * 0.495f * model_.airDensity * 9000.0f);
}

// A jet placed in the air flies on its own thrust and burns its fuel.
TEST(JetPlane, FliesOnItsThrust) {
    const std::string image = FLIGHT_TESTING::Image(JetType());
    const PLN_PHYS_DATA data = FLIGHT_TESTING::View(image);
    FLIGHT_TESTING::TEST_PLANE plane;
    PLN_PHYS_OPTIONS options;
    options.SetDefaults(1);
    plane.ConfigureOptions(2, &options, 1, 1);
    ASSERT_TRUE(plane.Setup(&data)) << plane.GetErrorText();
    const double position[3] = {0.0, 2000.0, 0.0};
    ASSERT_EQ(plane.PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false), 1);
    plane.SetThrottle(1.0f, 0);
    const float fuel = plane.totalFuel;
    // Run returns the steps it completed, so 100 means that the flight did not end early.
    ASSERT_EQ(plane.Run(100), 100);  // two seconds: the untrimmed airframe noses down after that
    EXPECT_EQ(plane.FirstNonFinite(), nullptr);
    EXPECT_TRUE(plane.EngineAt(0)->IsRunning());
    EXPECT_GT(plane.thrust, 1000.0f);
    EXPECT_LT(plane.totalFuel, fuel);
}

}  // namespace
