#pragma once

// What the chat pages share of their players lists: the channel letters and
// the order of the rows. A row is a camp's header (a pseudo player id from
// kHeaderBase - 2 to kHeaderBase + 4 for camps -2 to 4) or a player of the
// session with his camp (-2 for the rows the page marks as its own).

#include <cstdint>
#include <string>

namespace UI {

// One letter of "ATSOB" for channels 0 to 4 (empty for any other).
std::string AppendChatChannelLetter(int channel);

struct CHAT_PLAYER_ROW {
    static constexpr std::int32_t kHeaderBase = -999999999;
    static CHAT_PLAYER_ROW Header(int camp) { return {kHeaderBase + camp, camp, {}}; }
    bool IsHeader() const { return id >= kHeaderBase - 2 && id <= kHeaderBase + 4; }

    std::int32_t id = 0;
    std::int32_t camp = -1;
    std::string name;
};

// Whether row a comes before row b: by camp (-2, -1, then 0 to 4), within a
// camp the header first, then the players by name without regard to ASCII
// case. A strict order (false for rows that tie), so sorts may use it.
bool ComparePlayerRows(const CHAT_PLAYER_ROW& a, const CHAT_PLAYER_ROW& b);

}  // namespace UI
