// Clipboard text between UTF-8 and the ANSI code page, and the SDL clipboard
// under the dummy video driver.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/display/clipboard.h"
#include "platform/system/codepage.h"

namespace {

TEST(ClipboardTest, ConvertsBetweenUtf8AndTheCodePage) {
    const unsigned saved = platform::GetAnsiCodePage();
    ASSERT_TRUE(platform::SetAnsiCodePage(platform::kCodePageCyrillic));
    // "Да" in 1251 is C4 E0; the euro sign is 0x88.
    EXPECT_EQ(platform::CodePageFromUtf8("\xD0\x94\xD0\xB0 \xE2\x82\xAC"), "\xC4\xE0 \x88");
    EXPECT_EQ(platform::Utf8FromCodePage("\xC4\xE0 \x88"), "\xD0\x94\xD0\xB0 \xE2\x82\xAC");
    // Characters the code page cannot hold, and broken UTF-8, are dropped.
    EXPECT_EQ(platform::CodePageFromUtf8("a\xE6\x97\xA5"
                                         "b\xF0\x9F\x98\x80"
                                         "c\xFF\xC3"),
              "abc");
    platform::SetAnsiCodePage(saved);
}

TEST(ClipboardTest, RoundTripsThroughTheSystemClipboard) {
    EXPECT_FALSE(platform::SetClipboardText("x"));  // no video yet
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    EXPECT_TRUE(platform::SetClipboardText("3.14"));
    EXPECT_TRUE(platform::ClipboardHasText());
    EXPECT_EQ(platform::GetClipboardText().value_or(""), "3.14");
    EXPECT_TRUE(platform::SetClipboardText(""));
    EXPECT_FALSE(platform::GetClipboardText().has_value());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
