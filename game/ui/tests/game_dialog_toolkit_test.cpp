#include "ui/game_dialog_toolkit.h"

#include <gtest/gtest.h>

#include "dialogs/dialog_stack.h"
#include "dialogs/message_dialog.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/text/ime_composition.h"
#include "screen2d/keys/ime_parsers.h"

namespace {

// The low-memory question: Escape leaves 0 (go on), the first button quits.
// (Without the game's texts the second caption is empty: one button.)
TEST(GameDialogToolkit, LowMemoryNoticeAnswers) {
    struct CASE {
        int button;  // 0: Escape
        int answer;
    } cases[] = {{0, 0}, {1, 1}};
    for (const CASE& c : cases) {
        UI_TESTING::RECORDING_HOST host;
        UI::GAME_DIALOG_TOOLKIT toolkit;
        toolkit.OpenLowMemoryNotice();
        ASSERT_TRUE(toolkit.IsDialogOpen());
        auto* notice = dynamic_cast<UI::BASE_VARIABLE_DIALOG*>(UI::TopDialog());
        ASSERT_NE(notice, nullptr);
        if (c.button == 0) {
            host.Char(27);
        } else {
            const UI::RECT r = notice->firstButton->ScreenRect();
            host.MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            host.Key(250, 1);
            toolkit.ProcessDialogs();
            host.Key(250, 0);
        }
        toolkit.ProcessDialogs();
        EXPECT_FALSE(toolkit.IsDialogOpen()) << c.button;
        EXPECT_EQ(toolkit.LowMemoryAnswer(), c.answer) << c.button;
    }
}

// The screen messages' cut and the chat log's breaker keep double-byte
// characters whole in the Japanese setting (the recording host's font: 8
// pixels a byte), whether or not a dialog brought the toolkit up.
TEST(GameDialogToolkit, JapaneseCutsKeepDoubleByteCharactersWhole) {
    UI_TESTING::RECORDING_HOST host;
    UI::GAME_DIALOG_TOOLKIT toolkit;
    host.japanese = true;
    const char* text = "a\x82\xa0\x82\xa2 bc";
    EXPECT_EQ(toolkit.JapaneseCut(text, 16, 1), 1);
    EXPECT_EQ(toolkit.JapaneseCut(text, 24, 1), 3);
    EXPECT_EQ(toolkit.JapaneseCut(text, 1000, 1), 8);
    EXPECT_EQ(toolkit.JapaneseLineLength(text, 40, 1), 6);
    host.japanese = false;
    EXPECT_EQ(toolkit.JapaneseCut(text, 16, 1), 2);
    UI::SetJapaneseMode(false);
}

// The start of the Japanese setting: the subscriber once, then the input
// method managed from there on (the chat line opens and closes it).
TEST(GameDialogToolkit, InputMethodHandlingIsSwitchedOnAndTheSubscriberMadeOnce) {
    UI_TESTING::RECORDING_HOST host;
    UI::GAME_DIALOG_TOOLKIT toolkit;
    IME_PARSER_MIN parser;
    UI::SetImeParser(&parser);
    toolkit.CreateImeSubscriber();
    UI::IME_SUBSCRIBER* first = UI::ImeSubscriber();
    ASSERT_NE(first, nullptr);
    toolkit.CreateImeSubscriber();
    EXPECT_EQ(UI::ImeSubscriber(), first);
    EXPECT_FALSE(UI::ImeManaged());
    parser.Open();
    toolkit.SwitchImeHandling(0, 0);
    EXPECT_TRUE(UI::ImeManaged());
    EXPECT_EQ(host.Count("trace input-method"), 2);
    toolkit.CloseInputMethod();
    EXPECT_FALSE(parser.IsOpen());
    toolkit.OpenInputMethod();
    EXPECT_TRUE(parser.IsOpen());
    toolkit.ReleaseImeSubscriber();
    EXPECT_EQ(UI::ImeSubscriber(), nullptr);
    UI::SetImeParser(nullptr);
    parser.Close();
}

}  // namespace
