/*
 * Tests rail cars as parts of a train: death and fire, cargo, repair, damage reports, attackers,
 * obstacles and worth. Trains are built on a test rail line and activated, and time moves only
 * through RAIL_FIXTURE::Pass, in milliseconds. A car's damage or death also changes its train,
 * whose masks hold one bit per car by its place and whose capacity and cargo are sums over the
 * cars. Several tests install a log, session or table through a global and take it out again
 * before they end.
 */
#include <gtest/gtest.h>

#include "defs/testing/cost_table_message.h"
#include "units/testing/train_rail_line.h"
#include "units/tests/recording_unit_services.h"
#include "units/trains/train.h"
#include "world/testing/recording_ground_registries.h"

namespace {

using namespace AI;
using TRAIN_TESTING::RAIL_FIXTURE;

class TrainCarTest : public ::testing::Test {
protected:
    void SetUp() override { rail.Install(); }
    // A locomotive and `wagons` wagons at point 50, forward.
    std::unique_ptr<TRAIN> MakeTrain(int wagons) {
        const VAN_TYPE& loc = rail.Type("loc", TRAIN_TESTING::Locomotive());
        const VAN_TYPE& wagon = rail.Type("wagon", TRAIN_TESTING::Wagon(7));
        auto train = std::make_unique<TRAIN>(std::make_unique<RAILCAR>(loc, ROADPOS{0, 50, 0, 0.0f}));
        for (int i = 0; i < wagons; ++i)
            train->AddCar(std::make_unique<RAILCAR>(wagon, ROADPOS{0, 50, 0, 0.0f}));
        // Activation is what registers the cars as ground targets and files them as obstacles, so
        // the tests start with both done.
        train->Activate();
        return train;
    }
    RAIL_FIXTURE rail;
};

// Timeline from the locomotive's death: it burns for 2 s, then all wagons are marked at once,
// wagon k going up k seconds later and the locomotive itself 6 s after the marking. With five
// wagons the train is destroyed 8 s after the first death.
TEST_F(TrainCarTest, ADeadLocomotiveBlowsItsWagonsUpOneASecondThenTheTrainGoes) {
    auto train = MakeTrain(5);
    train->First()->Kill();
    EXPECT_EQ(train->deadMask, 1u);
    EXPECT_EQ(train->burningMask, 1u);
    ASSERT_FALSE(rail.world.wrecks.empty());
    EXPECT_EQ(rail.world.wrecks[0], 21 * 100 + TRAIN_WORLD::kHeavyWreckSmoke) << "a locomotive's large fire";
    RAIL_FIXTURE::Pass(1999);
    EXPECT_FALSE(train->CarAt(1)->doomed);
    RAIL_FIXTURE::Pass(1);  // the locomotive's fire goes out: every wagon is marked
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(train->CarAt(k)->doomed) << k;
        // Due times are unsigned milliseconds, so the difference wraps in the same way on both
        // sides: wagon 1 is due 5000 before the locomotive, wagon 5 only 1000 before it.
        EXPECT_EQ(train->CarAt(k)->Due() - train->First()->Due(), static_cast<std::uint32_t>(k - 6) * 1000u)
            << "wagon " << k << " at " << k << " s, the locomotive's own blast after the last";
    }
    for (int k = 1; k <= 5; ++k) {
        // Stopping 1 ms short of the second proves that wagon k is not early; the next millisecond
        // blows it up.
        RAIL_FIXTURE::Pass(999);
        EXPECT_TRUE(train->CarAt(k)->IsAlive()) << k;
        RAIL_FIXTURE::Pass(1);
        EXPECT_FALSE(train->CarAt(k)->IsAlive()) << k;
        EXPECT_FALSE(train->IsDestroyed());
    }
    // Bits 0 to 5 are set, the locomotive and its five wagons. The train still counts as present
    // until the locomotive's own alarm has run.
    EXPECT_EQ(train->deadMask, 0x3fu);
    RAIL_FIXTURE::Pass(1000);
    EXPECT_TRUE(train->IsDestroyed()) << "the locomotive's marked alarm";
}

TEST_F(TrainCarTest, LoadingFillsTheCarToItsCapacityAndTakesOnlyThatFromTheSupply) {
    auto train = MakeTrain(1);
    RAILCAR& wagon = *train->CarAt(1);
    std::int32_t give10[3] = {10, 0, 0};
    wagon.LoadCargo(give10);
    ASSERT_EQ(wagon.cargo, 10);
    const std::int32_t before = train->cargo[0];
    std::int32_t supply[3] = {100, 7, 7};
    // The wagon holds 30 and has 10 aboard, so it takes 20 of the 100. The call lowers the supply
    // in place and returns the 80 that are left.
    EXPECT_EQ(wagon.LoadCargo(supply), 80);
    EXPECT_EQ(wagon.cargo, 30);
    EXPECT_EQ(supply[0], 80);
    EXPECT_EQ(supply[1], 7) << "other kinds untouched";
    EXPECT_EQ(train->cargo[0] - before, 20);
    std::int32_t unload[3] = {-100, 0, 0};
    // Unloading uses the same arithmetic: the wagon gives up its 30, and -100 rises to -70, the
    // part that could not be met.
    EXPECT_EQ(wagon.LoadCargo(unload), -70) << "a negative supply unloads, never below 0";
    EXPECT_EQ(wagon.cargo, 0);
    wagon.Kill();
    std::int32_t more[3] = {100, 0, 0};
    // For a dead car the return value is not the remainder: it is 0 while the supply keeps its
    // 100.
    EXPECT_EQ(wagon.LoadCargo(more), 0) << "a dead car loads nothing";
    EXPECT_EQ(more[0], 100);
}

TEST_F(TrainCarTest, RepairRestoresHitPointsAndADeadCarsCapacityAndFire) {
    auto train = MakeTrain(2);
    RAILCAR& wagon = *train->CarAt(1);
    wagon.TakeDamage(100, false);
    ASSERT_TRUE(wagon.IsAlive());
    wagon.Repair();
    EXPECT_EQ(wagon.hitPoints, 150);
    // Two wagons of 30 make 60. Repair may add a car's capacity back only if its death took it
    // away, otherwise the sum would grow to 90 here.
    EXPECT_EQ(train->capacity[0], 60) << "a car that never died gives no capacity twice";
    EXPECT_TRUE(wagon.IsRegistered());

    wagon.TakeDamage(1000, false);
    EXPECT_EQ(train->capacity[0], 30);
    // The wagon stands at place 1, so its bit in both masks is 1 << 1 = 2.
    EXPECT_EQ(train->deadMask, 2u);
    EXPECT_EQ(train->burningMask, 2u);
    EXPECT_FALSE(wagon.IsRegistered()) << "no longer a ground target";
    // Repairing a dead car has to undo everything its death did: capacity, both masks, the fire's
    // alarm and the target registration. A leftover alarm would still act on a car that is alive
    // again.
    wagon.Repair();
    EXPECT_EQ(train->capacity[0], 60);
    EXPECT_EQ(train->deadMask, 0u);
    EXPECT_EQ(train->burningMask, 0u);
    EXPECT_FALSE(wagon.IsQueued()) << "the fire's alarm is gone";
    EXPECT_TRUE(wagon.IsRegistered());
}

TEST_F(TrainCarTest, DamageBelowTheThresholdsAndReportsBeyondTheTrainDoNothing) {
    auto train = MakeTrain(2);
    RAILCAR& wagon = *train->CarAt(2);
    wagon.TakeDamage(0.5f, false);
    EXPECT_EQ(wagon.hitPoints, 150);
    // ApplyDamage takes the armour off first; the 0.9 left is below one point, so the hit is
    // refused and returns false.
    EXPECT_FALSE(wagon.ApplyDamage(wagon.Record().Armour() + 0.9f));
    // A car of no train only loses hit points.
    RAILCAR loose(wagon.Type(), ROADPOS{0, 10, 0, 0.0f});
    loose.TakeDamage(1000, false);
    EXPECT_FALSE(loose.IsQueued());
}

// The server's kill report: the damage on the car it names by its place
// after the first, the attacker recorded there (weapon -1); nothing without
// an attacker or beyond the cars.
TEST_F(TrainCarTest, AKillReportDamagesTheNamedCarAndRecordsItsAttacker) {
    struct CASE {
        bool attacker;
        int place;
        int damagedCar;  // -1: none
    };
    // Places 0 and -1 both mean the first car, 2 is the last of the three, and 3 lies beyond them
    // and changes nothing. Without an attacker even a valid place is ignored.
    for (const CASE& c :
         {CASE{false, 0, -1}, CASE{true, 0, 0}, CASE{true, -1, 0}, CASE{true, 2, 2}, CASE{true, 3, -1}}) {
        SCOPED_TRACE(testing::Message() << "place " << c.place << " attacker " << c.attacker);
        // A new train for each case keeps damage and attackers from carrying over into the next
        // one.
        auto train = MakeTrain(2);
        const UNIT_ATTACKER player{1, 4, true};
        train->First()->OnKillReport(40.0f, c.attacker ? &player : nullptr, c.place);
        for (int i = 0; i < train->CarCount(); ++i) {
            const RAILCAR& car = *train->CarAt(i);
            const bool named = i == c.damagedCar;
            // The reported 40 points come off in full, and only from the named car; the others
            // must keep their record's hit points.
            EXPECT_EQ(car.hitPoints, car.Record().HitPoints() - (named ? 40 : 0)) << "car " << i;
            EXPECT_EQ(car.LastAttacker().known, named) << "car " << i;
            if (named) {
                EXPECT_TRUE(car.LastAttacker().weaponIndex == -1 && car.LastAttacker().side == 1 &&
                            car.LastAttacker().playerNumber == 4 && car.LastAttacker().player);
            }
        }
    }
    // A lethal report keeps its attacker through the car's death.
    auto train = MakeTrain(1);
    const UNIT_ATTACKER server{2, -1, false};
    train->First()->OnKillReport(1000.0f, &server, 1);
    EXPECT_FALSE(train->CarAt(1)->IsAlive());
    EXPECT_EQ(train->CarAt(1)->LastAttacker().side, 2);
    EXPECT_EQ(train->CarAt(1)->LastAttacker().weaponIndex, -1);
}

// A hit names its attacker as the last; a player's is logged with the rail
// car's text; a car dying unattacked records itself, with no attacker known.
TEST_F(TrainCarTest, AHitRecordsItsAttackerAndLogsAPlayersAndAnUnattackedDeathRecordsTheCar) {
    UNITS_TESTING::RECORDING_EVENT_LOG log;
    TankEventLog() = &log;
    auto train = MakeTrain(1);
    RAILCAR& wagon = *train->CarAt(1);
    const UNIT_ATTACKER computer{0, -1, false}, player{1, -1, true};
    // A computer's hit is recorded on the car like a player's, but writes no line to the log.
    EXPECT_TRUE(wagon.ApplyDamage(20.0f, 2, &computer));
    EXPECT_TRUE(log.lines.empty()) << "only a player's hit is logged";
    EXPECT_EQ(wagon.LastAttacker().side, 0);
    EXPECT_FALSE(wagon.LastAttacker().player);
    EXPECT_TRUE(wagon.ApplyDamage(1000.0f, 1, &player));
    // The global points at a local log, so it is cleared before that log goes out of scope; the
    // locomotive's death below is therefore not logged either.
    TankEventLog() = nullptr;
    EXPECT_FALSE(wagon.IsAlive());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, 151) << "weapon 1 has a name";
    EXPECT_TRUE(wagon.LastAttacker().known && wagon.LastAttacker().player);
    EXPECT_EQ(wagon.LastAttacker().weaponIndex, 1) << "its killer stays recorded";
    EXPECT_EQ(wagon.LastAttacker().side, 1);

    RAILCAR& locomotive = *train->First();
    locomotive.Kill();
    // With no attacker the car enters itself: weapon 0 and its own side, but known stays false.
    // That tells it apart from a server report, which has weapon -1 and known set.
    EXPECT_FALSE(locomotive.LastAttacker().known);
    EXPECT_EQ(locomotive.LastAttacker().weaponIndex, 0) << "the car itself";
    EXPECT_EQ(locomotive.LastAttacker().side, locomotive.side);
}

// On a copy of another machine's train a player's hit goes online to the
// server under the train's number, a later car's place above its low ten
// bits, and the copy keeps its hit points; offline it takes the damage.
TEST_F(TrainCarTest, AReplicasHitGoesToTheServerUnderTheTrainsNumberAndTheCarsPlace) {
    UNITS_TESTING::RECORDING_SESSION session;
    TankDamageSession() = &session;
    auto train = MakeTrain(2);
    // The number uses bit 10 on purpose, which a later car's report needs for its place. 0x477 cut
    // to its low ten bits is 0x077.
    train->SetNumber(0x477);
    for (const auto& car : train->Cars()) car->remote = true;
    const UNIT_ATTACKER player{1, 4, true}, computer{1, -1, false};
    const float armour = train->CarAt(2)->Record().Armour();
    EXPECT_TRUE(train->CarAt(2)->ApplyDamage(armour + 21.0f, 1, &player));
    EXPECT_TRUE(train->First()->ApplyDamage(armour + 30.5f, 1, &player));
    EXPECT_TRUE(train->CarAt(1)->ApplyDamage(armour + 30.0f, 1, &computer));
    ASSERT_EQ(session.reports.size(), 2u) << "a computer's hit on a copy is not reported";
    // Place 2 shifted by ten is 0x800, so the target is 0x877. The first car, at place 0, sends
    // the train's number whole, as 0x477.
    EXPECT_EQ(session.reports[0].target, 0x077u | (2u << 10));
    EXPECT_EQ(session.reports[0].attacker, 4);
    // Only what gets through the armour is reported: armour + 21 becomes 21.
    EXPECT_EQ(session.reports[0].damage, 21);
    EXPECT_EQ(session.reports[1].target, 0x477u);
    for (const auto& car : train->Cars()) EXPECT_EQ(car->hitPoints, car->Record().HitPoints());
    // Offline there is no server to decide the hit, so the same shot now costs the copy 21 hit
    // points and adds no third report.
    session.online = false;
    EXPECT_TRUE(train->CarAt(2)->ApplyDamage(armour + 21.0f, 1, &player));
    TankDamageSession() = nullptr;
    EXPECT_EQ(train->CarAt(2)->hitPoints, train->CarAt(2)->Record().HitPoints() - 21);
    EXPECT_EQ(session.reports.size(), 2u);
}

TEST_F(TrainCarTest, TheDamageCommandActsOnTheSelectedCar) {
    auto train = MakeTrain(1);
    SelectRailCar(nullptr);
    EXPECT_FALSE(DamageSelectedRailCar(50));
    SelectRailCar(train->CarAt(1));
    EXPECT_TRUE(DamageSelectedRailCar(50));
    EXPECT_EQ(train->CarAt(1)->hitPoints, 100);
    // An amount of 0 repairs instead of damaging: the wagon goes from 100 back to its full 150.
    EXPECT_TRUE(DamageSelectedRailCar(0));
    EXPECT_EQ(train->CarAt(1)->hitPoints, 150);
    train.reset();
    EXPECT_EQ(SelectedRailCar(), nullptr) << "a car that goes is no longer selected";
}

TEST_F(TrainCarTest, EveryActiveCarIsAnObstacleWhereItStandsFiledAfreshAsItMovesAndGoneWithIt) {
    // Declared before the train, so the registries outlive the cars that are filed in them.
    RECORDING_GROUND_REGISTRIES registries;
    auto train = MakeTrain(1);
    RAILCAR& loc = *train->First();
    RAILCAR& wagon = *train->CarAt(1);
    ASSERT_EQ(registries.obstacles.size(), 2u);
    // The line runs north: the locomotive's box (front 6, rear 5) is centred
    // half a metre ahead of its point, the wagon's (6 and 6) on it.
    const VECTOR3 locCentre = registries.obstacles.at(&loc);
    EXPECT_NEAR(locCentre.x, loc.at.x, 1e-3f);
    EXPECT_NEAR(locCentre.y, loc.at.y + 0.5f, 1e-3f);
    EXPECT_NEAR(loc.ObstacleHalfExtents().x, 1.5f, 1e-6f);
    // Half of front plus rear: (6 + 5) / 2 = 5.5. The centre's shift is half their difference, (6
    // - 5) / 2 = 0.5.
    EXPECT_NEAR(loc.ObstacleHalfExtents().y, 5.5f, 1e-6f);
    EXPECT_NEAR(loc.ObstacleDirection().y, 1.0f, 1e-5f);
    const int filings = registries.obstacleFilings;
    wagon.position.offset += 40.0f;
    // PlaceOnRail works out the car's point from its rail position and files the obstacle again,
    // exactly once per move.
    wagon.PlaceOnRail();
    EXPECT_EQ(registries.obstacleFilings, filings + 1);
    EXPECT_NEAR(registries.obstacles.at(&wagon).y, wagon.at.y, 1e-3f) << "filed again where it stands now";
    // Deactivating already withdraws the obstacles; destroying the train afterwards must leave the
    // registry empty too.
    train->Deactivate();
    EXPECT_TRUE(registries.obstacles.empty());
    EXPECT_FALSE(loc.IsObstacleFiled());
    train.reset();
    EXPECT_TRUE(registries.obstacles.empty());
}

// A rail car's worth starts from the server's cost for its object number
// once the table gives it (else the record's cost), with its guns' share
// and less its hit points and cargo.
TEST_F(TrainCarTest, TheValueStartsFromTheServersCostOnceItsTableGivesTheType) {
    auto train = MakeTrain(0);
    const RAILCAR& loc = *train->First();
    const int fromRecord = loc.GetValue();
    // An entry for the next object number must not affect this type, so the worth still comes from
    // the record.
    COST_TABLE_TESTING::UseCostTable({{loc.Record().ObjectNumber() + 1, 500}});
    EXPECT_EQ(loc.GetValue(), fromRecord);
    COST_TABLE_TESTING::UseCostTable({{loc.Record().ObjectNumber(), loc.Record().Cost() + 500}});
    // Guns, hit points and cargo are the same in both calls, so the 500 added to the cost shows up
    // unchanged in the worth.
    EXPECT_EQ(loc.GetValue(), fromRecord + 500);
    // The table is global; left in place, it would change the worth of cars in later tests.
    DeleteCostTable();
}

}  // namespace
