// The plane and group task factories' calls, the task messages.

#include "pilots/tasks/task_bases.h"

#include <cstdio>
#include <cstring>

namespace AI {

namespace {

// Turns the framework's calls on a bare unit into calls on a typed plane or group task. Each
// factory method wraps the unit in a reference, and the task's method runs only if that yields a
// plane or group; otherwise the call is dropped. The task is cast without a check, so a factory
// must be given only tasks of its own kind. Ending a task also disposes of it through the concrete
// factory. The helpers below read task messages, tell unit classes apart and format names.
template <class REF, class F>
void With(UNITI* unit, F&& call) {
    REF ref(unit);
    if (ref.get() != nullptr)
        call(ref.get());
}

PILOTS::PLANE_TASK* PlaneTask(TASKI* task) {
    return static_cast<PILOTS::PLANE_TASK*>(task);
}

PILOTS::GROUP_TASK* GroupTask(TASKI* task) {
    return static_cast<PILOTS::GROUP_TASK*>(task);
}

}  // namespace

void TASKFACTORY<PILOTS::TASK_PLANE>::StartTask(TASKI* task, UNITI* unit) {
    With<PILOTS::TASK_PLANE_REF>(unit, [&](PILOTS::TASK_PLANE* p) { PlaneTask(task)->Start(p); });
}

void TASKFACTORY<PILOTS::TASK_PLANE>::ResumeTask(TASKI* task, UNITI* unit) {
    With<PILOTS::TASK_PLANE_REF>(unit, [&](PILOTS::TASK_PLANE* p) { PlaneTask(task)->Resume(p); });
}

void TASKFACTORY<PILOTS::TASK_PLANE>::UpdateTask(TASKI* task, UNITI* unit) {
    With<PILOTS::TASK_PLANE_REF>(unit, [&](PILOTS::TASK_PLANE* p) { PlaneTask(task)->Update(p); });
}

void TASKFACTORY<PILOTS::TASK_PLANE>::SuspendTask(TASKI* task, UNITI* unit) {
    With<PILOTS::TASK_PLANE_REF>(unit, [&](PILOTS::TASK_PLANE* p) { PlaneTask(task)->Suspend(p); });
}

void TASKFACTORY<PILOTS::TASK_PLANE>::EndTask(TASKI* task, UNITI* unit) {
    With<PILOTS::TASK_PLANE_REF>(unit, [&](PILOTS::TASK_PLANE* p) { PlaneTask(task)->Finish(p); });
    // Stands outside the wrapped call, so the task is disposed of even when the unit yields no
    // plane and Finish was skipped. It comes last because Finish still uses the task.
    DeleteTask(task);
}

void TASKFACTORY<PILOTS::TASK_GROUP>::StartTask(TASKI* task, UNITI* unit) {
    With<PILOTS::TASK_GROUP_REF>(unit, [&](PILOTS::TASK_GROUP* g) { GroupTask(task)->Start(g); });
}

void TASKFACTORY<PILOTS::TASK_GROUP>::ResumeTask(TASKI* task, UNITI* unit) {
    With<PILOTS::TASK_GROUP_REF>(unit, [&](PILOTS::TASK_GROUP* g) { GroupTask(task)->Resume(g); });
}

void TASKFACTORY<PILOTS::TASK_GROUP>::UpdateTask(TASKI* task, UNITI* unit) {
    With<PILOTS::TASK_GROUP_REF>(unit, [&](PILOTS::TASK_GROUP* g) { GroupTask(task)->Update(g); });
}

void TASKFACTORY<PILOTS::TASK_GROUP>::SuspendTask(TASKI* task, UNITI* unit) {
    With<PILOTS::TASK_GROUP_REF>(unit, [&](PILOTS::TASK_GROUP* g) { GroupTask(task)->Suspend(g); });
}

void TASKFACTORY<PILOTS::TASK_GROUP>::EndTask(TASKI* task, UNITI* unit) {
    With<PILOTS::TASK_GROUP_REF>(unit, [&](PILOTS::TASK_GROUP* g) { GroupTask(task)->Finish(g); });
    DeleteTask(task);
}

}  // namespace AI

namespace PILOTS {

bool ReadTaskMessage(int type, const void* payload, TASK_MESSAGE& message) {
    // On false the caller's message is left as it was.
    if (payload == nullptr || type != AI::TaskCodeMessage())
        return false;
    message.type = type;
    message.code = *static_cast<const int*>(payload);
    return true;
}

bool IsIdleTask(const AI::TASKI* task) {
    // Null counts as idle too, so callers need not test for it first.
    return task == nullptr || task == &AI::IdleTask();
}

const char* FormatTaskName(char* buffer, int size, const char* name, int number) {
    // A name too long for the buffer is cut short but still terminated, provided size is above
    // zero. "Landing" with 2 gives "Landing (2) ", trailing space included.
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s (%i) ", name, number);
    return buffer;
}

bool IsPlaneUnit(const AI::UNITI* unit) {
    // An exact match on the class name; null is simply not a plane.
    return unit != nullptr && std::strcmp(unit->GetClassName(), "PLANE") == 0;
}

bool IsGroupUnit(const AI::UNITI* unit) {
    return unit != nullptr && std::strcmp(unit->GetClassName(), "PLNGROUP") == 0;
}

}  // namespace PILOTS
