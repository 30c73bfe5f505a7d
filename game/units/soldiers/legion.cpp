/*
 * Groups soldiers into legions and carries each legion from activation to deletion. The order of
 * members_ decides the leader and the numbering, so joining and leaving go through AddSoldier and
 * RemoveSoldier. Destroy takes a legion off the active list and queues it on the dead one;
 * ProcessLegions later deletes the queued legions and then measures the active ones. SendToPoints
 * feeds new soldiers and legions into this cycle, and NewSoldierPoints makes points in the form it
 * takes.
 */
#include "units/soldiers/legion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ai/framework/task.h"
#include "ai/framework/unit_tree.h"
#include "ai/ground/marker_units.h"
#include "ai/ground/scene_unit.h"
#include "ai/guns/gun_scatter.h"
#include "units/soldiers/soldier_types.h"
#include "units/soldiers/soldier_unit.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_tables.h"

namespace AI {

namespace {

// The loaded world's scenes, through their units.
class WORLD_SCENES final : public SOLDIER_SCENES {
public:
    UNITI* NearestScene(const VECTOR3& p) override {
        UNITI* best = nullptr;
        float bestSquared = 0;
        for (const auto& scene : TERRAIN_WORLD::WorldTables().scenes) {
            // Scenes are skipped when their handle finds no unit, since the caller needs a unit to
            // target.
            UNITI* unit = scene != nullptr ? UNIT_TREE::Find(scene->unitHandle) : nullptr;
            if (unit == nullptr)
                continue;
            const VECTOR3 c = unit->GetPosition();
            // Height is ignored, and squares are compared because only the order of the distances
            // matters.
            const float squared = (c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y);
            if (best == nullptr || squared < bestSquared)
                best = unit, bestSquared = squared;
        }
        return best;
    }
};

WORLD_SCENES worldScenes;
SOLDIER_SCENES* installedScenes = &worldScenes;

// The index is the side number, so the order must match the sides' numbering.
constexpr const char* kSideTypes[SOLDIER_TYPE_RECORD::kSides] = {"soldier-us", "soldier-gb", "soldier-su",
                                                                 "soldier-ge", "soldier-jp"};
// This is 1260 m, added to a scene's own radius when a new legion looks for something to attack.
constexpr float kSceneReach = 900.0f * 1.4f;

float Distance(const VECTOR3& a, const VECTOR3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

VECTOR3 FormationPlace(int i, int n, const VECTOR3& o, const VECTOR3& d) {
    if (i <= 0)
        return o;
    const int columns = n <= 3 ? 1 : n <= 7 ? 2 : n <= 15 ? 3 : 4;
    // Columns are centred on the leader's line. With n = 10 there are 3 columns: member 1 gets
    // lateral -3.2 and back 3.5, and member 5 gets lateral 0 and back 7. Facing +y, a positive
    // lateral is towards +x.
    const float lateral =
        static_cast<float>((i - 1) % columns) * 3.2f - static_cast<float>(columns - 1) * 1.6f;
    const float back = static_cast<float>((i - 1) / columns + 1) * 3.5f;
    return VECTOR3{o.x + lateral * d.y - back * d.x, o.y - lateral * d.x - back * d.y, o.z - back * d.z};
}

LEGION_SPREAD SpreadOf(const VECTOR3* points, int count) {
    LEGION_SPREAD spread;
    if (count <= 0)
        return spread;
    double sx = 0, sy = 0, sz = 0;
    for (int i = 0; i < count; ++i) sx += points[i].x, sy += points[i].y, sz += points[i].z;
    const double n = static_cast<double>(count);
    const double cx = sx / n, cy = sy / n, cz = sz / n;
    // The second pass needs the finished mean. Points at x = 0 and x = 6 give centre 3 and radius
    // 3.
    double squares = 0;
    for (int i = 0; i < count; ++i) {
        const double dx = points[i].x - cx, dy = points[i].y - cy, dz = points[i].z - cz;
        squares += dx * dx + dy * dy + dz * dz;
    }
    spread.centre = VECTOR3{static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cz)};
    spread.radius = static_cast<float>(std::sqrt(std::max(0.0, squares / n)));
    return spread;
}

std::vector<SOLDIER*>& ActiveSoldiers() {
    static std::vector<SOLDIER*> soldiers;
    return soldiers;
}

std::vector<LEGION*>& ActiveLegions() {
    static std::vector<LEGION*> legions;
    return legions;
}

std::vector<LEGION*>& DeadLegions() {
    static std::vector<LEGION*> legions;
    return legions;
}

void SetSoldierScenes(SOLDIER_SCENES* scenes) {
    installedScenes = scenes != nullptr ? scenes : &worldScenes;
}

LEGION::LEGION(int count, const VECTOR3& position, SOLDIER_TYPE& type, const char* name) : type_(type) {
    centre_ = position;
    for (int i = 0; i < count; ++i) {
        DUMMYUNIT marker;
        // The places are worked out for the full count asked for, even if creation stops early and
        // leaves rear places empty.
        marker.position = FormationPlace(i, count, position, VECTOR3{0, 1, 0});
        SOLDIER* soldier = AsSoldier(type.CreateUnit(&marker, 0, name));
        if (soldier == nullptr)
            break;
        AddSoldier(soldier);
    }
}

LEGION::~LEGION() {
    // Deactivating first clears active_, so removing the last member below does not call Destroy
    // and queue this legion for a second deletion.
    Deactivate();
    std::vector<LEGION*>& dead = DeadLegions();
    dead.erase(std::remove(dead.begin(), dead.end(), this), dead.end());
    while (!members_.empty()) {
        SOLDIER* s = members_.back();
        // The soldier is detached before it is destroyed, so members_ shrinks at each turn and the
        // loop ends.
        RemoveSoldier(s);
        s->Destroy();
    }
}

int LEGION::FillMapRecord(MSNGROUP_MAP_RECORD& record) {
    const SOLDIER* leader = Leader();
    if (leader == nullptr || !active_)
        return 0;
    const TASKI* task = FindActiveTask();
    const int kind = task != nullptr ? task->Kind() : kTaskKindNone;
    const UNITI* target = task != nullptr ? task->GetTarget() : nullptr;
    const VECTOR3 at = leader->GetPosition();
    // Without a target the goal is the leader's own place, so both points of the record coincide.
    const VECTOR3 goal = target != nullptr ? target->GetPosition() : at;
    record.number = Number();
    record.kind = 5;
    record.subKind = kind == kTaskKindGoto ? 1 : kind == kTaskKindAttack ? 2 : 0;
    record.values[0] = (target != nullptr ? target->GetAIKind() : 0) & 7;
    record.values[1] = leader->GetSide() & 7;
    record.members = GetUnitCount();
    record.type = type_.Record().TypeNumber() & 0xFF;
    record.points[0][0] = goal.x, record.points[0][1] = goal.y;
    record.points[1][0] = at.x, record.points[1][1] = at.y;
    return 1;
}

void LEGION::AddSoldier(SOLDIER* s) {
    if (s->legion_ == this)
        return;
    // Leaving the old legion comes first because RemoveSoldier clears the leader flag and legion
    // pointer that are set below.
    if (s->legion_ != nullptr)
        s->legion_->RemoveSoldier(s);
    members_.push_back(s);
    const int count = static_cast<int>(members_.size());
    // This number counts from 1 and lasts until the next Process, which renumbers the members from
    // 0.
    s->indexInLegion = count;
    s->leader = count == 1;
    s->PushTaskOfKind(0, nullptr);
    s->legion_ = this;
    const float n = static_cast<float>(count);
    const VECTOR3 p = s->GetPosition();
    // The centre moves as a running mean without a new pass over the members: three members
    // centred at x = 10 and a fourth at 18 give (3 * 10 + 18) / 4 = 12. For the first member the
    // old centre has weight 0.
    centre_ = VECTOR3{((n - 1) * centre_.x + p.x) / n, ((n - 1) * centre_.y + p.y) / n,
                      ((n - 1) * centre_.z + p.z) / n};
}

void LEGION::RemoveSoldier(SOLDIER* s) {
    const auto found = std::find(members_.begin(), members_.end(), s);
    if (found == members_.end())
        return;
    // Watchers are told while the soldier is still a member and his legion pointer still holds.
    // The loop runs over a copy, so a watcher may unregister itself during the call.
    for (LEAVE_WATCHER* watcher : std::vector<LEAVE_WATCHER*>(watchers_)) watcher->SoldierLeaving(*this, *s);
    members_.erase(std::find(members_.begin(), members_.end(), s));
    s->legion_ = nullptr;
    s->leader = false;
    // The front member takes over the lead, which changes nothing unless the leader was the one
    // who left. An active legion that loses its last member is queued for deletion instead.
    if (!members_.empty())
        members_.front()->leader = true;
    else if (active_)
        Destroy();
}

void LEGION::AddLeaveWatcher(LEAVE_WATCHER* watcher) {
    if (std::find(watchers_.begin(), watchers_.end(), watcher) == watchers_.end())
        watchers_.push_back(watcher);
}

void LEGION::RemoveLeaveWatcher(LEAVE_WATCHER* watcher) {
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), watcher), watchers_.end());
}

void LEGION::Process() {
    std::vector<VECTOR3> points;
    points.reserve(members_.size());
    int index = 0;
    for (SOLDIER* s : members_) {
        s->indexInLegion = index++;
        points.push_back(s->GetPosition());
    }
    // An empty legion keeps its last centre and radius, which also avoids a division by zero.
    if (points.empty())
        return;
    const LEGION_SPREAD spread = SpreadOf(points.data(), static_cast<int>(points.size()));
    centre_ = spread.centre;
    radius_ = spread.radius;
}

int LEGION::GetSide() const {
    // The -1 of an empty legion is no valid side, so shifting by it must be avoided when building
    // a mask.
    return members_.empty() ? -1 : members_.front()->GetSide();
}

VECTOR3 LEGION::GetDirection() const {
    return members_.empty() ? VECTOR3{0, 1, 0} : members_.front()->GetDirection();
}

std::uint32_t LEGION::GetEnemyMask() const {
    return members_.empty() ? 0u : members_.front()->GetEnemyMask();
}

UNITFACTORYI* LEGION::GetInfo() const {
    return &type_;
}

UNITI* LEGION::GetLeader() {
    return Leader();
}

UNITI* LEGION::GetFirstMember() const {
    return Leader();
}

UNITI* LEGION::GetLastMember() const {
    return members_.empty() ? nullptr : members_.back();
}

SOLDIER* LEGION::NextOf(const SOLDIER* s) const {
    const auto found = std::find(members_.begin(), members_.end(), s);
    // A soldier who is not in this legion gives null, just as the last one does.
    return found == members_.end() || found + 1 == members_.end() ? nullptr : *(found + 1);
}

SOLDIER* LEGION::PrevOf(const SOLDIER* s) const {
    const auto found = std::find(members_.begin(), members_.end(), s);
    return found == members_.end() || found == members_.begin() ? nullptr : *(found - 1);
}

void LEGION::Activate() {
    if (active_)
        return;
    active_ = true;
    dead_ = false;
    ActiveLegions().push_back(this);
    // Members are activated from a copy, so a change of membership during the calls cannot upset
    // the loop.
    for (SOLDIER* s : std::vector<SOLDIER*>(members_)) s->Activate();
    Process();
}

void LEGION::Deactivate() {
    if (!active_)
        return;
    // This and the task change run while the legion is still listed and active.
    NotifyGunTargetRemoved();
    PushTaskOfKind(0, nullptr);
    std::vector<LEGION*>& list = ActiveLegions();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    active_ = false;
    for (SOLDIER* s : std::vector<SOLDIER*>(members_)) s->Deactivate();
}

void LEGION::Destroy() {
    // The dead_ flag keeps a legion from being queued twice and so deleted twice. Deletion itself
    // waits for ProcessLegions, so a caller such as RemoveSoldier can return into a living object.
    if (dead_)
        return;
    Deactivate();
    dead_ = true;
    DeadLegions().push_back(this);
}

LEGION* FindNearestLegion(const VECTOR3& p, std::uint32_t sideMask, const LEGION* except) {
    LEGION* best = nullptr;
    float bestSquared = 0;
    for (LEGION* legion : ActiveLegions()) {
        if (legion == except || legion->Leader() == nullptr)
            continue;
        const int side = legion->Leader()->GetSide();
        // The range test must come before the shift, which is undefined for a negative count or
        // one of 32 and above.
        if (side < 0 || side > 31 || (sideMask & (1u << side)) == 0)
            continue;
        const float dx = legion->Centre().x - p.x, dy = legion->Centre().y - p.y;
        const float squared = dx * dx + dy * dy;
        if (best == nullptr || squared < bestSquared)
            best = legion, bestSquared = squared;
    }
    return best;
}

void LEGION::SendToPoints(int side, int value1, int value2, std::vector<VECTOR3> points) {
    if (side < 0 || side >= SOLDIER_TYPE_RECORD::kSides)
        return;
    const char* name = kSideTypes[side];
    SOLDIER_TYPE* type = SoldierTypes().Find(name);
    if (type == nullptr)
        return;
    LEGION* current = nullptr;
    while (!points.empty()) {
        const VECTOR3 p = points.back();
        points.pop_back();
        DUMMYUNIT marker;
        marker.position = p;
        // The last legion is kept while the points stay near it, so neighbouring points fill the
        // same one. A new search is made only beyond 850 m of its centre, which itself shifts as
        // soldiers join.
        if (current == nullptr || Distance(current->Centre(), p) > kReinforceReach)
            current = FindNearestLegion(p, 1u << side, nullptr);
        // The search compares distances in (x, y), but this test includes height, so the nearest
        // legion can still be too far and a new one is raised.
        if (current != nullptr && Distance(current->Centre(), p) <= kReinforceReach) {
            if (SOLDIER* s = AsSoldier(type->CreateUnit(&marker, 0, name))) {
                s->dispatchKey[0] = value1, s->dispatchKey[1] = value2;
                s->Activate();
                current->AddSoldier(s);
            }
            continue;
        }
        auto* legion = dynamic_cast<LEGION*>(type->CreateUnit(&marker, 1, name));
        if (legion == nullptr) {
            current = nullptr;
            continue;
        }
        legion->Activate();
        UNITI* scene = installedScenes != nullptr ? installedScenes->NearestScene(legion->Centre()) : nullptr;
        // A new legion stays only if the scene is in reach and the attack task is accepted with 0.
        // For a scene of radius 200 the limit is 1460 m. Otherwise the legion is queued for
        // deletion and the next point searches afresh.
        if (scene == nullptr ||
            scene->GetRadius() + kSceneReach < Distance(legion->Centre(), scene->GetPosition()) ||
            legion->PushTaskOfKind(kTaskKindAttack, scene) != 0) {
            legion->Destroy();
            current = nullptr;
            continue;
        }
        current = legion;
    }
}

void ProcessLegions() {
    std::vector<LEGION*> dead;
    // The list is swapped out first because each destructor erases its legion from DeadLegions,
    // which would disturb a loop over that list.
    dead.swap(DeadLegions());
    for (LEGION* legion : dead) delete legion;
    for (LEGION* legion : std::vector<LEGION*>(ActiveLegions())) legion->Process();
}

void EndSoldierMission() {
    for (LEGION* legion : std::vector<LEGION*>(ActiveLegions())) legion->Destroy();
    // This deletes the legions at once, and their destructors destroy the members, before the loop
    // below deals with the soldiers still listed.
    ProcessLegions();
    // A copy belongs to its session record: it only leaves the game.
    for (SOLDIER* s : std::vector<SOLDIER*>(ActiveSoldiers())) {
        if (s->IsRemote())
            s->Deactivate();
        else
            s->Destroy();
    }
}

std::vector<VECTOR3> NewSoldierPoints(const char* arguments, int* side, const VECTOR3* viewPosition) {
    int s = 0, count = 10;
    float x = 0, y = 0;
    const int read = arguments != nullptr ? std::sscanf(arguments, "%d %d %f %f", &s, &count, &x, &y) : 0;
    *side = std::clamp(s, 0, SOLDIER_TYPE_RECORD::kSides - 1);
    count = std::clamp(count, 1, kMaxLegionSoldiers);
    // All four numbers are needed for a place of their own; "2 5" gives side 2 and five points
    // about the view position, and "2 5 100" ignores the 100. The side is already written even
    // when no points come back.
    if (read < 4) {
        if (viewPosition == nullptr)
            return {};
        x = viewPosition->x, y = viewPosition->y;
    }
    std::vector<VECTOR3> points;
    for (int i = 0; i < count; ++i) {
        // Ten random bits give 0 to 1023, so a draw of 512 means 5 + 175 = 180 m. The angle takes
        // a second draw, where 256 is a quarter turn.
        const float distance = 5.0f + static_cast<float>((GUN_SCATTER::Next() >> 8) & 0x3FF) * 0.341796875f;
        const float angle = static_cast<float>((GUN_SCATTER::Next() >> 8) & 0x3FF) * 6.2831853f / 1024.0f;
        points.push_back(VECTOR3{x + distance * std::cos(angle), y + distance * std::sin(angle), 0.0f});
    }
    return points;
}

}  // namespace AI
