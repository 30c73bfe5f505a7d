#include <gtest/gtest.h>

#include <string>

#include "platform/system/codepage.h"

namespace {

TEST(Cp932LeadBytes, TableAndWholeCharacterSteps) {
    for (int b : {0x81, 0x9F, 0xE0, 0xFC})
        EXPECT_TRUE(platform::IsJapaneseLeadByte(static_cast<unsigned char>(b)));
    for (int b : {0x00, 0x41, 0x80, 0xA0, 0xDF, 0xFD})
        EXPECT_FALSE(platform::IsJapaneseLeadByte(static_cast<unsigned char>(b)));
    // "a", a character whose trail byte is itself a lead-byte value, "b".
    const std::string text =
        "a\x88\x88"
        "b";
    const int end = static_cast<int>(text.size());
    EXPECT_EQ(platform::JapaneseCharSize(text.c_str(), 0, end), 1);
    EXPECT_EQ(platform::JapaneseCharSize(text.c_str(), 1, end), 2);
    EXPECT_EQ(platform::JapaneseCharSize(text.c_str(), 1, 2), 1);  // a lead byte at the end stands alone
    EXPECT_EQ(platform::JapaneseCharSize(text.c_str(), end, end), 0);
    EXPECT_EQ(platform::JapanesePreviousChar(text.c_str(), 4), 3);
    EXPECT_EQ(platform::JapanesePreviousChar(text.c_str(), 3), 1);
    EXPECT_EQ(platform::JapanesePreviousChar(text.c_str(), 1), 0);
    EXPECT_EQ(platform::JapanesePreviousChar(text.c_str(), 0), 0);
    // A lead byte followed by a byte that cannot end a character stands alone.
    for (const char* bad : {"\x88 ", "\x88\x7F", "\x88\x3F", "\x88\xFD"})
        EXPECT_EQ(platform::JapaneseCharSize(bad, 0, 2), 1)
            << static_cast<int>(static_cast<unsigned char>(bad[1]));
}

}  // namespace
