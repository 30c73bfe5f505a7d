#include <gtest/gtest.h>

#include <cmath>

#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

using namespace FLIGHT_TESTING;

// Two-stage flaps of 50 steps a stage (0.35 and 0.7 rad, limits 80 and 65
// m/s), an undercarriage of 20 counts a leg with a 75 m/s limit.
class SecondaryControls : public ::testing::Test {
protected:
    void SetUp() override {
        GAMEDATA::PHYS_DATA_WRITER w = BasicType(1000);
        w.Set("flapStageCount", flapStages_);
        w.Set("flapStageSteps", 50);
        w.Set("flapStageDeflection", 0.35);
        w.Set("flapFullDeflection", 0.7);
        w.Set("flapSpeedLimits", {80, 65, 50, 0, 0, 0});
        w.Set("gearSpeedLimit", 75);
        w.Set("gearTime", 20);
        w.Set("gearRateFixed", 0.05);
        w.Set("hasDiveBrakes", 1);
        image_ = Image(w);
        data_ = View(image_);
        ASSERT_TRUE(model_.Setup(&data_));
        for (int i = 0; i < 3; ++i) {
            model_.gearTimes[i] = 20;
            model_.gearRates[i] = 0.05f;
        }
        model_.stepCount = 61;
    }

    // Steps the controls until the flaps rest; answers the steps taken.
    int StepsUntilFlapsRest() {
        int steps = 0;
        do {
            ++model_.stepCount;
            model_.UpdateControlSurfaces();
            ++steps;
            if (model_.GetFlapMotion() != 0) {
                EXPECT_EQ(model_.GetFlapStage(), -1);
            }
        } while (model_.GetFlapMotion() != 0 && steps < 1000);
        return steps;
    }

    int flapStages_ = 2;
    std::string image_;
    PLN_PHYS_DATA data_;
    PLN_PHYS model_;
};

TEST_F(SecondaryControls, GearRefusals) {
    // Just after the reset the legs are stopped where they are.
    model_.stepCount = 49;
    model_.gearLegMotion[1] = 1;
    model_.gearMotion = 1;
    EXPECT_FALSE(model_.LowerGear());
    EXPECT_EQ(model_.gearLegMotion[1], 0);
    EXPECT_EQ(model_.gearMotion, 0);

    // One leg jammed: the others start, the command reports the refusal.
    model_.stepCount = 50;
    model_.stateFlags = PLN_STATE::kGearLeg1Jammed << 1;
    EXPECT_FALSE(model_.LowerGear());
    EXPECT_EQ(model_.gearLegMotion[0], 1);
    EXPECT_EQ(model_.gearLegMotion[1], 0);
    EXPECT_EQ(model_.gearLegMotion[2], 1);
    EXPECT_EQ(model_.gearMotion, 1);
    // A lost leg is gone: no extension, no motion.
    model_.stateFlags = PLN_STATE::kGearLeg1Lost << 2;
    model_.gearLegExtension[2] = 7;
    EXPECT_FALSE(model_.RaiseGear());
    EXPECT_EQ(model_.gearLegExtension[2], 0);
    EXPECT_EQ(model_.gearLegMotion[2], 0);
    EXPECT_EQ(model_.gearMotion, -1);
    model_.stateFlags = 0;
    EXPECT_TRUE(model_.LowerGear());
    // Out of control nothing is commanded.
    model_.stateFlags = PLN_STATE::kOutOfControl;
    EXPECT_FALSE(model_.RaiseGear());
    EXPECT_FALSE(model_.SetGearUp());
}

TEST_F(SecondaryControls, GearOverspeedByOption) {
    struct CASE {
        std::int32_t option;  // 0 'o', 1 'm', 2 'f'
        float speed;
        bool moves;
    };
    const CASE cases[] = {
        {0, 74.9f, true},  {0, 75.0f, true},   {0, 200.0f, true}, {1, 74.9f, true},
        {1, 75.0f, false}, {1, 200.0f, false}, {2, 75.0f, true},  {2, 200.0f, true},
    };
    for (const CASE& c : cases) {
        model_.gearOverspeedDamage = c.option;
        model_.indicatedAirspeed = c.speed;
        EXPECT_EQ(model_.LowerGear(), c.moves) << c.option << " at " << c.speed;
        EXPECT_EQ(model_.RaiseGear(), c.moves) << c.option << " at " << c.speed;
        EXPECT_EQ(model_.SetGearDown(), c.moves) << c.option << " at " << c.speed;
    }
}

TEST_F(SecondaryControls, LegsMoveOneCountOnOddSteps) {
    model_.wheelSpin[0] = 3.0f;
    ASSERT_TRUE(model_.LowerGear());
    EXPECT_EQ(model_.wheelSpin[0], 0.0f);
    int steps = 0;
    while (model_.GetGearLegExtension(0) < 1.0f && steps < 100) {
        ++model_.stepCount;
        model_.UpdateControlSurfaces();
        ++steps;
    }
    EXPECT_EQ(steps, 40);
    for (int leg = 0; leg < 3; ++leg) EXPECT_EQ(model_.GetGearLegExtension(leg), 1.0f);
    ++model_.stepCount;
    model_.UpdateControlSurfaces();
    EXPECT_EQ(model_.gearMotion, 0);
    EXPECT_EQ(model_.GetGearPosition(), 1.0f);

    ASSERT_TRUE(model_.RaiseGear());
    for (int i = 0; i < 20; ++i) {
        ++model_.stepCount;
        model_.UpdateControlSurfaces();
    }
    EXPECT_FLOAT_EQ(model_.GetGearLegExtension(1), 0.5f);
    for (int i = 0; i < 30; ++i) {
        ++model_.stepCount;
        model_.UpdateControlSurfaces();
    }
    EXPECT_EQ(model_.GetGearLegExtension(1), 0.0f);
    EXPECT_EQ(model_.gearPosition, 0);
    EXPECT_EQ(model_.gearMotion, 0);
}

TEST_F(SecondaryControls, GearSetAtOnce) {
    model_.stateFlags = (PLN_STATE::kGearLeg1Jammed << 0) | (PLN_STATE::kGearLeg1Lost << 2);
    model_.gearLegExtension[0] = 5;
    model_.gearLegExtension[2] = 9;
    model_.gearLegMotion[1] = -1;
    EXPECT_FALSE(model_.SetGearDown());
    EXPECT_EQ(model_.gearLegExtension[0], 5);  // jammed where it was
    EXPECT_EQ(model_.gearLegExtension[1], 20);
    EXPECT_EQ(model_.gearLegExtension[2], 0);  // lost
    EXPECT_EQ(model_.gearLegMotion[1], 0);
    EXPECT_EQ(model_.gearPosition, 20);
    EXPECT_FALSE(model_.SetGearUp());
    EXPECT_EQ(model_.gearLegExtension[0], 5);
    EXPECT_EQ(model_.gearLegExtension[1], 0);
    EXPECT_EQ(model_.gearPosition, 0);
    model_.stateFlags = 0;
    model_.stepCount = 0;  // no wait after the reset for the set commands
    EXPECT_TRUE(model_.SetGearDown());
    EXPECT_EQ(model_.GetGearLegExtension(0), 1.0f);
}

TEST_F(SecondaryControls, TwoStageFlapsTakeThreeTimesAsLongToFull) {
    ASSERT_TRUE(model_.LowerFlapsOneStage());
    EXPECT_EQ(model_.GetFlapMotion(), 1);
    const int toFirst = StepsUntilFlapsRest();
    EXPECT_EQ(model_.GetFlapStage(), 1);
    EXPECT_FLOAT_EQ(model_.flapDeflection, 0.35f);
    ASSERT_TRUE(model_.LowerFlapsOneStage());
    const int toFull = StepsUntilFlapsRest();
    EXPECT_EQ(model_.GetFlapStage(), 2);
    EXPECT_FLOAT_EQ(model_.flapDeflection, 0.7f);
    EXPECT_FLOAT_EQ(model_.flapFraction, 1.0f);
    // A move of N steps counts its motion from 1 to N.
    EXPECT_EQ(toFirst, 49);
    EXPECT_EQ(toFull, 149);
    ASSERT_TRUE(model_.RaiseFlapsOneStage());
    EXPECT_EQ(StepsUntilFlapsRest(), 149);
    ASSERT_TRUE(model_.RaiseFlapsOneStage());
    EXPECT_EQ(StepsUntilFlapsRest(), 49);
    EXPECT_EQ(model_.flapDeflection, 0.0f);
    EXPECT_FALSE(model_.RaiseFlapsOneStage());
}

TEST_F(SecondaryControls, FlapPositionWhileMoving) {
    struct CASE {
        std::int8_t stage;
        std::int16_t motion;
        float deflection, position;
    };
    const CASE cases[] = {
        {0, 25, 0.175f, 0.5f},  {1, 75, 0.525f, 1.5f}, {2, -75, 0.525f, 1.5f},
        {1, -25, 0.175f, 0.5f}, {1, 0, 0.35f, 1.0f},   {2, 0, 0.7f, 2.0f},
    };
    for (const CASE& c : cases) {
        model_.flapStage = c.stage;
        model_.flapMotion = c.motion;
        model_.flapTargetStage = c.stage;
        // The deflection rule runs at the end of each update; feed it the motion
        // the update leaves by stepping from one count before.
        model_.flapMotion =
            static_cast<std::int16_t>(c.motion - (c.motion > 0 ? 1 : (c.motion < 0 ? -1 : 0)));
        if (c.motion != 0) {
            model_.UpdateControlSurfaces();
        } else {
            model_.SetFlapStage(c.stage == 1 ? 2 : 1);
            model_.SetFlapStage(c.stage);
        }
        EXPECT_FLOAT_EQ(model_.flapDeflection, c.deflection) << int{c.stage} << " " << c.motion;
        EXPECT_FLOAT_EQ(model_.GetFlapPosition(), c.position) << int{c.stage} << " " << c.motion;
    }
}

TEST_F(SecondaryControls, FlapRefusals) {
    // Overspeed: a higher stage at or above its limit is refused unless the
    // option makes it damage; a lower stage never is.
    struct CASE {
        int from, to;
        float speed;
        std::int32_t damage;
        bool accepted;
    };
    const CASE cases[] = {
        {0, 1, 79.9f, 0, true},  {0, 1, 80.0f, 0, false}, {0, 2, 65.0f, 0, false},
        {0, 2, 64.0f, 0, true},  {0, 2, 300.0f, 1, true}, {2, 1, 300.0f, 0, true},
        {2, 0, 300.0f, 0, true}, {1, 1, 300.0f, 0, true}, {0, 9, 10.0f, 0, true},  // clamped to full
    };
    for (const CASE& c : cases) {
        model_.flapsOverspeedDamage = 1;
        model_.indicatedAirspeed = 0.0f;
        ASSERT_TRUE(model_.SetFlapStage(c.from));
        model_.flapsOverspeedDamage = c.damage;
        model_.indicatedAirspeed = c.speed;
        EXPECT_EQ(model_.SetFlapStage(c.to), c.accepted) << c.from << " to " << c.to << " at " << c.speed;
        EXPECT_EQ(model_.GetFlapStage(), c.accepted ? (c.to > 2 ? 2 : c.to) : c.from);
    }
    model_.flapsOverspeedDamage = 0;
    model_.SetFlapStage(0);
    model_.indicatedAirspeed = 80.0f;
    EXPECT_FALSE(model_.LowerFlapsOneStage());
    model_.indicatedAirspeed = 70.0f;
    EXPECT_TRUE(model_.LowerFlapsOneStage());
    EXPECT_FALSE(model_.LowerFlapsOneStage());  // stage 2's limit is 65

    // Damage stops moving flaps; automatic flaps at work only refuse.
    for (const std::uint32_t flags : {PLN_STATE::kFlapsJammed, PLN_STATE::kOutOfControl}) {
        model_.stateFlags = flags;
        model_.flapMotion = 5;
        EXPECT_FALSE(model_.RaiseFlapsOneStage());
        EXPECT_EQ(model_.flapMotion, 0);
    }
    model_.stateFlags = 0;
    model_.lostPartsMask = PLN_LOST::kFlap;
    EXPECT_FALSE(model_.SetFlapStage(1));
    model_.lostPartsMask = 0x1;  // the racks' bit leaves the flaps alone
    EXPECT_TRUE(model_.RaiseFlapsOneStage());
}

TEST_F(SecondaryControls, WingStoresLimitTheFlaps) {
    model_.flapsOverspeedDamage = 1;
    // A fighter without rocket permission keeps its last stage while stores hang under a wing.
    model_.carriedLoad[2][0] = 1u << 12;
    EXPECT_TRUE(model_.LowerFlapsOneStage());
    EXPECT_FALSE(model_.LowerFlapsOneStage());
    // Heavy stores allow only the first stage of two.
    model_.carriedLoad[2][0] = 0;
    model_.carriedLoad[0][1] = 1u << 29;
    EXPECT_FALSE(model_.LowerFlapsOneStage());
    model_.carriedLoad[0][1] = 0;
    EXPECT_TRUE(model_.LowerFlapsOneStage());
}

TEST_F(SecondaryControls, WheelBrakeAndDiveBrakes) {
    struct CASE {
        float value, stored;
    };
    for (const CASE& c :
         {CASE{1.7f, 1.0f}, CASE{-0.5f, 0.0f}, CASE{0.25f, 0.25f}, CASE{std::nanf(""), 0.0f}}) {
        EXPECT_EQ(model_.SetWheelBrake(c.value), c.stored) << c.value;
        EXPECT_EQ(model_.wheelBrake, c.stored);
    }
    model_.SetWheelBrake(0.6f);
    for (const std::uint32_t flags :
         {PLN_STATE::kGearLeg1Lost << 1, PLN_STATE::kGearLeg1Jammed, PLN_STATE::kOutOfControl}) {
        model_.stateFlags = flags;
        EXPECT_EQ(model_.SetWheelBrake(1.0f), 0.0f);
        EXPECT_EQ(model_.wheelBrake, 0.6f);
    }
    model_.stateFlags = 0;
    EXPECT_EQ(model_.ExtendDiveBrakes(), 1);
    model_.brokenSectionMask = 0x2;  // a wing section gone: the brakes stay as they are
    EXPECT_EQ(model_.RetractDiveBrakes(), 1);
    model_.brokenSectionMask = 0;
    EXPECT_EQ(model_.RetractDiveBrakes(), 0);
}

}  // namespace
