// The group's ground attack and dive bombing of a place: refusals by class
// and ground height, the approach and run-in points, the formations, the
// targets handed out one plane a step, the end of a dive bombing without
// bombs, and the 'Attack' order's choice among the three strategies.

#include <gtest/gtest.h>

#include <string>

#include "ai/framework/hostility.h"
#include "ai/ground/marker_units.h"
#include "ai/ground/target_processor.h"
#include "ai/testing/fake_guns.h"
#include "pilots/tasks/dive_run.h"
#include "pilots/tasks/ground_attack.h"
#include "pilots/tasks/level_bombing.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/testing/fake_task_units.h"
#include "pilots/testing/target_unit.h"

namespace {

using PILOTS_TESTING::FAKE_TASK_GROUP;
using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::StepTopTask;

using PILOTS_TESTING::GROUND_POINT;

// A unit of side 1 with a gun target.
struct TARGET_PLACE final : AI::UNITI {
    // Not owned: it points back at the FILED_GROUND that contains this unit and stays null for a
    // TARGET_PLACE standing alone.
    AI::GUNTARGET* gun = nullptr;
    VECTOR3 at{0.0f, 0.0f, 0.0f};
    const char* GetName() const override { return "truck"; }
    int GetSide() const override { return 1; }
    VECTOR3 GetPosition() const override { return at; }
    AI::GUNTARGET* GetGunTarget() override { return gun; }
};

// A ground target of side 1 filed in the ground index, answering with its unit.
struct FILED_GROUND final : AI_TESTING::FAKE_TARGET, AI::GRDTARGET {
    TARGET_PLACE unit;
    // The unit is a member of the target and points back at it, so the pair must stay where it was
    // built; a copy's unit would still name the first object.
    FILED_GROUND() { unit.gun = this; }
    AI::GUNTARGET& GetGunTarget() override { return *this; }
    // The interface asks for a mutable unit from a const method. The cast is sound as long as the
    // target itself was not declared const.
    AI::UNITI* AsUnit() const override { return const_cast<TARGET_PLACE*>(&unit); }
    // Target and unit each keep a position, so both are written before the target is registered at
    // the same point; a test that moves only one would make them disagree.
    void File(const VECTOR3& at) {
        position = at;
        unit.at = at;
        Register(at);
    }
};

TEST(GroundApproachPoint, BackAlongTheLineAndToTheChosenSide) {
    const VECTOR3 centre{0.0f, 0.0f, 0.0f}, from{0.0f, -20000.0f, 3000.0f};
    // Range 2500 and attack altitude at the low height: 8500 back, 2150
    // aside (the fast normalising is good to about 0.05 %).
    const VECTOR3 side0 = PILOTS::GroundApproachPoint(centre, from, 8500.0f, 2150.0f, false);
    // The line from the plane to the centre runs along +y, so "back" is -8500 in y and the side
    // shows in x alone: false gives -2150, true +2150. An error of 0.05 % on 8500 is 4.25, hence
    // the wider tolerance on y.
    EXPECT_NEAR(side0.x, -2150.0f, 1.0f);
    EXPECT_NEAR(side0.y, -8500.0f, 5.0f);
    const VECTOR3 side1 = PILOTS::GroundApproachPoint(centre, from, 8500.0f, 2150.0f, true);
    EXPECT_NEAR(side1.x, 2150.0f, 1.0f);
    EXPECT_NEAR(side1.y, -8500.0f, 5.0f);
}

// Two planes in one group, with a_ added first so that it leads and is served first. Tests drive
// the strategy either through whole steps or by writing its state: 1 is the flight to the approach
// point, 2 the run-in, 3 the hand-out, 4 the wait for the attackers.
class GroundAttack : public ::testing::Test {
protected:
    void SetUp() override {
        PILOTS::StartPlaneTasks();
        // The ground targets here answer side 1, and sides are hostile as soon as they differ.
        // TearDown puts back a rule under which nobody is hostile.
        AI::InitHostility(2, [](int a, int b) { return a != b; });
        AI::TARGETPROCESSOR::Instance().ResetForTests();
        for (FAKE_TASK_PLANE* p : {&a_, &b_}) {
            p->facts.planeClass = 0;
            p->facts.rockets = 4;
            p->facts.gunAmmo = 100.0f;
            p->facts.gunAmmoArmed = 100.0f;
            p->pilot.state.referenceSpeed = 100.0f;
            p->pilot.state.trueAirspeed = 100.0f;
            group_.Add(*p);
        }
        // Both fly north from about 20000 south of the origin, b_ 30 to the left and 30 behind.
        // That is beyond the 12000 at which the run-in starts, so a test wanting the run-in must
        // move a_ closer.
        a_.Place(VECTOR3{0.0f, -20000.0f, 3000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
        b_.Place(VECTOR3{-30.0f, -20030.0f, 3000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    }
    void TearDown() override {
        // Tasks end first, the group's before its members', while the target indexes and the task
        // factories are still there. The indexes, the processor and the hostility rule outlive the
        // fixture, so whatever is left in them would reach the next test.
        for (AI::UNITI* u : std::initializer_list<AI::UNITI*>{&group_, &a_, &b_})
            u->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        AI::ClearTargetIndexes();
        AI::TARGETPROCESSOR::Instance().ResetForTests();
        AI::InitHostility(2, [](int, int) { return false; });
        PILOTS::StopPlaneTasks();
    }
    // The name must be a registered one, because the lookup's result is dereferenced at once.
    AI::TASKFACTORYI& Factory(const char* name) { return *PILOTS::FindPlaneTaskFactory(name); }
    PILOTS::GROUND_STRIKE_STRATEGY* Strategy() {
        // Null when the top task is of another type, which the tests use two ways: as the sign
        // that the strategy has ended, and to see that another task lies above it.
        return dynamic_cast<PILOTS::GROUND_STRIKE_STRATEGY*>(group_.TopTask());
    }
    // The strategy in its hand-out state with the holder on the target.
    PILOTS::GROUND_STRIKE_STRATEGY* HandingOut(FILED_GROUND& target) {
        target.File(VECTOR3{100.0f, 0.0f, 0.0f});
        // Fetched before the step, and it has to be on top of the group's stack at this point.
        // Writing state 3 skips the approach and the run-in.
        PILOTS::GROUND_STRIKE_STRATEGY* s = Strategy();
        s->state = 3;
        StepTopTask(group_);  // parks the holder
        // The processor has to run over the ground targets before the holder has one; after these
        // four calls Check() gives the target.
        for (int i = 0; i < 4; ++i) AI::TARGETPROCESSOR::Instance().ProcessKind(AI::TARGET_KIND::kGround);
        return s;
    }
    FAKE_TASK_PLANE a_, b_;
    FAKE_TASK_GROUP group_;
    GROUND_POINT town_;
};

TEST_F(GroundAttack, RefusalsByClassGroundHeightAndPlace) {
    AI::DUMMYUNIT point;
    // For class 1 with bombs the dive bombing is still made over ground at 3500 and refused at
    // 3600, where the ground attack is still made; at 3801 class 0 is refused both. Class 2 gets
    // only the dive bombing, and class 3 neither, even with 8 bombs.
    const struct {
        int planeClass;
        int bombs;
        float groundHeight;
        int groundAttack, diveBombing;  // 0 made, else refused
    } cases[] = {
        {0, 0, 0.0f, 0, 1},    {1, 2, 3500.0f, 0, 0}, {1, 2, 3600.0f, 0, 1},
        {0, 0, 3801.0f, 1, 1}, {2, 2, 0.0f, 1, 0},    {3, 8, 0.0f, 1, 1},
    };
    for (const auto& c : cases) {
        // Only a_ is changed while b_ stays in class 0, yet the answers follow the table: the
        // group is judged by its leader.
        a_.facts.planeClass = c.planeClass;
        a_.facts.bombs = c.bombs;
        a_.pilot.groundHeight = c.groundHeight;
        EXPECT_EQ(Factory("PLNGRDATTACKFACTORY").PushTask(&group_, &town_) != 0, c.groundAttack != 0)
            << c.planeClass << " " << c.groundHeight;
        // Each push starts from a cleared stack, so one factory's strategy cannot influence the
        // answer of the next.
        group_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
        EXPECT_EQ(Factory("PLNDIVEBOMBINGFACTORY").PushTask(&group_, &point) != 0, c.diveBombing != 0)
            << c.planeClass << " " << c.groundHeight;
        group_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    }
    EXPECT_EQ(Factory("PLNGRDATTACKFACTORY").Refuse(&a_, &town_), 2) << "groups only";
    EXPECT_EQ(Factory("PLNGRDATTACKFACTORY").Refuse(&group_, &b_), 2) << "a plane is no place";
}

TEST_F(GroundAttack, TheAttackOrderChoosesByClass) {
    // The same load for the three classes in the table, so the class alone makes the choice.
    a_.facts.bombs = 8;
    const struct {
        int planeClass;
        const char* strategy;
    } cases[] = {{0, "GroundAttack"}, {2, "DiveBombing"}, {3, "LevelBombing"}};
    for (const auto& c : cases) {
        a_.facts.planeClass = c.planeClass;
        a_.pilot.state.flightState = 1;
        ASSERT_EQ(group_.PushTaskOfKind(AI::kTaskKindAttack, &town_), 0) << c.planeClass;
        // rfind with position 0 can match only at the start, so this is a prefix test: 0 if the
        // name begins with the strategy's, npos otherwise. The rest of the name is left open.
        EXPECT_EQ(std::string(group_.TopTask()->GetName()).rfind(c.strategy, 0), 0u)
            << group_.TopTask()->GetName();
        group_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    }
    a_.facts.planeClass = 4;
    a_.facts.bombs = 0;
    EXPECT_NE(group_.PushTaskOfKind(AI::kTaskKindAttack, &town_), 0) << "a bomber without bombs: nothing";
}

TEST_F(GroundAttack, FromFarTheGroupFliesToTheApproachPointFirst) {
    ASSERT_EQ(Factory("PLNGRDATTACKFACTORY").PushTask(&group_, &town_), 0);
    PILOTS::GROUND_STRIKE_STRATEGY* s = Strategy();
    EXPECT_FLOAT_EQ(s->range, 2500.0f);
    EXPECT_FLOAT_EQ(s->lowHeight, 2500.0f);
    EXPECT_GE(s->attackAltitude, 2500.0f);
    // The formation is given by the push itself, before any step. Which side is taken is not fixed
    // here, so the test reads it from the strategy and expects 2 or 1 to match; the run-in uses 4
    // or 3 in the same way.
    EXPECT_EQ(a_.groupFormation, s->side ? 2 : 1);
    StepTopTask(group_);
    EXPECT_EQ(s->state, 1);
    EXPECT_NE(Strategy(), s) << "the group's fly-to runs above it";
}

TEST_F(GroundAttack, WithinTwelveThousandTheRunInStartsInTheSameStep) {
    // Only a_ moves inside the limit. b_ stays at -20030, so it is the leader's distance that
    // decides.
    a_.Place(VECTOR3{0.0f, -11000.0f, 3000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    ASSERT_EQ(Factory("PLNGRDATTACKFACTORY").PushTask(&group_, &town_), 0);
    PILOTS::GROUND_STRIKE_STRATEGY* s = Strategy();
    StepTopTask(group_);
    EXPECT_EQ(s->state, 2);
    EXPECT_EQ(Strategy(), s);
    EXPECT_EQ(a_.groupFormation, s->side ? 4 : 3);
    EXPECT_EQ(a_.TopTask()->Kind(), AI::kTaskKindGoto) << "the leader flies to the run-in point";
    EXPECT_FALSE(PILOTS::IsIdleTask(b_.TopTask())) << "the wingman follows";
    // The leader there: the hand-out begins and the members' stacks are cleared.
    a_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    // Emptying the leader's stack stands for its arrival. The step that finds it idle both moves
    // the state to 3 and takes the wingman's follow task away, leaving b_ free to be given a
    // target.
    StepTopTask(group_);
    EXPECT_EQ(s->state, 3);
    EXPECT_TRUE(PILOTS::IsIdleTask(b_.TopTask()));
}

TEST_F(GroundAttack, TargetsGoOnePlaneAStepAndTheEndWaitsForTheAttackers) {
    ASSERT_EQ(Factory("PLNGRDATTACKFACTORY").PushTask(&group_, &town_), 0);
    FILED_GROUND target;
    PILOTS::GROUND_STRIKE_STRATEGY* s = HandingOut(target);
    ASSERT_NE(s->Check(), nullptr);
    StepTopTask(group_);
    EXPECT_EQ(a_.TopTask()->Kind(), AI::kTaskKindAttack) << "the first member strikes";
    EXPECT_TRUE(PILOTS::IsIdleTask(b_.TopTask())) << "one plane a step";
    EXPECT_EQ(s->state, 3) << "the pass handed one out";
    // A plane is served only when the holder comes round to a target again, which takes further
    // processing. Only one target is filed here, so b_ can be sent only against the one a_ already
    // has.
    for (int i = 0; i < 2; ++i) AI::TARGETPROCESSOR::Instance().ProcessKind(AI::TARGET_KIND::kGround);
    StepTopTask(group_);
    EXPECT_EQ(b_.TopTask()->Kind(), AI::kTaskKindAttack) << "the next member next time";
    // At the end the strategy waits for every attacker.
    s->state = 4;
    StepTopTask(group_);
    // The attackers are released one after the other: with a_ idle and b_ still attacking the
    // strategy must stay, and only the step after b_ is idle as well removes it.
    a_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    StepTopTask(group_);
    EXPECT_EQ(Strategy(), s) << "the wingman still strikes";
    b_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    StepTopTask(group_);
    EXPECT_EQ(Strategy(), nullptr);
}

TEST_F(GroundAttack, APassOverTheTargetsThatHandsOutNothingEndsTheHandOut) {
    ASSERT_EQ(Factory("PLNGRDATTACKFACTORY").PushTask(&group_, &town_), 0);
    PILOTS::GROUND_STRIKE_STRATEGY* s = Strategy();
    s->state = 3;
    // Bit 0 records that the current pass handed something out. The end of a pass uses it up: the
    // first call finds it set, clears it and stays in state 3; the second finds it clear and goes
    // to 4.
    s->maskAndFlag |= 1u;
    s->OnListEnd();
    EXPECT_EQ(s->state, 3);
    EXPECT_EQ(s->maskAndFlag & 1u, 0u);
    s->OnListEnd();
    EXPECT_EQ(s->state, 4);
}

TEST_F(GroundAttack, DiveBombersFlyFormationZeroAndWithoutBombsEndAtTheFirstHandOut) {
    for (FAKE_TASK_PLANE* p : {&a_, &b_}) {
        p->facts.planeClass = 2;
        p->facts.bombs = 2;
    }
    ASSERT_EQ(Factory("PLNDIVEBOMBINGFACTORY").PushTask(&group_, &town_), 0);
    EXPECT_EQ(a_.groupFormation, 0);
    // The bombs are there for the push and gone before the hand-out, so it is the hand-out that
    // meets empty planes. It goes to state 4 without giving a task, and with no attacker to wait
    // for the next step ends the strategy.
    a_.facts.bombs = 0;
    b_.facts.bombs = 0;
    FILED_GROUND target;
    PILOTS::GROUND_STRIKE_STRATEGY* s = HandingOut(target);
    ASSERT_NE(s->Check(), nullptr);
    StepTopTask(group_);
    EXPECT_EQ(s->state, 4);
    StepTopTask(group_);
    EXPECT_EQ(Strategy(), nullptr);
}

TEST_F(GroundAttack, ADiveBomberWithBombsGetsTheDiveRun) {
    for (FAKE_TASK_PLANE* p : {&a_, &b_}) {
        p->facts.planeClass = 2;
        p->facts.bombs = 2;
        p->pilot.state.flightState = 1;
    }
    ASSERT_EQ(Factory("PLNDIVEBOMBINGFACTORY").PushTask(&group_, &town_), 0);
    FILED_GROUND target;
    PILOTS::GROUND_STRIKE_STRATEGY* s = HandingOut(target);
    StepTopTask(group_);
    // The cast also checks the kind of attack: a dive bomber must get this run and not some other
    // attack task.
    auto* run = dynamic_cast<PILOTS::PT_GROUND_ATTACK*>(a_.TopTask());
    ASSERT_NE(run, nullptr);
    s->state = 4;
    StepTopTask(group_);
    EXPECT_EQ(Strategy(), s) << "waiting for the dive before its pull-out";
    // The run stays on a_'s stack, only its state changes. The strategy therefore stops waiting
    // once the dive has reached its pull-out, and not only when the attacker is idle.
    run->state = 7;
    StepTopTask(group_);
    EXPECT_EQ(Strategy(), nullptr);
}

}  // namespace
