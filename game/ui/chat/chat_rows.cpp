/*
 * Supplies the channel letters and the row order by which SortPlayerRows groups players under
 * their camp's header.
 */
#include "ui/chat/chat_rows.h"

#include "base/name_compare.h"

namespace UI {

std::string AppendChatChannelLetter(int channel) {
    static constexpr char kLetters[] = "ATSOB";
    if (channel < 0 || channel > 4)
        return {};
    return std::string(1, kLetters[channel]);
}

bool ComparePlayerRows(const CHAT_PLAYER_ROW& a, const CHAT_PLAYER_ROW& b) {
    const int campA = a.IsHeader() ? a.id - CHAT_PLAYER_ROW::kHeaderBase : a.camp;
    const int campB = b.IsHeader() ? b.id - CHAT_PLAYER_ROW::kHeaderBase : b.camp;
    if (campA != campB)
        return campA < campB;
    if (a.IsHeader() != b.IsHeader())
        return a.IsHeader();
    // Two headers of one camp tie, as do equal names; both must give false for the sort to be
    // valid.
    return !a.IsHeader() && GAME::CompareNamesNoCase(a.name.c_str(), b.name.c_str()) < 0;
}

}  // namespace UI
