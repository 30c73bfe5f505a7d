/*
 * Lets scripts query and activate units by handle and send texts and messages through the game
 * client. Units are looked up afresh on each call, so a handle whose unit is gone gives false, 0
 * or an empty string. Sending is silently dropped outside a session.
 */
#include "shell/program_script_game.h"

#include "ai/unit.h"
#include "ai/unit_tree.h"
#include "net/client/game_client.h"
#include "planes/player_plane.h"

namespace SHELL {

namespace {

// A client that has lost its connection is treated like none, so a single null test covers both
// cases for the senders and for InSession.
NET::VNET* Client() {
    NET::VNET* client = NET::VNET::Instance();
    return client != nullptr && !client->ConnectionLost() ? client : nullptr;
}

}  // namespace

bool PROGRAM_SCRIPT_GAME::UnitExists(std::uint32_t unit) {
    return AI::UNIT_TREE::Find(unit) != nullptr;
}

void PROGRAM_SCRIPT_GAME::Activate(std::uint32_t unit) {
    if (AI::UNITI* found = AI::UNIT_TREE::Find(unit))
        found->Activate();
}

// The place is written only when the unit is found; on false it keeps its old contents.
bool PROGRAM_SCRIPT_GAME::UnitPlace(std::uint32_t unit, SCRIPT_UNIT_PLACE& place) {
    const AI::UNITI* found = AI::UNIT_TREE::Find(unit);
    if (found == nullptr)
        return false;
    const VECTOR3 at = found->GetPosition();
    const VECTOR3 direction = found->GetDirection();
    place.position[0] = at.x;
    place.position[1] = at.y;
    place.position[2] = at.z;
    place.direction[0] = direction.x;
    place.direction[1] = direction.y;
    place.direction[2] = direction.z;
    return true;
}

std::string PROGRAM_SCRIPT_GAME::UnitName(std::uint32_t unit) {
    const AI::UNITI* found = AI::UNIT_TREE::Find(unit);
    // The name may be null even for a unit that exists, and a string must not be built from a null
    // pointer. The caller gets its own copy.
    return found != nullptr && found->GetName() != nullptr ? found->GetName() : std::string();
}

std::string PROGRAM_SCRIPT_GAME::UnitClassName(std::uint32_t unit) {
    const AI::UNITI* found = AI::UNIT_TREE::Find(unit);
    return found != nullptr && found->GetClassName() != nullptr ? found->GetClassName() : std::string();
}

// An unknown unit gives 0, which cannot be told from a unit whose side is 0; UnitExists can tell
// them apart.
int PROGRAM_SCRIPT_GAME::UnitSide(std::uint32_t unit) {
    const AI::UNITI* found = AI::UNIT_TREE::Find(unit);
    return found != nullptr ? found->GetSide() : 0;
}

bool PROGRAM_SCRIPT_GAME::InSession() {
    return Client() != nullptr;
}

void PROGRAM_SCRIPT_GAME::SendText(int side, const std::string& text) {
    if (NET::VNET* client = Client())
        client->SendCode66Text(text.c_str(), side);
}

void PROGRAM_SCRIPT_GAME::SendValueText(int side, int value, const std::string& text) {
    if (NET::VNET* client = Client())
        client->SendCode121Text(text.c_str(), value, side);
}

void PROGRAM_SCRIPT_GAME::SendMessage(const std::vector<std::uint8_t>& message) {
    // An empty message is not sent, so the client gets at least one byte.
    if (NET::VNET* client = Client(); client != nullptr && !message.empty())
        client->SendGame(message.data(), static_cast<int>(message.size()));
}

// Gives 0 both without a player plane and while the plane is not in the world, so scripts never
// get the handle of a plane that is not there.
std::uint32_t PROGRAM_SCRIPT_GAME::PlayerUnit() {
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    return plane != nullptr && plane->InWorld() ? plane->Handle() : 0;
}

}  // namespace SHELL
