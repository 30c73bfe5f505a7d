/*
 * Drives message and timeout dialogs through a recording host, whose input, clock and log stand in
 * for a real screen. Each test builds the host before its dialog, then feeds input or moves game
 * time and runs ProcessDialogs before reading the result. The answer of a message dialog is read
 * from MessageDialogAnswer, which outlives the dialog.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_stack.h"
#include "dialogs/message_dialog.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/timeout_dialog.h"

namespace {

using UI_TESTING::RECORDING_HOST;

TEST(MessageDialog, LinesAndLayout) {
    RECORDING_HOST host;
    auto* dialog = new UI::MESSAGE_DIALOG("one\n\ntwo", "Yes", "No", 0);
    // The empty line between the two line feeds makes no entry of its own, so three pieces give
    // two lines.
    ASSERT_EQ(dialog->lines.Count(), 2);
    // Fixed font: 8 pixels a character, 10 high. "Yes" = 24 + 1 + 7 = 32.
    const int buttonWidth = dialog->firstButton->GetTextWidth("Yes") + 10;
    EXPECT_EQ(dialog->firstButton->right - dialog->firstButton->left + 1, buttonWidth);
    const int mv = 2 + 2 + 10;
    EXPECT_GE(dialog->right - dialog->left + 1, 2 * mv + 4 * buttonWidth);
    EXPECT_EQ(dialog->left, (800 - (dialog->right - dialog->left + 1)) / 2);
}

TEST(MessageDialog, LongLinesAreCutForTheLayout) {
    RECORDING_HOST host;
    const std::string line(200, 'x');
    auto* dialog = new UI::MESSAGE_DIALOG(line.c_str(), "OK", "", 0);
    // At 8 pixels a character the line would need 1600 units, twice the 800-unit screen. Only the
    // control's width is limited; its text stays whole.
    EXPECT_EQ(dialog->lineControls[0]->right - dialog->lineControls[0]->left + 1, 761);
    EXPECT_STREQ(dialog->lineControls[0]->text.c_str(), line.c_str());
}

TEST(MessageDialog, AnswersByButtonOrEscape) {
    struct CASE {
        const char* what;
        int pressButton;  // 0: Escape
        int answer;
    } cases[] = {{"escape", 0, 0}, {"first", 1, 1}, {"second", 2, 2}};
    for (const CASE& c : cases) {
        RECORDING_HOST host;
        // A stale 7 proves that opening a dialog resets the answer to 0.
        UI::MessageDialogAnswer() = 7;
        auto* dialog = new UI::MESSAGE_DIALOG("Quit?", "Yes", "No", 0);
        EXPECT_EQ(UI::MessageDialogAnswer(), 0);
        if (c.pressButton == 0) {
            host.Char(27);
        } else {
            UI::STATIC_TEXT* button = c.pressButton == 1 ? dialog->firstButton : dialog->secondButton;
            const UI::RECT r = button->ScreenRect();
            host.MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            // The pass between press and release lets the button see itself held; the pass after
            // the branch handles the release.
            host.Key(250, 1);
            UI::ProcessDialogs();
            host.Key(250, 0);
        }
        UI::ProcessDialogs();
        EXPECT_FALSE(UI::IsDialogOpen()) << c.what;
        EXPECT_EQ(UI::MessageDialogAnswer(), c.answer) << c.what;
    }
}

TEST(MessageDialog, MoveCursorPutsTheMouseOnTheFirstButton) {
    RECORDING_HOST host;
    auto* dialog = new UI::MESSAGE_DIALOG("Quit?", "Yes", "", 1);
    const UI::RECT r = dialog->firstButton->ScreenRect();
    // Comparing the whole list also proves that the mouse is warped exactly once.
    EXPECT_EQ(host.Lines("warp"), std::vector<std::string>{"warp " + std::to_string((r.left + r.right) / 2) +
                                                           " " + std::to_string((r.top + r.bottom) / 2)});
}

class COUNTING_TIMEOUT : public UI::TIMEOUT_DIALOG {
public:
    int OnTimeOut() override {
        ++fired;
        return 1;
    }
    int fired = 0;
};

TEST(TimeoutDialog, ZeroTimeoutFiresOnceTheGameTimeAdvances) {
    RECORDING_HOST host;
    auto* dialog = new COUNTING_TIMEOUT();
    dialog->StartTimeout(0);
    UI::ProcessDialogs();
    // A zero timeout does not fire while game time stands still. One unit later it fires, and the
    // second pass must not fire it again.
    EXPECT_EQ(dialog->fired, 0);
    host.gameTime += 1;
    UI::ProcessDialogs();
    UI::ProcessDialogs();
    EXPECT_EQ(dialog->fired, 1);
    EXPECT_EQ(dialog->GetRemainingTime(), 0u);
    dialog->StartTimeout(1000);
    host.gameTime += 400;
    EXPECT_EQ(dialog->GetRemainingTime(), 600u);
}

}  // namespace
