// The mission's ordered ships: an order of a ship type makes its ships,
// they sail to their goal and are listed for the flight displays; a ship
// whose boxes are shot through floods, heels and settles, and once its
// sinking has run it goes under and its line says it is sunk. The order's
// "player" hands the ship to the driving keys.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/routing/router.h"
#include "base/events/time_events.h"
#include "base/small_utilities.h"
#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "flight/testing/fake_physics_options.h"
#include "units/roadcars/drive_keys.h"
#include "units/ships/ship_mission_kind.h"
#include "units/tests/ship_fixture.h"

namespace {

using SHIP_TEST::FIXTURE;

std::uint32_t testNow = 0;
std::uint32_t TestClock() {
    return testNow;
}

class ShipMissionKindTest : public ::testing::Test {
protected:
    ShipMissionKindTest() {
        GAME::TIME_EVENTS::Reset();
        GAME::TABLE_RANDOM::Seed(5);
        testNow = 0;
        AI::SetShipClock(&TestClock);
        EXPECT_TRUE(fixture.Add("cargo1", FIXTURE::Plain(), 100));
    }
    ~ShipMissionKindTest() override {
        AI::SetShipClock(nullptr);
        GAME::TIME_EVENTS::Reset();
    }
    // n ticks of 20 ms of the kind and the game clock.
    void Run(AI::SHIP_MISSION_KIND& kind, int n) {
        for (int i = 0; i < n; ++i) {
            testNow += 20;
            GAME::TIME_EVENTS::Dispatch(testNow);
            AI::ROUTERI::Current().Process();  // the framework's frame answers the groups' routes
            kind.StepTick();
        }
    }
    FIXTURE fixture;
};

TEST_F(ShipMissionKindTest, OrderedShipsSailToTheirGoalAndAreListed) {
    AI::SHIP_MISSION_KIND kind(&fixture.types);
    AI::MISSION_UNIT_ORDER order;
    order.type = "cargo1", order.x = 10, order.y = 20, order.count = 2;
    order.goTo = true, order.goalX = 10, order.goalY = 2000;
    ASSERT_TRUE(kind.Take(order));
    order.type = "Tank";
    EXPECT_FALSE(kind.Take(order)) << "not a ship type";
    ASSERT_EQ(kind.Groups().size(), 1u) << "two ships sail as a group";
    ASSERT_EQ(kind.Groups()[0]->GetUnitCount(), 2);
    EXPECT_TRUE(kind.Units().empty());
    Run(kind, 3000);
    const AI::SHIP& first = kind.Groups()[0]->First()->Ship();
    EXPECT_GT(first.Motion().position.y, 300.0f);
    EXPECT_NEAR(first.Motion().position.x, 10.0f, 5.0f);
    EXPECT_NEAR(first.Motion().position.z, 0.0f, 0.05f) << "a sound hull floats at its draught";
    EXPECT_NE(AI::SHIP_MISSION_KIND::Line(first, false, false, true).find(" sailing"), std::string::npos);
    std::vector<AI::UNIT_VIEW> views;
    kind.ActiveUnits(AI::UNIT_CLASS::SHIP, views);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].name, "cargo1");
    EXPECT_EQ(views[0].healthPercent, 100);
    views.clear();
    kind.ActiveUnits(AI::UNIT_CLASS::TANK, views);
    EXPECT_TRUE(views.empty());
}

// Every ship type sails at the game definition's ship speed factor from
// the kind's first tick; a value no ship can sail at counts as 1, and the
// mission's end sets the types back to 1.
TEST_F(ShipMissionKindTest, ShipsSailAtTheGameDefinitionsSpeedFactor) {
    FAKE_PHYSICS_OPTIONS options;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> optionsInstalled{options};
    AI::SHIP_MISSION_KIND kind(&fixture.types);
    AI::MISSION_UNIT_ORDER order;
    order.type = "cargo1", order.x = 10, order.y = 20;
    ASSERT_TRUE(kind.Take(order));
    const AI::SHIPINFO& type = *fixture.types.FindRequested("cargo1");
    for (const auto& [value, seen] : {std::pair{2.0f, 2.0f}, std::pair{0.0f, 1.0f}, std::pair{3.5f, 3.5f}}) {
        auto definition = std::make_unique<GAME_DEF>();
        definition->shipSpeedMult = value;
        SetCurrentGameDef(std::move(definition));
        Run(kind, 1);
        EXPECT_EQ(type.speedFactor, seen) << value;
    }
    SetCurrentGameDef(nullptr);
    kind.EndMission();
    EXPECT_EQ(type.speedFactor, 1.0f);
}

TEST_F(ShipMissionKindTest, AShipShotThroughFloodsHeelsAndSinks) {
    AI::SHIP_MISSION_KIND kind(&fixture.types);
    AI::MISSION_UNIT_ORDER order;
    order.type = "cargo1";
    ASSERT_TRUE(kind.Take(order));
    AI::SHIP& ship = *kind.Units()[0].ship;
    Run(kind, 50);
    for (int i = 0; i < 5; ++i)
        ship.Hit(VECTOR3{2.0f, 30.0f, -1.0f}, 400.0f, 1, true);  // the front right box
    ASSERT_TRUE(ship.Damage()->sunk);
    EXPECT_TRUE(ship.dead);
    EXPECT_FALSE(ship.IsRegistered()) << "a dead ship is no target";
    Run(kind, 1500);  // 30 s: the open quadrant floods
    EXPECT_LT(ship.Motion().position.z, -0.2f) << "it settles";
    EXPECT_GT(std::fabs(ship.Motion().roll) + std::fabs(ship.Motion().pitch), 0.01f) << "and heels";
    EXPECT_FALSE(ship.sinking);
    Run(kind, 4000);  // past the 90 s of the sinking event
    EXPECT_TRUE(ship.sinking);
    Run(kind, 20000);
    EXPECT_TRUE(kind.Units()[0].gone) << "under by more than its radius + 10";
    EXPECT_NE(AI::SHIP_MISSION_KIND::Line(kind.Units()[0]).find(" sunk"), std::string::npos);
}

TEST_F(ShipMissionKindTest, ThePlayersShipIsDrivenByTheKeysInPlaceOfItsGoTo) {
    AI::SHIP_MISSION_KIND kind(&fixture.types);
    AI::MISSION_UNIT_ORDER order;
    order.type = "cargo1", order.player = true;
    order.goTo = true, order.goalX = 2000, order.goalY = 0;  // the keys win over the go-to
    ASSERT_TRUE(kind.Take(order));
    order.player = false, order.x = 500;
    ASSERT_TRUE(kind.Take(order));
    ASSERT_EQ(kind.Units().size(), 2u);
    const AI::SHIP_MISSION_KIND::UNIT& driven = kind.Units()[0];
    ASSERT_NE(driven.member->TopTask(), nullptr);
    EXPECT_EQ(driven.member->TopTask()->Kind(), AI::kTaskKindUzer);
    EXPECT_NE(kind.Units()[1].member->TopTask()->Kind(), AI::kTaskKindUzer) << "only the order's ship";
    EXPECT_FALSE(driven.goTo);
    EXPECT_FLOAT_EQ(driven.ship->Motion().engine, 0.0f);
    AI::RaiseDriveKey(0, 0.25f);
    Run(kind, 1);
    EXPECT_FLOAT_EQ(driven.ship->Motion().engine, 0.25f) << "the forward key raises its engine demand";
    Run(kind, 500);
    EXPECT_GT(driven.ship->Motion().position.y, 1.0f) << "and it sails ahead";
    EXPECT_NEAR(driven.ship->Motion().position.x, 0.0f, 1.0f) << "not toward the go-to";
    EXPECT_NE(AI::SHIP_MISSION_KIND::Line(driven).find(" player-driven"), std::string::npos)
        << AI::SHIP_MISSION_KIND::Line(driven);
    AI::RaiseDriveKey(2, 0.0f);
    Run(kind, 1);
    EXPECT_FLOAT_EQ(driven.ship->Motion().engine, 0.0f) << "the brakes";
}

}  // namespace
