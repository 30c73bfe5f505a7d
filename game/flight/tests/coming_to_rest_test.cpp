#include <gtest/gtest.h>

#include <cmath>

#include "flight/ground/mounting_element.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

// A plane on its belly (state 3) on flat ground at height 0; its underside
// lies 0.7 m below the reference point.
class ComingToRest : public FLIGHT_TESTING::TYPE_TEST {
protected:
    void SetUp() override {
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
        w.Set("restHeight", 0.8);
        w.Set("length", 9);
        w.Set("dihedral", 0.1);
        w.Set("wingHeight", 0.6);
        GAMEDATA::PHYS_MOUNTING belly;
        belly.fields["bellyDepth"] = {0.7};
        w.SetMounting(belly);
        SetUpModel(w);
        model_.simMode = 3;
        model_.simulatedLocally = 1;
        model_.flightState = 3;
        model_.weight = 2000.0f * 9.81f;
        model_.worldPosition[1] = 0.7;
    }
};

TEST_F(ComingToRest, ASlidingPlaneStopsAfterTwiceTheLimit) {
    int steps = 0;
    for (; steps < 2000; ++steps) {
        model_.groundVelocity = VECTOR3{0.0f, 0.0f, 1.0f};
        model_.UpdateAirVelocity();
        if (!model_.StepAtRest())
            break;
        ASSERT_GE(model_.surfaceSpeed, 0.5f);
    }
    EXPECT_EQ(steps, 1201);  // settleSteps 0 .. 1200 go on (L = 600)
}

TEST_F(ComingToRest, UnequalWingsRollOnlyWhenSlow) {
    auto RollMoment = [this](float groundSpeed) {
        model_.angularVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
        model_.groundSpeed = groundSpeed;
        model_.ApplyRestMoments();
        return model_.moment.z;
    };
    const float equal = RollMoment(1.4f);
    EXPECT_EQ(RollMoment(1.6f), equal);
    model_.leftWingArea = model_.rightWingArea + 10.0f;
    EXPECT_EQ(RollMoment(1.6f), equal);
    // 10 m2 more on the left: the roll moment falls by 10 x the roll inertia / the wing area.
    EXPECT_FLOAT_EQ(RollMoment(1.4f), equal - 10.0f * 2000.0f * (1.0f / 16.0f));
}

TEST_F(ComingToRest, SettlingKeepsOnlyAWeakWind) {
    const struct {
        VECTOR3 wind;
        bool kept;
    } cases[] = {{{11.0f, 0.0f, 0.0f}, false}, {{6.0f, 0.0f, 8.0f}, true}, {{3.0f, 1.0f, 2.0f}, true}};
    for (const auto& c : cases) {
        model_.windVelocity = c.wind;
        model_.SettleAtRest();
        EXPECT_EQ(model_.windVelocity.x, c.kept ? c.wind.x : 0.0f);
        EXPECT_EQ(model_.windVelocity.z, c.kept ? c.wind.z : 0.0f);
    }
    EXPECT_EQ(model_.flightState, 3);
    EXPECT_EQ(model_.stateFlags & 0xE0000040u, 0xE0000040u);
    EXPECT_EQ(model_.groundFlags & 1, 1);
}

TEST_F(ComingToRest, OverWaterTheWreckLiesLowerThanItsWings) {
    model_.groundHeight = 5.0f;
    model_.overWater = 1;
    model_.stateFlags = PLN_STATE::kFlightOver;  // the step that follows leaves it where it was laid
    model_.SettleAtRest();
    EXPECT_EQ(model_.worldPosition[1], static_cast<double>(5.0f - 0.5f * 0.6f));
    // On a ship's deck the water does not count.
    model_.onShipDeck = 1;
    model_.SettleAtRest();
    EXPECT_EQ(model_.worldPosition[1], static_cast<double>(5.0f - model_.Mounting()->restDepth));
}

TEST_F(ComingToRest, ALaidDownWreckComesToRest) {
    model_.angularVelocity = VECTOR3{0.3f, 0.2f, 0.1f};
    model_.groundVelocity = VECTOR3{4.0f, 0.0f, 3.0f};
    model_.SettleAtRest();
    EXPECT_EQ(model_.groundSpeed, 0.0f);
    EXPECT_NEAR(std::fabs(model_.attitude.bank), 0.1f, 0.005f);  // on one wing's dihedral (one step on)
    int steps = 0;
    while (steps < 700 && model_.StepAtRest()) ++steps;
    EXPECT_LT(steps, 602);
    EXPECT_EQ(model_.flightState, 3);  // at rest on its belly, not crashed
}

}  // namespace
