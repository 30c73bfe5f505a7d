/*
 * Keeps groups of road cars that move as a convoy, led by the first member. A convoy is built as a
 * column of cars, goes into the active list on Activate and tracks its centre and spread in
 * Refresh. Deletion has two steps: Destroy deactivates the convoy and puts it in the waiting list,
 * and the next RefreshConvoys frees it. Destroying a convoy also destroys the cars still in it.
 */
#include "units/roadcars/convoy.h"

#include <algorithm>
#include <cmath>

#include "ai/framework/task.h"
#include "ai/ground/marker_units.h"
#include "units/roadcars/car_types.h"
#include "units/roadcars/road_car.h"

namespace AI {

namespace {

std::vector<CONVOY*>& ActiveConvoyList() {
    static std::vector<CONVOY*> list;
    return list;
}

std::vector<CONVOY*>& WaitingConvoyList() {
    static std::vector<CONVOY*> list;
    return list;
}

void EraseConvoy(std::vector<CONVOY*>& list, CONVOY* convoy) {
    list.erase(std::remove(list.begin(), list.end(), convoy), list.end());
}

}  // namespace

CONVOY::CONVOY(int count, float x, float y, float z, CARINFO& type, const char* name)
    : type_(type), centre_{x, y, z} {
    // The distance back from the first car. With front length 3 and rear length 4 the cars stand
    // at y, y - 7 and y - 14, bumper to bumper.
    float d = 0.0f;
    for (int i = 0; i < count; ++i) {
        DUMMYUNIT marker;
        marker.position = VECTOR3{x, y - d, z};
        marker.direction = VECTOR3{0.0f, 1.0f, 0.0f};
        marker.radius = 0.0f;
        // Param 0 asks for a single car; a higher value would build another convoy from within
        // this one. The marker lives only for this pass and supplies the position.
        ROADCAR* car = AsRoadCar(type.CreateUnit(&marker, 0, name));
        // A car that cannot be made ends the column, so the convoy may be shorter than count or
        // even empty.
        if (car == nullptr)
            break;
        AddCar(*car);
        d += type.Record().RearLength() + type.Record().FrontLength();
    }
}

CONVOY::~CONVOY() {
    // Comes first because it clears active_: otherwise removing the last car below would call
    // Destroy and queue a convoy that is already being deleted.
    Deactivate();
    EraseConvoy(WaitingConvoyList(), this);
    while (!members_.empty()) {
        ROADCAR* car = members_.front();
        // Taken out before it is destroyed, so the car no longer points to this convoy and the
        // loop moves on.
        RemoveCar(*car);
        car->GetInfo()->DestroyUnit(car);
    }
}

// Does not compare sides; AddMember does that before calling it.
void CONVOY::AddCar(ROADCAR& car) {
    if (car.convoy_ == this)
        return;
    // Must precede the leader flag below, since RemoveCar clears that flag on the car.
    if (car.convoy_ != nullptr)
        car.convoy_->RemoveCar(car);
    members_.push_back(&car);
    if (members_.size() == 1)
        car.leaderFlag_ = true;
    car.PushTaskOfKind(0, nullptr);
    car.convoy_ = this;
    const float n = static_cast<float>(members_.size());
    const VECTOR3 p = car.GetPosition();
    // Running mean without revisiting the others: the third car counts one third and the old
    // centre two thirds. For the first car the old centre has weight 0, so its position replaces
    // the constructor's.
    centre_ = VECTOR3{(centre_.x * (n - 1.0f) + p.x) / n, (centre_.y * (n - 1.0f) + p.y) / n,
                      (centre_.z * (n - 1.0f) + p.z) / n};
}

void CONVOY::RemoveCar(ROADCAR& car) {
    auto it = std::find(members_.begin(), members_.end(), &car);
    if (it == members_.end())
        return;
    members_.erase(it);
    car.convoy_ = nullptr;
    car.leaderFlag_ = false;
    if (members_.empty()) {
        // An active convoy that loses its last car is only queued for deletion, so this object
        // still exists when the call returns. An inactive one stays, empty.
        if (active_)
            Destroy();
        return;
    }
    // The next car in order takes over the lead; when another than the first has left, this
    // changes nothing.
    members_.front()->leaderFlag_ = true;
}

// The spread is the root mean square distance from the centre: two cars 10 apart are each 5 from
// it, so the spread is 5. An empty convoy keeps its last centre and spread.
void CONVOY::Refresh() {
    if (members_.empty())
        return;
    // The centre first, then the mean squared distance from it: the one-pass
    // form (mean of |p|² less |centre|²) cancels far from the origin.
    double sx = 0, sy = 0, sz = 0;
    for (const ROADCAR* car : members_) {
        const VECTOR3 p = car->GetPosition();
        sx += p.x, sy += p.y, sz += p.z;
    }
    const double n = static_cast<double>(members_.size());
    const double cx = sx / n, cy = sy / n, cz = sz / n;
    double squares = 0;
    for (const ROADCAR* car : members_) {
        const VECTOR3 p = car->GetPosition();
        const double dx = p.x - cx, dy = p.y - cy, dz = p.z - cz;
        squares += dx * dx + dy * dy + dz * dz;
    }
    centre_ = VECTOR3{static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cz)};
    spread_ = static_cast<float>(std::sqrt(std::max(0.0, squares / n)));
}

int CONVOY::GetSide() const {
    return members_.empty() ? -1 : members_.front()->GetSide();
}

VECTOR3 CONVOY::GetDirection() const {
    return members_.empty() ? VECTOR3{0.0f, 1.0f, 0.0f} : members_.front()->GetDirection();
}

std::uint32_t CONVOY::GetEnemyMask() const {
    return members_.empty() ? 0u : members_.front()->GetEnemyMask();
}

UNITFACTORYI* CONVOY::GetInfo() const {
    return &type_;
}

UNITI* CONVOY::GetFirstMember() const {
    return members_.empty() ? nullptr : members_.front();
}

UNITI* CONVOY::GetLastMember() const {
    return members_.empty() ? nullptr : members_.back();
}

// Returns 0 and leaves the record untouched for an empty or inactive convoy. The first point is
// the task target's position, or the convoy's own centre without a target; the second is always
// the centre.
int CONVOY::FillMapRecord(MSNGROUP_MAP_RECORD& record) {
    if (members_.empty() || !active_)
        return 0;
    const ROADCAR& leader = *members_.front();
    const TASKI* task = FindActiveTask();
    const int kind = task != nullptr ? task->Kind() : kTaskKindNone;
    const UNITI* target = task != nullptr ? task->GetTarget() : nullptr;
    const VECTOR3 goal = target != nullptr ? target->GetPosition() : centre_;
    record.number = Number();
    record.kind = kGroupKind;
    record.subKind = kind == kTaskKindGoto      ? 1
                     : kind == kTaskKindAttack  ? 2
                     : kind == kTaskKindDefence ? 3
                                                : 0;
    record.values[0] = (target != nullptr ? target->GetAIKind() : 0) & 7;
    record.values[1] = leader.GetSide() & 7;
    record.members = GetUnitCount();
    // Only the low byte is kept, so object number 300 would be written as 44.
    record.type = leader.Record().ObjectNumber() & 0xFF;
    record.points[0][0] = goal.x, record.points[0][1] = goal.y;
    record.points[1][0] = centre_.x, record.points[1][1] = centre_.y;
    return 1;
}

UNITI* CONVOY::AddMember(UNITI* unit) {
    ROADCAR* car = AsRoadCar(unit);
    // An empty convoy reports side -1, so a car of side 0 or higher cannot join it this way.
    if (car == nullptr || car->GetSide() != GetSide())
        return nullptr;
    AddCar(*car);
    return this;
}

void CONVOY::Activate() {
    if (active_)
        return;
    spread_ = 0.0f;
    active_ = true;
    ActiveConvoyList().push_back(this);
    // Walks a copy, because a car leaving the convoy during the calls would invalidate an iterator
    // into members_.
    const std::vector<ROADCAR*> members = members_;
    for (ROADCAR* car : members) car->Activate();
    Refresh();
}

void CONVOY::Deactivate() {
    if (!active_)
        return;
    NotifyGunTargetRemoved();
    PushTaskOfKind(0, nullptr);
    EraseConvoy(ActiveConvoyList(), this);
    // Cleared before the cars are deactivated, so that if the last one leaves meanwhile, RemoveCar
    // does not call Destroy.
    active_ = false;
    const std::vector<ROADCAR*> members = members_;
    for (ROADCAR* car : members) car->Deactivate();
}

void CONVOY::Destroy() {
    Deactivate();
    // The flag keeps repeated calls from queueing the convoy twice, which would free it twice.
    if (!waitingForDeletion_) {
        waitingForDeletion_ = true;
        WaitingConvoyList().push_back(this);
    }
}

void RefreshConvoys() {
    // Each convoy leaves the list before it is freed, and the front is read afresh each time, so
    // entries added meanwhile are handled too. Freeing comes before the refresh, which then sees
    // only live convoys.
    while (!WaitingConvoyList().empty()) {
        CONVOY* convoy = WaitingConvoyList().front();
        EraseConvoy(WaitingConvoyList(), convoy);
        convoy->GetInfo()->DestroyUnit(convoy);
    }
    for (CONVOY* convoy : ActiveConvoyList()) convoy->Refresh();
}

// Destroy takes each convoy out of the active list, which ends the first loop. Convoys go before
// cars because they destroy their own members; the last loop handles the active cars left over.
void EndConvoysAndCars() {
    while (!ActiveConvoyList().empty()) ActiveConvoyList().front()->Destroy();
    while (!WaitingConvoyList().empty()) {
        CONVOY* convoy = WaitingConvoyList().front();
        EraseConvoy(WaitingConvoyList(), convoy);
        convoy->GetInfo()->DestroyUnit(convoy);
    }
    // Ends only because destroying a car takes it off the active list.
    while (!ActiveRoadCars().empty()) {
        ROADCAR* car = ActiveRoadCars().front();
        car->GetInfo()->DestroyUnit(car);
    }
}

const std::vector<CONVOY*>& ActiveConvoys() {
    return ActiveConvoyList();
}

}  // namespace AI
