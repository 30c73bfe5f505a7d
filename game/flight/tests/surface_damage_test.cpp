/*
 * Hits and updates single tail, aileron, flap and gear elements of a test plane and checks what
 * this does to the model they belong to. SurfacesType describes the plane, Make builds the model
 * from it with the gear down, Get finds an element, and HitTo brings it to a chosen strength by
 * one hit. The results are read mainly from the model's shared state: flags, masks of lost parts
 * and pending breaks, areas, condition and loads. Where a test scripts the random draws, the
 * script must exist before the hit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flight/elements/control_surfaces.h"
#include "flight/elements/gear_leg.h"
#include "flight/elements/tail_elements.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

using namespace FLIGHT_TESTING;

constexpr std::uint32_t kLeftStabilizerLost = 0x1000000, kRightStabilizerLost = 0x2000000;

// A fighter with two tail halves, a fin, two ailerons, three flaps and
// three legs; stabiliser 4 m2, fin 1.5 m2, ailerons 1.2, liftSlope 5, the
// main legs 1.7 m out.
GAMEDATA::PHYS_DATA_WRITER SurfacesType(int fuselageCount, int tailKind) {
    GAMEDATA::PHYS_DATA_WRITER w = BasicType(2700);
    w.Set("fuselageCount", fuselageCount);
    w.Set("tailKind", tailKind);
    w.Set("stabilizerArea", 4);
    w.Set("finArea", 1.5);
    w.Set("aileronEffect", 1.2);
    w.Set("wingArm", 3.5);
    w.Set("liftSlope", 5);
    w.Set("wheelLever", 1.7);
    w.Set("gearTime", 150);
    for (const auto& [type, id] : {std::pair{kElemHorizontalTail, 1},
                                   {kElemHorizontalTail, 2},
                                   {kElemVerticalTail, 1},
                                   {kElemVerticalTail, 2},
                                   {kElemAileron, 1},
                                   {kElemAileron, 2},
                                   {kElemFlap, 1},
                                   {kElemFlap, 2},
                                   {kElemGearLeg, 1},
                                   {kElemGearLeg, 2},
                                   {kElemGearLeg, 0}}) {
        GAMEDATA::PHYS_ELEMENT e = Element(type, static_cast<std::uint16_t>(id));
        // Negative x is left: flap 1 lies at -2 and flap 2 at +2, so the flap test can tell the
        // side by the signs of the moments.
        if (type == kElemFlap) {
            e.position[0] = id == 1 ? -2.0f : 2.0f;
            e.extent[0] = 1.0f;
        }
        w.AddElement(e);
    }
    return w;
}

class SurfaceDamage : public TYPE_TEST {
protected:
    // One fuselage and tail kind 2 are the default; tests that need another plane call Make first
    // and Get only afterwards.
    void SetUp() override { Make(1, 2); }
    void Make(int fuselageCount, int tailKind) {
        SetUpModel(SurfacesType(fuselageCount, tailKind));
        model_.SetGearDown();
    }
    template <class T>
    T& Get(std::int32_t type, std::uint16_t id) {
        PLN_ELEM* e = model_.FindDescendant(type, id);
        EXPECT_NE(e, nullptr);
        return *static_cast<T*>(e);
    }
    // A hit of 0.2 (a loss of 0.2) leaving the strength at s.
    bool HitTo(PLN_ELEM& e, float s, float damage = 0.2f) {
        // The strength is raised first, so that the hit itself takes it down to s: HitTo(e, 0.3f)
        // starts at 0.5 and loses 0.2.
        e.strength = s + damage;
        return e.ApplyHit(damage, 1, nullptr);
    }
};

TEST_F(SurfaceDamage, ThreeFuselagesNeverBreakATailHalf) {
    Make(3, 2);
    PLN_HTAIL& left = Get<PLN_HTAIL>(kElemHorizontalTail, 1);
    const SCRIPTED_DRAWS draws({1});  // no jam
    ASSERT_TRUE(HitTo(left, 0.3f));
    EXPECT_EQ(model_.pendingSectionMask, 0);
    EXPECT_EQ(model_.stateFlags & (kLeftStabilizerLost | kRightStabilizerLost), 0u);
    // Both areas cut to their mean, capped by the strength.
    const float v = (0.3f + 0.35f) * 4.0f * 0.004f;
    // 0.65 x 4 x 0.004 = 0.0104 on both sides, although only the left half was hit.
    EXPECT_FLOAT_EQ(model_.leftStabilizerArea, v);
    EXPECT_FLOAT_EQ(model_.rightStabilizerArea, v);
}

TEST_F(SurfaceDamage, TailBreakBlendsALongHalfWithItsStrength) {
    PLN_HTAIL& left = Get<PLN_HTAIL>(kElemHorizontalTail, 1);
    const float e = std::sqrt(1.5f * 4.0f);
    model_.pendingSectionValues[2] = -0.99f * e;  // u = 99
    const SCRIPTED_DRAWS draws({0});              // the break at S < 40
    ASSERT_TRUE(HitTo(left, 39.9f, 26.0f));
    // With u = 99 and a strength of 39.9 the blend is (2 x 99 + 39.9) / 3 = 79.3, which gives
    // -3.965. Entry 2 of the values goes with bit 0x4 of the mask.
    EXPECT_NEAR(model_.pendingSectionValues[2], -(198.0f + 39.9f) / 3.0f * 10.0f * 0.005f, 1e-4f);
    EXPECT_EQ(model_.pendingSectionMask, 0x4);
    EXPECT_NE(model_.stateFlags & kLeftStabilizerLost, 0u);
    EXPECT_EQ(model_.stateFlags & PLN_STATE::kElevatorLost, 0u);
}

TEST_F(SurfaceDamage, BothHalvesLostLoseElevatorAndTwinFins) {
    for (const int tailKind : {1, 2}) {
        SCOPED_TRACE(tailKind);
        // Sets the plane up anew for each tail kind, so the losses of the first do not carry over.
        Make(1, tailKind);
        ASSERT_TRUE(HitTo(Get<PLN_HTAIL>(kElemHorizontalTail, 1), 0.3f));
        EXPECT_EQ(model_.stateFlags & PLN_STATE::kElevatorLost, 0u);
        ASSERT_TRUE(HitTo(Get<PLN_HTAIL>(kElemHorizontalTail, 2), 0.3f));
        EXPECT_NE(model_.stateFlags & PLN_STATE::kElevatorLost, 0u);
        // Both halves gone take the twin fins of tail kind 2, and the rudder, with them; with kind
        // 1 the fin and rudder remain.
        EXPECT_EQ((model_.stateFlags & PLN_STATE::kRudderLost) != 0, tailKind == 2);
        EXPECT_EQ(model_.lostPartsMask & 0x5000, tailKind == 2 ? 0x5000u : 0u);
        EXPECT_EQ(model_.leftStabilizerArea + model_.rightStabilizerArea, 0.0f);
    }
}

TEST_F(SurfaceDamage, JammedElevatorOnlyWearsTheConditionDown) {
    PLN_HTAIL& left = Get<PLN_HTAIL>(kElemHorizontalTail, 1);
    struct CASE {
        float condition, pitch, expected;
    };
    // A condition above the limit drops to it: 40 at half stick, 20 at full. One already below,
    // such as 10 or 0, is not raised.
    for (const CASE c : {CASE{10.0f, 0.5f, 10.0f}, CASE{0.0f, 0.0f, 0.0f}, CASE{50.0f, 0.5f, 40.0f},
                         CASE{25.0f, 1.0f, 20.0f}}) {
        model_.stateFlags = PLN_STATE::kElevatorJammed;
        model_.condition = c.condition;
        model_.pitchInput = c.pitch;
        left.strength = 80.0f;
        left.Update();
        EXPECT_FLOAT_EQ(model_.condition, c.expected) << c.condition;
        EXPECT_FLOAT_EQ(left.strength, 20.0f);
    }
}

TEST_F(SurfaceDamage, FinBreakLosesTheRudderWithTheLastFin) {
    PLN_VTAIL& fin = Get<PLN_VTAIL>(kElemVerticalTail, 1);
    model_.pendingSectionValues[5] = 0.0f;  // broken at the root
    ASSERT_TRUE(HitTo(fin, 0.3f));
    EXPECT_EQ(model_.pendingSectionMask, 0x20);
    EXPECT_NE(model_.lostPartsMask & 0x1000, 0u);
    EXPECT_EQ(model_.stateFlags & PLN_STATE::kRudderLost, 0u);  // the right fin is left
    PLN_VTAIL& right = Get<PLN_VTAIL>(kElemVerticalTail, 2);
    model_.pendingSectionValues[6] = 0.0f;
    ASSERT_TRUE(HitTo(right, 0.3f));
    EXPECT_NE(model_.stateFlags & PLN_STATE::kRudderLost, 0u);
    EXPECT_EQ(model_.lostPartsMask & 0x5000, 0x5000u);
}

TEST_F(SurfaceDamage, JammedAileronsTakeControlOnlyRolledRight) {
    PLN_AILERON& aileron = Get<PLN_AILERON>(kElemAileron, 1);
    for (const float roll : {0.8f, -0.8f}) {
        // The flags are set afresh in each pass, or the loss of control from 0.8 could still show
        // at -0.8.
        model_.stateFlags = PLN_STATE::kAileronsJammed;
        model_.rollInput = roll;
        aileron.Update();
        EXPECT_EQ((model_.stateFlags & PLN_STATE::kOutOfControl) != 0, roll > 0.0f) << roll;
    }
    // Both lost: no jam left, the condition capped at 30.
    model_.stateFlags = PLN_STATE::kAileronsJammed;
    model_.leftAileronArea = model_.rightAileronArea = 0.0f;
    aileron.Update();
    // The exact comparison also checks that the jam flag is gone; Update on one aileron marks both
    // lost.
    EXPECT_EQ(model_.stateFlags, PLN_STATE::kAileron1Lost | PLN_STATE::kAileron2Lost);
    EXPECT_FLOAT_EQ(model_.condition, 30.0f);
}

TEST_F(SurfaceDamage, DamagedFlapTakesLiftAndTurnsThePlane) {
    PLN_FLAP& flap = Get<PLN_FLAP>(kElemFlap, 1);
    model_.flapLift = 0.3f;
    model_.dynamicPressure = 2000.0f;
    // At 60 the missing strength is 0.4, so the loss is 0.4 x 0.3 x 5 x 2000 x 6 = 7200, the roll
    // moment -18000 and the yaw moment 7200. At 66, above the limit of 65, nothing is lost.
    for (const float s : {60.0f, 66.0f}) {
        flap.strength = s;
        model_.force = model_.moment = VECTOR3{0.0f, 0.0f, 0.0f};
        flap.Update();
        flap.ApplyLoads();
        const float expected = s > 65.0f ? 0.0f : 0.4f * 0.3f * 5.0f * 2000.0f * (16.0f + 8.0f) * 0.25f;
        EXPECT_FLOAT_EQ(flap.liftLoss, expected) << s;
        EXPECT_FLOAT_EQ(model_.force.y, -expected);
        EXPECT_FLOAT_EQ(model_.moment.z, 0.25f * -10.0f * expected);  // left: the roll to the left
        EXPECT_FLOAT_EQ(model_.moment.y, -0.1f * -10.0f * expected);
    }
    EXPECT_EQ(model_.lostPartsMask, 0x40000u);
}

TEST_F(SurfaceDamage, JammedFullyOutMainLegHoldsStrengthOne) {
    PLN_GEAR& leg = Get<PLN_GEAR>(kElemGearLeg, 1);
    const SCRIPTED_DRAWS draws({0});  // a jam (no tear-off test above 40)
    ASSERT_TRUE(HitTo(leg, 60.0f));
    EXPECT_EQ(model_.stateFlags, PLN_STATE::kGearLeg1Jammed);
    EXPECT_FLOAT_EQ(leg.strength, 1.0f);
    EXPECT_EQ(model_.gearLegMotion[0], 0);
}

TEST_F(SurfaceDamage, JamOnARetractedLegTearsItOffAndFixedGearNeverJams) {
    PLN_GEAR& leg = Get<PLN_GEAR>(kElemGearLeg, 2);
    model_.SetGearUp();
    {
        const SCRIPTED_DRAWS draws({0});
        ASSERT_TRUE(HitTo(leg, 60.0f));
    }
    // The lost flags of the legs are neighbouring bits, so leg 2 has leg 1's bit shifted by one.
    EXPECT_EQ(model_.stateFlags, PLN_STATE::kGearLeg1Lost << 1);
    EXPECT_EQ(leg.strength, 0.0f);

    GAMEDATA::PHYS_DATA_WRITER w = SurfacesType(1, 1);
    // Type data with flag 2 has fixed gear: the same hit and draw leave no state flag.
    w.Set("dataFlags", 2);
    SetUpModel(w);
    PLN_GEAR& fixed = Get<PLN_GEAR>(kElemGearLeg, 1);
    const SCRIPTED_DRAWS draws({0});
    ASSERT_TRUE(HitTo(fixed, 60.0f));
    EXPECT_EQ(model_.stateFlags, 0u);
}

TEST_F(SurfaceDamage, WingBreakTearsOffALegInboardOfIt) {
    PLN_GEAR& leg = Get<PLN_GEAR>(kElemGearLeg, 1);
    struct CASE {
        float outboard;
        bool torn;
    };
    // Breaks at -1.74 and -1.72 against a leg at -1.7: with 0.04 m of wing left outside it the leg
    // holds, with 0.02 m it does not.
    for (const CASE c : {CASE{0.04f, false}, CASE{0.02f, true}}) {
        model_.stateFlags = 0;
        model_.pendingSectionMask = 0x1;
        model_.pendingSectionValues[0] = -1.7f - c.outboard;
        leg.UpdateDamageState();
        EXPECT_EQ(model_.stateFlags == PLN_STATE::kGearLeg1Lost, c.torn) << c.outboard;
    }
}

}  // namespace
