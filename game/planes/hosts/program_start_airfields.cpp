/*
 * Gathers the facts the start airfield choice works from and carries out what it decides. A key
 * press is turned into a START_PLANE snapshot of the player's plane and handed to the one shared
 * choice object, which calls back into the host here. The host sends requests through the network
 * client when there is one, and otherwise moves the plane itself with MovePlane. The client and
 * the current plane are looked up again at each use and either may be null, so the senders and the
 * move do nothing without them.
 */
#include "planes/hosts/program_start_airfields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/network/arming_selection.h"
#include "mission/player/player_flight.h"
#include "net/client/game_client.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_type_record.h"
#include "planes/core/player_plane.h"
#include "planes/crew/plane_pilot.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/world_tables.h"

namespace PLANES {

namespace {

constexpr int kRestartKey = 468;
constexpr int kMapScreenMode = 2;
constexpr int kNextAirfieldKey = 1012;
constexpr int kPreviousAirfieldKey = 1013;
constexpr int kKeyPressed = 2;
// Kept as a single byte because SendCarrierNotice passes its address with a length of 1.
constexpr std::uint8_t kCarrierNotice = 65;

NET::VNET* Client() {
    return NET::VNET::Instance();
}

// The world's list keeps ownership of the airfield; an id it does not hold, such as the -1 used
// for no airfield, gives null.
TERRAIN_WORLD::AIRFIELD* AirfieldById(int id) {
    for (const auto& airfield : TERRAIN_WORLD::Airfields())
        if (airfield->id == id)
            return airfield.get();
    return nullptr;
}

}  // namespace

bool PROGRAM_START_AIRFIELDS::Online() {
    return Client() != nullptr;
}

bool PROGRAM_START_AIRFIELDS::Ghost() {
    return MISSION_LOOP::GAME_MISSION_RUNTIME::RunningGhost();
}

bool PROGRAM_START_AIRFIELDS::SideRelations() {
    return TERRAIN_WORLD::WorldTables().sideRelation;
}

const GAME_DEF_RULES* PROGRAM_START_AIRFIELDS::Rules() {
    return CurrentGameDef();
}

std::vector<MISSION_LOOP::START_AIRFIELD> PROGRAM_START_AIRFIELDS::Airfields() {
    std::vector<MISSION_LOOP::START_AIRFIELD> list;
    // Airfields in every state are listed; the last field is true only for state 1, so the choice
    // can tell them apart.
    for (const auto& airfield : TERRAIN_WORLD::Airfields())
        list.push_back(
            MISSION_LOOP::START_AIRFIELD{airfield->id, airfield->camp, airfield->kind, airfield->state == 1});
    return list;
}

void PROGRAM_START_AIRFIELDS::SendCarrierNotice() {
    if (Client() != nullptr && !Client()->StopSending())
        Client()->SendGame(&kCarrierNotice, 1);
}

// Queued for its answer like a message-23 record: the answer is the
// server's next start-slot answer for this plane.
void PROGRAM_START_AIRFIELDS::SendRestartRequest(int airfield, int sizeClass, int spot) {
    if (Client() != nullptr)
        Client()->Batches().RequestStartSlot(PLANES::PLAYER_PLANE::Current(), airfield, sizeClass, spot);
}

void PROGRAM_START_AIRFIELDS::SendSpotRequest(int airfield, int sizeClass) {
    if (Client() == nullptr)
        return;
    Client()->Batches().QueueCode23Record(PLANES::PLAYER_PLANE::Current(), airfield, sizeClass);
    // Flushed right after queueing, so the record does not wait for a later flush.
    Client()->Batches().FlushCode23();
}

void PROGRAM_START_AIRFIELDS::MarkRequestPending() {
    if (PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current())
        plane->MarkSpotRequested();
}

// A spot of the airfield is taken first (nothing when none is free); the
// old spot goes back, the plane leaves the world (a plane restarted more
// than 30 times is made afresh, keeping the new spot), takes the new spot
// and is placed there, viewed, its airfield selected on the HQ map.
void PROGRAM_START_AIRFIELDS::MovePlane(int airfield) {
    PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    TERRAIN_WORLD::AIRFIELD* target = AirfieldById(airfield);
    if (plane == nullptr || target == nullptr)
        return;
    // Taken while the old spot is still held, so a full airfield leaves the plane where it was,
    // spot and all.
    const int spot = target->AllocateSpots(plane->SizeClass());
    if (spot < 0)
        return;
    plane->GiveBackSpot();
    plane->LeaveWorld();
    plane->SetHomeAirfield(target, spot);
    MISSION_LOOP::PLAYER_FLIGHT* flight = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPlayerFlight();
    // Without a running flight the old plane is kept, however often it has started. The new home
    // airfield is set before this point so that the relocation can keep it.
    if (plane->StartCount() > kRestartsBeforeNewPlane && flight != nullptr) {
        flight->RelocatePlayerPlane();
        // The relocation makes the plane afresh, so the earlier pointer must not be used after it.
        plane = PLANES::PLAYER_PLANE::Current();
        if (plane == nullptr)
            return;
    }
    PlacePlayerPlaneAgain(*plane);
    if (MISSION_LOOP::PLAYER_PLANES* planes = GAME::Installed<MISSION_LOOP::PLAYER_PLANES>())
        planes->ViewPlayer();
    if (ARMING_SELECTION* arming = GAME::Installed<ARMING_SELECTION>())
        arming->SelectAirfield(airfield);
    DebugLogPrintf(nullptr, "Start airfield: %s moved to airfield %d spot %d\n", plane->GetName(), airfield,
                   plane->Spot());
}

// The player's pilot is given only if the placement really put the plane into the world.
void PlacePlayerPlaneAgain(PLANES::PLANE& plane) {
    plane.PlaceForStart(true, nullptr, nullptr);
    if (plane.InWorld())
        PLANES::SetPlaneManeuver(plane, PLANES::PlayerPilot());
}

MISSION_LOOP::START_PLANE StartPlaneOf(const PLANES::PLANE& plane) {
    MISSION_LOOP::START_PLANE s;
    s.flightState = plane.flightState;
    const VECTOR3 v = plane.GetVelocity();
    // The length of the whole velocity, climb included: (3, 4, 12) gives 13.
    s.speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    s.stateFlags = static_cast<std::uint32_t>(plane.stateFlags);
    // Damage is the strength missing from 100, rounded to a whole number from 0 to 100: strength
    // 72.6 gives 27, and strength above 100 gives 0.
    s.damage = static_cast<int>(std::lround(100.0f - std::clamp(plane.GetStrength(), 0.0f, 100.0f)));
    s.side = plane.Side();
    // The airfield the plane belongs to, -1 for none; airfieldUnder below is found from its
    // position instead, so the two can differ.
    s.airfield = plane.Airfield() != nullptr ? plane.Airfield()->id : -1;
    s.spot = plane.Spot();
    s.sizeClass = plane.SizeClass();
    // The type's two carrier abilities: with arrested landings and without.
    s.arrestedLanding = PLANES::TypeCarrierByte(plane.TypeInfo().bytes, true) != 0;
    s.carrierUse = PLANES::TypeCarrierByte(plane.TypeInfo().bytes, false) != 0;
    s.requestPending = plane.SpotRequested();
    s.hasNetworkNumber = plane.Number() >= 0;
    const TERRAIN_WORLD::AIRFIELD* under = TERRAIN_WORLD::FindAirfieldAt(plane.GetPosition());
    s.airfieldUnder = under != nullptr ? under->id : -1;
    return s;
}

// Both objects are built at the first call. The host is declared first because the choice is built
// on it, and statics are destroyed in reverse order, so the host outlives the choice.
MISSION_LOOP::START_AIRFIELDS& ProgramStartAirfields() {
    static PROGRAM_START_AIRFIELDS host;
    static MISSION_LOOP::START_AIRFIELDS choice(host);
    return choice;
}

bool RunStartAirfieldKey(int command, int event) {
    if (command != kRestartKey)
        return false;
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (event == kKeyPressed && plane != nullptr)
        ProgramStartAirfields().RestartAtAirfield(StartPlaneOf(*plane));
    // The key counts as handled on other events and without a plane too; only the press acts.
    return true;
}

bool RunStartAirfieldMapKey(int screenMode, int command, int event) {
    if (screenMode != kMapScreenMode || (command != kNextAirfieldKey && command != kPreviousAirfieldKey))
        return false;
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    // Unlike the restart key, stepping also needs the plane in the world; the key is still
    // reported as handled.
    if (event != kKeyPressed || plane == nullptr || !plane->InWorld())
        return true;
    if (command == kNextAirfieldKey)
        ProgramStartAirfields().NextStartAirfield(StartPlaneOf(*plane));
    else
        ProgramStartAirfields().PreviousStartAirfield(StartPlaneOf(*plane));
    return true;
}

}  // namespace PLANES
