#pragma once

// The lobby's screen events: the lobby state raises them through the
// RECEIVER<E> rings after it took in a network event, and the open tab
// subscribes to those it shows. The new-arena screens hand a made arena's
// definition over with EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO; whatever
// nobody takes is freed with the event.

#include <cstdint>
#include <memory>
#include <string>

class GAME_DEF;

namespace NET {
struct EVENT_ADD_GAMES;
struct EVENT_LOBBY_PLAYERS;
struct EVENT_TAKE_SQUADRONS;
}  // namespace NET

namespace UI {

struct EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO {
    std::uint32_t id = 0;
    std::unique_ptr<GAME_DEF> definition;
};

struct EVENT_LOBBY_NEW_GAME_DEF {
    std::uint32_t id = 0;
};
struct EVENT_LOBBY_ADD_GAMES {
    const NET::EVENT_ADD_GAMES* received = nullptr;
};
struct EVENT_LOBBY_CREATE_ONE_GAME_ARENA_DIALOG {
    std::uint32_t id = 0;
};
struct EVENT_LOBBY_ADD_ONE_GAME_ARENA_DIALOG {
    std::uint32_t id = 0;
};
struct EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG {
    std::uint32_t id = 0;
    std::string lobbyType;
};
// A pilot renamed in the rename box (offline, or confirmed by the server).
struct EVENT_LOBBY_CHANGE_PILOT_NAME {
    std::string oldName;
    std::string newName;
};
struct EVENT_LOBBY_GET_PLAYERS {
    const NET::EVENT_LOBBY_PLAYERS* received = nullptr;
};
struct EVENT_CHAT_CHANGE_LOBBY_PLAYER {
    std::string name;
    bool entered = false;
    bool statusIs2 = false;
    std::string notice;
};
struct EVENT_LOBBY_TAKE_SQUADRONS {
    const NET::EVENT_TAKE_SQUADRONS* received = nullptr;
};
struct EVENT_LOBBY_CHANGE_DISABLE_GAME {
    std::uint32_t id = 0;
    std::int32_t value = 0;
};

}  // namespace UI
