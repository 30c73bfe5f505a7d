/*
 * Keeps ships together as a group that owns its members in order, the front one being the leader
 * whose side, position and heading stand for the whole. Members enter through Join and go through
 * Leave, which keep the leader mark and back pointers right. Activate and Deactivate enter and
 * remove the group in one shared list, which NumberEscorts walks to number the ships of defending
 * groups.
 */
#include "units/ships/ship_group.h"

#include <algorithm>
#include <cstring>

#include "ai/framework/task.h"
#include "units/ships/ship_types.h"

namespace AI {
namespace {

// Made at first use, so it is ready whenever it is asked for. It holds plain pointers, which is
// why a group must deactivate before it is destroyed.
std::vector<SHIPGROUP*>& Active() {
    static std::vector<SHIPGROUP*> groups;
    return groups;
}

}  // namespace

void EmptyShipTasks(UNITI& unit) {
    while (unit.TopTask() != &IdleTask()) unit.PopTask();
}

// ---- one ship ----

SHIP_MEMBER::~SHIP_MEMBER() {
    Deactivate();
    EmptyShipTasks(*this);
    ship_->unit = nullptr;  // the ship's end is no longer the unit's
}

UNITI* SHIP_MEMBER::GetGroup() const {
    return group;
}

UNITI* SHIP_MEMBER::GetNextMember() const {
    return group != nullptr ? group->Next(*this) : nullptr;
}

UNITI* SHIP_MEMBER::GetPrevMember() const {
    return group != nullptr ? group->Prev(*this) : nullptr;
}

// ---- the group ----

SHIPGROUP::SHIPGROUP(int count, const VECTOR3& at, const VECTOR3& direction, SHIPINFO& type,
                     const std::string& name)
    : type_(type) {
    // The first ship starts 550 per ship ahead of the given point, the others in line behind it:
    // three ships start 1650 ahead, and a radius of 40 puts the next one 5 * 40 + 50 = 250 further
    // back.
    const float ahead = 550.0f * static_cast<float>(count);
    VECTOR3 point{at.x + direction.x * ahead, at.y + direction.y * ahead, at.z + direction.z * ahead};
    for (int i = 0; i < count; ++i) {
        auto ship = std::make_unique<SHIP>(type, point, direction);
        if (!name.empty())
            ship->name = name;
        // Read before Join, because the ship's pointer is moved away there.
        const float step = 5.0f * ship->GetRadius() + 50.0f;
        Join(std::make_unique<SHIP_MEMBER>(std::move(ship)));
        point =
            VECTOR3{point.x - direction.x * step, point.y - direction.y * step, point.z - direction.z * step};
    }
}

SHIPGROUP::SHIPGROUP(SHIPINFO& type, std::vector<std::unique_ptr<SHIP>> ships) : type_(type) {
    for (auto& ship : ships) Join(std::make_unique<SHIP_MEMBER>(std::move(ship)));
}

// Members go one by one through Leave, so each departure is announced; the returned pointer is
// dropped, which destroys the member. Deactivating first takes the group off the shared list while
// its members are still there.
SHIPGROUP::~SHIPGROUP() {
    Deactivate();
    EmptyShipTasks(*this);
    while (!members_.empty()) Leave(*members_.front());
}

// An empty group has no leader to ask, so this and the getters below answer with fixed values:
// side -1, the origin, heading along y, no enemies and radius 0.
int SHIPGROUP::GetSide() const {
    return members_.empty() ? -1 : First()->GetSide();
}

VECTOR3 SHIPGROUP::GetPosition() const {
    return members_.empty() ? VECTOR3{0, 0, 0} : First()->GetPosition();
}

VECTOR3 SHIPGROUP::GetDirection() const {
    return members_.empty() ? VECTOR3{0, 1, 0} : First()->GetDirection();
}

std::uint32_t SHIPGROUP::GetEnemyMask() const {
    return members_.empty() ? 0u : First()->Ship().GetEnemyMask();
}

float SHIPGROUP::GetRadius() const {
    return members_.empty() ? 0.0f : First()->GetRadius();
}

SHIP_MEMBER* SHIPGROUP::Next(const SHIP_MEMBER& member) const {
    // Stops one short of the end so that i + 1 stays in range; the last member and a stranger both
    // get null.
    for (std::size_t i = 0; i + 1 < members_.size(); ++i)
        if (members_[i].get() == &member)
            return members_[i + 1].get();
    return nullptr;
}

SHIP_MEMBER* SHIPGROUP::Prev(const SHIP_MEMBER& member) const {
    for (std::size_t i = 1; i < members_.size(); ++i)
        if (members_[i].get() == &member)
            return members_[i - 1].get();
    return nullptr;
}

void SHIPGROUP::Join(std::unique_ptr<SHIP_MEMBER> member) {
    member->group = this;
    // Decided before the member is added, so only a ship joining an empty group becomes leader
    // here.
    member->leader = members_.empty();
    EmptyShipTasks(*member);
    members_.push_back(std::move(member));
}

// Hands the member's ownership to the caller, or null if it is not in this group. The next in line
// becomes leader; when the last one goes, the group drops its tasks and leaves the active list.
std::unique_ptr<SHIP_MEMBER> SHIPGROUP::Leave(SHIP_MEMBER& member) {
    const auto it =
        std::find_if(members_.begin(), members_.end(), [&](const auto& m) { return m.get() == &member; });
    if (it == members_.end())
        return nullptr;
    // Sent while the member is still listed and still points to its group, so receivers can look
    // at both.
    SUBSHIPFROMGROUP event{this, &member};
    GAME::RECEIVER<SUBSHIPFROMGROUP>::Send(event, leaveRing_);
    std::unique_ptr<SHIP_MEMBER> out = std::move(*it);
    members_.erase(
        std::find_if(members_.begin(), members_.end(), [](const auto& m) { return m == nullptr; }));
    if (members_.empty())
        EmptyShipTasks(*this);
    out->group = nullptr;
    out->leader = false;
    if (!members_.empty())
        members_.front()->leader = true;
    else if (active_)
        Deactivate();
    return out;
}

void SHIPGROUP::Activate() {
    // A second call would list the group twice.
    if (active_)
        return;
    active_ = true;
    Active().push_back(this);
    escortCount_ = -1;
}

void SHIPGROUP::Deactivate() {
    if (!active_)
        return;
    NotifyGunTargetRemoved();
    EmptyShipTasks(*this);
    active_ = false;
    auto& groups = Active();
    groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

std::vector<std::unique_ptr<SHIP_MEMBER>> SHIPGROUP::StepTick(float dt) {
    TASKI* top = TopTask();
    if (top != &IdleTask())
        top->Factory().UpdateTask(top, this);
    std::vector<std::unique_ptr<SHIP_MEMBER>> gone;
    for (std::size_t i = 0; i < members_.size();) {
        SHIP_MEMBER& member = *members_[i];
        if (member.StepTick(dt)) {
            ++i;
            continue;
        }
        // The index stays put because Leave closes the gap: if the second of three ships ends, the
        // third moves into its slot and still gets its step in this tick.
        gone.push_back(Leave(member));
    }
    return gone;
}

const std::vector<SHIPGROUP*>& SHIPGROUP::ActiveGroups() {
    return Active();
}

// Clears all numbers and counts before handing out any, since escorts and the groups they defend
// are listed in no set order. Numbers run on across escorts of one group: two escorts of 2 and 3
// ships get 0 to 1 and 2 to 4. Ships that defend no ship group keep -1.
void SHIPGROUP::NumberEscorts() {
    for (SHIPGROUP* group : Active())
        for (auto& member : group->members_) member->formationIndex = -1;
    for (SHIPGROUP* group : Active()) group->escortCount_ = 0;
    for (SHIPGROUP* escort : Active()) {
        TASKI* top = escort->TopTask();
        if (top->Kind() != kTaskKindDefence)
            continue;
        SHIPGROUP* defended = AsShipGroup(top->GetTarget());
        if (defended == nullptr)
            continue;
        for (auto& member : escort->members_) member->formationIndex = defended->escortCount_++;
    }
}

int SHIPGROUP::FillMapRecord(MSNGROUP_MAP_RECORD& record) {
    const SHIP_MEMBER* first = First();
    // Returns 0 with the record untouched when there is nothing to show.
    if (first == nullptr || !active_)
        return 0;
    const TASKI* task = FindActiveTask();
    const int kind = task != nullptr ? task->Kind() : kTaskKindNone;
    const UNITI* target = task != nullptr ? task->GetTarget() : nullptr;
    const VECTOR3 at = first->GetPosition();
    // Without a target the aim is the group's own position, so both points coincide.
    const VECTOR3 aim = target != nullptr ? target->GetPosition() : at;
    record.number = Number();
    // Finding the word at position 0 makes this a test of the name's beginning; the word further
    // in does not count.
    record.kind = first->Ship().name.rfind("uboat", 0) == 0 ? 6 : 4;
    record.subKind = kind == kTaskKindGoto      ? 1
                     : kind == kTaskKindAttack  ? 2
                     : kind == kTaskKindDefence ? 3
                                                : 0;
    // Only the low three bits are kept, so a side of -1 is written as 7.
    record.values[0] = (target != nullptr ? target->GetAIKind() : 0) & 7;
    record.values[1] = first->GetSide() & 7;
    record.members = GetUnitCount();
    record.type = type_.record.NetTypeCode() & 0xFF;
    record.points[0][0] = aim.x, record.points[0][1] = aim.y;
    record.points[1][0] = at.x, record.points[1][1] = at.y;
    return 1;
}

// The class name stands in for a type check, so the cast holds only as long as no other class
// reports this name.
SHIPGROUP* AsShipGroup(UNITI* unit) {
    return unit != nullptr && std::strcmp(unit->GetClassName(), "SHIPGROUP") == 0
               ? static_cast<SHIPGROUP*>(unit)
               : nullptr;
}

}  // namespace AI
