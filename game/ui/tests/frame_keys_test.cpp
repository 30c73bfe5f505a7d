/*
 * Two sides of the art frame are tested. The first test writes a description with the frame's own
 * keys into an archive, opens a frame from it and compares the fields. The second builds a frame
 * in code, clicks its minimise button through the recording host and checks that the call arrives
 * at the installed application while the frame stays open.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/interfaces.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "gamedata/archive_writer.h"
#include "gamedata/prepared_data.h"
#include "gamedata/tests/archive_fixture.h"
#include "screen2d/application_state.h"
#include "ui/screen_session.h"
#include "ui/screens/art_hlp_dialog.h"

namespace {

// The description is read in the constructor, so the archive must be mounted before a frame is
// made.
class KEYED_FRAME : public UI::ART_BTN_DIALOG {
public:
    KEYED_FRAME() : ART_BTN_DIALOG("KEYED") { LoadFromFile("Keyed_dlg.txt"); }
};

using FrameKeys = SERVICES_TESTING::ARCHIVES;

// The frame's own keys, the border's keys below them and the art buttons
// reached by name; opening a frame clears the session's exit code.
TEST_F(FrameKeys, TheFrameReadsItsHelpAndBorderKeys) {
    std::string storedName, stored, error;
    // Key names are matched without regard to case, as helphtmlfilename shows, and each ^ in a
    // value is read as a space.
    ASSERT_TRUE(GAMEDATA::PrepareSourceFile("Dlgs\\Keyed_dlg.txt",
                                            "Dialog KEYED\n"
                                            "  Position 0 0 799 599\n"
                                            "  HelpTextFileName a^b\n"
                                            "  helphtmlfilename The^Page.htm\n"
                                            "  HelpDialogName Keyed^Frame\n"
                                            "  BorderColor 255 0 0\n"
                                            "  UnitsThickness 2\n"
                                            "  Control ART_CLOSE_BUTTON\n"
                                            "    Position 760 10 780 30\n"
                                            "  EndControl\n"
                                            "EndDialog\n",
                                            &storedName, &stored, &error))
        << error;
    GAMEDATA::ARCHIVE_WRITER archive;
    archive.AddFile(storedName, stored);
    ASSERT_EQ(Mount("Data00.all", archive), 1);

    UI_TESTING::RECORDING_HOST host;
    // A value other than 0 is set first; otherwise the check after the constructor would pass even
    // if nothing were cleared.
    UI::ScreenSession().screenExitCode = 2;
    auto* frame = new KEYED_FRAME();
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
    EXPECT_STREQ(frame->helpTextFileName.c_str(), "a b");
    EXPECT_STREQ(frame->helpHtmlFileName.c_str(), "The Page.htm");
    EXPECT_STREQ(frame->helpDialogName.c_str(), "Keyed Frame");
    // The three numbers are red, green and blue; the top byte is filled with FF.
    EXPECT_EQ(frame->borderColour, 0xFFFF0000u);
    // UnitsThickness fills thickness and leaves the separate pixel value at 0.
    EXPECT_EQ(frame->thickness, 2);
    EXPECT_EQ(frame->thicknessInPixels, 0);
    // The control's name in the description leads to the frame's existing member, which takes the
    // position.
    EXPECT_EQ(frame->closeButton.left, 760);
    // The art buttons are no tab stops.
    EXPECT_EQ(frame->FindNextTabStop(), nullptr);
    UI::CloseAllDialogs();
    UI::ResetScreenSession();
}

// The minimise button goes through the running application, the screen stays.
TEST(FrameButtons, MinimiseAsksTheApplicationAndKeepsTheScreen) {
    // Stands in for the running application and counts the requests, so no real window is needed.
    struct RECORDING_APPLICATION : APPLICATION_STATE {
        bool IsActive() override { return true; }
        void* RenderWindow() override { return nullptr; }
        void Minimise() override { ++minimised; }
        int minimised = 0;
    } application;
    // The installed object is a local of this test, so it has to be removed before the test
    // returns.
    GAME::Install<APPLICATION_STATE>(application);
    UI_TESTING::RECORDING_HOST host;
    auto* frame = new UI::ART_BTN_DIALOG("FRAME");
    // No description is loaded here, so frame and button get their rectangles by hand; without
    // them the click would have nothing to hit.
    frame->right = 799, frame->bottom = 599;
    frame->minimizeButton.left = 730, frame->minimizeButton.top = 10;
    frame->minimizeButton.right = 750, frame->minimizeButton.bottom = 30;
    // The centre of the button: (730 + 750) / 2 = 740 and (10 + 30) / 2 = 20. Press and release
    // take one frame each.
    host.MoveMouse(740, 20);
    host.Key(250, 1);
    UI::ProcessDialogs();
    host.Key(250, 0);
    UI::ProcessDialogs();
    EXPECT_EQ(application.minimised, 1);
    // The frame is still the top dialog, so the click didn't close it.
    EXPECT_EQ(UI::TopDialog(), frame);
    UI::CloseAllDialogs();
    GAME::Remove<APPLICATION_STATE>();
}

}  // namespace
