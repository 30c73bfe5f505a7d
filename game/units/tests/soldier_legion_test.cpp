// Soldier types and legions: the per-type limit, the legion's size and
// formation, its centre and radius far from the origin, the reinforcements
// and the command "newsold", the lead passed on, and the records refused.

#include "units/soldiers/legion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/framework/ascii_commands.h"
#include "base/interfaces.h"
#include "defs/testing/cost_table_message.h"
#include "units/soldiers/soldier_mission_kind.h"
#include "units/tests/soldier_fixture.h"
#include "world/testing/fake_world_queries.h"
#include "world/testing/recording_object_services.h"
#include "world/world_queries.h"

namespace {

using namespace AI;

// The type registry, the soldier limit and the legion lists are global, so each test counts on the
// fixture's TearDown to end the mission, clear the types and set the limit back to 50.
class SoldierLegion : public SOLDIER_TESTING::SOLDIER_WORLD {};

// A legion gets the smallest of three numbers: those asked for, the places left under the limit,
// and 25. With 48 live and a limit of 50, a request for 10 yields 2; after that neither a legion
// nor a single soldier can be made.
TEST_F(SoldierLegion, TheLimitOfLiveSoldiersCutsALegionAndTwentyFiveIsTheMost) {
    Type().SetLive(48);
    LEGION* two = Legion(0, 0, 10);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetUnitCount(), 2);
    EXPECT_EQ(Type().Live(), 50);
    EXPECT_EQ(Legion(0, 0, 10), nullptr) << "none at the limit";
    EXPECT_EQ(Type().CreateSoldier(VECTOR3{0, 0, 0}, "soldier"), nullptr);

    // Only the counter goes back; the two soldiers above still exist. With 50 places free, the
    // request for 40 now meets the legion's own maximum of 25.
    Type().SetLive(0);
    LEGION* most = Legion(0, 0, 40);
    ASSERT_NE(most, nullptr);
    EXPECT_EQ(most->GetUnitCount(), 25);
    EXPECT_EQ(Type().CreateUnit(nullptr, -1, "soldier"), nullptr);

    // The setting is a plain field that keeps whatever is written to it; the range is applied when
    // SoldierLimit reads it.
    UnitSettings().soldierLimit = 100000;
    EXPECT_EQ(SoldierLimit(), 500) << "the scripts' value is held to 0..500";
    UnitSettings().soldierLimit = -3;
    EXPECT_EQ(SoldierLimit(), 0);
}

TEST_F(SoldierLegion, NamesChooseTheirSideAndTypesWithoutASideWriteNoServerRows) {
    GAMEDATA::SOLDIER_TYPE_FILE militia = SOLDIER_TESTING::Rifleman();
    militia.side = -1;
    militia.typeNumber = 31;
    AddType("militia", militia);
    EXPECT_EQ(Legion(0, 0, 1, "soldier-us")->GetSide(), 0);
    EXPECT_EQ(Legion(0, 0, 1, "soldier-su")->GetSide(), 2);
    // The lookup sees past both the letter case and the side suffix, so every nation's name leads
    // to one type.
    EXPECT_EQ(SoldierTypes().Find("SOLDIER-GE"), &Type());
    // The soldiers' kind writes the rows when the start asks for them.
    SOLDIER_MISSION_KIND kind;
    GAME_TESTING::FAKE_WORLD_QUERIES queries;
    queries.objectTypeName = [](int side) { return side == 0 ? std::string("US") : std::string("?"); };
    GAME::Install<WORLD_QUERIES>(queries);
    std::string rows;
    SERVER_FILE_WRITER writer(&rows, 16);
    SERVER_OBJ_TABLE_CREATE objects{&writer};
    GAME::RECEIVER<SERVER_OBJ_TABLE_CREATE>::Send(objects);
    EXPECT_EQ(rows, " 30:soldier\n");
    rows.clear();
    SERVER_COST_TABLE_CREATE costs{&writer};
    GAME::RECEIVER<SERVER_COST_TABLE_CREATE>::Send(costs);
    EXPECT_EQ(rows, "  30    8      1     1     1  soldier           US\n") << "class 8, its value 1";
    // Both the object types and the queries are global, and queries is a local of this test, so
    // they are taken back before it goes.
    ClearObjectTypes();
    GAME::Remove<WORLD_QUERIES>();
}

TEST_F(SoldierLegion, FiveStandInTwoColumnsBehindTheirLeader) {
    LEGION& legion = *Legion(100, 200, 5);
    ASSERT_EQ(legion.GetUnitCount(), 5);
    // The leader stands on the given point; each further row lies 3.5 m lower in y, with a soldier
    // 1.6 m to either side. Member 3 is in the second such row: x = 100 - 1.6 = 98.4, y = 200 - 2
    // * 3.5 = 193.
    const struct {
        float x, y;
    } places[] = {{100, 200}, {98.4f, 196.5f}, {101.6f, 196.5f}, {98.4f, 193}, {101.6f, 193}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(legion.Members()[i]->GetPosition().x, places[i].x, 1e-4) << i;
        EXPECT_NEAR(legion.Members()[i]->GetPosition().y, places[i].y, 1e-4) << i;
    }
    EXPECT_TRUE(legion.Members()[0]->leader);
    EXPECT_EQ(legion.GetLeader(), legion.Members()[0]);
}

TEST_F(SoldierLegion, TheRadiusFarFromTheOriginIsTheRadiusAtIt) {
    LEGION& near = *Legion(0, 0, 25);
    // Two legions of 25 fill the limit of 50 exactly; a lower limit would cut this one short and
    // make the radii incomparable.
    LEGION& far = *Legion(30000, 30000, 25);
    ProcessLegions();
    EXPECT_GT(near.Radius(), 5.0f);
    EXPECT_NEAR(far.Radius(), near.Radius(), 0.1f);
    EXPECT_FALSE(std::isnan(far.Radius()));
    EXPECT_NEAR(far.Centre().x - 30000.0f, near.Centre().x, 0.01f);

    // Near 30000 a squared coordinate is about 9e8, where neighbouring floats are 64 apart. A
    // spread taken as the mean of the squares less the square of the mean would drown in rounding
    // and could fall below 0; three equal points must give exactly 0.
    const VECTOR3 same[3] = {{30000.5f, 30000.5f, 0}, {30000.5f, 30000.5f, 0}, {30000.5f, 30000.5f, 0}};
    const LEGION_SPREAD still = SpreadOf(same, 3);
    EXPECT_EQ(still.radius, 0.0f) << "never the root of a negative";
}

TEST_F(SoldierLegion, LeadersPassTheLeadAndAnEmptiedLegionGoesAtTheNextFrame) {
    LEGION* legion = Legion(0, 0, 3);
    SOLDIER* first = legion->Members()[0];
    SOLDIER* second = legion->Members()[1];
    first->Destroy();
    EXPECT_EQ(legion->Leader(), second);
    EXPECT_TRUE(second->leader);
    // The list closes up when a member goes: second has moved to index 0, so index 1 now holds the
    // third soldier, and second is left as the last.
    legion->Members()[1]->Destroy();
    second->Destroy();
    EXPECT_TRUE(legion->IsDead());
    EXPECT_EQ(DeadLegions().size(), 1u);
    ProcessLegions();
    EXPECT_TRUE(DeadLegions().empty());
    EXPECT_TRUE(ActiveLegions().empty());
}

TEST_F(SoldierLegion, PointsNearALegionOfTheSideReinforceIt) {
    LEGION& legion = *Legion(1000, 1000, 3);
    std::vector<VECTOR3> points;
    // The points lie from 200 m to about 576 m from the legion's place (540 m across and 200 m up
    // for the last), and all ten still join it: 3 + 10 = 13.
    for (int i = 0; i < 10; ++i) points.push_back(VECTOR3{1000.0f + 60.0f * static_cast<float>(i), 1200, 0});
    LEGION::SendToPoints(0, 4, 77, points);
    EXPECT_EQ(legion.GetUnitCount(), 13);
    EXPECT_EQ(ActiveLegions().size(), 1u) << "no new legion";
    EXPECT_EQ(legion.Members().back()->dispatchKey[0], 4);
    EXPECT_EQ(legion.Members().back()->dispatchKey[1], 77);

    // Far from any legion and without a scene to attack: nothing stays.
    LEGION::SendToPoints(0, -1, -1, {VECTOR3{9000, 9000, 0}});
    ProcessLegions();
    EXPECT_EQ(ActiveLegions().size(), 1u);
}

TEST_F(SoldierLegion, AReinforcementOfASideBeyondTheFiveChangesNothing) {
    // The points are only some 14 m and 22 m from this legion, so the side of 7 alone can stop
    // them. The reader lets that side through; it is SendToPoints that adds nobody.
    LEGION& legion = *Legion(0, 0, 2);
    SOLDIER_REINFORCEMENT sent;
    sent.side = 7;
    sent.points = {VECTOR3{10, 10, 0}, VECTOR3{20, 10, 0}};
    const std::vector<std::uint8_t> bytes = WriteSoldierReinforcement(sent);
    SOLDIER_REINFORCEMENT got;
    ASSERT_TRUE(ReadSoldierReinforcement(bytes.data(), bytes.size(), &got));
    EXPECT_EQ(got.points.size(), 2u);
    LEGION::SendToPoints(got.side, got.value1, got.value2, got.points);
    EXPECT_EQ(legion.GetUnitCount(), 2);
    EXPECT_FALSE(ReadSoldierReinforcement(bytes.data(), bytes.size() - 1, &got)) << "a point cut short";
}

TEST_F(SoldierLegion, NewsoldHoldsItsSideAndCountAndScattersItsPoints) {
    int side = -1;
    const VECTOR3 view{500, 600, 0};
    // The first number is the side, held to 0..4, and the second the count, held to 1..25, so "7
    // 40" becomes 4 and 25. Without a place in the text the points scatter round the view.
    const std::vector<VECTOR3> points = NewSoldierPoints("7 40", &side, &view);
    EXPECT_EQ(side, 4);
    ASSERT_EQ(points.size(), 25u);
    for (const VECTOR3& p : points) {
        const float d = std::hypot(p.x - 500.0f, p.y - 600.0f);
        EXPECT_GE(d, 4.99f);
        EXPECT_LE(d, 355.0f);
    }
    EXPECT_TRUE(NewSoldierPoints("1 5", &side, nullptr).empty()) << "no place without a view";
    // The lower ends hold too: side -2 becomes 0 and a count of 0 becomes 1. The place 10 10 in
    // the text makes a view unnecessary.
    EXPECT_EQ(NewSoldierPoints("-2 0 10 10", &side, nullptr).size(), 1u);
    EXPECT_EQ(side, 0);
    ASSERT_TRUE(RunAsciiCommand("newsold 3 2"));
    EXPECT_NE(std::string(ReplyText()).find("needed"), std::string::npos);
}

TEST_F(SoldierLegion, NewsoldWithoutAPlaceRaisesItsSoldiersAboutThePlayersObject) {
    struct PLAYER_SERVICES final : RECORDING_OBJECT_SERVICES {
        GAME_OBJECT* player = nullptr;
        GAME_OBJECT* PlayerObject() override { return player; }
    } services;
    GAME_OBJECT_SERVICES::SetCurrent(&services);
    // A soldier serves as the player's object. The legion below stands about 141 m from it, so
    // even a point scattered 355 m out is within some 500 m of the legion, and the three points
    // join it: 2 + 3 = 5.
    SOLDIER& player = *Type().CreateSoldier(VECTOR3{-2000, 3000, 0}, "soldier-us");
    services.player = &player;
    LEGION* near = Legion(-2100, 3100, 2);
    ASSERT_NE(near, nullptr);
    ASSERT_TRUE(RunAsciiCommand("newsold 0 3"));
    EXPECT_NE(std::string(ReplyText()).find("3 points for side 0"), std::string::npos) << ReplyText();
    EXPECT_EQ(near->GetUnitCount(), 5) << "the points lie within reach of the legion by the player";
    GAME_OBJECT_SERVICES::SetCurrent(nullptr);
    player.Destroy();
}

TEST_F(SoldierLegion, ShortTypeFilesAndCreationRecordsOfAStraySideAreRefused) {
    const std::string bytes = GAMEDATA::WriteSoldierType(SOLDIER_TESTING::Rifleman());
    SOLDIER_TYPE_RECORD record;
    std::string error;
    EXPECT_FALSE(record.Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), 151, &error));
    EXPECT_NE(error.find("151"), std::string::npos) << error;
    ASSERT_TRUE(record.Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &error));
    EXPECT_EQ(record.GunParams().minFuseRange, 0.0f);
    EXPECT_FLOAT_EQ(record.GunParams().maxRange, 400.0f);
    EXPECT_EQ(record.GunParams().fireInterval, 1500);

    // The first byte holds the side in its upper four bits and the kind, 7, in the lower; the type
    // number follows. Side 5 is the first past the five and is refused though type 30 exists.
    // Afterwards side 4 is in range, which leaves type 99 as the only reason.
    std::uint8_t creation[4] = {(5 << 4) | 7, 30, 0xFF, 0xFF};
    EXPECT_EQ(SoldierTypes().CreateRemoteSoldier(creation, 4), nullptr);
    creation[0] = (4 << 4) | 7;
    creation[1] = 99;
    EXPECT_EQ(SoldierTypes().CreateRemoteSoldier(creation, 4), nullptr) << "no type of the number";
}

TEST_F(SoldierLegion, StateFieldsAreClampedNotWrapped) {
    SOLDIER_STATE fast;
    fast.speed = 1.5f;
    fast.turnRate = -20.0f;
    // Wrapped into 16 signed bits, 40000 would become -25536 and a healthy soldier would arrive
    // dead; held to the range it arrives as 32767.
    fast.hitPoints = 40000;
    fast.throttle = 3.0f;
    const auto bytes = PackSoldierState(fast);
    SOLDIER_STATE got;
    ASSERT_TRUE(UnpackSoldierState(bytes.data(), bytes.size(), &got));
    EXPECT_NEAR(got.speed, 1.0f, 0.001f);
    EXPECT_NEAR(got.turnRate, -10.0f, 0.01f);
    EXPECT_EQ(got.hitPoints, 32767);
    EXPECT_EQ(got.throttle, 1.0f);
    EXPECT_FALSE(UnpackSoldierState(bytes.data(), 23, &got));
}

}  // namespace

namespace {

using namespace AI;

class SoldierLegionGroup : public SOLDIER_TESTING::SOLDIER_WORLD {};

TEST_F(SoldierLegionGroup, ALegionIsAMissionGroupWithItsMapRecordAndItsMembersPending) {
    LEGION* legion = Legion(-300, 200, 4, "soldier-ge");
    ASSERT_NE(legion, nullptr);
    MSNGROUP_MAP_RECORD record;
    ASSERT_EQ(legion->FillMapRecord(record), 1);
    EXPECT_EQ(record.number, legion->Number());
    EXPECT_EQ(record.kind, 5);
    EXPECT_EQ(record.subKind, 0) << "idle";
    EXPECT_EQ(record.values[1], 3) << "the leader's side";
    EXPECT_EQ(record.members, 4);
    EXPECT_EQ(record.type, 30);
    EXPECT_FLOAT_EQ(record.points[0][0], -300.0f) << "the goal is the leader's place";
    EXPECT_FLOAT_EQ(record.points[1][1], 200.0f);

    DUMMYUNIT goal;
    goal.position = VECTOR3{-300, 600, 0};
    goal.radius = 10;
    ASSERT_EQ(legion->PushTaskOfKind(kTaskKindGoto, static_cast<UNITI*>(&goal)), 0);
    MSNGROUP_MAP_RECORD marching;
    ASSERT_EQ(legion->FillMapRecord(marching), 1);
    EXPECT_EQ(marching.subKind, 1);
    EXPECT_FLOAT_EQ(marching.points[0][1], 200.0f) << "the go-to keeps a point, no target";

    // A tick moves each local member's link into its legion's group.
    for (SOLDIER* s : legion->Members()) s->Tick();
    EXPECT_EQ(legion->PendingCount(), 4);
    EXPECT_EQ(legion->Members()[2]->PendingGroup(), legion);

    // Members are reported once their interval passed in ticks (none registered: nothing announced).
    SOLDIER& leader = *legion->Leader();
    // StateReportDue changes what it reads: a yes restarts the interval, so asking twice gives
    // true, then false. Starting from 0, 13 ticks are enough to make a report due.
    leader.sinceReport = 0;
    EXPECT_FALSE(leader.StateReportDue());
    for (int i = 0; i < 13; ++i) leader.Tick();
    EXPECT_TRUE(leader.StateReportDue());
    EXPECT_FALSE(leader.StateReportDue()) << "restarted";
    EXPECT_FALSE(leader.AnnounceState(legion->Number()));

    legion->Deactivate();
    MSNGROUP_MAP_RECORD none;
    EXPECT_EQ(legion->FillMapRecord(none), 0) << "inactive";
}

TEST_F(SoldierLegionGroup, NoLegionIsRaisedWhileEveryGroupNumberIsTaken) {
    struct GROUP final : MSNGROUP {
        int FillMapRecord(MSNGROUP_MAP_RECORD&) override { return 0; }
    };
    // Each group keeps its number while it exists, so the vector holds them until none is left.
    // The refused legion must leave no soldier in the live count, and one freed number is enough
    // for a legion of five.
    std::vector<std::unique_ptr<GROUP>> taken;
    while (MSNGROUP::CanAllocate() != 0) taken.push_back(std::make_unique<GROUP>());
    EXPECT_EQ(Legion(0, 0, 5), nullptr);
    EXPECT_EQ(Type().Live(), 0);
    taken.pop_back();
    LEGION* legion = Legion(0, 0, 5);
    ASSERT_NE(legion, nullptr);
    EXPECT_EQ(legion->GetUnitCount(), 5);
}

// A soldier's worth is the server's cost for its type number once the table
// gives it, else the type's value.
TEST_F(SoldierLegion, TheValueIsTheServersCostOnceItsTableGivesTheType) {
    LEGION& legion = *Legion(100, 200, 1);
    const GUNTARGET& target = *legion.Members()[0]->GetGunTarget();
    const int value = Type().Record().Value();
    EXPECT_EQ(target.GetValue(), value);
    // A row for number 31 leaves type 30 at its own value. The same target then answers 70 after
    // the next table, so the worth is looked up at each call, not kept from creation.
    COST_TABLE_TESTING::UseCostTable({{SOLDIER_TESTING::Rifleman().typeNumber + 1, 70}});
    EXPECT_EQ(target.GetValue(), value);
    COST_TABLE_TESTING::UseCostTable({{SOLDIER_TESTING::Rifleman().typeNumber, 70}});
    EXPECT_EQ(target.GetValue(), 70);
    DeleteCostTable();
}

}  // namespace
