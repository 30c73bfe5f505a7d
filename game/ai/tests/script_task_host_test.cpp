/*
 * Drives a unit's task stack the way a script does, by handles and kind numbers only. The host
 * turns the handle into a unit, finds the factory for the kind and has it create the task, whose
 * target is read back as a handle. A kind or handle that cannot be resolved gives 0 instead of
 * failing.
 */
#include <gtest/gtest.h>

#include "ai/framework/script_task_host.h"
#include "ai/framework/task.h"
#include "ai/framework/unit.h"

namespace {

struct SCRIPTED_UNIT : AI::UNITI {
    const char* GetName() const override { return "scripted"; }
    int GetSide() const override { return 0; }
    VECTOR3 GetPosition() const override { return {0, 0, 0}; }
};

// An attack on the unit the script named.
struct ATTACK : AI::TASK<SCRIPTED_UNIT> {
    ATTACK(AI::TASKFACTORYI& factory, AI::UNITI* target) : TASK(factory), target_(target) {}
    void Start(SCRIPTED_UNIT*) override {}
    void Resume(SCRIPTED_UNIT*) override {}
    void Update(SCRIPTED_UNIT*) override {}
    void Finish(SCRIPTED_UNIT*) override {}
    void Suspend(SCRIPTED_UNIT*) override {}
    // This is how the host learns the target again when a script asks for it.
    AI::UNITI* GetTarget() const override { return target_; }
    AI::UNITI* target_;
};

struct ATTACKS : AI::TASKFACTORY<SCRIPTED_UNIT> {
    ATTACKS() : TASKFACTORY(AI::kTaskKindAttack) {}
    int Refuse(AI::UNITI*, void*) override { return 0; }
    AI::TASKI* CreateTask(AI::UNITI*, void* param) override {
        // The cast holds only because the host passes the named unit itself as the parameter, not
        // its handle.
        return new ATTACK(*this, static_cast<AI::UNITI*>(param));
    }
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

TEST(ScriptTaskHost, PushesReadsAndEmptiesAUnitsTasksByHandle) {
    // Declared before the units so that it outlives them, since tasks are deleted through their
    // factory. The host is not given it, so making it is enough for the kind to be found.
    ATTACKS attacks;
    SCRIPTED_UNIT unit, enemy;
    AI::SCRIPT_TASK_HOST host;
    const std::uint32_t u = unit.Handle(), e = enemy.Handle();
    ASSERT_NE(u, 0u);
    EXPECT_EQ(host.TaskKind(u, false), 0);
    EXPECT_EQ(host.PushTask(u, AI::kTaskKindAttack, e), AI::kTaskKindAttack);
    EXPECT_EQ(host.TaskKind(u, true), AI::kTaskKindAttack);
    EXPECT_EQ(host.TaskTarget(u), e);
    EXPECT_EQ(host.PushTask(u, 0, 0), 0) << "kind 0 empties the stack";
    // With the stack empty there is no task to ask, and the target reads as handle 0.
    EXPECT_EQ(host.TaskTarget(u), 0u);
    EXPECT_EQ(host.PushTask(u, 9, 0), 0) << "no such kind";
    EXPECT_EQ(host.PushTask(0xDEADu, AI::kTaskKindAttack, e), 0) << "a stale handle";
    EXPECT_EQ(host.TaskKind(0xDEADu, false), 0);
}

}  // namespace
