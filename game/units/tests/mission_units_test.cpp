/*
 * Follows MISSION_UNITS from an order's text to the units made of it: ParseMissionUnit fills an
 * order, Ask keeps it, and the next StepTick makes the tanks or hands the order to a registered
 * kind. Tests that send tanks to a goal also run the router's Process between steps, as the routes
 * come from there. Alarms, target indexes, the wreck ring and the current game definition live
 * outside the units object, so a test that makes tanks clears the alarms and indexes at its end,
 * and the others are put back where they were used.
 */
#include "units/mission/mission_units.h"
#include "units/tanks/tank_group.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "ai/framework/alarm.h"
#include "ai/framework/hostility.h"
#include "ai/framework/task.h"
#include "ai/guns/gun_target.h"
#include "ai/routing/router.h"
#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "flight/testing/fake_physics_options.h"
#include "gamedata/unit_files.h"
#include "planes/crew/wreck_ring.h"
#include "planes/testing/fake_plane_world.h"
#include "planes/testing/recording_wreck_world.h"
#include "units/tanks/tank_motion.h"
#include "units/tanks/tank_net.h"
#include "units/tests/mounted_game_texts.h"
#include "units/trains/train.h"
#include "world/grids/cell_table.h"

namespace {

using namespace AI;

// One order object is parsed into again and again, so a good parse has to start it afresh: goto 1
// 2 3 leaves one waypoint where the parse before it left three.
TEST(MissionUnitsTest, OrdersAreReadOrRefusedWithTheirReason) {
    MISSION_UNIT_ORDER order;
    std::string error;
    ASSERT_TRUE(ParseMissionUnit("MediumTank 100 -200 3 goto 150 400", &order, &error)) << error;
    EXPECT_EQ(order.type, "MediumTank");
    EXPECT_EQ(order.x, 100.0f);
    EXPECT_EQ(order.y, -200.0f);
    EXPECT_EQ(order.count, 3);
    EXPECT_TRUE(order.goTo);
    EXPECT_EQ(order.goalY, 400.0f);
    ASSERT_TRUE(ParseMissionUnit("cargo1-us 0 0 2 goto 1 2 3 4 5 6 player", &order, &error)) << error;
    ASSERT_EQ(order.waypoints.size(), 3u) << "the go-to's points in order";
    EXPECT_EQ(order.waypoints[2].x, 5.0f);
    EXPECT_EQ(order.waypoints[2].y, 6.0f);
    EXPECT_TRUE(order.player) << "the word after the points is read";
    ASSERT_TRUE(ParseMissionUnit("cargo1-us 0 0 goto 1 2 3", &order, &error)) << error;
    EXPECT_EQ(order.waypoints.size(), 1u) << "a lone number is no point";
    // A count above the group's limit is cut to it, 20 to 15, and not refused; 0 and a number too
    // big for a 32-bit int are refused below.
    ASSERT_TRUE(ParseMissionUnit("MediumTank 0 0 20", &order, &error));
    EXPECT_EQ(order.count, 15) << "a group's limit";
    struct CASE {
        const char* text;
        const char* error;
    };
    // A goto with just 5 fails because it has no whole pair at all, while the 3 in goto 1 2 3
    // above is dropped after a good pair.
    const CASE cases[] = {{"", "a type name and a position are needed"},
                          {"MediumTank 5", "a type name and a position are needed"},
                          {"MediumTank 0 0 0", "a count of 1 or more is needed"},
                          {"MediumTank 0 0 99999999999", "a count of 1 or more is needed"},
                          {"MediumTank 0 0 goto 5", "goto needs a position"},
                          {"MediumTank 0 0 attack 5", "attack needs a position"},
                          {"MediumTank 0 0 charge 5 5", "unknown word \"charge\""}};
    for (const CASE& c : cases) {
        EXPECT_FALSE(ParseMissionUnit(c.text, &order, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(MissionUnitsTest, OrderedTanksAppearAtTheFirstTickDriveToTheirGoalAndReportAtTheEnd) {
    InitHostility(5, [](int a, int b) { return a != b; });
    const std::string bytes = GAMEDATA::WriteTankType(GAMEDATA::MediumTankType(1, 2, 3));
    TANK_TYPES types;
    ASSERT_TRUE(types.Add("MediumTank", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    MISSION_UNITS units(&types);
    MISSION_UNIT_ORDER order;
    std::string error;
    ASSERT_TRUE(ParseMissionUnit("MediumTank 0 0 2 goto 40 100", &order, &error));
    units.Ask(order);
    // An unknown type name still parses and can be asked for; it comes to nothing when the units
    // are made, which is why just the first order's two tanks are found.
    ASSERT_TRUE(ParseMissionUnit("NoSuchTank 0 0", &order, &error));
    units.Ask(order);
    EXPECT_TRUE(units.Units().empty()) << "made at the first tick";
    units.StepTick();
    ASSERT_EQ(units.Units().size(), 2u);
    // The column is laid out along y behind the ordered point, 30 apart, so the second starts at
    // -30; the tolerance of 0.1 takes in the one step already driven.
    EXPECT_NEAR(units.Units()[1].tank->Motion().position.y, -30.0f, 0.1f)
        << "the column's second, one step on";
    const TANK& first = *units.Units()[0].tank;
    const TANK& second = *units.Units()[1].tank;
    // The group marches: its route from the router, the leader driving it
    // and the second following in column.
    ASSERT_NE(first.Group(), nullptr);
    EXPECT_EQ(first.Group()->TopTask()->Kind(), kTaskKindGoto);
    // The router has to work on the group's route before the next step can give the two tanks
    // go-to tasks of their own.
    ROUTERI::Current().Process();
    units.StepTick();
    EXPECT_EQ(first.TopTask()->Kind(), kTaskKindGoto);
    EXPECT_EQ(second.TopTask()->Kind(), kTaskKindGoto);  // following the leader
    // IdleTask is one shared object, so its address tells whether the group has finished. The
    // limit of 3000 ticks ends the loop if it never does, and the check after it then fails.
    for (int tick = 0; tick < 3000 && first.Group()->TopTask() != &IdleTask(); ++tick) {
        ROUTERI::Current().Process();
        units.StepTick();
    }
    EXPECT_EQ(first.Group()->TopTask(), &IdleTask()) << "arrived";
    EXPECT_EQ(first.TopTask(), &IdleTask());
    EXPECT_EQ(second.TopTask(), &IdleTask());
    // The leader stops at the goal (within its radius), the second closed up
    // at its place 30 behind (within its radius and 5).
    EXPECT_LT(std::hypot(first.Motion().position.x - 40.0f, first.Motion().position.y - 100.0f),
              first.GetRadius() + 1.0f);
    const float gap = std::hypot(first.Motion().position.x - second.Motion().position.x,
                                 first.Motion().position.y - second.Motion().position.y);
    EXPECT_GT(gap, 20.0f);
    EXPECT_LT(gap, 30.0f + second.GetRadius() + 6.0f);
    const std::string line = MISSION_UNITS::Line(units.Units()[0]);
    EXPECT_EQ(line.rfind("Unit: MediumTank at (", 0), 0u) << line;
    EXPECT_NE(line.find(") arrived hit points 300"), std::string::npos) << line;
    // Takes the tanks away, so the references first and second must not be used after this. The
    // same units object accepts new orders again, as the attack below shows.
    units.EndMission();
    EXPECT_TRUE(units.Units().empty());
    EXPECT_EQ(KeptTankGroupCount(), 0);

    // A hostile tank ordered to attack the place of the first goes for it.
    ASSERT_TRUE(ParseMissionUnit("MediumTank-us 0 0", &order, &error));
    units.Ask(order);
    ASSERT_TRUE(ParseMissionUnit("MediumTank-ge 0 600 attack 0 0", &order, &error));
    units.Ask(order);
    units.StepTick();
    ASSERT_EQ(units.Units().size(), 2u);
    EXPECT_NE(MISSION_UNITS::Line(units.Units()[1]).find(") attacking hit points"), std::string::npos)
        << MISSION_UNITS::Line(units.Units()[1]);
    for (int tick = 0; tick < 400; ++tick) units.StepTick();
    EXPECT_LT(units.Units()[1].tank->Motion().position.y, 590.0f);  // closing in
    units.EndMission();
    // Alarms and target indexes are kept outside the units object and would otherwise carry over
    // into the next test.
    ALARMSYSTEM::ClearAll();
    ClearTargetIndexes();
}

// A kind that takes the types named "Boat...": records what reaches it.
class BOAT_KIND : public MISSION_UNIT_KIND {
public:
    bool Take(const MISSION_UNIT_ORDER& order) override {
        // A false answer leaves the order for the tanks, so just the names that begin with Boat
        // stop here.
        if (order.type.rfind("Boat", 0) != 0)
            return false;
        taken.push_back(order.type);
        return true;
    }
    void StepTick() override { ++ticks; }
    void EndMission() override { ended = true; }
    std::vector<std::string> taken;
    int ticks = 0;
    bool ended = false;
};

// A network copy entering the game joins the mission's tanks as the views
// list them (its model placed each tick) and leaves them when it goes;
// local tanks made outside the orders are not taken.
TEST(MissionUnitsTest, NetworkCopiesAreListedWhileInTheGame) {
    const std::string bytes = GAMEDATA::WriteTankType(GAMEDATA::MediumTankType(1, 2, 3));
    TANK_TYPES types;
    ASSERT_TRUE(types.Add("MediumTank", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    MISSION_UNITS units(&types);
    auto local = types.Create("MediumTank", VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, 1);
    local->Activate();
    std::uint8_t record[TANK_CREATION::kBytes];
    WriteTankCreation(CreationOf(*local, -1), record);
    auto copy = CreateNetworkTank(types, record, sizeof record);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(units.Copies().empty()) << "not in the game before its first state";
    TANK_STATE state = StateOf(*local);
    state.position = VECTOR3{40, 50, 0};
    ApplyTankState(*copy, state);
    // Applying the first state brings the copy into the game at once, so it is listed before any
    // tick has run.
    ASSERT_EQ(units.Copies().size(), 1u);
    EXPECT_EQ(units.Copies()[0], copy.get());
    units.StepTick();
    std::vector<UNIT_VIEW> views;
    units.ActiveUnits(UNIT_CLASS::TANK, views);
    // Two tanks are in the game, yet there is one view: the local one was made straight from the
    // types and not by an order.
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].unit, static_cast<const GAME_UNIT*>(copy.get()));
    copy.reset();
    EXPECT_TRUE(units.Copies().empty());
    views.clear();
    units.ActiveUnits(UNIT_CLASS::TANK, views);
    EXPECT_TRUE(views.empty());
    local.reset();
    ALARMSYSTEM::ClearAll();
    ClearTargetIndexes();
}

// A tank killed in the mission leaves one vehicle wreck of its type in the
// recent-wreck ring, once, with the crash's effects (19 of kind 43, 30 of
// kind 36): its type's wreck model (the game texts' file) standing where
// and as the tank stood, lying in the world's object grid, with crater
// index 0 and no crater model of its own.
TEST(MissionUnitsTest, ADeadTankLeavesOneWreckOfItsWreckModelInTheRing) {
    const UNITS_TESTING::MOUNTED_GAME_TEXTS texts;
    ASSERT_EQ(texts.mounted, 1);
    const std::string bytes = GAMEDATA::WriteTankType(GAMEDATA::MediumTankType(4850, 4851, 4852));
    TANK_TYPES types;
    ASSERT_TRUE(types.Add("MediumTank", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    GAME_TESTING::FAKE_PLANE_WORLD ground;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> groundInstalled{ground};
    GAME_TESTING::RECORDING_WRECK_WORLD wrecks;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::WRECK_WORLD> wrecksInstalled{wrecks};
    CELL_TABLE grid(17);
    wrecks.grid = &grid;
    PLANES::WRECK_RING& ring = PLANES::WreckRing();
    // The ring is shared by the whole program, so the test counts from what it already held.
    const int before = ring.Held();
    {
        MISSION_UNITS units(&types);
        MISSION_UNIT_ORDER order;
        std::string error;
        ASSERT_TRUE(ParseMissionUnit("MediumTank 30 40", &order, &error));
        units.Ask(order);
        units.StepTick();
        ASSERT_EQ(units.Units().size(), 1u);
        EXPECT_EQ(ring.Held(), before) << "alive: no wreck";
        TANK& tank = *units.Units()[0].tank;
        tank.hitPoints = 0;
        units.StepTick();
        // The second step meets the same dead tank again and must not add another wreck.
        units.StepTick();
        ASSERT_EQ(ring.Held(), before + 1) << "one wreck, once";
        const PLANES::TRUP* wreck = nullptr;
        for (int slot = 0; slot < PLANES::WRECK_RING::kSlots; ++slot)
            if (ring.At(slot) != nullptr)
                wreck = ring.At(slot);
        ASSERT_NE(wreck, nullptr);
        EXPECT_EQ(wreck->Kind(), PLANES::TRUP::kVehicleWreck);
        EXPECT_EQ(wreck->Type(), 1);
        EXPECT_EQ(wreck->CraterIndex(), 0);
        EXPECT_EQ(wreck->Crater(), nullptr);
        EXPECT_EQ(wrecks.named, std::vector<std::string>{"AIUNITS/TANKWRECK.O6"});
        std::string effects;
        for (const auto& e : wrecks.effects)
            effects += e.what + std::to_string(e.effect) + "/" + std::to_string(e.kind) + " ";
        // Each effect is written as its mark, effect/kind and a space in the order of the calls,
        // so the string also checks that 19 of kind 43 comes before 30 of kind 36.
        EXPECT_EQ(effects, "o19/43 p30/36 ");
        ASSERT_NE(wreck->Model(), nullptr);
        const MATRIX4& m = wreck->Model()->localMatrix;
        // Row 3 of the matrix holds the position and rows 1 and 2 the forward and up axes, so a 1
        // in [1][1] means forward along +y with no turn.
        EXPECT_NEAR(m.m[3][0], 30.0f, 0.01f);
        EXPECT_NEAR(m.m[3][1], 40.0f, 0.01f);
        EXPECT_NEAR(m.m[1][1], 1.0f, 1e-5f) << "facing +y as the tank stood";
        EXPECT_NEAR(m.m[2][2], 1.0f, 1e-5f);
        EXPECT_TRUE(wreck->InObjectGrid());
        units.EndMission();
    }
    // The wreck lies in this test's own grid, so it has to be deleted while the grid still exists;
    // the node count of 0 shows that the deletion took it out.
    ring.DeleteAllWrecks();
    ring.ClearWreckRing();
    EXPECT_EQ(grid.NodeCount(), 0);
    ALARMSYSTEM::ClearAll();
    ClearTargetIndexes();
}

TEST(MissionUnitsTest, OtherKindsTakeTheirOrdersBeforeTheTanksAndStepAndEndWithThem) {
    TANK_TYPES types;
    MISSION_UNITS units(&types);
    BOAT_KIND boats;
    units.AddKind(&boats);
    MISSION_UNIT_ORDER order;
    std::string error;
    ASSERT_TRUE(ParseMissionUnit("BoatOne 10 20 3", &order, &error));
    units.Ask(order);
    ASSERT_TRUE(ParseMissionUnit("NoSuchTank 0 0", &order, &error));
    units.Ask(order);
    // Stepping twice shows the difference: an order is handed to the kind once, while the kind
    // itself is stepped at every tick.
    units.StepTick();
    units.StepTick();
    EXPECT_EQ(boats.taken, std::vector<std::string>{"BoatOne"});
    EXPECT_TRUE(units.Units().empty()) << "no tank of an unknown type";
    EXPECT_EQ(boats.ticks, 2);
    units.EndMission();
    EXPECT_TRUE(boats.ended);
}

// The game definition's tank and train speed factors hold while the
// mission's units step; one no unit can run at counts as 1; the mission's
// end sets both back to 1.
TEST(MissionUnitsTest, TanksAndTrainsRunAtTheGameDefinitionsSpeedFactors) {
    FAKE_PHYSICS_OPTIONS options;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> optionsInstalled{options};
    TANK_TYPES types;
    MISSION_UNITS units(&types);
    struct CASE {
        float tank, train, tankSeen, trainSeen;
    };
    // The second case gives two factors that cannot be used, and both must read as 1. NaN is
    // neither above nor below zero, so a check that just refuses negative factors would stop the
    // -1 but let the NaN through.
    for (const CASE& c : {CASE{2.0f, 3.0f, 2.0f, 3.0f}, CASE{std::nanf(""), -1.0f, 1.0f, 1.0f}}) {
        auto definition = std::make_unique<GAME_DEF>();
        definition->tankSpeedMult = c.tank;
        definition->trainSpeedMult = c.train;
        SetCurrentGameDef(std::move(definition));
        units.StepTick();
        EXPECT_EQ(TankSpeedFactor(), c.tankSeen) << c.tank;
        EXPECT_EQ(TrainSpeedFactor(), c.trainSeen) << c.train;
    }
    units.EndMission();
    SetCurrentGameDef(nullptr);
    EXPECT_EQ(TankSpeedFactor(), 1.0f);
    EXPECT_EQ(TrainSpeedFactor(), 1.0f);
}

// The mission set back to its start: the ordered tanks and the kinds' units
// go, and the next tick makes them again at their ordered places.
TEST(MissionUnitsTest, AResetRemovesTheOrderedUnitsAndMakesThemAgainAtTheirStart) {
    InitHostility(5, [](int a, int b) { return a != b; });
    const std::string bytes = GAMEDATA::WriteTankType(GAMEDATA::MediumTankType(1, 2, 3));
    TANK_TYPES types;
    ASSERT_TRUE(types.Add("MediumTank", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    MISSION_UNITS units(&types);
    BOAT_KIND boats;
    units.AddKind(&boats);
    MISSION_UNIT_ORDER order;
    std::string error;
    ASSERT_TRUE(ParseMissionUnit("MediumTank 0 0 2 goto 0 500", &order, &error));
    units.Ask(order);
    ASSERT_TRUE(ParseMissionUnit("BoatOne 10 20", &order, &error));
    units.Ask(order);
    for (int tick = 0; tick < 100; ++tick) {
        ROUTERI::Current().Process();
        units.StepTick();
    }
    ASSERT_EQ(units.Units().size(), 2u);
    EXPECT_GT(units.Units()[0].tank->Motion().position.y, 1.0f) << "on its way";

    // A reset removes the units at once and not at the next tick. The kinds hear of it through
    // EndMission, the same call as at the mission's end, so a kind cannot tell the two apart and
    // must be ready to take orders again afterwards.
    units.ResetMission();
    EXPECT_TRUE(units.Units().empty());
    EXPECT_EQ(KeptTankGroupCount(), 0);
    EXPECT_TRUE(boats.ended);
    units.StepTick();
    ASSERT_EQ(units.Units().size(), 2u) << "made again";
    // The tank has already driven one step towards its goal at y 500, hence the tolerance of 1.
    EXPECT_NEAR(units.Units()[0].tank->Motion().position.y, 0.0f, 1.0f) << "at the ordered place";
    EXPECT_EQ(boats.taken, (std::vector<std::string>{"BoatOne", "BoatOne"}));
    // Once ended, a reset makes nothing.
    units.EndMission();
    // Ending the mission drops the kept orders along with the units, so this reset finds nothing
    // to make again.
    units.ResetMission();
    units.StepTick();
    EXPECT_TRUE(units.Units().empty());
    ALARMSYSTEM::ClearAll();
    ClearTargetIndexes();
}

}  // namespace
