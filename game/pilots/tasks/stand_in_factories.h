#pragma once

// The factories of orders this program does not give yet, in their places
// in the kind lists: each answers "not for this unit" (2).

#include "ai/framework/task.h"

namespace PILOTS {

class PASS_FACTORY final : public AI::TASKFACTORYI {
public:
    explicit PASS_FACTORY(int kind) : TASKFACTORYI(kind) {}
    void StartTask(AI::TASKI*, AI::UNITI*) override {}
    void ResumeTask(AI::TASKI*, AI::UNITI*) override {}
    void UpdateTask(AI::TASKI*, AI::UNITI*) override {}
    void SuspendTask(AI::TASKI*, AI::UNITI*) override {}
    void EndTask(AI::TASKI*, AI::UNITI*) override {}
    int Refuse(AI::UNITI*, void*) override { return 2; }
    AI::TASKI* CreateTask(AI::UNITI*, void*) override { return nullptr; }
};

}  // namespace PILOTS
