#include <gtest/gtest.h>

#include <cmath>

#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

constexpr float kDegree = 0.0174532925f;

// A propeller type turning to the right, with the model's state written by
// hand. Without dynamic pressure the filters have no force band, so a
// command within 0.05 of the input that leads back toward neutral is taken
// as it stands.
class Controllers : public FLIGHT_TESTING::TYPE_TEST {
protected:
    void SetUp() override {
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
        w.Set("torqueDirection", 1);
        w.Set("groundCgHeight", 1.5);
        w.Set("gLimitPositive", 8);
        w.Set("gLimitNegative", -4);
        SetUpModel(w);
        model_.simulatedLocally = 1;
        model_.realisticModel = 1;
        model_.flightState = 1;
        model_.loadFactor = 1.0f;
        model_.heightAboveGround = 1000.0f;
        model_.worldPosition[1] = 1000.0;
        model_.dynamicPressure = 0.0f;
    }
    void Bank(float phi) {
        FLIGHT::ATTITUDE& a = model_.attitude;
        a.bank = phi;
        a.absBank = std::fabs(phi);
        a.sinBank = std::sin(phi);
        a.cosBank = std::cos(phi);
        a.inverseCosBank = 1.0f / a.cosBank;
    }
    void Pitch(float theta) {
        FLIGHT::ATTITUDE& a = model_.attitude;
        a.pitchAngle = theta;
        a.absPitch = std::fabs(theta);
        a.sinPitch = std::sin(theta);
        a.cosPitch = std::cos(theta);
    }
};

TEST_F(Controllers, BankForATurnRadius) {
    model_.airflowSpeedSquared = 100.0f * 100.0f;
    EXPECT_EQ(model_.GetBankForTurnRadius(10.0f), model_.GetBankForTurnRadius(100.0f));
    EXPECT_NEAR(model_.GetBankForTurnRadius(2000.0f), std::atan(10000.0f / (9.80665f * 2000.0f)), 1e-6f);
    for (const float speed : {0.0f, 30.0f, 100.0f, 300.0f})
        for (const float radius : {-5.0f, 10.0f, 300.0f, 1e4f, 1e9f}) {
            model_.airflowSpeedSquared = speed * speed;
            const float bank = model_.GetBankForTurnRadius(radius);
            EXPECT_GE(bank, 15.0f * kDegree - 1e-6f) << speed << " " << radius;
            EXPECT_LE(bank, 75.0f * kDegree + 1e-6f) << speed << " " << radius;
        }
}

TEST_F(Controllers, AStalledRollOnlyDamps) {
    model_.stalled = 1;
    model_.rollInput = 0.1f;
    model_.angularVelocity.z = 0.5f;
    Bank(0.3f);
    model_.AutoRoll(-1.0f);
    EXPECT_FLOAT_EQ(model_.rollInput, 0.9f * 0.1f - 0.05f * 0.5f);
}

TEST_F(Controllers, RollTargetsWrapAroundTheCircle) {
    Bank(0.3f);
    model_.angularVelocity.z = 0.02f;
    model_.AutoRoll(2.0f * 3.14159265f + 0.1f);
    const float wrapped = model_.rollInput;
    model_.rollInput = 0.0f;
    model_.AutoRoll(0.1f);
    EXPECT_NEAR(model_.rollInput, wrapped, 1e-8f);  // 2 pi + 0.1 rounds in single precision
    // e = 0.2 below 15 degrees: g = 1.25 x 0.1 x p + 0.025 e.
    EXPECT_FLOAT_EQ(model_.rollInput, -(1.25f * 0.1f * 0.02f + 0.025f * 0.2f));
}

TEST_F(Controllers, NoPitchLimitingCloseToTheGroundInLevelFlight) {
    model_.attitude.up.y = 0.9f;
    model_.heightAboveGround = 1.5f + 3.9f;
    model_.pitchInput = 0.3f;
    for (const std::uint8_t stalled : {0, 1}) {
        model_.stalled = stalled;
        EXPECT_FALSE(model_.LimitPitch(0.3f));
        EXPECT_EQ(model_.pitchInput, 0.3f);
    }
    model_.heightAboveGround = 100.0f;
    EXPECT_TRUE(model_.LimitPitch(0.3f));  // stalled and high: it takes over
}

TEST_F(Controllers, PitchErrorsAreClampedToMinusFiftyPlusForty) {
    Pitch(0.1f);
    model_.HoldPitchAngle(0.1f - 60.0f * kDegree);
    const float sixty = model_.pitchInput;
    model_.pitchInput = 0.0f;
    model_.HoldPitchAngle(0.1f - 40.0f * kDegree);
    EXPECT_EQ(model_.pitchInput, sixty);
    EXPECT_LT(sixty, 0.0f);
}

TEST_F(Controllers, HoldAltitudeAllowsMoreElevatorNearTheStall) {
    const struct {
        float speedOverStall, low, high;
    } cases[] = {{1.0f, -0.65f, 0.8f}, {2.0f, -0.5f, 0.5f}, {2.7f, -0.4f, 0.3f}};
    for (const auto& c : cases) {
        model_.indicatedAirspeed = c.speedOverStall * model_.stallSpeed;
        for (const float bound : {c.low, c.high}) {
            // Far above or below the altitude held: the command rests on its bound.
            const float target = bound > 0.0f ? 2000.0f : 0.0f;
            model_.pitchInput = 0.0f;
            for (int i = 0; i < 300; ++i) model_.HoldAltitude(target);
            EXPECT_NEAR(model_.pitchInput, bound, 1e-4f) << c.speedOverStall;
        }
    }
}

TEST_F(Controllers, AutoRudderIsNoPilotCommand) {
    model_.stepCount = 100;
    model_.lastCommandStep = 7;
    model_.sideslip = 0.05f;
    model_.AutoRudder();
    EXPECT_NE(model_.yawInput, 0.0f);
    EXPECT_EQ(model_.lastCommandStep, 7u);
    model_.RudderToHeading(0.5f, 0.0f);
    EXPECT_EQ(model_.lastCommandStep, 100u);
}

TEST_F(Controllers, YawLaws) {
    model_.angularVelocity.y = 0.3f;
    model_.DampYaw();
    EXPECT_FLOAT_EQ(model_.yawInput, 0.3f * 0.062f);
    model_.yawInput = 0.0f;
    model_.angularVelocity.y = 0.1f;
    model_.HoldYawRate(0.2f);  // D = 0.025, with Y = 0 not against it
    EXPECT_FLOAT_EQ(model_.yawInput, 0.025f);
}

TEST_F(Controllers, TurningInAVerticalClimb) {
    const VECTOR3 v{1.0f, 0.0f, 0.0f};
    model_.attitude.right = VECTOR3{-1.0f, 0.0f, 0.0f};  // C = -1, X = 0
    EXPECT_FALSE(model_.TurnInVerticalClimb(v));
    EXPECT_LT(model_.rollInput, 0.0f);  // against the propeller's turn
    for (const float c : {0.96f, 0.98f}) {
        model_.attitude.right = VECTOR3{c, 0.0f, std::sqrt(1.0f - c * c)};
        EXPECT_EQ(model_.TurnInVerticalClimb(v), c > 0.97f) << c;
    }
}

TEST_F(Controllers, TheHammerheadHoldsFullRudderToEightyDegreesDown) {
    const VECTOR3 v{0.0f, 0.0f, 1.0f};
    model_.yawInput = 0.0f;
    Pitch(60.0f * kDegree);
    model_.FlyHammerheadTurn(v);
    const float full = model_.yawInput;
    EXPECT_LT(full, 0.0f);  // s0 = -1 for a propeller turning right
    for (const float theta : {10.0f, -50.0f, -79.5f}) {
        model_.yawInput = 0.0f;
        Pitch(theta * kDegree);
        model_.FlyHammerheadTurn(v);
        EXPECT_EQ(model_.yawInput, full) << theta;
    }
    model_.yawInput = 0.0f;
    Pitch(-85.0f * kDegree);
    model_.FlyHammerheadTurn(v);
    EXPECT_NEAR(model_.yawInput, 0.25f * 2.0f * -1.0f * (5.0f * kDegree), 1e-5f);
}

}  // namespace
