// The group's patrol of an area.

#include "pilots/tasks/patrol.h"

#include <algorithm>
#include <cmath>

#include "ai/framework/unit_tree.h"
#include "ai/guns/gun_target.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/air_combat.h"
#include "pilots/tasks/group_strategy.h"
#include "pilots/tasks/task_registry.h"
#include "planes/core/plane.h"

namespace PILOTS {

namespace {

constexpr int kScanPerStep = 10;
constexpr int kHeldSteps = 75;

std::vector<AI::UNITI*> ProgramPlanes() {
    std::vector<AI::UNITI*> planes;
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes()) planes.push_back(plane);
    return planes;
}

bool IsAirTarget(AI::UNITI& unit) {
    const auto* entry = dynamic_cast<const AI::TARGET_ENTRY*>(unit.GetGunTarget());
    return entry != nullptr && entry->IsRegistered() && entry->Kind() == AI::TARGET_KIND::kAir;
}

float Flat(const VECTOR3& a, const VECTOR3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

float Distance(const VECTOR3& a, const VECTOR3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Spent: low on fuel, out of weapons, or out of the fight.
bool IsSpent(AI::UNITI* unit) {
    TASK_PLANE_REF plane(unit);
    if (plane.get() == nullptr)
        return true;
    const TASK_PLANE_FACTS f = plane.get()->Facts();
    return HasSpentWeapons(f) || f.outOfFight;
}

bool IsFlying(AI::UNITI* unit) {
    TASK_PLANE_REF plane(unit);
    return plane.get() != nullptr && plane.get()->Pilot().State().flightState == 1;
}

}  // namespace

PATROL_PLANE_LIST& PatrolPlaneList() {
    static PATROL_PLANE_LIST list = &ProgramPlanes;
    return list;
}

PLNSTRATEGYPATROL::PLNSTRATEGYPATROL(AI::TASKFACTORYI& factory, const VECTOR3& at, float r)
    : GROUP_TASK(factory), centre(at), radius(r), leaderFactory_(*this), leaderTask_(leaderFactory_, *this) {}

const char* PLNSTRATEGYPATROL::GetName() const {
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "Patrol", phase);
}

AI::TASKI* PLNSTRATEGYPATROL::LEADER_FACTORY::CreateTask(AI::UNITI*, void*) {
    return &owner_.leaderTask_;
}

void PLNSTRATEGYPATROL::Start(TASK_GROUP* group) {
    group_ = &group->Unit();
    Suspend(group);
    arrived = true;
    target = cursor = 0;
    phase = -1;
    count = 0;
    throttleBias = 0.0f;
}

void PLNSTRATEGYPATROL::Resume(TASK_GROUP* group) {
    Start(group);
    phase = 0;
}

void PLNSTRATEGYPATROL::Finish(TASK_GROUP* group) {
    Suspend(group);
    if (AI::TASKFACTORYI* home = TaskFactoryRoles().ret2Base)
        home->PushTask(&group->Unit(), nullptr);
}

void PLNSTRATEGYPATROL::Suspend(TASK_GROUP* group) {
    ClearMemberTasks(*group);
}

void PLNSTRATEGYPATROL::OnMessage(int type, void* payload, AI::UNITI* sender, AI::UNITI*) {
    TASK_MESSAGE message;
    if (!ReadTaskMessage(type, payload, message) || sender == nullptr)
        return;
    if (message.code == kCodeOutOfAction) {
        TASK_GROUP_REF group(sender->GetGroup());
        if (group.get() != nullptr)
            TakeOutOfAction(*group.get(), *sender);
    } else if (message.code == kCodeMayGoOn && group_ != nullptr) {
        AI::UNITI* leader = group_->GetFirstMember();
        if (leader != nullptr && !MayContinue(leader->GetPosition(), sender->GetPosition()))
            *static_cast<int*>(payload) = 0;
    }
}

bool PLNSTRATEGYPATROL::EndedForSpent(TASK_GROUP& group) {
    int failing = 0;
    for (int i = 1; i < group.MemberCount(); ++i) failing += IsSpent(group.Member(i)) ? 1 : 0;
    if (!IsSpent(group.Member(0)) && failing < (group.MemberCount() + 1) / 2)
        return false;
    group.Unit().PopTask();
    return true;
}

void PLNSTRATEGYPATROL::Update(TASK_GROUP* group) {
    group_ = &group->Unit();
    AI::UNITI* leader = group->Member(0);
    if (leader == nullptr) {
        group->Unit().PopTask();
        return;
    }
    if (phase >= 0) {
        if (EndedForSpent(*group))
            return;
        if (IsIdle(*leader))
            leaderFactory_.PushTask(leader, nullptr);
    }
    switch (phase) {
        case -1: {
            phase = 0;  // a patrol may always depart
            TASK_PLANE_REF plane(leader);
            if (plane.get() != nullptr)
                plane.get()->SetGroupFormation(6);
            return;
        }
        case 0:
            for (int i = 1; i < group->MemberCount(); ++i)
                if (AI::TASKFACTORYI* wingman = TaskFactoryRoles().fly2Wingman)
                    wingman->PushTask(group->Member(i), nullptr);
            phase = 1;
            return;
        case 1:
            if (IsFlying(leader) && IsFlying(group->Member(group->MemberCount() - 1)))
                phase = 2;
            break;
        default:
            break;
    }
    Search(*group);
}

void PLNSTRATEGYPATROL::Search(TASK_GROUP& group) {
    const float r = radius + 2000.0f;
    AI::UNITI* leader = group.Member(0);
    const VECTOR3 L = leader->GetPosition();
    AI::UNITI* held = target != 0 ? AI::UNIT_TREE::Find(target) : nullptr;
    if (held != nullptr && !IsAirTarget(*held))
        held = nullptr;
    ++count;
    float limit = 8.0f * r;
    if (held != nullptr) {
        limit = std::max(limit, Distance(held->GetPosition(), centre));
    } else {
        count = 0;
        limit = 16.0f * r;
    }
    const std::vector<AI::UNITI*> planes = PatrolPlaneList()();
    const std::size_t n = planes.size();
    std::size_t at = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (planes[i]->Handle() == cursor)
            at = i + 1;
    for (int k = 0; k < kScanPerStep && n > 0; ++k) {
        AI::UNITI* p = planes[(at + static_cast<std::size_t>(k)) % n];
        cursor = p->Handle();
        const VECTOR3 P = p->GetPosition();
        if (!IsAirTarget(*p) || !leader->IsEnemyOf(*p) || Distance(P, centre) > r || Distance(P, L) >= limit)
            continue;
        held = p;
        limit = Distance(P, L);
    }
    target = held != nullptr ? held->Handle() : 0;
    if (held == nullptr || count <= kHeldSteps || !AcceptTarget(L, held->GetPosition()))
        return;
    AI::UNITI* attacked = held->GetGroup() != nullptr ? held->GetGroup() : held;
    if (AI::TASKFACTORYI* attack = FindPlaneTaskFactory("ATTACKPLANEBYGROUPFACTORY"))
        attack->PushTask(&group.Unit(), attacked);
}

bool PLNSTRATEGYPATROL::NextDestination(TASK_PLANE& plane) {
    if (!arrived)
        return true;
    const AI::UNITI& leader = plane.Unit();
    const VECTOR3 P = leader.GetPosition();
    float v[2] = {P.x - centre.x, P.y - centre.y};
    if (std::hypot(v[0], v[1]) < 100.0f) {
        const PILOT_PLANE_STATE& s = plane.Pilot().State();
        const VECTOR3 f = SwapUpNorth(s.nose), side = SwapUpNorth(s.side);
        v[0] = f.x;
        v[1] = f.y;
        if (std::fabs(v[0]) + std::fabs(v[1]) < 0.1f) {
            v[0] = side.x;
            v[1] = side.y;
        }
    }
    const float length = std::hypot(v[0], v[1]);
    if (length > 0.0f) {
        v[0] *= radius / length;
        v[1] *= radius / length;
    }
    const bool clockwise = v[0] * v[1] < 0.0f || v[1] * P.x - v[0] * P.y > 0.0f;
    destination = clockwise ? VECTOR3{centre.x + v[1], centre.y - v[0], centre.z}
                            : VECTOR3{centre.x - v[1], centre.y + v[0], centre.z};
    tolerance = 200.0f;
    arrived = false;
    return true;
}

bool PLNSTRATEGYPATROL::AcceptTarget(const VECTOR3& L, const VECTOR3& T) const {
    const float d = Flat(L, centre);
    if (d > radius + 10000.0f)
        return false;
    const float toward =
        (L.x - T.x) * (L.x - centre.x) + (L.y - T.y) * (L.y - centre.y) + (L.z - T.z) * (L.z - centre.z);
    return toward > 0.0f || d <= radius + 2500.0f;
}

bool PLNSTRATEGYPATROL::MayContinue(const VECTOR3& L, const VECTOR3& T) const {
    return (Flat(L, centre) <= radius + 10000.0f && Flat(T, centre) <= radius + 10000.0f) ||
           Flat(T, centre) <= radius + 7000.0f;
}

void PLNSTRATEGYPATROL::LEADER_TASK::Update(TASK_PLANE* plane) {
    if (!owner_.NextDestination(*plane)) {
        if (AI::UNITI* group = plane->Unit().GetGroup())
            group->PopTask();
        return;
    }
    owner_.arrived = FlyTowards(*plane, owner_.destination, owner_.tolerance, owner_.throttleBias);
}

int PATROLFACTORY::Refuse(AI::UNITI* unit, void* param) {
    auto* marker = static_cast<AI::UNITI*>(param);
    if (marker == nullptr || marker == unit || unit == nullptr || unit->IsEnemyOf(*marker) ||
        !IsGroupUnit(unit))
        return 2;
    TASK_PLANE_REF first(unit->GetFirstMember());
    return first.get() != nullptr && first.get()->Facts().planeClass <= 1 ? 0 : 2;
}

AI::TASKI* PATROLFACTORY::CreateTask(AI::UNITI* unit, void* param) {
    TASK_GROUP_REF group(unit);
    auto* marker = static_cast<AI::UNITI*>(param);
    if (Refuse(unit, param) != 0 || group.get() == nullptr)
        return nullptr;
    group.get()->SelectTaskLoadout(1, true);
    TASK_PLANE_REF leader(group.get()->Member(0));
    VECTOR3 c = marker->GetPosition();
    const float ground = leader.get()->Pilot().GroundHeightAt(c.x, c.y);
    c.z = std::max(c.z, ground + 2000.0f);
    return new PLNSTRATEGYPATROL(*this, c, std::max(marker->GetRadius(), 5000.0f));
}

}  // namespace PILOTS
