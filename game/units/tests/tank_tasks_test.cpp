/*
 * Drives single tanks and small groups through their attack, go-to and follow tasks and checks
 * when each task ends. A factory pushes a task on a tank, RunTankTask lets the top task set the
 * controls, and Step then moves the tank, so the driving loops call them in that order. A finished
 * task leaves the stack, which the tests see as the idle task on top. Targets are shared between
 * tasks, gunners and the target index, so two tests remove an enemy in mid-attack and check that
 * the others let go of it.
 */
#include "units/tanks/tank_tasks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/ground/marker_units.h"
#include "units/tanks/tank_group.h"
#include "units/tests/tank_fixture.h"

namespace {

using namespace AI;

class TankTasks : public AI_TANK_TESTING::TANK_FIXTURE {};

float Length(const VECTOR3& a, const VECTOR3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

TEST_F(TankTasks, AnAttackerStandsAtAGoodDistanceAndOtherwiseMovesInShortLegs) {
    const VECTOR3 target{0, 0, 0};
    VECTOR3 place;
    // At 300 the attacker keeps its place; the same distance with -1 in place of 3 makes it move,
    // so distance alone does not decide.
    EXPECT_FALSE(AttackMove(VECTOR3{0, 300, 0}, target, 10.0f, 3, 0, &place));  // stands and fires
    EXPECT_TRUE(AttackMove(VECTOR3{0, 300, 0}, target, 10.0f, -1, 0, &place));  // shots went badly

    ASSERT_TRUE(AttackMove(VECTOR3{0, 20, 0}, target, 10.0f, 3, 7, &place));  // too close: backs off
    EXPECT_GT(Length(place, target), 20.0f);
    EXPECT_LE(Length(place, VECTOR3{0, 20, 0}), 70.0f);

    ASSERT_TRUE(AttackMove(VECTOR3{0, 600, 0}, target, 10.0f, 3, 0, &place));  // far: closes in
    // The leg toward the target is 65 long here: 600 - 65 = 535, still far from the target, so
    // closing in takes several calls.
    EXPECT_NEAR(place.y, 535.0f, 0.001f);
    EXPECT_NEAR(place.x, 0.0f, 0.001f);
}

TEST_F(TankTasks, FiveInterruptedResumesEndTheAttack) {
    auto tank = Tank(0, 0, 0);
    auto enemy = Tank(0, 300, 3);
    ASSERT_EQ(TANKTASKATTACKFACTORY::Instance().PushTask(tank.get(), static_cast<UNITI*>(enemy.get())), 0);
    auto* attack = static_cast<TANKTASKATTACK*>(tank->TopTask());
    EXPECT_EQ(attack->GetTarget(), enemy.get());
    DUMMYUNIT marker;
    marker.position = VECTOR3{0, -200, 0};
    // After four resumes the count reads 5, one more than the resumes. The fifth resume, below the
    // loop, ends the attack and leaves the tank idle.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(TANKTASKGOTOFACTORY::Instance().PushTask(tank.get(), &marker), 0);
        tank->PopTask();  // the attack resumes
        ASSERT_EQ(tank->TopTask(), attack) << i;
    }
    EXPECT_EQ(attack->Attempts(), 5);
    TANKTASKGOTOFACTORY::Instance().PushTask(tank.get(), &marker);
    tank->PopTask();
    EXPECT_EQ(tank->TopTask(), &IdleTask());
}

TEST_F(TankTasks, AnAttackOnlyOnTanksOrGroundObjectsAndItEndsWhenTheTargetGoes) {
    auto tank = Tank(0, 0, 0);
    DUMMYUNIT marker;
    // Refuse answers 1 for a target of the wrong kind and 2 when the unit to be ordered is itself
    // no tank.
    EXPECT_EQ(TANKTASKATTACKFACTORY::Instance().Refuse(tank.get(), &marker), 1);
    EXPECT_EQ(TANKTASKATTACKFACTORY::Instance().Refuse(&marker, static_cast<UNITI*>(tank.get())), 2);
    auto enemy = Tank(0, 300, 3);
    ASSERT_EQ(TANKTASKATTACKFACTORY::Instance().PushTask(tank.get(), static_cast<UNITI*>(enemy.get())), 0);
    RunTankTask(*tank);
    EXPECT_EQ(tank->throttle, 0.0f);  // it stands while it fires
    // The enemy is destroyed while the attack still has it as its target, so the task must find
    // the target gone on its next run and not touch the old object.
    enemy.reset();
    RunTankTask(*tank);
    EXPECT_EQ(tank->TopTask(), &IdleTask());
}

TEST_F(TankTasks, ADeadTankIsDroppedByTheAttacksOnItAndGunnersFindItNoMore) {
    // A tank and a pair of its side near enough to attack without a march.
    TANKGROUP& group = Group(2, 100, 0);
    auto tank = Tank(0, 0, group.GetSide());
    // The remainder keeps the side in range when the group's side is the last one.
    auto enemy = Tank(0, 300, (group.GetSide() + 1) % TANK::kCountries);
    ASSERT_EQ(TANKTASKATTACKFACTORY::Instance().PushTask(tank.get(), static_cast<UNITI*>(enemy.get())), 0);
    ASSERT_EQ(group.PushTaskOfKind(kTaskKindAttack, static_cast<UNITI*>(enemy.get())), 0);
    auto* attack = static_cast<TANKTASKATTACK*>(tank->TopTask());
    GUNNER& hull = *tank->Gunners()[1];
    ASSERT_EQ(hull.FindTarget(hull.Gun()), enemy->GetGunTarget());

    // Step is where the death takes effect. The enemy object lives on to the end of the test, so
    // the lost target and the gunner's empty search come from its death and not from its
    // destructor.
    enemy->hitPoints = 0;
    EXPECT_FALSE(enemy->Step());
    EXPECT_FALSE(enemy->Step());  // once out, it stays out
    EXPECT_EQ(attack->GetTarget(), nullptr);
    EXPECT_EQ(hull.FindTarget(hull.Gun()), nullptr);
    RunTankTask(*tank);
    EXPECT_EQ(tank->TopTask(), &IdleTask());
    RunTankGroupTasks();
    EXPECT_EQ(group.TopTask(), &IdleTask());
    for (const auto& member : group.Members()) EXPECT_EQ(member->TopTask(), &IdleTask());
    // The dead tank's own guns fall silent, its turret's with them.
    EXPECT_NE(enemy->Turret().flags & GUNBASE::kDisabled, 0);
    for (const auto& gun : enemy->Guns()) EXPECT_NE(gun->flags & GUNBASE::kDisabled, 0);
    for (const auto& gun : tank->Guns()) EXPECT_EQ(gun->flags & GUNBASE::kDisabled, 0);
}

TEST_F(TankTasks, AGoToEndsNextToItsDestinationAndNoneIsMadeWhenAlreadyThere) {
    auto tank = Tank(0, 0, 0);
    DUMMYUNIT near;
    near.position = VECTOR3{0, 5, 0};
    near.radius = 1.0f;
    EXPECT_EQ(TANKTASKGOTOFACTORY::Instance().PushTask(tank.get(), &near), 1);  // within 5 + 1 + 1
    DUMMYUNIT far;
    far.position = VECTOR3{0, 120, 0};
    ASSERT_EQ(TANKTASKGOTOFACTORY::Instance().PushTask(tank.get(), &far), 0);
    const auto* go = static_cast<const TANKTASKGOTOORG2*>(tank->TopTask());
    // The goal lies 7 short of the marker, at y = 113, and the tank is expected to stop around
    // there.
    EXPECT_NEAR(go->goalY, 120.0f - 7.0f, 0.001f);
    // The step limit turns a tank that never arrives into a failed check instead of an endless
    // loop.
    for (int step = 0; step < 5000 && tank->TopTask() != &IdleTask(); ++step) {
        RunTankTask(*tank);
        tank->Step();
    }
    EXPECT_EQ(tank->TopTask(), &IdleTask());
    EXPECT_NEAR(tank->Motion().position.y, 113.0f, tank->GetRadius() + 0.5f);
}

TEST_F(TankTasks, TheColumnFollowsItsLeaderAndTheLeaderNeedsNoFollower) {
    TANKGROUP& group =
        KeepTankGroup(std::make_unique<TANKGROUP>(2, VECTOR3{0, 0, 0}, [this](const VECTOR3& at) {
            return types.Create("MediumTank", at, VECTOR3{0, 1, 0});
        }));
    group.Activate();
    TANK& leader = *group.Members()[0];
    TANK& follower = *group.Members()[1];
    ASSERT_EQ(TANKTASKFOLLOWPREVFACTORY::Instance().PushTask(&leader, nullptr), 0);
    RunTankTask(leader);
    EXPECT_EQ(leader.TopTask(), &IdleTask());  // nobody ahead

    DUMMYUNIT goal;
    goal.position = VECTOR3{0, 200, 0};
    ASSERT_EQ(TANKTASKGOTOFACTORY::Instance().PushTask(&leader, &goal), 0);
    ASSERT_EQ(TANKTASKFOLLOWPREVFACTORY::Instance().PushTask(&follower, nullptr), 0);
    // The loop watches the follower alone, yet both must be idle afterwards: the follower's task
    // may not end while the leader is still driving.
    for (int step = 0; step < 8000 && follower.TopTask() != &IdleTask(); ++step) {
        RunTankTask(leader);
        RunTankTask(follower);
        leader.Step();
        follower.Step();
    }
    EXPECT_EQ(leader.TopTask(), &IdleTask());
    EXPECT_EQ(follower.TopTask(), &IdleTask());
    EXPECT_GT(follower.Motion().position.y, 120.0f);
    EXPECT_LT(follower.Motion().position.y, leader.Motion().position.y);
}

}  // namespace
