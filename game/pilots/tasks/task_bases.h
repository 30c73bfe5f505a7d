#pragma once

// The bases of plane tasks and group strategies: AI::TASK<TASK_PLANE> and
// AI::TASK<TASK_GROUP> over the framework's task, and their factories
// AI::TASKFACTORY<TASK_PLANE> and AI::TASKFACTORY<TASK_GROUP>, which hand
// each call the unit as a task plane or group. The task messages: the
// framework's task-code message, whose payload is an int code.

#include "ai/framework/task.h"
#include "ai/framework/unit.h"
#include "pilots/tasks/task_units.h"

namespace AI {

template <>
class TASKFACTORY<PILOTS::TASK_PLANE> : public TASKFACTORYI {
public:
    using TASKFACTORYI::TASKFACTORYI;
    void StartTask(TASKI* task, UNITI* unit) override;
    void ResumeTask(TASKI* task, UNITI* unit) override;
    void UpdateTask(TASKI* task, UNITI* unit) override;
    void SuspendTask(TASKI* task, UNITI* unit) override;
    // Finish, then DeleteTask.
    void EndTask(TASKI* task, UNITI* unit) override;
    virtual void DeleteTask(TASKI* task) = 0;
};

template <>
class TASKFACTORY<PILOTS::TASK_GROUP> : public TASKFACTORYI {
public:
    using TASKFACTORYI::TASKFACTORYI;
    void StartTask(TASKI* task, UNITI* unit) override;
    void ResumeTask(TASKI* task, UNITI* unit) override;
    void UpdateTask(TASKI* task, UNITI* unit) override;
    void SuspendTask(TASKI* task, UNITI* unit) override;
    void EndTask(TASKI* task, UNITI* unit) override;
    virtual void DeleteTask(TASKI* task) = 0;
};

}  // namespace AI

namespace PILOTS {

using PLANE_TASK = AI::TASK<TASK_PLANE>;
using GROUP_TASK = AI::TASK<TASK_GROUP>;
using PLANE_TASKFACTORY = AI::TASKFACTORY<TASK_PLANE>;
using GROUP_TASKFACTORY = AI::TASKFACTORY<TASK_GROUP>;

// The task message codes.
enum TASK_CODE : int {
    kCodeLeftGroup = 1,
    kCodeJoinedGroup = 2,
    kCodeIdle = 3,
    kCodeOutOfAction = 4,
    kCodeMayGoOn = 5,
    kCodeSlowDown = 6,
};

// A task message: its type number and its code.
struct TASK_MESSAGE {
    int type = 0;
    int code = 0;
};
// The message when (type, payload) is a task-code message with a payload.
bool ReadTaskMessage(int type, const void* payload, TASK_MESSAGE& message);

// The task below the unit's top task (the idle task at the bottom).
inline AI::TASKI* TaskBelowTop(const AI::UNITI& unit) {
    return unit.TopTask()->Next();
}
bool IsIdleTask(const AI::TASKI* task);
// "%s (%i) " of the name and the number, in the caller's buffer.
const char* FormatTaskName(char* buffer, int size, const char* name, int number);

}  // namespace PILOTS
