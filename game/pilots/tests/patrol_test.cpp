// The group's patrol and escort: the circle made from a small marker, the
// wingman tasks, the circle's next point, a target attacked only once held
// for 76 steps, the ends for spent planes, the answer to the attack's
// asking; the escort's slow-down calls from far behind and its end when the
// escorted group goes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ai/framework/hostility.h"
#include "ai/ground/marker_units.h"
#include "ai/testing/fake_guns.h"
#include "pilots/tasks/fly_to_strategy.h"
#include "pilots/tasks/patrol.h"
#include "pilots/tasks/task_bases.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/testing/fake_task_units.h"

namespace {

using PILOTS_TESTING::FAKE_TASK_GROUP;
using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::StepTopTask;

// A hostile plane filed in the air index.
struct ENEMY final : AI::UNITI {
    // Both GetPosition and GetGunTarget read this one object, so moving target.position moves the
    // enemy in every view of it. Its own side field is separate from GetSide and is set by the
    // test that needs it.
    AI_TESTING::AIR_FAKE target;
    const char* GetName() const override { return "enemy"; }
    const char* GetClassName() const override { return "PLANE"; }
    int GetSide() const override { return 1; }
    VECTOR3 GetPosition() const override { return target.position; }
    AI::GUNTARGET* GetGunTarget() override { return &target; }
};

// One list shared by the whole fixture. It outlives each test, so TearDown has to empty it or the
// next test would find pointers to planes already destroyed.
std::vector<AI::UNITI*>& Planes() {
    static std::vector<AI::UNITI*> planes;
    return planes;
}

class Patrol : public ::testing::Test {
protected:
    void SetUp() override {
        PILOTS::StartPlaneTasks();
        // Two sides, hostile exactly when their numbers differ. TearDown puts in a rule under
        // which nobody is hostile.
        AI::InitHostility(2, [](int a, int b) { return a != b; });
        // The list is read afresh on each call, so a plane added after SetUp is seen as well.
        PILOTS::PatrolPlaneList() = [] { return Planes(); };
        int i = 0;
        // The order matters: a_ is added first and is the leader, the other three are its wingmen.
        for (FAKE_TASK_PLANE* p : {&a_, &b_, &c_, &d_}) {
            p->facts.planeClass = 0;
            p->facts.guns = 2;
            p->facts.gunAmmo = p->facts.gunAmmoArmed = 100.0f;
            p->pilot.state.flightState = 1;
            p->pilot.groundHeight = 300.0f;
            // Four abreast at 2500, 30 apart (x = 0, -30, -60, -90), all flying along +y at 100.
            p->Place(VECTOR3{-30.0f * static_cast<float>(i), 0.0f, 2500.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
            group_.Add(*p);
            Planes().push_back(p);
            ++i;
        }
        marker_.position = VECTOR3{0.0f, 0.0f, 0.0f};
        marker_.radius = 1000.0f;
    }
    void TearDown() override {
        // The stacks are cleared while the planes, the lists and the task factories still exist;
        // StopPlaneTasks therefore comes last.
        for (AI::UNITI* u : std::initializer_list<AI::UNITI*>{&group_, &a_, &b_, &c_, &d_})
            u->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        Planes().clear();
        AI::ClearTargetIndexes();
        AI::InitHostility(2, [](int, int) { return false; });
        PILOTS::StopPlaneTasks();
    }
    // Null when any other strategy is on top, so comparing the result with a pointer kept from
    // before tells whether the patrol still runs.
    PILOTS::PLNSTRATEGYPATROL* Strategy() {
        return dynamic_cast<PILOTS::PLNSTRATEGYPATROL*>(group_.TopTask());
    }
    // Gives the order and takes three group steps, after which the patrol is in phase 2. It
    // returns a value, so it can't use ASSERT; a null result is left for the caller to assert on.
    PILOTS::PLNSTRATEGYPATROL* Patrolling() {
        EXPECT_EQ(group_.PushTaskOfKind(AI::kTaskKindDefence, &marker_), 0);
        PILOTS::PLNSTRATEGYPATROL* s = Strategy();
        for (int i = 0; s != nullptr && i < 3; ++i) StepTopTask(group_);  // depart, wingmen, airborne
        return s;
    }
    FAKE_TASK_PLANE a_, b_, c_, d_;
    FAKE_TASK_GROUP group_;
    AI::DUMMYUNIT marker_;
};

// The marker's radius of 1000 is raised to 5000. The pilots report ground at 300, so the centre
// lies at 300 + 2000 = 2300, although the marker itself is at height 0.
TEST_F(Patrol, ASmallMarkerGivesACircleOf5000AtLeast2000AboveTheGround) {
    PILOTS::PLNSTRATEGYPATROL* s = Patrolling();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->radius, 5000.0f);
    EXPECT_FLOAT_EQ(s->centre.z, 2300.0f);
    EXPECT_EQ(s->phase, 2);
    EXPECT_EQ(a_.groupFormation, 6);
    EXPECT_FALSE(PILOTS::IsIdleTask(a_.TopTask())) << "the leader flies the circle";
    EXPECT_FALSE(PILOTS::IsIdleTask(d_.TopTask())) << "the others as wingmen";
    // The leader's first point: a quarter turn round the circle from where it is.
    StepTopTask(a_);
    // The marker stands at x = y = 0, so the length of the point's x and y is its distance from
    // the centre.
    EXPECT_NEAR(std::hypot(s->destination.x, s->destination.y), 5000.0f, 1.0f);
    EXPECT_FLOAT_EQ(s->tolerance, 200.0f);
}

TEST_F(Patrol, ATargetIsAttackedOnlyAfter76StepsHeld) {
    ENEMY enemy;
    enemy.target.side = 1;
    // Filed and listed before the patrol starts, as the target has to be there for the first scan.
    // It is about 1414 from the centre, well inside the circle.
    enemy.target.File(VECTOR3{1000.0f, 1000.0f, 2500.0f});
    Planes().push_back(&enemy);
    PILOTS::PLNSTRATEGYPATROL* s = Patrolling();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->target, enemy.Handle()) << "found in the first scan";
    int steps = 0;
    // Counts the steps after Patrolling's own three. Strategy() turns null once the attack is on
    // top, which ends the loop; the limit of 100 keeps a patrol that never attacks from hanging
    // the test.
    while (Strategy() == s && steps < 100) {
        StepTopTask(group_);
        ++steps;
    }
    EXPECT_EQ(steps, 76);
    EXPECT_NE(Strategy(), s) << "the group attack runs above the patrol";
}

// One of the three wingmen out of fuel is less than half and the patrol goes on; two of three end
// it. The leader alone is enough to end it. One group step after the fuel drops must show the
// result.
TEST_F(Patrol, HalfTheWingmenSpentEndIt) {
    const struct {
        std::vector<FAKE_TASK_PLANE*> spent;
        bool ends;
    } cases[] = {{{&b_}, false}, {{&b_, &c_}, true}, {{&a_}, true}};
    for (const auto& c : cases) {
        PILOTS::PLNSTRATEGYPATROL* s = Patrolling();
        ASSERT_NE(s, nullptr);
        for (FAKE_TASK_PLANE* p : c.spent) p->facts.fuel = 0.1f;
        StepTopTask(group_);
        EXPECT_EQ(Strategy() != s, c.ends) << c.spent.size();
        if (Strategy() != s) {
            EXPECT_STREQ(group_.TopTask()->GetName(), "Ret2Base (0) ") << "sent home";
        }
        // The same planes serve every case, so they are refuelled and the group's stack is cleared
        // before the next order.
        for (FAKE_TASK_PLANE* p : {&a_, &b_, &c_, &d_}) p->facts.fuel = 1.0f;
        group_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    }
}

// With a circle of 5000 an enemy 11000 from the centre may still be followed and one at 16000 may
// not; the test fixes the limit only to somewhere between. The enemies are not filed, as the
// answer needs just their positions.
TEST_F(Patrol, TheAttackGoesOnOnlyNearTheArea) {
    PILOTS::PLNSTRATEGYPATROL* s = Patrolling();
    ASSERT_NE(s, nullptr);
    ENEMY near, far;
    near.target.position = VECTOR3{0.0f, 11000.0f, 2000.0f};
    far.target.position = VECTOR3{0.0f, 16000.0f, 2000.0f};
    for (ENEMY* e : {&near, &far}) {
        // The payload works both ways: it goes in as "may go on", and the strategy either leaves
        // it or writes 0 to forbid the attack.
        int code = PILOTS::kCodeMayGoOn;
        s->OnMessage(AI::TaskCodeMessage(), &code, e, nullptr);
        EXPECT_EQ(code, e == &near ? PILOTS::kCodeMayGoOn : 0) << e->target.position.y;
    }
}

// Adds a second group to the patrol's four planes and marker. The target of the same defence order
// decides the strategy: a marker gives a patrol, a group an escort.
class Escort : public Patrol {
protected:
    void SetUp() override {
        Patrol::SetUp();
        // Held by pointer so that a test can destroy the group while the escort is running.
        escorted_ = std::make_unique<FAKE_TASK_GROUP>();
        for (FAKE_TASK_PLANE* p : {&e1_, &e2_}) {
            p->facts.planeClass = 3;
            p->pilot.state.flightState = 1;
            // 10000 ahead of the escorting planes on the same course and at the same speed, so the
            // gap counts as far behind.
            p->Place(VECTOR3{0.0f, 10000.0f, 3000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
            escorted_->Add(*p);
        }
    }
    void TearDown() override {
        // Cleared before Patrol::TearDown, which stops the task module. The group may already be
        // gone, hence the check for null.
        for (AI::UNITI* u : std::initializer_list<AI::UNITI*>{&e1_, &e2_})
            u->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        if (escorted_ != nullptr)
            escorted_->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        Patrol::TearDown();
    }
    PILOTS::PLNSTRATEGYESCORT* Escorting() {
        EXPECT_EQ(group_.PushTaskOfKind(AI::kTaskKindDefence, escorted_.get()), 0);
        auto* s = dynamic_cast<PILOTS::PLNSTRATEGYESCORT*>(group_.TopTask());
        for (int i = 0; s != nullptr && i < 2; ++i) StepTopTask(group_);  // depart, leader and wingmen
        return s;
    }
    FAKE_TASK_PLANE e1_, e2_;
    std::unique_ptr<FAKE_TASK_GROUP> escorted_;
};

TEST_F(Escort, FarBehindItAsksTheEscortedGroupToSlowDownEveryStep) {
    AI::DUMMYUNIT far;
    far.position = VECTOR3{0.0f, 40000.0f, 3000.0f};
    far.radius = 300.0f;
    // The escorted group needs its route first: the slow-down request shows in that strategy's
    // throttleBias.
    ASSERT_EQ(escorted_->PushTaskOfKind(AI::kTaskKindGoto, &far), 0);
    auto* route = dynamic_cast<PILOTS::PLNSTRATEGYFLYTOORG3*>(escorted_->TopTask());
    ASSERT_NE(route, nullptr);
    PILOTS::PLNSTRATEGYESCORT* s = Escorting();
    ASSERT_NE(s, nullptr);
    for (int step = 0; step < 3; ++step) {
        // Set back to 0 before each step, so a value of -0.05 proves a new request and not one
        // left from the step before. It is the leader's task that is stepped here, not the
        // group's.
        route->throttleBias = 0.0f;
        a_.pilot.state.stepCount = static_cast<std::uint32_t>(step + 1);
        StepTopTask(a_);
        EXPECT_FLOAT_EQ(route->throttleBias, -0.05f) << "step " << step;
    }
    EXPECT_GT(s->throttleBias, 0.05f) << "and it speeds up itself";
}

TEST_F(Escort, ItEndsWhenTheEscortedGroupGoesAndSendsTheGroupHome) {
    PILOTS::PLNSTRATEGYESCORT* s = Escorting();
    ASSERT_NE(s, nullptr);
    // The members drop their tasks before their group is destroyed. The escort's pointer must be
    // null at once, before any step; the leader's next step then ends the strategy, and s is not
    // used after it.
    for (FAKE_TASK_PLANE* p : {&e1_, &e2_}) p->PushTaskOfKind(AI::kTaskKindNone, nullptr);
    escorted_.reset();
    EXPECT_EQ(s->escorted, nullptr);
    StepTopTask(a_);
    EXPECT_STREQ(group_.TopTask()->GetName(), "Ret2Base (0) ");
}

// Refuse gives 0 to accept, 2 when the target is not one for this factory, so that the search can
// go on to the patrol's, and 1 when the group itself can't do it: a leader of class 2, or no
// members at all.
TEST_F(Escort, TheOrderNeedsTwoFriendlyGroupsAndAFighterLeader) {
    AI::TASKFACTORYI& factory = *PILOTS::FindPlaneTaskFactory("ESCORTFACTORY");
    EXPECT_EQ(factory.Refuse(&group_, escorted_.get()), 0);
    EXPECT_EQ(factory.Refuse(&group_, &marker_), 2) << "a marker is for the patrol";
    EXPECT_EQ(factory.Refuse(&group_, nullptr), 2);
    a_.facts.planeClass = 2;
    EXPECT_EQ(factory.Refuse(&group_, escorted_.get()), 1);
    FAKE_TASK_GROUP empty;
    EXPECT_EQ(factory.Refuse(&empty, escorted_.get()), 1);
}

}  // namespace
