/*
 * Checks the conversions between bytes and UTF-16 for the Cyrillic and Japanese code pages, along
 * with the process's ANSI code page setting. Most tests go through two helpers that first ask for
 * the length with a null buffer, then convert into a buffer and compare or return the result.
 * Tests that need lengths, capacities or a chosen default character call the platform functions
 * directly. The Japanese conversions depend on what the C library offers, so their test probes for
 * it first and skips itself otherwise.
 */
#include "platform/system/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::kCodePageCyrillic;
using platform::kCodePageJapanese;

// A null buffer with size 0 returns the length needed; the second call fills a buffer of that
// length, and both calls must agree on the count.
std::u16string ToWide(unsigned codePage, const std::string& bytes) {
    int size = platform::MultiByteToWide(codePage, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string wide(size, u'\0');
    int written =
        platform::MultiByteToWide(codePage, bytes.data(), static_cast<int>(bytes.size()), wide.data(), size);
    EXPECT_EQ(written, size);
    return wide;
}

// A negative capacity means a buffer of the exact size. A smaller one makes the conversion stop
// early, and the resize then drops the unused tail, so "abcdef" with capacity 4 comes back as
// "abcd".
std::string ToBytes(unsigned codePage, const std::u16string& wide, int capacity = -1) {
    int size = platform::WideToMultiByte(codePage, wide.data(), static_cast<int>(wide.size()), nullptr, 0);
    std::string bytes(capacity < 0 ? size : capacity, '\0');
    int written = platform::WideToMultiByte(codePage, wide.data(), static_cast<int>(wide.size()),
                                            bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(written);
    return bytes;
}

bool HasJapanese() {
    return platform::MultiByteToWide(kCodePageJapanese, "\x93\xFA", 2, nullptr, 0) == 1;
}

TEST(CodePage, SettingTheAnsiCodePage) {
    // The setting outlives this test, so the old value is put back at the end. The checks between
    // are EXPECT, which lets a failing one still reach that line.
    unsigned saved = platform::GetAnsiCodePage();
    EXPECT_EQ(saved, kCodePageCyrillic);  // the default
    EXPECT_TRUE(platform::SetAnsiCodePage(kCodePageJapanese));
    EXPECT_EQ(platform::GetAnsiCodePage(), kCodePageJapanese);
    // A refused code page must leave the earlier choice in place.
    EXPECT_FALSE(platform::SetAnsiCodePage(65001));
    EXPECT_EQ(platform::GetAnsiCodePage(), kCodePageJapanese);
    platform::SetAnsiCodePage(saved);
}

TEST(CodePage, CyrillicTable) {
    struct CASE {
        unsigned char byte;
        char16_t unit;
    };
    const CASE cases[] = {
        {0x41, u'A'},      {0x80, u'\x0402'}, {0x88, u'\x20AC'}, {0x98, u'\x0098'},
        {0xA0, u'\x00A0'}, {0xA8, u'\x0401'}, {0xB9, u'\x2116'}, {0xC0, u'\x0410'},
        {0xDF, u'\x042F'}, {0xE0, u'\x0430'}, {0xFF, u'\x044F'},
    };
    for (const CASE& c : cases) {
        std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(ToWide(kCodePageCyrillic, byte), std::u16string(1, c.unit)) << std::hex << int(c.byte);
        EXPECT_EQ(ToBytes(kCodePageCyrillic, std::u16string(1, c.unit)), byte) << std::hex << int(c.byte);
    }
    // The round trip over all 256 byte values succeeds only if no two bytes share a UTF-16 unit.
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(ToBytes(kCodePageCyrillic, ToWide(kCodePageCyrillic, all)), all);
}

TEST(CodePage, UnmappedCharactersGetTheDefault) {
    // A CJK character, a surrogate pair (one character) and an unpaired surrogate.
    std::u16string wide = u"x\x4E2D\xD83D\xDE00\xDC00y";
    EXPECT_EQ(ToBytes(kCodePageCyrillic, wide), "x???y");
    // Length -1 reads up to the terminator. The surrogate pair counts once, so x, three defaults
    // and y make 5.
    EXPECT_EQ(platform::WideToMultiByte(kCodePageCyrillic, wide.data(), -1, nullptr, 0, '#'), 5);
    char out[8] = {};
    platform::WideToMultiByte(kCodePageCyrillic, wide.data(), -1, out, 8, '#');
    EXPECT_STREQ(out, "x###y");
}

TEST(CodePage, LengthsAndCapacity) {
    EXPECT_EQ(platform::MultiByteToWide(kCodePageCyrillic, "abc", -1, nullptr, 0), 3);
    EXPECT_EQ(platform::MultiByteToWide(kCodePageCyrillic, nullptr, -1, nullptr, 0), 0);
    char16_t two[2] = {};
    // A short buffer is filled as far as it goes and the call returns the 2 units written.
    EXPECT_EQ(platform::MultiByteToWide(kCodePageCyrillic, "abc", 3, two, 2), 2);
    EXPECT_EQ(two[1], u'b');
    EXPECT_EQ(ToBytes(kCodePageCyrillic, u"abcdef", 4), "abcd");
    // The explicit length 3 carries the zero byte through; a plain literal would end at "a".
    EXPECT_EQ(ToWide(kCodePageCyrillic, std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(CodePage, JapaneseThroughTheCLibrary) {
    if (!HasJapanese()) {
        GTEST_SKIP() << "the C library has no CP932 converter";
    }
    EXPECT_EQ(ToWide(kCodePageJapanese, "A\x93\xFA\x96\x7B\xB1"), u"A\x65E5\x672C\xFF71");
    EXPECT_EQ(ToWide(kCodePageJapanese, "\x81\x60"), u"\xFF5E");  // the Microsoft mapping of 0x8160
    EXPECT_EQ(ToBytes(kCodePageJapanese, u"A\x65E5\x672C\xFF71"), "A\x93\xFA\x96\x7B\xB1");
    // A lone lead byte at the end and a byte without a character.
    EXPECT_EQ(ToWide(kCodePageJapanese, "a\x93"), u"a\x30FB");
    EXPECT_EQ(ToBytes(kCodePageJapanese, u"\x0416\x4E2D\xD83D\xDE00"), "\x84\x47\x92\x86?");
    // Whole characters only: a double-byte character is not split.
    EXPECT_EQ(ToBytes(kCodePageJapanese, u"A\x65E5\x672C", 4), "A\x93\xFA");
}

}  // namespace
