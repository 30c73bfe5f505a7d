/*
 * Gives the world's objects their way to the network, the ships, the player's plane and the
 * mission. Object states are packed by SendObjectData and leave through Send, while losses go
 * through ReportUnitLoss. Smoke calls act on ship members alone, and the calls that end a flight
 * or ask to leave it work through mission_.
 */
#include "sortie/world/program_object_services.h"

#include <algorithm>

#include "base/interfaces.h"
#include "controls/hosts/program_mission_exit.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "film/writer/film_writer.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_frame.h"
#include "mission/records/game_log.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "net/network_client.h"
#include "net/session/net_objects.h"
#include "planes/core/player_plane.h"
#include "sortie/world/program_unit_losses.h"
#include "units/ships/ship_group.h"
#include "world/objects/object_models.h"

namespace SORTIE {

bool PROGRAM_OBJECT_SERVICES::SessionExists() {
    return GAME::Use<NETWORK_CLIENT>().GameClientExists();
}

bool PROGRAM_OBJECT_SERVICES::SendingSuspended() {
    return GAME::Use<NETWORK_CLIENT>().SendingSuspended();
}

void PROGRAM_OBJECT_SERVICES::SendObjectData(GAME_OBJECT& object, int kind,
                                             const std::vector<std::uint8_t>& data) {
    // Four header bytes come before the data: message type, kind, then the object's number, low
    // byte first. Number 300 is sent as 44 and 1, since 44 + 1 * 256 = 300. Just the low 16 bits
    // travel, so a receiver can't tell numbers 65536 apart from each other.
    std::vector<std::uint8_t> message(data.size() + 4);
    message[0] = NET::SESSION_MESSAGE::kObjectState;
    message[1] = static_cast<std::uint8_t>(kind);
    message[2] = static_cast<std::uint8_t>(object.Number());
    message[3] = static_cast<std::uint8_t>(object.Number() >> 8);
    std::copy(data.begin(), data.end(), message.begin() + 4);
    Send(message);
}

// A ship's smoke entries are its damage boxes' states: the copy takes the
// owner's box state (its smoke and fire) as its own.
void PROGRAM_OBJECT_SERVICES::StartSmoke(GAME_OBJECT& object, int index, int kind, const VECTOR3& point) {
    if (auto* member = dynamic_cast<AI::SHIP_MEMBER*>(&object))
        member->Ship().OnBoxState(kind, index, 1, point);
}

// Mirrors StartSmoke for the same box index, with state 0 in place of 1; the kind and the point
// are passed as zeros.
void PROGRAM_OBJECT_SERVICES::RemoveSmoke(GAME_OBJECT& object, int index) {
    if (auto* member = dynamic_cast<AI::SHIP_MEMBER*>(&object))
        member->Ship().OnBoxState(0, index, 0, VECTOR3{0.0f, 0.0f, 0.0f});
}

// Drops empty messages and those that come while sending is stopped. A suspension is a separate
// question, which callers must ask through SendingSuspended.
void PROGRAM_OBJECT_SERVICES::Send(const std::vector<std::uint8_t>& message) {
    NETWORK_CLIENT& network = GAME::Use<NETWORK_CLIENT>();
    if (!message.empty() && !network.SendingStopped())
        network.Send(message.data(), static_cast<int>(message.size()));
}

GAME_OBJECT* PROGRAM_OBJECT_SERVICES::PlayerObject() {
    return PLANES::PLAYER_PLANE::Current();
}

// The answer is -1 both without a client and while the client has no entry for its own player.
int PROGRAM_OBJECT_SERVICES::PlayerClient() {
    const NET::VNET* client = NET::VNET::Instance();
    const NET::GAMER_CLIENT* own = client != nullptr ? client->OwnGamerClient() : nullptr;
    return own != nullptr ? static_cast<int>(own->clientId) : -1;
}

void PROGRAM_OBJECT_SERVICES::RequestMissionExit(int text, bool exitFlag) {
    FLIGHT_KEYS::RequestMissionExit(mission_, GAME::GameText(text), exitFlag ? 1 : 0, 0);
}

// A refused start restores the player's plane only where the game lets a
// player fly on as a ghost; it is drawn in the ghost material, and a film
// being recorded notes the ghost look.
bool PROGRAM_OBJECT_SERVICES::RestorePlayerPlane() {
    PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    const GAME_DEF* definition = CurrentGameDef();
    // These tests come before any change, so a false answer leaves the plane untouched.
    if (plane == nullptr || definition == nullptr || definition->ghosting == 0)
        return false;
    plane->Restore();
    // A flight already running as a ghost adds no further record to the film.
    if (FILM::WRITER* film = FILM::Recorder();
        film != nullptr && !MISSION_LOOP::GAME_MISSION_RUNTIME::RunningGhost())
        film->WriteRec105();
    // The plane may have no model; it still counts as restored, only without the ghost material.
    if (plane->Model() != nullptr)
        OBJECT_MODELS::Current().ApplyGhostMaterial(*plane->Model());
    return true;
}

// Leaves the result in the mission frame's end state for others to act on; without a frame the
// result is lost.
void PROGRAM_OBJECT_SERVICES::EndFlight(int result) {
    if (MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame())
        frame->End().code = result;
}

// The arena's alliances decide where the world keeps the sides' relation.
bool PROGRAM_OBJECT_SERVICES::AreSidesHostile(int a, int b) {
    return GAME_LOG::AreSidesHostile(a, b) != 0;
}

// Place 0 stands for the whole object. The kind is reduced to yes or no, so 1 and 2 are reported
// alike.
void PROGRAM_OBJECT_SERVICES::SendObjectLoss(GAME_OBJECT& object, int kind, int reason) {
    ReportUnitLoss(object, 0, kind != 0, reason);
}

// Place 0 is turned away because ReportUnitLoss would get the same arguments as for the loss of
// the whole object.
void PROGRAM_OBJECT_SERVICES::SendPartLoss(GAME_OBJECT& object, int place, int kind, int reason) {
    if (place > 0)
        ReportUnitLoss(object, place, kind != 0, reason);
}

}  // namespace SORTIE
