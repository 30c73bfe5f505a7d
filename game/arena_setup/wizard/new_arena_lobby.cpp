/*
 * Answers whether the wizard is online: without an installed network client the answer is no.
 */
#include "arena_setup/wizard/new_arena_lobby.h"

#include "base/interfaces.h"
#include "net/network_client.h"

NEW_ARENA_LOBBY::~NEW_ARENA_LOBBY() = default;

namespace UI {

bool NewArenaOnline() {
    NETWORK_CLIENT* client = GAME::Installed<NETWORK_CLIENT>();
    return client != nullptr && client->GameClientExists();
}

}  // namespace UI
