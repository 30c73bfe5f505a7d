#pragma once

// The chat pages' players list: the session's remote players grouped under
// a header per group (players whose state value is 2 first, then those
// without a camp, then the camps the game uses), by name without regard to
// case within a group, a player with state value 2 listed a second time in
// his camp; each header counts its listed players. The rows are kept here
// in list order and the list box shows them (column 0 the gag marker,
// column 1 the text); the selection follows its row through every change.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/chat/chat_rows.h"

namespace NET {
struct REMOTE_PLAYER;
class REMOTE_PLAYER_TABLE;
struct EVENT_DLG_PLAYER;
}  // namespace NET

namespace UI {

class LIST_BOX;
class TEXTURE_DESC;

struct CHAT_LIST_ROW {
    // id: the player's, or the header's key; camp: the group the row sorts
    // in (-2 for a player's second row).
    CHAT_PLAYER_ROW order;
    // The player's camp (a header: its group).
    int camp = -1;
    std::string text;
    bool IsHeader() const { return order.IsHeader(); }
};

class CHAT_PLAYERS {
public:
    static constexpr int kMarkedGroup = -2;  // players whose state value is 2
    static constexpr int kNoCampGroup = -1;
    static constexpr int kMarkedState = 2;
    static constexpr int kTextColumnStart = 16;
    static constexpr int kMarkerColumn = 0;
    static constexpr int kTextColumn = 1;

    explicit CHAT_PLAYERS(LIST_BOX& list) : list_(list) {}

    // The list's two columns and its colours by row.
    void SetUpList();
    // Every player of the table (none offline) and the headers of the
    // camps in the mask (bit g: camp g), of -1 and of -2; sorted.
    void Fill(NET::REMOTE_PLAYER_TABLE* players, std::uint32_t campsMask);
    void OnDlgPlayer(const NET::EVENT_DLG_PLAYER& event);
    void UpdateAllHeaderCounts();

    // The selected player's id; false without a selected player row.
    bool SelectedPlayer(std::int32_t& id) const;
    const std::vector<CHAT_LIST_ROW>& Rows() const { return rows_; }
    // The picture over column 0 of every shown row of a player the table
    // has gagged (heard flag 0).
    void DrawGagMarkers(TEXTURE_DESC& marker, const NET::REMOTE_PLAYER_TABLE& players);

    // "%s (%d)": the group's name (-2 text 1722, -1 text 1695, a camp the
    // definition's name) and its count.
    static std::string HeaderText(int group, int count);

private:
    void AddPlayerRows(const NET::REMOTE_PLAYER& player);
    void AddHeader(int group);
    void UpdateHeaderCount(int group);
    int ListedIn(int group) const;
    struct CHOICE {
        bool any = false;
        std::int32_t id = 0;
        bool marked = false;
    };
    // The selected row by its player (or header key) and group.
    CHOICE Chosen() const;
    void Sort();
    // The list made again from the rows, its view kept, the chosen row
    // selected again (without notification) when it is still listed.
    void Show(const CHOICE& choice);

    LIST_BOX& list_;
    std::vector<CHAT_LIST_ROW> rows_;
};

}  // namespace UI
