/*
 * Runs tank groups from making to freeing: a column is built tank by tank, handed to a
 * program-wide list by KeepTankGroup, run by RunTankGroupTasks and freed by
 * DeleteQueuedTankGroups. Leaving is split in two: DeleteLater stops and marks the group, and the
 * later pass destroys it, so code still working with the group keeps a live object until then. The
 * first entry of members_ is the leader, and the group's side, place and direction are read from
 * it.
 */
#include "units/tanks/tank_group.h"

#include <algorithm>
#include <cstring>

#include "ai/framework/task.h"
#include "ai/ground/tank_strategy_defence.h"
#include "units/tanks/tank_unit.h"

namespace AI {

namespace {

std::vector<std::unique_ptr<TANKGROUP>>& KeptGroups() {
    static std::vector<std::unique_ptr<TANKGROUP>> groups;
    return groups;
}

}  // namespace

TANKGROUP::TANKGROUP(int count, const VECTOR3& at, const MAKER& make) {
    VECTOR3 p = at;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TANK> tank = make(p);
        if (tank == nullptr)
            break;
        // Read before AddTank takes the tank over, since the pointer is empty after the move. With
        // a forward of (0, 1, 0) and a start at y = 100, three tanks stand at y = 100, 70 and 40.
        const VECTOR3 f = tank->Motion().forward;
        AddTank(std::move(tank));
        p = VECTOR3{p.x - f.x * kColumnSpacing, p.y - f.y * kColumnSpacing, p.z - f.z * kColumnSpacing};
    }
}

TANKGROUP::~TANKGROUP() {
    Deactivate();
    while (TopTask() != nullptr && TopTask()->Kind() != kTaskKindNone) PopTask();
    // Members go last to first, each out of the group before it goes.
    while (!members_.empty()) {
        std::unique_ptr<TANK> tank = std::move(members_.back());
        members_.pop_back();
        tank->SetGroup(nullptr);
        tank->leader = false;
    }
}

void TANKGROUP::AddTank(std::unique_ptr<TANK> tank) {
    if (tank == nullptr)
        return;
    tank->SetGroup(this);
    // Tested before the tank joins members_, so that the first one in becomes leader.
    tank->leader = members_.empty();
    tank->PushTaskOfKind(0, nullptr);
    if (active_)
        tank->Activate();
    members_.push_back(std::move(tank));
}

void TANKGROUP::AddDefenceListener(TANKSTRATEGYDEFENCE& listener) {
    RemoveDefenceListener(listener);
    defenceListeners_.push_back(&listener);
}

void TANKGROUP::RemoveDefenceListener(TANKSTRATEGYDEFENCE& listener) {
    defenceListeners_.erase(std::remove(defenceListeners_.begin(), defenceListeners_.end(), &listener),
                            defenceListeners_.end());
}

std::unique_ptr<TANK> TANKGROUP::RemoveTank(TANK& tank) {
    auto it = std::find_if(members_.begin(), members_.end(), [&](const auto& m) { return m.get() == &tank; });
    if (it == members_.end())
        return nullptr;
    // A copy, because OnTankLeft may add or remove listeners while the loop runs.
    const std::vector<TANKSTRATEGYDEFENCE*> listeners = defenceListeners_;
    for (TANKSTRATEGYDEFENCE* listener : listeners) listener->OnTankLeft(*this, tank);
    // Searched again because a listener may have changed members_, which would leave the old
    // iterator invalid.
    it = std::find_if(members_.begin(), members_.end(), [&](const auto& m) { return m.get() == &tank; });
    if (it == members_.end())
        return nullptr;
    // The tank stays owned by the group here, so a null answer does not mean that it was no
    // member.
    if (members_.size() <= 1 && active_) {
        DeleteLater();
        return nullptr;
    }
    std::unique_ptr<TANK> out = std::move(*it);
    members_.erase(it);
    out->SetGroup(nullptr);
    out->leader = false;
    if (!members_.empty())
        members_.front()->leader = true;
    return out;
}

TANK* TANKGROUP::NextAfter(const TANK& tank) const {
    // Written as i + 1 < size so that an empty group gives no round instead of an unsigned
    // underflow.
    for (std::size_t i = 0; i + 1 < members_.size(); ++i)
        if (members_[i].get() == &tank)
            return members_[i + 1].get();
    return nullptr;
}

void TANKGROUP::DeleteLater() {
    Deactivate();
    queued_ = true;
}

int TANKGROUP::GetSide() const {
    return members_.empty() ? -1 : members_.front()->GetSide();
}

VECTOR3 TANKGROUP::GetPosition() const {
    return members_.empty() ? VECTOR3{0, 0, 0} : members_.front()->GetPosition();
}

VECTOR3 TANKGROUP::GetDirection() const {
    return members_.empty() ? VECTOR3{0, 1, 0} : members_.front()->GetDirection();
}

std::uint32_t TANKGROUP::GetEnemyMask() const {
    return members_.empty() ? 0u : members_.front()->GetEnemyMask();
}

UNITI* TANKGROUP::GetFirstMember() const {
    return members_.empty() ? nullptr : members_.front().get();
}

UNITI* TANKGROUP::GetLastMember() const {
    return members_.empty() ? nullptr : members_.back().get();
}

void TANKGROUP::Activate() {
    if (active_)
        return;
    active_ = true;
    for (const auto& tank : members_) tank->Activate();
}

void TANKGROUP::Deactivate() {
    if (!active_)
        return;
    // Cleared first, so a nested call made by one of the steps below returns at once.
    active_ = false;
    NotifyGunTargetRemoved();
    PushTaskOfKind(0, nullptr);
    for (const auto& tank : members_) tank->Deactivate();
}

void DeleteQueuedTankGroups() {
    auto& groups = KeptGroups();
    // Queued groups are moved to this local list and their emptied entries erased before
    // freed.clear() runs the destructors, so a destructor that comes back to the kept list finds
    // no null entry and no loop under way.
    std::vector<std::unique_ptr<TANKGROUP>> freed;
    for (auto& group : groups)
        if (group->IsQueuedForDeletion())
            freed.push_back(std::move(group));
    groups.erase(std::remove(groups.begin(), groups.end(), nullptr), groups.end());
    freed.clear();
}

TANKGROUP& KeepTankGroup(std::unique_ptr<TANKGROUP> group) {
    KeptGroups().push_back(std::move(group));
    return *KeptGroups().back();
}

void DeleteAllTankGroups() {
    for (auto& group : KeptGroups()) group->DeleteLater();
    DeleteQueuedTankGroups();
}

void RunTankGroupTasks() {
    // The count is taken beforehand, so groups kept during the pass wait for the next one; the
    // second test covers a list that shrinks meanwhile. An index is used since an added group may
    // move the vector's storage.
    const std::size_t count = KeptGroups().size();
    for (std::size_t i = 0; i < count && i < KeptGroups().size(); ++i) {
        TANKGROUP& group = *KeptGroups()[i];
        TASKI* top = group.TopTask();
        if (!group.IsQueuedForDeletion() && top != nullptr && top != &IdleTask())
            top->Factory().UpdateTask(top, &group);
    }
}

int KeptTankGroupCount() {
    return static_cast<int>(KeptGroups().size());
}

TANKGROUP* AsTankGroup(UNITI* unit) {
    // Ten characters take in the ending zero of the nine-letter name, so a longer name such as
    // TANKGROUPS does not match.
    return unit != nullptr && std::strncmp(unit->GetClassName(), "TANKGROUP", 10) == 0
               ? static_cast<TANKGROUP*>(unit)
               : nullptr;
}

}  // namespace AI
