#pragma once

// The lobby's answer to the new-arena screens (NEW_ARENA_LOBBY): the lobby
// state's arenas, the player's squadron, and messages 212 and 220 through
// the game client (nothing without one). The shell installs it.

#include "arena_setup/wizard/new_arena_lobby.h"

namespace LOBBY {

class PROGRAM_NEW_ARENA_LOBBY : public NEW_ARENA_LOBBY {
public:
    std::vector<UI::NEW_ARENA_CHOOSER::LOBBY_ENTRY> Entries() override;
    GAME_DEF* Definition(int key) override;
    int SquadronId() override;
    void RequestDefinition(int key) override;
    void SendCreate(int squadron, const char* name, const std::uint8_t* definition, int length) override;
};

}  // namespace LOBBY
