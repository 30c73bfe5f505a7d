#pragma once

// What the new-arena screens ask of the lobby: its arenas (name, key and
// the definition when it has arrived), the player's squadron, and the two
// requests to the server, 212 (a definition by its key) and 220 (create an
// arena). The lobby answers it; the shell installs that answer. A made
// arena goes back to the lobby as UI::EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO.

#include <cstdint>
#include <vector>

#include "arena_setup/wizard/chooser_rows.h"

class GAME_DEF;

struct NEW_ARENA_LOBBY {
    static constexpr const char* kInterfaceName = "NEW_ARENA_LOBBY";
    static constexpr int kInterfaceVersion = 1;

    virtual ~NEW_ARENA_LOBBY();
    // The lobby's arenas in list order.
    virtual std::vector<UI::NEW_ARENA_CHOOSER::LOBBY_ENTRY> Entries() = 0;
    // The arena's definition (null while it has not arrived, or no such key).
    virtual GAME_DEF* Definition(int key) = 0;
    // The player's squadron, -1 for none.
    virtual int SquadronId() = 0;
    virtual void RequestDefinition(int key) = 0;
    virtual void SendCreate(int squadron, const char* name, const std::uint8_t* definition, int length) = 0;
};

namespace UI {

// Text 1521: the server did not answer in time.
inline constexpr int kNewArenaNoAnswerText = 1521;

// Whether a game client is connected (the wizard then asks the server).
bool NewArenaOnline();

}  // namespace UI
