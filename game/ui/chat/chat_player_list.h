#pragma once

// The players lists of the chat pages (arena, headquarters, flight): a row
// per remote player (his name in the second column, his number as the row's
// user value, his camp's text colour) and a count row per camp (the camp's
// name and number of players, centred, not selectable, user value
// CHAT_PLAYER_ROW::kHeaderBase + camp), kept in the order of
// ComparePlayerRows.

#include <cstdint>

#include "core/text/strings.h"
#include "dialogs/controls/list_box.h"
#include "net/client/arena_state.h"

namespace UI {

// "%s (%d)": a camp's name and its number of players.
CORE::STRING CampNameWithPlayerCount(const char* campName, int players);
// The players lists' groups: -2 the players whose state is 2 (text 1722),
// -1 those without a camp (text 1695), else a camp (its own name, given).
constexpr int kMarkedChatGroup = -2;
constexpr int kNoCampChatGroup = -1;
const char* ChatGroupName(int group, const char* campName);
// The remote players of a group: for -2 those whose state is 2, else those
// of that camp.
int ChatGroupPlayers(NET::REMOTE_PLAYER_TABLE& players, int group);

void AddPlayerRow(LIST_BOX& list, const NET::REMOTE_PLAYER& player, int textColour);
void AddCampCountRow(LIST_BOX& list, int camp, const char* text, int textColour);
// The count row of the camp, -1 when there is none.
int FindCampCountRow(const LIST_BOX& list, int camp);
// Every row of the player removed.
void RemovePlayerRows(LIST_BOX& list, std::int32_t clientId);
// The players of the rows found in the table (a row of a player gone sorts
// without a camp).
void SortPlayerRows(LIST_BOX& list, NET::REMOTE_PLAYER_TABLE& players);

}  // namespace UI
