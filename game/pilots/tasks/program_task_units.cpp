// The program's planes and groups under their tasks.

#include "pilots/tasks/program_task_units.h"

#include <new>
#include <unordered_map>

#include "ai/framework/pilot_triggers.h"
#include "planes/core/plane.h"
#include "planes/core/plane_group.h"
#include "planes/core/player_plane.h"
#include "planes/crew/plane_pilot.h"
#include "planes/weapons/gun_manager.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"

namespace PILOTS {

namespace {

// Lets the tasks work on real planes and groups through thin adapters that read state and pass
// commands on. The reference classes at the end choose between a unit that already has the task
// interface and an adapter built in their own storage. Gun fire takes two paths: triggers held for
// a pilot are kept in this table by unit handle, while direct presses go straight to the plane's
// guns. A plane without an entry holds nothing, so releasing means erasing.
std::unordered_map<std::uint32_t, int>& HeldByTasks() {
    static std::unordered_map<std::uint32_t, int> held;
    return held;
}

}  // namespace

int TaskHeldTriggers(const AI::UNITI& plane) {
    const auto& held = HeldByTasks();
    const auto found = held.find(plane.Handle());
    return found != held.end() ? found->second : AI::PILOT_TRIGGERS::kNone;
}

// The adapter refers to the plane and does not own it, so it must not outlive it.
PROGRAM_TASK_PLANE::PROGRAM_TASK_PLANE(PLANES::PLANE& plane) : plane_(plane), pilot_(plane) {}

AI::UNITI& PROGRAM_TASK_PLANE::Unit() {
    return plane_;
}

// A snapshot taken at the call; later changes to the plane do not reach it.
TASK_PLANE_FACTS PROGRAM_TASK_PLANE::Facts() const {
    const PLANES::PLANE& p = plane_;
    TASK_PLANE_FACTS f;
    f.planeClass = p.planeClass;
    f.engineKind = p.engineKind;
    const TERRAIN_WORLD::AIRFIELD* field = p.Airfield();
    f.hasAirfield = field != nullptr;
    // Bit 4 of the kind marks a ship: kinds 4 and 5 pass, kind 3 does not.
    f.shipAirfield = field != nullptr && (field->kind & 4) != 0;
    // Standing at a deck's spot: a parked plane on land taxis out instead.
    f.atSpot = field != nullptr && p.Spot() >= 0 && p.flightState == 0 && p.OnDeck();
    f.fuel = p.fuel;
    // A plane with no positive fuel load is measured against its total fuel instead, so the full
    // amount is not taken from an unset load.
    f.fullFuel = p.fuelLoad > 0.0f ? p.fuelLoad : p.totalFuel;
    // Time comes from counted steps: 600 steps of 0.05 give 30 seconds.
    f.flightSeconds = static_cast<float>(p.stepCount) * p.stepLength;
    // The flight model's own out-of-action test reads its state bits.
    f.outOfFight = OutOfAction(p);
    f.bombs = p.bombTotal;
    f.rockets = p.rocketTotal;
    f.torpedoes = p.torpedoTotal;
    f.gunAmmo = p.guns.groupAmmoMass;
    f.gunAmmoArmed = p.guns.groupFullAmmoMass;
    f.guns = p.Guns().FixedCount();
    f.gunsFiring = p.Guns().AnyFiring();
    f.gunsQuiet = !f.gunsFiring;
    f.isFree = p.IsFree() != 0;
    return f;
}

void PROGRAM_TASK_PLANE::FireRockets() {
    plane_.FireRockets();
}

void PROGRAM_TASK_PLANE::StopRockets() {
    plane_.StopRockets();
}

void PROGRAM_TASK_PLANE::PressTriggers() {
    plane_.Guns().PressTrigger(2);
}

// Clears both paths, the held entry and the direct press, so neither keeps the guns firing.
void PROGRAM_TASK_PLANE::ReleaseTriggers() {
    HeldByTasks().erase(plane_.Handle());
    plane_.Guns().ReleaseTrigger(2);
}

// A computer plane's guns follow the triggers its pilot holds each step.
void PROGRAM_TASK_PLANE::FireGunsAt(AI::UNITI&) {
    // Only records the hold, which lasts until HoldFire or ReleaseTriggers erases it; repeating
    // the call changes nothing.
    HeldByTasks()[plane_.Handle()] = AI::PILOT_TRIGGERS::kBoth;
}

// Ends a hold made by FireGunsAt but leaves a direct press alone; that needs ReleaseTriggers.
void PROGRAM_TASK_PLANE::HoldFire() {
    HeldByTasks().erase(plane_.Handle());
}

bool PROGRAM_TASK_PLANE::TakeNearestShipAirfield(float distance) {
    return PLANES::FindNearestCarrierDeck(plane_.GetPosition(), plane_.Side(), distance) != nullptr;
}

void PROGRAM_TASK_PLANE::PlaceInAir(const double* position, const VECTOR3& forward, const VECTOR3* up) {
    plane_.PlaceFlightModel(1, position, &forward, up, nullptr, false);
}

// A plane outside any group gets a zero offset.
VECTOR3 PROGRAM_TASK_PLANE::GroupFormationOffset(int kind) const {
    const PLANES::PLNGROUP* group = PLANES::PLNGROUP::GroupOf(plane_);
    return group != nullptr ? group->GetFormationOffset(plane_, kind) : VECTOR3{0.0f, 0.0f, 0.0f};
}

// The formation belongs to the group, so one member's call changes it for all of them.
void PROGRAM_TASK_PLANE::SetGroupFormation(int kind) {
    if (PLANES::PLNGROUP* group = PLANES::PLNGROUP::GroupOf(plane_))
        group->formation = kind;
}

bool PROGRAM_TASK_PLANE::InWorld() const {
    return plane_.InWorld();
}

bool PROGRAM_TASK_PLANE::IsUserPlane() const {
    return PLANES::PLAYER_PLANE::Current() == &plane_;
}

bool PROGRAM_TASK_PLANE::HasIdlePilot() const {
    // Pilots are told apart by address: the plane is idle while it has the shared dummy pilot. The
    // cast brings both sides to the same base type before comparing.
    return &plane_.Pilot() == static_cast<PLANES::PLNPILOT*>(&PLANES::DummyPilot());
}

void PROGRAM_TASK_PLANE::HandToPlayer() {
    plane_.SetPilot(PLANES::PlayerPilot());
}

// True is also the answer when the field, its scene or the scene's record is absent; otherwise the
// top bit of the 16-bit code decides.
bool PROGRAM_TASK_PLANE::RightCircuit() const {
    const TERRAIN_WORLD::AIRFIELD* field = plane_.Airfield();
    if (field == nullptr || field->scene == nullptr || field->scene->record == nullptr)
        return true;
    return (field->scene->record->campCode & 0x8000) != 0;
}

AI::UNITI& PROGRAM_TASK_GROUP::Unit() {
    return group_;
}

int PROGRAM_TASK_GROUP::MemberCount() const {
    return group_.MemberCount();
}

AI::UNITI* PROGRAM_TASK_GROUP::Member(int index) const {
    const auto& members = group_.Members();
    // The range test comes before the cast, since a negative index would become a huge unsigned
    // one.
    return index >= 0 && index < static_cast<int>(members.size()) ? members[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

bool PROGRAM_TASK_GROUP::IsOnGround() const {
    return group_.IsOnGround();
}

bool PROGRAM_TASK_GROUP::SelectTaskLoadout(int kind, bool fullFuel, bool forShip) {
    // The ship choice fills both of the last two arguments.
    return group_.SelectTaskLoadout(kind, fullFuel, forShip, forShip);
}

void PROGRAM_TASK_GROUP::RemovePlane(AI::UNITI& plane) {
    // A unit that is not a plane is ignored.
    if (PLANES::PLANE* member = PLANES::AsPlane(&plane))
        group_.RemoveMember(*member);
}

void PROGRAM_TASK_GROUP::PutOutOfAction(AI::UNITI& plane) {
    // The newest handle goes to the front, and nothing checks whether the plane is already listed.
    OutOfActionPlanes().push_front(plane.Handle());
}

// ---- the references ----

TASK_PLANE_REF::TASK_PLANE_REF(AI::UNITI* unit) {
    if (unit == nullptr)
        return;
    // A unit that implements the task interface itself is used directly and stays unowned.
    plane_ = dynamic_cast<TASK_PLANE*>(unit);
    if (plane_ != nullptr)
        return;
    if (PLANES::PLANE* plane = PLANES::AsPlane(unit)) {
        static_assert(sizeof(PROGRAM_TASK_PLANE) <= kStorage);
        // Built in place without a heap allocation; the assertion above stops the build if the
        // adapter outgrows the storage.
        plane_ = new (storage_) PROGRAM_TASK_PLANE(*plane);
        owned_ = true;
    }
}

TASK_PLANE_REF::~TASK_PLANE_REF() {
    // Only the destructor runs, since the memory is part of the reference itself; deleting it
    // would be an error. A unit used directly is left untouched.
    if (owned_)
        plane_->~TASK_PLANE();
}

// Works as the plane reference does. A unit that is neither kind of group leaves the pointer null.
TASK_GROUP_REF::TASK_GROUP_REF(AI::UNITI* unit) {
    if (unit == nullptr)
        return;
    group_ = dynamic_cast<TASK_GROUP*>(unit);
    if (group_ != nullptr)
        return;
    if (PLANES::PLNGROUP* group = PLANES::AsPlnGroup(unit)) {
        static_assert(sizeof(PROGRAM_TASK_GROUP) <= kStorage);
        group_ = new (storage_) PROGRAM_TASK_GROUP(*group);
        owned_ = true;
    }
}

TASK_GROUP_REF::~TASK_GROUP_REF() {
    if (owned_)
        group_->~TASK_GROUP();
}

// One list for the whole program, created at the first call. It holds handles, not pointers, so an
// entry may outlast its plane.
std::deque<std::uint32_t>& OutOfActionPlanes() {
    static std::deque<std::uint32_t> planes;
    return planes;
}

}  // namespace PILOTS
