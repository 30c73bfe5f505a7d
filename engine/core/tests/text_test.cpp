#include "core/text/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using CORE::LowerCaseTable;
using CORE::UpperCaseTable;

TEST(TextCaseTables, CodePage1251Pairs) {
    // Upper-case byte and its lower-case partner.
    std::vector<std::pair<int, int>> pairs = {
        {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
        {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
        {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
    };
    for (int i = 0; i < 26; ++i) {
        pairs.emplace_back('A' + i, 'a' + i);
    }
    for (int i = 0; i < 32; ++i) {
        pairs.emplace_back(0xC0 + i, 0xE0 + i);
    }
    int paired[256] = {};
    for (auto [upper, lower] : pairs) {
        EXPECT_EQ(LowerCaseTable[upper], lower) << std::hex << upper;
        EXPECT_EQ(UpperCaseTable[lower], upper) << std::hex << lower;
        EXPECT_EQ(LowerCaseTable[lower], lower) << std::hex << lower;
        EXPECT_EQ(UpperCaseTable[upper], upper) << std::hex << upper;
        paired[upper] = paired[lower] = 1;
    }
    for (int b = 0; b < 256; ++b) {
        if (!paired[b]) {
            EXPECT_EQ(LowerCaseTable[b], b) << std::hex << b;
            EXPECT_EQ(UpperCaseTable[b], b) << std::hex << b;
        }
    }
}

TEST(TextCompare, StrICmpAndStrNICmp) {
    EXPECT_EQ(CORE::StrICmp("\xC0", "\xE0"), 0);
    EXPECT_EQ(CORE::StrICmp("Core.DLL", "core.dll"), 0);
    EXPECT_EQ(CORE::StrICmp("", ""), 0);
    EXPECT_EQ(CORE::StrICmp(nullptr, ""), 0);
    EXPECT_EQ(CORE::StrICmp("a", "B"), 'a' - 'b');
    EXPECT_EQ(CORE::StrICmp("ab", "a"), 'b');
    EXPECT_EQ(CORE::StrICmp("a", "ab"), -'b');
    EXPECT_GT(CORE::StrICmp("\xFF", "z"), 0);  // unsigned bytes

    EXPECT_EQ(CORE::StrNICmp("abcX", "ABCy", 3), 0);
    EXPECT_NE(CORE::StrNICmp("abcX", "ABCy", 4), 0);
    EXPECT_EQ(CORE::StrNICmp("x", "y", 0), 0);
    EXPECT_EQ(CORE::StrNICmp("ab", "AB", 10), 0);
    EXPECT_LT(CORE::StrNICmp("ab", "ABC", 10), 0);
}

TEST(TextCase, InPlaceMapping) {
    char text[] = "MiXeD \xC0\xE0\xA5\xB4!";
    CORE::LowerInPlace(text);
    EXPECT_STREQ(text, "mixed \xE0\xE0\xB4\xB4!");
    CORE::UpperInPlace(text);
    EXPECT_STREQ(text, "MIXED \xC0\xC0\xA5\xA5!");
    CORE::LowerInPlace(nullptr);
}

TEST(TextWildcard, Patterns) {
    struct CASE {
        const char* pattern;
        const char* text;
        bool match;
        bool matchNoCase;
    };
    const CASE cases[] = {
        {"*.dll", "core.dll", true, true},
        {"a?c", "abc", true, true},
        {"a*", "", false, false},
        {"*", "", true, true},
        {"", "", true, true},
        {"", "a", false, false},
        {"**", "x", true, true},
        {"a*b*c", "aXbYc", true, true},
        {"a*b*c", "aXbY", false, false},
        {"*ab", "aab", true, true},  // restart after a partial match
        {"*aab", "aaab", true, true},
        {"a*c?", "abcbcd", true, true},
        {"?", "", false, false},
        {"abc", "ab", false, false},
        {"ab", "abc", false, false},
        {"*.DLL", "core.dll", false, true},
        {"lens_*", "LENS_size", false, true},
        {"\xC0*", "\xE0\xE1", false, true},
        {"a*", "a", true, true},
        {"*?", "", false, false},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(CORE::MatchWildcard(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
        EXPECT_EQ(CORE::MatchWildcardNoCase(c.pattern, c.text), c.matchNoCase)
            << c.pattern << " / " << c.text;
    }
}

TEST(TextHash, KnownValuesAndSignedBytes) {
    struct CASE {
        const char* text;
        unsigned hash;
    };
    // 0xC0 hashes as the signed byte -64, whatever the compiler's char.
    const CASE cases[] = {
        {"", 0xca76ba54u},         {"a", 0xbc46f3d6u},        {"\xC0", 0xd8a0e3d6u},
        {"core.dll", 0xe6d9c58fu}, {"\xE0\xFF", 0xfb2c2a1du},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(CORE::HashString(c.text), c.hash) << c.text;
    }
    EXPECT_EQ(CORE::HashString(nullptr), 0xca76ba54u);
}

TEST(TextTokens, StrTokSplitsAtAnyDelimiter) {
    char text[] = " one,two;; three ";
    std::vector<std::string> tokens;
    for (char* token = CORE::StrTok(text, " ,;"); token != nullptr; token = CORE::StrTok(nullptr, " ,;")) {
        tokens.emplace_back(token);
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"one", "two", "three"}));
}

}  // namespace
