/*
 * Drives the two train tasks on a test rail line: the goto task, which takes a train from station
 * to station, and the goal task, which takes it to one place. The goto task goes through choosing,
 * running, arriving, servicing and waiting and then chooses again, with further states for a far
 * station and for a line without one. StepTick advances the train and Pass the clock behind the
 * waits, so a test needs both to get past a wait. The last test covers the mission text that
 * orders such runs.
 */
#include <gtest/gtest.h>

#include "ai/ground/marker_units.h"
#include "units/mission/mission_units.h"
#include "units/testing/train_rail_line.h"
#include "units/trains/train_tasks.h"

namespace {

using namespace AI;
using TRAIN_TESTING::RAIL_FIXTURE;
using TRAIN_TESTING::STATION_PLACE;

class TrainTasksTest : public ::testing::Test {
protected:
    // Called by the test itself and not by SetUp, so that stations can be added to the rail first.
    void Install() {
        rail.Install();
        loc = &rail.Type("loc", TRAIN_TESTING::Locomotive(1.0f, 20.0f));
        wagon = &rail.Type("wagon", TRAIN_TESTING::Wagon(7));
    }
    // Points lie 100 units apart, so the first car stands at y = point x 100, with the wagons
    // behind it.
    std::unique_ptr<TRAIN> TrainAt(int point, int wagons) {
        auto train = std::make_unique<TRAIN>(std::make_unique<RAILCAR>(*loc, ROADPOS{0, point, 0, 0.0f}));
        rail.types.AddCars(*train, *wagon, wagons);
        train->Activate();
        return train;
    }
    // The train must have a locomotive, or the push is refused and the unchecked cast does not
    // meet a goto task. EXPECT is used because gtest's ASSERT needs a function that returns void.
    static TRAINTASKGOTO& GotoTask(TRAIN& train) {
        EXPECT_EQ(train.PushTaskOfKind(kTaskKindGoto, nullptr), 0);
        return *static_cast<TRAINTASKGOTO*>(train.TopTask());
    }
    RAIL_FIXTURE rail;
    const VAN_TYPE* loc = nullptr;
    const VAN_TYPE* wagon = nullptr;
};

TEST_F(TrainTasksTest, ALocomotiveTypeMakesOneTrainLedByItsFirstCarBeforeTheStation) {
    Install();
    std::unique_ptr<TRAIN> none = rail.types.CreateTrain(*loc, 0, 3000, true, 0);
    EXPECT_EQ(none, nullptr) << "count 0";
    std::unique_ptr<TRAIN> train = rail.types.CreateTrain(*loc, 0, 3000, true, 3);
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->CarCount(), 3);
    EXPECT_EQ(train->Locomotive(), &loc->record);
    EXPECT_TRUE(train->First()->leader);
    EXPECT_FALSE(train->CarAt(1)->leader) << "the others are ordinary cars";
    EXPECT_NEAR(train->First()->at.y, 2500.0f, 0.01f) << "500 units before the station's point";
    EXPECT_EQ(rail.types.AddCars(*train, *wagon, 2), 2);
    EXPECT_EQ(train->CarCount(), 5);
    EXPECT_EQ(train->CarAt(4)->place, 4);
}

TEST_F(TrainTasksTest, TheTrainBrakesForItsStationWithFewerThan75UnitsLeft) {
    STATION_PLACE station(0, 1000, 0);
    rail.AddStation(&station);
    Install();
    auto train = TrainAt(2, 0);
    TRAINTASKGOTO& task = GotoTask(*train);
    train->speed = 10.0f;
    train->StepTick();  // choosing
    ASSERT_EQ(task.state, TRAINTASKGOTO::kRunning);
    ASSERT_EQ(task.targetPoint, 10);
    // Point 10 lies at 1000 and the first car at 9 x 100 + 24 = 924, which leaves 76. Update runs
    // the task without the rest of a tick, and the speed is set to 10 again before the second
    // call, so both distances are judged at the same speed.
    train->First()->position = ROADPOS{0, 9, 0, 24.0f};  // 76 left
    train->speed = 10.0f;
    task.Update(train.get());
    EXPECT_EQ(task.state, TRAINTASKGOTO::kRunning);
    train->First()->position = ROADPOS{0, 9, 0, 26.0f};  // 74 left
    train->speed = 10.0f;
    task.Update(train.get());
    EXPECT_EQ(task.state, TRAINTASKGOTO::kArriving);
}

TEST_F(TrainTasksTest, AFarStationMakesTheTrainRun8000ThenChooseAgain) {
    STATION_PLACE station(0, 12500, 0);
    rail.AddStation(&station);
    Install();
    auto train = TrainAt(5, 1);
    TRAINTASKGOTO& task = GotoTask(*train);
    train->StepTick();
    EXPECT_EQ(task.targetPoint, 125);
    // From 500 to 12500 is 12000, more than one leg of 8000, so the target point is known but no
    // station is taken yet. The leg ends near 500 + 8000 = 8500; 4000 are then left, and the next
    // choice gives an ordinary run.
    EXPECT_EQ(task.state, TRAINTASKGOTO::kLongRun);
    EXPECT_EQ(task.legLength, 8000.0f);
    EXPECT_EQ(task.station, nullptr);
    int steps = 0;
    while (task.state == TRAINTASKGOTO::kLongRun && steps < 100000) train->StepTick(), ++steps;
    EXPECT_NEAR(train->First()->at.y, 8500.0f, 25.0f);
    train->StepTick();
    EXPECT_EQ(task.state, TRAINTASKGOTO::kRunning);
    EXPECT_EQ(task.targetPoint, 125);
}

TEST_F(TrainTasksTest, AtAFriendlyStationEachCarIsServicedThenDeadCarsAreRepairedInRounds) {
    STATION_PLACE station(0, 3000, 0, 100);
    rail.AddStation(&station);
    Install();
    auto train = TrainAt(30, 3);
    train->CarAt(2)->Kill();
    std::int32_t load[3] = {20, 0, 0};
    train->CarAt(1)->LoadCargo(load);
    TRAINTASKGOTO& task = GotoTask(*train);
    for (int i = 0; i < 4; ++i) train->StepTick();
    ASSERT_EQ(task.state, TRAINTASKGOTO::kServicing);
    EXPECT_EQ(station.exchanges, 1);
    // The station is told the cargo aboard and what the living cars can still take.
    EXPECT_EQ(station.cargoGiven[0], 20);
    EXPECT_EQ(station.freeGiven[0], train->capacity[0] - 20) << "the free capacity, not the whole";
    EXPECT_EQ(train->Mode(), 0);
    for (int car = 0; car < 4; ++car) {
        // The two steps bracket the limit: after 999 ms the cursor must stay, after 1000 ms it
        // must move on.
        RAIL_FIXTURE::Pass(999);
        train->StepTick();
        EXPECT_EQ(task.cursor, car) << "one car a second";
        RAIL_FIXTURE::Pass(1);
        train->StepTick();
        EXPECT_EQ(task.cursor, car + 1);
    }
    EXPECT_TRUE(train->CarAt(2)->IsAlive()) << "servicing repairs it";
    EXPECT_EQ(train->cargo[0], 90) << "the wagons loaded to their capacity";
    RAIL_FIXTURE::Pass(1000);
    train->StepTick();
    ASSERT_EQ(task.state, TRAINTASKGOTO::kWaiting);
    // A car dies while the train stands: the repair round.
    train->CarAt(1)->Kill();
    // The round begins at the first car, which lives, so the cursor passes to 1 with the short
    // wait. Car 1 is then repaired and followed by the long wait. When that ends no car is dead,
    // so the task leaves without going on through cars 2 and 3.
    train->StepTick();
    EXPECT_EQ(task.cursor, 1);
    EXPECT_EQ(task.wait, 2000) << "after a living car";
    RAIL_FIXTURE::Pass(2000);
    train->StepTick();
    EXPECT_TRUE(train->CarAt(1)->IsAlive());
    EXPECT_EQ(task.wait, 15000) << "after the dead one";
    RAIL_FIXTURE::Pass(14999);
    train->StepTick();
    EXPECT_EQ(task.cursor, 2);
    RAIL_FIXTURE::Pass(1);
    train->StepTick();
    EXPECT_EQ(task.state, TRAINTASKGOTO::kChoosing) << "nothing dead any more: it leaves";
}

TEST_F(TrainTasksTest, ATrainWithOnlyAHostileStationAheadPassesItAndRemovesItself) {
    STATION_PLACE hostile(0, 4000, 1);
    rail.AddStation(&hostile);
    Install();
    auto train = TrainAt(20, 1);
    GotoTask(*train);
    // The bound ends the loop should the train stay on the line. Being destroyed is a mark on the
    // train, which the test still owns, so its speed can be read afterwards.
    int steps = 0;
    while (!train->IsDestroyed() && steps < 20000) train->StepTick(), ++steps;
    EXPECT_TRUE(train->IsDestroyed());
    EXPECT_GT(train->speed, 0.0f) << "it never stopped there";
    EXPECT_EQ(hostile.exchanges, 0);
}

TEST_F(TrainTasksTest, ALineWithoutStationsLeavesTheTrainStanding) {
    Install();
    auto train = TrainAt(20, 1);
    TRAINTASKGOTO& task = GotoTask(*train);
    for (int i = 0; i < 50; ++i) train->StepTick();
    EXPECT_EQ(task.state, TRAINTASKGOTO::kNoStation);
    EXPECT_EQ(train->Mode(), 0);
    EXPECT_NEAR(train->First()->at.y, 2000.0f, 0.01f);
    // The 50 ticks above did not end this state; the clock has to pass the whole wait.
    RAIL_FIXTURE::Pass(TRAINTASKGOTO::kNoStationWait);
    train->StepTick();
    EXPECT_EQ(task.state, TRAINTASKGOTO::kChoosing) << "it looks again";
}

TEST_F(TrainTasksTest, TheGoalTaskRunsToTheNearestPointAndEndsStanding) {
    Install();
    auto train = TrainAt(20, 2);
    DUMMYUNIT goal;
    // The goal lies 40 beside the line, so the nearest point is number 30, at 3000.
    goal.position = VECTOR3{40, 3000, 0};
    EXPECT_EQ(TrainGo2Factory().Refuse(train.get(), nullptr), 2) << "no goal";
    ASSERT_EQ(TrainGo2Factory().PushTask(train.get(), &goal), 0);
    int steps = 0;
    while (train->TopTask() != &IdleTask() && steps < 20000) train->StepTick(), ++steps;
    EXPECT_EQ(train->TopTask(), &IdleTask());
    EXPECT_EQ(train->speed, 0.0f);
    EXPECT_NEAR(train->First()->at.y, 3000.0f, 100.0f) << "it brakes late, at v^2 x 0.2 / a + 50";
    EXPECT_LT(train->CarAt(2)->at.y, train->First()->at.y) << "the cars follow behind";
}

TEST_F(TrainTasksTest, BothTasksRefuseATrainWithoutALocomotive) {
    Install();
    auto wagons = std::make_unique<TRAIN>(std::make_unique<RAILCAR>(*wagon, ROADPOS{0, 3, 0, 0.0f}));
    DUMMYUNIT goal;
    EXPECT_EQ(TrainGotoFactory().Refuse(wagons.get(), nullptr), 2);
    EXPECT_EQ(TrainGo2Factory().Refuse(wagons.get(), &goal), 2);
    EXPECT_EQ(TrainGotoFactory().Refuse(&goal, nullptr), 2) << "not a train";
    EXPECT_NE(wagons->PushTaskOfKind(kTaskKindGoto, nullptr), 0);
}

TEST(TrainOrderTest, GotoWithoutAPlaceRunsFromStationToStation) {
    MISSION_UNIT_ORDER order;
    std::string error;
    ASSERT_TRUE(ParseMissionUnit("loc-us 10 20 4 goto", &order, &error)) << error;
    EXPECT_TRUE(order.goTo);
    EXPECT_TRUE(order.goToStations);
    EXPECT_EQ(order.count, 4);
    ASSERT_TRUE(ParseMissionUnit("loc-us 10 20 goto 5 6", &order, &error)) << error;
    // The order still holds true here from the first parse, so this also shows that a parse with a
    // place resets the flag.
    EXPECT_FALSE(order.goToStations);
    EXPECT_FALSE(ParseMissionUnit("loc-us 10 20 goto 5", &order, &error));
}

}  // namespace
