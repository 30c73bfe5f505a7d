// Dynamic missions bound to a unit: they follow the unit's 2048-unit map
// square, go with the unit or its task, and tell the server each time.

#include <gtest/gtest.h>

#include <memory>

#include "cockpit/unit_missions.h"
#include "world/testing/recording_object_services.h"

namespace {

using COCKPIT::DYNMISSION2;

struct UNIT : AI::UNITI {
    VECTOR3 position{100, 100, 0};
    int taskKind = 3;
    // The task aims at the unit itself by default. Together with taskKind it is what a mission can
    // compare to notice that the task has changed.
    const void* taskTarget = this;
    UNITI* leader = nullptr;
    const char* GetName() const override { return "convoy"; }
    int GetSide() const override { return 1; }
    VECTOR3 GetPosition() const override { return position; }
    UNITI* GetGroupLeader() override { return leader; }
    bool FindActiveTask(int& kind, const void*& target) const override {
        kind = taskKind;
        target = taskTarget;
        return true;
    }
};

// The map's squares over a world of 2^15 units.
int Square(const VECTOR3& p) {
    // The half size is 16384 and the mask 15, which makes 16 by 16 squares numbered from 1, with
    // rows counted from the north. For (100, 100) the row is 16284 >> 11 = 7 and the column 16484
    // >> 11 = 8, so the square is 8 x 16 + 9 = 137. Moving to x = 2100 gives column 9 and square
    // 138.
    const int half = 1 << 14, mask = ((1 << 15) - 1) >> 11;
    return ((((half - static_cast<int>(p.y)) >> 11) & mask) + 1) * (1 << 4) +
           (((half + static_cast<int>(p.x)) >> 11) & mask) + 1;
}

class UnitMissions : public testing::Test {
protected:
    void SetUp() override {
        GAME_OBJECT_SERVICES::SetCurrent(&services);
        saved = DYNMISSION2::SetGridSquare(&Square);
    }
    void TearDown() override {
        // The missions are deleted while the services and the grid function are still installed,
        // because deleting a mission can send a message. Only then is the earlier grid function
        // put back.
        COCKPIT::DeleteUnitMissions();
        DYNAMIC_MISSION::DeleteAll();
        DYNMISSION2::SetGridSquare(saved);
        GAME_OBJECT_SERVICES::SetCurrent(nullptr);
    }
    // Message 99 confirming the oldest waiting mission.
    void Confirm(std::uint8_t id) {
        const std::uint8_t message[5] = {99, id, 0, 0, 0};
        DYNAMIC_MISSION::OnConfirmMessage(message, sizeof message);
    }
    int SentCode(std::size_t index) const {
        // The first byte of a message is its code. An index past the end gives -1, so a missing
        // message fails the comparison instead of reading outside the list.
        return index < services.sent.size() ? services.sent[index][0] : -1;
    }

    RECORDING_OBJECT_SERVICES services;
    DYNMISSION2::GRID_SQUARE saved = nullptr;
};

TEST_F(UnitMissions, AMissionFollowsItsUnitsSquareOnly) {
    UNIT unit;
    DYNMISSION2* mission = DYNMISSION2::Create(1, 4, 0, "Escort %s", &unit);
    ASSERT_EQ(services.sent.size(), 1u);
    // Creating a mission sends code 37 with the side in the next byte.
    EXPECT_EQ(SentCode(0), 37);
    EXPECT_EQ(services.sent[0][1], 1);
    Confirm(9);
    EXPECT_EQ(mission->GridSquare(), Square(unit.position));
    EXPECT_EQ(mission->Side(), 1);

    unit.position = VECTOR3{2000, 2000, 0};  // the same square
    COCKPIT::UpdateUnitMissions();
    EXPECT_EQ(services.sent.size(), 1u);
    unit.position = VECTOR3{2100, 2000, 0};  // the next square east
    COCKPIT::UpdateUnitMissions();
    ASSERT_EQ(services.sent.size(), 2u);
    // Entering another square sends code 101 and takes over the unit's new position as the target.
    EXPECT_EQ(SentCode(1), 101);
    EXPECT_EQ(mission->Target().x, 2100.0f);
    EXPECT_EQ(mission->GridSquare(), Square(unit.position));
    // The new square has been remembered, so a further update without movement sends nothing.
    COCKPIT::UpdateUnitMissions();
    EXPECT_EQ(services.sent.size(), 2u);
}

TEST_F(UnitMissions, AMissionGoesWithItsUnitOrItsTaskAndTellsTheServer) {
    auto unit = std::make_unique<UNIT>();
    UNIT other;
    DYNMISSION2* removed = DYNMISSION2::Create(0, 1, 0, "Hunt %s", unit.get());
    DYNMISSION2* retasked = DYNMISSION2::Create(0, 2, 0, "Hunt %s", &other);
    Confirm(4);
    Confirm(5);
    // Drops the two creation messages, so the counts below cover the deletions alone.
    services.sent.clear();
    // The notification clears the mission's unit at once, but the mission itself lives on until
    // the next update deletes it.
    unit->NotifyGunTargetRemoved();
    EXPECT_EQ(removed->Unit(), nullptr);
    // The missions were created under task kind 3. The unit is still there, but its other task
    // ends the mission.
    other.taskKind = 7;
    COCKPIT::UpdateUnitMissions();
    // Both pointers may be dangling by now, so they are only handed to Exists and not
    // dereferenced.
    EXPECT_FALSE(DYNAMIC_MISSION::Exists(removed));
    EXPECT_FALSE(DYNAMIC_MISSION::Exists(retasked));
    ASSERT_EQ(services.sent.size(), 2u);
    EXPECT_EQ(SentCode(0), 100);
    EXPECT_EQ(SentCode(1), 100);
    EXPECT_TRUE(DYNMISSION2::Listed().empty());

    // A unit that goes first leaves its mission without a unit.
    DYNMISSION2* orphan = DYNMISSION2::Create(0, 3, 0, "Hunt %s", unit.get());
    unit.reset();
    EXPECT_EQ(orphan->Unit(), nullptr);
    COCKPIT::UpdateUnitMissions();
    EXPECT_FALSE(DYNAMIC_MISSION::Exists(orphan));
}

TEST_F(UnitMissions, AMissionWithoutAUnitIsNeverListedOrUpdated) {
    DYNMISSION2* mission = DYNMISSION2::Create(1, 1, 0, "Patrol %s", nullptr);
    // Without a unit there is no square, which reads as -1. Unlike a mission that has lost its
    // unit, one created without any survives the update, because it was never listed.
    EXPECT_EQ(mission->GridSquare(), -1);
    EXPECT_TRUE(DYNMISSION2::Listed().empty());
    COCKPIT::UpdateUnitMissions();
    EXPECT_TRUE(DYNAMIC_MISSION::Exists(mission));
    EXPECT_EQ(services.sent.size(), 1u);
}

// A group's mission follows the group's leader; the reset deletes them all.
TEST_F(UnitMissions, AGroupMemberIsFollowedThroughItsLeaderAndTheResetDeletesAll) {
    UNIT leader, member;
    member.leader = &leader;
    leader.position = VECTOR3{-5000, 3000, 0};
    DYNMISSION2* mission = DYNMISSION2::Create(1, 1, 0, "Cover %s", &member);
    // The leader replaces the member when the mission is created, so the target is the leader's
    // position and not the member's.
    EXPECT_EQ(mission->Unit(), &leader);
    EXPECT_EQ(mission->Target().x, -5000.0f);
    // A second mission for the same leader is listed beside the first, not merged with it.
    DYNMISSION2::Create(1, 2, 0, "Cover %s", &leader);
    EXPECT_EQ(DYNMISSION2::Listed().size(), 2u);
    COCKPIT::DeleteUnitMissions();
    EXPECT_TRUE(DYNMISSION2::Listed().empty());
    EXPECT_EQ(DYNAMIC_MISSION::LiveCount(), 0);
}

}  // namespace
