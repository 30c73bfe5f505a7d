/*
 * Checks how PLN_FUEL tanks respond to hits, leaks, fire, the loss of a wing and repair, on a
 * model set up from generated data. A tank's own fields (strength, contents, leaking, burning) are
 * mirrored in the model's fuelGroupContent, stateFlags and fireSteps, so the tests change one
 * side, call Update, ApplyHit or Repair, and read both. Hit outcomes depend on random draws, which
 * are scripted, so the number and order of draws are part of the behaviour checked.
 */
#include <gtest/gtest.h>

#include "flight/elements/effect_sources.h"
#include "flight/elements/fuel_tank.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

using namespace FLIGHT_TESTING;

// A left wing tank of 200 kg (group A, 150 hit points) and a fuselage tank
// of 100 kg (group D) in a body.
class FuelTankDamage : public TYPE_TEST {
protected:
    void SetUp() override {
        GAMEDATA::PHYS_DATA_WRITER w = BasicType(2700);
        w.Set("fuelCapacity", 300);
        w.Set("defaultFuel", 300);
        GAMEDATA::PHYS_ELEMENT body = Element(kElemFuselage, 7);
        GAMEDATA::PHYS_ELEMENT wing = Element(kElemFuelTank, 1);
        wing.SetParamFloat(200.0f);
        wing.hitPoints = 150;
        wing.position[0] = -2.0f;
        GAMEDATA::PHYS_ELEMENT main = Element(kElemFuelTank, 0);
        main.SetParamFloat(100.0f);
        main.position[1] = 0.5f;
        // The list copies both elements, so their parameters, hit points and positions must be set
        // before this line.
        body.children = {wing, main};
        w.AddElement(body);
        SetUpModel(w);
        wing_ = static_cast<PLN_FUEL*>(model_.FindDescendant(kElemFuelTank, 1));
        main_ = static_cast<PLN_FUEL*>(model_.FindDescendant(kElemFuelTank, 0));
        ASSERT_NE(wing_, nullptr);
        ASSERT_NE(main_, nullptr);
        // Update carries the group's content into the tank, so the tests start with both sides in
        // step.
        wing_->Update();
        main_->Update();
    }

    // A hit of kind 1 leaving the wing tank at strength s (a loss of 0.2).
    bool HitTo(PLN_FUEL& tank, float s) {
        // For s = 50 the tank is set to 50.2, and the hit's loss of 0.2 brings it to the strength
        // the case names.
        tank.strength = s + 0.2f;
        return tank.ApplyHit(0.2f, 1, nullptr);
    }

    PLN_FUEL* wing_ = nullptr;
    PLN_FUEL* main_ = nullptr;
};

// The first draw decides penetration: 4 & 3 = 0 goes through, 1 & 3 = 1 does not. A penetrating
// hit takes two more draws. With r2 = 4, 4 & 3 is 0 but 4 & 7 is not, which gives a fire; with r2
// = 8 both are 0, and an even r3 explodes.
TEST_F(FuelTankDamage, HitsByTheirDraws) {
    ASSERT_TRUE(wing_->LeftTank());
    ASSERT_FALSE(wing_->FuselageTank());
    ASSERT_TRUE(main_->FuselageTank());
    struct CASE {
        const char* what;
        float strength;
        std::vector<std::uint32_t> draws;
        bool leaking, burning, over;
    };
    // 150 hit points: M = 7, H = 3.
    const CASE cases[] = {
        {"not penetrated (r1 & 3): a leak", 50.0f, {1}, true, false, false},
        {"not penetrated, strong, r1 & 3 set: nothing", 90.0f, {1}, false, false, false},
        {"penetrated, r2 & 3 = 0: a fire", 50.0f, {4, 4, 1}, false, true, false},
        {"penetrated, r2 & 7 = 0 and r3 even: explodes", 50.0f, {4, 8, 2}, false, false, true},
        {"penetrated, r2 & 7 = 0 but r3 odd: a fire", 50.0f, {4, 8, 3}, false, true, false},
        {"penetrated, no fire, no leak", 50.0f, {4, 1, 1}, false, false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed between cases: the exploding one sets kFlightOver and the next expects it clear.
        // It runs before the script is installed, so draws made by the repair would not count.
        model_.Repair(1);
        const SCRIPTED_DRAWS draws(c.draws);
        ASSERT_TRUE(HitTo(*wing_, c.strength));
        // Catches an added or dropped draw even when the outcome happens to be the same.
        EXPECT_EQ(SCRIPTED_DRAWS::Taken(), c.draws.size());
        EXPECT_EQ(wing_->IsLeaking(), c.leaking);
        EXPECT_EQ(wing_->IsBurning(), c.burning);
        EXPECT_EQ((model_.stateFlags & PLN_STATE::kFlightOver) != 0, c.over);
        EXPECT_EQ((model_.stateFlags & FLIGHT::kLeftLeak) != 0, c.leaking);
        EXPECT_EQ((model_.stateFlags & FLIGHT::kLeftFire1) != 0, c.burning);
    }
    // The sources sit under the tank.
    wing_->SetBurning(true);
    const VECTOR3& fire = model_.effectPositions[FLIGHT::EffectIndex(FLIGHT::kLeftFire1)];
    EXPECT_FLOAT_EQ(fire.x, -2.0f);
    EXPECT_FLOAT_EQ(fire.y, -0.2f);
}

TEST_F(FuelTankDamage, AnEmptyTankTakesNothingFromAHit) {
    // 0.05 kg already counts as empty for a hit.
    model_.fuelGroupContent[kFuelGroupA] = 0.05f;
    wing_->Update();
    // Three zeros would penetrate and explode a tank with fuel in it, so a missed emptiness check
    // could not pass unnoticed.
    const SCRIPTED_DRAWS draws({0, 0, 0});
    ASSERT_TRUE(HitTo(*wing_, 5.0f));
    EXPECT_EQ(SCRIPTED_DRAWS::Taken(), 0u);
    EXPECT_FALSE(wing_->IsLeaking() || wing_->IsBurning());
    EXPECT_EQ(model_.stateFlags & (PLN_STATE::kFlightOver | PLN_STATE::kFires), 0u);
}

TEST_F(FuelTankDamage, LeakDrainsTheGroup) {
    struct CASE {
        float content, left;
    };
    // One update leaks 0.1 kg at this strength, and a remainder smaller than that ends at exactly
    // 0. The emptying case has to stay last, because the checks after the loop read the state it
    // leaves.
    for (const CASE c : {CASE{200.0f, 199.9f}, CASE{0.0005f, 0.0f}}) {
        model_.fuelGroupContent[kFuelGroupA] = c.content;
        wing_->strength = 40.0f;
        // Set directly on the tank, so the model's smoke flag must be set by hand as well.
        wing_->leaking = true;
        model_.stateFlags |= FLIGHT::kLeftLeak;
        wing_->Update();
        EXPECT_FLOAT_EQ(wing_->contents, c.left) << c.content;
        EXPECT_FLOAT_EQ(model_.fuelGroupContent[kFuelGroupA], c.left);
    }
    // Emptied, the leak stops and its smoke with it.
    EXPECT_FALSE(wing_->IsLeaking());
    EXPECT_EQ(wing_->strength, 0.0f);
}

TEST_F(FuelTankDamage, PuttingOutOneFireClearsEveryFireSource) {
    wing_->SetBurning(true);
    main_->SetBurning(true);
    model_.stateFlags |= FLIGHT::kRightFire2;  // an engine's
    model_.fireSteps = 40;
    EXPECT_EQ(model_.stateFlags & PLN_STATE::kFires,
              FLIGHT::kLeftFire1 | FLIGHT::kFuselageFire | FLIGHT::kRightFire2);
    // Putting out one tank clears the whole kFires group and the fire counter, the engine's flag
    // included. After that stateFlags no longer tells which tanks burn; IsBurning does.
    main_->SetBurning(false);
    EXPECT_EQ(model_.stateFlags & PLN_STATE::kFires, 0u);
    EXPECT_EQ(model_.fireSteps, 0u);
    EXPECT_TRUE(wing_->IsBurning());  // the tank itself still holds its fire
}

TEST_F(FuelTankDamage, EmptyBurningTankGoesOutInFastFlight) {
    model_.flightState = 1;
    model_.indicatedAirspeed = 120.0f;
    main_->SetBurning(true);
    model_.fuelGroupContent[kFuelGroupD] = 0.0005f;
    main_->Update();
    EXPECT_FALSE(main_->IsBurning());
    // A wing tank only with the airflow from its side.
    for (const float slip : {0.0f, 6.0f}) {
        // Restored on each pass, so that both slips start from a sound, burning tank.
        wing_->strength = 100.0f;
        wing_->SetBurning(true);
        // At 0 m/s of sideways flow the left tank burns on; at 6 m/s it goes out.
        model_.bodyVelocity.x = slip;
        model_.fuelGroupContent[kFuelGroupA] = 0.0005f;
        wing_->Update();
        EXPECT_EQ(wing_->IsBurning(), slip == 0.0f) << slip;
        wing_->burning = false;
    }
}

TEST_F(FuelTankDamage, LostWithItsWing) {
    model_.pendingSectionMask = 0x1;
    // Bit 0 of the mask goes with value 0. The wing breaks at x = -1 and the tank sits at x = -2,
    // outboard of the break, so its fuel goes with it while group D keeps its 100 kg.
    model_.pendingSectionValues[0] = -1.0f;  // inboard of the tank's outer edge
    wing_->SetLeaking(true);
    wing_->Update();
    EXPECT_EQ(wing_->strength, 0.0f);
    EXPECT_EQ(model_.fuelGroupContent[kFuelGroupA], 0.0f);
    EXPECT_FALSE(wing_->IsLeaking());
    EXPECT_EQ(model_.stateFlags & FLIGHT::kLeftLeak, 0u);
    EXPECT_FLOAT_EQ(model_.fuelGroupContent[kFuelGroupD], 100.0f);
}

TEST_F(FuelTankDamage, RepairRefuels) {
    wing_->SetBurning(true);
    // No Update follows, so the group's return from 10 to 200 is what shows that Repair refuels
    // the model and not just the tank.
    model_.fuelGroupContent[kFuelGroupA] = 10.0f;
    wing_->Repair(1);
    EXPECT_FALSE(wing_->IsBurning());
    EXPECT_FLOAT_EQ(wing_->contents, 200.0f);
    EXPECT_FLOAT_EQ(model_.fuelGroupContent[kFuelGroupA], 200.0f);
}

}  // namespace
