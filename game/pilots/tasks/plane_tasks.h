#pragma once

// The groups' side of the plane tasks (PLANES::PLANE_GROUP_TASKS, which
// the shell installs in its start order): a member's joining and leaving
// told to the group's strategy (and noted in the debug log), a unit's stack cleared, the group's top
// task updated, the leader's acting task for the group's map record.
// Start registers the task factories (StartPlaneTasks); Stop removes them.
// Each change of a group's strategy or its leader's task is noted in the
// debug log ("Flight group %d: strategy %s leader task %s").

#include <cstdint>
#include <string>
#include <unordered_map>

#include "planes/core/plane_group.h"

namespace PILOTS {

class PLANE_TASKS final : public PLANES::PLANE_GROUP_TASKS {
public:
    void Start();
    void Stop();
    void PostTaskMessage(AI::UNITI& unit, int value, PLANES::PLNGROUP& sender) override;
    void PushIdleTask(AI::UNITI& unit) override;
    bool UpdateTopTask(PLANES::PLNGROUP& group) override;
    PLANES::GROUP_ACTING_TASK ActingTask(const AI::UNITI& unit) override;

private:
    // Noted again when the group's strategy or its leader's task changes.
    void NoteNames(PLANES::PLNGROUP& group);
    struct NOTED {
        const AI::TASKI* strategy = nullptr;
        const AI::TASKI* leaderTask = nullptr;
    };
    std::unordered_map<int, NOTED> noted_;
};

// The group's strategy and its leader's task as the debug log notes them.
std::string GroupTaskLine(PLANES::PLNGROUP& group);

}  // namespace PILOTS
