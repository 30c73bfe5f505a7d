#include <gtest/gtest.h>

#include <vector>

#include "flight/elements/fuselage_element.h"
#include "flight/elements/wing_element.h"
#include "flight/engines/engine_element.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

using FLIGHT_TESTING::Element;
using FLIGHT_TESTING::SCRIPTED_DRAWS;

constexpr float kSpan = 10.0f;
constexpr float kWingArea = 16.0f;

// Two wings (ids 1 and 2) and a fuselage on the basic 2000 kg type, 8 m long.
GAMEDATA::PHYS_DATA_WRITER AirframeType() {
    GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
    w.Set("length", 8);
    w.AddElement(Element(2, 1));
    w.AddElement(Element(2, 2));
    w.AddElement(Element(3, 0));
    return w;
}

class AirframeElements : public FLIGHT_TESTING::TYPE_TEST {
protected:
    void SetUp() override { Fresh(); }
    // Set up again; a set-up leaves the section masks as they were.
    void Fresh() {
        SetUpModel(AirframeType());
        model_.pendingSectionMask = model_.brokenSectionMask = model_.everBrokenSectionMask = 0;
    }
    PLN_WING& Wing(std::uint16_t wingId) {
        auto* wing = dynamic_cast<PLN_WING*>(model_.FindDescendant(kElemWing, wingId));
        EXPECT_NE(wing, nullptr);
        return *wing;
    }
    PLN_FUSEL& Fuselage() {
        auto* body = dynamic_cast<PLN_FUSEL*>(model_.FindDescendant(kElemFuselage, 0));
        EXPECT_NE(body, nullptr);
        return *body;
    }
};

TEST_F(AirframeElements, TheFirstBreakOfAnIntactWingCutsItToNinetyPercent) {
    PLN_WING& left = Wing(1);
    left.strength = 75.0f;  // 45 after a hit of 30 on 100 hit points
    EXPECT_FLOAT_EQ(model_.pendingSectionValues[0], -0.51f * kSpan);
    {
        SCRIPTED_DRAWS draws({8});  // r & 7 = 0 and 30 > 5 x (0 + 3)
        EXPECT_TRUE(left.ApplyHit(30.0f, 0, nullptr));
    }
    EXPECT_FLOAT_EQ(left.strength, 45.0f);
    EXPECT_EQ(model_.pendingSectionMask & 0x3, 0x1);
    EXPECT_FLOAT_EQ(model_.pendingSectionValues[0], -0.45f * kSpan);
    EXPECT_FLOAT_EQ(model_.leftWingArea, 0.45f * kWingArea);
    EXPECT_FLOAT_EQ(model_.rightWingArea, 0.5f * kWingArea);
    EXPECT_EQ(model_.stateFlags & PLN_STATE::kAirframeBroken, 0u);
    // The step's commit makes it the committed end.
    model_.CommitDamage(0, 0);
    EXPECT_FLOAT_EQ(model_.sectionValues[0], -0.45f * kSpan);
}

TEST_F(AirframeElements, WhenAWingHitBreaksIt) {
    struct CASE {
        int planeClass;
        float strengthAfter, damage;
        std::uint32_t draw;
        bool breaks;
    };
    const CASE cases[] = {
        {0, 0.4f, 10.0f, 1, true},    // below 0.5 always
        {0, 8.0f, 1.0f, 4, true},     // below 10, r & 3 = 0
        {0, 8.0f, 1.0f, 1, false},    //
        {0, 15.0f, 6.0f, 4, true},    // below 20, 6 > 5
        {0, 15.0f, 5.0f, 4, false},   // 5 is not above 5
        {0, 45.0f, 30.0f, 8, true},   // below 50, 30 > 15, r & 7 = 0
        {0, 45.0f, 30.0f, 4, false},  //
        {0, 45.0f, 15.0f, 0, false},  // 15 is not above 15
        {0, 60.0f, 25.0f, 16, true},  // below 70, 25 > 20, r & 15 = 0
        {0, 60.0f, 25.0f, 8, false},  //
        {1, 45.0f, 21.0f, 8, true},   // class 1: above 5 x 4
        {1, 45.0f, 19.0f, 8, false},  //
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.planeClass << " " << c.strengthAfter << " " << c.damage << " " << c.draw);
        Fresh();
        model_.planeClass = c.planeClass;
        PLN_WING& left = Wing(1);
        left.strength =
            c.strengthAfter + c.damage * (100.0f - 5.0f * static_cast<float>(c.planeClass)) / 100.0f;
        SCRIPTED_DRAWS draws({c.draw});
        EXPECT_TRUE(left.ApplyHit(c.damage, 0, nullptr));
        EXPECT_EQ((model_.pendingSectionMask & 0x1) != 0, c.breaks);
        EXPECT_EQ(SCRIPTED_DRAWS::Taken(), 1u);
        // A wing left whole below 95 loses area by its strength.
        if (!c.breaks) {
            EXPECT_FLOAT_EQ(model_.leftWingArea, (left.strength + 160.0f) * kWingArea * 0.002f);
        }
    }
}

TEST_F(AirframeElements, AWingDrivenToNothingLosesControlAndCondition) {
    PLN_WING& right = Wing(2);
    right.strength = 5.0f;
    SCRIPTED_DRAWS draws({1});
    EXPECT_TRUE(right.ApplyHit(10.0f, 0, nullptr));
    EXPECT_EQ(right.strength, 0.0f);
    EXPECT_NE(model_.stateFlags & PLN_STATE::kOutOfControl, 0u);
    EXPECT_EQ(model_.condition, 0.0f);
    // Almost nothing of a broken wing is left to hit.
    model_.stateFlags |= PLN_STATE::kAirframeBroken;
    model_.rightWingArea = 0.04f * kWingArea;
    EXPECT_FALSE(right.ApplyHit(10.0f, 0, nullptr));
    model_.invulnerable = true;
    EXPECT_FALSE(Wing(1).ApplyHit(10.0f, 0, nullptr));
}

TEST(AirframeEngines, ABreakAtThirtyPercentDestroysTheEnginesOutboardOfIt) {
    // Four engines: slots 0 (id 1) at -s and 2 (id 5) at -(2 s + 0.2) on the
    // left wing; the cut at -0.15 span takes those left of it + 0.4.
    struct CASE {
        float engineSpan;
        bool slot0Lost, slot2Lost;
    };
    for (const CASE& c : {CASE{1.5f, true, true}, CASE{1.0f, false, true}, CASE{0.3f, false, false}}) {
        SCOPED_TRACE(c.engineSpan);
        GAMEDATA::PHYS_DATA_WRITER w = AirframeType();
        w.Set("engineCount", 4);
        w.Set("enginesOnWings", 1);
        w.Set("engineSpan", c.engineSpan);
        const std::string image = FLIGHT_TESTING::Image(w);
        const PLN_PHYS_DATA data = FLIGHT_TESTING::View(image);
        PLN_PHYS model;
        ASSERT_TRUE(model.Setup(&data));
        model.pendingSectionValues[0] = -0.15f * kSpan;
        model.pendingSectionMask = 0x1;
        model.FindDescendant(kElemWing, 1)->UpdateDamageState();
        EXPECT_EQ(model.engines[0]->GetStrength() == 0.0f, c.slot0Lost);
        EXPECT_EQ(model.engines[2]->GetStrength() == 0.0f, c.slot2Lost);
        EXPECT_EQ(model.engines[1]->GetStrength(), 100.0f);
        EXPECT_EQ(model.engines[3]->GetStrength(), 100.0f);
        // Below half the span the airframe is broken; the area follows the cut.
        EXPECT_NE(model.stateFlags & PLN_STATE::kAirframeBroken, 0u);
        EXPECT_FLOAT_EQ(model.leftWingArea, 0.15f * kWingArea);
    }
}

TEST_F(AirframeElements, ARearBreakLiesBetweenOneAndHalfAMetreBehind) {
    struct CASE {
        float committedEnd, hitZ;
        bool breaks;
        float end;
    };
    const CASE cases[] = {
        {-8.0f, -3.0f, true, -1.0f},    // no further than 1 m
        {-8.0f, -0.1f, true, -0.5f},    // no nearer than 0.5 m
        {-0.53f, -3.0f, true, -0.5f},   // 0.05 ahead of a short tail, then 0.5 m
        {-0.515f, -3.0f, false, 0.0f},  // not 0.02 ahead of the committed end
        {-0.49f, -0.1f, false, 0.0f},   //
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.committedEnd << " " << c.hitZ);
        Fresh();
        model_.sectionValues[7] = c.committedEnd;
        PLN_FUSEL& body = Fuselage();
        body.strength = 10.2f;  // 0.2 after the hit: a break whatever the draws
        const VECTOR3 point{0.0f, 0.0f, c.hitZ};
        SCRIPTED_DRAWS draws({});
        EXPECT_TRUE(body.ApplyHit(10.0f, 0, &point));
        EXPECT_EQ((model_.pendingSectionMask & 0x80) != 0, c.breaks);
        EXPECT_EQ(SCRIPTED_DRAWS::Taken(), 0u);
        if (c.breaks) {
            EXPECT_FLOAT_EQ(model_.pendingSectionValues[7], c.end);
            EXPECT_EQ(model_.stateFlags & 0x3840001u, 0x3840001u);  // the tail's controls and surfaces
            EXPECT_EQ(model_.condition, 0.0f);
        }
    }
}

// A model that counts the cargo units it is told of.
class CARGO_PLANE : public PLN_PHYS {
public:
    void OnCargoLost(int count) override { lost.push_back(count); }
    std::vector<int> lost;
};

class AirframeCargo : public ::testing::Test {
protected:
    void SetUp() override {
        image_ = FLIGHT_TESTING::Image(AirframeType());
        data_ = FLIGHT_TESTING::View(image_);
        ASSERT_TRUE(model_.Setup(&data_));
        model_.cargoKind = 9;
        model_.paratrooperCount = 4;
        model_.cargoMass[0] = 100.0f, model_.cargoMass[1] = 200.0f, model_.cargoMass[2] = 0.0008f;
        body_ = dynamic_cast<PLN_FUSEL*>(model_.FindDescendant(kElemFuselage, 0));
        ASSERT_NE(body_, nullptr);
        body_->strength = 10.3f;  // 0.3 after a hit of 10
    }
    std::string image_;
    PLN_PHYS_DATA data_;
    CARGO_PLANE model_;
    PLN_FUSEL* body_ = nullptr;
};

TEST_F(AirframeCargo, AHitLosesOneOfFourUnitsAndAQuarterOfEachMass) {
    // The unit goes (r & 0x3f = 0); then the break falls to the front
    // (r & 3 = 0) and is spared (r & 1 = 1).
    SCRIPTED_DRAWS draws({0, 0, 1});
    EXPECT_TRUE(body_->ApplyHit(10.0f, 0, nullptr));
    EXPECT_EQ(SCRIPTED_DRAWS::Taken(), 3u);
    EXPECT_EQ(model_.paratrooperCount, 3);
    EXPECT_FLOAT_EQ(model_.cargoMass[0], 75.0f);
    EXPECT_FLOAT_EQ(model_.cargoMass[1], 150.0f);
    EXPECT_EQ(model_.cargoMass[2], 0.0f);  // below 0.001
    EXPECT_EQ(model_.lost, std::vector<int>{1});
    EXPECT_EQ(model_.pendingSectionMask, 0);
}

TEST_F(AirframeCargo, AnExplosiveHitMayBlowTheCargoUp) {
    model_.cargoKind = 7;
    model_.crewAlive = 3;
    // No unit lost (strength 0.3 gets no second try), then the explosion.
    SCRIPTED_DRAWS draws({1, 0});
    EXPECT_TRUE(body_->ApplyHit(10.0f, 0x1, nullptr));
    EXPECT_EQ(SCRIPTED_DRAWS::Taken(), 2u);
    EXPECT_EQ(model_.stateFlags & (PLN_STATE::kFlightOver | PLN_STATE::kPilotDead),
              PLN_STATE::kFlightOver | PLN_STATE::kPilotDead);
    EXPECT_EQ(model_.crewAlive, 0);
    EXPECT_EQ(model_.condition, 0.0f);
    EXPECT_EQ(model_.paratrooperCount, 4);
}

TEST_F(AirframeCargo, TheTailTakesEveryUnitWithIt) {
    SCRIPTED_DRAWS draws({1, 1});  // no unit lost by the hit; the break falls to the rear
    EXPECT_TRUE(body_->ApplyHit(10.0f, 0, nullptr));
    EXPECT_NE(model_.pendingSectionMask & 0x80, 0);
    EXPECT_EQ(model_.paratrooperCount, 0);
    EXPECT_EQ(model_.lost, std::vector<int>{4});
}

TEST_F(AirframeElements, APlaneShortOfWingSinks) {
    struct CASE {
        bool realistic;
        float areas, climb, expected;  // expected: the sink in weights
    };
    const CASE cases[] = {
        {false, 0.0f, -10.0f, 0.5f},   // 0.9 + 0.3 held at 0.5
        {true, 0.0f, -10.0f, 0.125f},  // a quarter on the realistic model
        {false, 12.0f, 20.0f, 0.3f},   // 0.9 - 0.75 + 0.15
        {false, 4.0f, -60.0f, 0.5f},   // 0.65, no climb term at -50 or below
        {false, 13.0f, 0.0f, 0.0f},    // 0.8 of the area or more: none
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.realistic << " " << c.areas << " " << c.climb);
        model_.flightState = 1;
        model_.realisticModel = c.realistic ? 1 : 0;
        model_.leftWingArea = model_.rightWingArea = 0.5f * c.areas;
        model_.groundVelocity = VECTOR3{0.0f, c.climb, 0.0f};
        model_.weight = 1000.0f;
        model_.condition = 50.0f;
        model_.force = VECTOR3{0.0f, 0.0f, 0.0f};
        Wing(1).Update();
        EXPECT_NEAR(model_.force.y, -c.expected * 1000.0f, 0.01f);
        EXPECT_EQ(model_.condition, c.expected > 0.0f ? 49.5f : 50.0f);
    }
}

TEST_F(AirframeElements, TheLowerWingWearsWhileTheWreckSlidesOnItsContacts) {
    model_.flightState = 3;
    model_.attitude.bank = -0.2f;  // the left wing down
    model_.groundSpeed = 30.0f;
    model_.stepCount = 5;
    PLN_WING& left = Wing(1);
    PLN_WING& right = Wing(2);
    left.strength = right.strength = 5.5f;
    // No contact: nothing wears.
    model_.Mounting()->contactCount = 0;
    left.Update();
    EXPECT_EQ(left.strength, 5.5f);
    model_.Mounting()->contactCount = 1;
    left.Update();
    right.Update();
    EXPECT_EQ(left.strength, 4.5f);
    EXPECT_EQ(right.strength, 5.5f);
    EXPECT_EQ(model_.pendingSectionMask & 0x3, 0x1);
    // Only every fifth step.
    model_.stepCount = 6;
    left.Update();
    EXPECT_EQ(left.strength, 4.5f);
}

TEST(AirframeBlast, ABlastOnABrokenWingSparesWhatWentWithTheEnd) {
    // Two tanks 2 m wide on the left wing: one at 3 m out, one at 1 m; the
    // blast at 2 m out lies within both tanks' boxes.
    GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
    GAMEDATA::PHYS_ELEMENT wing = Element(2, 1);
    GAMEDATA::PHYS_ELEMENT outer = Element(4, 1), inner = Element(4, 1);
    outer.position[0] = -3.0f, outer.extent[0] = 2.0f;
    inner.position[0] = -1.0f, inner.extent[0] = 2.0f;
    wing.children = {outer, inner};
    w.AddElement(wing);
    const std::string image = FLIGHT_TESTING::Image(w);
    const PLN_PHYS_DATA data = FLIGHT_TESTING::View(image);
    PLN_PHYS model;
    ASSERT_TRUE(model.Setup(&data));
    PLN_ELEM* left = model.FindDescendant(kElemWing, 1);
    const VECTOR3 point{-2.0f, 0.0f, 0.0f};
    // Intact: the first child takes it.
    {
        SCRIPTED_DRAWS draws({50, 1});
        EXPECT_TRUE(left->ApplyBlast(10.0f, 0, &point));
    }
    EXPECT_LT(left->GetChild(1)->strength, 100.0f);
    EXPECT_EQ(left->GetChild(2)->strength, 100.0f);
    // Broken at 30 %: the cut at -1.5 m lies inboard of the outer tank.
    left->Repair(0);
    model.pendingSectionValues[0] = -1.5f;
    model.brokenSectionMask = 0x1;
    {
        SCRIPTED_DRAWS draws({50, 1});
        EXPECT_TRUE(left->ApplyBlast(10.0f, 0, &point));
    }
    EXPECT_EQ(left->GetChild(1)->strength, 100.0f);
    EXPECT_LT(left->GetChild(2)->strength, 100.0f);
    // The wing took half: 5 of its 100 hit points.
    EXPECT_FLOAT_EQ(left->strength, 95.0f);
}

TEST_F(AirframeElements, ACommittedTailBreakTakesTheTailAndMayStartAFire) {
    model_.flightState = 1;
    model_.trueAirspeed = 80.0f;
    model_.leftStabilizerArea = model_.rightStabilizerArea = 2.0f;
    model_.sectionValues[7] = -0.8f;
    model_.brokenSectionMask = 0x80;
    {
        SCRIPTED_DRAWS draws({0, 1});  // a source (r & 1 = 0), a fire (r & 1 = 1)
        Fuselage().UpdateDamageState();
    }
    EXPECT_EQ(Fuselage().strength, 0.0f);
    EXPECT_EQ(model_.leftStabilizerArea + model_.rightStabilizerArea, 0.0f);
    EXPECT_EQ(model_.finAreas[0], 0.0f);
    EXPECT_NE(model_.stateFlags & 0x100u, 0u);
    EXPECT_EQ(model_.effectPositions[6].z, -0.8f);
    // A broken nose holds the body at 10 and tips the nose down.
    Fresh();
    model_.brokenSectionMask = 0x100;
    model_.dynamicPressure = 100.0f;
    model_.moment = VECTOR3{0.0f, 0.0f, 0.0f};
    Fuselage().UpdateDamageState();
    EXPECT_EQ(Fuselage().strength, 10.0f);
    Fuselage().ApplyLoads();
    // (1 - 0.5 x 0) x pitch inertia x 0.25, nothing from the still air's angles.
    EXPECT_FLOAT_EQ(model_.moment.x, model_.pitchInertia * 0.25f);
}

TEST(AirframeBuild, FuselageLimitsAndDefaultPlaces) {
    struct CASE {
        int bodies;
        std::uint16_t id;
        float noseZ, extentZ, z;
        std::uint8_t hitChance;
    };
    // 8 m long; hit chance 100 in the record, at most 80 / bodies.
    const CASE cases[] = {
        {1, 0, 1.0f, 0.0f, -3.0f, 80},  // nose - half the length
        {1, 0, 5.0f, 0.0f, -1.6f, 80},  // not negative: -0.2 x length
        {3, 0, 1.0f, 5.0f, 2.0f, 26},   // the nacelle: 0.4 x its extent
        {3, 1, 1.0f, 5.0f, -2.4f, 26},  // a boom: -length x bodies x 0.1
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bodies << " " << c.id << " " << c.noseZ);
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
        w.Set("length", 8);
        w.Set("fuselageCount", c.bodies);
        w.Set("noseZ", c.noseZ);
        GAMEDATA::PHYS_ELEMENT body = Element(3, c.id, 100);
        body.extent[2] = c.extentZ;
        w.AddElement(body);
        const std::string image = FLIGHT_TESTING::Image(w);
        const PLN_PHYS_DATA data = FLIGHT_TESTING::View(image);
        PLN_PHYS model;
        ASSERT_TRUE(model.Setup(&data));
        const PLN_ELEM* built = model.FindDescendant(kElemFuselage, c.id);
        ASSERT_NE(built, nullptr);
        EXPECT_FLOAT_EQ(built->position.z, c.z);
        EXPECT_EQ(built->hitChance, c.hitChance);
    }
}

}  // namespace
