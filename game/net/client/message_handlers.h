#pragma once

// The game messages' handlers by family, gathered into the handler table:
// each replaces the table's entry for its code only where the mode's
// handler set handles that code.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/events/receivers.h"
#include "net/client/game_client.h"
#include "net/hooks/world_messages.h"

namespace NET {

using HANDLER_LIST = std::vector<std::pair<int, VNET::HANDLER>>;

void AddLobbyHandlers(HANDLER_LIST& list);
void AddPlayerHandlers(HANDLER_LIST& list);
void AddWorldHandlers(HANDLER_LIST& list);
void AddCombatHandlers(HANDLER_LIST& list);
void AddAirfieldHandlers(HANDLER_LIST& list);

// Hands the event to every screen that receives its type.
template <class E>
void Raise(E& event) {
    GAME::RECEIVER<E>::Send(event);
}

// A 14-byte mission-group record of message 26.
WORLD_MESSAGES::MISSION_GROUP UnpackMissionGroup(const std::uint8_t* record);

// Whether a name from the server may name a mission script: a plain base
// name of letters, digits, '_', '.' and '-', without "..".
bool IsMissionScriptName(const std::string& name);

// The text in capitals: ASCII letters and the program's code page's own.
std::string UpperCaseText(const std::string& text);

// A fixed field of size bytes: at most size - 1 characters and a zero.
void PutField(std::uint8_t* at, int size, const char* text);

// Appends the text and its terminator at used, cut to fit the capacity;
// answers the new length.
int AppendText(std::uint8_t* buffer, int used, int capacity, const char* text);

}  // namespace NET
