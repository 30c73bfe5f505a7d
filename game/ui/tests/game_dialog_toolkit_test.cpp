#include "ui/game_dialog_toolkit.h"

#include <gtest/gtest.h>

#include "dialogs/dialog_stack.h"
#include "dialogs/message_dialog.h"
#include "dialogs/testing/recording_toolkit_host.h"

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

}  // namespace
