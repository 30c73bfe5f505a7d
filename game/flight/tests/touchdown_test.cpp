#include <gtest/gtest.h>

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/plane_physics.h"
#include "mounting_fixture.h"

namespace {

using namespace FLIGHT_TESTING;

// The fighter of the ground tests (10 m span, 9 m long) at its standing
// pitch over level ground, the vertical speed taken from the ground
// velocity as in the first ten steps.
class Touchdown : public ::testing::TestWithParam<std::int32_t> {
protected:
    void SetUp() override {
        image_ = Image(FighterType(GetParam()));
        data_ = View(image_);
        ASSERT_TRUE(model_.Setup(&data_));
        mounting_ = model_.Mounting();
        model_.simulatedLocally = 1;
        model_.SetGearDown();
        model_.stepCount = 5;
        model_.weight = 26487.0f;
        Stand();
    }

    // Nose up by the standing pitch, the lowest wheels just on the ground.
    void Stand() {
        const float p = mounting_->StandPitch();
        FLIGHT::ATTITUDE& a = model_.attitude;
        a.forward = VECTOR3{0.0f, std::sin(p), std::cos(p)};
        a.up = VECTOR3{0.0f, std::cos(p), -std::sin(p)};
        a.right = VECTOR3{1.0f, 0.0f, 0.0f};
        At(0.0);
        mounting_->SelectContacts();
        onTheWheels_ = -static_cast<double>(mounting_->restDepth);
        At(onTheWheels_);
    }

    void At(double height) {
        model_.worldPosition[1] = height;
        model_.heightAboveGround = static_cast<float>(height);
        model_.previousHeightAboveGround = static_cast<float>(height);
        mounting_->ResetMounting();
    }

    std::int32_t Arrive(std::int32_t state, float verticalSpeed) {
        model_.flightState = state;
        model_.groundVelocity.y = verticalSpeed;
        return mounting_->UpdateFlightState();
    }

    std::string image_;
    PLN_PHYS_DATA data_;
    PLN_PHYS model_;
    PLN_MOUNTING* mounting_ = nullptr;
    double onTheWheels_ = 0.0;
};

TEST_P(Touchdown, ArrivalSpeedLimits) {
    struct CASE {
        bool limitOption;
        float verticalSpeed;
        std::int32_t expected;
    };
    const float soft = model_.softTouchdown, crash = model_.crashTouchdown;
    const CASE cases[] = {
        {true, -1.0f, 0},   {true, -(soft + 0.1f), 3}, {true, -(crash + 0.1f), 4}, {false, -(soft + 0.1f), 0},
        {false, -14.9f, 0}, {false, -15.1f, 3},        {false, -20.1f, 4},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.verticalSpeed);
        model_.touchDownSpeedLimit = c.limitOption ? 1 : 0;
        model_.stateFlags = 0;
        EXPECT_EQ(Arrive(1, c.verticalSpeed), c.expected);
        EXPECT_EQ(model_.flightState, c.expected);
    }
}

TEST_P(Touchdown, PlacedOnADeckIsNotCrashedBySpeedWithTheOptionOff) {
    model_.touchDownSpeedLimit = 0;
    model_.groundFlags = 0x100;
    EXPECT_EQ(Arrive(0, -25.0f), 0);
    model_.groundFlags = 0;
    EXPECT_EQ(Arrive(0, -20.5f), 4);
}

TEST_P(Touchdown, LandingAndHardArrival) {
    // Touching within the tolerance lands; deeper than twice it is a hard arrival.
    EXPECT_EQ(Arrive(1, -1.0f), 0);
    EXPECT_EQ(model_.stateFlags & PLN_STATE::kGearLost, 0u);
    At(onTheWheels_ - 0.2);
    EXPECT_EQ(Arrive(2, -1.0f), 3);
    // A little above the ground it still flies.
    At(onTheWheels_ + 0.5);
    EXPECT_EQ(Arrive(1, -1.0f), 1);
}

TEST_P(Touchdown, DitchingAfterStepFifteen) {
    model_.overWater = 1;
    model_.stepCount = 15;
    model_.previousHeightAboveGround = static_cast<float>(onTheWheels_);
    EXPECT_EQ(Arrive(0, 0.0f), 0);
    model_.stepCount = 16;
    EXPECT_EQ(Arrive(0, 0.0f), 3);
    // Not on a deck's water.
    model_.stateFlags = 0;
    model_.onShipDeck = 1;
    EXPECT_EQ(Arrive(0, 0.0f), 0);
}

TEST_P(Touchdown, HighAboveTheGroundFlies) {
    At(10.5);  // more than the span
    EXPECT_EQ(Arrive(0, 0.0f), 1);
    EXPECT_EQ(Arrive(3, 0.0f), 3);
    At(9.5);  // above the length, climbing: left alone
    EXPECT_EQ(Arrive(2, 1.0f), 2);
}

TEST_P(Touchdown, LiftOffClearsTheContacts) {
    // Rolling far below its stall speed a plane bumped off the ground stays
    // on its wheels; at take-off speed it lifts off.
    model_.groundFlags = 0x4;
    model_.indicatedAirspeed = 0.4f * model_.stallSpeed;
    EXPECT_NE(Arrive(0, 0.0f), 1);
    model_.flightState = 0;
    model_.indicatedAirspeed = model_.stallSpeed;
    mounting_->contactForce = VECTOR3{1.0f, 2.0f, 3.0f};
    mounting_->pointForce[1] = VECTOR3{0.0f, 5.0f, 0.0f};
    model_.settleSteps = 7;
    model_.groundFlags = 0x4;
    EXPECT_EQ(Arrive(0, 0.0f), 1);
    EXPECT_EQ(model_.groundFlags & 0x4, 0);
    EXPECT_EQ(mounting_->contactForce.y, 0.0f);
    EXPECT_EQ(mounting_->pointForce[1].y, 0.0f);
    EXPECT_EQ(model_.settleSteps, 0);
    // Settling, the lift-off needs the lowest point 0.6 m up (a fighter).
    model_.groundFlags = 0x4;
    EXPECT_EQ(Arrive(3, 0.0f), 3);
    At(onTheWheels_ + 0.7);
    model_.groundFlags = 0x4;
    EXPECT_EQ(Arrive(3, 0.0f), 1);
}

TEST_P(Touchdown, CrashEffects) {
    model_.touchDownSpeedLimit = 1;
    model_.flapStage = 1;
    model_.flapFraction = 0.5f;
    model_.gearMotion = 1;
    model_.crewAlive = 1;
    EXPECT_EQ(Arrive(0, -30.0f), 4);  // upright
    const std::uint32_t legs = PLN_STATE::kGearLeg1Lost | PLN_STATE::kGearLeg1Lost << 1 |
                               (GetParam() == kElemThreePointMounting ? PLN_STATE::kGearLeg1Lost << 2 : 0u);
    EXPECT_EQ(model_.stateFlags, legs | PLN_STATE::kLevelAtRest | PLN_STATE::kPilotDead);
    EXPECT_EQ(model_.groundFlags & 0x1, 0x1);
    EXPECT_EQ(model_.crewAlive, 0);
    EXPECT_EQ(model_.flapStage, 0);
    EXPECT_EQ(model_.flapFraction, 0.0f);
    EXPECT_EQ(model_.gearMotion, 0);

    // Inverted: only the level-at-rest bit, and the pilot dies.
    model_.stateFlags = 0;
    model_.groundFlags = 0;
    model_.attitude.up = VECTOR3{0.0f, -1.0f, 0.0f};
    model_.crewAlive = 1;
    EXPECT_EQ(Arrive(0, -30.0f), 4);
    EXPECT_EQ(model_.stateFlags, PLN_STATE::kLevelAtRest | PLN_STATE::kPilotDead);
    EXPECT_EQ(model_.groundFlags & 0x1, 0);

    // Bit 0x8: the flight is over, the pilot unhurt.
    model_.attitude.up = VECTOR3{0.0f, 1.0f, 0.0f};
    model_.stateFlags = PLN_STATE::kBurnOutSparesPilot;
    model_.crewAlive = 1;
    EXPECT_EQ(Arrive(0, 0.0f), 4);
    EXPECT_EQ(model_.stateFlags & (PLN_STATE::kPilotDead | PLN_STATE::kPilotWounded), 0u);
    EXPECT_EQ(model_.crewAlive, 1);
}

TEST_P(Touchdown, BellyLandingWoundsAFastPilot) {
    model_.touchDownSpeedLimit = 1;
    for (const float speed : {19.0f, 21.0f}) {
        model_.stateFlags = 0;
        model_.groundSpeed = speed;
        EXPECT_EQ(Arrive(0, -(model_.softTouchdown + 0.1f)), 3);
        EXPECT_EQ((model_.stateFlags & PLN_STATE::kPilotWounded) != 0, speed > 20.0f) << speed;
        EXPECT_EQ(model_.stateFlags & PLN_STATE::kPilotDead, 0u);
    }
}

TEST_P(Touchdown, MissingUndercarriage) {
    // A lost main leg puts a rolling plane on its belly.
    model_.stateFlags = PLN_STATE::kGearLeg1Lost << 1;
    EXPECT_EQ(Arrive(0, 0.0f), 3);
    // A leg not quite out counts as missing too.
    model_.stateFlags = 0;
    model_.gearLegExtension[0] = static_cast<std::int16_t>(model_.gearTimes[0] - 1);
    EXPECT_EQ(Arrive(0, 0.0f), 3);
}

TEST_P(Touchdown, TooLowIsPushedOutEarlyAndCrashesLater) {
    GAMEDATA::PHYS_DATA_WRITER w = FighterType(GetParam());
    w.Set("restHeight", 2.0);
    image_ = Image(w);
    data_ = View(image_);
    ASSERT_TRUE(model_.Setup(&data_));
    mounting_ = model_.Mounting();
    model_.SetGearDown();
    Stand();  // below 0.8 x 2.0
    model_.stepCount = 14;
    EXPECT_EQ(Arrive(0, 0.0f), 0);
    ASSERT_LT(onTheWheels_, 1.6);
    EXPECT_NEAR(model_.worldPosition[1], onTheWheels_ + (1.6 - onTheWheels_) * 0.5, 1e-5);
    EXPECT_FLOAT_EQ(model_.heightAboveGround, static_cast<float>(model_.worldPosition[1]));
    At(onTheWheels_);
    model_.stepCount = 15;
    EXPECT_EQ(Arrive(0, 0.0f), 4);
}

TEST_P(Touchdown, WingTipStrike) {
    // Banked 35 degrees onto the left tip at 50 m/s.
    model_.groundSpeed = 50.0f;
    model_.sectionValues[0] = model_.pendingSectionValues[0] = -5.0f;
    const float s = std::sin(0.61086524f), c = std::cos(0.61086524f);
    model_.attitude.forward = VECTOR3{0.0f, 0.0f, 1.0f};
    model_.attitude.up = VECTOR3{-s, c, 0.0f};
    model_.attitude.right = VECTOR3{c, s, 0.0f};
    model_.worldPosition[1] = 1.8;
    mounting_->UpdateGroundFrame();
    EXPECT_EQ(Arrive(0, 0.0f), 0);
    ASSERT_EQ(mounting_->contactList[0], 2);
    EXPECT_FLOAT_EQ(model_.pendingSectionValues[0], (-5.0f - 2.8f) * 0.35f);
    EXPECT_EQ(model_.pendingSectionMask, 0x1);
    EXPECT_EQ(model_.stateFlags, 0u);  // nothing else in that call
    // With the wing already that short the other rules run: the bank tips the plane.
    model_.sectionValues[0] = -2.9f;
    model_.pendingSectionMask = 0;
    EXPECT_EQ(Arrive(0, 0.0f), 3);
    EXPECT_EQ(model_.pendingSectionMask, 0);
}

TEST_P(Touchdown, FinishingTheGroundStepRunsDownTheWheels) {
    model_.wheelSpin[0] = model_.wheelSpin[2] = 10.0f;
    model_.wheelBrake = 0.5f;
    model_.flightState = 0;
    model_.groundFlags = 0x4;
    model_.indicatedAirspeed = model_.stallSpeed;
    model_.simulatedLocally = 0;  // a replica only reselects its contacts
    model_.FinishGroundStep();
    EXPECT_FLOAT_EQ(model_.wheelSpin[0], 8.8f);
    EXPECT_FLOAT_EQ(model_.wheelSpin[2], 8.8f);
    EXPECT_EQ(model_.flightState, 0);
    model_.simulatedLocally = 1;
    model_.FinishGroundStep();
    EXPECT_EQ(model_.flightState, 1);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, Touchdown,
                         ::testing::Values(kElemTwoPointMounting, kElemThreePointMounting));

}  // namespace
