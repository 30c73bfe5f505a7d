// Ship groups and their strategies: the column a group is made in and its
// leader's handover, the escorts' numbering around a convoy, the waypoints
// sailed round and round or once, the harbour scan, the go-to-unit's
// reach and the escort's approach before it takes its places.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ai/ground/marker_units.h"
#include "ai/routing/router.h"
#include "units/ships/ship_mission_kind.h"
#include "units/ships/ship_net.h"
#include "units/ships/ship_strategies.h"
#include "units/tests/ship_group_fixture.h"

namespace {

// One scene of a country at a place; a calling ship is handed half its free
// capacity and each call is noted.
struct PORTS final : AI::SHIP_PORTS {
    // The scan looks at one scene a frame up to this count, so a count of zero leaves it nothing
    // to find and the group goes on to sail.
    int Count() const override { return count; }
    int Country(int) const override { return country; }
    VECTOR3 Position(int) const override { return at; }
    void Exchange(int, const std::int32_t cargo[3], const std::int32_t free[3],
                  std::int32_t transfer[3]) override {
        // Noted before the transfer is worked out, with what the ship held on arriving; the number
        // of entries shows how many ships really called.
        calls.push_back({cargo[0], free[0]});
        // Integer halving, so a free capacity of 100 gives 50 and an odd one loses its half.
        for (int k = 0; k < 3; ++k) transfer[k] = free[k] / 2;
    }
    int count = 1, country = 0;
    // 5000 from the origin, where the tests here make the groups that call, so by default the
    // scene lies inside the scan's ten kilometres.
    VECTOR3 at{0, 5000, 0};
    std::vector<std::pair<std::int32_t, std::int32_t>> calls;  // cargo and free of kind 0
};

class ShipStrategiesTest : public ::testing::Test {
protected:
    // The installed pointer leads to an object on a test's stack. Clearing it here covers a test
    // that an ASSERT ended early, which would otherwise leave the next test scanning a dead
    // object. It also runs before world is destroyed, so the groups go with no ports installed.
    ~ShipStrategiesTest() override { AI::InstallShipPorts(nullptr); }

    // One frame of the game for a single group. The router works before the group steps, so the
    // tests let a few frames pass before they expect a leader to have a route and a sailing task.
    void Frame(AI::SHIPGROUP& group) {
        AI::ROUTERI::Current().Process();
        group.StepTick(0.02f);
    }
    // Puts the first ship straight on a spot, heading along +y, so arrival can be tested without
    // sailing the distance. The other members stay where they were.
    static void PlaceLeader(AI::SHIPGROUP& group, float x, float y) {
        group.First()->Ship().PlaceAt(VECTOR3{x, y, 0}, VECTOR3{0, 1, 0});
    }
    // The group sails its go-to's points, its leader put on each in turn.
    static AI::SHIPSTRATEGYGOTOORG2* Sail(AI::SHIPGROUP& group, const std::vector<AI::SHIP_POINT>& points) {
        // One marker is moved for every point and dies when this returns, so the waypoints checked
        // later have to be held by the strategy itself.
        AI::DUMMYUNIT marker;
        marker.radius = 0.0f;
        for (const AI::SHIP_POINT& p : points) {
            marker.position = VECTOR3{p.x, p.y, 0};
            // Compared by address, so a later point with the same coordinates still counts as a
            // later one. The first push names the group as the doer and makes the task, returning
            // 0; the others swap the two arguments, which adds a waypoint to the go-to on top and
            // returns 1.
            if (&p == &points.front())
                EXPECT_EQ(AI::SHIPSTRATEGYGOTOORG2FACTORY::Instance().PushTask(&group, &marker), 0);
            else
                EXPECT_EQ(AI::SHIPSTRATEGYGOTOORG2FACTORY::Instance().PushTask(&marker, &group), 1)
                    << "appended, no task of its own";
        }
        // The cast is unchecked: it holds because the go-to was just pushed, so the list of points
        // must not be empty.
        return static_cast<AI::SHIPSTRATEGYGOTOORG2*>(group.TopTask());
    }

    SHIP_TEST::GROUPS world;
};

TEST_F(ShipStrategiesTest, AGroupIsMadeInColumnAndTheSecondShipLeadsWhenTheFirstLeaves) {
    // Built by the constructor itself, because the places it gives the ships are what is tested,
    // and stored in world so that the fixture owns it.
    AI::SHIPGROUP& g = *world.groups.emplace_back(std::make_unique<AI::SHIPGROUP>(
        3, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, world.Type("cargo1"), "cargo1"));
    ASSERT_EQ(g.GetUnitCount(), 3);
    const float y[] = {1650.0f, 1350.0f, 1050.0f};  // 550 x 3 ahead, then 5 x 50 + 50 apart
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(g.Members()[static_cast<std::size_t>(i)]->GetPosition().y, y[i]);
    EXPECT_TRUE(g.First()->leader);
    EXPECT_FALSE(g.Members()[1]->leader);
    // Taken before the leader goes, since leaving moves the second ship to index 0.
    AI::SHIP_MEMBER* second = g.Members()[1].get();
    // Leave hands the member over to the caller; holding it here keeps the ship alive for the
    // checks on its flag, its group and its state.
    const auto gone = g.Leave(*g.First());
    EXPECT_FALSE(gone->leader);
    EXPECT_EQ(gone->group, nullptr);
    EXPECT_EQ(g.First(), second);
    EXPECT_TRUE(second->leader);
    // The group's position is its leader's, so it jumps from 1650 to 1350 although no ship has
    // moved.
    EXPECT_EQ(g.GetPosition().y, 1350.0f);
    // The new leader's state tells the other machines so.
    std::uint8_t state[AI::SHIP_STATE::kBytes];
    // The leader flag is handed in beside the ship, and the state goes through its byte form and
    // back, so the check covers what another machine would read.
    AI::WriteShipState(AI::StateOf(second->Ship(), second->leader), state);
    AI::SHIP_STATE read;
    ASSERT_TRUE(AI::ReadShipState(state, sizeof state, &read));
    EXPECT_NE(read.flags & AI::SHIP_STATE::kLeader, 0);
    AI::WriteShipState(AI::StateOf(gone->Ship(), gone->leader), state);
    ASSERT_TRUE(AI::ReadShipState(state, sizeof state, &read));
    EXPECT_EQ(read.flags & AI::SHIP_STATE::kLeader, 0) << "the one gone leads no more";
}

TEST_F(ShipStrategiesTest, EscortsOfTwoGroupsAreNumberedOnAroundOneConvoy) {
    AI::SHIPGROUP& convoy = world.Make("cargo1", 2, 0, 0);
    AI::SHIPGROUP& a = world.Make("escort", 2, 500, 0);
    AI::SHIPGROUP& b = world.Make("escort", 3, -500, 0);
    AI::SHIPGROUP& idle = world.Make("escort", 1, 0, 900);
    // Both groups get their orders before the numbering, which is one static pass over the groups:
    // the first takes 0 and 1, the second goes on with 2, 3 and 4.
    ASSERT_EQ(AI::SHIPSTRATEGYDEFENCEFACTORY::Instance().PushTask(&a, &convoy), 0);
    ASSERT_EQ(AI::SHIPSTRATEGYDEFENCEFACTORY::Instance().PushTask(&b, &convoy), 0);
    EXPECT_EQ(
        AI::SHIPSTRATEGYDEFENCEFACTORY::Instance().PushTask(&idle, static_cast<AI::UNITI*>(idle.First())), 1)
        << "groups only";
    AI::SHIPGROUP::NumberEscorts();
    EXPECT_EQ(a.Members()[0]->formationIndex, 0);
    EXPECT_EQ(a.Members()[1]->formationIndex, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.Members()[static_cast<std::size_t>(i)]->formationIndex, 2 + i);
    // An index of -1 means no place around a convoy, and EscortPoint refuses it.
    EXPECT_EQ(idle.First()->formationIndex, -1);
    EXPECT_EQ(convoy.EscortCount(), 5);
    EXPECT_EQ(a.EscortCount(), 0);
}

TEST_F(ShipStrategiesTest, FourWaypointsAreSailedRoundAndRoundAndASingleOneOnce) {
    AI::SHIPGROUP& g = world.Make("cargo1", 1, 0, 0);
    const std::vector<AI::SHIP_POINT> points{{0, 400}, {400, 400}, {400, 0}, {0, -400}};
    AI::SHIPSTRATEGYGOTOORG2* s = Sail(g, points);
    ASSERT_EQ(s->waypointCount, 4);
    // The marker's own radius is 0, so the 50 can only be the floor put under it.
    EXPECT_FLOAT_EQ(s->radii[1], 50.0f) << "at least 50";
    // Holds each change of waypoint, not each frame. Six entries are enough to see the step from 3
    // back to 0 and on to 1; the limit of 200 frames ends the loop if the strategy gets stuck.
    std::vector<int> visited{s->current};
    for (int frame = 0; frame < 200 && visited.size() < 6; ++frame) {
        // Repeated every frame, because the ship may be moved by its step and the strategy may be
        // heading for another waypoint by now.
        PlaceLeader(g, s->waypoints[s->current].x, s->waypoints[s->current].y);
        Frame(g);
        if (s->current != visited.back())
            visited.push_back(s->current);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    MSNGROUP_MAP_RECORD record;
    ASSERT_EQ(g.FillMapRecord(record), 1);
    EXPECT_EQ(record.number, g.Number());
    EXPECT_EQ(record.kind, 4);
    EXPECT_EQ(record.subKind, 1) << "going to a point";
    EXPECT_EQ(record.values[0], AI::kAiKindMarker) << "its waypoint's marker";
    EXPECT_EQ(record.members, 1);
    // The record's first point is the waypoint being sailed for now, not the first of the list.
    EXPECT_EQ(record.points[0][0], s->waypoints[s->current].x);
    g.Deactivate();
    EXPECT_EQ(g.FillMapRecord(record), 0) << "not while inactive";

    AI::SHIPGROUP& once = world.Make("cargo1", 1, 0, 0);
    Sail(once, {{0, 300}});
    int frames = 0;
    // The counter outlives the loop so that the check below can tell a prompt end from one that
    // merely ran into the limit of 50.
    for (; frames < 50 && once.TopTask() != &AI::IdleTask(); ++frames) {
        PlaceLeader(once, 0, 300);
        Frame(once);
    }
    EXPECT_EQ(once.TopTask(), &AI::IdleTask()) << "the strategy ends at its one point";
    EXPECT_LT(frames, 10);
}

TEST_F(ShipStrategiesTest, AnEndingStrategyTakesItsTasksOffADeadShipToo) {
    AI::SHIPGROUP& g = world.Make("cargo1", 2, 0, 0);
    Sail(g, {{0, 3000}});
    // Enough frames for the strategy to hand the leader its sailing task; without one the check
    // after the pop would prove nothing.
    for (int frame = 0; frame < 5; ++frame) Frame(g);
    ASSERT_NE(g.First()->TopTask(), &AI::IdleTask()) << "the leader sails";
    // Only the flag is set, so the dead ship is still a member when the strategy ends. An ending
    // that passed over dead ships would leave it with a task whose strategy is gone.
    g.First()->Ship().dead = true;
    g.PopTask();
    EXPECT_EQ(g.First()->TopTask(), &AI::IdleTask()) << "no task of the ended strategy is left";
    EXPECT_EQ(g.Members()[1]->TopTask(), &AI::IdleTask());
}

TEST_F(ShipStrategiesTest, TheScanCallsOnlyAtAHarbourOfTheSideWithinTenKilometres) {
    // The state is the one expected after the second frame: 1 is sailing and 4 the cargo round.
    // Before that each case goes through 2 on being pushed and 3 after one frame.
    struct CASE {
        const char* what;
        int count, country;
        float y;
        int state;
    };
    const CASE cases[] = {
        {"no harbour: straight to sailing", 0, 0, 0, 1},
        {"another side's harbour", 1, 1, 5000, 1},
        {"own harbour 20 km away", 1, 0, 20000, 1},
        {"own harbour 5 km away: the cargo round", 1, 0, 5000, 4},
    };
    for (const CASE& c : cases) {
        PORTS ports;
        ports.count = c.count, ports.country = c.country, ports.at = VECTOR3{0, c.y, 0};
        AI::InstallShipPorts(&ports);
        AI::SHIPGROUP& g = world.Make("cargo1", 1, 0, 0);
        AI::SHIPSTRATEGYGOTOORG2* s = Sail(g, {{0, 3000}});
        EXPECT_EQ(s->state, 2) << c.what;
        Frame(g);
        EXPECT_EQ(s->state, 3) << c.what << ": one scene a frame";
        Frame(g);
        EXPECT_EQ(s->state, c.state) << c.what;
        // Taken out before the local ports goes out of scope; the groups of earlier cases live on
        // in world.
        AI::InstallShipPorts(nullptr);
    }
}

TEST_F(ShipStrategiesTest, AtAnOwnHarbourEachShipExchangesItsCargoInTurnThenTheGroupSails) {
    PORTS ports;
    AI::InstallShipPorts(&ports);
    AI::SHIPGROUP& g = world.Make("cargo1", 3, 0, 0);
    AI::SHIPSTRATEGYGOTOORG2* s = Sail(g, {{0, 3000}});
    Frame(g);
    Frame(g);
    ASSERT_EQ(s->state, 4);
    EXPECT_EQ(s->cargoShip, g.First());
    // Plain pointers, because the indices shift when the second ship leaves halfway through the
    // round.
    AI::SHIP_MEMBER* first = g.Members()[0].get();
    AI::SHIP_MEMBER* second = g.Members()[1].get();
    AI::SHIP_MEMBER* third = g.Members()[2].get();
    Frame(g);
    EXPECT_EQ(first->Ship().Cargo()[0], 50) << "half its free 100 handed over";
    EXPECT_EQ(second->Ship().Cargo()[0], 0) << "one ship a frame";
    EXPECT_EQ(s->cargoShip, second);
    // The second ship leaves just when its turn is due. The turn has to pass on within Leave, or
    // the strategy would hold a member that the group no longer owns.
    const auto gone = g.Leave(*second);
    EXPECT_EQ(s->cargoShip, third) << "the next member takes the leaving one's turn";
    Frame(g);
    EXPECT_EQ(third->Ship().Cargo()[0], 50);
    EXPECT_EQ(gone->Ship().Cargo()[0], 0);
    // Null marks the round as finished, but the state changes only in the frame after, hence one
    // more frame before it is checked.
    EXPECT_EQ(s->cargoShip, nullptr);
    Frame(g);
    EXPECT_EQ(s->state, 1) << "every ship served: the group sails";
    // Two calls for three ships: the one that left was never served, and the third came with
    // nothing aboard and all its 100 free, like the first.
    ASSERT_EQ(ports.calls.size(), 2u);
    EXPECT_EQ(ports.calls[0], std::make_pair(0, 100));
    EXPECT_EQ(ports.calls[1], std::make_pair(0, 100));
}

TEST_F(ShipStrategiesTest, AWaitingGroupStopsUntilTheAwaitedUnitIsRemoved) {
    AI::SHIPGROUP& g = world.Make("cargo1", 2, 0, 0);
    AI::DUMMYUNIT awaited;
    auto& factory = AI::SHIPSTRATEGYWAITFACTORY::Instance();
    EXPECT_EQ(factory.Refuse(&g, nullptr), 2) << "nothing to wait for";
    EXPECT_EQ(factory.Refuse(g.First(), &awaited), 2) << "a ship is no group";
    Sail(g, {{0, 3000}});
    // Lets the go-to get under way, so that the wait is pushed over a strategy whose ships already
    // have tasks.
    for (int frame = 0; frame < 3; ++frame) Frame(g);
    ASSERT_EQ(factory.PushTask(&g, static_cast<AI::UNITI*>(&awaited)), 0);
    auto* wait = dynamic_cast<AI::SHIPSTRATEGYWAIT*>(g.TopTask());
    ASSERT_NE(wait, nullptr);
    // The members share one task object that is part of the strategy, which is why its address can
    // be compared.
    for (const auto& member : g.Members()) EXPECT_EQ(member->TopTask(), &wait->waitTask);
    for (int frame = 0; frame < 3; ++frame) Frame(g);
    EXPECT_EQ(g.TopTask(), wait) << "still waiting";
    EXPECT_EQ(g.First()->Ship().Motion().engine, 0.0f) << "stopped";
    // The notice only clears the pointer; the strategy finds it null at its next step and ends
    // there, so a frame has to follow.
    awaited.NotifyGunTargetRemoved();
    EXPECT_EQ(wait->awaited, nullptr);
    Frame(g);
    EXPECT_NE(dynamic_cast<AI::SHIPSTRATEGYGOTOORG2*>(g.TopTask()), nullptr) << "the go-to below resumes";
}

TEST_F(ShipStrategiesTest, GoingToAShipEndsWithinAtLeast150) {
    AI::SHIPGROUP& target = world.Make("cargo1", 1, 0, 0);  // radius 50
    AI::SHIPGROUP& g = world.Make("boat", 2, 0, -2000);     // leader radius 40
    ASSERT_EQ(
        AI::SHIPSTRATEGYGOTOUNITFACTORY::Instance().PushTask(&g, static_cast<AI::UNITI*>(target.First())), 0);
    auto* s = static_cast<AI::SHIPSTRATEGYGOTOUNIT*>(g.TopTask());
    // The two radii add up to 50 + 40 = 90, which is raised to the least reach of 150.
    EXPECT_FLOAT_EQ(s->reach, 150.0f) << "not 90";
    Frame(g);
    Frame(g);
    EXPECT_NE(g.First()->TopTask(), &AI::IdleTask()) << "the leader sails its route";
    EXPECT_NE(g.Members()[1]->TopTask(), &AI::IdleTask()) << "the second follows";
    // The target stands at the origin, so the leader is now 151 away, one outside the reach, and
    // below 149, one inside. The second ship's distance plays no part.
    PlaceLeader(g, 0, -151);
    Frame(g);
    EXPECT_EQ(g.TopTask(), s);
    PlaceLeader(g, 0, -149);
    Frame(g);
    EXPECT_EQ(g.TopTask(), &AI::IdleTask());
}

TEST_F(ShipStrategiesTest, AnEscortFarAwayApproachesTo2500ThenTakesItsPlaces) {
    AI::SHIPGROUP& convoy = world.Make("cargo1", 2, 0, 0);
    AI::SHIPGROUP& escort = world.Make("escort", 2, 4000, 0, 1, 0);
    ASSERT_EQ(AI::SHIPSTRATEGYDEFENCEFACTORY::Instance().PushTask(&escort, &convoy), 0);
    Frame(escort);
    auto* approach = dynamic_cast<AI::SHIPSTRATEGYGOTOUNIT*>(escort.TopTask());
    ASSERT_NE(approach, nullptr) << "4000 away: it sails toward the convoy first";
    EXPECT_EQ(approach->target, &convoy);
    // The 60 over 2500 equals the radius of an escort ship.
    EXPECT_FLOAT_EQ(approach->reach, 2560.0f);
    // 2400 is inside the reach of 2560, so the approach ends in the next frame and the defence
    // beneath it is on top again.
    PlaceLeader(escort, 2400, 0);
    escort.Members()[1]->Ship().PlaceAt(VECTOR3{2700, 0, 0}, VECTOR3{1, 0, 0});
    Frame(escort);
    ASSERT_NE(dynamic_cast<AI::SHIP2SHIPSTRATEGYDEFENCE*>(escort.TopTask()), nullptr) << "arrived";
    // The factory gives out one shared task, so comparing pointers is enough to tell that a member
    // is following its order.
    const AI::TASKI* order = AI::SHIPTASKFOLLOWORDERFACTORY::Instance().CreateTask(nullptr, nullptr);
    Frame(escort);
    EXPECT_EQ(escort.Members()[0]->TopTask(), order);
    EXPECT_EQ(escort.Members()[1]->TopTask(), &AI::IdleTask()) << "one member a frame";
    Frame(escort);
    EXPECT_EQ(escort.Members()[1]->TopTask(), order);
}

// The program's ship kind lists the factories that orders by kind look for:
// a group's defence of another group, a lone ship's go-to.
TEST_F(ShipStrategiesTest, OrdersByKindReachTheGroupsDefenceAndTheLoneShipsGoTo) {
    // Not named again, but it has to live through the test, since the orders by kind below are
    // looked up through it.
    const AI::SHIP_MISSION_KIND kind;
    AI::SHIPGROUP& convoy = world.Make("cargo1", 2, 0, 0);
    AI::SHIPGROUP& escort = world.Make("escort", 2, 1000, 0, 1, 0);
    ASSERT_EQ(escort.PushTaskOfKind(AI::kTaskKindDefence, static_cast<AI::UNITI*>(&convoy)), 0);
    ASSERT_NE(dynamic_cast<AI::SHIP2SHIPSTRATEGYDEFENCE*>(escort.TopTask()), nullptr);
    const AI::TASKI* order = AI::SHIPTASKFOLLOWORDERFACTORY::Instance().CreateTask(nullptr, nullptr);
    // The escort is only 1000 away, so no approach comes first: one frame for each of its two
    // members and both have their orders.
    Frame(escort);
    Frame(escort);
    EXPECT_EQ(escort.Members()[0]->TopTask(), order) << "within 3500: the escort takes its places";
    EXPECT_EQ(escort.Members()[1]->TopTask(), order);
    EXPECT_EQ(convoy.PushTaskOfKind(AI::kTaskKindDefence, static_cast<AI::UNITI*>(convoy.First())), 2)
        << "only a group is defended";

    // The ship is the only member of its group, but the order goes to the ship itself and the
    // group is never stepped.
    AI::SHIP_MEMBER& lone = *world.Make("boat", 1, 0, -3000).First();
    AI::DUMMYUNIT goal;
    goal.position = VECTOR3{0, -1000, 0};
    ASSERT_EQ(lone.PushTaskOfKind(AI::kTaskKindGoto, static_cast<AI::UNITI*>(&goal)), 0);
    ASSERT_NE(dynamic_cast<AI::SHIPTASKGOTOORG2*>(lone.TopTask()), nullptr);
    // Read first, so the check needs only a rise and does not depend on what the engine starts at
    // or how fast it builds up.
    const float before = lone.Ship().Motion().engine;
    lone.StepTick(0.02f);
    EXPECT_GT(lone.Ship().Motion().engine, before) << "it sails for the point";
}

}  // namespace
