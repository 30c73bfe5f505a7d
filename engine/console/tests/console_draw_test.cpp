#include "console/output/console_draw.h"

#include <gtest/gtest.h>

#include "console/testing/recording_draw_sink.h"
#include "input_test_support.h"

namespace {

class CONSOLE_DRAW_TEST : public CONSOLE_INPUT_TEST {
protected:
    void SetUp() override {
        CONSOLE_INPUT_TEST::SetUp();
        CONSOLE::SetDrawSink(&sink);
        CONSOLE::SetPanelColour(0x80808080u);
        CONSOLE::SetFontName("test666");
    }
    CONSOLE::RECORDING_DRAW_SINK sink;
};

TEST_F(CONSOLE_DRAW_TEST, ClosedConsoleShowsOnlyNotices) {
    CONSOLE::PrintfText("listing");
    CONSOLE::Printf("notice");
    CONSOLE::Draw();
    EXPECT_EQ(sink.quads.Count(), 0);
    ASSERT_EQ(sink.texts.Count(), 1);
    const CONSOLE::RECORDING_DRAW_SINK::TEXT_BLOCK& text = sink.texts[0];
    EXPECT_STREQ(text.text.c_str(), "^d0xFFFFFFFF;notice\n");
    EXPECT_EQ(text.params.mode, 0);
    EXPECT_EQ(text.params.colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(text.params.scale, 1.0f);
    EXPECT_STREQ(text.fontName.c_str(), "test666");
    EXPECT_FLOAT_EQ(text.area.left, -0.93f);
    EXPECT_FLOAT_EQ(text.area.top, 0.93f);
    EXPECT_FLOAT_EQ(text.area.right, 0.53f);
    EXPECT_FLOAT_EQ(text.area.bottom, -0.53f);
}

TEST_F(CONSOLE_DRAW_TEST, OpenConsoleDrawsThePanelEveryLineAndThePrompt) {
    CONSOLE::SetCapacity(2);
    CONSOLE::PrintfText("listing");
    CONSOLE::PrintfInfo("report");
    CONSOLE::Open(1);
    CONSOLE::SetEditLine("abc", 1);
    CONSOLE::Draw();
    ASSERT_EQ(sink.quads.Count(), 1);
    EXPECT_EQ(sink.quads[0].colour, 0x80808080u);
    EXPECT_FLOAT_EQ(sink.quads[0].area.left, -0.95f);
    EXPECT_FLOAT_EQ(sink.quads[0].area.top, 0.95f);
    EXPECT_FLOAT_EQ(sink.quads[0].area.right, 0.55f);
    EXPECT_FLOAT_EQ(sink.quads[0].area.bottom, -0.55f);
    ASSERT_EQ(sink.texts.Count(), 1);
    EXPECT_STREQ(sink.texts[0].text.c_str(),
                 "^d0xFF99CC99;listing\n^d0xFFCCFFCC;report\n^d0xFFFFFFFF;> a^c;bc");
    EXPECT_EQ(sink.texts[0].params.mode, 3);
}

TEST_F(CONSOLE_DRAW_TEST, ClosedInputPathDrawsNothing) {
    CONSOLE::Printf("notice");
    CONSOLE::Open(1);
    CONSOLE::SetInputPathOpen(0);
    CONSOLE::Draw();
    EXPECT_EQ(sink.quads.Count() + sink.texts.Count(), 0);
}

TEST_F(CONSOLE_DRAW_TEST, FirstDrawAfterClsShowsEmptyLines) {
    CONSOLE::ClearLines();
    CONSOLE::Draw();
    EXPECT_EQ(CONSOLE::GetLineCount(), 32);
    EXPECT_STREQ(sink.texts[0].text.c_str(), "");
    CONSOLE::Open(1);
    CONSOLE::Draw();
    EXPECT_EQ(sink.texts[1].text.FindText("^d0xFF000000;\n"), 0);  // empty lines in black
}

TEST_F(CONSOLE_DRAW_TEST, PanelColourTextForms) {
    struct CASE {
        const char* text;
        unsigned colour;
        const char* printed;
    };
    const CASE cases[] = {
        {"0x80FF0000", 0x80FF0000u, "(255,0,0,128)"},
        {"0x80ff00aB", 0x80FF00ABu, "(255,0,171,128)"},
        {"0xZZ000001", 0x00000001u, "(0,0,1,0)"},  // a non-digit counts as 0
        {"(1,2,3,4)", 0x04010203u, "(1,2,3,4)"},
        {"(257,2,3,-1)", 0xFF010203u, "(1,2,3,255)"},  // low 8 bits
        {"(9,8)", 0x80090880u, "(9,8,128,128)"},       // missing channels keep their value
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        CONSOLE::SetPanelColour(0x80808080u);
        CONSOLE::SetPanelColourText(c.text);
        EXPECT_EQ(CONSOLE::GetPanelColour(), c.colour);
        EXPECT_STREQ(CONSOLE::GetPanelColourText().c_str(), c.printed);
    }
}

TEST_F(CONSOLE_DRAW_TEST, ClearEmptiesLinesHistoryEditLineAndFont) {
    CONSOLE::Printf("x");
    CONSOLE::Open(1);
    CONSOLE::EditKey('a');
    CONSOLE::EditKey(13);
    CONSOLE::EditKey('b');
    CONSOLE::Clear();
    EXPECT_EQ(CONSOLE::GetLineCount(), 0);
    EXPECT_EQ(CONSOLE::GetHistoryCount(), 0);
    EXPECT_STREQ(CONSOLE::GetEditLine().c_str(), "");
    EXPECT_STREQ(CONSOLE::GetFontName().c_str(), "");
    CONSOLE::RunQueue();
}

}  // namespace
