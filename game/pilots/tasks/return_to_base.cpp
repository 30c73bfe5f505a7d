// The return-to-base strategy.

#include "pilots/tasks/return_to_base.h"

#include <algorithm>
#include <cmath>

#include "ai/framework/unit_tree.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/group_strategy.h"
#include "pilots/tasks/task_registry.h"
#include "world/terrain_world/airfields.h"

namespace PILOTS {

namespace {

// Brings a group home in numbered phases, with one small step for each Update. Plan sets the
// leader's first destination, or goes straight to phase 4 when there is no leader plane or
// airfield. Follow then visits one member a call and gives idle ones something to fly, while
// LEADER_TASK::Update moves the phase on as the leader arrives. HandOutLandings walks the members
// again from the leader, and phase 4 only reports. The strategy and the leader's task work on the
// same destination, tolerance, current and phase.
const TERRAIN_WORLD::AIRFIELD* AirfieldOf(AI::UNITI* unit) {
    TASK_PLANE_REF plane(unit);
    return plane.get() != nullptr ? plane.get()->Pilot().Airfield() : nullptr;
}

// Out of action: status bits 0x1F00 or out of the fight.
bool OutOfAction(AI::UNITI& unit) {
    TASK_PLANE_REF plane(&unit);
    if (plane.get() == nullptr)
        return true;
    return (plane.get()->Pilot().State().statusFlags & 0x1F00u) != 0 || plane.get()->Facts().outOfFight;
}

std::uint32_t HandleOf(AI::UNITI* unit) {
    return unit != nullptr ? unit->Handle() : 0;
}

}  // namespace

// A distance of 40000 gives 8000; 20000 gives 4000, raised to 7000; 60000 gives 12000, cut to
// 9500. Plan asks only from 11000 up, so the shortfall stays below the distance and the waypoint
// does not fall behind the leader.
float ReturnWaypointShortfall(float d) {
    return std::clamp(0.2f * d, 7000.0f, 9500.0f);
}

PLNSTRATEGYRET2BASE::PLNSTRATEGYRET2BASE(PLNGROUPRET2BASEFACTORY& factory)
    : GROUP_TASK(factory), leaderFactory_(*this), leaderTask_(leaderFactory_, *this) {}

const char* PLNSTRATEGYRET2BASE::GetName() const {
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "Ret2Base", phase);
}

// Null both for 0 and for a handle the unit tree does not find. Follow then starts again at the
// first member, while HandOutLandings takes it as the end of its walk.
AI::UNITI* PLNSTRATEGYRET2BASE::Current() const {
    return current != 0 ? AI::UNIT_TREE::Find(current) : nullptr;
}

void PLNSTRATEGYRET2BASE::Update(TASK_GROUP* group) {
    switch (phase) {
        case 0:
            Plan(*group);
            return;
        case 1:
        case 2:
            Follow(*group);
            return;
        case 3:
            HandOutLandings(*group);
            return;
        default:
            ReportWhenHome(*group);
            return;
    }
}

void PLNSTRATEGYRET2BASE::ReportWhenHome(TASK_GROUP& group) {
    const int count = group.MemberCount();
    AI::UNITI* last = count > 0 ? group.Member(count - 1) : nullptr;
    if (last != nullptr && IsIdle(*last))
        last->ReportToCreator();
}

void PLNSTRATEGYRET2BASE::Plan(TASK_GROUP& group) {
    AI::UNITI* leader = group.Member(0);
    const TERRAIN_WORLD::AIRFIELD* field = AirfieldOf(leader);
    TASK_PLANE_REF plane(leader);
    if (field == nullptr || plane.get() == nullptr) {
        phase = 4;
        return;
    }
    tolerance = 300.0f;
    destination = field->origin;
    float d = 0.0f;
    destination.z = FlyToAltitude(destination, *plane.get(), &d);
    // A leader already this near skips the first waypoint: phase 2 then flies to the field's own x
    // and y at the altitude just worked out.
    if (d < 11000.0f) {
        phase = 2;
        plane.get()->SetGroupFormation(5);
        return;
    }
    const VECTOR3 at = leader->GetPosition();
    const float ux = destination.x - at.x, uy = destination.y - at.y;
    const float l = std::hypot(ux, uy);
    const float m = ReturnWaypointShortfall(d);
    if (l > 0.0f) {
        destination.x -= m * ux / l;
        destination.y -= m * uy / l;
    }
    phase = 1;
}

void PLNSTRATEGYRET2BASE::Follow(TASK_GROUP& group) {
    AI::UNITI* member = Current();
    if (member == nullptr)
        member = group.Member(0);
    if (member == nullptr)
        return;
    // A unit that has changed group since the last step would lead the walk along its new group,
    // so the walk restarts from the first member.
    if (member->GetGroup() != &group.Unit()) {
        current = 0;
        return;
    }
    if (OutOfAction(*member)) {
        // The next handle is read before the report, so the walk does not depend on what the
        // report does to this member.
        current = HandleOf(member->GetNextMember());
        member->ReportToCreator();
        return;
    }
    if (IsIdle(*member)) {
        if (member == group.Member(0))
            leaderFactory_.PushTask(member, nullptr);
        else if (AI::TASKFACTORYI* wingman = TaskFactoryRoles().fly2Wingman)
            wingman->PushTask(member, nullptr);
    }
    // The push may have ended the phase: the landings start with the leader.
    if (phase >= 3)
        return;
    // Once phase 3 has begun, current names the leader, set by LEADER_TASK::Update; without the
    // check above, this line would move it on and the leader would miss its landing.
    current = HandleOf(member->GetNextMember());
}

void PLNSTRATEGYRET2BASE::HandOutLandings(TASK_GROUP&) {
    AI::UNITI* member = Current();
    if (member == nullptr) {
        current = 0;
        phase = 4;
        return;
    }
    member->PopTask();
    if (AI::TASKFACTORYI* landing = TaskFactoryRoles().landing)
        landing->PushTask(member, nullptr);
    current = HandleOf(member->GetNextMember());
}

void PLNSTRATEGYRET2BASE::EndLeaderTask(TASK_GROUP& group) {
    // Only the strategy's own task is popped; a landing or another task on top of the leader's
    // stack stays. The leader's task is a member of this object, so it must not outlive it there.
    if (AI::UNITI* leader = group.Member(0))
        if (&leader->TopTask()->Factory() == &leaderFactory_)
            leader->PopTask();
}

AI::TASKI* PLNSTRATEGYRET2BASE::LEADER_FACTORY::CreateTask(AI::UNITI*, void*) {
    return &owner_.leaderTask_;
}

void PLNSTRATEGYRET2BASE::LEADER_TASK::Update(TASK_PLANE* plane) {
    if (!FlyTowards(*plane, owner_.destination, owner_.tolerance, 0.0f))
        return;
    const int a = owner_.phase;
    owner_.phase = a + 1;
    if (a == 1) {
        if (const TERRAIN_WORLD::AIRFIELD* field = plane->Pilot().Airfield()) {
            const VECTOR3 at = plane->Unit().GetPosition();
            const VECTOR3 ref = field->origin;
            const float ux = ref.x - at.x, uy = ref.y - at.y;
            const float l = std::hypot(ux, uy);
            owner_.destination = ref;
            if (l > 0.0f) {
                owner_.destination.x -= 1000.0f * ux / l;
                owner_.destination.y -= 1000.0f * uy / l;
            }
            // Halfway between the plane's altitude and 300 above the field: at 2000 over a field
            // at 100 the result is (100 + 2000 + 300) / 2 = 1200.
            owner_.destination.z =
                (ref.z + static_cast<float>(plane->Pilot().State().altitude) + 300.0f) * 0.5f;
        }
        AI::UNITI* group = plane->Unit().GetGroup();
        if (group != nullptr && group->GetFirstMember() == &plane->Unit())
            plane->SetGroupFormation(5);
        return;
    }
    // The second arrival has set phase 3, so the landings must start from this plane.
    owner_.current = plane->Unit().Handle();
    plane->Unit().PopTask();
}

void PLNSTRATEGYRET2BASE::LEADER_TASK::Finish(TASK_PLANE* plane) {
    plane->Pilot().ResetManeuver();
}

// The task removes itself instead of waiting to be resumed; in phases 1 and 2 Follow pushes it
// again when it finds the leader idle.
void PLNSTRATEGYRET2BASE::LEADER_TASK::Suspend(TASK_PLANE* plane) {
    plane->Pilot().ResetManeuver();
    plane->Unit().PopTask();
}

// ---- the factory ----

int PLNGROUPRET2BASEFACTORY::Refuse(AI::UNITI* unit, void*) {
    if (!IsGroupUnit(unit))
        return 2;
    return IsIdle(*unit) ? 0 : 1;
}

AI::TASKI* PLNGROUPRET2BASEFACTORY::CreateTask(AI::UNITI* unit, void*) {
    if (unit == nullptr || !IsIdle(*unit))
        return nullptr;
    return new PLNSTRATEGYRET2BASE(*this);
}

void PLNGROUPRET2BASEFACTORY::DeleteTask(AI::TASKI* task) {
    delete static_cast<PLNSTRATEGYRET2BASE*>(task);
}

}  // namespace PILOTS
