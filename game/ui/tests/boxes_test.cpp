/*
 * Checks the small boxes on the real texts: the waiting boxes, the quit question, the version
 * notice and the help notice. There is no renderer; a RECORDING_HOST supplies clock, mouse and
 * keys, and each test sets these by hand and calls ProcessDialogs to let the stack react. Dialogs
 * are made with plain new and enter the stack on construction, which is why no test deletes them.
 * Results are read from the dialogs' public fields, the stack and the screen session. A box
 * pointer must not be used once its dialog has closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_stack.h"
#include "dialogs/message_dialog.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "gamedata/tests/archive_fixture.h"
#include "ui/boxes/bad_version_dialog.h"
#include "ui/boxes/exit_game_dialog.h"
#include "ui/boxes/wait_boxes.h"
#include "ui/game_box_screens.h"
#include "ui/screen_session.h"
#include "ui/screens/art_hlp_dialog.h"
#include "ui/tests/built_texts_fixture.h"

namespace {

using UI_TESTING::RECORDING_HOST;

// The built game data mounted, its texts loaded, the session fresh.
class BuiltBoxes : public UI_TESTS::BUILT_TEXTS {
protected:
    std::string Text(int n) { return GAME::GameText(n); }
    // A left click at the control's centre (800 x 600: a unit is a pixel).
    void Click(RECORDING_HOST& host, const UI::CONTROL& control) {
        const UI::DIALOG* dialog = UI::TopDialog();
        // Control edges are relative to the dialog, so its corner is added. A button from 700 to
        // 720 across and 10 to 30 down, in a dialog at 0, 0, is clicked at 710, 20.
        host.MoveMouse(dialog->left + (control.left + control.right) / 2,
                       dialog->top + (control.top + control.bottom) / 2);
        host.Key(250, 1);
        UI::ProcessDialogs();
        // Press and release are processed in separate runs, so the control sees a full click.
        host.Key(250, 0);
        UI::ProcessDialogs();
    }
};

TEST_F(BuiltBoxes, ConnectingBoxCountsDownOnLineOneAndClosesAfterItsTimeOut) {
    RECORDING_HOST host;
    host.gameTime = 1000;
    auto* box = new UI::CONNECT_SERVER_DIALOG("", 30000);
    UI::ProcessDialogs();
    EXPECT_EQ(std::string(box->line1.text.c_str()), Text(128) + "... 30");
    EXPECT_STREQ(box->line2.text.c_str(), "");
    // Exactly at the limit, 1000 + 30000, the box still stands and shows 0. It closes only once
    // the time has passed the limit, one millisecond later.
    host.gameTime = 1000 + 30000;
    UI::ProcessDialogs();
    ASSERT_TRUE(UI::IsDialogOpen());
    EXPECT_EQ(std::string(box->line1.text.c_str()), Text(128) + "... 0");
    host.gameTime += 1;
    UI::ProcessDialogs();
    EXPECT_FALSE(UI::IsDialogOpen());
}

TEST_F(BuiltBoxes, ConnectingBoxWithTextCountsOnLineTwoAndWithoutTimeOutCountsUp) {
    RECORDING_HOST host;
    host.now = 5000;
    auto* box = new UI::CONNECT_SERVER_DIALOG(GAME::GameText(168), 30000);
    UI::ProcessDialogs();
    EXPECT_EQ(std::string(box->line1.text.c_str()), Text(128));
    EXPECT_EQ(std::string(box->line2.text.c_str()), Text(168) + "... 30");
    UI::CloseAllDialogs();

    auto* up = new UI::CONNECT_SERVER_DIALOG("", 0);
    // The count up follows host.now, not gameTime: 7500 ms after the box was made it shows 7,
    // whole seconds rounded down.
    host.now = 5000 + 7500;
    UI::ProcessDialogs();
    EXPECT_EQ(std::string(up->line1.text.c_str()), Text(128) + "... 7");
    host.gameTime = 1000000;  // no time-out: never closes by itself
    UI::ProcessDialogs();
    EXPECT_TRUE(UI::IsDialogOpen());
}

TEST_F(BuiltBoxes, CancelAndEscapeRequestTheEndOfTheWaitAndANewBoxClearsIt) {
    RECORDING_HOST host;
    auto* box = new UI::SIMPLE_CANCEL_DIALOG(0);
    UI::ProcessDialogs();
    Click(host, box->cancelButton);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().waitCancelRequested, 1);

    // The flag is still 1 from the click above. Constructing a new box resets it, so an old cancel
    // cannot end the next wait.
    new UI::SECOND_CANCEL_DIALOG("a", "b", 0, 2);
    EXPECT_EQ(UI::ScreenSession().waitCancelRequested, 0);
    // Character 27 is Escape; it closes the box and sets the same flag as the button does.
    host.Char(27);
    UI::ProcessDialogs();
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().waitCancelRequested, 1);
}

TEST_F(BuiltBoxes, QuitBoxAnswersToTheKeysButNotToTypedCharacters) {
    RECORDING_HOST host;
    host.hasMouse = false;
    auto* box = new UI::EXIT_GAME_DIALOG();
    EXPECT_EQ(box->focused, &box->yesButton);
    // Character 9 is Tab, which moves the focus from Yes to No.
    host.Char(9);
    UI::ProcessDialogs();
    EXPECT_EQ(box->focused, &box->noButton);
    // A typed y must leave the box open and the exit code at 0. Only the key code sent further
    // down counts as Yes, even though the focus is on No by then.
    host.Char('y');
    UI::ProcessDialogs();
    ASSERT_TRUE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
    host.Key(UI::EXIT_GAME_DIALOG::kKeyY, 1);
    UI::ProcessDialogs();
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 1);
}

// The checks run in the order product, protocol, build, and the first mismatch picks the two
// middle lines. With server product 8, protocols 2 to 4 and builds 10 to 20, client product 7
// gives texts 1572 and 1573 although protocol 99 is wrong too. With product 8, protocol 99 gives
// 1574 and 1575; with protocol 3 as well, build 50 gives 1576 and 1577.
TEST_F(BuiltBoxes, VersionNoticeNamesTheFirstFailingNumber) {
    struct CASE {
        int product, protocol, build;
        std::string second, third;
    } cases[] = {
        // Product and protocol both wrong: only the product lines.
        {7, 99, 5, GAME::FillGameText(1572, {8}).c_str(), GAME::FillGameText(1573, {7}).c_str()},
        {8, 99, 5, GAME::FillGameText(1574, {99}).c_str(), GAME::FillGameText(1575, {2, 4}).c_str()},
        {8, 3, 50, GAME::FillGameText(1576, {50}).c_str(), GAME::FillGameText(1577, {10, 20}).c_str()},
    };
    UI::SERVER_VERSION server;
    server.product = 8;
    server.lowestProtocol = 2;
    server.highestProtocol = 4;
    server.lowestBuild = 10;
    server.highestBuild = 20;
    RECORDING_HOST host;
    for (const CASE& c : cases) {
        auto* box = new UI::BAD_VERSION_DIALOG(c.product, c.protocol, c.build, server);
        EXPECT_EQ(std::string(box->line1.text.c_str()), Text(1570));
        EXPECT_EQ(std::string(box->line2.text.c_str()), c.second);
        EXPECT_EQ(std::string(box->line3.text.c_str()), c.third);
        EXPECT_EQ(std::string(box->line4.text.c_str()), Text(1571));
        UI::CloseAllDialogs();
    }
    // Makes sure that the filled text really contains the number. Otherwise the comparisons above
    // could pass on texts whose placeholder was never replaced.
    EXPECT_NE(cases[0].second.find('8'), std::string::npos);
}

TEST_F(BuiltBoxes, TheFloorsScreensOpenTheVersionNoticeAndTheTimedCancelBox) {
    RECORDING_HOST host;
    UI::GAME_BOX_SCREENS screens;
    UI::SERVER_VERSION server;
    server.product = 8;
    // Client product 7 differs from the server's 8, so the other numbers have no effect on the
    // notice.
    screens.OpenBadVersionDialog(7, 3, 15, server);
    const auto* notice = dynamic_cast<const UI::BAD_VERSION_DIALOG*>(UI::TopDialog());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(std::string(notice->line2.text.c_str()), GAME::FillGameText(1572, {8}).c_str());
    UI::CloseAllDialogs();

    // The first text goes to line one unchanged. The second gets the countdown, and 90000 ms reads
    // as 90 before any time has passed.
    screens.OpenSecondCancel("pause", "left", 90000, 2);
    auto* pause = dynamic_cast<UI::SECOND_CANCEL_DIALOG*>(UI::TopDialog());
    ASSERT_NE(pause, nullptr);
    UI::ProcessDialogs();
    EXPECT_EQ(std::string(pause->line1.text.c_str()), "pause");
    EXPECT_EQ(std::string(pause->line2.text.c_str()), "left... 90");
}

// A frame screen with the three art buttons.
class TEST_FRAME : public UI::ART_BTN_DIALOG {
public:
    // Covers the whole 800 x 600 screen, with inclusive edges. The three buttons do not overlap,
    // so a click at the centre of one cannot reach another.
    TEST_FRAME() : ART_BTN_DIALOG("TEST_FRAME") {
        left = 0, top = 0, right = 799, bottom = 599;
        helpButton.left = 700, helpButton.top = 10, helpButton.right = 720, helpButton.bottom = 30;
        closeButton.left = 760, closeButton.top = 10, closeButton.right = 780, closeButton.bottom = 30;
        minimizeButton.left = 730, minimizeButton.top = 10, minimizeButton.right = 750,
        minimizeButton.bottom = 30;
    }
};

TEST_F(BuiltBoxes, QuitConfirmationYesClosesOnlyTheScreenThatAskedAndNoKeepsBoth) {
    RECORDING_HOST host;
    auto* lower = new TEST_FRAME();
    auto* upper = new TEST_FRAME();
    // Only asks: the quit question becomes the third dialog, and the upper frame is marked as the
    // one to close. No clears that mark and leaves both frames. Yes removes the question and the
    // marked frame, so the count falls from 3 to 1 and the lower frame is on top.
    Click(host, upper->closeButton);
    ASSERT_EQ(UI::DialogStack().Count(), 3);
    EXPECT_EQ(upper->closeOnConfirmation, 1);
    Click(host, static_cast<UI::EXIT_GAME_DIALOG*>(UI::TopDialog())->noButton);
    ASSERT_EQ(UI::DialogStack().Count(), 2);
    EXPECT_EQ(upper->closeOnConfirmation, 0);
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);

    Click(host, upper->closeButton);
    ASSERT_EQ(UI::DialogStack().Count(), 3);
    Click(host, static_cast<UI::EXIT_GAME_DIALOG*>(UI::TopDialog())->yesButton);
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 1);
    ASSERT_EQ(UI::DialogStack().Count(), 1);
    EXPECT_EQ(UI::TopDialog(), lower);
}

// Logs the call in place of starting a viewer. The cast is valid only while the current host is a
// RECORDING_HOST, as it is in the test below.
void RecordViewer(const char* file, const char*) {
    static_cast<RECORDING_HOST&>(UI::Host()).Log(std::string("viewer ") + file);
}

TEST_F(BuiltBoxes, HelpOpensTheViewerAtTheNextDrawOrTellsWhatHelpIsMissing) {
    RECORDING_HOST host;
    const UI::HELP_VIEWER_OPENER previous = UI::SetHelpViewerOpener(&RecordViewer);
    auto* frame = new TEST_FRAME();
    frame->SetHelpTextFile("Test^Frame.doc");
    EXPECT_STREQ(frame->helpTextFileName.c_str(), "Dlg_Helps\\Test^Frame.doc");

    // Shift with only a text file: the notice of the missing page, no viewer.
    host.Key(42, 1);
    // Shift is held through both halves of the click and released afterwards, so the later part of
    // the test runs without it.
    Click(host, frame->helpButton);
    host.Key(42, 0);
    ASSERT_EQ(UI::DialogStack().Count(), 2);
    auto* notice = static_cast<UI::BASE_VARIABLE_DIALOG*>(UI::TopDialog());
    ASSERT_EQ(notice->lines.Count(), 1);
    EXPECT_EQ(std::string(notice->lines[0].c_str()), Text(1505));
    EXPECT_EQ(std::string(notice->firstButton->text.c_str()), Text(1500));
    EXPECT_EQ(notice->secondButton, nullptr);
    EXPECT_EQ(host.Count("viewer"), 0);
    // Leaves one dialog, the frame, so the next steps start from a stack without the notice.
    UI::CloseDialogsDownTo(1, notice);

    // Without Shift: asked for by the click, opened by the following draw.
    EXPECT_EQ(frame->helpButton.OnClick(), 1);
    // OnClick is called directly because Click also runs ProcessDialogs, which would open the
    // viewer before the pending flag could be seen.
    EXPECT_EQ(frame->helpViewerPending, 1);
    EXPECT_EQ(host.Count("viewer"), 0);
    UI::ProcessDialogs();
    EXPECT_EQ(frame->helpViewerPending, 0);
    ASSERT_EQ(host.Lines("viewer").size(), 1u);
    EXPECT_EQ(host.Lines("viewer")[0], "viewer Dlg_Helps\\Test^Frame.doc");
    // Puts back the opener saved at the start, so that later tests do not log through
    // RecordViewer.
    UI::SetHelpViewerOpener(previous);
}

}  // namespace
