#include <gtest/gtest.h>

#include "base/name_compare.h"
#include "platform/system/codepage.h"

namespace {

int Sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

class CodePage {
public:
    explicit CodePage(unsigned page) : previous_(platform::GetAnsiCodePage()) {
        platform::SetAnsiCodePage(page);
    }
    ~CodePage() { platform::SetAnsiCodePage(previous_); }
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

private:
    unsigned previous_;
};

struct CASE {
    const char* a;
    const char* b;
    int order;
};

TEST(NameCompare, AsciiCaseFoldsAndOtherBytesStay) {
    const CodePage cyrillic(platform::kCodePageCyrillic);
    for (const CASE& c : {CASE{"Bob", "bOB", 0}, CASE{"alice", "Bob", -1}, CASE{"Bob", "Bobby", -1},
                          CASE{"", nullptr, 0}, CASE{"[x", "Zx", -1}, CASE{"\xC0", "\xE0", -1}}) {
        EXPECT_EQ(Sign(GAME::CompareNamesNoCase(c.a, c.b)), c.order) << c.a;
        EXPECT_EQ(Sign(GAME::CompareNamesNoCase(c.b, c.a)), -c.order) << c.a;
    }
    // Only the first 31 bytes count when the caller says so.
    EXPECT_EQ(
        GAME::CompareNamesNoCase("0123456789012345678901234567890A", "0123456789012345678901234567890B", 31),
        0);
}

TEST(NameCompare, UnderTheJapaneseCodePageADoubleByteCharacterIsOneUnfoldedUnit) {
    // 0x83 0x41 and 0x83 0x61 are two katakana whose trail bytes are 'A' and
    // 'a': folding them would make two names one.
    const CASE japanese[] = {
        {"\x83\x41", "\x83\x61", -1},  // trail bytes are not folded
        {"Ab\x83\x41", "aB\x83\x41", 0},
        {"\xB1", "\x81\x40", -1},  // a half-width katakana is single-byte
    };
    {
        const CodePage page(platform::kCodePageJapanese);
        for (const CASE& c : japanese) EXPECT_EQ(Sign(GAME::CompareNamesNoCase(c.a, c.b)), c.order) << c.a;
    }
    // Elsewhere the same bytes are letters of a single-byte code page.
    const CodePage cyrillic(platform::kCodePageCyrillic);
    EXPECT_EQ(GAME::CompareNamesNoCase("\x83\x41", "\x83\x61"), 0);
}

}  // namespace
