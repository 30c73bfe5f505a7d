/*
 * Holds the chat options for the chat pages, with a fallback for when no pilot record is
 * available. Event switches and the prefix are read from the pilot's record if there is one, else
 * from the local copy; the channel is read from the current chat entry instead. Their setters
 * write the local copy first and then whichever of the other holders exist.
 */
#include "hq/chat/chat_settings.h"

#include <array>

#include "mission/network/chat_entry.h"
#include "mission/records/pilot_file.h"
#include "net/client/game_client.h"

namespace UI {
namespace {

struct CHAT_SETTINGS {
    CHAT_PILOT_SOURCE pilot = nullptr;
    GAME::COMMAND_TABLE* commands = nullptr;
    int channel = 0;
    std::array<int, 3> events = {1, 1, 1};
    int prefix = 1;
};

// Built on the first call and shared by every function here.
CHAT_SETTINGS& Settings() {
    static CHAT_SETTINGS settings;
    return settings;
}

std::size_t Index(CHAT_EVENTS which) {
    return static_cast<std::size_t>(which);
}

}  // namespace

void SetChatPilotSource(CHAT_PILOT_SOURCE source) {
    Settings().pilot = source;
}

// The source is asked on each call, so a change of pilot is seen at once; callers must expect
// null.
PILOT_FILE* ChatPilot() {
    return Settings().pilot != nullptr ? Settings().pilot() : nullptr;
}

void SetChatCommandTable(GAME::COMMAND_TABLE* table) {
    Settings().commands = table;
}

GAME::COMMAND_TABLE* ChatCommandTable() {
    return Settings().commands;
}

// A current entry's channel wins over the stored one. The pilot's record is written by
// SetChatChannel but not read here.
int ChatChannel() {
    const MISSION_LOOP::CHAT_ENTRY* entry = MISSION_LOOP::CHAT_ENTRY::Current();
    return entry != nullptr ? entry->ChatChannel() : Settings().channel;
}

void SetChatChannel(int channel) {
    Settings().channel = channel;
    if (MISSION_LOOP::CHAT_ENTRY* entry = MISSION_LOOP::CHAT_ENTRY::Current())
        entry->SetChatChannel(channel);
    if (PILOT_FILE* pilot = ChatPilot())
        pilot->chatChannel = channel;
}

// The record's suppress switch of the events (hit 72, player 76, computer units 80).
std::int32_t& RecordSwitch(PILOT_FILE& pilot, CHAT_EVENTS which) {
    switch (which) {
        case CHAT_EVENTS::Hit:
            return pilot.hideHitEvents;
        case CHAT_EVENTS::Player:
            return pilot.hidePlayerEvents;
        case CHAT_EVENTS::Ai:
            break;
    }
    // Ai leaves the switch and ends here, so every path returns a reference.
    return pilot.hideUnitEvents;
}

int ChatEventSwitch(CHAT_EVENTS which) {
    PILOT_FILE* pilot = ChatPilot();
    return pilot != nullptr ? RecordSwitch(*pilot, which) : Settings().events[Index(which)];
}

// Any nonzero value is stored as 1, in the local copy as well, so the choice still holds when no
// pilot is available.
void SetChatEventSwitch(CHAT_EVENTS which, int on) {
    Settings().events[Index(which)] = on != 0 ? 1 : 0;
    if (PILOT_FILE* pilot = ChatPilot())
        RecordSwitch(*pilot, which) = on != 0 ? 1 : 0;
}

int SquadronPrefixShown() {
    const PILOT_FILE* pilot = ChatPilot();
    return pilot != nullptr ? pilot->squadronTagShown : Settings().prefix;
}

void ShowSquadronPrefix(int on) {
    Settings().prefix = on != 0 ? 1 : 0;
    if (PILOT_FILE* pilot = ChatPilot())
        pilot->squadronTagShown = on != 0 ? 1 : 0;
}

// Unlike the other settings, these flags have no local copy: with neither a pilot nor a current
// entry the call stores nothing.
void StoreChatFilterFlags(int flags) {
    if (PILOT_FILE* pilot = ChatPilot())
        pilot->playerFlags = flags;
    if (MISSION_LOOP::CHAT_ENTRY* entry = MISSION_LOOP::CHAT_ENTRY::Current())
        entry->SetPlayerFlags(flags);
}

// Level 0 is also the answer without a client, and it keeps the page from running "##" commands.
int PrivilegeLevel() {
    const NET::VNET* client = NET::VNET::Instance();
    return client != nullptr ? client->Lobby().privilegeLevel : 0;
}

// Also clears the pilot source and the command table, so both must be set again before they are
// used.
void ResetChatSettings() {
    Settings() = CHAT_SETTINGS();
}

}  // namespace UI
