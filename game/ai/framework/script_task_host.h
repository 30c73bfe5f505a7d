#pragma once

// The scripts' task host functions answered by the computer units: units by
// handle through the unit tree, tasks pushed by kind onto their stacks.

#include "script/script_tasks.h"

namespace AI {

class SCRIPT_TASK_HOST : public SCRIPT_TASKS {
public:
    int TaskKind(std::uint32_t unit, bool active) override;
    int PushTask(std::uint32_t unit, int kind, std::uint32_t target) override;
    std::uint32_t TaskTarget(std::uint32_t unit) override;
};

}  // namespace AI
