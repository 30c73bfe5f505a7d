#pragma once

// Test support: the group's task messages and idle-task pushes, recorded
// as (unit, value) with value -1 for the idle task; the top task's updates
// counted, answering idle once `busySteps` updates have run; the acting
// task every unit answers.

#include <utility>
#include <vector>

#include "planes/core/plane_group.h"

namespace GAME_TESTING {

struct FAKE_GROUP_TASKS : PLANES::PLANE_GROUP_TASKS {
    std::vector<std::pair<AI::UNITI*, int>> calls;
    void PostTaskMessage(AI::UNITI& unit, int value, PLANES::PLNGROUP&) override {
        calls.push_back({&unit, value});
    }
    void PushIdleTask(AI::UNITI& unit) override { calls.push_back({&unit, -1}); }
    bool UpdateTopTask(PLANES::PLNGROUP&) override { return ++updates >= busySteps; }
    PLANES::GROUP_ACTING_TASK ActingTask(const AI::UNITI&) override { return acting; }
    int updates = 0;
    int busySteps = 0;
    PLANES::GROUP_ACTING_TASK acting;
};

}  // namespace GAME_TESTING
