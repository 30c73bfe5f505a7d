/*
 * Answers script calls by looking a unit up by handle and reading or pushing onto its task stack,
 * with 0 returned when there is no such unit, task or target.
 */
#include "ai/framework/script_task_host.h"

#include "ai/framework/task.h"
#include "ai/framework/unit.h"
#include "ai/framework/unit_tree.h"

namespace AI {

namespace {

// Defence in the TaskKindName table; NAction, which follows it, is refused to scripts.
constexpr int kLastScriptKind = 4;

}  // namespace

int SCRIPT_TASK_HOST::TaskKind(std::uint32_t unit, bool active) {
    const UNITI* found = UNIT_TREE::Find(unit);
    if (found == nullptr || found->TopTask() == nullptr)
        return 0;
    const TASKI* task = active ? found->FindActiveTask() : found->TopTask();
    return task != nullptr ? task->Kind() : 0;
}

int SCRIPT_TASK_HOST::PushTask(std::uint32_t unit, int kind, std::uint32_t target) {
    UNITI* found = UNIT_TREE::Find(unit);
    if (found == nullptr || kind < 0 || kind > kLastScriptKind)
        return 0;
    UNITI* against = target != 0 ? UNIT_TREE::Find(target) : nullptr;
    // The push result is dropped: after a refusal the returned kind is that of the task still on
    // top.
    found->PushTaskOfKind(kind, against);
    return TaskKind(unit, false);
}

std::uint32_t SCRIPT_TASK_HOST::TaskTarget(std::uint32_t unit) {
    const UNITI* found = UNIT_TREE::Find(unit);
    if (found == nullptr || found->TopTask() == nullptr)
        return 0;
    // FindActiveTask falls back to the top task, so it gives no null here.
    const UNITI* target = found->FindActiveTask()->GetTarget();
    return target != nullptr ? target->Handle() : 0;
}

}  // namespace AI
