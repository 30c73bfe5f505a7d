#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "flight/data/phys_data.h"
#include "flight/engines/engine_element.h"
#include "flight/engines/prop_engine.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

// A flying plane on the realistic level in still air with nothing turning:
// every moment term is 0 unless a case gives it a cause.
class FlightMoments : public FLIGHT_TESTING::TYPE_TEST {
protected:
    void SetUpType(int engines, double ctZero = 0.0) {
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
        w.Set("ctZero", ctZero);
        w.Set("propKind", 1);
        w.Set("tailArm", 5);
        w.Set("engineKind", 1);
        w.Set("engineCount", engines);
        w.Set("engineSpan", 2);
        w.Set("wingCount", 1);
        w.Set("stabilizerArea", 3);
        w.Set("wingMomentZero", 0.05);
        SetUpModel(w);
        model_.flightState = 1;
        model_.level = 2;
        model_.realisticModel = 1;
        model_.bodyVelocity = VECTOR3{0.0f, 0.0f, 80.0f};
        model_.indicatedAirspeed = model_.airflowSpeed = 80.0f;
    }
};

TEST_F(FlightMoments, PitchDeadBandAndLimits) {
    SetUpType(1);
    const float L0 = 4.0f;  // realistic
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inertia = model_.pitchInertia;
    const struct {
        const char* what;
        float tailMoment;  // tailArm x tailLift
        float pitchInput;  // the trim is 0
        float expected;
    } cases[] = {
        {"trimmed, small", 3.0f * L0, 0.04f, 0.0f},
        {"untrimmed, small", 3.0f * L0, 0.1f, 3.0f * L0 * (1.0f - 0.02f * 17.0f)},
        {"ten L0", 10.0f * L0, 0.1f, 10.0f * L0 * 0.8f},
        {"trimmed, ten L0", 10.0f * L0, 0.0f, 10.0f * L0 * 0.8f},
        {"beyond the band", 30.0f * L0, 0.0f, 30.0f * L0},
        {"50 x inertia", 50.0f * inertia, 0.0f, 45.0f * inertia},
        {"-50 x inertia", -50.0f * inertia, 0.0f, -45.0f * inertia},
        {"infinite", inf, 0.0f, 0.0f},
        {"not a number", nan, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        model_.tailLift = c.tailMoment / 5.0f;
        model_.pitchInput = c.pitchInput;
        model_.ComputeMoments();
        EXPECT_NEAR(model_.moment.x, c.expected, std::fabs(c.expected) * 1e-5f + 1e-4f) << c.what;
        EXPECT_EQ(model_.moment.y, 0.0f) << c.what;
    }
}

TEST_F(FlightMoments, AsymmetricThrustOfFourEngines) {
    // Each engine's thrust is its propeller's: rho n^2 x ctZero at rest in
    // still air (rho 1, ctZero 10), so propeller speed n gives 10 n^2.
    const auto turn = [this](int slot, float n) {
        auto* engine = static_cast<PLN_PROP_ENGINE*>(model_.EngineAt(slot));
        engine->running = 1;
        engine->relativeRpm = 1.0f;
        engine->propSpeed = n;
    };
    const auto setUp = [this](int engines) {
        SetUpType(engines, 10.0);
        model_.airDensity = 1.0f;
    };
    setUp(4);
    turn(2, 10.0f);
    model_.ComputeMoments();
    EXPECT_FLOAT_EQ(model_.moment.y, 2.0f * 1000.0f * 2.0f);
    // Two engines: the difference of the two.
    setUp(2);
    turn(0, 10.0f);
    turn(1, 5.0f);
    model_.ComputeMoments();
    EXPECT_FLOAT_EQ(model_.moment.y, 750.0f * 2.0f);
}

TEST_F(FlightMoments, LostStabiliserHalves) {
    SetUpType(1);
    model_.dynamicPressure = 100.0f;
    model_.ComputeMoments();
    const VECTOR3 intact = model_.moment;
    // X = X0 x area x 0.04 / (halves left + 0.1 x area), X0 = 0.05 x (16 + 0.1) x 100
    const float X0 = 0.05f * 16.1f * 100.0f;
    const struct {
        std::uint16_t sections;
        float left, right;  // stabiliser areas left
        float pitchHalves;  // X counted this often
        float roll;         // T in X
    } cases[] = {
        {0x4, 0.0f, 1.5f, 1.0f, -1.0f}, {0x8, 1.5f, 0.0f, 1.0f, 1.0f}, {0xc, 0.0f, 0.0f, 2.0f, 0.0f}};
    for (const auto& c : cases) {
        model_.pendingSectionMask = c.sections;
        model_.leftStabilizerArea = c.left;
        model_.rightStabilizerArea = c.right;
        model_.ComputeMoments();
        const float X = X0 * 3.0f * 0.04f / (c.left + c.right + 0.3f);
        EXPECT_NEAR(model_.moment.x - intact.x, c.pitchHalves * X, 1e-2f) << c.sections;
        EXPECT_NEAR(model_.moment.z - intact.z, c.roll * X, 1e-2f) << c.sections;
    }
}

}  // namespace
