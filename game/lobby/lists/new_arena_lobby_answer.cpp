/*
 * Answers the new-arena screens from two sources: the arenas and squadrons of the current lobby
 * state, and the game client for outgoing messages. Both are looked up afresh on every call and
 * nothing is kept here, so a missing one gives an empty list, null, -1 or no message.
 */
#include "lobby/lists/new_arena_lobby_answer.h"

#include "lobby/state/lobby_state.h"
#include "net/client/game_client.h"
#include "net/client/message_codes.h"

namespace LOBBY {

std::vector<UI::NEW_ARENA_CHOOSER::LOBBY_ENTRY> PROGRAM_NEW_ARENA_LOBBY::Entries() {
    std::vector<UI::NEW_ARENA_CHOOSER::LOBBY_ENTRY> entries;
    if (UI::LOBBY_DIALOGS_INIT_PARS* state = UI::LobbyInitPars())
        for (const UI::ARENA_STRUCT& arena : state->arenas.arenas)
            entries.push_back({arena.name, static_cast<int>(arena.id)});
    return entries;
}

GAME_DEF* PROGRAM_NEW_ARENA_LOBBY::Definition(int key) {
    UI::LOBBY_DIALOGS_INIT_PARS* state = UI::LobbyInitPars();
    // The key is the arena id that Entries gave out as an int, cast back to unsigned for the
    // search.
    UI::ARENA_STRUCT* arena =
        state != nullptr ? state->arenas.FindById(static_cast<std::uint32_t>(key)) : nullptr;
    return arena != nullptr ? arena->gameDef : nullptr;
}

int PROGRAM_NEW_ARENA_LOBBY::SquadronId() {
    UI::LOBBY_DIALOGS_INIT_PARS* state = UI::LobbyInitPars();
    const UI::SQUADRON_STRUCT* own = state != nullptr ? state->squadrons.GetOwnSquadron() : nullptr;
    // -1 covers both no lobby state and no squadron of the player's own.
    return own != nullptr ? static_cast<int>(own->id) : -1;
}

void PROGRAM_NEW_ARENA_LOBBY::RequestDefinition(int key) {
    if (NET::VNET* client = NET::VNET::Instance())
        client->SendCodeValue(NET::GAME_MESSAGE::kGameDefinition, key);
}

void PROGRAM_NEW_ARENA_LOBBY::SendCreate(int squadron, const char* name, const std::uint8_t* definition,
                                         int length) {
    if (NET::VNET* client = NET::VNET::Instance())
        client->SendCode220(squadron, name, definition, length);
}

}  // namespace LOBBY
