// The plane and group of the plane-task tests.

#include "pilots/testing/fake_task_units.h"

#include <algorithm>

#include "ai/framework/task.h"

namespace PILOTS_TESTING {

FAKE_TASK_PLANE::FAKE_TASK_PLANE() {
    gunTarget.radius = 6.0f;
}

// The task goes first, while the plane still has its group and gun target; then the group drops
// its pointer to the plane, and last the gun target's removal is announced.
FAKE_TASK_PLANE::~FAKE_TASK_PLANE() {
    PushTaskOfKind(AI::kTaskKindNone, nullptr);
    if (group != nullptr)
        group->members.erase(std::remove(group->members.begin(), group->members.end(), this),
                             group->members.end());
    NotifyGunTargetRemoved();
}

// Swaps the last two components into the pilot's order: at (10, 20, 2000) becomes position {10,
// 2000, 20} with altitude 2000. heightAboveGround is not derived here, so a test that needs it
// sets it too.
void FAKE_TASK_PLANE::Place(const VECTOR3& at, const VECTOR3& velocity) {
    pilot.state.position[0] = at.x;
    pilot.state.position[1] = at.z;
    pilot.state.position[2] = at.y;
    pilot.state.altitude = at.z;
    pilot.state.velocity = PILOTS::SwapUpNorth(velocity);
}

// Takes the position in the pilot's own order, with no swap as in Place. Without an up vector the
// record keeps withUp false and up at zero.
void FAKE_TASK_PLANE::PlaceInAir(const double* position, const VECTOR3& forward, const VECTOR3* up) {
    AIR_PLACE place;
    for (int i = 0; i < 3; ++i) place.position[i] = position[i];
    place.forward = forward;
    place.withUp = up != nullptr;
    if (up != nullptr)
        place.up = *up;
    airPlaces.push_back(place);
    pilot.state.flightState = 1;
    for (int i = 0; i < 3; ++i) pilot.state.position[i] = position[i];
}

int FAKE_TASK_PLANE::WeaponCount(const std::string& name) const {
    return static_cast<int>(std::count(weaponCalls.begin(), weaponCalls.end(), name));
}

VECTOR3 FAKE_TASK_PLANE::GetPosition() const {
    const double* p = pilot.state.position;
    return VECTOR3{static_cast<float>(p[0]), static_cast<float>(p[2]), static_cast<float>(p[1])};
}

AI::UNITI* FAKE_TASK_PLANE::GetGroup() const {
    return group;
}

AI::UNITI* FAKE_TASK_PLANE::GetNextMember() const {
    if (group == nullptr)
        return nullptr;
    const auto& m = group->members;
    const auto at = std::find(m.begin(), m.end(), this);
    // The end test comes before at + 1, since stepping past end() is undefined. The last member,
    // like a plane with no group, has no next one.
    return at != m.end() && at + 1 != m.end() ? *(at + 1) : nullptr;
}

AI::UNITI* FAKE_TASK_PLANE::GetPrevMember() const {
    if (group == nullptr)
        return nullptr;
    const auto& m = group->members;
    const auto at = std::find(m.begin(), m.end(), this);
    return at != m.end() && at != m.begin() ? *(at - 1) : nullptr;
}

// The target is refreshed from the pilot's state on this call only, so a pointer kept from before
// shows a moved plane's old place until someone asks again.
AI::GUNTARGET* FAKE_TASK_PLANE::GetGunTarget() {
    gunTarget.position = GetPosition();
    gunTarget.velocity = PILOTS::SwapUpNorth(pilot.state.velocity);
    gunTarget.side = side;
    return &gunTarget;
}

bool FAKE_TASK_PLANE::CanInterruptTask() const {
    return TopTask()->IsInterruptible() && pilot.PilotInterruptible();
}

// The group does not own its planes: they may outlive it, so their back pointers are cleared after
// its task has ended.
FAKE_TASK_GROUP::~FAKE_TASK_GROUP() {
    PushTaskOfKind(AI::kTaskKindNone, nullptr);
    for (FAKE_TASK_PLANE* plane : members) plane->group = nullptr;
}

void FAKE_TASK_GROUP::Add(FAKE_TASK_PLANE& plane) {
    members.push_back(&plane);
    plane.group = this;
}

VECTOR3 FAKE_TASK_GROUP::GetPosition() const {
    return members.empty() ? VECTOR3{0.0f, 0.0f, 0.0f} : members.front()->GetPosition();
}

AI::UNITI* FAKE_TASK_GROUP::GetFirstMember() const {
    return members.empty() ? nullptr : members.front();
}

AI::UNITI* FAKE_TASK_GROUP::GetLastMember() const {
    return members.empty() ? nullptr : members.back();
}

// The leader decides for the whole group, and an empty group can always be interrupted.
bool FAKE_TASK_GROUP::CanInterruptTask() const {
    return members.empty() || members.front()->CanInterruptTask();
}

AI::UNITI* FAKE_TASK_GROUP::Member(int index) const {
    return index >= 0 && index < MemberCount() ? members[static_cast<std::size_t>(index)] : nullptr;
}

void FAKE_TASK_GROUP::RemovePlane(AI::UNITI& unit) {
    const auto at = std::find(members.begin(), members.end(), &unit);
    if (at == members.end())
        return;
    // Kept because the erase below makes the iterator invalid. The group's task hears of the loss
    // while the plane is still listed; the plane's own task is cleared only once it has left the
    // group.
    FAKE_TASK_PLANE* plane = *at;
    int code = 1;
    TopTask()->OnMessage(AI::TaskCodeMessage(), &code, plane, this);
    members.erase(at);
    plane->group = nullptr;
    plane->PushTaskOfKind(AI::kTaskKindNone, nullptr);
}

void FAKE_TASK_GROUP::PutOutOfAction(AI::UNITI& plane) {
    PILOTS::OutOfActionPlanes().push_front(plane.Handle());
}

bool FAKE_TASK_GROUP::SelectTaskLoadout(int kind, bool fullFuel, bool forShip) {
    // Logged before the outcome is known, so refused requests count too. A negative figure
    // refuses; zero is a valid load. With loadoutBombs 2, any kind but 5 sets the leader's bombs
    // to 2 and answers true.
    loadouts.push_back({kind, fullFuel, forShip});
    if (kind == 5) {
        if (loadoutTorpedoes < 0 || members.empty())
            return false;
        members.front()->facts.torpedoes = loadoutTorpedoes;
        return true;
    }
    if (loadoutBombs < 0 || members.empty())
        return false;
    members.front()->facts.bombs = loadoutBombs;
    return true;
}

void StepTopTask(AI::UNITI& unit) {
    AI::TASKI* top = unit.TopTask();
    // The idle task is one shared object, so comparing addresses is enough to recognise it.
    if (top != &AI::IdleTask())
        top->Factory().UpdateTask(top, &unit);
}

}  // namespace PILOTS_TESTING
