// The tank group's crossing by sea over a scripted router: the plan's land
// and sea legs, the choice of the nearest idle cargo ship group of the
// side, boarding, sailing and landing in column toward the destination,
// and the group lost with its ship.

#include "units/tanks/tank_sea_transport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ai/ground/marker_units.h"
#include "units/ships/ship_strategies.h"
#include "units/tests/mounted_game_texts.h"
#include "units/tests/recording_unit_services.h"
#include "units/tests/scripted_router.h"
#include "units/tests/ship_group_fixture.h"
#include "units/tests/tank_fixture.h"

namespace {

using namespace AI;
using ROUTE_TESTING::LEG;
using ROUTE_TESTING::SCRIPTED_ROUTER;

class TankSeaTransport : public AI_TANK_TESTING::TANK_FIXTURE {
protected:
    void TearDown() override {
        DeleteAllTankGroups();
        TANK_FIXTURE::TearDown();
    }
    // An active kept group of American medium tanks led from (x, y), facing +y.
    TANKGROUP& Tanks(int count, float x, float y) {
        TANKGROUP& group =
            KeepTankGroup(std::make_unique<TANKGROUP>(count, VECTOR3{x, y, 0}, [this](const VECTOR3& at) {
                return types.Create("MediumTank", at, VECTOR3{0, 1, 0}, 0);
            }));
        group.Activate();
        return group;
    }
    TANKSTRATEGYGOTOORG2BYSHIP* BySea(TANKGROUP& group, float x, float y) {
        DUMMYUNIT goal;
        goal.position = VECTOR3{x, y, 0};
        EXPECT_EQ(TANKSTRATEGYGOTOORG2BYSHIPFACTORY::Instance().PushTask(&group, &goal), 0);
        return dynamic_cast<TANKSTRATEGYGOTOORG2BYSHIP*>(group.TopTask());
    }

    // Land to (0, -100), the sea to (0, -900), land again to the goal.
    SCRIPTED_ROUTER router{[](const ROUTE_POINT&, const ROUTE_POINT& goal) {
        return std::vector<LEG>{{0, -50, 2}, {0, -100, 2}, {0, -500, 1}, {0, -900, 1}, {goal.x, goal.y, 2}};
    }};
    SHIP_TEST::GROUPS ships;
};

TEST_F(TankSeaTransport, ThePlanMarksTheLastLandPointAndTheLastSeaPointAndKeepsTheLandWaypoints) {
    TANKGROUP& group = Tanks(2, 0, 0);
    TANKSTRATEGYGOTOORG2BYSHIP* s = BySea(group, 0, -1000);
    ASSERT_NE(s, nullptr);
    router.Process();
    EXPECT_EQ(s->state, TANKSTRATEGYGOTOORG2BYSHIP::kMarch);
    EXPECT_EQ(s->leg, 2) << "land, sea, land";
    EXPECT_FLOAT_EQ(s->embarkPoint.y, -100.0f);
    EXPECT_FLOAT_EQ(s->landingPoint.y, -900.0f);
    EXPECT_EQ(s->count, 2) << "only the first land leg is driven";
    EXPECT_FLOAT_EQ(router.costs[1], 200.0f) << "water costs double";
    EXPECT_FLOAT_EQ(router.costs[2], 100.0f);
    // While planning the route may go to sea once and come back once.
    unsigned char byte = 0;
    s->state = TANKSTRATEGYGOTOORG2BYSHIP::kPlan;
    const std::vector<std::pair<int, bool>> ways{{2, true}, {1, true},  {1, true},
                                                 {3, true}, {1, false}, {0, false}};
    for (const auto& [kind, ok] : ways) EXPECT_EQ(s->AcceptSegment(0, kind, 0, 0, &byte), ok) << kind;
    s->state = TANKSTRATEGYGOTOORG2BYSHIP::kMarch;
    EXPECT_FALSE(s->AcceptSegment(0, 1, 0, 0, nullptr)) << "afterwards water only when asked with 1";
    EXPECT_TRUE(s->AcceptSegment(1, 1, 0, 0, nullptr));
}

TEST_F(TankSeaTransport, TheNearestIdleCargoGroupOfTheSideIsCalledToTheCoast) {
    SHIPGROUP& far = ships.Make("cargo1", 1, 0, 5000);
    SHIPGROUP& near = ships.Make("cargo1", 1, 0, 1000);
    ships.Make("cargo2", 1, 0, 100);  // another side's
    ships.Make("boat", 1, 0, 200);    // no cargo ship
    SHIPGROUP& busy = ships.Make("cargo1", 1, 0, 50);
    DUMMYUNIT somewhere;
    somewhere.position = VECTOR3{0, 3000, 0};
    ASSERT_EQ(SHIPSTRATEGYGOTOORG2FACTORY::Instance().PushTask(&busy, &somewhere), 0);
    // Another tank group's ferry, sailing on the unlisted factory's go-to.
    SHIPGROUP& ferrying = ships.Make("cargo1", 1, 0, 20);
    ASSERT_EQ(SHIPSTRATEGYGOTOORG2FACTORY::Direct().PushTask(&ferrying, &somewhere), 0);
    TANKGROUP& group = Tanks(2, 0, 0);
    TANKSTRATEGYGOTOORG2BYSHIP* s = BySea(group, 0, -1000);
    router.Process();
    for (int frame = 0; frame < 9; ++frame) RunTankGroupTasks();
    EXPECT_EQ(s->Chosen(), &near);
    EXPECT_NE(s->Chosen(), &far);
    ASSERT_NE(s->shipWaitTask, nullptr);
    auto* wait = dynamic_cast<const SHIPSTRATEGYWAIT*>(s->shipWaitTask);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->awaited, &group) << "the ship waits for this tank group";
    auto* go = dynamic_cast<SHIPSTRATEGYGOTOORG2*>(near.TopTask());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(s->shipGoTask, go);
    EXPECT_EQ(&go->Factory(), &SHIPSTRATEGYGOTOORG2FACTORY::Direct()) << "a go-to of its own";
    EXPECT_FLOAT_EQ(go->waypoints[0].y, -100.0f) << "to the embarkation point";
    EXPECT_EQ(far.TopTask(), &IdleTask());
}

TEST_F(TankSeaTransport, AtTheCoastTheTanksBoardTheWaitingShipSailAndLandInColumnTowardTheGoal) {
    SHIPGROUP& cargo = ships.Make("cargo1", 1, 0, -150);
    TANKGROUP& group = Tanks(3, 0, 0);
    TANKSTRATEGYGOTOORG2BYSHIP* s = BySea(group, 0, -1000);
    router.Process();
    s->count = s->nextIndex = 0;  // the column stands at the coast
    s->embarkPoint = ROUTE_POINT{0, 0};
    RunTankGroupTasks();
    EXPECT_EQ(s->state, TANKSTRATEGYGOTOORG2BYSHIP::kWaitShip);
    for (int frame = 0; frame < 6 && s->state == TANKSTRATEGYGOTOORG2BYSHIP::kWaitShip; ++frame) {
        RunTankGroupTasks();
        if (cargo.TopTask() == s->shipGoTask && s->shipGoTask != nullptr)
            cargo.PopTask();  // the ship has come to the coast
    }
    EXPECT_EQ(s->state, TANKSTRATEGYGOTOORG2BYSHIP::kSailOff) << "boarded";
    for (const auto& tank : group.Members()) EXPECT_NEAR(tank->GetPosition().y, -150.0f, 0.5f) << "aboard";
    RunTankGroupTasks();
    EXPECT_EQ(s->state, TANKSTRATEGYGOTOORG2BYSHIP::kAtSea);
    auto* go = dynamic_cast<SHIPSTRATEGYGOTOORG2*>(cargo.TopTask());
    ASSERT_NE(go, nullptr);
    EXPECT_FLOAT_EQ(go->waypoints[0].y, -900.0f) << "to the landing point";
    cargo.First()->Ship().PlaceAt(VECTOR3{0, -880, 0}, VECTOR3{0, -1, 0});
    RunTankGroupTasks();
    for (const auto& tank : group.Members()) EXPECT_NEAR(tank->GetPosition().y, -880.0f, 0.5f) << "carried";
    cargo.PopTask();  // arrived: the wait is on top again
    RunTankGroupTasks();
    EXPECT_EQ(s->state, TANKSTRATEGYGOTOORG2BYSHIP::kLand);
    RunTankGroupTasks();
    // Toward the destination from the landing point: the last 55, the middle 85, the leader 115.
    const float along[] = {115.0f, 85.0f, 55.0f};
    for (int i = 0; i < 3; ++i) {
        const TANK& tank = *group.Members()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(tank.GetPosition().y, -900.0f - along[i], 0.01f) << i;
        EXPECT_NEAR(tank.GetDirection().y, -1.0f, 0.001f) << "facing the destination";
    }
    EXPECT_EQ(s->state, TANKSTRATEGYGOTOORG2BYSHIP::kDone);
    RunTankGroupTasks();
    EXPECT_EQ(group.TopTask(), &IdleTask());
    EXPECT_EQ(cargo.TopTask(), &IdleTask()) << "the ship's wait ended with the crossing";
}

// Online the tanks board only once the server has numbered them all; they
// are hidden on the other machines aboard and shown again ashore, and the
// side hears of the crossing as it sails (text 204: from the ship's place
// to the landing point) and as it lands (text 205: the ship's place).
TEST_F(TankSeaTransport, OnlineTheNumberedTanksAreHiddenAboardShownAshoreAndTheSideHearsOfTheCrossing) {
    const UNITS_TESTING::MOUNTED_GAME_TEXTS texts;
    ASSERT_EQ(texts.mounted, 1);
    UNITS_TESTING::RECORDING_GROUP_SESSION session;
    const UNITS_TESTING::GROUP_SESSION_SET set(&session);
    SHIPGROUP& cargo = ships.Make("cargo1", 1, 0, -150);
    TANKGROUP& group = Tanks(2, 0, 0);
    TANKSTRATEGYGOTOORG2BYSHIP* s = BySea(group, 0, -1000);
    router.Process();
    s->count = s->nextIndex = 0;
    s->embarkPoint = ROUTE_POINT{0, 0};
    for (int frame = 0; frame < 8 && s->state != TANKSTRATEGYGOTOORG2BYSHIP::kBoard; ++frame) {
        RunTankGroupTasks();
        if (cargo.TopTask() == s->shipGoTask && s->shipGoTask != nullptr)
            cargo.PopTask();
    }
    ASSERT_EQ(s->state, TANKSTRATEGYGOTOORG2BYSHIP::kBoard) << "waiting for the numbers";
    group.Members()[0]->SetNumber(40);
    RunTankGroupTasks();
    EXPECT_EQ(s->state, TANKSTRATEGYGOTOORG2BYSHIP::kBoard) << "one still without its number";
    EXPECT_TRUE(session.shown.empty());
    group.Members()[1]->SetNumber(41);
    RunTankGroupTasks();
    EXPECT_EQ(s->state, TANKSTRATEGYGOTOORG2BYSHIP::kSailOff);
    using SHOWN = UNITS_TESTING::RECORDING_GROUP_SESSION::SHOWN;
    EXPECT_EQ(session.shown, (std::vector<SHOWN>{{0, 40}, {0, 41}})) << "hidden aboard";
    RunTankGroupTasks();
    ASSERT_EQ(session.texts.size(), 1u);
    EXPECT_EQ(session.texts[0].side, 0);
    cargo.First()->Ship().PlaceAt(VECTOR3{0, -880, 0}, VECTOR3{0, -1, 0});
    cargo.PopTask();  // arrived
    RunTankGroupTasks();
    ASSERT_EQ(session.texts.size(), 2u) << "landed";
    EXPECT_EQ(session.texts[1].side, 0);
    RunTankGroupTasks();
    EXPECT_EQ(s->state, TANKSTRATEGYGOTOORG2BYSHIP::kDone);
    EXPECT_EQ(session.shown, (std::vector<SHOWN>{{0, 40}, {0, 41}, {1, 40}, {1, 41}})) << "shown ashore";
    // The texts are the game data's, filled with the side's name and the places.
    EXPECT_EQ(session.texts[0].text, "US tanks put to sea at 0:-150 bound for 0:-900.");
    EXPECT_EQ(session.texts[1].text, "US tanks landed at 0:-880.");
}

TEST_F(TankSeaTransport, LosingTheShipWithTheTanksAboardLosesTheGroup) {
    SHIPGROUP& cargo = ships.Make("cargo1", 1, 0, -150);
    TANKGROUP& group = Tanks(3, 0, 0);
    TANKSTRATEGYGOTOORG2BYSHIP* s = BySea(group, 0, -1000);
    router.Process();
    s->Choose(&cargo);
    s->state = TANKSTRATEGYGOTOORG2BYSHIP::kAtSea;
    cargo.Deactivate();
    EXPECT_EQ(s->Chosen(), nullptr);
    RunTankGroupTasks();
    EXPECT_EQ(s->state, TANKSTRATEGYGOTOORG2BYSHIP::kShipLost);
    RunTankGroupTasks();
    EXPECT_TRUE(group.IsQueuedForDeletion());
}

TEST_F(TankSeaTransport, APlanThatStaysOnLandEndsAfterTheMarch) {
    SCRIPTED_ROUTER land{[](const ROUTE_POINT&, const ROUTE_POINT& goal) {
        return std::vector<LEG>{{goal.x, goal.y, 2}};
    }};
    TANKGROUP& group = Tanks(2, 0, 0);
    TANKSTRATEGYGOTOORG2BYSHIP* s = BySea(group, 0, 100);
    land.Process();
    EXPECT_EQ(s->leg, 0);
    s->count = s->nextIndex = 0;
    RunTankGroupTasks();
    EXPECT_EQ(s->state, TANKSTRATEGYGOTOORG2BYSHIP::kDone);
    RunTankGroupTasks();
    EXPECT_EQ(group.TopTask(), &IdleTask());
}

}  // namespace
