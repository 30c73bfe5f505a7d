/*
 * Compares two names character by character, each side advancing by its own character length, and
 * decides at the first differing code.
 */
#include "base/name_compare.h"

#include "platform/system/codepage.h"

namespace GAME {
namespace {

// The code of the character at text[at] and its length in bytes.
int NextCode(const unsigned char* text, std::size_t at, bool japanese, std::size_t& length) {
    const unsigned char c = text[at];
    // Reading one byte ahead stays within the string: a lead byte is never the terminator, so at
    // worst the terminator itself is read and fails the trail test.
    if (japanese && platform::IsJapaneseLeadByte(c) && platform::IsJapaneseTrailByte(text[at + 1])) {
        length = 2;
        return c << 8 | text[at + 1];
    }
    length = 1;
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

}  // namespace

int CompareNamesNoCase(const char* a, const char* b, std::size_t most) {
    const auto* x = reinterpret_cast<const unsigned char*>(a != nullptr ? a : "");
    const auto* y = reinterpret_cast<const unsigned char*>(b != nullptr ? b : "");
    const bool japanese = platform::GetAnsiCodePage() == platform::kCodePageJapanese;
    std::size_t i = 0, j = 0;
    while (i < most && j < most) {
        std::size_t lengthX = 0, lengthY = 0;
        const int cx = NextCode(x, i, japanese, lengthX);
        const int cy = NextCode(y, j, japanese, lengthY);
        if (cx != cy)
            return cx < cy ? -1 : 1;
        // Both names ended together. If only one ends, its code 0 is the smaller, so "Ace" orders
        // before "Aces".
        if (cx == 0)
            return 0;
        i += lengthX, j += lengthY;
    }
    return 0;
}

}  // namespace GAME
