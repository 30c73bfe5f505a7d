/*
 * Checks the tank side of the defence task in two steps: first the queries and orders through
 * which the defence sees groups and tanks, then a whole group that is given a scene to defend and
 * sends its members driving. The shared fixture supplies the tanks and groups.
 */
#include "units/tanks/tank_defence.h"

#include <gtest/gtest.h>

#include <string>

#include "ai/ground/marker_units.h"
#include "units/tanks/tank_tasks.h"
#include "units/tests/tank_fixture.h"

namespace {

using namespace AI;

// A bare scene to defend, at the origin with a radius of 100; its side can be changed.
class FAKE_SCENE : public UNITI {
public:
    const char* GetName() const override { return "Town"; }
    const char* GetClassName() const override { return "SCENE"; }
    int GetSide() const override { return side; }
    VECTOR3 GetPosition() const override { return VECTOR3{0, 0, 0}; }
    float GetRadius() const override { return 100.0f; }
    int GetAIKind() const override { return kAiKindGround; }
    int side = 2;
};

class TankDefence : public AI_TANK_TESTING::TANK_FIXTURE {};

TEST_F(TankDefence, TheTankHalfAnswersOverGroupsAndTasks) {
    TANK_GROUP_DEFENCE_TASKS& tasks = TANK_GROUP_DEFENCE_TASKS::Instance();
    TANKGROUP& group = Group(2, 0, 0);
    EXPECT_EQ(tasks.MemberCount(group), 2);
    EXPECT_EQ(tasks.Member(group, 1), group.Members()[1].get());
    // An index past the last member gives null.
    EXPECT_EQ(tasks.Member(group, 2), nullptr);
    TANK& tank = *group.Members()[0];
    EXPECT_EQ(tasks.TopTaskKind(tank), kTaskKindNone);
    VECTOR3 at;
    // An idle tank has no place to go to, so the answer is false.
    EXPECT_FALSE(tasks.GoToTarget(tank, at));
    tasks.GiveTankGoTo(tank, DUMMYUNIT_PLACE{VECTOR3{0, 300, 0}, VECTOR3{0, 1, 0}, 2.0f});
    EXPECT_EQ(tasks.TopTaskKind(tank), kTaskKindGoto);
    EXPECT_TRUE(tasks.OnlyIdleBelowTop(tank));
    ASSERT_TRUE(tasks.GoToTarget(tank, at));
    // The tank stops 8 m short, at y 292.
    EXPECT_NEAR(at.y, 300.0f - 8.0f, 0.001f);  // next to the place: 5 + 2 + 1
    const std::uint32_t a = tasks.RandomDraw(), b = tasks.RandomDraw();
    EXPECT_LE(a, 65535u);
    EXPECT_NE(a, b);
}

TEST_F(TankDefence, AGroupTakesTheDefenceOfItsSceneAndSpreadsOnTheRing) {
    FAKE_SCENE scene;
    TANKGROUP& group = Group(3, 0, -150);
    ASSERT_EQ(group.PushTaskOfKind(kTaskKindDefence, &scene), 0);
    ASSERT_NE(dynamic_cast<TANKGROUPDEFENCETASK*>(group.TopTask()), nullptr);
    EXPECT_EQ(group.TopTask()->GetTarget(), &scene);
    for (int frame = 0; frame < 4; ++frame) RunTankGroupTasks();
    int driving = 0;
    // One member on the move is enough, since not all need an order within four frames.
    for (const auto& tank : group.Members()) driving += tank->TopTask()->Kind() == kTaskKindGoto ? 1 : 0;
    EXPECT_GT(driving, 0);

    // A lone tank is no group: the kind's factory leaves it.
    TANKGROUP& other = Group(1, 500, 500);
    EXPECT_NE(other.Members()[0]->PushTaskOfKind(kTaskKindDefence, &scene), 0);
}

}  // namespace
