// The plane and group task framework: the kind lists' search, the stack's
// calls and messages, the strategies' shared behaviour and a task that
// ends itself from each of its calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ground/marker_units.h"
#include "pilots/maneuver.h"
#include "pilots/maneuver_registry.h"
#include "pilots/tasks/fly_to_strategy.h"
#include "pilots/tasks/task_bases.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/testing/fake_task_units.h"

namespace {

using PILOTS_TESTING::FAKE_TASK_GROUP;
using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::StepTopTask;

// A group strategy that notes the codes it is told.
class NOTING_STRATEGY final : public PILOTS::GROUP_TASK {
public:
    explicit NOTING_STRATEGY(AI::TASKFACTORYI& factory) : PILOTS::GROUP_TASK(factory) {}
    std::vector<int> codes;
    std::vector<AI::UNITI*> senders;
    void Start(PILOTS::TASK_GROUP*) override {}
    void Update(PILOTS::TASK_GROUP*) override {}
    void Finish(PILOTS::TASK_GROUP*) override {}
    // Messages that ReadTaskMessage does not recognise are dropped. Code and sender are stored
    // together, so equal indexes belong to the same message.
    void OnMessage(int type, void* payload, AI::UNITI* sender, AI::UNITI*) override {
        PILOTS::TASK_MESSAGE m;
        if (PILOTS::ReadTaskMessage(type, payload, m)) {
            codes.push_back(m.code);
            senders.push_back(sender);
        }
    }
};

// Does nothing and never ends itself, so it stays on the stack until someone removes it. Tests
// tell such tasks apart by the factory they came from.
class IDLE_PLANE_TASK final : public PILOTS::PLANE_TASK {
public:
    explicit IDLE_PLANE_TASK(AI::TASKFACTORYI& factory) : PILOTS::PLANE_TASK(factory) {}
    void Start(PILOTS::TASK_PLANE*) override {}
    void Update(PILOTS::TASK_PLANE*) override {}
    void Finish(PILOTS::TASK_PLANE*) override {}
};

// Sets its kind in the body, not through the base constructor. That keeps it in the direct list,
// where an order by kind doesn't find it; its tasks come only from calling PushTask on it. The
// counter shows how often it was used.
class DIRECT_PLANE_FACTORY final : public PILOTS::PLANE_TASKFACTORY {
public:
    explicit DIRECT_PLANE_FACTORY(int kind) { SetKind(kind); }
    int Refuse(AI::UNITI*, void*) override { return 0; }
    AI::TASKI* CreateTask(AI::UNITI*, void*) override {
        ++made;
        return new IDLE_PLANE_TASK(*this);
    }
    void DeleteTask(AI::TASKI* task) override { delete task; }
    int made = 0;
};

// Hands the kind to the base constructor and so joins that kind's search list, ahead of the
// factories already there.
class KIND_PLANE_FACTORY final : public PILOTS::PLANE_TASKFACTORY {
public:
    explicit KIND_PLANE_FACTORY(int kind) : PILOTS::PLANE_TASKFACTORY(kind) {}
    int Refuse(AI::UNITI*, void*) override { return 0; }
    AI::TASKI* CreateTask(AI::UNITI*, void*) override { return new IDLE_PLANE_TASK(*this); }
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

// Has the goto kind but sits in the direct list, so a goto order on a group still reaches the
// module's own route factory.
class NOTING_GROUP_FACTORY final : public PILOTS::GROUP_TASKFACTORY {
public:
    NOTING_GROUP_FACTORY() { SetKind(AI::kTaskKindGoto); }
    int Refuse(AI::UNITI*, void*) override { return 0; }
    AI::TASKI* CreateTask(AI::UNITI*, void*) override { return new NOTING_STRATEGY(*this); }
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

class PlaneTaskFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        PILOTS::StartPlaneTasks();
        // These two roles now point at the fixture's factories, so a task's Factory() shows
        // whether a group was sent home or a plane was made a wingman.
        PILOTS::TaskFactoryRoles().ret2Base = &home_;
        PILOTS::TaskFactoryRoles().fly2Wingman = &follow_;
        // This list is shared by the whole program, so it is emptied both before and after each
        // test.
        PILOTS::OutOfActionPlanes().clear();
        for (FAKE_TASK_PLANE* p : {&a_, &b_, &c_}) group_.Add(*p);
        enemy_.side = 1;
    }
    void TearDown() override {
        // Each task is deleted through its factory, so the stacks are cleared before the module's
        // factories are stopped.
        group_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
        for (FAKE_TASK_PLANE* p : {&a_, &b_, &c_, &enemy_}) p->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        PILOTS::StopPlaneTasks();
        PILOTS::OutOfActionPlanes().clear();
    }
    AI::TASKFACTORYI* Factory(const char* name) { return PILOTS::FindPlaneTaskFactory(name); }

    // The factories are declared before the units and so are destroyed after them.
    NOTING_GROUP_FACTORY home_;
    DIRECT_PLANE_FACTORY follow_{AI::kTaskKindGoto};
    FAKE_TASK_PLANE a_, b_, c_, enemy_;
    FAKE_TASK_GROUP group_;
};

// The Part's search order of each kind list, among this module's factories.
TEST_F(PlaneTaskFrameworkTest, EachKindListHoldsItsFactoriesInSearchOrder) {
    // One row for each of the kinds goto, attack and defence, indexed by kind - kTaskKindGoto. The
    // order is part of the behaviour, since an order takes the first factory that doesn't pass it
    // on.
    const std::vector<std::vector<std::string>> expected = {
        {"PLNGROUPFLYTOFACTORY", "PLNFLYTOFACTORY"},
        {"PLN_TORP_SHIP_FACTORY", "PLN_SKIPBOMB_SHIP_FACTORY", "PLNKILLGOFACTORY",
         "ATTACKPLANEBYGROUPFACTORY", "PLN_DIVEBOMB_SHIP_FACTORY", "PLNATTACKFACTORY"},
        {"ESCORTFACTORY", "PATROLFACTORY"},
    };
    for (int kind = AI::kTaskKindGoto; kind <= AI::kTaskKindDefence; ++kind) {
        std::vector<std::string> names;
        // Factories without a name in this module are skipped, so others in the same list don't
        // disturb the comparison.
        for (AI::TASKFACTORYI* f = AI::TASKFACTORYI::First(kind); f != nullptr; f = f->NextInList())
            if (const char* name = PILOTS::PlaneTaskFactoryName(f))
                names.push_back(name);
        EXPECT_EQ(names, expected[static_cast<std::size_t>(kind - AI::kTaskKindGoto)]) << "kind " << kind;
    }
    for (const char* name : {"ATTACKPLANEBYFIGHTERTASKFACTORY", "PLNTASKTAKEOFFFACTORY",
                             "PT_FLY2WINGMANFACTORY", "PT_PAIRWINGMANFACTORY", "PLNGROUPRET2BASEFACTORY",
                             "PLNGROUNDATTACKFACTORY", "PLNLBOMBFACTORY", "PLNLEVELBOMBINGFACTORY"}) {
        ASSERT_NE(Factory(name), nullptr) << name;
        // The loop has no end condition: at the end of the list the ASSERT leaves the test before
        // NextInList could be called on null.
        for (AI::TASKFACTORYI* f = AI::TASKFACTORYI::First(AI::kTaskKindNAction);; f = f->NextInList()) {
            ASSERT_NE(f, nullptr) << name << " is not in the direct list";
            if (f == Factory(name))
                break;
        }
    }
}

// Kind 3 on one plane passes the two ship groups' factories (2 each) and
// stops at the strike's, which refuses an enemy plane (1): nothing pushed.
TEST_F(PlaneTaskFrameworkTest, AnAttackOrderOnOnePlaneStopsAtTheStrikeFactory) {
    enemy_.group = nullptr;
    EXPECT_EQ(a_.PushTaskOfKind(AI::kTaskKindAttack, &enemy_), 1);
    // The idle task is a single shared object, so its address tells that a stack is empty.
    EXPECT_EQ(a_.TopTask(), &AI::IdleTask());
}

TEST_F(PlaneTaskFrameworkTest, AGotoOrderOnAGroupMakesTheRouteStrategy) {
    AI::DUMMYUNIT to;
    to.position = VECTOR3{5000.0f, 0.0f, 1000.0f};
    ASSERT_EQ(group_.PushTaskOfKind(AI::kTaskKindGoto, &to), 0);
    EXPECT_EQ(&group_.TopTask()->Factory(), Factory("PLNGROUPFLYTOFACTORY"));
    EXPECT_NE(dynamic_cast<PILOTS::PLNSTRATEGYFLYTOORG3*>(group_.TopTask()), nullptr);
}

// A direct factory that takes every unit is never reached by an order of
// kinds 0 to 4; of two factories of one kind that both take a unit the
// later one wins.
TEST_F(PlaneTaskFrameworkTest, OrdersSkipTheDirectListAndTheNewestFactoryWins) {
    // The kind given here is one the loop orders, so a count of 0 shows that being in the direct
    // list, and not a kind that doesn't match, keeps the factory out.
    DIRECT_PLANE_FACTORY direct{AI::kTaskKindUzer};
    for (int kind = AI::kTaskKindNone; kind <= AI::kTaskKindDefence; ++kind) a_.PushTaskOfKind(kind, nullptr);
    EXPECT_EQ(direct.made, 0);
    a_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    KIND_PLANE_FACTORY older{AI::kTaskKindUzer};
    KIND_PLANE_FACTORY newer{AI::kTaskKindUzer};
    ASSERT_EQ(a_.PushTaskOfKind(AI::kTaskKindUzer, nullptr), 0);
    EXPECT_EQ(&a_.TopTask()->Factory(), &newer);
    // Cleared here and not left to TearDown: both factories are local, and the task must be
    // deleted while its factory still exists.
    a_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
}

// A grouped plane's messages reach its group's strategy: one about it, and
// the idle code 3 when its last task ends.
TEST_F(PlaneTaskFrameworkTest, AGroupedPlanesMessagesReachTheGroupsStrategy) {
    // Pushed straight through the factory, without a search by kind. The cast is sound because
    // home_ makes nothing but NOTING_STRATEGY.
    ASSERT_EQ(home_.PushTask(&group_, nullptr), 0);
    auto* strategy = static_cast<NOTING_STRATEGY*>(group_.TopTask());
    // The plane needs a task of its own to lose: popping its only one leaves it idle, and that
    // sends the second code.
    ASSERT_EQ(follow_.PushTask(&b_, nullptr), 0);
    int code = 7;
    b_.PostTaskMessage(AI::TaskCodeMessage(), &code, nullptr);
    EXPECT_EQ(b_.PopTask(), 0);
    EXPECT_EQ(strategy->codes, (std::vector<int>{7, PILOTS::kCodeIdle}));
    EXPECT_EQ(strategy->senders, (std::vector<AI::UNITI*>{&b_, &b_}));
}

// A one-point route reached: the strategy ends, every member's stack is
// cleared and, with nothing below, the group flies home.
TEST_F(PlaneTaskFrameworkTest, AStrategyEndingOverTheIdleTaskSendsTheGroupHome) {
    AI::DUMMYUNIT to;
    // The destination is the leader's own position, so the route is already complete at the first
    // step.
    to.position = a_.GetPosition();
    to.radius = 100.0f;
    ASSERT_EQ(group_.PushTaskOfKind(AI::kTaskKindGoto, &to), 0);
    // The push alone has made b_ and c_ wingmen; the leader's task comes from another factory and
    // isn't counted.
    EXPECT_EQ(follow_.made, 2);
    ASSERT_NE(a_.TopTask(), &AI::IdleTask());
    // The leader's step comes first, then the group's, and only after both is the end of the
    // strategy checked.
    StepTopTask(a_);
    StepTopTask(group_);
    EXPECT_EQ(&group_.TopTask()->Factory(), &home_);
    for (FAKE_TASK_PLANE* p : {&a_, &b_, &c_}) EXPECT_EQ(p->TopTask(), &AI::IdleTask());
}

// The leader out of action leaves for the front of the list; the next
// member's task ends and the strategy makes it the leader on its step.
TEST_F(PlaneTaskFrameworkTest, ALeaderOutOfActionHandsTheLeadOn) {
    AI::DUMMYUNIT to;
    // Far enough away that the route can't end during the test and be mistaken for the change of
    // leader.
    to.position = VECTOR3{20000.0f, 0.0f, 1000.0f};
    ASSERT_EQ(group_.PushTaskOfKind(AI::kTaskKindGoto, &to), 0);
    // An entry already in the list shows that the leader is put in front of it and not at the
    // back.
    PILOTS::OutOfActionPlanes().push_front(12345u);
    int code = PILOTS::kCodeOutOfAction;
    a_.PostTaskMessage(AI::TaskCodeMessage(), &code, nullptr);
    EXPECT_EQ(PILOTS::OutOfActionPlanes().front(), a_.Handle());
    ASSERT_EQ(group_.MemberCount(), 2);
    EXPECT_EQ(group_.Member(0), &b_);
    EXPECT_EQ(a_.TopTask(), &AI::IdleTask());
    // Between the message and the group's next step b_ is first in the group but has no task,
    // while c_ goes on following. The step then gives b_ the route's target through a factory
    // other than the wingmen's.
    EXPECT_EQ(b_.TopTask(), &AI::IdleTask());
    EXPECT_EQ(&c_.TopTask()->Factory(), &follow_);
    StepTopTask(group_);
    EXPECT_EQ(b_.TopTask()->GetTarget(), group_.TopTask()->GetTarget());
    EXPECT_NE(&b_.TopTask()->Factory(), &follow_);
}

// ---- a task that ends itself ----

enum POP_AT { kPopInStart, kPopInUpdate, kPopInSuspend, kPopNever };

struct POP_COUNTS {
    // Raised by each task's constructor and lowered by its destructor: a count too high means a
    // leaked task, one too low a task deleted twice.
    int alive = 0;
};

// PopTask is the last thing each call does, so no field is read after the task has left the stack.
class POPPING_TASK final : public PILOTS::PLANE_TASK {
public:
    POPPING_TASK(AI::TASKFACTORYI& factory, POP_AT at, POP_COUNTS& counts)
        : PILOTS::PLANE_TASK(factory), at_(at), counts_(counts) {
        ++counts_.alive;
    }
    ~POPPING_TASK() override { --counts_.alive; }
    void Start(PILOTS::TASK_PLANE* plane) override {
        if (at_ == kPopInStart)
            plane->Unit().PopTask();
    }
    void Update(PILOTS::TASK_PLANE* plane) override {
        if (at_ == kPopInUpdate)
            plane->Unit().PopTask();
    }
    // Runs when another task is pushed on top, so here the task leaves from beneath the one just
    // arriving.
    void Suspend(PILOTS::TASK_PLANE* plane) override {
        if (at_ == kPopInSuspend)
            plane->Unit().PopTask();
    }
    void Resume(PILOTS::TASK_PLANE*) override {}
    void Finish(PILOTS::TASK_PLANE*) override {}

private:
    POP_AT at_;
    POP_COUNTS& counts_;
};

class POPPING_FACTORY final : public PILOTS::PLANE_TASKFACTORY {
public:
    POPPING_FACTORY(POP_AT at, POP_COUNTS& counts) : at_(at), counts_(counts) {
        SetKind(AI::kTaskKindAttack);
    }
    int Refuse(AI::UNITI*, void*) override { return 0; }
    AI::TASKI* CreateTask(AI::UNITI*, void*) override { return new POPPING_TASK(*this, at_, counts_); }
    void DeleteTask(AI::TASKI* task) override { delete task; }

private:
    POP_AT at_;
    POP_COUNTS& counts_;
};

// The counts are declared before the factories that refer to them. A task that never ends itself
// lies at the bottom, and after each of the three others the stack must be back on it.
TEST_F(PlaneTaskFrameworkTest, ATaskEndingItselfInStartUpdateOrSuspendLeavesTheStackSound) {
    POP_COUNTS counts;
    POPPING_FACTORY base(kPopNever, counts), inStart(kPopInStart, counts), inUpdate(kPopInUpdate, counts),
        inSuspend(kPopInSuspend, counts);
    ASSERT_EQ(base.PushTask(&a_, nullptr), 0);
    AI::TASKI* bottom = a_.TopTask();
    // The push reports success although the task is already gone when it returns.
    EXPECT_EQ(inStart.PushTask(&a_, nullptr), 0);
    EXPECT_EQ(a_.TopTask(), bottom);
    ASSERT_EQ(inUpdate.PushTask(&a_, nullptr), 0);
    StepTopTask(a_);
    EXPECT_EQ(a_.TopTask(), bottom);
    ASSERT_EQ(inSuspend.PushTask(&a_, nullptr), 0);
    // This push suspends the task below, which then ends itself. The new task must lie directly on
    // the bottom one, which leaves two alive, both made by base.
    ASSERT_EQ(base.PushTask(&a_, nullptr), 0);
    EXPECT_EQ(a_.TopTask()->Next(), bottom);
    EXPECT_EQ(counts.alive, 2);
    a_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    EXPECT_EQ(counts.alive, 0);
    EXPECT_EQ(a_.TopTask(), &AI::IdleTask());
}

}  // namespace
