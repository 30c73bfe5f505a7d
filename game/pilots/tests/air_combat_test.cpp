// Air combat: a fighter's rockets and guns, the end of its task with its
// target, the downward spiral it starts, and a group setting its planes on
// an enemy group's planes.

#include <gtest/gtest.h>

#include <cmath>

#include "ai/framework/hostility.h"
#include "pilots/hard_turn.h"
#include "pilots/spirals.h"
#include "pilots/tasks/air_combat.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/testing/fake_task_units.h"

namespace {

using PILOTS_TESTING::FAKE_TASK_GROUP;
using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::StepTopTask;

bool Hostile(int a, int b) {
    return a != b;
}

class AirCombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        AI::InitHostility(4, &Hostile);
        PILOTS::StartPlaneTasks();
        enemy_.side = 1;
        fighter_.facts.guns = 2;
        fighter_.Place(VECTOR3{0.0f, 0.0f, 2000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
        fighter_.pilot.state.heightAboveGround = 2000.0f;
    }
    void TearDown() override {
        for (FAKE_TASK_GROUP* g : {&ours_, &theirs_}) g->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        fighter_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
        PILOTS::StopPlaneTasks();
        AI::InitHostility(0, nullptr);
    }
    // The fighter attacks the enemy straight ahead at the distance.
    void Attack(float distance) {
        enemy_.Place(VECTOR3{0.0f, distance, 2000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
        ASSERT_EQ(PILOTS::TaskFactoryRoles().fighterAttack->PushTask(&fighter_, &enemy_), 0);
    }
    FAKE_TASK_PLANE fighter_, enemy_;
    FAKE_TASK_GROUP ours_, theirs_;
};

TEST_F(AirCombatTest, RocketsFireAtAThousandOnTheNoseAndStopAtElevenFifty) {
    Attack(1000.0f);
    StepTopTask(fighter_);
    EXPECT_EQ(fighter_.WeaponCount("FireRockets"), 1);
    EXPECT_EQ(fighter_.WeaponCount("FireGunsAt"), 0);
    enemy_.Place(VECTOR3{0.0f, 1150.0f, 2000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    StepTopTask(fighter_);
    EXPECT_EQ(fighter_.WeaponCount("StopRockets"), 1);
    enemy_.Place(VECTOR3{0.0f, 500.0f, 2000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    StepTopTask(fighter_);
    EXPECT_EQ(fighter_.WeaponCount("FireGunsAt"), 1);
    ASSERT_NE(fighter_.pilot.CurrentManeuver(), nullptr);
    EXPECT_STREQ(fighter_.pilot.PilotName(), "aiming");
}

TEST_F(AirCombatTest, ADestroyedTargetEndsTheTaskAtTheNextUpdate) {
    Attack(3000.0f);
    enemy_.NotifyGunTargetRemoved();
    EXPECT_NE(fighter_.TopTask(), &AI::IdleTask());
    EXPECT_EQ(fighter_.TopTask()->GetTarget(), nullptr);
    StepTopTask(fighter_);
    EXPECT_EQ(fighter_.TopTask(), &AI::IdleTask());
    EXPECT_EQ(fighter_.pilot.CurrentManeuver(), nullptr);
}

// Below the target and 700 over flat ground, turned 60 degrees away: the
// fighter spirals down by the height between them, to the target's altitude.
TEST_F(AirCombatTest, TheDownwardSpiralLosesTheHeightDifference) {
    fighter_.Place(VECTOR3{0.0f, 0.0f, 700.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    fighter_.pilot.state.heightAboveGround = 700.0f;
    const float s = std::sin(1.0471976f), c = std::cos(1.0471976f);
    enemy_.Place(VECTOR3{3000.0f * s, 3000.0f * c, 100.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    ASSERT_EQ(PILOTS::TaskFactoryRoles().fighterAttack->PushTask(&fighter_, &enemy_), 0);
    StepTopTask(fighter_);
    const auto* spiral = dynamic_cast<PILOTS::PM_DOWNWARDSPIRAL*>(fighter_.pilot.CurrentManeuver());
    ASSERT_NE(spiral, nullptr) << fighter_.pilot.PilotName();
    EXPECT_FLOAT_EQ(spiral->target, 100.0f);
}

// Level with a target 130 degrees off the nose, flying the other way: the
// fighter's 88-degree hard turn goes to the target's side.
TEST_F(AirCombatTest, TheQuarterHardTurnGoesToTheTargetsSide) {
    const struct { float degrees, dir; } cases[] = {{130.0f, 1.0f}, {-130.0f, -1.0f}};
    for (const auto& c : cases) {
        const float a = c.degrees * 0.017453292f;
        enemy_.Place(VECTOR3{1500.0f * std::sin(a), 1500.0f * std::cos(a), 2000.0f},
                     VECTOR3{0.0f, -100.0f, 0.0f});
        ASSERT_EQ(PILOTS::TaskFactoryRoles().fighterAttack->PushTask(&fighter_, &enemy_), 0);
        StepTopTask(fighter_);
        const auto* turn = dynamic_cast<PILOTS::PM_HARD_TURN_90*>(fighter_.pilot.CurrentManeuver());
        ASSERT_NE(turn, nullptr) << c.degrees << " " << fighter_.pilot.PilotName();
        EXPECT_EQ(turn->dir, c.dir) << c.degrees;
        fighter_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
        fighter_.pilot.ResetManeuver();
    }
}

// Four against three: the leader takes the first enemy, the second becomes
// its pair wingman, the third and fourth take the second and third enemy.
TEST_F(AirCombatTest, AGroupSetsItsPlanesOnTheEnemiesInTurn) {
    FAKE_TASK_PLANE mine[4], theirs[3];
    for (FAKE_TASK_PLANE& p : mine) {
        p.facts.guns = 2;
        p.facts.rockets = 4;
        p.Place(VECTOR3{0.0f, 0.0f, 2000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
        ours_.Add(p);
    }
    for (int i = 0; i < 3; ++i) {
        theirs[i].side = 1;
        theirs[i].Place(VECTOR3{100.0f * static_cast<float>(i), 5000.0f, 2000.0f},
                        VECTOR3{0.0f, 100.0f, 0.0f});
        theirs_.Add(theirs[i]);
    }
    ASSERT_EQ(ours_.PushTaskOfKind(AI::kTaskKindAttack, &theirs_), 0);
    ASSERT_NE(dynamic_cast<PILOTS::ATTACKPLANEBYGROUPTASK*>(ours_.TopTask()), nullptr);
    StepTopTask(ours_);
    EXPECT_EQ(mine[0].TopTask()->GetTarget(), &theirs[0]);
    EXPECT_EQ(&mine[1].TopTask()->Factory(), PILOTS::TaskFactoryRoles().pairWingman);
    EXPECT_EQ(mine[2].TopTask()->GetTarget(), &theirs[1]);
    EXPECT_EQ(mine[3].TopTask()->GetTarget(), &theirs[2]);
    ours_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    theirs_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
}

// A leader that has spent its fuel ends the group's order at once.
TEST_F(AirCombatTest, ASpentLeaderEndsTheGroupsOrder) {
    FAKE_TASK_PLANE leader;
    leader.Place(VECTOR3{0.0f, 0.0f, 2000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    ours_.Add(leader);
    ASSERT_EQ(ours_.PushTaskOfKind(AI::kTaskKindAttack, &enemy_), 0);
    leader.facts.fuel = 0.1f;
    StepTopTask(ours_);
    EXPECT_EQ(ours_.TopTask(), &AI::IdleTask());
    EXPECT_EQ(leader.TopTask(), &AI::IdleTask());
}

}  // namespace
