#include "lobby/news/news_text.h"

#include <cstring>

namespace UI {
namespace {

// The pieces of [text, end) between CR, LF and zero characters, empty ones
// dropped; stops at the first zero.
std::vector<std::string> Pieces(const char* text, const char* end) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char* c = text; c < end && *c != '\0'; ++c) {
        if (*c == '\r' || *c == '\n') {
            if (!piece.empty())
                pieces.push_back(piece);
            piece.clear();
        } else {
            piece += *c;
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

}  // namespace

NEWS_TEXT SplitNewsPayload(const char* payload, int length) {
    NEWS_TEXT text;
    if (payload == nullptr || length <= 0)
        return text;
    const char* end = payload + length;
    const char* zero = static_cast<const char*>(std::memchr(payload, '\0', static_cast<std::size_t>(length)));
    text.news = Pieces(payload, end);
    if (zero != nullptr && zero + 1 < end) {
        text.hasWelcome = true;
        text.welcome = Pieces(zero + 1, end);
    }
    return text;
}

}  // namespace UI
