// The group strategies' shared behaviour.

#include "pilots/tasks/group_strategy.h"

#include <cmath>

#include "ai/ground/marker_units.h"
#include "pilots/tasks/task_bases.h"
#include "pilots/tasks/task_registry.h"

namespace PILOTS {

// Empties members' stacks, hands orders to a whole group and winds a group strategy down, working
// on the TASK_GROUP it is given and keeping no state between calls. Pushing kTaskKindNone on a
// member clears its stack, so new orders have to follow that push. The loop ends at the first
// empty member slot.
void ClearMemberTasks(TASK_GROUP& group) {
    for (int i = 0; AI::UNITI* member = group.Member(i); ++i)
        member->PushTaskOfKind(AI::kTaskKindNone, nullptr);
}

void FinishGroupStrategy(TASK_GROUP& group) {
    ClearMemberTasks(group);
    AI::UNITI& unit = group.Unit();
    // Only a group left with its idle task is sent home; an older order still on the stack takes
    // over instead.
    if (!IsIdleTask(unit.TopTask()))
        return;
    if (AI::TASKFACTORYI* home = TaskFactoryRoles().ret2Base)
        home->PushTask(&unit, nullptr);
}

void StartInFormation(TASK_GROUP& group) {
    ClearMemberTasks(group);
    TASK_PLANE_REF leader(group.Member(0));
    if (leader.get() != nullptr)
        leader.get()->SetGroupFormation(0);
    AI::TASKFACTORYI* wingman = TaskFactoryRoles().fly2Wingman;
    for (int i = 1; wingman != nullptr && i < group.MemberCount(); ++i)
        wingman->PushTask(group.Member(i), nullptr);
}

bool PushGroupFlyTo(TASK_GROUP& group, const VECTOR3& at, float radius) {
    AI::TASKFACTORYI* flyTo = FindPlaneTaskFactory("PLNGROUPFLYTOFACTORY");
    AI::DUMMYUNIT point;
    point.position = at;
    point.radius = radius;
    point.direction = VECTOR3{0.0f, 1.0f, 0.0f};
    return flyTo != nullptr && flyTo->PushTask(&group.Unit(), &point) == 0;
}

bool MayGoOn(const AI::TASKI& self, AI::UNITI* sender) {
    int code = kCodeMayGoOn;
    // The order below answers by writing through the pointer to code. The patrol writes 0 to
    // refuse; an order that leaves the 5 alone has agreed.
    self.Next()->OnMessage(AI::TaskCodeMessage(), &code, sender, nullptr);
    return code == kCodeMayGoOn;
}

void TakeOutOfAction(TASK_GROUP& group, AI::UNITI& plane) {
    // Who led must be read before the removal, because slot 0 can hold another plane afterwards.
    const bool led = group.Member(0) == &plane;
    group.RemovePlane(plane);
    group.PutOutOfAction(plane);
    if (!led)
        return;
    if (AI::UNITI* next = group.Member(0))
        next->PopTask();
}

bool IsIdle(const AI::UNITI& unit) {
    return IsIdleTask(unit.TopTask());
}

float HorizontalToward(const VECTOR3& from, const VECTOR3& to, float u[2]) {
    u[0] = to.x - from.x, u[1] = to.y - from.y;
    const float d = std::hypot(u[0], u[1]);
    // When both points share x and y the distance is 0 and u stays zero, so it is no unit vector
    // then.
    if (d > 0.0f)
        u[0] /= d, u[1] /= d;
    return d;
}

void OrderEveryMember(TASK_GROUP& group, const char* factoryName, void* param) {
    AI::TASKFACTORYI* factory = FindPlaneTaskFactory(factoryName);
    for (int i = 0; i < group.MemberCount(); ++i) {
        AI::UNITI* member = group.Member(i);
        member->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        if (factory != nullptr)
            factory->PushTask(member, param);
    }
}

bool AnyMemberAttacks(const TASK_GROUP& group) {
    for (int i = 0; i < group.MemberCount(); ++i) {
        const AI::TASKI* top = group.Member(i)->TopTask();
        if (top != nullptr && top->Kind() == AI::kTaskKindAttack)
            return true;
    }
    return false;
}

}  // namespace PILOTS
