/*
 * Keeps the lobby's players and a bounded run of chat lines in plain containers that the lobby
 * state fills.
 */
#include "lobby/state/lobby_messages.h"

#include "net/client/game_client.h"

namespace UI {

void LOBBY_MESSAGES::AddChatMessage(const std::string& sender, const std::string& text) {
    if (chat.size() >= kChatLines)
        chat.pop_front();
    chat.push_back({sender, text});
}

void LOBBY_MESSAGES::AddPlayer(const std::string& name, int status) {
    players.push_back({name, status});
}

void LOBBY_MESSAGES::RemovePlayer(const std::string& name) {
    for (auto it = players.begin(); it != players.end(); ++it)
        if (it->name == name) {
            players.erase(it);
            // The search must end here, because erasing invalidates the iterator.
            return;
        }
}

void LOBBY_MESSAGES::ResetPlayers() {
    players.clear();
    // Offline the list stays empty, and the lobby state adds its sample players after the reset.
    if (NET::VNET* client = NET::VNET::Instance())
        AddPlayer(client->Arena().pilotName, client->Lobby().privileged ? 1 : 0);
}

void LOBBY_MESSAGES::Reset() {
    chat.clear();
    ResetPlayers();
}

}  // namespace UI
