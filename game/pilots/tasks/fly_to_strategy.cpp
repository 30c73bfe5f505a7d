// The group's fly-to strategy and its factory.

#include "pilots/tasks/fly_to_strategy.h"

#include <cstring>

#include "pilots/tasks/group_strategy.h"
#include "pilots/tasks/task_registry.h"

namespace PILOTS {

namespace {

// Flies a group along a route, with the leader steering and the other members given the follow
// task. The leader's task reports through the shared arrived flag; the group's update reads it and
// either moves on to the next waypoint or ends the strategy. Both work on the same waypoint list
// and index. The leader's task is a part of the strategy object, so its factory hands out that one
// object and deletes nothing. An order given to a marker adds a point to a group's route instead
// of making a task.
AI::DUMMYUNIT& WaypointMarker() {
    static AI::DUMMYUNIT marker;
    return marker;
}

}  // namespace

PLNSTRATEGYFLYTOORG3::LEADER_FACTORY::LEADER_FACTORY(PLNSTRATEGYFLYTOORG3& owner) : owner_(owner) {
    SetKind(AI::kTaskKindGoto);
}

AI::TASKI* PLNSTRATEGYFLYTOORG3::LEADER_FACTORY::CreateTask(AI::UNITI*, void*) {
    return &owner_.leaderTask_;
}

PLNSTRATEGYFLYTOORG3::PLNSTRATEGYFLYTOORG3(PLNGROUPFLYTOFACTORY& factory, const VECTOR3& first,
                                           float tolerance)
    : GROUP_TASK(factory), leaderFactory_(*this), leaderTask_(leaderFactory_, *this) {
    waypoints[0] = first;
    tolerances[0] = tolerance;
}

// The route may grow while it is flown: a one-point route given a second point before arrival
// becomes a loop.
bool PLNSTRATEGYFLYTOORG3::Append(const VECTOR3& point, float tolerance) {
    if (count >= kMaxWaypoints)
        return false;
    waypoints[count] = point;
    tolerances[count] = tolerance;
    ++count;
    return true;
}

void PLNSTRATEGYFLYTOORG3::Start(TASK_GROUP* group) {
    // Clears the members first, since the single leader task object must not be pushed while it is
    // still on the leader's stack.
    Suspend(group);
    arrived = false;
    if (AI::UNITI* leader = group->Member(0))
        leaderFactory_.PushTask(leader, nullptr);
    AI::TASKFACTORYI* follow = TaskFactoryRoles().fly2Wingman;
    for (int i = 1; AI::UNITI* member = group->Member(i); ++i)
        if (follow != nullptr)
            follow->PushTask(member, nullptr);
    throttleBias = 0.0f;
}

void PLNSTRATEGYFLYTOORG3::Update(TASK_GROUP* group) {
    AI::UNITI& unit = group->Unit();
    if (!MayGoOn(*this, nullptr)) {
        unit.PopTask();
        return;
    }
    AI::UNITI* leader = group->Member(0);
    if (arrived) {
        bool done = count == 1;
        if (!done && leader != nullptr) {
            TASK_PLANE_REF plane(leader);
            if (plane.get() != nullptr) {
                const TASK_PLANE_FACTS f = plane.get()->Facts();
                // Tested on arrival only, so a leg once begun is flown out. With a full load of
                // 1000 the route ends below 200.
                done = f.fuel < 0.2f * f.fullFuel || f.flightSeconds > 2400.0f;
            }
        }
        if (done) {
            unit.PopTask();
            return;
        }
        // Wraps to the start: three waypoints are flown 0, 1, 2, 0.
        current = current + 1 < count ? current + 1 : 0;
        // Without this the next update would take the new waypoint as reached too.
        arrived = false;
    }
    if (leader != nullptr && IsIdle(*leader))
        leaderFactory_.PushTask(leader, nullptr);
}

void PLNSTRATEGYFLYTOORG3::Finish(TASK_GROUP* group) {
    FinishGroupStrategy(*group);
}

void PLNSTRATEGYFLYTOORG3::Suspend(TASK_GROUP* group) {
    ClearMemberTasks(*group);
}

void PLNSTRATEGYFLYTOORG3::OnMessage(int type, void* payload, AI::UNITI* sender, AI::UNITI*) {
    TASK_MESSAGE message;
    if (!ReadTaskMessage(type, payload, message))
        return;
    if (message.code == kCodeSlowDown) {
        // Lowers the fly-to throttle from 0.75 to 0.70 until the leader's task or the strategy
        // starts again.
        throttleBias = -0.05f;
    } else if (message.code == kCodeOutOfAction && sender != nullptr) {
        // The group's own unit stands for it here.
        TASK_GROUP_REF group(sender->GetGroup());
        if (group.get() != nullptr)
            TakeOutOfAction(*group.get(), *sender);
    }
}

AI::UNITI* PLNSTRATEGYFLYTOORG3::GetTarget() const {
    // One marker serves all strategies, so the result holds only until the next call, whichever
    // strategy makes it.
    AI::DUMMYUNIT& marker = WaypointMarker();
    marker.position = waypoints[current];
    return &marker;
}

void PLNSTRATEGYFLYTOORG3::LEADER_TASK::Start(TASK_PLANE* plane) {
    VECTOR3& point = owner_.waypoints[owner_.current];
    // Replaces the waypoint's height in the route itself, so steering and GetTarget both see the
    // cruise altitude.
    point.z = FlyToAltitude(point, *plane, nullptr);
    PLNTASKFLYTO::Start(plane);
    owner_.throttleBias = 0.0f;
}

void PLNSTRATEGYFLYTOORG3::LEADER_TASK::Update(TASK_PLANE* plane) {
    const int at = owner_.current;
    // Does not pop the task on arrival; the group's update decides what follows.
    owner_.arrived = FlyTowards(*plane, owner_.waypoints[at], owner_.tolerances[at], owner_.throttleBias);
}

// ---- the factory ----

int PLNGROUPFLYTOFACTORY::Refuse(AI::UNITI* unit, void* param) {
    if (unit == nullptr || param == nullptr)
        return 2;
    // Here the roles are swapped: the marker is the unit ordered and the group is the parameter.
    if (IsGroupUnit(static_cast<AI::UNITI*>(param)) && std::strcmp(unit->GetClassName(), "DUMMY") == 0)
        return 0;
    return IsGroupUnit(unit) ? 0 : 2;
}

AI::TASKI* PLNGROUPFLYTOFACTORY::CreateTask(AI::UNITI* unit, void* param) {
    auto* target = static_cast<AI::UNITI*>(param);
    if (IsGroupUnit(unit))
        return new PLNSTRATEGYFLYTOORG3(*this, target->GetPosition(),
                                        target->GetRadius() + unit->GetRadius());
    AI::UNITI& group = *target;
    // A group without a route first gets one that starts at its own position. That push comes back
    // into CreateTask with the group as unit and takes the branch above.
    if (&group.TopTask()->Factory() != this && PushTask(&group, &group) != 0)
        return nullptr;
    // Asked again after the push, because the cast holds only for a task of this factory.
    if (&group.TopTask()->Factory() == this)
        static_cast<PLNSTRATEGYFLYTOORG3*>(group.TopTask())
            ->Append(unit->GetPosition(), group.GetRadius() + unit->GetRadius());
    return nullptr;
}

void PLNGROUPFLYTOFACTORY::DeleteTask(AI::TASKI* task) {
    delete static_cast<PLNSTRATEGYFLYTOORG3*>(task);
}

}  // namespace PILOTS
