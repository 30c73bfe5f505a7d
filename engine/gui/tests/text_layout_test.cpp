#include "gui/fonts/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/exception.h"
#include "fake_font.h"
#include "gui/fonts/font_table.h"
#include "gui/fonts/parse_argb.h"
#include "render/drawing/render_text.h"
#include "screen_test.h"

namespace {

using namespace RENDER_TEXT;
using GUI_TEST::DRAWN_RUN;
using GUI_TEST::FAKE_FONT;

// Every fake font gets a pointer to this one list, so runs from different fonts appear in drawing
// order.
std::vector<DRAWN_RUN> g_drawn;
int g_loads = 0;

GCPTR<FONT2> LoadTestFont(const CORE::STRING& name) {
    if (name.CompareNoCase("test") != 0 && name.CompareNoCase("big") != 0) {
        // An unknown name throws, which lets the tests see where the callers catch the exception
        // and where they pass it on. Failed attempts do not reach the counter below.
        OXLIN_THROW(CORE::IOException("font not found"));
    }
    ++g_loads;
    return GCPTR<FONT2>(new FAKE_FONT(&g_drawn));
}

// Pixel scale 1 (a two-pixel screen), corners not snapped.
class TextLayoutTest : public GUI_TEST::SCREEN_TEST {
protected:
    void SetUp() override {
        SCREEN_TEST::SetUp();
        StartScreen(2, 2);
        NoOffsetSwitch() = 1;
        // The loader must be in place before the first font is asked for.
        SetFontLoader(LoadTestFont);
        style.font = LoadFont("test");
        g_drawn.clear();
        // Reset after the load above, so a test sees only the loads it causes itself.
        g_loads = 0;
    }
    void TearDown() override {
        // The style's reference is given up before the font table is shut down, and the renderer
        // goes last, in the base TearDown.
        style.font.Release();
        Shutdown();
        SetFontLoader(nullptr);
        g_drawn.clear();
        SCREEN_TEST::TearDown();
    }
    // Draws into a box at (0, 1) of the given size; answers the run texts.
    std::vector<std::string> Draw(const char* text, float width, float height,
                                  TEXT_MODE mode = TEXT_MODE::ESCAPES) {
        // y grows upward, so the box hangs down from its top at 1 to 1 - height.
        DrawTextInRect(text, TEXT_RECT{0, 1, width, 1 - height, 0}, style, mode);
        std::vector<std::string> texts;
        // Answers all that was recorded since the last clear, not only this call's runs.
        for (const auto& run : g_drawn) texts.push_back(run.text);
        return texts;
    }
    TEXT_STYLE style;
};

using TEXTS = std::vector<std::string>;

TEST_F(TextLayoutTest, LaysRunsOutAsTheEscapesAndBreaksSay) {
    struct CASE {
        const char* text;
        float width, height;
        TEXTS runs;
    } cases[] = {
        {"a\n\nb", 5, 5, {"a", "b"}},
        {"aaaa bbbb cccc", 1.0f, 5, {"aaaa", "bbbb cccc"}},
        {"abcdefghijklmno xy", 1.0f, 5, {"abcdefghijklmno", "xy"}},
        {"aaaa bbbb cccc dddd", 0.5f, 0.25f, {"aaaa", "bbbb cccc dddd"}},
        {"a^c;b", 5, 5, {"a", "\x7f", "b"}},
        {"^qx", 5, 5, {"qx"}},
        {"ab^", 5, 5, {"ab"}},
        {"a^^s2;b", 5, 5, {"a", "b"}},
        {"a^s1.5", 5, 5, {"a"}},
        {"a^fbig", 5, 5, {"a"}},
        {"a^d0xFF00", 5, 5, {"a"}},
        {"a^c", 5, 5, {"a"}},
        {"^fnone;x", 5, 5, {"x"}},
    };
    for (const auto& c : cases) {
        g_drawn.clear();
        EXPECT_EQ(Draw(c.text, c.width, c.height), c.runs) << c.text;
    }
}

TEST_F(TextLayoutTest, ZeroSizedBoxAnswersItsRightBottomCorner) {
    const VECTOR3 end = DrawTextInRect("abc", TEXT_RECT{0.2f, 0.5f, 0.2f, -0.5f, 0.3f}, style);
    EXPECT_FLOAT_EQ(end.x, 0.2f);
    EXPECT_FLOAT_EQ(end.y, -0.5f);
    EXPECT_FLOAT_EQ(end.z, 0.3f);
    EXPECT_TRUE(g_drawn.empty());
}

// A line break directly after the escape does not start a new line: both runs share one top, and b
// stands one character, 0.1, to the right.
TEST_F(TextLayoutTest, LineBreakAfterAColourEscapeIsSkipped) {
    EXPECT_EQ(Draw("a^d0xFF00FF00;\nb", 5, 5), (TEXTS{"a", "b"}));
    ASSERT_EQ(g_drawn.size(), 2u);
    EXPECT_FLOAT_EQ(g_drawn[0].rect.top, g_drawn[1].rect.top);
    EXPECT_FLOAT_EQ(g_drawn[1].rect.left, 0.1f);
    EXPECT_FLOAT_EQ(g_drawn[1].style.green, 1.0f);
    EXPECT_FLOAT_EQ(g_drawn[1].style.red, 0.0f);
}

TEST_F(TextLayoutTest, ColourWithoutHexPrefixIsOpaqueRed) {
    // Alpha and green start at values the fallback colour does not have, so the change can be
    // seen.
    style.alpha = 0.5f;
    style.green = 1;
    Draw("^dFF00FF00FF;x", 5, 5);
    ASSERT_EQ(g_drawn.size(), 1u);
    EXPECT_EQ(g_drawn[0].text, "x");
    EXPECT_FLOAT_EQ(g_drawn[0].style.alpha, 1.0f);
    EXPECT_FLOAT_EQ(g_drawn[0].style.red, 1.0f);
    EXPECT_FLOAT_EQ(g_drawn[0].style.green, 0.0f);
}

// Four lines need 0.4 and the box has 0.25. Counted up from the bottom at 1 - 0.25 = 0.75, the
// third line reaches 1.05 and is still drawn though it sticks out at the top; the fourth is
// dropped.
TEST_F(TextLayoutTest, BottomAlignmentSkipsTopLinesAndEndsAtTheBoxBottom) {
    style.vertical = 3;
    EXPECT_EQ(Draw("aaaa\nbbbb\ncccc\ndddd", 0.5f, 0.25f), (TEXTS{"bbbb", "cccc", "dddd"}));
    EXPECT_NEAR(g_drawn.back().rect.bottom, 0.75f, 1e-5);
}

TEST_F(TextLayoutTest, CentredTextWiderThanTheBoxShiftsLeftByHalfTheExcess) {
    style.horizontal = 1;
    Draw("abcdefghij", 0.6f, 5);
    ASSERT_EQ(g_drawn.size(), 1u);
    // Ten characters are 1.0 wide, 0.4 more than the box, so the text starts 0.2 left of it.
    EXPECT_NEAR(g_drawn[0].rect.left, -0.2f, 1e-5);
}

// Names with path characters are refused and the font in use stays, so c and d are still drawn in
// the font chosen for b.
TEST_F(TextLayoutTest, FontEscapeSwitchesOnlyToPlainKnownNames) {
    Draw("a^fbig;b^f..\\big;c^f!MEM;d", 5, 5);
    ASSERT_EQ(g_drawn.size(), 4u);
    EXPECT_EQ(g_drawn[0].style.font.Get(), style.font.Get());
    EXPECT_NE(g_drawn[1].style.font.Get(), style.font.Get());
    EXPECT_EQ(g_drawn[2].style.font.Get(), g_drawn[1].style.font.Get());
    EXPECT_EQ(g_drawn[3].style.font.Get(), g_drawn[1].style.font.Get());
}

TEST_F(TextLayoutTest, LiteralModeShowsCarets) {
    EXPECT_EQ(Draw("^d0xFF00FF00;x", 5, 5, TEXT_MODE::LITERAL), (TEXTS{"^d0xFF00FF00;x"}));
}

TEST_F(TextLayoutTest, LinesAndRunsStopAtTheBufferLimits) {
    std::string many;
    for (int i = 0; i < 600; ++i) many += "x\n";
    // The box is high enough for all 600 lines, so the stop at 512 comes from the line limit and
    // not from the height.
    EXPECT_EQ(Draw(many.c_str(), 5, 1000).size(), 512u);
    g_drawn.clear();
    std::string cursors;
    for (int i = 0; i < 100; ++i) cursors += "^c;";
    // Each cursor is its own run, which makes 100 runs on one line; those past 64 are dropped.
    EXPECT_EQ(Draw(cursors.c_str(), 5, 5).size(), 64u);
}

TEST_F(TextLayoutTest, WideTextLaysOutLikeNarrowText) {
    DrawTextInRectW(u"ab^c;cd", TEXT_RECT{0, 1, 5, -4, 0}, style);
    ASSERT_EQ(g_drawn.size(), 3u);
    EXPECT_EQ(g_drawn[2].text, "cd");
}

// Without the 0x prefix the answer is opaque red. Digits fill the number from the top, so "0x12"
// gives 0x12000000, and a character that is not a digit counts as zero in its place. The wide
// version must agree in every case.
TEST(ParseArgb, ReadsHexColoursAndStopsAtTheEnd) {
    struct CASE {
        const char* text;
        std::uint32_t argb;
    } cases[] = {
        {"0xFF00FF00", 0xFF00FF00u}, {"0X0000000a", 0x0000000Au}, {"zz", 0xFFFF0000u},
        {"", 0xFFFF0000u},           {"0x12", 0x12000000u},       {"0xG0000001", 0x00000001u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GUI::ParseArgb(c.text), c.argb) << c.text;
        std::u16string wide(c.text, c.text + std::char_traits<char>::length(c.text));
        EXPECT_EQ(GUI::ParseArgbWide(wide.c_str()), c.argb) << c.text;
    }
}

// The flag decides what a failed load does: true passes the exception on, false answers -1.
// Neither a shared name nor the failed load with false adds a table entry.
TEST_F(TextLayoutTest, FontTableSharesNamesIgnoringCase) {
    const int count = FontCount();
    EXPECT_EQ(FindOrLoadFont("TEST", true), FindOrLoadFont("test", true));
    EXPECT_EQ(g_loads, 0);
    EXPECT_EQ(FindOrLoadFont("missing", false), -1);
    EXPECT_EQ(FontCount(), count);
    EXPECT_THROW(FindOrLoadFont("missing", true), CORE::IOException);
}

TEST_F(TextLayoutTest, NullFontMeasuresWithTheDefaultFont) {
    FONT_SPEC spec;
    spec.size = 2;
    // Three characters of 0.1 at size 2 give 0.6.
    EXPECT_FLOAT_EQ(GetTextWidth("abc", 3, spec), 0.6f);
    EXPECT_FLOAT_EQ(GetTextHeight(spec), 0.2f);
}

// Shutdown empties the table, and asking for entry 0 then gives a null font. The next load takes
// index 0 again, and the lookup after it finds that entry, so the loader runs once.
TEST_F(TextLayoutTest, AfterShutdownTheDefaultFontLoadsAgainAsEntryZero) {
    style.font.Release();
    GetDefaultStyle();
    Shutdown();
    EXPECT_EQ(FontCount(), 0);
    EXPECT_FALSE(FontAt(0));
    LoadFont("test");
    EXPECT_EQ(FindOrLoadFont("test", false), 0);
    EXPECT_EQ(g_loads, 1);
}

TEST_F(TextLayoutTest, TheScenesTextSeamDrawsWithTableFonts) {
    RENDER_TEXT::PARAMS params;
    params.font = RENDER_TEXT::GetFont("TEST");
    params.green = 0;
    params.layout[1] = RENDER_TEXT::ALIGN_FAR;
    RENDER_TEXT::DrawLayout("ab", RENDER_TEXT::RECT{0, 1, 1, 0, 0}, params);
    ASSERT_EQ(g_drawn.size(), 1u);
    EXPECT_EQ(g_drawn[0].text, "ab");
    // Aligned to the far side, two characters end at 1 and so start at 1 - 0.2 = 0.8.
    EXPECT_FLOAT_EQ(g_drawn[0].rect.left, 0.8f);
    EXPECT_EQ(g_drawn[0].style.green, 0.0f);
    // A missing font does not throw here; the text is simply not drawn and the count stays at one.
    params.font = RENDER_TEXT::GetFont("missing");
    RENDER_TEXT::DrawLayout("ab", RENDER_TEXT::RECT{0, 1, 1, 0, 0}, params);
    EXPECT_EQ(g_drawn.size(), 1u);
}

}  // namespace
