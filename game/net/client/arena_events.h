#pragma once

// The records of the events the game client raises for the screens through
// the RECEIVER<E> rings (base/events/receivers.h): the lobby's lists and
// answers, the arena's players and chat, the dynamic missions and the
// mission's end. A record lives only during its send.

#include <cstdint>
#include <string>
#include <vector>

namespace NET {

struct REMOTE_PLAYER;

struct LOBBY_PLAYER_STRUCT {
    std::string name;
    std::int32_t value = 0;
};

struct SQUADRON_INFO {
    std::string first;
    std::string second;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t flag = 0;
};

struct GAME_INFO {
    std::string second;
    std::int32_t gameId = 0;
    std::string first;
    // From the record's flag word F: bits 8-23, bit 0, bit 1, bits 24-31, bit 2.
    std::int32_t words[5] = {};
};

struct PLANE_ID_LIMIT {
    std::int32_t planeType = 0;
    std::int32_t limit = 0;
};

struct MISSION_SHORT_INFO {
    std::string name;
    std::int32_t a = -1;
    std::int32_t b = -1;
};

struct EVENT_LOBBY_PLAYERS {
    std::vector<LOBBY_PLAYER_STRUCT> players;
};
struct EVENT_CHANGE_LOBBY_PLAYER {
    std::string name;
    bool present = false;
    std::int32_t value = 0;
};
struct EVENT_LOBBY_CHAT_MESSAGE {
    std::string sender;
    std::string text;
};
struct EVENT_TAKE_SQUADRONS {
    std::vector<SQUADRON_INFO> squadrons;
};
struct EVENT_ADD_GAMES {
    std::vector<GAME_INFO> games;
};
struct EVENT_ADD_ONE_GAME {
    GAME_INFO game;
};
struct EVENT_DELETE_ONE_GAME {
    std::int32_t gameId = 0;
};
// The packed game definition as it came; the receivers unpack it.
struct EVENT_NEW_GAME_DEF {
    std::int32_t key = 0;
    const std::uint8_t* bytes = nullptr;
    int length = 0;
};
struct EVENT_PLAYERS_CAMPS_COUNT {
    std::int32_t arenaId = 0;
    std::int32_t counts[5] = {};
};
struct EVENT_ARENAS_MISSION {
    std::vector<std::string> texts;
};
// Password and motto answers: result, or the error code for the refusals.
struct EVENT_CHANGE_SQUADRON_PASSWORD {
    std::int32_t result = 0;
};
struct EVENT_CHANGE_SQUADRON_MOTTO {
    std::int32_t result = 0;
};
struct EVENT_CANT_CHANGE_SQUADRON_PASSWORD {
    std::int32_t error = 0;
};
struct EVENT_CANT_CHANGE_SQUADRON_MOTTO {
    std::int32_t error = 0;
};
struct EVENT_TAKE_PLAYER_INDEX {
    const std::uint8_t* message = nullptr;
    int length = 0;
};
struct EVENT_CREATE_NEW_ARENA {
    std::int32_t result = 0;
    std::int32_t extra = 0;
};
struct EVENT_ARENA_PILOTS {
    std::int32_t arenaId = 0;
    std::vector<std::string> names;
};
struct EVENT_TAKE_PILOT_NAMES {
    std::vector<std::string> names;
};
struct EVENT_CREATE_NEW_PILOT_NAME {
    std::int32_t status = 0;
    std::string name;
};
struct EVENT_SELECT_PILOT_NAME {
    std::int32_t status = 0;
    std::string name;
};
struct EVENT_LOBBY_PILOT_RANK {
    std::int32_t values[3] = {};
};
struct EVENT_EDIT_PILOT_NAME {
    std::string oldName;
    std::string newName;
    std::int32_t status = 0;
};
struct EVENT_CHANGE_DISABLE_GAME {
    std::int32_t gameId = 0;
    std::int32_t disabled = 0;
};
struct EVENT_QUICK_ARENA_NAME {
    std::string name;
};
struct EVENT_CHANGE_DISABLE_CURRENT_ARENA {
    bool disabled = false;
};
struct EVENT_PLANE_ID_LIMIT {
    std::vector<PLANE_ID_LIMIT> limits;
};
struct EVENT_CHECK_LAST_CAMP {
    std::int32_t camp = 0;
    std::int32_t value = 0;
};
struct EVENT_CANT_JOIN_ARENA {
    std::int32_t value = 0;
    std::int32_t reason = 0;
};

// Players and chat inside an arena.
struct EVENT_DLG_CHAT {
    const REMOTE_PLAYER* sender = nullptr;
    std::int32_t channel = -1;  // -1: not a chat line
    const char* text = "";
    const char* squadron = nullptr;
};
struct EVENT_DLG_PLAYER {
    // 0 entered, 1 replaced, 2 camp changed, leaving code + 1 when left.
    std::int32_t what = 0;
    const REMOTE_PLAYER* player = nullptr;
    std::int32_t camp = -1;
};
struct EVENT_GAG_PLAYER {
    std::int32_t value = 0;
};
struct EVENT_BANNED_PLAYER {
    std::int32_t value = 0;
};

// The world's dynamic missions and the mission's end.
struct EVENT_DYNAMIC_MISSIONS {
    std::int32_t full = 0;
    std::vector<MISSION_SHORT_INFO> missions;
};
struct DYNAMIC_MISSION_CHANGE {
    std::string text;
    std::int32_t a = 0;
    std::int32_t camp = 0;
    std::int32_t missionId = 0;
};
struct EVENT_ADD_ONE_DYNAMIC_MISSION : DYNAMIC_MISSION_CHANGE {};
struct EVENT_DELETE_ONE_DYNAMIC_MISSION : DYNAMIC_MISSION_CHANGE {};
struct EVENT_CHANGE_ONE_DYNAMIC_MISSION : DYNAMIC_MISSION_CHANGE {};
struct EVENT_SCENE_TAG_MESSAGE {
    int count = 0;
    const std::uint8_t* records = nullptr;
};
// The production of scenes the map asked for: count records of 41 bytes.
struct EVENT_SCENE_TAG_PRODUCTION_MESSAGE {
    int count = 0;
    const std::uint8_t* records = nullptr;
};
struct EVENT_CHANGE_AIRFIELD_AVAILABLE {
    std::int32_t airfield = 0;
    std::int32_t state = 0;
};
// The text is a string-table number, formatted with the argument when one is given.
struct EVENT_MISSION_SHUT_DOWN {
    std::int32_t textNumber = 0;
    std::string argument;
};

}  // namespace NET
