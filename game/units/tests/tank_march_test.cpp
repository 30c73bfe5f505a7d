// The tank group's march over a scripted router: batches of 25 waypoints,
// the costs and ways it asks for, boarding a train of its side at a
// railway and the tanks a damaged train lets off, the choice between road
// and rail, and the switch to the sea transport when no route exists.

#include "units/tanks/tank_march.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/framework/alarm.h"
#include "ai/framework/unit_factory.h"
#include "ai/framework/unit_settings.h"
#include "ai/ground/marker_units.h"
#include "units/tanks/tank_motion.h"
#include "units/tanks/tank_sea_transport.h"
#include "units/testing/train_rail_line.h"
#include "units/tests/recording_unit_services.h"
#include "units/tests/scripted_router.h"
#include "units/tests/tank_fixture.h"
#include "units/trains/train.h"
#include "units/trains/train_tasks.h"
#include "units/trains/van_unit_factory.h"

namespace {

using namespace AI;
using ROUTE_TESTING::LEG;
using ROUTE_TESTING::SCRIPTED_ROUTER;

// Points every 10 m along +y from just past the start up to the goal.
std::vector<LEG> StraightNorth(const ROUTE_POINT& start, const ROUTE_POINT& goal, int kind = 2) {
    std::vector<LEG> legs;
    // The half unit lets rounding pass without losing the goal's own point. From 0 to 400 this
    // gives 10, 20 and so on to 400, 40 points; from 250 it gives 15.
    for (float y = start.y + 10.0f; y <= goal.y + 0.5f; y += 10.0f) legs.push_back(LEG{0.0f, y, kind});
    return legs;
}

// Drives a group's march by hand: March pushes the goto task, and Frame runs the router, the
// strategy and the tanks once. No test waits for real driving, because Frame puts the tanks at
// their goal.
class TankMarch : public AI_TANK_TESTING::TANK_FIXTURE {
protected:
    void TearDown() override {
        // The groups go first, so that their tanks and marches are destroyed while what the base
        // fixture set up still stands.
        DeleteAllTankGroups();
        TANK_FIXTURE::TearDown();
    }
    TANKSTRATEGYGOTOORG2* March(TANKGROUP& group, float x, float y) {
        DUMMYUNIT goal;
        goal.position = VECTOR3{x, y, 0};
        // The goal marker dies when this function returns, so the push has to take its position at
        // once. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(group.PushTaskOfKind(kTaskKindGoto, static_cast<UNITI*>(&goal)), 0);
        return dynamic_cast<TANKSTRATEGYGOTOORG2*>(group.TopTask());
    }
    // A frame: the router, the group's strategy, then each tank's task with
    // every driving tank put at the leader's goal (the column closes up there).
    void Frame(TANKGROUP& group, const TANKSTRATEGYGOTOORG2& march, SCRIPTED_ROUTER* by = nullptr) {
        (by != nullptr ? *by : router).Process();
        // Run after the router, so a route answered in this frame is already there for the
        // strategy to hand out.
        RunTankGroupTasks();
        for (const auto& tank : group.Members()) {
            // Idle tanks stay where they are; only those with a driving task are moved to the
            // goal.
            if (tank->TopTask() != &IdleTask())
                tank->PlaceAt(VECTOR3{march.leaderTask.goalX, march.leaderTask.goalY, 0}, VECTOR3{0, 1, 0});
            RunTankTask(*tank);
        }
    }

    SCRIPTED_ROUTER router{
        [](const ROUTE_POINT& start, const ROUTE_POINT& goal) { return StraightNorth(start, goal); }};
};

TEST_F(TankMarch, FortyPointsAreDrivenInBatchesOf25And15TheSecondAskedForWhenTheFirstIsGivenOut) {
    TANKGROUP& group = Group(3, 0, 0);
    TANKSTRATEGYGOTOORG2* march = March(group, 0, 400);
    ASSERT_NE(march, nullptr);
    EXPECT_TRUE(march->IsQueued());
    Frame(group, *march);
    ASSERT_EQ(router.starts.size(), 1u);
    EXPECT_EQ(march->count, 25) << "40 points offered, 25 kept";
    EXPECT_FLOAT_EQ(march->waypoints[24].y, 250.0f);
    EXPECT_TRUE(march->IsQueued()) << "the rest is asked for again";
    std::vector<int> batches{march->count};
    // The 400 frames are only a bound, so a march that never arrives fails the test and does not
    // hang it.
    for (int frame = 0; frame < 400 && group.TopTask() == march; ++frame) {
        const int before = static_cast<int>(router.starts.size());
        Frame(group, *march);
        // A longer list of starts shows that a route was answered in this frame. The top task is
        // compared before count is read, as the march may be gone once the group has arrived.
        if (static_cast<int>(router.starts.size()) != before && group.TopTask() == march)
            batches.push_back(march->count);
    }
    EXPECT_EQ(group.TopTask(), &IdleTask()) << "arrived";
    // The second answer holds the last 15 points and reaches the goal, so no third route is asked
    // for.
    ASSERT_EQ(router.starts.size(), 2u);
    EXPECT_FLOAT_EQ(router.starts[1].y, 250.0f) << "from the first batch's last waypoint";
    EXPECT_EQ(batches, (std::vector<int>{25, 15}));
    for (const auto& tank : group.Members()) EXPECT_NEAR(tank->GetPosition().y, 400.0f, 1.0f);
}

TEST_F(TankMarch, TheWaysAndCostsItAsksAreRoadAndRailUnlessRailIsRuledOut) {
    TANKGROUP& group = Group(1, 0, 0);
    TANKSTRATEGYGOTOORG2* march = March(group, 0, 100);
    Frame(group, *march);
    // Rail costs 0.35 of plain ground at a train speed factor of 1, and a higher factor makes it
    // cheaper still.
    const float rail = 100.0f * 0.35f / TrainSpeedFactor();
    EXPECT_FLOAT_EQ(router.costs[1], 100.0f * 150000.0f + 10.0f) << "water all but closed";
    EXPECT_FLOAT_EQ(router.costs[2], 100.0f);
    EXPECT_FLOAT_EQ(router.costs[4], 1000.0f) << "bridges";
    EXPECT_FLOAT_EQ(router.costs[5], rail);
    const std::map<int, bool> marching{{1, false}, {2, true}, {3, true}, {4, true}, {5, true}};
    EXPECT_EQ(router.accepted, marching);
    // Set on the running march, so the check below asks AcceptSegment directly and needs no second
    // route. Only kind 5 changes its answer.
    march->noRail = true;
    const std::map<int, bool> byRoad{{1, false}, {2, true}, {3, true}, {4, true}, {5, false}};
    for (const auto& [kind, ok] : byRoad) EXPECT_EQ(march->AcceptSegment(0, kind, 0, 0, nullptr), ok) << kind;
    EXPECT_FLOAT_EQ(march->GetStepLength(), 10.0f);
}

// The factors come from the game's tank and train speed factors at each
// start: faster tanks make the rail dearer and the times shorter.
TEST_F(TankMarch, TheTankSpeedFactorScalesTheRailCostAndTheTimeFactorAtEachStart) {
    TANKGROUP& group = Group(1, 0, 0);
    TANKSTRATEGYGOTOORG2* march = March(group, 0, 100);
    EXPECT_FLOAT_EQ(march->railCostFactor, 0.35f / TrainSpeedFactor());
    EXPECT_FLOAT_EQ(march->timeFactor, 0.09f);
    SetTankSpeedFactor(2.0f);
    // The factors are worked out in Start, so a march already under way keeps its old ones until
    // it is started again. At factor 2 the rail cost doubles and 0.09 becomes 0.045.
    march->Start(&group);
    EXPECT_FLOAT_EQ(march->railCostFactor, 0.35f / TrainSpeedFactor() * 2.0f);
    EXPECT_FLOAT_EQ(march->timeFactor, 0.045f);
    // The factor belongs to the game and not to this march, so it is put back for the tests that
    // follow.
    SetTankSpeedFactor(1.0f);
}

TEST_F(TankMarch, TheTanksATrainLetsOffCountItsLostCars) {
    // The percentage is taken of the cars still whole and rounded up, then the destroyed cars come
    // off as well. With 5 cars and 2 destroyed, 30 percent of the other 3 is 0.9, which counts as
    // 1, so 5 - 1 - 2 leaves 2. A lone car at 30 percent also rounds up to 1 and leaves none.
    struct CASE {
        int cars, destroyed, percent, survivors;
    };
    const CASE cases[] = {
        {5, 0, 30, 3},  // the locomotive lost: 5 - (150 + 99) / 100
        {5, 0, 0, 5},   // the locomotive whole
        {5, 2, 30, 2},  // 5 - (90 + 99) / 100 - 2
        {1, 0, 30, 0},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(TANKSTRATEGYGOTOORG2::Survivors(c.cars, c.destroyed, c.percent), c.survivors)
            << c.cars << " " << c.destroyed << " " << c.percent;
}

TEST_F(TankMarch, RoadTimeAgainstRailTimeAndTheWaitDecideWhetherTheGroupWaitsForTheTrain) {
    // A reference to the test clock, so each change of now is seen by the alarms through the
    // function set below.
    std::uint32_t& now = TRAIN_TESTING::Clock();
    now = 5000;
    ALARMSYSTEM::SetClock([] { return TRAIN_TESTING::Clock(); });
    struct CASE {
        float road, rail;
        int state;
        bool noRail;
    };
    // The second case is decided by the least road time alone: 500 + 180.5 is 680.5, well under
    // 800, yet the group still goes by road. The third misses by half a second: 820 + 180.5 is
    // 1000.5 against 1000.
    const CASE cases[] = {
        {1000.0f, 700.0f, TANKSTRATEGYGOTOORG2::kWaitTrain, false},  // 700 + 180 + 0.5 <= 1000
        {800.0f, 500.0f, TANKSTRATEGYGOTOORG2::kMarch, true},        // under the 900 s least road time
        {1000.0f, 820.0f, TANKSTRATEGYGOTOORG2::kMarch, true},       // the wait makes rail slower
    };
    for (const CASE& c : cases) {
        TANKGROUP& group = Group(2, 0, 0);
        TANKSTRATEGYGOTOORG2* march = March(group, 0, 5000);
        // The push has already queued a route request. It is withdrawn so that IsQueued below
        // tells only what the decision itself asked for.
        march->Dequeue();
        march->state = TANKSTRATEGYGOTOORG2::kMeasureRail;
        // The strategy multiplies both lengths by the time factor when it decides, so dividing by
        // the same 0.09 makes the times come out as listed.
        march->roadTime = c.road / 0.09f;  // lengths, made times by the factor
        march->railTime = c.rail / 0.09f;
        RunTankGroupTasks();
        EXPECT_EQ(march->state, c.state) << c.road << " " << c.rail;
        EXPECT_EQ(march->noRail, c.noRail) << c.road << " " << c.rail;
        EXPECT_NEAR(march->roadTime, c.road, 0.01f);
        EXPECT_EQ(march->IsQueued(), c.noRail) << "a road march asks for its road route";
        if (c.state == TANKSTRATEGYGOTOORG2::kWaitTrain) {
            // The wait ends only when more than 180 s have gone by: at exactly 180000 ms the group
            // still waits, and one millisecond later it marches.
            now += 180000;
            RunTankGroupTasks();
            EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kWaitTrain) << "180 s not yet passed";
            now += 1;
            RunTankGroupTasks();
            EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kMarch);
            EXPECT_TRUE(march->IsQueued()) << "the route again, rail allowed";
            EXPECT_FALSE(march->noRail);
        }
        // RunTankGroupTasks names no group, so a march left on this one would be run again during
        // the next case.
        group.PopTask();
    }
    // The alarm clock outlives the test, so the replacement is taken out again.
    ALARMSYSTEM::SetClock(nullptr);
}

TEST_F(TankMarch, MeasuringWithoutARoadRouteLeavesTheRailTheOnlyWay) {
    SCRIPTED_ROUTER failing{[](const ROUTE_POINT&, const ROUTE_POINT&) { return std::vector<LEG>{}; }};
    TANKGROUP& group = Group(1, 0, 0);
    TANKSTRATEGYGOTOORG2* march = March(group, 0, 5000);
    // Set while the request is still queued, so the router's answer is taken as the measurement of
    // the road and not as a route to drive.
    march->state = TANKSTRATEGYGOTOORG2::kMeasureRoad;
    failing.Process();
    // A failed measurement becomes a huge time and not an error, so the later comparison of road
    // with rail needs no special case.
    EXPECT_GT(march->roadTime, 1e24f) << "no road: the road time is endless";
    EXPECT_EQ(failing.accepted[5], false) << "the road route takes no railway";
    RunTankGroupTasks();
    EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kMeasureRail);
    EXPECT_TRUE(march->IsQueued());
}

TEST_F(TankMarch, WithNoRouteAtAllTheGroupTakesTheSeaTransport) {
    SCRIPTED_ROUTER failing{[](const ROUTE_POINT&, const ROUTE_POINT&) { return std::vector<LEG>{}; }};
    TANKGROUP& group = Group(2, 0, 0);
    TANKSTRATEGYGOTOORG2* march = March(group, 0, 5000);
    // This router answers the request; the fixture's own router is never run here, as it would
    // find a road.
    failing.Process();
    // The waypoint count doubles as the failure mark, so it has to be compared with kNoRoute
    // before it is used as a number of points.
    EXPECT_EQ(march->count, TANKSTRATEGYGOTOORG2::kNoRoute);
    RunTankGroupTasks();
    // The goal has to be carried over to the new task, whose own route request starts from its
    // planning state.
    auto* bySea = dynamic_cast<TANKSTRATEGYGOTOORG2BYSHIP*>(group.TopTask());
    ASSERT_NE(bySea, nullptr);
    EXPECT_FLOAT_EQ(bySea->destination.y, 5000.0f);
    EXPECT_EQ(bySea->state, TANKSTRATEGYGOTOORG2BYSHIP::kPlan);
    EXPECT_TRUE(bySea->IsQueued()) << "it plans its own route over land and sea";
}

// Adds a railway and the factories from which a march gets its train. The march asks for the train
// itself; the tests find it afterwards in the trains list.
class TankMarchByRail : public TankMarch {
protected:
    void SetUp() override {
        TankMarch::SetUp();
        rail.Install();
        // The fixture keeps the ownership and the factory gets a plain pointer. Since the list
        // holds unique_ptrs, that pointer stays good when the list grows.
        const auto adopt = [this](std::unique_ptr<TRAIN> train) {
            trains.push_back(std::move(train));
            return trains.back().get();
        };
        locs = std::make_unique<VAN_UNIT_FACTORY>(rail.types, rail.Type("loc", TRAIN_TESTING::Locomotive()),
                                                  adopt);
        platforms = std::make_unique<VAN_UNIT_FACTORY>(rail.types,
                                                       rail.Type("platform", TRAIN_TESTING::Wagon(9)), adopt);
        locs->Register();
        platforms->Register();
    }
    void TearDown() override {
        // A riding march points at its train, so the groups go before the trains. The factories
        // are unregistered before the list is cleared, so no train can be added to it afterwards.
        // The base teardown deletes the groups once more and then finds none.
        DeleteAllTankGroups();
        locs->Unregister();
        platforms->Unregister();
        trains.clear();
        TankMarch::TearDown();
    }
    // The railway 20 ahead, ridden to 600, then the road to 700.
    SCRIPTED_ROUTER railway{[](const ROUTE_POINT&, const ROUTE_POINT&) {
        return std::vector<LEG>{{0, 20, 5}, {0, 600, 5}, {0, 700, 2}};
    }};
    TRAIN_TESTING::RAIL_FIXTURE rail;
    std::vector<std::unique_ptr<TRAIN>> trains;
    // Declared after trains and so destroyed before it, because the factories hold a callback that
    // writes to that list.
    std::unique_ptr<VAN_UNIT_FACTORY> locs, platforms;
};

TEST_F(TankMarchByRail, ARailwayWithin40BoardsATrainOfTheSideWithAPlatformATank) {
    TANKGROUP& group = Group(3, 0, 0);  // Soviet tanks
    TANKSTRATEGYGOTOORG2* march = March(group, 0, 700);
    railway.Process();
    // The router's answer alone settles on boarding; the train is made by the strategy's next run.
    EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kBoard);
    EXPECT_FLOAT_EQ(march->waypoints[0].y, 600.0f) << "the leg's end";
    EXPECT_FLOAT_EQ(march->waypoints[1].y, 700.0f) << "the first point after it";
    RunTankGroupTasks();
    ASSERT_EQ(trains.size(), 1u);
    TRAIN& train = *trains.front();
    EXPECT_EQ(march->train, &train);
    EXPECT_EQ(train.GetSide(), 2) << "\"loc-su\": the Soviet side's";
    // Three tanks need three platforms, and the locomotive at index 0 makes four cars. The loop
    // below therefore starts at 1.
    ASSERT_EQ(train.CarCount(), 4) << "the locomotive and a platform a tank";
    for (int i = 1; i < 4; ++i) EXPECT_STREQ(train.CarAt(i)->Name(), "platform") << i;
    EXPECT_TRUE(train.IsActive());
    EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kRide);
    auto* go = dynamic_cast<TRAINTASKGOTOORG2*>(train.TopTask());
    ASSERT_NE(go, nullptr);
    EXPECT_FLOAT_EQ(go->goalY, 600.0f);
    for (const auto& tank : group.Members()) {
        // Tanks aboard have no task of their own and are carried along at the train's position.
        EXPECT_EQ(tank->TopTask(), &IdleTask());
        EXPECT_NEAR(tank->GetPosition().y, train.GetPosition().y, 0.5f) << "aboard";
    }
    // A second run with the train still going must change nothing: no second train and no tank
    // lost.
    RunTankGroupTasks();
    EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kRide) << "riding while the train runs";
    EXPECT_EQ(group.GetUnitCount(), 3);
}

TEST_F(TankMarchByRail, AFartherRailwayStopsTheColumn25ShortThenItBoardsFromThere) {
    SCRIPTED_ROUTER railAhead{[](const ROUTE_POINT& start, const ROUTE_POINT&) {
        // The answer depends on the start. From 0 the road runs to 100 before the railway begins;
        // from the stop at 75 the railway's first point is 25 away, which is within boarding
        // range.
        if (start.y < 50.0f)
            return std::vector<LEG>{{0, 100, 2}, {0, 200, 5}, {0, 600, 5}, {0, 700, 2}};
        return std::vector<LEG>{{0, 100, 5}, {0, 600, 5}, {0, 700, 2}};
    }};
    TANKGROUP& group = Group(2, 0, 0);
    TANKSTRATEGYGOTOORG2* march = March(group, 0, 700);
    railAhead.Process();
    EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kMarch);
    ASSERT_EQ(march->count, 1);
    // The road part ends at 100, and 100 - 25 gives 75. The points on the rails are not kept as
    // waypoints to drive.
    EXPECT_FLOAT_EQ(march->waypoints[0].y, 75.0f) << "the route ends 25 before its end";
    for (int frame = 0; frame < 20 && march->state == TANKSTRATEGYGOTOORG2::kMarch; ++frame) {
        Frame(group, *march, &railAhead);
    }
    ASSERT_EQ(railAhead.starts.size(), 2u) << "asked again where the column stopped";
    EXPECT_FLOAT_EQ(railAhead.starts[1].y, 75.0f);
    EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kRide);
    EXPECT_EQ(trains.size(), 1u);
}

TEST_F(TankMarchByRail, ATrainGoneWithTheTanksAboardLetsOffThoseItsLossesLeaveWhereItWas) {
    TANKGROUP& group = Group(5, 0, 0);
    TANKSTRATEGYGOTOORG2* march = March(group, 0, 700);
    railway.Process();
    RunTankGroupTasks();
    ASSERT_EQ(trains.size(), 1u);
    TRAIN& train = *trains.front();
    // Index 0 is the locomotive, so this is the second platform. One of five is destroyed, which
    // leaves the four whole ones in the sum below.
    train.CarAt(2)->hitPoints = 0;
    // Read before the train leaves the game, to compare with the place the march notes for setting
    // the tanks down.
    const VECTOR3 at = train.GetPosition();
    train.Deactivate();
    // The march lets go of its train during Deactivate itself, before any strategy run, so it
    // never works with a train that has gone.
    EXPECT_EQ(march->train, nullptr);
    EXPECT_EQ(march->survivors, 2) << "5 - (4 x 30 + 99) / 100 - 1: the locomotive counted lost";
    EXPECT_FLOAT_EQ(march->waypoints[march->count].y, at.y) << "its place the next waypoint";
    RunTankGroupTasks();
    EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kUnload);
    // With the train gone, one run moves to unloading and the next takes away the lost tanks and
    // sets the others down.
    RunTankGroupTasks();
    EXPECT_EQ(group.GetUnitCount(), 2);
    EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kMeasureRoad) << "without a train: road against rail again";
}

TEST_F(TankMarchByRail, ALostLocomotiveWithFiveWholeCarsLetsThreeTanksOffAndTheMarchGoesOn) {
    TANKGROUP& group = Group(5, 0, 0);
    TANKSTRATEGYGOTOORG2* march = March(group, 0, 700);
    railway.Process();
    RunTankGroupTasks();
    ASSERT_EQ(trains.size(), 1u);
    TRAIN& train = *trains.front();
    ASSERT_EQ(train.CarCount(), 6);
    // Only the hit points are changed; the march has to notice the loss by itself in its next run.
    train.First()->hitPoints = 0;
    RunTankGroupTasks();
    EXPECT_EQ(march->survivors, 3);
    // Here the train is still in the game, so the first run already cuts the group to 3, whereas a
    // vanished train needs a second run for it.
    EXPECT_EQ(group.GetUnitCount(), 3);
    EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kUnload);
    RunTankGroupTasks();
    // The train can still be asked because the fixture's list owns it; the march has only dropped
    // its pointer.
    EXPECT_TRUE(train.IsDestroyed());
    EXPECT_EQ(march->train, nullptr);
    EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kMarch);
    EXPECT_TRUE(march->IsQueued()) << "the rest of the way is asked for";
    const VECTOR3 lead = group.Members()[0]->GetPosition(), second = group.Members()[1]->GetPosition();
    // Set down at the same 30 spacing that a new group's column has, not all on one spot.
    EXPECT_NEAR(std::hypot(lead.x - second.x, lead.y - second.y), 30.0f, 0.01f) << "set down in column";
}

// Online the train is made only once every tank has its network number;
// the tanks are hidden on the other machines while aboard and the ones the
// train lets off are shown again where they are set down.
TEST_F(TankMarchByRail, OnlineTheTanksBoardOnceNumberedHiddenAboardAndShownWhenSetDown) {
    UNITS_TESTING::RECORDING_GROUP_SESSION session;
    // Declared after the session it points to, so it is destroyed first.
    const UNITS_TESTING::GROUP_SESSION_SET set(&session);
    TANKGROUP& group = Group(3, 0, 0);
    TANKSTRATEGYGOTOORG2* march = March(group, 0, 700);
    railway.Process();
    ASSERT_EQ(march->state, TANKSTRATEGYGOTOORG2::kBoard);
    group.Members()[0]->SetNumber(7);
    group.Members()[1]->SetNumber(8);
    RunTankGroupTasks();
    // Two of three numbers are not enough: the march stays in its boarding state and tries again
    // at its next run.
    EXPECT_TRUE(trains.empty()) << "one tank still without its number";
    EXPECT_EQ(march->state, TANKSTRATEGYGOTOORG2::kBoard);
    group.Members()[2]->SetNumber(9);
    RunTankGroupTasks();
    ASSERT_EQ(trains.size(), 1u);
    using SHOWN = UNITS_TESTING::RECORDING_GROUP_SESSION::SHOWN;
    // Each pair is the shown flag and the tank's number, so 0 and 7 means that tank 7 was hidden.
    // Without a number there would be nothing to report, which is why boarding waits for all of
    // them.
    EXPECT_EQ(session.shown, (std::vector<SHOWN>{{0, 7}, {0, 8}, {0, 9}}));
    trains.front()->First()->hitPoints = 0;  // 3 - (90 + 99) / 100: 2 tanks left
    RunTankGroupTasks();
    RunTankGroupTasks();
    EXPECT_EQ(group.GetUnitCount(), 2);
    // The survivors are the first members, 7 and 8. Tank 9 is lost and is never shown again.
    EXPECT_EQ(session.shown, (std::vector<SHOWN>{{0, 7}, {0, 8}, {0, 9}, {1, 7}, {1, 8}}))
        << "the survivors shown where they are set down";
    EXPECT_TRUE(session.texts.empty());

    // Offline nothing waits for numbers and nothing is reported.
    session.online = false;
    // Emptied so that anything found in it at the end can only come from the offline group.
    session.shown.clear();
    TANKGROUP& offline = Group(2, 50, 0);
    TANKSTRATEGYGOTOORG2* second = March(offline, 50, 700);
    railway.Process();
    RunTankGroupTasks();
    EXPECT_EQ(second->state, TANKSTRATEGYGOTOORG2::kRide);
    EXPECT_TRUE(session.shown.empty());
}

}  // namespace
