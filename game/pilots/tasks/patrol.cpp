// The group's patrol of an area.

#include "pilots/tasks/patrol.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ai/framework/unit_tree.h"
#include "ai/guns/gun_target.h"
#include "pilots/pilot_numerics.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/air_combat.h"
#include "pilots/tasks/group_strategy.h"
#include "pilots/tasks/task_registry.h"
#include "planes/core/plane.h"

namespace PILOTS {

namespace {

// Keeps a group flying round an area or near an escorted group while it looks for enemy planes.
// The base class runs the phases and the search, and the patrol and the escort supply the area,
// the next destination and the limits of pursuit. The leader flies a task stored inside the
// strategy, which asks for a destination on each step and writes back whether it has arrived.
// Search pushes an attack on the group's stack, and the attack can ask through OnMessage whether
// it may go on.
constexpr int kScanPerStep = 10;
constexpr int kHeldSteps = 75;

std::vector<AI::UNITI*> ProgramPlanes() {
    std::vector<AI::UNITI*> planes;
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes()) planes.push_back(plane);
    return planes;
}

bool IsAirTarget(AI::UNITI& unit) {
    // A unit without a gun target gives a null cast and so is no air target.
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
    // A missing plane counts as spent, so it weighs toward ending the patrol.
    if (plane.get() == nullptr)
        return true;
    const TASK_PLANE_FACTS f = plane.get()->Facts();
    return HasSpentWeapons(f) || f.outOfFight;
}

bool IsFlying(AI::UNITI* unit) {
    TASK_PLANE_REF plane(unit);
    return plane.get() != nullptr && plane.get()->Pilot().State().flightState == 1;
}

bool IsOnGround(AI::UNITI* unit) {
    TASK_PLANE_REF plane(unit);
    return plane.get() != nullptr && plane.get()->Pilot().State().flightState == 0;
}

float Dot2(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

PATROL_PLANE_LIST& PatrolPlaneList() {
    static PATROL_PLANE_LIST list = &ProgramPlanes;
    // The list is returned by reference, so its source can be exchanged, and Search calls whatever
    // is set at that moment.
    return list;
}

PLNSTRATEGYPATROLBASE::PLNSTRATEGYPATROLBASE(AI::TASKFACTORYI& factory)
    : GROUP_TASK(factory), leaderFactory_(*this), leaderTask_(leaderFactory_, *this) {}

AI::TASKI* PLNSTRATEGYPATROLBASE::LEADER_FACTORY::CreateTask(AI::UNITI*, void*) {
    // Each push hands out the same task object, a member of the strategy. It must be off the
    // leader's stack before the strategy is destroyed.
    return &owner_.leaderTask_;
}

void PLNSTRATEGYPATROLBASE::Start(TASK_GROUP* group) {
    group_ = &group->Unit();
    Suspend(group);
    // With arrived set, the first request for a destination picks a new one instead of flying to
    // an old one.
    arrived = true;
    target = cursor = 0;
    phase = -1;
    count = 0;
    throttleBias = 0.0f;
}

void PLNSTRATEGYPATROLBASE::Resume(TASK_GROUP* group) {
    Start(group);
    // A resumed patrol skips the wait for departure and orders the wingmen again. Start has
    // dropped the held target, so a new one must once more be held for its full time.
    phase = 0;
}

void PLNSTRATEGYPATROLBASE::Finish(TASK_GROUP* group) {
    Suspend(group);
    // The group is sent home here without a look at what else lies on its stack, unlike in
    // FinishGroupStrategy.
    if (AI::TASKFACTORYI* home = TaskFactoryRoles().ret2Base)
        home->PushTask(&group->Unit(), nullptr);
}

void PLNSTRATEGYPATROLBASE::Suspend(TASK_GROUP* group) {
    ClearMemberTasks(*group);
}

void PLNSTRATEGYPATROLBASE::OnMessage(int type, void* payload, AI::UNITI* sender, AI::UNITI*) {
    TASK_MESSAGE message;
    if (!ReadTaskMessage(type, payload, message) || sender == nullptr)
        return;
    if (message.code == kCodeOutOfAction) {
        TASK_GROUP_REF group(sender->GetGroup());
        if (group.get() != nullptr)
            TakeOutOfAction(*group.get(), *sender);
    } else if (message.code == kCodeMayGoOn && group_ != nullptr) {
        AI::UNITI* leader = group_->GetFirstMember();
        // This is the reply to MayGoOn: the payload is the asker's own int, and overwriting its 5
        // with 0 says no.
        if (leader != nullptr && !MayContinue(leader->GetPosition(), sender->GetPosition()))
            *static_cast<int*>(payload) = 0;
    }
}

bool PLNSTRATEGYPATROLBASE::EndedForSpent(TASK_GROUP& group) {
    int failing = 0;
    for (int i = 1; i < group.MemberCount(); ++i) failing += IsSpent(group.Member(i)) ? 1 : 0;
    // A spent leader is enough to end the patrol; otherwise half the group, rounded up, must be
    // spent among the wingmen. That is 2 in a group of four and 1 in a pair. A lone plane depends
    // on itself only.
    if (!IsSpent(group.Member(0)) && failing < (group.MemberCount() + 1) / 2)
        return false;
    group.Unit().PopTask();
    return true;
}

void PLNSTRATEGYPATROLBASE::Update(TASK_GROUP* group) {
    group_ = &group->Unit();
    AI::UNITI* leader = group->Member(0);
    if (leader == nullptr) {
        group->Unit().PopTask();
        return;
    }
    // Neither the check for spent planes nor the leader's order applies while the group still
    // waits to depart.
    if (phase >= 0) {
        if (EndedForSpent(*group))
            return;
        // This also serves a change of leader: TakeOutOfAction pops the next plane's top task, and
        // once that plane is idle it gets the leader's task here.
        if (IsIdle(*leader))
            leaderFactory_.PushTask(leader, nullptr);
    }
    switch (phase) {
        case -1: {
            if (!IsOnGround(leader) || MayDepart(*group))
                phase = 0;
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
            // The first and last members stand for the whole group. Searching does not wait for
            // this, since phase 1 goes on to Search as well.
            if (IsFlying(leader) && IsFlying(group->Member(group->MemberCount() - 1)))
                phase = 2;
            break;
        default:
            break;
    }
    Search(*group);
}

void PLNSTRATEGYPATROLBASE::Search(TASK_GROUP& group) {
    VECTOR3 centre{};
    float r = 0.0f;
    if (!GetSearchArea(centre, r))
        return;
    AI::UNITI* leader = group.Member(0);
    const VECTOR3 L = leader->GetPosition();
    // The target is kept as a handle and looked up on each step, so a plane that has left the
    // world is simply not found.
    AI::UNITI* held = target != 0 ? AI::UNIT_TREE::Find(target) : nullptr;
    if (held != nullptr && !IsAirTarget(*held))
        held = nullptr;
    // This counts the steps in a row that began with a target held. Finding none sets it back to
    // 0, so an attack needs more than 75 such steps.
    ++count;
    // The limit is the distance from the leader that a candidate must beat. With r = 7000 it is
    // 56000 while a target is held, or more if that target is farther from the centre, and 112000
    // while none is.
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
    // The scan goes on after the last plane looked at, ten per step. With 25 planes and the cursor
    // on index 19 it takes 20 to 24 and then 0 to 4. If that plane has gone, it starts from the
    // front.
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
        // Lowering the limit makes the closest of this step's candidates win.
        limit = Distance(P, L);
    }
    target = held != nullptr ? held->Handle() : 0;
    if (held == nullptr || count <= kHeldSteps || !AcceptTarget(L, held->GetPosition()))
        return;
    // A target that belongs to a group is attacked as the whole group.
    AI::UNITI* attacked = held->GetGroup() != nullptr ? held->GetGroup() : held;
    if (AI::TASKFACTORYI* attack = FindPlaneTaskFactory("ATTACKPLANEBYGROUPFACTORY"))
        attack->PushTask(&group.Unit(), attacked);
}

void PLNSTRATEGYPATROLBASE::QuarterTurnRound(const VECTOR3& point, float r, TASK_PLANE& plane) {
    const VECTOR3 P = plane.Unit().GetPosition();
    float v[2] = {P.x - point.x, P.y - point.y};
    // Almost on top of the point the direction from it means little, so the plane's nose is used,
    // or its side when the nose points nearly straight up or down.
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
        v[0] *= r / length;
        v[1] *= r / length;
    }
    const bool clockwise = v[0] * v[1] < 0.0f || v[1] * P.x - v[0] * P.y > 0.0f;
    // The new spot lies a quarter circle on from the plane's bearing, at the point's altitude. For
    // a plane due north and r = 5000 it is 5000 east of the point when clockwise and 5000 west
    // otherwise.
    destination = clockwise ? VECTOR3{point.x + v[1], point.y - v[0], point.z}
                            : VECTOR3{point.x - v[1], point.y + v[0], point.z};
    tolerance = 200.0f;
}

// ---- the patrol ----

PLNSTRATEGYPATROL::PLNSTRATEGYPATROL(AI::TASKFACTORYI& factory, const VECTOR3& at, float r)
    : PLNSTRATEGYPATROLBASE(factory), centre(at), radius(r) {}

const char* PLNSTRATEGYPATROL::GetName() const {
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "Patrol", phase);
}

bool PLNSTRATEGYPATROL::NextDestination(TASK_PLANE& plane) {
    if (!arrived)
        return true;
    QuarterTurnRound(centre, radius, plane);
    arrived = false;
    return true;
}

bool PLNSTRATEGYPATROL::GetSearchArea(VECTOR3& c, float& r) {
    c = centre;
    r = radius + 2000.0f;
    return true;
}

bool PLNSTRATEGYPATROL::AcceptTarget(const VECTOR3& L, const VECTOR3& T) const {
    const float d = Flat(L, centre);
    if (d > radius + 10000.0f)
        return false;
    // The sum is positive when the target lies on the centre's side of the leader. With a radius
    // of 5000 and the leader 9000 east of the centre, a target at 3000 east is taken and one at
    // 12000 east is not. Up to 7500 from the centre the direction does not matter.
    const float toward =
        (L.x - T.x) * (L.x - centre.x) + (L.y - T.y) * (L.y - centre.y) + (L.z - T.z) * (L.z - centre.z);
    return toward > 0.0f || d <= radius + 2500.0f;
}

bool PLNSTRATEGYPATROL::MayContinue(const VECTOR3& L, const VECTOR3& T) const {
    // With a radius of 5000, pursuit goes on while both are within 15000 of the centre, or while
    // the target alone is within 12000.
    return (Flat(L, centre) <= radius + 10000.0f && Flat(T, centre) <= radius + 10000.0f) ||
           Flat(T, centre) <= radius + 7000.0f;
}

void PLNSTRATEGYPATROLBASE::LEADER_TASK::Update(TASK_PLANE* plane) {
    // No destination means the strategy's purpose is gone, so the group's top task is popped and
    // nothing of the owner is used after that.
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
    group.get()->SelectTaskLoadout(1, true, false);
    TASK_PLANE_REF leader(group.get()->Member(0));
    VECTOR3 c = marker->GetPosition();
    const float ground = leader.get()->Pilot().GroundHeightAt(c.x, c.y);
    // The patrol flies at least 2000 above the ground at its centre: a marker at 300 on ground at
    // 300 gives 2300. Its radius is at least 5000.
    c.z = std::max(c.z, ground + 2000.0f);
    return new PLNSTRATEGYPATROL(*this, c, std::max(marker->GetRadius(), 5000.0f));
}

}  // namespace PILOTS

namespace PILOTS {

// ---- the escort ----

PLNSTRATEGYESCORT::PLNSTRATEGYESCORT(AI::TASKFACTORYI& factory, AI::UNITI& group)
    : PLNSTRATEGYPATROLBASE(factory), escorted(&group) {
    // The watcher lets the strategy outlive the group it escorts: on removal the pointer becomes
    // null, and the destructor then has nothing to unregister.
    escorted->AddRemovalWatcher(*this);
}

PLNSTRATEGYESCORT::~PLNSTRATEGYESCORT() {
    if (escorted != nullptr)
        escorted->RemoveRemovalWatcher(*this);
}

void PLNSTRATEGYESCORT::OnGunTargetRemoved(AI::UNITI& unit) {
    if (&unit == escorted)
        escorted = nullptr;
}

const char* PLNSTRATEGYESCORT::GetName() const {
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "Escort", phase);
}

AI::UNITI* PLNSTRATEGYESCORT::EscortedLeader() const {
    return escorted != nullptr ? escorted->GetFirstMember() : nullptr;
}

bool PLNSTRATEGYESCORT::GetSearchArea(VECTOR3& c, float& r) {
    AI::UNITI* leader = EscortedLeader();
    if (leader == nullptr) {
        // Any later request has to choose a new destination, because the old one belonged to a
        // group that has no leader now.
        arrived = true;
        return false;
    }
    c = leader->GetPosition();
    r = 3000.0f;
    return true;
}

bool PLNSTRATEGYESCORT::AcceptTarget(const VECTOR3& L, const VECTOR3&) const {
    AI::UNITI* leader = EscortedLeader();
    // An attack starts only within 4000 of the escorted leader but may go on up to 10000, so a
    // small drift does not break it off.
    return leader != nullptr && Distance(L, leader->GetPosition()) <= 4000.0f;
}

bool PLNSTRATEGYESCORT::MayContinue(const VECTOR3& L, const VECTOR3&) const {
    AI::UNITI* leader = EscortedLeader();
    return leader != nullptr && Distance(L, leader->GetPosition()) <= 10000.0f;
}

bool PLNSTRATEGYESCORT::MayDepart(TASK_GROUP& group) const {
    AI::UNITI* theirs = EscortedLeader();
    TASK_PLANE_REF ours(group.Member(0)), them(theirs);
    if (ours.get() == nullptr || them.get() == nullptr)
        return true;
    // Waiting makes sense only when both groups share an airfield. The escort then holds until the
    // first and last escorted planes fly, or the last one is in its takeoff.
    const TERRAIN_WORLD::AIRFIELD* field = ours.get()->Pilot().Airfield();
    if (field == nullptr || field != them.get()->Pilot().Airfield())
        return true;
    AI::UNITI* last = escorted->GetLastMember();
    if (IsFlying(theirs) && IsFlying(last))
        return true;
    TASK_PLANE_REF lastPlane(last);
    return lastPlane.get() != nullptr && std::strcmp(lastPlane.get()->Pilot().PilotName(), "takeoff") == 0;
}

bool PLNSTRATEGYESCORT::NextDestination(TASK_PLANE& plane) {
    AI::UNITI* leader = EscortedLeader();
    if (leader == nullptr) {
        arrived = true;
        return false;
    }
    TASK_PLANE_REF them(leader);
    if (them.get() == nullptr)
        return false;
    const PILOT_PLANE_STATE& E = them.get()->Pilot().State();
    const VECTOR3 Ev = SwapUpNorth(E.velocity);
    VECTOR3 p = leader->GetPosition();
    // The meeting point is where the escorted leader will be after 20 seconds at its present
    // velocity.
    p = VECTOR3{p.x + 20.0f * Ev.x, p.y + 20.0f * Ev.y, p.z + 20.0f * Ev.z};
    // Until the escorted group is airborne the escort circles at 5000 round that point, 1200 above
    // the ground. A new spot is chosen only on arrival.
    if (IsOnGround(leader) || IsOnGround(escorted->GetLastMember())) {
        if (arrived) {
            p.z = plane.Pilot().GroundHeightAt(p.x, p.y) + 1200.0f;
            QuarterTurnRound(p, 5000.0f, plane);
            throttleBias = 0.0f;
            arrived = false;
        }
        return true;
    }
    return KeepStation(plane, *leader);
}

bool PLNSTRATEGYESCORT::KeepStation(TASK_PLANE& plane, AI::UNITI& leader) {
    TASK_PLANE_REF them(&leader);
    const PILOT_PLANE_STATE& E = them.get()->Pilot().State();
    const PILOT_PLANE_STATE& s = plane.Pilot().State();
    const VECTOR3 Ev = SwapUpNorth(E.velocity), Ef = SwapUpNorth(E.nose), f = SwapUpNorth(s.nose);
    const VECTOR3 at = leader.GetPosition(), L = plane.Unit().GetPosition();
    const VECTOR3 p{at.x + 20.0f * Ev.x, at.y + 20.0f * Ev.y, at.z + 20.0f * Ev.z};
    const VECTOR3 toP{p.x - L.x, p.y - L.y, p.z - L.z};
    const float d = Distance(p, L), dz = toP.z;
    const bool ahead = toP.x * f.x + toP.y * f.y + toP.z * f.z > 0.0f;
    bool check = true;
    std::uint32_t period = 100;
    // When far off, well behind, or less than 500 above the meeting point, the escort reviews its
    // course every 200 steps. Otherwise it holds station and reviews every 100 steps, and only
    // while its nose points against the escorted leader's.
    if (d > 3500.0f || (d > 1500.0f && ahead) || dz > -500.0f) {
        if (d > 4500.0f && escorted != nullptr) {
            int code = kCodeSlowDown;
            escorted->TopTask()->OnMessage(AI::TaskCodeMessage(), &code, &plane.Unit(), escorted);
        }
        // The bias falls as the gap closes: 0.15 from d = 4500 up, 0.10 at 4000 and -0.15 at 1500.
        throttleBias = 0.05f + std::min((d - 3500.0f) * 0.0001f, 0.1f);
        period = 200;
    } else {
        throttleBias = 0.0f;
        check = f.x * Ef.x + f.y * Ef.y + f.z * Ef.z < 0.0f;
    }
    // Setting arrived forces a new destination below. A running maneuver is left to end first, and
    // between reviews the old destination stands.
    if (check && plane.Pilot().CurrentManeuver() == nullptr && s.stepCount % period == 0)
        arrived = true;
    if (!arrived)
        return true;
    destination = p;
    destination.z = std::max(p.z, plane.Pilot().GroundHeightAt(p.x, p.y) + 1000.0f);
    // The escort aims above the escorted group: 600 higher up to d = 4000, then less with
    // distance, 300 at 6000 and nothing from 8000.
    if (d < 4000.0f)
        destination.z += 600.0f;
    else if (d < 8000.0f)
        destination.z += (8000.0f - d) * 0.15f;
    tolerance = 100.0f;
    VECTOR3 u{destination.x - L.x, destination.y - L.y, destination.z - L.z};
    const float length = Distance(destination, L);
    if (length > 0.0f)
        u = VECTOR3{u.x / length, u.y / length, u.z / length};
    const float h = destination.z - L.z;
    // A climb earns extra throttle, 0.1 for 100 to gain. The caps have to come last, so that
    // distance and climb together stay within 0.2, or 0.245 with boost.
    if (h > 50.0f)
        throttleBias = std::min(throttleBias + 0.001f * h, 0.25f);
    throttleBias = std::min(throttleBias, s.hasBoost ? 0.245f : 0.2f);
    float side[2] = {Ef.x, Ef.y};
    FastLength2D(side);
    const float cross = side[0] * u.y - side[1] * u.x;
    // This picks the perpendicular to the escorted leader's course on the side where the
    // destination lies. If that leader flies north and the destination is due west, cross is 1 and
    // turn is (-1, 0), so the point moves 1200 farther west.
    const float turn[2] = {cross >= 0.0f ? -side[1] : side[1], cross >= 0.0f ? side[0] : -side[0]};
    // The point is also led by 10 more seconds of the escorted leader's velocity when the way
    // there runs along its course, and by 15 when it does not.
    const float k = Dot2(u, Ef) >= 0.6f ? 10.0f : 15.0f;
    destination.x += 250.0f * u.x + 1200.0f * turn[0] + k * Ev.x;
    destination.y += 250.0f * u.y + 1200.0f * turn[1] + k * Ev.y;
    destination.z += 250.0f * u.z + k * Ev.z;
    LeaderSteering() = PLNTASKFLYTO::kTurn;
    arrived = false;
    return true;
}

int ESCORTFACTORY::Refuse(AI::UNITI* unit, void* param) {
    auto* escorted = static_cast<AI::UNITI*>(param);
    if (unit == nullptr || escorted == nullptr || unit->IsEnemyOf(*escorted) || !IsGroupUnit(unit) ||
        !IsGroupUnit(escorted))
        return 2;
    AI::UNITI* first = unit->GetFirstMember();
    // Unsuitable units give 2, and groups that lack a fitting first plane give 1. CreateTask takes
    // both as a refusal.
    if (first == nullptr)
        return 1;
    TASK_PLANE_REF plane(first);
    return escorted->GetFirstMember() != nullptr && plane.get() != nullptr &&
                   plane.get()->Facts().planeClass <= 1
               ? 0
               : 1;
}

AI::TASKI* ESCORTFACTORY::CreateTask(AI::UNITI* unit, void* param) {
    TASK_GROUP_REF group(unit);
    if (Refuse(unit, param) != 0 || group.get() == nullptr)
        return nullptr;
    TASK_PLANE_REF first(group.get()->Member(0));
    group.get()->SelectTaskLoadout(1, first.get() != nullptr && first.get()->Pilot().State().fuelUse, false);
    return new PLNSTRATEGYESCORT(*this, *static_cast<AI::UNITI*>(param));
}

}  // namespace PILOTS
