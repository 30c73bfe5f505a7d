/*
 * Carries out the start airfield answers on the player's plane, the game client and the running
 * mission. The class keeps no state between calls: the plane, the client and airfields are looked
 * up at the time of the call, and a step whose plane, client or airfield is missing does nothing.
 * What passes from one step to the next is the plane's own home airfield and spot, which
 * SetPlaneSpot and MakeHomeAirfield change one at a time, each handing the other value back
 * unchanged.
 */
#include "sortie/world/program_airfield_answers.h"

#include <cstdint>

#include "base/interfaces.h"
#include "base/packed_positions.h"
#include "controls/hosts/program_screen_modes.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/network/arming_selection.h"
#include "mission/network/mission_network.h"
#include "mission/player/flight_end_state.h"
#include "mission/player/mission_flight.h"
#include "mission/player/player_flight.h"
#include "mission/player/screen_modes.h"
#include "mission/records/game_log.h"
#include "net/client/game_client.h"
#include "planes/core/player_plane.h"
#include "planes/crew/wreck_ring.h"
#include "planes/hosts/program_start_airfields.h"
#include "world/terrain_world/airfields.h"

namespace SORTIE {

namespace {

constexpr std::uint8_t kRelocationNotice = 84;  // 'T'

PLANES::PLAYER_PLANE* AnsweredPlane() {
    return PLANES::PLAYER_PLANE::Current();
}

NET::VNET* Client() {
    return NET::VNET::Instance();
}

// The result stays squared, so it must be compared with a squared limit, which saves the square
// root: offsets of 3, 4 and 12 give 9 + 16 + 144 = 169, the square of a distance of 13.
float WreckDistanceSquared(const VECTOR3& a, const VECTOR3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Every wreck of the ring farther from the point than the distance goes.
void RemoveWrecksBeyond(const VECTOR3& point, float distance) {
    PLANES::WRECK_RING& ring = PLANES::WreckRing();
    for (int slot = 0; slot < PLANES::WRECK_RING::kSlots; ++slot)
        if (PLANES::TRUP* wreck = ring.At(slot);
            wreck != nullptr && WreckDistanceSquared(wreck->Position(), point) > distance * distance)
            ring.RemoveWreck(wreck);
}

}  // namespace

MISSION_LOOP::START_PLANE PROGRAM_AIRFIELD_ANSWERS::Plane() {
    PLANES::PLAYER_PLANE* plane = AnsweredPlane();
    if (plane == nullptr) {
        MISSION_LOOP::START_PLANE none;
        none.requestPending = true;  // nothing to carry out on
        return none;
    }
    return PLANES::StartPlaneOf(*plane);
}

// An unknown airfield number counts as inactive, just like a known airfield in a state other than
// 1.
bool PROGRAM_AIRFIELD_ANSWERS::AirfieldActive(int airfield) {
    const TERRAIN_WORLD::AIRFIELD* found = TERRAIN_WORLD::FindAirfieldById(airfield);
    return found != nullptr && found->state == 1;
}

void PROGRAM_AIRFIELD_ANSWERS::SetPlaneSpot(int spot) {
    if (PLANES::PLAYER_PLANE* plane = AnsweredPlane())
        plane->SetHomeAirfield(plane->Airfield(), spot);
}

// The spot goes back as a record in the client's batch, not by a change to the airfield here. The
// record takes the size class of the plane that is current at the call; without a client or a
// plane nothing is queued.
void PROGRAM_AIRFIELD_ANSWERS::ReleaseSpot(int airfield, int spot) {
    const PLANES::PLAYER_PLANE* plane = AnsweredPlane();
    if (Client() != nullptr && plane != nullptr)
        Client()->Batches().QueueCode24Record(airfield, spot, plane->SizeClass());
}

// Both the plane and the airfield must be found before anything changes, so the arming selection
// can't move to an airfield that the plane did not get. The plane's spot is kept, so one set
// earlier through SetPlaneSpot survives.
void PROGRAM_AIRFIELD_ANSWERS::MakeHomeAirfield(int airfield) {
    PLANES::PLAYER_PLANE* plane = AnsweredPlane();
    TERRAIN_WORLD::AIRFIELD* home = TERRAIN_WORLD::FindAirfieldById(airfield);
    if (plane == nullptr || home == nullptr)
        return;
    plane->SetHomeAirfield(home, plane->Spot());
    if (ARMING_SELECTION* arming = GAME::Installed<ARMING_SELECTION>())
        arming->SelectAirfield(airfield);
    DebugLogPrintf(nullptr, "Start airfield: %s at home on airfield %d spot %d\n", plane->GetName(), airfield,
                   plane->Spot());
}

void PROGRAM_AIRFIELD_ANSWERS::LogText(int text, int colour) {
    GAME_LOG::LogGameEvent(colour, "%s", GAME::GameText(text));
}

void PROGRAM_AIRFIELD_ANSWERS::ShowText(int text, int ms) {
    LogText(text, MISSION_LOOP::kRefusalColour);
    GAME::Use<MISSION_LOOP::MISSION_FLIGHT>().ShowTimedMessage(GAME::GameText(text), ms);
}

void PROGRAM_AIRFIELD_ANSWERS::RequestAirfieldService() {
    GAME::Use<MISSION_LOOP::PLAYER_PLANES>().RequestAirfieldService();
}

// The hits on the plane are cleared before the report, and the report carries an empty killer with
// the relocation end code, so the loss names nobody as the killer.
void PROGRAM_AIRFIELD_ANSWERS::ReportRelocation() {
    PLANES::PLAYER_PLANE* plane = AnsweredPlane();
    if (plane == nullptr)
        return;
    plane->ClearHitBy();
    GAME::Use<MISSION_LOOP::PLAYER_PLANES>().ReportLoss(true, MISSION_LOOP::FLIGHT_KILLER{},
                                                        MISSION_LOOP::FLIGHT_END_STATE::kRelocate, 0, 0);
}

void PROGRAM_AIRFIELD_ANSWERS::RemakePlane() {
    if (MISSION_LOOP::PLAYER_FLIGHT* flight = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPlayerFlight())
        flight->RelocatePlayerPlane();
    else if (PLANES::PLAYER_PLANE* plane = AnsweredPlane())
        plane->LeaveWorld();
}

// The position sent is the airfield's origin, not the plane's.
void PROGRAM_AIRFIELD_ANSWERS::SendRelocationNotice(int airfield) {
    const TERRAIN_WORLD::AIRFIELD* found = TERRAIN_WORLD::FindAirfieldById(airfield);
    if (Client() == nullptr || found == nullptr || GAME::Use<MISSION_NETWORK>().SendingSuspended())
        return;
    // One byte for the message kind, then the packed position. The length sent is taken from the
    // array, so it follows POSITION_COARSE_SIZE if that changes.
    std::uint8_t message[1 + GAME::POSITION_COARSE_SIZE] = {kRelocationNotice};
    const float at[3] = {found->origin.x, found->origin.y, found->origin.z};
    GAME::PackPositionCoarse(message + 1, at);
    Client()->SendGame(message, sizeof message);
}

void PROGRAM_AIRFIELD_ANSWERS::ViewPlane() {
    GAME::Use<MISSION_LOOP::PLAYER_PLANES>().ViewPlayer();
}

// The order matters: a plane still in the world leaves it first, then it is placed, and its
// position is read after that, so the wrecks and the remote objects are judged from the new place,
// not the old one.
void PROGRAM_AIRFIELD_ANSWERS::PlaceForStart() {
    PLANES::PLAYER_PLANE* plane = AnsweredPlane();
    if (plane == nullptr)
        return;
    if (plane->InWorld())
        plane->LeaveWorld();
    PLANES::PlacePlayerPlaneAgain(*plane);
    RemoveWrecksBeyond(plane->GetPosition(), 2.0f * plane->Size());
    if (Client() != nullptr) {
        const VECTOR3 at = plane->GetPosition();
        const float position[3] = {at.x, at.y, at.z};
        Client()->DropStaleRemoteObjects(position);
    }
    DebugLogPrintf(nullptr, "Start airfield: %s placed on airfield %d spot %d\n", plane->GetName(),
                   plane->Airfield() != nullptr ? plane->Airfield()->id : -1, plane->Spot());
}

// Writes the end code and returns; the flight is not torn down here. Without a running flight
// there is no end state to write to.
void PROGRAM_AIRFIELD_ANSWERS::LeaveMission() {
    if (MISSION_LOOP::FLIGHT_END_STATE* end = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningFlightEnd())
        end->code = MISSION_LOOP::FLIGHT_END_STATE::kLeaveMission;
}

// The mode is checked first so that a screen mode other than the map stays as it is.
void PROGRAM_AIRFIELD_ANSWERS::LeaveMapScreen() {
    MISSION_LOOP::GAME_SCREEN_MODES& modes = FLIGHT_KEYS::ProgramScreenModes();
    if (modes.Mode() == MISSION_LOOP::GAME_SCREEN_MODES::kMap)
        modes.LeaveGameScreenMode();
}

}  // namespace SORTIE
