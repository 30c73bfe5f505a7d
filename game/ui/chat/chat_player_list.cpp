#include "ui/chat/chat_player_list.h"

#include <cstdio>

#include "ui/chat/chat_rows.h"

namespace UI {
namespace {

constexpr int kNameColumn = 1;

NET::REMOTE_PLAYER_TABLE*& SortedPlayers() {
    static NET::REMOTE_PLAYER_TABLE* players = nullptr;
    return players;
}

CHAT_PLAYER_ROW RowOf(const LIST_BOX_ELEM& e) {
    CHAT_PLAYER_ROW row;
    row.id = static_cast<std::int32_t>(e.userValue);
    if (row.IsHeader()) {
        row.camp = row.id - CHAT_PLAYER_ROW::kHeaderBase;
        return row;
    }
    row.name = e.texts.Count() > kNameColumn ? e.texts[kNameColumn].c_str() : "";
    const NET::REMOTE_PLAYER* player = SortedPlayers() != nullptr ? SortedPlayers()->Find(row.id) : nullptr;
    row.camp = player != nullptr ? player->camp : -1;
    return row;
}

}  // namespace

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
    for (int i = list.Count() - 1; i >= 0; --i)
        if (list.elements[i].userValue == clientId)
            list.RemoveElem(i);
}

void SortPlayerRows(LIST_BOX& list, NET::REMOTE_PLAYER_TABLE& players) {
    SortedPlayers() = &players;
    list.Sort([](const LIST_BOX_ELEM& later, const LIST_BOX_ELEM& earlier) {
        return ComparePlayerRows(RowOf(later), RowOf(earlier)) ? 1 : 0;
    });
    SortedPlayers() = nullptr;
}

}  // namespace UI
