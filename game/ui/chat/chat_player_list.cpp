/*
 * Fills, searches and orders list boxes that mix player rows and camp count rows, told apart by
 * their user value alone. The add functions append at the end, so the order holds only after
 * SortPlayerRows. That builds a key per row, taking the name from the list and the camp from the
 * player table.
 */
#include "ui/chat/chat_player_list.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "files/game_texts.h"
#include "ui/chat/chat_rows.h"

namespace UI {
namespace {

constexpr int kNameColumn = 1;

CHAT_PLAYER_ROW RowOf(const LIST_BOX_ELEM& e, const NET::REMOTE_PLAYER_TABLE& players) {
    CHAT_PLAYER_ROW row;
    row.id = static_cast<std::int32_t>(e.userValue);
    if (row.IsHeader()) {
        // A header's camp comes back out of its id: kHeaderBase + 3 gives 3.
        row.camp = row.id - CHAT_PLAYER_ROW::kHeaderBase;
        return row;
    }
    row.name = e.texts.Count() > kNameColumn ? e.texts[kNameColumn].c_str() : "";
    const NET::REMOTE_PLAYER* player = players.Find(row.id);
    // A player missing from the table gets -1, the same value as a player without a camp.
    row.camp = player != nullptr ? player->camp : -1;
    return row;
}

}  // namespace

const char* ChatGroupName(int group, const char* campName) {
    if (group == kMarkedChatGroup)
        return GAME::GameText(1722);
    if (group == kNoCampChatGroup)
        return GAME::GameText(1695);
    return campName != nullptr ? campName : "";
}

int ChatGroupPlayers(NET::REMOTE_PLAYER_TABLE& players, int group) {
    constexpr std::int32_t kMarkedState = 2;
    int count = 0;
    players.ForEach([&](const NET::REMOTE_PLAYER& p) {
        // The marked group goes by privilege, the others by camp, so a marked player also counts
        // in his camp's group.
        count += (group == kMarkedChatGroup ? p.privilege == kMarkedState : p.camp == group) ? 1 : 0;
    });
    return count;
}

CORE::STRING CampNameWithPlayerCount(const char* campName, int players) {
    char text[128];
    std::snprintf(text, sizeof text, "%s (%d)", campName != nullptr ? campName : "", players);
    return text;
}

void AddPlayerRow(LIST_BOX& list, const NET::REMOTE_PLAYER& player, int textColour) {
    list.AddElem(list.Count(), player.name.c_str(), list.backColour, list.selectedBackColour, textColour,
                 textColour, player.clientId, 1, kAlignLeft, kNameColumn);
}

void AddCampCountRow(LIST_BOX& list, int camp, const char* text, int textColour) {
    list.AddElem(list.Count(), text, list.backColour, list.backColour, textColour, textColour,
                 CHAT_PLAYER_ROW::kHeaderBase + camp, 0, kAlignCenter, kNameColumn);
}

int FindCampCountRow(const LIST_BOX& list, int camp) {
    return list.FindElemByData(CHAT_PLAYER_ROW::kHeaderBase + camp);
}

void RemovePlayerRows(LIST_BOX& list, std::int32_t clientId) {
    // Runs backwards because a removal shifts the later rows down; going forwards would skip the
    // row after each one removed.
    for (int i = list.Count() - 1; i >= 0; --i)
        if (list.elements[i].userValue == clientId)
            list.RemoveElem(i);
}

// One stable sort of the rows by their keys, taken once each (a list of
// hundreds of players sorts after every player event).
void SortPlayerRows(LIST_BOX& list, NET::REMOTE_PLAYER_TABLE& players) {
    const int count = list.Count();
    std::vector<CHAT_PLAYER_ROW> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) keys.push_back(RowOf(list.elements[i], players));
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return ComparePlayerRows(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
    });
    // The order is a permutation of the row indexes, so if it is ascending no row moves and the
    // list stays untouched.
    if (std::is_sorted(order.begin(), order.end()))
        return;
    std::vector<LIST_BOX_ELEM> rows;
    rows.reserve(order.size());
    int selected = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        rows.push_back(std::move(list.elements[order[i]]));
        // The selection follows its row: with order 2, 0, 1 and row 2 selected, the new selection
        // is 0. Without a selected row it stays -1.
        if (order[i] == list.selected)
            selected = static_cast<int>(i);
    }
    // Rows go through a second vector, since moving them directly within the list would overwrite
    // rows not yet placed.
    for (int i = 0; i < count; ++i) list.elements[i] = std::move(rows[static_cast<std::size_t>(i)]);
    list.selected = selected;
}

}  // namespace UI
