/*
 * Checks a FONT_TABLE with glyph files built in memory: slot numbering, packing into the texture,
 * the answer for unusable fonts, and drawing. Text waits in its font's queue after QueueText and
 * reaches the renderer in DrawQueuedText, which empties the queue but keeps its items. The
 * fixture's fake screen counts the renders, so the tests can tell what a frame of text costs.
 */
#include <string>

#include "screen2d/fonts/font_table.h"
#include "screen_render_test_support.h"

namespace {

class FontTable : public SCREEN_TEST::FAKE_SCREEN {
protected:
    FONT_TABLE table;
};

TEST_F(FontTable, SlotsGrowToTheLargestNumber) {
    const auto file = SCREEN_TEST::GlyphFile(10, 5, 8);
    for (int number : {1, 2, 23}) table.LoadFontData(number, file.data(), file.size());
    ASSERT_EQ(table.Count(), 24);
    int empty = 0;
    for (int i = 0; i < table.Count(); ++i) empty += table.Font(i) == nullptr;
    // Number 23 makes 24 slots, of which three are loaded.
    EXPECT_EQ(empty, 21);
    EXPECT_EQ(table.GetFontHeight(23), 8);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(FontTable, GlyphsPackIntoRowsOfTheLineHeight) {
    // Twelve glyphs of 20 pixels take 240 of the 256; a thirteenth would end at 260, so it starts
    // the next row, 16 pixels down.
    const auto file = SCREEN_TEST::GlyphFile(13, 20, 16);
    table.LoadFontData(0, file.data(), file.size());
    const BITMAP_FONT& font = table.Font(0)->font;
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_FLOAT_EQ(font.corners[11].uv[1][0], 240.0f / 256);  // twelve fit the first row
    EXPECT_FLOAT_EQ(font.corners[12].uv[0][0], 0.0f);
    EXPECT_FLOAT_EQ(font.corners[12].uv[0][1], 16.0f / 256);
    EXPECT_FLOAT_EQ(font.corners[12].uv[3][1], 32.0f / 256);
}

TEST_F(FontTable, UnusableFontsAnswer666) {
    table.LoadFont(1, "FONTS\\tags.O6");
    table.LoadFont(2, "FONTS\\missing.fnt");
    // At most 16 glyphs fit a row, so 300 need 19 rows or more, at least 304 pixels.
    const auto tall = SCREEN_TEST::GlyphFile(300, 16, 16);  // rows pass the texture's bottom
    table.LoadFontData(3, tall.data(), tall.size());
    // 1 to 3 failed to load, 7 lies past the last slot and -1 before the first; callers get the
    // same answer for each.
    for (int number : {1, 2, 3, 7, -1}) {
        EXPECT_EQ(table.GetFontHeight(number), FONT_TABLE::kUnusable) << number;
        EXPECT_EQ(table.GetTextWidth(number, "abc"), FONT_TABLE::kUnusable) << number;
    }
    table.QueueText(1, 0xFFFFFF, 0, 0, 0.5f, "abc");
    table.DrawQueuedText(640, 480);
    EXPECT_EQ(Renders(), 0);
}

TEST_F(FontTable, TextsDrawInRunsAndSkipCodesWithoutGlyphs) {
    const auto file = SCREEN_TEST::GlyphFile(64, 2, 8);  // characters 32..95
    table.LoadFontData(5, file.data(), file.size());
    // Code 127 has no glyph and adds no width: two glyphs of 2 pixels make 4.
    EXPECT_EQ(table.GetTextWidth(5, "AB\x7F"), 4);
    table.QueueText(5, 0x123456, 10, 20, 0.25f, std::string(300, 'A').c_str());
    table.QueueText(5, 0x123456, 10, 40, 0.25f, std::string(300, 'B').c_str());
    table.QueueText(5, 0x123456, 10, 60, 0.25f, "\x7F\x80\x1F");  // nothing drawable
    // The third text has no drawable character and takes no queue item.
    EXPECT_EQ(table.Font(5)->queue.Count(), 2);
    table.DrawQueuedText(640, 480);
    EXPECT_EQ(Renders(), 2);
    EXPECT_EQ(table.Font(5)->queue.Count(), 0);

    // The items are kept for the next frame.
    RENDER_TESTING::CallLog().Clear();
    // The literal is split because B is a hex digit and would otherwise become part of the \x7F
    // escape.
    table.QueueText(5, 0x123456, 10, 20, 0.25f,
                    "A\x7F"
                    "B");
    EXPECT_EQ(table.Font(5)->queue.Allocated(), 2);
    EXPECT_EQ(table.Font(5)->queue.Item(0).length, 2);
    table.DrawQueuedText(640, 480);
    EXPECT_EQ(Renders(), 1);
}

TEST(FontNames, EngineFontExtension) {
    // The extension matches in any case and may have more behind it, but the dot and both
    // characters are required.
    EXPECT_TRUE(IsEngineFontName("FONTS\\a.o6"));
    EXPECT_TRUE(IsEngineFontName("a.O6x"));
    EXPECT_FALSE(IsEngineFontName("a.fnt"));
    EXPECT_FALSE(IsEngineFontName("o6"));
    EXPECT_FALSE(IsEngineFontName("a.o"));
}

}  // namespace
