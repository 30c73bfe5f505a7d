/*
 * Builds the code page 1251 case tables at compile time and rests the caseless comparison, the
 * in-place conversions and the no-case wildcard match on them. One matching routine serves both
 * wildcard variants, which differ just in the equality functor they pass. Comparison, matching,
 * conversion and hashing take null as an empty text. StrTok alone keeps state between calls.
 */
#include "core/text/text.h"

#include <cstdint>
#include <cstring>

namespace CORE {

namespace {

// Upper-case byte -> lower-case byte of code page 1251, outside the ASCII letters
// and the block 0xC0-0xDF -> 0xE0-0xFF.
constexpr unsigned char kCyrillicPairs[][2] = {
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
    {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
    {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
};

struct CASE_TABLES {
    unsigned char lower[256];
    unsigned char upper[256];
};

constexpr CASE_TABLES BuildCaseTables() {
    CASE_TABLES t{};
    for (int i = 0; i < 256; ++i) {
        // Starting from the identity leaves bytes without a case partner unchanged in both tables;
        // pair then overwrites one entry in each, such as lower[0xC0] = 0xE0 and upper[0xE0] =
        // 0xC0.
        t.lower[i] = t.upper[i] = static_cast<unsigned char>(i);
    }
    auto pair = [&t](int upper, int lower) {
        t.lower[upper] = static_cast<unsigned char>(lower);
        t.upper[lower] = static_cast<unsigned char>(upper);
    };
    for (int i = 0; i < 26; ++i) {
        pair('A' + i, 'a' + i);
    }
    for (int i = 0; i < 32; ++i) {
        pair(0xC0 + i, 0xE0 + i);
    }
    for (const auto& p : kCyrillicPairs) {
        pair(p[0], p[1]);
    }
    return t;
}

constexpr CASE_TABLES kCaseTables = BuildCaseTables();

inline unsigned char Lower(char ch) {
    return kCaseTables.lower[static_cast<unsigned char>(ch)];
}

struct SAME_BYTE {
    bool operator()(char a, char b) const { return a == b; }
};
struct SAME_LOWER {
    bool operator()(char a, char b) const { return Lower(a) == Lower(b); }
};

template <class Equal>
bool Match(const char* pattern, const char* text, Equal equal) {
    const char* p = pattern != nullptr ? pattern : "";
    const char* t = text != nullptr ? text : "";
    // Up to the first '*' the characters must match one to one. The loop below therefore starts
    // with text left only when p stands at a '*', so the restart pointers are set before they are
    // used.
    while (*t != 0 && *p != '*') {
        if (*p != '?' && !equal(*p, *t)) {
            return false;
        }
        ++p;
        ++t;
    }
    const char* restartPattern = nullptr;
    const char* restartText = nullptr;
    while (*t != 0) {
        if (*p == '*') {
            if (*++p == 0) {
                return true;
            }
            restartPattern = p;
            restartText = t + 1;
        } else if (*p != 0 && (*p == '?' || equal(*p, *t))) {
            ++p;
            ++t;
        } else {
            // The latest '*' takes one more character and the rest is tried again: "a*bc" on
            // "abbc" fails at the second b, restarts "bc" there and matches.
            p = restartPattern;
            t = restartText++;
        }
    }
    while (*p == '*') {
        ++p;
    }
    return *p == 0;
}

}  // namespace

const unsigned char (&LowerCaseTable)[256] = kCaseTables.lower;
const unsigned char (&UpperCaseTable)[256] = kCaseTables.upper;

int StrICmp(const char* a, const char* b) noexcept {
    return StrNICmp(a, b, -1);
}

int StrNICmp(const char* a, const char* b, int n) noexcept {
    // n < 0 (from StrICmp) means no limit.
    if (n == 0) {
        return 0;
    }
    a = a != nullptr ? a : "";
    b = b != nullptr ? b : "";
    if (a == b) {
        return 0;
    }
    for (;;) {
        int la = Lower(*a);
        int lb = Lower(*b);
        // The order matters: n is counted down only after an equal pair that is not the end, so
        // with n = 2 "ABc" and "abd" stop after the B and give 0.
        if (la != lb || la == 0 || --n == 0) {
            return la - lb;
        }
        ++a;
        ++b;
    }
}

void LowerInPlace(char* text) noexcept {
    for (; text != nullptr && *text != 0; ++text) {
        *text = static_cast<char>(kCaseTables.lower[static_cast<unsigned char>(*text)]);
    }
}

void UpperInPlace(char* text) noexcept {
    for (; text != nullptr && *text != 0; ++text) {
        *text = static_cast<char>(kCaseTables.upper[static_cast<unsigned char>(*text)]);
    }
}

bool MatchWildcard(const char* pattern, const char* text) noexcept {
    return Match(pattern, text, SAME_BYTE{});
}

bool MatchWildcardNoCase(const char* pattern, const char* text) noexcept {
    return Match(pattern, text, SAME_LOWER{});
}

unsigned HashString(const char* text) noexcept {
    std::uint32_t h = 0xca76ba54u;
    for (; text != nullptr && *text != 0; ++text) {
        // Each byte counts as signed (0x80-0xFF negative) whatever the compiler's char.
        auto c = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(*text)));
        h += (((c << 11) ^ h) << 1) ^ (h >> 1);
    }
    return h;
}

char* StrTok(char* text, const char* delimiters) noexcept {
    thread_local char* position = nullptr;
    // strtok_r writes terminators into text, so it must be writable and stay alive until the split
    // is done; passing a new text drops the old position.
    return strtok_r(text, delimiters, &position);
}

}  // namespace CORE
