// Flight groups of the game data's fighter: creation, membership and the
// leader, formation places and the deletion of emptied groups.

#include <gtest/gtest.h>

#include <memory>

#include "ai/framework/unit_factory.h"
#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "gamedata/tests/archive_fixture.h"
#include "plane_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_group.h"
#include "planes/core/plane_type_list.h"
#include "planes/testing/fake_group_tasks.h"
#include "scene/objects/scene_object.h"
#include "world/objects/object_models.h"

namespace {

using PLANES::PLANE;
using PLANES::PLNGROUP;

// Makes computer planes of one type; counts what it made.
struct PLANE_MAKER : AI::UNITFACTORYI {
    PLANES::PLANE_TYPE_TABLE* table = nullptr;
    int typeId = 0, made = 0;
    AI::UNITI* CreateUnit(AI::UNITI*, int, const char*) override {
        ++made;
        return new PLANE(*table, typeId, false, false, 0);
    }
    const char* GetName() const override { return "maker"; }
};

class PlaneGroupTest : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLANE_FIXTURE::SetUp();
        maker_.table = &table_;
        maker_.typeId = typeId_;
    }
    void TearDown() override {
        PLANES::DeleteAllGroups();
        PLANE_FIXTURE::TearDown();
    }
    std::unique_ptr<PLNGROUP> Group(int count) {
        return std::make_unique<PLNGROUP>(count, VECTOR3{0, 0, 500}, &maker_, "Fighter_One");
    }

    PLANE_MAKER maker_;
    GAME_TESTING::FAKE_GROUP_TASKS tasks_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_GROUP_TASKS> tasksInstalled_{tasks_};
};

TEST_F(PlaneGroupTest, ARequestForTwelvePlanesMakesTenLedByTheFirst) {
    std::unique_ptr<PLNGROUP> group = Group(12);
    EXPECT_EQ(maker_.made, 10);
    ASSERT_EQ(group->MemberCount(), 10);
    EXPECT_EQ(PLNGROUP::GroupOf(*group->Members()[3]), group.get());
    EXPECT_EQ(PLANES::AsPlnGroup(group.get()), group.get());
    EXPECT_EQ(PLANES::AsPlnGroup(group->Leader()), nullptr);
    EXPECT_EQ(group->GetSide(), group->Leader()->Side());
}

// The plane type makes a group for a count.
TEST_F(PlaneGroupTest, APlaneTypeAskedForACountMakesAGroup) {
    auto* type = const_cast<PLANES::PLN_INFO*>(table_.ByIndex(0));  // the table owns its types
    std::unique_ptr<AI::UNITI> unit{type->CreateUnit(nullptr, 3, "Fighter_One")};
    PLNGROUP* group = PLANES::AsPlnGroup(unit.get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->MemberCount(), 3);
    EXPECT_EQ(type->CreateUnit(nullptr, -1, "Fighter_One"), nullptr);
}

// The group's name is what follows the type's unit name in the name asked
// for; its members' debug labels show it, and a member that leaves shows
// "NoUnit" again.
TEST_F(PlaneGroupTest, AGroupIsNamedAfterTheTypesUnitNameAndItsMembersLabelsShowIt) {
    auto* type = const_cast<PLANES::PLN_INFO*>(table_.ByIndex(0));
    const struct {
        const char* asked;
        const char* name;
    } cases[] = {{"Fighter_OneBlue", "Blue"}, {"Fighter_One", ""}};
    for (const auto& c : cases) {
        std::unique_ptr<AI::UNITI> unit{type->CreateUnit(nullptr, 2, c.asked)};
        PLNGROUP* group = PLANES::AsPlnGroup(unit.get());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->name, c.name);
        ASSERT_EQ(group->MemberCount(), 2);
        PLANE* member = group->Members()[1];
        EXPECT_NE(member->GetDebugLabel().find(std::string("[") + c.name + "]"), std::string::npos)
            << member->GetDebugLabel();
        group->RemoveMember(*member);
        EXPECT_NE(member->GetDebugLabel().find("[NoUnit]"), std::string::npos) << member->GetDebugLabel();
        delete member;
    }
}

// The leader sits at no offset in any formation; the vee puts members 1 and
// 2 level, 5 lengths behind, 2 spans right and left.
TEST_F(PlaneGroupTest, TheLeaderHasNoOffsetAndTheVeeAlternatesRightAndLeft) {
    for (int kind = 0; kind <= 8; ++kind) {
        const VECTOR3 leader = PLANES::FormationOffset(kind, 0, 9.0f, 11.0f, 2.0f, 0.3f);
        EXPECT_EQ(leader.x, 0.0f) << kind;
        EXPECT_EQ(leader.y, 0.0f) << kind;
        EXPECT_EQ(leader.z, 0.0f) << kind;
    }
    const VECTOR3 right = PLANES::FormationOffset(0, 1, 9.0f, 11.0f, -0.4f, 0.0f);
    const VECTOR3 left = PLANES::FormationOffset(0, 2, 9.0f, 11.0f, -0.4f, 0.0f);
    EXPECT_FLOAT_EQ(right.x, 22.0f);
    EXPECT_FLOAT_EQ(left.x, -22.0f);
    EXPECT_FLOAT_EQ(right.y, -45.0f);
    EXPECT_FLOAT_EQ(left.y, -45.0f);
    EXPECT_FLOAT_EQ(PLANES::FormationOffset(0, 3, 9.0f, 11.0f, -0.4f, 0.0f).x, 44.0f);
    // The line astern follows the leader's climb, clamped.
    EXPECT_FLOAT_EQ(PLANES::FormationOffset(5, 1, 10.0f, 11.0f, 0.0f, 0.9f).z, 0.5f * 0.45f * 160.0f);
}

// Removing a middle member moves those behind it up; the leader going
// leaves the next as leader.
TEST_F(PlaneGroupTest, RemovingAMemberRenumbersThoseBehindAndTheNextLeads) {
    std::unique_ptr<PLNGROUP> group = Group(4);
    ASSERT_EQ(group->MemberCount(), 4);
    PLANE* third = group->Members()[2];
    const VECTOR3 before = group->GetFormationOffset(*third, PLNGROUP::kVee);
    PLANE* second = group->Members()[1];
    group->RemoveMember(*second);
    const VECTOR3 after = group->GetFormationOffset(*third, PLNGROUP::kVee);
    EXPECT_FLOAT_EQ(after.x, -before.x) << "from left to right of the vee";
    PLANE* leader = group->Leader();
    EXPECT_FALSE(third->groupLeader);
    group->RemoveMember(*leader);
    EXPECT_EQ(group->Leader(), third);
    EXPECT_TRUE(third->groupLeader) << "the new leader takes the flag";
    EXPECT_EQ(group->GetFormationOffset(*third, 3).x, 0.0f);
    delete second;
    delete leader;
}

TEST_F(PlaneGroupTest, APlaneJoiningASecondGroupLeavesTheFirst) {
    std::unique_ptr<PLNGROUP> first = Group(2), second = Group(1);
    PLANE* plane = first->Members()[1];
    tasks_.calls.clear();
    second->AddMember(*plane);
    EXPECT_EQ(first->MemberCount(), 1);
    EXPECT_EQ(second->MemberCount(), 2);
    EXPECT_EQ(PLNGROUP::GroupOf(*plane), second.get());
    const std::vector<std::pair<AI::UNITI*, int>> expected{{plane, 1}, {plane, -1}, {plane, 2}};
    EXPECT_EQ(tasks_.calls, expected);
}

// An emptied active group waits for the next frame; a deleted plane leaves its group.
TEST_F(PlaneGroupTest, AnEmptiedActiveGroupGoesAtTheNextFrame) {
    std::unique_ptr<PLNGROUP> busy = Group(1);
    busy->Activate();
    PLNGROUP* group = new PLNGROUP(2, VECTOR3{0, 0, 500}, &maker_, "Fighter_One");
    group->Activate();
    ASSERT_TRUE(group->Active());
    group->Leader()->flightState = 1;
    EXPECT_FALSE(group->IsOnGround()) << "its leader airborne";
    group->Leader()->flightState = 0;
    EXPECT_TRUE(group->IsOnGround());
    PLANE* a = group->Members()[0];
    PLANE* b = group->Members()[1];
    delete a;
    EXPECT_EQ(group->Leader(), b);
    group->RemoveMember(*b);
    EXPECT_TRUE(group->IsOnGround());
    EXPECT_TRUE(group->Active()) << "not deleted at once";
    EXPECT_EQ(PLANES::ActiveGroupCount(), 2);
    PLANES::DeleteEmptyGroups();
    EXPECT_EQ(PLANES::ActiveGroupCount(), 1);
    EXPECT_TRUE(busy->Active());
    delete b;
}

// A plane leaving the world leaves its active group; the group's own
// deactivation takes its planes out of the world and keeps them.
TEST_F(PlaneGroupTest, APlaneLeavingTheWorldLeavesItsActiveGroup) {
    std::unique_ptr<PLNGROUP> group = Group(3);
    group->Activate();
    for (PLANE* plane : group->Members()) {
        const VECTOR3 at = plane->GetPosition();
        plane->PlaceForStart(false, &at, nullptr);
    }
    PLANE* first = group->Members()[0];
    ASSERT_TRUE(first->InWorld());
    EXPECT_EQ(first->LeaveWorld(), 1);
    EXPECT_EQ(PLNGROUP::GroupOf(*first), nullptr);
    EXPECT_EQ(group->MemberCount(), 2);
    delete first;

    group->Deactivate();
    EXPECT_EQ(group->MemberCount(), 2) << "a deactivated group keeps its planes";
    for (PLANE* plane : group->Members()) EXPECT_FALSE(plane->InWorld());
}

// A task's loadout reaches every member with the group's bomb release
// (48 a salvo, 12 steps apart), but not while the leader is airborne.
TEST_F(PlaneGroupTest, ATasksLoadoutArmsEveryMemberOnlyOnTheGround) {
    std::unique_ptr<PLNGROUP> group = Group(2);
    group->Activate();
    group->Leader()->flightState = 1;
    EXPECT_FALSE(group->SelectTaskLoadout(4, false, false, false));
    for (const PLANE* member : group->Members()) {
        EXPECT_NE(member->bombSalvo, 48);
        EXPECT_NE(member->bombInterval, 12);
    }
    group->Leader()->flightState = 0;
    group->SelectTaskLoadout(4, false, false, false);
    for (const PLANE* member : group->Members()) {
        EXPECT_EQ(member->bombSalvo, 48);
        EXPECT_EQ(member->bombInterval, 12);
    }
}

}  // namespace

// An active group updates its top task each regulation until the task is
// idle, then leaves the regulated objects; an inactive one is idle at once.
TEST_F(PlaneGroupTest, AnActiveGroupIsRegulatedUntilItsTopTaskIsIdle) {
    std::unique_ptr<PLNGROUP> group = Group(2);
    EXPECT_TRUE(group->Step());
    EXPECT_EQ(tasks_.updates, 0);
    EXPECT_FALSE(group->InRegulationList());
    tasks_.busySteps = 3;
    group->Activate();
    ASSERT_TRUE(group->InRegulationList());
    group->Regulate();
    group->Regulate();
    EXPECT_TRUE(group->InRegulationList());
    group->Regulate();
    EXPECT_EQ(tasks_.updates, 3);
    EXPECT_FALSE(group->InRegulationList()) << "idle without regulators";
    group->Deactivate();
    EXPECT_TRUE(group->Step());
    EXPECT_EQ(tasks_.updates, 3);
}

// The map record tells the leader's side, kind, type, the member count, the
// group's number, the acting task's code and its target (the leader's place
// without one); an inactive group has none.
TEST_F(PlaneGroupTest, TheGroupsInfoTellsTheLeadersActingTask) {
    std::unique_ptr<PLNGROUP> group = Group(3);
    PLANES::PLANE_GROUP_INFO info;
    EXPECT_FALSE(group->GetGroupInfo(info)) << "inactive";
    group->Activate();
    const VECTOR3 target{1000.0f, 2000.0f, 30.0f};
    struct CASE {
        int kind;
        bool hasTarget;
        int code;
    };
    const CASE cases[] = {
        {PLANES::GROUP_ACTING_TASK::kNone, true, 0},
        {PLANES::GROUP_ACTING_TASK::kGoTo, true, 1},
        {PLANES::GROUP_ACTING_TASK::kAttack, false, 2},
        {PLANES::GROUP_ACTING_TASK::kDefence, true, 3},
        {1, true, 0},
    };
    const VECTOR3 leader = group->Leader()->GetPosition();
    for (const CASE& c : cases) {
        tasks_.acting = {c.kind, c.hasTarget, target, 5};
        ASSERT_TRUE(group->GetGroupInfo(info)) << c.kind;
        EXPECT_EQ(info.task, c.code) << c.kind;
        const bool targeted = c.code != 0 && c.hasTarget;
        EXPECT_EQ(info.target.x, targeted ? target.x : leader.x) << c.kind;
        EXPECT_EQ(info.targetAiKind, targeted ? 5 : 0) << c.kind;
        EXPECT_EQ(info.side, group->Leader()->Side());
        EXPECT_EQ(info.kind, 2) << "a fighter leads";
        EXPECT_EQ(info.typeCode, group->Leader()->TypeInfo().record.networkCode);
        EXPECT_EQ(info.members, 3);
        EXPECT_EQ(info.leader.y, leader.y);
        EXPECT_EQ(info.number, group->Number());
    }
    MSNGROUP_MAP_RECORD record;
    ASSERT_EQ(group->FillMapRecord(record), 1);
    EXPECT_EQ(record.number, group->Number());
    EXPECT_EQ(record.kind, 2);
    EXPECT_EQ(record.subKind, 0);
    EXPECT_EQ(record.members, 3);
    EXPECT_EQ(record.points[1][0], leader.x);
    group->Deactivate();
    MSNGROUP_MAP_RECORD none;
    EXPECT_EQ(group->FillMapRecord(none), 0);
    EXPECT_EQ(none.number, -1);
}

// Each group holds its own mission group number; with the numbers spent a
// type makes no group.
TEST_F(PlaneGroupTest, GroupsTakeTheMissionsGroupNumbers) {
    std::unique_ptr<PLNGROUP> a = Group(1), b = Group(1);
    EXPECT_NE(a->Number(), b->Number());
    struct HOLDER : MSNGROUP {
        int FillMapRecord(MSNGROUP_MAP_RECORD&) override { return 0; }
    };
    std::vector<std::unique_ptr<HOLDER>> holders;
    while (MSNGROUP::CanAllocate() != 0) holders.push_back(std::make_unique<HOLDER>());
    auto* type = const_cast<PLANES::PLN_INFO*>(table_.ByIndex(0));  // the table owns its types
    EXPECT_EQ(type->CreateUnit(nullptr, 2, "Fighter_One"), nullptr);
    holders.pop_back();
    std::unique_ptr<AI::UNITI> unit{type->CreateUnit(nullptr, 2, "Fighter_One")};
    EXPECT_NE(PLANES::AsPlnGroup(unit.get()), nullptr);
}
