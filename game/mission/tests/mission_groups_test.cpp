/*
 * Checks how groups get their numbers, how queued members are announced and how status records go
 * out. GROUP and MEMBER override the hooks that the code under test calls and hand what they
 * receive back to the test. Group numbering is state shared between groups, so the fixture resets
 * it before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mission/core/mission_groups.h"

namespace {

struct GROUP : MSNGROUP {
    int record = 0;
    int FillMapRecord(MSNGROUP_MAP_RECORD& r) override {
        r.kind = Number();
        return record;
    }
};

struct MEMBER : MSNGROUPOBJECT {
    bool due = true;
    bool numbered = true;
    // Must point at a list before the member can be announced, since AnnounceState writes through
    // it.
    std::vector<int>* announced = nullptr;
    bool StateReportDue() override { return due; }
    bool AnnounceState(int groupValue) override {
        announced->push_back(groupValue);
        return numbered;
    }
};

struct MissionGroupsTest : ::testing::Test {
    MissionGroupsTest() { ResetGroupNumbering(); }
    ~MissionGroupsTest() override { ResetGroupNumbering(); }
};

TEST_F(MissionGroupsTest, NumbersAreReusedAndLimitedTo256) {
    auto a = std::make_unique<GROUP>(), b = std::make_unique<GROUP>(), c = std::make_unique<GROUP>();
    EXPECT_EQ(a->Number(), 0);
    EXPECT_EQ(b->Number(), 1);
    EXPECT_EQ(c->Number(), 2);
    // Frees number 1, which d then takes as the lowest free one; 0, 1 and 2 are in use again, so e
    // gets 3.
    b.reset();
    GROUP d, e;
    EXPECT_EQ(d.Number(), 1);
    EXPECT_EQ(e.Number(), 3);

    // a, c, d and e are alive, so the loop adds 252 groups to reach 256.
    std::vector<std::unique_ptr<GROUP>> more;
    while (MSNGROUP::CanAllocate() != 0) more.push_back(std::make_unique<GROUP>());
    EXPECT_EQ(LiveGroupCount(), 256);
    const int freed = more[10]->Number();
    more[10].reset();
    EXPECT_EQ(MSNGROUP::CanAllocate(), 1);
    GROUP last;
    EXPECT_EQ(last.Number(), freed);
    EXPECT_EQ(MSNGROUP::CanAllocate(), 0);
}

TEST_F(MissionGroupsTest, DueMembersAreAnnouncedWithTheNumberOnceAndTheRestDropped) {
    std::vector<GROUP> filler(7);
    GROUP group;
    ASSERT_EQ(group.Number(), 7);
    std::vector<int> announced;
    MEMBER members[4];
    for (MEMBER& m : members) m.announced = &announced;
    members[2].due = false;
    members[0].numbered = false;
    for (MEMBER& m : members) MSNGROUP::MoveMember(m, group);
    MSNGROUP::MoveMember(members[0], group);  // twice: once in the list, at its end
    EXPECT_EQ(group.PendingCount(), 4);
    EXPECT_FALSE(GroupsAnnounced());
    // The list now runs 1, 2, 3, 0. Member 2 is not due, so 1 is given the number 7, and 3 and
    // then 0 are given -1.
    SendGroupMemberships();
    EXPECT_EQ(announced, (std::vector<int>{7, -1, -1}));
    EXPECT_EQ(group.PendingCount(), 0);
    EXPECT_EQ(members[2].PendingGroup(), nullptr);
    EXPECT_TRUE(GroupsAnnounced());
    SendGroupMemberships();
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(MissionGroupsTest, AGoneMemberOrGroupLeavesTheListsAndTheLastGroupClearsTheSwitch) {
    std::vector<int> announced;
    {
        GROUP group;
        auto gone = std::make_unique<MEMBER>();
        MEMBER stays;
        gone->announced = stays.announced = &announced;
        MSNGROUP::MoveMember(*gone, group);
        MSNGROUP::MoveMember(stays, group);
        gone.reset();
        SendGroupMemberships();
        EXPECT_EQ(announced, std::vector<int>{group.Number()});
        EXPECT_TRUE(GroupsAnnounced());
        // Queued once more so that the scope ends with a filled list: stays is destroyed first,
        // then the group.
        MSNGROUP::MoveMember(stays, group);
    }
    EXPECT_FALSE(GroupsAnnounced());
    SendGroupMemberships();
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(MissionGroupsTest, StatusRecordsOfGroupsWithOneAreBatchedThenSent) {
    GROUP a, b, c;
    a.record = 1;
    c.record = 1;
    std::vector<int> numbers;
    int sends = 0;
    // b keeps record 0 and is passed over; a and c hand over one record each before the single
    // send.
    SendGroupStatus(
        [&](const MSNGROUP_MAP_RECORD& r) {
            EXPECT_EQ(r.number, -1);
            EXPECT_EQ(r.members, -1);
            numbers.push_back(r.kind);
        },
        [&] { ++sends; });
    EXPECT_EQ(numbers, (std::vector<int>{a.Number(), c.Number()}));
    EXPECT_EQ(sends, 1);
}

}  // namespace
