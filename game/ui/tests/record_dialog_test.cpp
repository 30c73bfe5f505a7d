// The film control panel: each transport button hands its code to the
// transport and the panel stays; the close button closes it; the film's
// keys are not taken while it is up; closing it alone leaves the dialogs
// around it.

#include <gtest/gtest.h>

#include <vector>

#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "ui/boxes/exit_game_dialog.h"
#include "ui/boxes/record_dialog.h"
#include "ui/tests/built_texts_fixture.h"

namespace {

using UI_TESTING::RECORDING_HOST;

class RecordDialog : public UI_TESTS::BUILT_TEXTS {
protected:
    // A click at the middle of one of the panel's controls.
    void Click(RECORDING_HOST& host, const UI::CONTROL& control) {
        const UI::DIALOG* panel = UI::RECORD_DIALOG::Open();
        host.Click(panel->left + (control.left + control.right) / 2,
                   panel->top + (control.top + control.bottom) / 2);
    }
};

TEST_F(RecordDialog, EachButtonDrivesTheTransportAndTheCloseButtonClosesIt) {
    RECORDING_HOST host;
    std::vector<int> codes;
    ASSERT_TRUE(UI::OpenRecordDialog([&codes](int code) { codes.push_back(code); }));
    EXPECT_FALSE(UI::OpenRecordDialog([](int) {})) << "one panel at a time";
    // The key that opened it is let go to the film at once.
    ASSERT_NE(host.keyFilter, nullptr);
    EXPECT_EQ(host.keyFilter(0x2E, 0), 0);
    UI::ProcessDialogs();
    UI::RECORD_DIALOG* panel = UI::RECORD_DIALOG::Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->buttons.Count(), UI::RECORD_DIALOG::kButtons + 1);
    // On the screen, side by side without overlapping.
    EXPECT_GE(panel->left, 0);
    EXPECT_LE(panel->right, 800);
    EXPECT_LE(panel->bottom, 600);
    for (int i = 1; i < panel->buttons.Count(); ++i)
        EXPECT_GT(panel->buttons[i]->left, panel->buttons[i - 1]->right) << i;

    for (int i = 0; i < UI::RECORD_DIALOG::kButtons; ++i) Click(host, *panel->buttons[i]);
    EXPECT_EQ(codes, (std::vector<int>{8, 7, 5, 3, 1, 2, 4, 6, 9}));
    ASSERT_TRUE(UI::RecordDialogOpen()) << "the transport buttons leave it open";
    // A film key (C) goes on to the film's key bindings.
    EXPECT_EQ(host.keyFilter(0x2E, 1), 0);
    host.keyFilter(0x2E, 0);

    Click(host, *panel->buttons[UI::RECORD_DIALOG::kButtons]);
    EXPECT_FALSE(UI::RecordDialogOpen());
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(codes.size(), 9u) << "the close button drives nothing";
}

// Closed alone: below another dialog or over one, the other stays.
TEST_F(RecordDialog, ClosingThePanelLeavesTheOtherDialogsOpen) {
    RECORDING_HOST host;
    for (const bool panelBelow : {true, false}) {
        if (panelBelow)
            UI::OpenRecordDialog([](int) {});
        auto* other = new UI::EXIT_GAME_DIALOG();
        if (!panelBelow)
            UI::OpenRecordDialog([](int) {});
        UI::ProcessDialogs();
        ASSERT_TRUE(UI::RecordDialogOpen());
        UI::CloseRecordDialog();
        EXPECT_FALSE(UI::RecordDialogOpen()) << panelBelow;
        EXPECT_EQ(UI::TopDialog(), other) << panelBelow;
        EXPECT_EQ(UI::DialogStack().Count(), 1) << panelBelow;
        UI::CloseRecordDialog();  // nothing to close
        EXPECT_EQ(UI::DialogStack().Count(), 1) << panelBelow;
        UI::CloseAllDialogs();
    }
}

}  // namespace
