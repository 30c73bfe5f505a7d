/*
 * Drives a plane model past its speed and load limits and checks what breaks, jams or is left
 * alone. Each table row rebuilds the model, sets the flight values directly and makes one call,
 * either CheckOverspeed for gear, flaps and dive speed or UpdateNeutralsAndLoads for load factors
 * and control neutrals. Random choices come from scripted words, so the order in which the model
 * draws them is part of what is tested. Wing breaks are read from the pending section mask and
 * values, since no commit runs in those tests. The last test flies whole steps on loaded data,
 * where the commit does take place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"
#include "flight_test_support.h"

namespace {

using FLIGHT_TESTING::Element;
using FLIGHT_TESTING::SCRIPTED_DRAWS;

// Gear out in 10 counts, its limit 100 m/s; two flap stages limited at 80
// and 65 m/s; a dive limit of 200 m/s; +7.6 and -4 g.
GAMEDATA::PHYS_DATA_WRITER LimitedType(int dataFlags = 0) {
    // The limits are round numbers so that the tables can place a speed just on either side of
    // each threshold. A steady flap stage n reads entry n - 1 of the flap limits, so stage 2 gets
    // 65, and the trailing zeros fill stages this type does not have. The torque entries feed the
    // corrections expected at level 2 in the neutrals test.
    GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
    w.Set("gearTime", 10);
    w.Set("dataFlags", dataFlags);
    w.Set("gearSpeedLimit", 100);
    w.Set("flapStageCount", 2);
    w.Set("flapSpeedLimits", std::vector<double>{80, 65, 0, 0, 0, 0});
    w.Set("maxDiveSpeed", 200);
    w.Set("gLimitPositive", 7.6);
    w.Set("gLimitNegative", -4);
    w.Set("torqueDirection", 1);
    w.Set("rudderTorqueTrim", 1);
    w.Set("aileronTorqueTrim", 2);
    w.AddElement(Element(2, 1));
    w.AddElement(Element(2, 2));
    return w;
}

// Rebuilds the plane for each case, because a break leaves state flags, condition, wing strength
// and area changed and would decide the next case as well.
class AirframeLimits : public FLIGHT_TESTING::TYPE_TEST {
protected:
    void SetUp() override { Fresh(); }
    void Fresh(int dataFlags = 0) {
        SetUpModel(LimitedType(dataFlags));
        // The masks must be cleared by hand: a wing broken in one row would otherwise still be
        // marked in the next and spoil the exact mask comparisons.
        model_.pendingSectionMask = model_.brokenSectionMask = 0;
        model_.simulatedLocally = 1;
        model_.lowAltitude = 0.0f;
        model_.flightState = 1;
        // Only the check under test is on.
        model_.flapsOverspeedDamage = model_.overspeedHullDamage = model_.gForceHullDamage = 0;
    }
};

// The threshold depends on how far the gear is out: 1.15 times the limit on the way, 1.3 times
// once fully out, which with 10 counts is already so at position 9. Tearing off costs 10 points of
// condition and jamming 5. The jam's cost shrinks on a worn plane: from 8 it takes 2 and leaves 6,
// where the full 5 would leave 3.
TEST_F(AirframeLimits, TheUndercarriageJamsOrTearsOffAboveItsLimit) {
    struct CASE {
        int option, dataFlags, position;
        float speed, condition;
        std::uint32_t flags;
        float conditionAfter;
    };
    constexpr std::uint32_t kLost = PLN_STATE::kGearLost, kJammed = PLN_STATE::kGearJammed;
    const CASE cases[] = {
        {1, 0, 4, 1000.0f, 100.0f, 0, 100.0f},      // "m": nothing at any speed
        {2, 0, 4, 116.0f, 100.0f, kLost, 90.0f},    // half out (4 < 10 / 2), above 1.15 x 100
        {2, 0, 4, 114.0f, 100.0f, 0, 100.0f},       //
        {2, 0, 5, 116.0f, 100.0f, kJammed, 95.0f},  // 5 is not below 10 / 2
        {2, 0, 5, 116.0f, 8.0f, kJammed, 6.0f},     // loses max(8 - 6, 0.25)
        {2, 0, 9, 129.0f, 100.0f, 0, 100.0f},       // fully out: 1.3 x 100
        {2, 0, 9, 131.0f, 100.0f, kJammed, 95.0f},  //
        {2, 0, 0, 1000.0f, 100.0f, 0, 100.0f},      // retracted
        {2, 2, 4, 1000.0f, 100.0f, 0, 100.0f},      // a fixed undercarriage
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.option << " " << c.dataFlags << " " << c.position << " " << c.speed);
        // The fixed undercarriage is a property of the type's data, so the flag goes in through a
        // new set-up and not onto the finished model.
        Fresh(c.dataFlags);
        model_.gearOverspeedDamage = c.option;
        model_.gearPosition = static_cast<std::int16_t>(c.position);
        model_.indicatedAirspeed = c.speed;
        model_.condition = c.condition;
        model_.CheckOverspeed();
        // Both bits are compared together, so a row that expects a jam also fails if the gear is
        // torn off, and the reverse.
        EXPECT_EQ(model_.stateFlags & (kLost | kJammed), c.flags);
        EXPECT_FLOAT_EQ(model_.condition, c.conditionAfter);
    }
    // A leg already jammed stops the check.
    Fresh();
    model_.gearPosition = 4;
    model_.indicatedAirspeed = 1000.0f;
    model_.stateFlags = PLN_STATE::kGearLeg1Jammed;
    model_.CheckOverspeed();
    // The whole flag word is compared here, so the check may add no flag at all beside the leg's
    // own.
    EXPECT_EQ(model_.stateFlags, PLN_STATE::kGearLeg1Jammed);
}

// A steady flap is judged by its stage, at 1.5 times that stage's limit: 97.5 for stage 2 and 120
// for stage 1. A moving flap is judged by its fraction and the stricter 1.25: 0.5 of 3 stages is
// 1.5, which lies in the second stage, so the threshold is 1.25 x 65 = 81.25, between the rows at
// 81 and 82. A jam costs 5 points of condition.
TEST_F(AirframeLimits, FlapsJamAboveTheirStagesLimit) {
    struct CASE {
        int stageCount, stage, motion;
        float fraction, speed;
        std::uint32_t lostParts;
        bool jams;
    };
    const CASE cases[] = {
        {2, 2, 0, 1.0f, 97.0f, 0, false},        // steady at stage 2: 1.5 x 65
        {2, 2, 0, 1.0f, 98.0f, 0, true},         //
        {2, 1, 0, 0.5f, 119.0f, 0, false},       // stage 1: 1.5 x 80
        {2, 1, 0, 0.5f, 121.0f, 0, true},        //
        {3, 0, 1, 0.5f, 82.0f, 0, true},         // moving through 1.5 of 3 stages: 1.25 x 65
        {3, 0, 1, 0.5f, 81.0f, 0, false},        //
        {2, 2, 0, 1.0f, 500.0f, 0x8000, false},  // a flap part lost
        {2, 0, 0, 0.0f, 500.0f, 0, false},       // retracted
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stageCount << " " << c.stage << " " << c.motion << " " << c.speed);
        Fresh();
        model_.flapsOverspeedDamage = 1;
        // The stage count is overridden on the model alone; the speed limits still come from the
        // type, which is why three stages can be tried against its two limits.
        model_.flapStageCount = static_cast<std::uint8_t>(c.stageCount);
        model_.flapStage = static_cast<std::int8_t>(c.stage);
        model_.flapMotion = static_cast<std::int16_t>(c.motion);
        model_.flapFraction = c.fraction;
        model_.lostPartsMask = c.lostParts;
        model_.indicatedAirspeed = c.speed;
        model_.CheckOverspeed();
        EXPECT_EQ((model_.stateFlags & PLN_STATE::kFlapsJammed) != 0, c.jams);
        EXPECT_FLOAT_EQ(model_.condition, c.jams ? 95.0f : 100.0f);
    }
}

// Both modes start from 0.96 x 200 = 192. Mode 2 compares with that directly, while mode 1
// multiplies it by the factor, giving 288 at 1.5, so 193 breaks the plane in one mode and not in
// the other.
TEST_F(AirframeLimits, TheDiveLimitFollowsTheOverspeedOption) {
    struct CASE {
        int option;
        float factor, speed;
        bool breaks;
    };
    const CASE cases[] = {
        {2, 1.5f, 193.0f, true},    // "f": 0.96 x 200, the factor ignored
        {2, 1.5f, 191.0f, false},   //
        {1, 1.5f, 193.0f, false},   // "m": times the factor
        {1, 1.5f, 289.0f, true},    //
        {0, 1.0f, 1000.0f, false},  // off
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.speed);
        Fresh();
        model_.overspeedHullDamage = c.option;
        model_.overspeed = c.factor;
        model_.indicatedAirspeed = c.speed;
        // A break reads the wing choice first, 1 being the left wing, and then the word that
        // places its broken end.
        SCRIPTED_DRAWS draws({1, 20});
        model_.CheckOverspeed();
        EXPECT_EQ((model_.stateFlags & PLN_STATE::kAirframeBroken) != 0, c.breaks);
    }
}

// The lowest two bits of the first word choose: 1 the left wing, 3 both, 0 or 2 the right. Each
// broken wing then takes a word of its own for its end. For choice 3 the right wing gets 20, so
// 0.5 + 0.2 = 0.7, and the left gets 150 mod 128 = 22, so -0.72. An unbroken side keeps 5.1, which
// is 0.51 of the span and so beyond the tip.
TEST_F(AirframeLimits, AnOverspeedBreaksTheWingsTheDrawChooses) {
    struct CASE {
        std::uint32_t choice;
        std::uint16_t mask;
        float left, right;
    };
    // The ends: 0.05 x 10 m + 0.01 x (s mod 128), s = 20 then 150.
    const CASE cases[] = {
        {1, 0x1, -0.7f, 5.1f},
        {3, 0x3, -0.72f, 0.7f},  // the right wing first
        {0, 0x2, -5.1f, 0.7f},
        {2, 0x2, -5.1f, 0.7f},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.choice);
        Fresh();
        model_.overspeedHullDamage = 2;
        model_.indicatedAirspeed = 250.0f;
        SCRIPTED_DRAWS draws({c.choice, 20, 150});
        model_.CheckOverspeed();
        EXPECT_EQ(model_.stateFlags & 0x81u, 0x81u);
        EXPECT_EQ(model_.condition, 0.0f);
        EXPECT_EQ(model_.pendingSectionMask, c.mask);
        EXPECT_FLOAT_EQ(model_.pendingSectionValues[0], c.left);
        EXPECT_FLOAT_EQ(model_.pendingSectionValues[1], c.right);
        // The number serves twice, as the wing's id and as its bit in the section mask; that works
        // for 1 and 2 because the bits have the same values. An intact wing keeps 8, half of the
        // total area.
        for (std::uint16_t side : {1, 2}) {
            const bool broken = (c.mask & side) != 0;
            EXPECT_EQ(model_.FindDescendant(kElemWing, side)->strength, broken ? 0.0f : 100.0f) << side;
            EXPECT_EQ(side == 1 ? model_.leftWingArea : model_.rightWingArea, broken ? 0.0f : 8.0f) << side;
        }
    }
    // Once broken the airframe is not checked again.
    SCRIPTED_DRAWS none({});
    // Speed and option still stand from the last row and would break a whole airframe, so the flag
    // set by that break is what keeps the script untouched.
    model_.CheckOverspeed();
    EXPECT_EQ(SCRIPTED_DRAWS::Taken(), 0u);
}

// The load tested is 0.96 times the mean of the two load factors, times the factor of mode 1. For
// 2 and 14 the mean is 8, giving 7.68, just over the limit of 7.6; with 13.8 it is 7.9, giving
// 7.584, just under. The negative limit works the same way from below.
TEST_F(AirframeLimits, TheLoadLimitAveragesTheLoadFactors) {
    struct CASE {
        float average, momentary, factor;
        bool breaks;
    };
    const CASE cases[] = {
        {2.0f, 14.0f, 1.0f, true},    // n = 7.68 above 7.6
        {2.0f, 14.0f, 0.75f, false},  // n = 5.76
        {2.0f, 13.8f, 1.0f, false},   // n = 7.584
        {-5.0f, -5.0f, 1.0f, true},   // n = -4.8 below -4
        {-4.0f, -4.0f, 1.0f, false},  // n = -3.84
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.average << " " << c.momentary << " " << c.factor);
        Fresh();
        model_.gForceHullDamage = 1;
        model_.gForce = c.factor;
        model_.averageLoadFactor = c.average;
        model_.loadFactor = c.momentary;
        // Here the pilot's word comes before the wing choice and the end, so an overload break
        // takes one word more than an overspeed break of a single wing.
        SCRIPTED_DRAWS draws({1, 0, 20});
        model_.UpdateNeutralsAndLoads();
        EXPECT_EQ((model_.stateFlags & PLN_STATE::kAirframeBroken) != 0, c.breaks);
    }
    // A negative load breaks a whole airframe only.
    Fresh();
    model_.gForceHullDamage = 1;
    model_.averageLoadFactor = model_.loadFactor = -5.0f;
    // These loads give -4.8, which broke the airframe in the table above; with the flag already
    // set the condition must stay at 100 and nothing be drawn.
    model_.stateFlags = PLN_STATE::kAirframeBroken;
    SCRIPTED_DRAWS none({});
    model_.UpdateNeutralsAndLoads();
    EXPECT_EQ(model_.condition, 100.0f);
    EXPECT_EQ(SCRIPTED_DRAWS::Taken(), 0u);
}

// The wing choice differs from the overspeed one: it uses three bits, and an odd value other than
// 7 means the right wing, where an overspeed takes 1 as the left. When both wings go, a single
// word sets the nearer end and the other lies twice as far out, 0.7 and 1.4, instead of each wing
// drawing its own.
TEST_F(AirframeLimits, AnOverloadKillsThePilotOneTimeInFourAndBreaksWings) {
    struct CASE {
        std::uint32_t pilot, choice, side;
        bool pilotDies;
        std::uint16_t mask;
        float left, right;
    };
    // s = 20 in every case: 0.7 m out.
    const CASE cases[] = {
        {0, 1, 20, true, 0x2, -5.1f, 0.7f},   // (r & 6) = 0; 1, 3, 5 the right wing
        {2, 5, 20, false, 0x2, -5.1f, 0.7f},  //
        {1, 4, 20, true, 0x1, -0.7f, 5.1f},   // 0, 2, 4, 6 the left wing
        {6, 7, 1, false, 0x3, -0.7f, 1.4f},   // both, an odd draw: the right end twice the left
        {6, 7, 2, false, 0x3, -1.4f, 0.7f},   // both, even: the left end twice the right
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pilot << " " << c.choice << " " << c.side);
        Fresh();
        model_.gForceHullDamage = 2;
        // 0.96 x 9 = 8.64 exceeds the limit of 7.6, so each row breaks and the draws alone decide
        // how.
        model_.averageLoadFactor = model_.loadFactor = 9.0f;
        model_.crewAlive = 2;
        std::vector<std::uint32_t> words{c.pilot, c.choice};
        // The word that picks the side is drawn for a double break alone. Adding it in the other
        // rows would shift the word for the end and upset the count checked below.
        if (c.choice == 7)
            words.push_back(c.side);
        words.push_back(20);
        SCRIPTED_DRAWS draws(words);
        model_.UpdateNeutralsAndLoads();
        EXPECT_EQ(SCRIPTED_DRAWS::Taken(), words.size());
        EXPECT_EQ((model_.stateFlags & PLN_STATE::kPilotDead) != 0, c.pilotDies);
        EXPECT_EQ(model_.crewAlive, c.pilotDies ? 1 : 2);
        EXPECT_EQ(model_.pendingSectionMask, c.mask);
        EXPECT_FLOAT_EQ(model_.pendingSectionValues[0], c.left);
        EXPECT_FLOAT_EQ(model_.pendingSectionValues[1], c.right);
        EXPECT_EQ(model_.condition, 0.0f);
    }
}

// The pitch neutral is the elevator trim less (1 + c) x flap lift x a factor for the level: 0.1 at
// level 0, 0.04 at level 1 and no flap term at level 2. The bounds on c keep 1 + c between 0.3 and
// 1.6, so at standstill level 0 gives 0.1 - 0.015 = 0.085.
TEST_F(AirframeLimits, TheNeutralsFollowTheTrims) {
    struct CASE {
        int level;
        float speed, angleOfAttack;
        int state;
        float rotation;
        float pitch, yaw, roll;
    };
    // Trims 0.1, 0.2, 0; flap lift 0.5; cruise 110 m/s; yaw input 0.1.
    const CASE cases[] = {
        {0, 110.0f, 0.1f, 1, 0.0f, 0.1f - 0.5f * 0.1f, 0.2f, 0.0f},          // c = 0
        {0, 0.0f, 0.1f, 1, 0.0f, 0.1f - 0.3f * 0.5f * 0.1f, 0.2f, 0.0f},     // c held at -0.7
        {1, 200.0f, 0.1f, 1, 0.0f, 0.1f - 1.6f * 0.5f * 0.04f, 0.2f, 0.0f},  // c at most 0.6
        {2, 110.0f, 0.1f, 1, 0.0f, 0.1f, 0.2f + 0.6f * 0.12f, 0.01f},        // with the torque corrections
        {2, 110.0f, 1.6f, 1, 0.0f, 9.0f, 9.0f, 9.0f},                        // reversed flow: left alone
        {2, 110.0f, 0.1f, 2, 0.7f, 9.0f, 9.0f, 9.0f},                        // spinning fast
        {2, 110.0f, 0.1f, 2, 0.5f, 0.1f, 0.2f + 0.6f * 0.12f, 0.01f},        //
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.level << " " << c.speed << " " << c.angleOfAttack << " " << c.state);
        Fresh();
        model_.level = c.level;
        model_.realisticModel = c.level == 2 ? 1 : 0;
        model_.torque = 1;
        model_.indicatedAirspeed = c.speed;
        model_.angleOfAttack = c.angleOfAttack;
        model_.flightState = c.state;
        model_.rotationRate = c.rotation;
        model_.elevatorTrim = 0.1f, model_.rudderTrim = 0.2f, model_.aileronTrim = 0.0f;
        model_.yawInput = 0.1f;
        model_.flapLift = 0.5f;
        // The neutrals start at 9, far from any computed result, so finding 9 afterwards proves
        // that the call did not write them.
        model_.pitchNeutral = model_.yawNeutral = model_.rollNeutral = 9.0f;
        model_.UpdateNeutralsAndLoads();
        EXPECT_FLOAT_EQ(model_.pitchNeutral, c.pitch);
        EXPECT_FLOAT_EQ(model_.yawNeutral, c.yaw);
        EXPECT_FLOAT_EQ(model_.rollNeutral, c.roll);
    }
}

// The step checks the limits: a dive past the type's limit breaks the wings
// and the step's commit hands them to the plane.
TEST(AirframeLimitsInTheStep, ADiveTooFastBreaksTheAirframe) {
    // Unlike the tests above, this one loads a type from mounted data, so the mount is made first
    // and lasts until the test ends.
    const FLIGHT_TESTING::BUILT_DATA built;
    ASSERT_EQ(built.Mounted(), 1);
    PLN_PHYS_DATA_FILE file;
    file.Load("FIGHTER1");
    ASSERT_NE(file.Data(), nullptr);
    // One speed on each side of the limit: the slow dive shows that the same steps leave a sound
    // airframe whole.
    for (const float speed : {150.0f, 260.0f}) {
        SCOPED_TRACE(speed);
        FLIGHT_TESTING::TEST_PLANE plane;
        ASSERT_TRUE(plane.Setup(file.Data())) << plane.GetErrorText();
        plane.ConfigureOptions(3, nullptr, 1, 1);
        const double position[3] = {0.0, 1000.0, 0.0};
        const VECTOR3 velocity{0.0f, 0.0f, speed};
        ASSERT_EQ(plane.PlaceFlightModel(1, position, nullptr, nullptr, &velocity, false), 1);
        plane.surroundings.lowAltitude = 0.0f;
        plane.Run(5);
        const bool fast = speed > 200.0f;
        EXPECT_EQ((plane.stateFlags & PLN_STATE::kAirframeBroken) != 0, fast);
        EXPECT_EQ((plane.brokenSectionMask & 0x3) != 0, fast);
        // The pending mask must be empty in both runs: in the fast one the commit has moved the
        // break into the broken mask, in the slow one there was none.
        EXPECT_EQ(plane.pendingSectionMask, 0);
    }
    // Each plane was set up from this file's data and is destroyed at the end of its pass, so no
    // plane is left using the data when it is released.
    file.Release();
}

}  // namespace
