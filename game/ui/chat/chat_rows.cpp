#include "ui/chat/chat_rows.h"

namespace UI {

std::string AppendChatChannelLetter(int channel) {
    static constexpr char kLetters[] = "ATSOB";
    if (channel < 0 || channel > 4)
        return {};
    return std::string(1, kLetters[channel]);
}

namespace {

// ASCII case only, without the C library's locale lookup per character.
int Fold(char c) {
    const int byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

int CompareFolded(const std::string& a, const std::string& b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int x = Fold(a[i]);
        const int y = Fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool ComparePlayerRows(const CHAT_PLAYER_ROW& a, const CHAT_PLAYER_ROW& b) {
    const int campA = a.IsHeader() ? a.id - CHAT_PLAYER_ROW::kHeaderBase : a.camp;
    const int campB = b.IsHeader() ? b.id - CHAT_PLAYER_ROW::kHeaderBase : b.camp;
    if (campA != campB)
        return campA < campB;
    if (a.IsHeader() != b.IsHeader())
        return a.IsHeader();
    return !a.IsHeader() && CompareFolded(a.name, b.name) < 0;
}

}  // namespace UI
