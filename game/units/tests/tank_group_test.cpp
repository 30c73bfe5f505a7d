/*
 * Builds tank groups through a maker callback and checks their column, their lead, and how they
 * shrink and are deleted. The callback returns one tank for each call, or null where a test wants
 * the making to fail. The makers of one test share a single call counter in the fixture, so it has
 * to go back to zero before a failing maker is used after another group.
 */
#include "units/tanks/tank_group.h"

#include <gtest/gtest.h>

#include <string>

#include "units/tanks/tank_tasks.h"
#include "units/tests/tank_fixture.h"

namespace {

using namespace AI;

class TankGroup : public AI_TANK_TESTING::TANK_FIXTURE {
protected:
    // Makes tanks until the failAt-th (1-based), which fails.
    TANKGROUP::MAKER Maker(int failAt = 0) {
        return [this, failAt](const VECTOR3& at) -> std::unique_ptr<TANK> {
            // The call is counted before it is compared, so the default failAt of 0 never matches
            // and no call fails.
            if (++made == failAt)
                return nullptr;
            return types.Create("MediumTank", at, VECTOR3{0, 1, 0});
        };
    }
    // The lambda captures this, so the count runs on across all the makers of a test.
    int made = 0;
};

TEST_F(TankGroup, AGroupOfThreeStandsInAColumnBehindItsLeader) {
    TANKGROUP group(3, VECTOR3{0, 0, 0}, Maker());
    ASSERT_EQ(group.GetUnitCount(), 3);
    const float ys[] = {0, -30, -60};
    for (int i = 0; i < 3; ++i) {
        const TANK& tank = *group.Members()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(tank.Motion().position.y, ys[i], 0.001f) << i;
        EXPECT_NEAR(tank.Motion().forward.y, 1.0f, 0.0001f) << i;
        EXPECT_EQ(tank.leader, i == 0) << i;
        EXPECT_EQ(tank.GetGroup(), &group);
    }
    EXPECT_EQ(group.GetLeader(), group.Members()[0].get());
    EXPECT_EQ(group.Members()[0]->GetNextMember(), group.Members()[1].get());
    EXPECT_EQ(group.Members()[2]->GetNextMember(), nullptr);
    EXPECT_EQ(group.GetSide(), 2);
    // The status line names the member's and its group's task kinds.
    ASSERT_EQ(TANKTASKFOLLOWPREVFACTORY::Instance().PushTask(group.Members()[1].get(), nullptr), 0);
    EXPECT_NE(group.Members()[1]->StatusText().find("TSK=2(0)"), std::string::npos)
        << group.Members()[1]->StatusText();
    EXPECT_EQ(AsTankGroup(&group), &group);
    EXPECT_EQ(AsTank(&group), nullptr);
    EXPECT_EQ(AsTankGroup(group.Members()[0].get()), nullptr);
}

TEST_F(TankGroup, RemovingTheLeaderPassesTheLeadAndASecondFailureKeepsOne) {
    TANKGROUP group(3, VECTOR3{0, 0, 0}, Maker());
    TANK& first = *group.Members()[0];
    // The caller now owns the tank, which keeps the reference first good; what was the second
    // member moves up to index 0.
    std::unique_ptr<TANK> out = group.RemoveTank(first);
    ASSERT_NE(out, nullptr);
    EXPECT_FALSE(out->leader);
    EXPECT_EQ(out->GetGroup(), nullptr);
    EXPECT_TRUE(group.Members()[0]->leader);
    EXPECT_EQ(group.GetUnitCount(), 2);

    made = 0;
    // The first call gives a tank and the second gives null, so one of the three asked for is
    // kept.
    TANKGROUP one(3, VECTOR3{0, 0, 0}, Maker(2));
    EXPECT_EQ(one.GetUnitCount(), 1);
    EXPECT_EQ(TANKGROUP(0, VECTOR3{0, 0, 0}, Maker()).GetSide(), -1);
}

TEST_F(TankGroup, TheLastMemberOfAnActiveGroupLeavesItForTheNextDeletionPass) {
    // The fixture has to own this group, since the deletion pass below destroys it, which a group
    // on the stack could not take.
    TANKGROUP& group = KeepTankGroup(std::make_unique<TANKGROUP>(1, VECTOR3{0, 0, 0}, Maker()));
    group.Activate();
    TANK& only = *group.Members()[0];
    EXPECT_TRUE(only.IsActive());
    // Null means that ownership was not handed over: the tank stays in its group, so only can
    // still be read until the deletion pass.
    EXPECT_EQ(group.RemoveTank(only), nullptr);
    EXPECT_TRUE(group.IsQueuedForDeletion());
    EXPECT_FALSE(only.IsActive());  // the group went out of the game with it
    EXPECT_EQ(KeptTankGroupCount(), 1);
    DeleteQueuedTankGroups();
    EXPECT_EQ(KeptTankGroupCount(), 0);
}

}  // namespace
