#include <gtest/gtest.h>

#include "units/testing/train_rail_line.h"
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
        train->Activate();
        return train;
    }
    RAIL_FIXTURE rail;
};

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
        EXPECT_EQ(train->CarAt(k)->Due() - train->First()->Due(), static_cast<std::uint32_t>(k - 6) * 1000u)
            << "wagon " << k << " at " << k << " s, the locomotive's own blast after the last";
    }
    for (int k = 1; k <= 5; ++k) {
        RAIL_FIXTURE::Pass(999);
        EXPECT_TRUE(train->CarAt(k)->IsAlive()) << k;
        RAIL_FIXTURE::Pass(1);
        EXPECT_FALSE(train->CarAt(k)->IsAlive()) << k;
        EXPECT_FALSE(train->IsDestroyed());
    }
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
    EXPECT_EQ(wagon.LoadCargo(supply), 80);
    EXPECT_EQ(wagon.cargo, 30);
    EXPECT_EQ(supply[0], 80);
    EXPECT_EQ(supply[1], 7) << "other kinds untouched";
    EXPECT_EQ(train->cargo[0] - before, 20);
    std::int32_t unload[3] = {-100, 0, 0};
    EXPECT_EQ(wagon.LoadCargo(unload), -70) << "a negative supply unloads, never below 0";
    EXPECT_EQ(wagon.cargo, 0);
    wagon.Kill();
    std::int32_t more[3] = {100, 0, 0};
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
    EXPECT_EQ(train->capacity[0], 60) << "a car that never died gives no capacity twice";
    EXPECT_TRUE(wagon.IsRegistered());

    wagon.TakeDamage(1000, false);
    EXPECT_EQ(train->capacity[0], 30);
    EXPECT_EQ(train->deadMask, 2u);
    EXPECT_EQ(train->burningMask, 2u);
    EXPECT_FALSE(wagon.IsRegistered()) << "no longer a ground target";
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
    EXPECT_FALSE(wagon.ApplyDamage(wagon.Record().Armour() + 0.9f));
    train->First()->OnKillReport(5);
    for (const auto& car : train->Cars()) EXPECT_TRUE(car->IsAlive()) << "place 5 lies beyond the 3 cars";
    train->First()->OnKillReport(2);
    EXPECT_FALSE(wagon.IsAlive()) << "the car two after the first";
    // A car of no train only loses hit points.
    RAILCAR loose(wagon.Type(), ROADPOS{0, 10, 0, 0.0f});
    loose.TakeDamage(1000, false);
    EXPECT_FALSE(loose.IsQueued());
}

TEST_F(TrainCarTest, TheDamageCommandActsOnTheSelectedCar) {
    auto train = MakeTrain(1);
    SelectRailCar(nullptr);
    EXPECT_FALSE(DamageSelectedRailCar(50));
    SelectRailCar(train->CarAt(1));
    EXPECT_TRUE(DamageSelectedRailCar(50));
    EXPECT_EQ(train->CarAt(1)->hitPoints, 100);
    EXPECT_TRUE(DamageSelectedRailCar(0));
    EXPECT_EQ(train->CarAt(1)->hitPoints, 150);
    train.reset();
    EXPECT_EQ(SelectedRailCar(), nullptr) << "a car that goes is no longer selected";
}

TEST_F(TrainCarTest, EveryActiveCarIsAnObstacleWhereItStandsFiledAfreshAsItMovesAndGoneWithIt) {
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
    EXPECT_NEAR(loc.ObstacleHalfExtents().y, 5.5f, 1e-6f);
    EXPECT_NEAR(loc.ObstacleDirection().y, 1.0f, 1e-5f);
    const int filings = registries.obstacleFilings;
    wagon.position.offset += 40.0f;
    wagon.PlaceOnRail();
    EXPECT_EQ(registries.obstacleFilings, filings + 1);
    EXPECT_NEAR(registries.obstacles.at(&wagon).y, wagon.at.y, 1e-3f) << "filed again where it stands now";
    train->Deactivate();
    EXPECT_TRUE(registries.obstacles.empty());
    EXPECT_FALSE(loc.IsObstacleFiled());
    train.reset();
    EXPECT_TRUE(registries.obstacles.empty());
}

}  // namespace
