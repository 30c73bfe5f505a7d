// The groups' side of the plane tasks.

#include "pilots/tasks/plane_tasks.h"

#include "ai/framework/task.h"
#include "core/base/debug_log.h"
#include "pilots/tasks/auto_player.h"
#include "pilots/tasks/task_bases.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/tasks/wingman_command.h"
#include "planes/core/plane.h"

namespace PILOTS {

// Joins flight groups to their tasks: it starts and stops the task services, passes group events
// to the strategy on top of the stack, and steps that strategy. Each step also compares the
// strategy and the leader's task with the pair last noted for that group number, and logs only a
// change. Stop undoes Start in reverse order and forgets the noted pairs, so a later start logs
// the groups afresh.
void PLANE_TASKS::Start() {
    StartPlaneTasks();
    StartWingmanCommand();
    StartAutoPlayerCommand();
}

void PLANE_TASKS::Stop() {
    StopAutoPlayerCommand();
    StopWingmanCommand();
    StopPlaneTasks();
    noted_.clear();
}

void PLANE_TASKS::PostTaskMessage(AI::UNITI& unit, int value, PLANES::PLNGROUP& sender) {
    if (value == kCodeJoinedGroup || value == kCodeLeftGroup)
        DebugLogPrintf(nullptr, "Flight group %d: %s %s\n", sender.Number(), unit.GetName(),
                       value == kCodeJoinedGroup ? "joined" : "left");
    else
        DebugLogPrintf(nullptr, "Flight group %d: %s told %d\n", sender.Number(), unit.GetName(), value);
    // The message carries a pointer to this local, so the code can be read through it only during
    // the call. The unit goes as sender and the group as subject.
    int code = value;
    sender.TopTask()->OnMessage(AI::TaskCodeMessage(), &code, &unit, &sender);
}

void PLANE_TASKS::PushIdleTask(AI::UNITI& unit) {
    unit.PushTaskOfKind(AI::kTaskKindNone, nullptr);
}

// Returns true when the group is left with nothing but its idle task.
bool PLANE_TASKS::UpdateTopTask(PLANES::PLNGROUP& group) {
    AI::TASKI* top = group.TopTask();
    if (IsIdleTask(top))
        return true;
    top->Factory().UpdateTask(top, &group);
    NoteNames(group);
    // The top is read again because the update may have ended or replaced the task fetched above.
    return IsIdleTask(group.TopTask());
}

PLANES::GROUP_ACTING_TASK PLANE_TASKS::ActingTask(const AI::UNITI& unit) {
    PLANES::GROUP_ACTING_TASK acting;
    int kind = 0;
    const void* target = nullptr;
    if (!unit.FindActiveTask(kind, target))
        return acting;
    acting.kind = kind;
    // An acting task may have no target; then hasTarget keeps its default. The untyped pointer is
    // read as a unit, so FindActiveTask must give nothing else.
    if (const auto* marked = static_cast<const AI::UNITI*>(target)) {
        acting.hasTarget = true;
        acting.targetPosition = marked->GetPosition();
        acting.targetAiKind = marked->GetAIKind();
    }
    return acting;
}

std::string GroupTaskLine(PLANES::PLNGROUP& group) {
    std::string line = std::string("strategy ") + group.GetTaskName() + " leader task ";
    const PLANES::PLANE* leader = group.Leader();
    line += leader != nullptr ? leader->AI::UNITI::GetTaskName() : "none";
    return line;
}

void PLANE_TASKS::NoteNames(PLANES::PLNGROUP& group) {
    const PLANES::PLANE* leader = group.Leader();
    const NOTED now{group.TopTask(), leader != nullptr ? leader->AI::UNITI::TopTask() : nullptr};
    // A group seen for the first time gets an entry of two nulls, so its first real strategy
    // counts as a change.
    NOTED& last = noted_[group.Number()];
    if (now.strategy == last.strategy && now.leaderTask == last.leaderTask)
        return;
    last = now;
    DebugLogPrintf(nullptr, "Flight group %d: %s\n", group.Number(), GroupTaskLine(group).c_str());
}

}  // namespace PILOTS
