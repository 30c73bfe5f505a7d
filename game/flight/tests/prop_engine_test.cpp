#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "flight/data/phys_data.h"
#include "flight/engines/prop_engine.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

using FLIGHT_TESTING::SCRIPTED_DRAWS;

// One propeller engine whose power and propeller laws make a plain model:
// 1 MW at full throttle on a single-stage supercharger, a variable-pitch
// propeller of nominal speed 240 with a flat torque coefficient.
class PropEngine : public FLIGHT_TESTING::TYPE_TEST {
protected:
    void SetUpEngine(double ctBreak = 0.6, double ratedPower = 1000000.0, double cqZero = 0.1) {
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
        w.Set("engineKind", 1);
        w.Set("engineCount", 1);
        w.Set("engineHitPoints", 100);
        w.Set("groundThrottle", 0.1);
        w.Set("ratedRpmFraction", 0.9);
        w.Set("engineResponse", 0.5);
        w.Set("maxContinuousRpm", 0.95);
        w.Set("maxTemperature", 115);
        w.Set("nominalTemperature", 85);
        w.Set("coolingTemperature", 70);
        w.Set("heatInput", 1);
        w.Set("coolingFactor", 1);
        w.Set("engineFlowFactor", 1000000);
        w.Set("ratedPower", ratedPower);
        w.Set("fullThrottleHeight", 5000);
        w.Set("heightBand", 1000);
        w.Set("slopeBelowFullThrottle", 0.00002);
        w.Set("slopeAboveFullThrottle", 0.0001);
        w.Set("slopeHigh", 0.0002);
        w.Set("nominalPropSpeed", 240);
        w.Set("propKind", 1);
        w.Set("ctZero", 0.2);
        w.Set("ctSlope", 0.12);
        w.Set("ctBreak", ctBreak);
        w.Set("ctSlopeHigh", 0.3);
        w.Set("cqZero", cqZero);
        w.Set("cqBreak", 2);
        w.Set("cqHigh", cqZero);
        SetUpModel(w);
        model_.flightState = 1;
        model_.airDensity = 1.0f;
        engine_ = static_cast<PLN_PROP_ENGINE*>(model_.EngineAt(0));
        ASSERT_NE(engine_, nullptr);
        engine_->heatingEnabled = engine_->heatingSevere = 0;
    }
    void Fly(float speed) {
        model_.trueAirspeed = model_.indicatedAirspeed = speed;
        model_.airflowSpeedSquared = speed * speed;
        model_.airflow = model_.bodyVelocity = VECTOR3{0.0f, 0.0f, speed};
    }
    void StartRunning(float throttle) {
        ASSERT_TRUE(engine_->Start());
        engine_->EnterPlacedRunning();
        engine_->appliedThrottle = engine_->smoothedThrottle = throttle;
    }
    // Steps the engine n times, the step count moving on.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            engine_->ComputeThrust(true);
            ++model_.stepCount;
        }
    }

    PLN_PROP_ENGINE* engine_ = nullptr;
};

TEST_F(PropEngine, AltitudeFactorOfTheSupercharger) {
    const struct {
        const char* what;
        double second;  // second full-throttle height; 0 single stage
        float altitude, rpm, expected;
    } cases[] = {
        {"at the full-throttle height", 0, 5000.0f, 0.9f, 1.0f},
        {"1,000 m above it", 0, 6000.0f, 0.9f, 0.9f},
        {"below it", 0, 0.0f, 0.9f, 0.9f},
        {"beyond the band", 0, 7000.0f, 0.9f, 0.9f - 0.2f},
        {"far beyond: the floor", 0, 20000.0f, 0.9f, 0.08f},
        // Second gear: changes at 6,000, full again at 8,000, gaining 0.00005 a metre.
        {"first gear above h0", 8000, 5500.0f, 0.9f, 0.95f},
        {"second gear", 8000, 7000.0f, 0.9f, 0.9f + 0.05f},
        {"second gear's full height", 8000, 8000.0f, 0.9f, 0.9f + 0.1f},
        {"above it", 8000, 8500.0f, 0.9f, 1.0f - 500.0f * 0.0003f},
    };
    for (const auto& c : cases) {
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
        w.Set("engineKind", 1);
        w.Set("engineCount", 1);
        w.Set("ratedRpmFraction", 0.9);
        w.Set("fullThrottleHeight", 5000);
        w.Set("heightBand", 1000);
        w.Set("slopeBelowFullThrottle", 0.00002);
        w.Set("slopeAboveFullThrottle", 0.0001);
        w.Set("slopeHigh", 0.0002);
        w.Set("gearChangeHeight", 6000);
        w.Set("secondFullThrottleHeight", c.second);
        w.Set("slopeSecondGear", 0.00005);
        w.Set("slopeAboveSecondGear", 0.0003);
        SetUpModel(w);
        const auto* engine = static_cast<const PLN_PROP_ENGINE*>(model_.EngineAt(0));
        EXPECT_NEAR(engine->AltitudeFactor(c.altitude, c.rpm), c.expected, 1e-5f) << c.what;
    }
}

TEST_F(PropEngine, TheFullThrottleHeightRisesBelowRatedSpeed) {
    GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
    w.Set("engineKind", 1);
    w.Set("engineCount", 1);
    w.Set("ratedRpmFraction", 0.9);
    w.Set("fullThrottleHeight", 5000);
    w.Set("heightPerRpm", 1000);
    w.Set("slopeBelowFullThrottle", 0.0001);
    SetUpModel(w);
    const auto* engine = static_cast<const PLN_PROP_ENGINE*>(model_.EngineAt(0));
    // At 0.4 of the speed h0 is 5,500: 500 m below it loses 0.05.
    EXPECT_NEAR(engine->AltitudeFactor(5000.0f, 0.4f), 0.95f, 1e-5f);
    EXPECT_NEAR(engine->AltitudeFactor(5000.0f, 0.9f), 1.0f, 1e-5f);
}

TEST_F(PropEngine, ARunningEngineSettlesNearRatedSpeedAndPulls) {
    SetUpEngine();
    Fly(0.0f);
    StartRunning(1.0f);
    Run(1000);
    EXPECT_TRUE(engine_->IsRunning());
    EXPECT_GT(engine_->relativeRpm, 0.8f);
    EXPECT_LT(engine_->relativeRpm, 1.1f);
    EXPECT_GT(engine_->thrust, 0.0f);
    EXPECT_GT(engine_->power, 0.0f);
    // A throttle of idle gives less power and thrust than full.
    const float full = engine_->thrust;
    engine_->appliedThrottle = engine_->smoothedThrottle = 0.1f;
    Run(1000);
    EXPECT_LT(engine_->thrust, full);
    EXPECT_TRUE(std::isfinite(engine_->temperature));
}

TEST_F(PropEngine, ANonPositivePowerStopsTheEngine) {
    SetUpEngine(0.6, 0.0);
    Fly(50.0f);
    StartRunning(1.0f);
    engine_->power = engine_->filteredPower = 0.0f;
    Run(1);
    EXPECT_FALSE(engine_->IsRunning());
}

TEST_F(PropEngine, AStoppedEngineWindmillsInTheAirflow) {
    // From rest the propeller settles at 1.8 x ctBreak; at 100 m/s and
    // ctBreak 0.6 it turns at 100 / 1.08 = 92.6 (r 0.43): windmilling. With
    // ctBreak 1 it turns at 55.6 (r 0.26): not windmilling.
    const struct {
        double ctBreak;
        bool windmills;
    } cases[] = {{0.6, true}, {1.0, false}};
    for (const auto& c : cases) {
        SetUpEngine(c.ctBreak);
        Fly(100.0f);
        Run(2000);
        EXPECT_FALSE(engine_->IsRunning());
        EXPECT_NEAR(engine_->advanceRatio, 1.8f * static_cast<float>(c.ctBreak), 1e-3f) << c.ctBreak;
        EXPECT_NEAR(engine_->propSpeed, 100.0f / (1.8f * static_cast<float>(c.ctBreak)), 0.1f) << c.ctBreak;
        EXPECT_EQ(engine_->startState == PLN_ENGINE_STATE::kWindmilling, c.windmills) << c.ctBreak;
        EXPECT_EQ(engine_->relativeRpm > 0.4f, c.windmills) << c.ctBreak;
        EXPECT_EQ(engine_->startState == PLN_ENGINE_STATE::kOff, !c.windmills) << c.ctBreak;
        // A windmilling propeller drags: 1.4 x its negative coefficient on a single engine.
        EXPECT_LT(engine_->thrust, 0.0f) << c.ctBreak;
    }
}

TEST_F(PropEngine, OverrunningTooLongWrecksTheEngineOnlyWithTheOption) {
    // Ten times the power on a light propeller: well above rated speed.
    for (const int option : {2, 0}) {
        SetUpEngine(0.6, 10000000.0, 0.02);
        model_.engineOverrunDamage = option;
        Fly(80.0f);
        StartRunning(1.0f);
        int overrunning = -1;
        for (int i = 0; i < 3000 && engine_->strength > 0.0f; ++i) {
            if (overrunning < 0 && engine_->startState == PLN_ENGINE_STATE::kOverrunning)
                overrunning = i;
            Run(1);
        }
        if (option != 0) {
            ASSERT_GE(overrunning, 0);
            EXPECT_EQ(engine_->strength, 0.0f);
            EXPECT_FALSE(engine_->IsRunning());
            EXPECT_EQ(engine_->startState, PLN_ENGINE_STATE::kOff);
            // Entered at step s, wrecked on the first step more than 500 on.
            EXPECT_EQ(model_.stepCount - engine_->overrunStartStep, 502u);
        } else {
            EXPECT_GT(engine_->relativeRpm, 1.02f);
            EXPECT_EQ(engine_->strength, 100.0f);
            EXPECT_TRUE(engine_->IsRunning());
            EXPECT_EQ(engine_->startState, PLN_ENGINE_STATE::kRunning);
        }
    }
}

TEST_F(PropEngine, NegativeGStarvesTheEngine) {
    const struct {
        float load;
        std::uint32_t draw;
        bool stops;
    } cases[] = {
        {778.0f, 0x7F, true},        // 127 + 650 < 778: every draw stops it
        {778.0f, 0, true},           //
        {650.0f, 0, false},          // 0 + 650 is not below 650: never
        {700.0f, 0x32, false},       // 50 + 650 is not below 700
        {700.0f, 0x31, true},        // 49 + 650 is
        {700.0f, 0xFFFFFF80, true},  // only the low seven bits count
    };
    for (const auto& c : cases) {
        SetUpEngine();
        Fly(80.0f);
        StartRunning(0.8f);
        model_.negativeGLoad = c.load;
        SCRIPTED_DRAWS draws({c.draw, c.draw, c.draw});
        engine_->RunEngineModel();
        EXPECT_EQ(!engine_->IsRunning(), c.stops) << c.load << " " << c.draw;
    }
}

TEST_F(PropEngine, TheEndOfTheFlightStopsAndDestroysTheEngine) {
    const struct {
        const char* what;
        std::uint32_t flags;
        int state;
    } cases[] = {
        {"level at rest", PLN_STATE::kLevelAtRest, 1},
        {"flight over", PLN_STATE::kFlightOver, 1},
        {"standing", 0, 3},
    };
    for (const auto& c : cases) {
        SetUpEngine();
        Fly(50.0f);
        StartRunning(0.8f);
        model_.stateFlags |= c.flags;
        model_.flightState = c.state;
        const float thrust = engine_->ComputeThrust(true);
        EXPECT_FALSE(engine_->IsRunning()) << c.what;
        EXPECT_EQ(engine_->strength, 0.0f) << c.what;
        EXPECT_EQ(engine_->propSpeed, 0.0f) << c.what;
        EXPECT_EQ(engine_->startState, PLN_ENGINE_STATE::kOff) << c.what;
        // Only the standing propeller's drag is left.
        EXPECT_FLOAT_EQ(thrust, -0.4f * 1.0f * 2500.0f) << c.what;
    }
}

TEST_F(PropEngine, HeatingRemovesTheThrottleLagOfACoolEngine) {
    const struct {
        std::uint8_t heating;
        float expected;
    } cases[] = {
        {1, 0.9f},                        // cool: the throttle acts at once
        {0, 0.98f * 0.2f + 0.02f * 0.9f}  // off: the lag
    };
    for (const auto& c : cases) {
        SetUpEngine();
        Fly(80.0f);
        StartRunning(0.2f);
        engine_->heatingEnabled = c.heating;
        engine_->appliedThrottle = 0.9f;
        engine_->RunEngineModel();
        EXPECT_FLOAT_EQ(engine_->smoothedThrottle, c.expected) << int{c.heating};
    }
}

}  // namespace
