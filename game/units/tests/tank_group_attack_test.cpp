#include "units/tanks/tank_group_attack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/ground/marker_units.h"
#include "units/tanks/tank_march.h"
#include "units/tests/tank_fixture.h"

namespace {

using namespace AI;

class TankGroupAttack : public AI_TANK_TESTING::TANK_FIXTURE {
protected:
    void SetUp() override {
        TANK_FIXTURE::SetUp();
        enemy = Tank(0, 0, 3);
    }
    void TearDown() override {
        DeleteAllTankGroups();
        enemy.reset();
        TANK_FIXTURE::TearDown();
    }
    int Attacking(const TANKGROUP& group) {
        int n = 0;
        for (const auto& tank : group.Members()) n += tank->TopTask()->Kind() == kTaskKindAttack ? 1 : 0;
        return n;
    }
    std::unique_ptr<TANK> enemy;
};

TEST_F(TankGroupAttack, ThreeIdleMembersGetSlotsAThirdOfATurnApartAndOneOrderAFrame) {
    TANKGROUP& group = Group(3, 0, -200);
    ASSERT_EQ(group.PushTaskOfKind(kTaskKindAttack, static_cast<UNITI*>(enemy.get())), 0);
    auto* attack = dynamic_cast<TANKSTRATEGYATTACK*>(group.TopTask());
    ASSERT_NE(attack, nullptr);
    EXPECT_FALSE(attack->Marching());
    // The ring from where the leader stood, 1.2 r + 100 long.
    const float radius = enemy->GetRadius() * 1.2f + 100.0f;
    EXPECT_NEAR(std::hypot(attack->RingX(), attack->RingY()), radius, 0.01f);
    const VECTOR3 t{0, 0, 0};
    float angles[3];
    for (int i = 0; i < 3; ++i) {
        const VECTOR3 slot = AttackRingSlot(t, attack->RingX(), attack->RingY(), i, 3);
        EXPECT_NEAR(std::hypot(slot.x, slot.y), radius, 0.01f);
        angles[i] = std::atan2(slot.y, slot.x);
    }
    for (int i = 1; i < 3; ++i) {
        float d = std::fabs(angles[i] - angles[i - 1]);
        if (d > 3.14159f)
            d = 6.2831853f - d;
        EXPECT_NEAR(d, 2.0943951f, 0.001f) << i;
    }
    RunTankGroupTasks();
    EXPECT_EQ(Attacking(group), 1);
    RunTankGroupTasks();
    EXPECT_EQ(Attacking(group), 2);
}

// A far group's attack starts with the group's march to the target (the
// march strategy over it, to within 1.2 r + 340 of the target).
TEST_F(TankGroupAttack, AFarGroupMarchesFirstAndAFriendIsNoTarget) {
    TANKGROUP& group = Group(2, 0, -2000);
    ASSERT_EQ(group.PushTaskOfKind(kTaskKindAttack, static_cast<UNITI*>(enemy.get())), 0);
    auto* march = dynamic_cast<TANKSTRATEGYGOTOORG2*>(group.TopTask());
    ASSERT_NE(march, nullptr) << "the group marches";
    auto* attack = dynamic_cast<TANKSTRATEGYATTACK*>(march->Next());
    ASSERT_NE(attack, nullptr) << "covered by the march";
    EXPECT_TRUE(attack->Marching());
    EXPECT_FLOAT_EQ(march->destination.y, 0.0f) << "to the target";
    EXPECT_FLOAT_EQ(march->destinationRadius, enemy->GetRadius() * 1.2f + 340.0f);

    TANKGROUP& friends = Group(2, 100, 0);
    TANKGROUP& target = Group(1, 300, 0);
    ASSERT_EQ(friends.PushTaskOfKind(kTaskKindAttack, static_cast<UNITI*>(target.Members()[0].get())), 0);
    EXPECT_EQ(friends.TopTask(), &IdleTask());  // the same side: the strategy ends at once
}

// The attack's march asks it (code 5) once its driven points are used
// up: near enough the march ends there and the ring attack follows;
// farther on the march goes on, and a unit that is no tank is not answered.
// Covered by the march, the attack keeps its target.
TEST_F(TankGroupAttack, TheMarchEndsWhenTheAttackBelowFindsItsFirstTankNearEnough) {
    TANKGROUP& group = Group(2, 0, -2000);
    ASSERT_EQ(group.PushTaskOfKind(kTaskKindAttack, static_cast<UNITI*>(enemy.get())), 0);
    auto* march = dynamic_cast<TANKSTRATEGYGOTOORG2*>(group.TopTask());
    ASSERT_NE(march, nullptr);
    auto* attack = dynamic_cast<TANKSTRATEGYATTACK*>(march->Next());
    ASSERT_NE(attack, nullptr);
    int code = 5;
    attack->OnMessage(TaskCodeMessage(), &code, static_cast<UNITI*>(enemy.get()), nullptr);
    EXPECT_EQ(code, 0) << "the enemy tank stands on the target";
    code = 5;
    attack->OnMessage(TaskCodeMessage(), &code, &group, nullptr);
    EXPECT_EQ(code, 5) << "a group is no tank";
    code = 5;
    attack->OnMessage(TaskCodeMessage(), &code, group.Members()[0].get(), nullptr);
    EXPECT_EQ(code, 5) << "2 km off";

    // The points driven (none queued) with the first tank near: the march ends.
    march->nextIndex = march->count = 1;
    const float near = enemy->GetRadius() * 1.2f + 700.0f;
    group.Members()[0]->PlaceAt(VECTOR3{0, -near, 0}, VECTOR3{0, 1, 0});
    march->Dequeue();  // no router answers here
    RunTankGroupTasks();
    EXPECT_EQ(group.TopTask(), attack) << "the march popped";
    EXPECT_FALSE(attack->Marching());
    EXPECT_NEAR(std::hypot(attack->RingX(), attack->RingY()), enemy->GetRadius() * 1.2f + 100.0f, 0.01f)
        << "the ring laid from where the group stands";
}

}  // namespace
