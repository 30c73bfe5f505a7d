#pragma once

// Test support: the group's task messages and idle-task pushes, recorded
// as (unit, value) with value -1 for the idle task.

#include <utility>
#include <vector>

#include "planes/plane_group.h"

namespace GAME_TESTING {

struct FAKE_GROUP_TASKS : PLANES::PLANE_GROUP_TASKS {
    std::vector<std::pair<AI::UNITI*, int>> calls;
    void PostTaskMessage(AI::UNITI& unit, int value, PLANES::PLNGROUP&) override {
        calls.push_back({&unit, value});
    }
    void PushIdleTask(AI::UNITI& unit) override { calls.push_back({&unit, -1}); }
};

}  // namespace GAME_TESTING
