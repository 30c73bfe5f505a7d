/*
 * Checks the state that PlaceFlightModel leaves behind, before any step is run. In the air the
 * model gets its speed, air values and a cruise throttle, and its engines are already running; on
 * the ground or a deck it gets the surface's height, the resting attitude and stopped engines. The
 * fixture builds a small type for propellers or jets, while the engine test builds its own with
 * two engines and a mounting. Setup has to succeed first, since a model without it refuses to be
 * placed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flight/data/phys_data.h"
#include "flight/engines/engine_element.h"
#include "flight/engines/prop_engine.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

class PlanePlacement : public FLIGHT_TESTING::TYPE_TEST {
protected:
    // Kind 1 gives propeller engines and kind 2 jets. The economy rpm shows up as the throttle of
    // jets in the air, the ground throttle and rest pitch in a placement on the ground.
    void SetUpType(int engineKind) {
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
        w.Set("engineKind", engineKind);
        w.Set("economyRpm", 0.7);
        w.Set("groundThrottle", 0.1);
        w.Set("restPitch", 0.2);
        SetUpModel(w);
    }
};

TEST_F(PlanePlacement, InTheAirAtTwelveThousandMetres) {
    SetUpType(1);
    const double position[3] = {10.0, 12000.0, -5.0};
    const VECTOR3 forward{1.0f, 0.5f, 0.0f};  // the climb is levelled
    ASSERT_EQ(model_.PlaceFlightModel(1, position, &forward, nullptr, nullptr, false), 1);
    EXPECT_EQ(model_.flightState, 1);
    EXPECT_NEAR(model_.airDensity, 0.2336f, 1e-4f);  // kept through the velocity setters
    EXPECT_NEAR(model_.attitude.forward.x, 1.0f, 1e-6f);
    EXPECT_NEAR(model_.groundVelocity.x, 110.0f, 1e-3f);  // the cruise speed
    // The divisor is the speed of sound, about 295 m/s at this height, so the Mach number comes to
    // about 0.373.
    EXPECT_NEAR(model_.mach, 110.0f / std::sqrt(402.0f * 216.65f), 1e-4f);
    EXPECT_FLOAT_EQ(model_.throttleCommand, 0.81f);
    EXPECT_EQ(model_.worldPosition[1], 12000.0);
}

TEST_F(PlanePlacement, JetsTakeTheirEconomyRpm) {
    SetUpType(2);
    const double position[3] = {0.0, 500.0, 0.0};
    // A given velocity takes the place of the cruise speed. With no forward vector the nose points
    // along it, so the whole 80 m/s appears on the body's z axis.
    const VECTOR3 velocity{0.0f, 0.0f, 80.0f};
    ASSERT_EQ(model_.PlaceFlightModel(1, position, nullptr, nullptr, &velocity, false), 1);
    EXPECT_FLOAT_EQ(model_.throttleCommand, 0.7f);
    EXPECT_FLOAT_EQ(model_.bodyVelocity.z, 80.0f);
}

TEST_F(PlanePlacement, OnTheGroundAndOnADeck) {
    SetUpType(1);
    const double position[3] = {0.0, -3.0, 0.0};
    const VECTOR3 forward{0.0f, 0.0f, -2.0f};
    model_.groundHeight = 1.0f;
    ASSERT_EQ(model_.PlaceFlightModel(0, position, &forward, nullptr, nullptr, false), 1);
    EXPECT_EQ(model_.flightState, 0);
    EXPECT_EQ(model_.worldPosition[1], 1.0);  // not below the ground
    // The forward vector is normalised and then pitched up by the rest pitch of 0.2 radians: (0,
    // 0, -2) becomes about (0, 0.199, -0.980). With the nose along -z the right wing points along
    // -x.
    EXPECT_NEAR(model_.attitude.forward.z, -std::cos(0.2f), 1e-3f);
    EXPECT_NEAR(model_.attitude.forward.y, std::sin(0.2f), 1e-3f);
    EXPECT_NEAR(model_.attitude.right.x, -1.0f, 1e-3f);
    EXPECT_EQ(model_.groundVelocity.z, 0.0f);
    EXPECT_EQ(model_.mach, 0.0f);
    EXPECT_FLOAT_EQ(model_.throttleCommand, 0.1f);
    // On a deck the plane keeps the deck's motion and height.
    model_.SetPlatformMotion(VECTOR3{0.0f, 0.0f, 12.0f}, VECTOR3{0.0f, 0.0f, 1.0f}, false, false);
    model_.deckHeight = 15.0f;
    ASSERT_EQ(model_.PlaceFlightModel(0, position, &forward, nullptr, nullptr, true), 1);
    EXPECT_EQ(model_.onShipDeck, 1);
    EXPECT_EQ(model_.groundFlags, 8);
    EXPECT_EQ(model_.groundVelocity.z, 12.0f);
    // The deck stands 15 above the ground height of 1, which gives 16; the height of -3 that was
    // passed in plays no part.
    EXPECT_EQ(model_.worldPosition[1], 16.0);
}

TEST(PlanePlacementEngines, RunningInTheAirStandingStillOnTheGround) {
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind == 2 ? "jets" : "propellers");
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
        w.Set("engineKind", kind);
        w.Set("engineCount", 2);
        w.Set("ratedRpmFraction", 0.9);
        w.Set("nominalPropSpeed", 240);
        w.Set("engineFlowFactor", 1.2);
        w.Set("economyRpm", 0.7);
        w.Set("groundThrottle", 0.1);
        GAMEDATA::PHYS_MOUNTING mounting;
        mounting.fields["mainDrop"] = {1.2};
        mounting.fields["mainTravel"] = {0.4};
        w.SetMounting(mounting);
        // The image and its view are declared before the model, so they outlive it.
        const std::string image = FLIGHT_TESTING::Image(w);
        const PLN_PHYS_DATA data = FLIGHT_TESTING::View(image);
        PLN_PHYS model;
        ASSERT_TRUE(model.Setup(&data));
        const double air[3] = {0.0, 2000.0, 0.0};
        ASSERT_EQ(model.PlaceFlightModel(1, air, nullptr, nullptr, nullptr, false), 1);
        for (int slot = 0; slot < 2; ++slot) {
            const PLN_ENGINE* engine = model.EngineAt(slot);
            ASSERT_NE(engine, nullptr);
            EXPECT_TRUE(engine->IsRunning());
            EXPECT_EQ(engine->startState, PLN_ENGINE_STATE::kRunning);
            if (kind == 2) {
                EXPECT_FLOAT_EQ(engine->GetThrottle(), 0.7f);
                // The rpm fraction is the relative rpm scaled by the type's rated fraction: 0.7 *
                // 0.9 = 0.63.
                EXPECT_FLOAT_EQ(engine->rpmFraction, 0.7f * 0.9f);
                EXPECT_FLOAT_EQ(engine->relativeRpm, 0.7f);
            } else {
                const auto* prop = dynamic_cast<const PLN_PROP_ENGINE*>(engine);
                ASSERT_NE(prop, nullptr);
                EXPECT_FLOAT_EQ(prop->GetThrottle(), 0.81f);
                // Propellers start at a relative rpm of 0.8 whatever the type's economy rpm: 0.8 *
                // 0.9 = 0.72 of full rpm, which times 240 is a propeller speed of 172.8. The
                // previous and filtered values equal the current ones, so the first step sees no
                // jump.
                EXPECT_FLOAT_EQ(prop->rpmFraction, 0.8f * 0.9f);
                EXPECT_FLOAT_EQ(prop->prevRpmFraction, 0.8f * 0.9f);
                EXPECT_FLOAT_EQ(prop->relativeRpm, 0.8f);
                EXPECT_FLOAT_EQ(prop->propSpeed, 0.8f * 0.9f * 240.0f);
                EXPECT_FLOAT_EQ(prop->power, 0.75f * 1.2f);
                EXPECT_FLOAT_EQ(prop->filteredPower, 0.75f * 1.2f);
            }
        }
        // On the ground the engines stand still at idle and the wheels
        // (1.2 m below, struts half in of 0.4) touch the ground.
        model.groundHeight = 1.0f;
        const double ground[3] = {0.0, 0.0, 0.0};
        // The same model is placed again, so this placement has to stop engines that the first one
        // left running.
        ASSERT_EQ(model.PlaceFlightModel(0, ground, nullptr, nullptr, nullptr, false), 1);
        // Ground height 1.0, plus the wheel drop of 1.2, less half the strut travel, 0.2, gives
        // 2.0.
        EXPECT_DOUBLE_EQ(model.worldPosition[1], 2.0);
        EXPECT_FLOAT_EQ(model.GetThrottle(0), 0.1f);
        for (int slot = 0; slot < 2; ++slot) {
            const PLN_ENGINE* engine = model.EngineAt(slot);
            EXPECT_FALSE(engine->IsRunning());
            EXPECT_EQ(engine->startState, PLN_ENGINE_STATE::kOff);
            EXPECT_EQ(engine->rpmFraction, 0.0f);
            EXPECT_EQ(engine->relativeRpm, 0.0f);
            // The cast is null for jets, which have no propeller speed to check.
            if (const auto* prop = dynamic_cast<const PLN_PROP_ENGINE*>(engine)) {
                EXPECT_EQ(prop->propSpeed, 0.0f);
            }
        }
    }
}

TEST_F(PlanePlacement, NothingMovesWithoutAPlaceOrAModel) {
    SetUpType(1);
    const double position[3] = {0.0, 100.0, 0.0};
    EXPECT_EQ(model_.PlaceFlightModel(1, nullptr, nullptr, nullptr, nullptr, false), 0);
    // An unknown state is refused with 0 as well, yet it has already been stored: the next line
    // finds 5 in flightState.
    EXPECT_EQ(model_.PlaceFlightModel(5, position, nullptr, nullptr, nullptr, false), 0);
    EXPECT_EQ(model_.flightState, 5);
    PLN_PHYS failed;
    EXPECT_FALSE(failed.Setup(nullptr));
    EXPECT_EQ(failed.PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false), 0);
}

}  // namespace
