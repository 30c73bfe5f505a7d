#include "planes/core/plane_group.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "ai/framework/unit_factory.h"
#include "base/interfaces.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"

namespace PLANES {

PLANE_GROUP_TASKS::~PLANE_GROUP_TASKS() = default;

namespace {

constexpr int kLengthData = 352;  // the type's flight-model data: length
constexpr int kSpanData = 356;    // and span
constexpr float kStartSpacing = 30.0f;

// Without the AI's tasks a group stays idle.
struct NO_GROUP_TASKS : PLANE_GROUP_TASKS {
    void PostTaskMessage(AI::UNITI&, int, PLNGROUP&) override {}
    void PushIdleTask(AI::UNITI&) override {}
    // True reads as finished, so Regulate can take the group off its list.
    bool UpdateTopTask(PLNGROUP&) override { return true; }
    GROUP_ACTING_TASK ActingTask(const AI::UNITI&) override { return {}; }
};

PLANE_GROUP_TASKS& Tasks() {
    if (GAME::IsInstalled<PLANE_GROUP_TASKS>())
        return GAME::Use<PLANE_GROUP_TASKS>();
    static NO_GROUP_TASKS none;
    return none;
}

// Finds a plane's group without searching the groups. The entry must go before the plane is
// deleted, or a dead pointer stays behind as a key.
std::unordered_map<const PLANE*, PLNGROUP*>& Groups() {
    static std::unordered_map<const PLANE*, PLNGROUP*> groups;
    return groups;
}

// The order matters: DeleteEmptyGroups looks at the tail alone.
std::vector<PLNGROUP*>& ActiveGroups() {
    static std::vector<PLNGROUP*> active;
    return active;
}

void Unlink(PLNGROUP* group) {
    auto& active = ActiveGroups();
    active.erase(std::remove(active.begin(), active.end(), group), active.end());
}

// The placeholder the factory makes each plane for.
struct PLACEHOLDER : AI::UNITI {
    VECTOR3 at;
    explicit PLACEHOLDER(const VECTOR3& p) : at(p) {}
    const char* GetName() const override { return "Dummy"; }
    int GetSide() const override { return -1; }
    VECTOR3 GetPosition() const override { return at; }
};

}  // namespace

PLNGROUP::PLNGROUP(int count, const VECTOR3& at, AI::UNITFACTORYI* factory, const char* unitName)
    : AI::REGULABLE<PLNGROUP>(*this), factory_(factory) {
    count = std::min(count, kMaxMembers);
    PLACEHOLDER place(at);
    for (int i = 0; i < count && factory_ != nullptr; ++i) {
        PLANE* plane = AsPlane(factory_->CreateUnit(&place, 0, unitName));
        if (plane == nullptr)
            break;
        // A plane that lands at another airfield than the leader's goes back to the factory and
        // ends the filling, so the group can hold fewer planes than asked for.
        if (!members_.empty() && plane->Airfield() != Leader()->Airfield()) {
            factory_->DestroyUnit(plane);
            break;
        }
        AddMember(*plane);
        const VECTOR3 forward = plane->GetForward();
        // Each further plane is made 30 behind the one before, along that plane's heading: facing
        // +y from y = 100, the places are 100, 70 and 40.
        place.at = VECTOR3{place.at.x - kStartSpacing * forward.x, place.at.y - kStartSpacing * forward.y,
                           place.at.z - kStartSpacing * forward.z};
    }
}

PLNGROUP::~PLNGROUP() {
    // Must come before the members are removed: RemoveMember puts a group that empties while
    // active back into the active list, which would leave a pointer to a deleted group there.
    Deactivate();
    DetachAll();
    Unlink(this);
    while (!members_.empty()) {
        PLANE* plane = members_.front();
        // Taken out before it is destroyed, while the task messages can still reach it and its map
        // entry can be erased.
        RemoveMember(*plane);
        if (factory_ != nullptr)
            factory_->DestroyUnit(plane);
        else
            delete plane;
    }
    LeaveList();
}

int PLNGROUP::GetSide() const {
    return members_.empty() ? -1 : Leader()->Side();
}

VECTOR3 PLNGROUP::GetPosition() const {
    return members_.empty() ? VECTOR3{0.0f, 0.0f, 0.0f} : Leader()->GetPosition();
}

AI::UNITI* PLNGROUP::GetFirstMember() const {
    return members_.empty() ? nullptr : members_.front();
}

AI::UNITI* PLNGROUP::GetLastMember() const {
    return members_.empty() ? nullptr : members_.back();
}

void PLNGROUP::OnTaskStackChanged() {
    // Regulate takes a group off the list once its tasks are done; a new task brings it back here.
    if (Active() && !InRegulationList())
        JoinList();
}

bool PLNGROUP::CanInterruptTask() const {
    if (!Active() || members_.empty())
        return true;
    return Leader()->CanInterruptTask();
}

bool PLNGROUP::Active() const {
    const auto& active = ActiveGroups();
    return std::find(active.begin(), active.end(), this) != active.end();
}

void PLNGROUP::Activate() {
    if (Active())
        return;
    ActiveGroups().push_back(this);
    // Walks a copy, so the loop stays valid if activating a plane changes the members.
    for (PLANE* plane : std::vector<PLANE*>(members_)) plane->Activate();
    JoinList();
}

void PLNGROUP::Deactivate() {
    if (!Active())
        return;
    Tasks().PushIdleTask(*this);
    Unlink(this);
    for (PLANE* plane : std::vector<PLANE*>(members_)) plane->Deactivate();
    // Tasks aimed at the group drop it.
    NotifyGunTargetRemoved();
}

void PLNGROUP::AddMember(PLANE& plane) {
    // A plane is in one group at a time. Adding a present member again takes it out first and puts
    // it at the end.
    if (PLNGROUP* old = GroupOf(plane))
        old->RemoveMember(plane);
    members_.push_back(&plane);
    Groups()[&plane] = this;
    // Sent once the plane is recorded as a member; RemoveMember sends its message before the
    // erasure, so in both cases GroupOf still finds this group.
    Tasks().PostTaskMessage(plane, 2, *this);
    if (!Active())
        return;
    MoveToListTail();
    if (!plane.InWorld())
        plane.Activate();
}

void PLNGROUP::ReportOutOfAction(PLANE& plane) {
    Tasks().PostTaskMessage(plane, 4, *this);
}

void PLNGROUP::RemoveMember(PLANE& plane) {
    const int index = IndexOf(plane);
    // IndexOf gives the member count for a stranger, so removing a plane that is not in the group
    // does nothing.
    if (index >= MemberCount())
        return;
    Tasks().PostTaskMessage(plane, 1, *this);
    members_.erase(members_.begin() + index);
    Groups().erase(&plane);
    Tasks().PushIdleTask(plane);
    if (!members_.empty()) {
        // Set after every removal, so when the leader goes its successor is marked.
        Leader()->groupLeader = true;
        return;
    }
    if (!Active())
        return;
    // Emptied while active: to the tail, where the next frame deletes it.
    Tasks().PushIdleTask(*this);
    DetachAll();
    Unlink(this);
    // Unlinked first, so the group stands in the list just once. It is not deleted here, since
    // this method and its callers are still working on it.
    ActiveGroups().push_back(this);
}

bool PLNGROUP::Step() {
    if (!Active())
        return true;
    return Tasks().UpdateTopTask(*this);
}

void PLNGROUP::Regulate() {
    SetCurrent(this);
    CallRegulators();
    // Step comes first in the condition, so the tasks advance even while regulators remain; the
    // group leaves the list only when both are done.
    if (Step() && !HasRegulators())
        LeaveList();
    SetCurrent(nullptr);
}

bool PLNGROUP::GetGroupInfo(PLANE_GROUP_INFO& info) const {
    const PLANE* leader = Leader();
    if (leader == nullptr || !Active())
        return false;
    info.side = leader->Side();
    info.kind = leader->planeClass >= 2 ? 3 : 2;
    info.typeCode = leader->TypeInfo().record.networkCode;
    info.members = MemberCount();
    info.leader = leader->GetPosition();
    // Without a target the leader's own position stands in, so both map points coincide.
    info.target = info.leader;
    info.number = Number();
    info.task = PLANE_GROUP_INFO::kNoTask;
    info.targetAiKind = 0;
    const GROUP_ACTING_TASK task = Tasks().ActingTask(*leader);
    switch (task.kind) {
        case GROUP_ACTING_TASK::kGoTo:
            info.task = PLANE_GROUP_INFO::kGoToTask;
            break;
        case GROUP_ACTING_TASK::kAttack:
            info.task = PLANE_GROUP_INFO::kAttackTask;
            break;
        case GROUP_ACTING_TASK::kDefence:
            info.task = PLANE_GROUP_INFO::kDefenceTask;
            break;
        default:
            return true;
    }
    if (task.hasTarget) {
        info.target = task.targetPosition;
        info.targetAiKind = task.targetAiKind;
    }
    return true;
}

// The map's fields: kind, the task as the sub-kind, the target's AI kind and
// the leader's side as the two small values (each 0..7), the type's network
// code, the target and the leader as the two map points.
int PLNGROUP::FillMapRecord(MSNGROUP_MAP_RECORD& record) {
    PLANE_GROUP_INFO info;
    // On failure the record is left untouched.
    if (!GetGroupInfo(info))
        return 0;
    record.number = info.number;
    record.kind = info.kind;
    record.subKind = info.task;
    // Three bits are kept, so 9 would become 1; the type code below keeps eight, so 300 would
    // become 44.
    record.values[0] = info.targetAiKind & 7;
    record.values[1] = info.side & 7;
    record.members = info.members;
    record.type = info.typeCode & 0xFF;
    record.points[0][0] = info.target.x;
    record.points[0][1] = info.target.y;
    record.points[1][0] = info.leader.x;
    record.points[1][1] = info.leader.y;
    return 1;
}

bool PLNGROUP::IsOnGround() const {
    // An inactive or empty group counts as grounded, which lets SelectTaskLoadout arm a group
    // before it is activated.
    return !Active() || members_.empty() || Leader()->flightState == 0;
}

bool PLNGROUP::SelectTaskLoadout(int kind, bool fullFuel, bool externalFirst, bool withDelayFuse) {
    if (!IsOnGround())
        return false;
    bool all = true;
    for (PLANE* member : members_) {
        // The call stands left of &&, so the remaining members are still armed after one has
        // failed; the other way round they would be skipped.
        all = member->ArmForTask(kind, fullFuel, externalFirst, withDelayFuse) && all;
        member->bombSalvo = 48;
        member->bombInterval = 12;
    }
    return all;
}

int PLNGROUP::IndexOf(const PLANE& plane) const {
    const auto found = std::find(members_.begin(), members_.end(), &plane);
    return static_cast<int>(found - members_.begin());
}

VECTOR3 PLNGROUP::GetFormationOffset(const PLANE& plane, int kind) const {
    if (kind == kGroupFormation)
        kind = formation;
    const PLN_INFO& info = plane.TypeInfo();
    const float length = info.physData.Float(kLengthData);
    const float span = info.physData.Float(kSpanData);
    const PLANE* leader = Leader();
    // With the leader above 100 each place lies 0.4 lower than the one before; near the ground it
    // lies a quarter of the length higher, 2.5 for a length of 10, which keeps the followers off
    // the terrain.
    const float stepDown = leader != nullptr && leader->HeightAboveGround() > 100.0f ? -0.4f : 0.25f * length;
    const float climb = leader != nullptr ? leader->GetForward().z : 0.0f;
    return FormationOffset(kind, IndexOf(plane), length, span, stepDown, climb);
}

PLNGROUP* PLNGROUP::GroupOf(const PLANE& plane) {
    const auto found = Groups().find(&plane);
    return found != Groups().end() ? found->second : nullptr;
}

VECTOR3 FormationOffset(int kind, int n, float length, float span, float stepDown, float climb) {
    // Place 0 gets a zero offset in every formation. The offset is across, along and up, with
    // negative along meaning behind: in kind 1 with span 10 and length 8, place 2 is at -36 across
    // and -100 along.
    const float k = static_cast<float>(n);
    switch (kind) {
        case 1:
            return {-1.8f * span * k, (-10.0f - 5.0f * length) * k, stepDown * k};
        case 2:
            return {1.8f * span * k, (-10.0f - 5.0f * length) * k, stepDown * k};
        case 3:
        case 4:
            return {5.4f * span * k, (-20.0f - 10.0f * length) * k, stepDown * k};
        case 5: {
            const float v = (-100.0f - 6.0f * length) * k;
            const float u = std::clamp(climb, -0.45f, 0.45f);
            return {0.0f, v, stepDown * k - 0.5f * u * v};
        }
        case 6:
            return {2.0f * span * k, (-150.0f - 5.0f * length) * k, 5.0f * k};
        default: {
            // Places pair up on both sides: 1 and 2 give m = 1, 3 and 4 give m = 2, odd ones on
            // the positive side. With span 10 and length 8, place 3 is at +40 across and -80
            // along.
            const float m = static_cast<float>((n + 1) / 2);
            const float side = n % 2 == 1 ? 1.0f : -1.0f;
            return {side * 2.0f * span * m, -5.0f * length * m, stepDown * m};
        }
    }
}

PLNGROUP* AsPlnGroup(AI::UNITI* unit) {
    if (unit == nullptr || std::strcmp(unit->GetClassName(), "PLNGROUP") != 0)
        return nullptr;
    return static_cast<PLNGROUP*>(unit);
}

void DeleteEmptyGroups() {
    // The group's destructor unlinks it from this same list, which is what moves the loop on. A
    // group activated without members is deleted here too.
    auto& active = ActiveGroups();
    while (!active.empty() && active.back()->MemberCount() == 0) delete active.back();
}

int ActiveGroupCount() {
    return static_cast<int>(ActiveGroups().size());
}

PLNGROUP* ActiveGroup(int index) {
    // at() throws on a bad index; a negative one turns into a huge unsigned number and throws as
    // well.
    return ActiveGroups().at(static_cast<std::size_t>(index));
}

void DeleteAllGroups() {
    // Groups that are not active are not in this list and stay untouched.
    auto& active = ActiveGroups();
    while (!active.empty()) delete active.front();
}

}  // namespace PLANES
