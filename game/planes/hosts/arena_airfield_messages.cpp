/*
 * Joins the airfield services to the running game. Incoming messages are passed by their first
 * byte to the host's or the player's side, and replies gather in the caller's list. The player's
 * side receives this object as its world and asks it for the player's plane, the game type, the
 * clock and the nearest scene. The two free functions at the end work the other way: they build a
 * short-lived world, let the player's side fill a message list and send that to the server.
 */
#include "planes/hosts/arena_airfield_messages.h"

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "core/maths/fast_math.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "mission/records/game_log.h"
#include "net/network_client.h"
#include "planes/core/player_plane.h"
#include "planes/hosts/program_plane_status.h"
#include "world/airfield/airfield_host.h"
#include "world/objects/game_object.h"
#include "world/terrain_world/airfield_world.h"
#include "world/terrain_world/trn_scene.h"

namespace PLANES {

namespace {

// These codes are for the host to handle; every other code goes to the player's side.
bool HostCode(int code) {
    return code == AIRFIELD_SERVICES::kServiceRequest || code == AIRFIELD_SERVICES::kCargoRequest ||
           code == AIRFIELD_SERVICES::kParatrooperRequest || code == AIRFIELD_SERVICES::kParatroopersSpent ||
           code == AIRFIELD_SERVICES::kDeliveryValue;
}

}  // namespace

// An empty message is dropped, since its first byte could not be read. The sequence number is
// passed on to the host's side only.
void ARENA_AIRFIELD_MESSAGES::OnMessage(const std::uint8_t* message, int length, int sequence,
                                        MESSAGES& out) {
    if (length < 1)
        return;
    if (HostCode(message[0]))
        AIRFIELD_SERVICES::AirfieldHost().OnMessage(TERRAIN_WORLD::AirfieldWorld(), message, length, sequence,
                                                    out);
    else
        AIRFIELD_SERVICES::AirfieldPlayer().OnMessage(*this, message, length, out);
}

ARENA_AIRFIELD_MESSAGES::ARENA_AIRFIELD_MESSAGES() = default;
ARENA_AIRFIELD_MESSAGES::~ARENA_AIRFIELD_MESSAGES() = default;

// An array parameter does not check its length, so a mismatch between the writer's size and the
// message's must stop the build here.
static_assert(kPlaneStatusRecordSize == AIRFIELD_MESSAGES::kStatusRecordSize);

// With no player plane the record is left unwritten, and false tells the caller not to use it.
bool ARENA_AIRFIELD_MESSAGES::PlaneStatus(std::uint8_t record[kStatusRecordSize]) {
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (plane == nullptr)
        return false;
    FillPlaneStatus(*plane, record);
    return true;
}

AIRFIELD_SERVICES::SERVICE_PLANE* ARENA_AIRFIELD_MESSAGES::Plane() {
    PLANES::PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (plane == nullptr) {
        service_.reset();
        return nullptr;
    }
    // The service is kept between calls and rebuilt when the player has changed planes. This
    // object owns it, so the pointer must not outlive the object or a change of plane.
    if (service_ == nullptr || &service_->Plane() != plane)
        service_ = std::make_unique<PLANES::PLANE_SERVICE>(*plane);
    return service_.get();
}

bool ARENA_AIRFIELD_MESSAGES::ServerConnected() {
    return GAME::Use<NETWORK_CLIENT>().GameClientExists();
}

bool ARENA_AIRFIELD_MESSAGES::CampaignGame() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr && definition->type == 1;
}

int ARENA_AIRFIELD_MESSAGES::ClientNumber() {
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    return services != nullptr ? services->PlayerClient() : 0;
}

std::uint32_t ARENA_AIRFIELD_MESSAGES::Now() {
    return GAME::GAME_TIME::Now();
}

void ARENA_AIRFIELD_MESSAGES::Log(int kind, int text, const std::string& argument) {
    const char* line = GAME::GameText(text);
    // Text and argument go in as values, so a percent sign in them is not read as a format. The
    // space appears only before a non-empty argument.
    GAME_LOG::LogGameEvent(kind, "%s%s%s", line != nullptr ? line : "", argument.empty() ? "" : " ",
                           argument.c_str());
}

// When no scene is found the result is -1 and distance keeps its old value.
int ARENA_AIRFIELD_MESSAGES::NearestScene(const VECTOR3& position, int camp, float& distance) {
    const TERRAIN_WORLD::TRN_SCENE* scene = TERRAIN_WORLD::FindNearestScene(position, camp);
    if (scene == nullptr)
        return -1;
    const VECTOR3& centre = scene->Centre();
    const float dx = position.x - centre.x, dy = position.y - centre.y, dz = position.z - centre.z;
    distance = FastSqrt(dx * dx + dy * dy + dz * dz);
    return scene->index;
}

PRODUCTION::PRODUCTION_SCENE* ARENA_AIRFIELD_MESSAGES::SceneProduction(int scene) {
    return TERRAIN_WORLD::AirfieldWorld().SceneProduction(scene);
}

namespace {

void SendToServer(const AIRFIELD_MESSAGES::MESSAGES& out) {
    for (const std::vector<std::uint8_t>& message : out)
        GAME::Use<NETWORK_CLIENT>().Send(message.data(), static_cast<int>(message.size()));
}

}  // namespace

// Any plane but the player's current one is refused before a message is made.
bool RequestPlayersService(const PLANES::PLANE& plane, bool atAirfield) {
    if (&plane != PLANES::PLAYER_PLANE::Current())
        return false;
    ARENA_AIRFIELD_MESSAGES world;
    AIRFIELD_MESSAGES::MESSAGES out;
    const bool sent =
        AIRFIELD_SERVICES::AirfieldPlayer().RequestAirfieldService(world, false, atAirfield, out) != 0;
    // Whatever the service put in the list is sent, even when its result was zero; the return
    // value reports that result, not delivery.
    SendToServer(out);
    return sent;
}

void RunCargoCommand() {
    ARENA_AIRFIELD_MESSAGES world;
    AIRFIELD_MESSAGES::MESSAGES out;
    AIRFIELD_SERVICES::AirfieldPlayer().CargoCommand(world, out);
    SendToServer(out);
}

}  // namespace PLANES
