/*
 * Keeps the players list as sorted rows and mirrors them into the list box. Row i of the vector is
 * row i of the box, and selection, header updates and markers rely on that. A change notes the
 * selected row, edits the vector, sorts it if the order may have changed, and rebuilds the box.
 * Header counts come from the rows themselves, so they are right only after the player rows are in
 * place.
 */
#include "hq/chat/chat_players.h"

#include <algorithm>

#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "dialogs/controls/list_box.h"
#include "files/game_texts.h"
#include "hq/chat/chat_lines.h"
#include "net/client/arena_events.h"
#include "net/client/arena_state.h"
#include "ui/chat/chat_player_list.h"

namespace UI {
namespace {

constexpr int kListedCamps = 5;

// Compares only the order part; text and colour camp have no say in the position.
bool Before(const CHAT_LIST_ROW& a, const CHAT_LIST_ROW& b) {
    return ComparePlayerRows(a.order, b.order);
}

// The name stays null for the negative groups and when no definition is loaded; ChatGroupName then
// has only the group number to go by.
std::string GroupName(int group) {
    const GAME_DEF* definition = CurrentGameDef();
    const char* name = group >= 0 && definition != nullptr && definition->camps != nullptr
                           ? definition->camps->CampName(group)
                           : nullptr;
    return ChatGroupName(group, name);
}

}  // namespace

std::string CHAT_PLAYERS::HeaderText(int group, int count) {
    return CampNameWithPlayerCount(GroupName(group).c_str(), count).c_str();
}

void CHAT_PLAYERS::SetUpList() {
    const int starts[] = {kTextColumnStart};
    list_.SetColumns(2, starts);
    list_.useElementColours = 1;
}

void CHAT_PLAYERS::Fill(NET::REMOTE_PLAYER_TABLE* players, std::uint32_t campsMask) {
    rows_.clear();
    // Players go in before the headers, because AddHeader counts the rows already present.
    if (players != nullptr)
        players->ForEach([this](const NET::REMOTE_PLAYER& player) { AddPlayerRows(player); });
    // A mask of 0x05 gives headers for camps 0 and 2; the two special groups get theirs whatever
    // the mask.
    for (int camp = 0; camp < kListedCamps; ++camp)
        if (((campsMask >> camp) & 1u) != 0)
            AddHeader(camp);
    AddHeader(kNoCampGroup);
    AddHeader(kMarkedGroup);
    Sort();
    // Show keeps the current top row, so a fresh fill must scroll to the start before it. The
    // empty choice leaves nothing selected.
    list_.SetTopIndex(0, 1);
    Show({});
}

// Any negative camp becomes -1 for sorting, so it cannot fall into the marked group, which is -2.
void CHAT_PLAYERS::AddPlayerRows(const NET::REMOTE_PLAYER& player) {
    CHAT_LIST_ROW row{{player.clientId, player.camp < 0 ? kNoCampGroup : player.camp, player.name},
                      player.camp,
                      player.name};
    rows_.push_back(row);
    // The state value is the high four bits of the player report's camp byte.
    if (player.privilege == kMarkedState) {
        // Only the sort group changes in the second row: a marked player of camp 3 is listed under
        // -2 and under 3, both in camp 3's colour.
        row.order.camp = kMarkedGroup;
        rows_.push_back(row);
    }
}

void CHAT_PLAYERS::AddHeader(int group) {
    rows_.push_back({CHAT_PLAYER_ROW::Header(group), group, HeaderText(group, ListedIn(group))});
}

int CHAT_PLAYERS::ListedIn(int group) const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [group](const CHAT_LIST_ROW& row) {
        return !row.IsHeader() && row.order.camp == group;
    }));
}

// Finds the header by its key and changes the text in the row and in the cell, with no rebuild. A
// camp without a header matches nothing and is skipped.
void CHAT_PLAYERS::UpdateHeaderCount(int group) {
    const std::int32_t key = CHAT_PLAYER_ROW::kHeaderBase + group;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].order.id == key) {
            rows_[i].text = HeaderText(group, ListedIn(group));
            list_.SetCellText(static_cast<int>(i), rows_[i].text.c_str(), kTextColumn);
        }
}

void CHAT_PLAYERS::UpdateAllHeaderCounts() {
    for (int group = 0; group < kListedCamps; ++group) UpdateHeaderCount(group);
    UpdateHeaderCount(kNoCampGroup);
    UpdateHeaderCount(kMarkedGroup);
}

void CHAT_PLAYERS::OnDlgPlayer(const NET::EVENT_DLG_PLAYER& event) {
    if (event.player == nullptr)
        return;
    const std::int32_t id = event.player->clientId;
    const auto isPlayer = [id](const CHAT_LIST_ROW& row) { return !row.IsHeader() && row.order.id == id; };
    // Taken while the vector still matches the box; after an erase or a sort the selected index
    // would point at another row.
    const CHOICE choice = Chosen();
    if (event.what == 0) {
        // Entered (a replaced record left just before).
        rows_.erase(std::remove_if(rows_.begin(), rows_.end(), isPlayer), rows_.end());
        AddPlayerRows(*event.player);
        Sort();
        Show(choice);
        UpdateHeaderCount(event.camp);
        UpdateHeaderCount(kMarkedGroup);
    } else if (event.what == 2) {
        for (CHAT_LIST_ROW& row : rows_)
            if (isPlayer(row)) {
                row.camp = event.camp;
                // The marked row stays in its group and only takes the new colour; the other row
                // moves to the new camp.
                if (row.order.camp != kMarkedGroup)
                    row.order.camp = event.camp < 0 ? kNoCampGroup : event.camp;
            }
        Sort();
        Show(choice);
        // The camp he left must be recounted too, and by now the rows no longer tell which it was.
        UpdateAllHeaderCounts();
    } else {
        // Left (or replaced): the order of the others holds.
        rows_.erase(std::remove_if(rows_.begin(), rows_.end(), isPlayer), rows_.end());
        Show(choice);
        UpdateAllHeaderCounts();
    }
}

// The id is left untouched when the answer is false.
bool CHAT_PLAYERS::SelectedPlayer(std::int32_t& id) const {
    const int selected = list_.selected;
    if (selected < 0 || selected >= static_cast<int>(rows_.size()) || rows_[selected].IsHeader())
        return false;
    id = rows_[selected].order.id;
    return true;
}

void CHAT_PLAYERS::DrawGagMarkers(TEXTURE_DESC& marker, const NET::REMOTE_PLAYER_TABLE& players) {
    if (list_.visible == 0)
        return;
    for (int shown = 0; shown < list_.visibleRows; ++shown) {
        // With the top at 10, screen row 3 is vector row 13; drawing still takes the screen row.
        const std::size_t at = static_cast<std::size_t>(list_.topIndex + shown);
        if (at >= rows_.size())
            break;
        if (rows_[at].IsHeader())
            continue;
        const NET::REMOTE_PLAYER* player = players.Find(rows_[at].order.id);
        if (player != nullptr && player->shown == 0)
            list_.DrawCellTexture(marker, shown, kMarkerColumn, 0);
    }
}

void CHAT_PLAYERS::Sort() {
    // Stable, so rows that compare equal keep their order from one update to the next.
    std::stable_sort(rows_.begin(), rows_.end(), &Before);
}

CHAT_PLAYERS::CHOICE CHAT_PLAYERS::Chosen() const {
    const int selected = list_.selected;
    if (selected < 0 || selected >= static_cast<int>(rows_.size()))
        return {};
    const CHAT_LIST_ROW& row = rows_[static_cast<std::size_t>(selected)];
    // The id alone is not enough, because a marked player has two rows; the flag tells which of
    // them was selected.
    return {true, row.order.id, row.order.camp == kMarkedGroup};
}

void CHAT_PLAYERS::Show(const CHOICE& choice) {
    // Read before the list is emptied, so that the view can be put back afterwards.
    const int top = list_.topIndex;
    list_.Clear();
    int chosen = -1;
    for (const CHAT_LIST_ROW& row : rows_) {
        const int colour = row.IsHeader() && row.camp < 0 ? kNoCampColour : CampColourNumber(row.camp);
        // Count() before the row is added is the index it is about to get.
        if (choice.any && row.order.id == choice.id && (row.order.camp == kMarkedGroup) == choice.marked)
            chosen = list_.Count();
        list_.AddElem(list_.Count(), row.text.c_str(), list_.backColour, list_.selectedBackColour, colour,
                      list_.selectedTextColour, row.order.id, row.IsHeader() ? 0 : 1, list_.alignment,
                      kTextColumn);
    }
    list_.SetTopIndex(top, 1);
    // Still -1 when the chosen row is gone, for example after its player left.
    list_.Select(chosen, 0);
}

}  // namespace UI
