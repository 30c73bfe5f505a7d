// The computer pilot's view of a program plane.

#include "pilots/plane_pilot_adapter.h"

#include <cmath>

#include "base/interfaces.h"
#include "flight/stores/store_tables.h"
#include "pilots/maneuver.h"
#include "planes/core/plane.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/crew/plane_pilot.h"
#include "world/terrain_world/airfields.h"

namespace PILOTS {

// Lets a computer pilot fly one of the program's planes by filling the shared state_ once, in the
// constructor, and passing each later query or command straight on to the plane or its world.
// Group and airfield facts in state_ are therefore as old as the adapter, while ground height,
// group mates and the current pilot are looked up at the moment of the call. Queries with no
// answer return null, zero or -1, so callers must test for these.
PLANE_PILOT_ADAPTER::PLANE_PILOT_ADAPTER(PLANES::PLANE& plane) : FLIGHT_MODEL_PILOT(plane), plane_(plane) {
    state_.surfaceType = plane.SurfaceTypeUnder();
    state_.parkingSpot = plane.Spot();
    state_.carrierCapable = plane.MayUseDecks();
    if (const TERRAIN_WORLD::AIRFIELD* field = plane_.Airfield()) {
        state_.airfieldSpot = plane_.Spot() >= 0;
        state_.floatingAirfield = (field->kind & 4) != 0;
    }
    const AI::UNITI* group = plane.GetGroup();
    // A plane without a group leaves here, so the group size, place and neighbour fields keep the
    // values they had before this constructor body.
    if (group == nullptr)
        return;
    // A plane not found in its group's own list keeps ahead at -1 and is reported at place 0. The
    // third of four members gets groupSize 4 and groupPlace 2.
    int members = 0, ahead = -1;
    for (const AI::UNITI* m = group->GetFirstMember(); m != nullptr; m = m->GetNextMember()) {
        if (m == &plane)
            ahead = members;
        ++members;
    }
    state_.groupSize = members;
    state_.groupPlace = ahead < 0 ? 0 : ahead;
    // A previous member that is not a plane fails the cast and leaves previousMemberFlightState as
    // it was.
    if (const AI::UNITI* before = plane.GetPrevMember())
        if (const auto* prev = dynamic_cast<const PLANES::PLANE*>(before))
            state_.previousMemberFlightState = prev->flightState;
    if (const AI::UNITI* after = plane.GetNextMember()) {
        // The next member need not be a plane here, since only its position is used; the distance
        // is the straight line, height included.
        const VECTOR3 a = after->GetPosition(), b = plane.GetPosition();
        state_.nextMemberDistance =
            std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }
}

float PLANE_PILOT_ADAPTER::GroundHeightAt(double x, double z) const {
    const float h =
        GAME::Use<PLANES::PLANE_WORLD>().GroundHeight(static_cast<float>(x), static_cast<float>(z));
    // Ground below zero counts as height zero: -12 gives 0, while 35 stays 35.
    return h > 0.0f ? h : 0.0f;
}

VECTOR3 PLANE_PILOT_ADAPTER::GroundNormalAt(double x, double z) const {
    // Starts as straight up in the world's axes, where z is the vertical part of the normal.
    VECTOR3 n{0.0f, 0.0f, 1.0f};
    GAME::Use<PLANES::PLANE_WORLD>().GroundHeightAndNormal(static_cast<float>(x), static_cast<float>(z), n);
    // The pilots' vectors carry height in y, so y and z change places: (0.1, 0.2, 0.97) becomes
    // (0.1, 0.97, 0.2). Without the swap a slope would be read as pointing the wrong way.
    return VECTOR3{n.x, n.z, n.y};
}

PLANES::PLAYER_CONTROL_VALUES* PLANE_PILOT_ADAPTER::PlayerInputs() {
    // Null means that the player does not fly this plane; the controls are one shared set, so
    // another plane must not receive them.
    if (PLANES::PLAYER_PLANE::Current() != &plane_)
        return nullptr;
    return &PLANES::PlayerControlValues();
}

std::size_t PLANE_PILOT_ADAPTER::GroupMates(std::span<GROUP_MATE> out) const {
    const AI::UNITI* group = plane_.GetGroup();
    if (group == nullptr)
        return 0;
    std::size_t n = 0;
    // A full span ends the walk, and an empty one returns 0 at once. With two slots and four other
    // planes in the group, the first two in list order are given.
    for (AI::UNITI* member = group->GetFirstMember(); member != nullptr && n < out.size();
         member = member->GetNextMember()) {
        const PLANES::PLANE* mate = PLANES::AsPlane(member);
        // The plane itself and members that are not planes take no slot, so the first n entries
        // stay without gaps.
        if (mate == nullptr || mate == &plane_)
            continue;
        const PLN_PHYS& model = *mate;
        for (int i = 0; i < 3; ++i) out[n].position[i] = model.worldPosition[i];
        out[n].bank = model.attitude.bank;
        ++n;
    }
    return n;
}

PLNMNVR* PLANE_PILOT_ADAPTER::CurrentManeuver() const {
    // Null when the plane's pilot is not a manoeuvre.
    return dynamic_cast<PLNMNVR*>(&plane_.Pilot());
}

const char* PLANE_PILOT_ADAPTER::PilotName() const {
    return plane_.Pilot().GetShortName();
}

bool PLANE_PILOT_ADAPTER::PilotInterruptible() const {
    return plane_.Pilot().IsInterruptible();
}

void PLANE_PILOT_ADAPTER::InstallManeuver(PLNMNVR& maneuver) {
    PLANES::SetPlaneManeuver(plane_, maneuver);
}

// The player's plane goes back to the player's pilot, so the player's
// controls fly it again once a manoeuvre (the autopilot, a wingman's ground
// avoidance) ends; a computer plane goes back to the idle pilot.
void PLANE_PILOT_ADAPTER::ResetManeuver() {
    if (PLANES::PLAYER_PLANE::Current() == &plane_)
        PLANES::SetPlaneManeuver(plane_, PLANES::PlayerPilot());
    else
        plane_.ResetManeuver();
}

void PLANE_PILOT_ADAPTER::StartEngines() {
    plane_.StartEngines();
}

void PLANE_PILOT_ADAPTER::ExtendFlaps() {
    plane_.ExtendFlaps();
}

void PLANE_PILOT_ADAPTER::RetractFlaps() {
    plane_.RetractFlaps();
}

void PLANE_PILOT_ADAPTER::RetractGear() {
    plane_.RaiseGear();
}

void PLANE_PILOT_ADAPTER::DropBombs() {
    plane_.DropBombs(0);
}

void PLANE_PILOT_ADAPTER::FireRockets() {
    plane_.FireRockets();
}

void PLANE_PILOT_ADAPTER::StopRockets() {
    plane_.StopRockets();
}

void PLANE_PILOT_ADAPTER::ClearWeaponRelease() {
    plane_.StopBombs();
    plane_.StopRockets();
}

void PLANE_PILOT_ADAPTER::DropTorpedo() {
    plane_.DropTorpedo();
}

int PLANE_PILOT_ADAPTER::TorpedoRecordSpeed() const {
    // The kind comes from state_, the country from the plane's store; the two together choose the
    // record. With no matching record the answer is -1.
    const TORPEDO_TABLE_RECORD* record = FindTorpedoRecord(state_.torpedoKind, plane_.StoreCountry(3));
    return record != nullptr ? static_cast<int>(record->runSpeed) : -1;
}

}  // namespace PILOTS

namespace PILOTS {

TERRAIN_WORLD::AIRFIELD* PLANE_PILOT_ADAPTER::Airfield() const {
    return plane_.Airfield();
}

void PLANE_PILOT_ADAPTER::StopEngines() {
    plane_.StopEngines();
}

PLNMNVR* PLANE_PILOT_ADAPTER::NextMemberManeuver() const {
    AI::UNITI* next = plane_.GetNextMember();
    // Null has three causes: no next member, a next member that is not a plane, or a plane whose
    // pilot is not a manoeuvre.
    const PLANES::PLANE* mate = next != nullptr ? PLANES::AsPlane(next) : nullptr;
    return mate != nullptr ? dynamic_cast<PLNMNVR*>(&mate->Pilot()) : nullptr;
}

}  // namespace PILOTS
