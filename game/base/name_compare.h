#pragma once

// Player and pilot names compared without letter case, the one order the
// lists and the name checks share: ASCII A-Z fold to a-z. Under the Japanese
// code page (932, the "/Japan" start) a double-byte character is one unit
// compared by its code, so its trail byte, which may lie in 'A'..'Z', is
// never folded and never matched against a single-byte letter.

#include <cstddef>

namespace GAME {

// Below 0, 0 or above 0 as a orders before, with or after b; at most the
// first `most` bytes count (a double-byte character across the limit counts
// whole). Null compares as the empty name.
int CompareNamesNoCase(const char* a, const char* b, std::size_t most = static_cast<std::size_t>(-1));

}  // namespace GAME
