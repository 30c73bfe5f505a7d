/*
 * A dialog description goes the whole way here: source text is prepared into its stored form,
 * written to an archive, mounted, and read by a dialog that a recording host then drives with keys
 * and mouse. The first test checks the preparation alone, by folder and extension. The last two
 * mount the run folder's built archives instead and check that the wait boxes, their help texts
 * and their help pages can be loaded from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/controls/formatted_list_box.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/html_help_pages.h"
#include "files/read_file_system.h"
#include "gamedata/prepared_data.h"
#include "gamedata/tests/archive_fixture.h"
#include "ui/boxes/wait_boxes.h"

namespace {

using UI_TESTING::RECORDING_HOST;

TEST(DialogDescriptionData, DialogFoldersHoldLineFiles) {
    // lineFile tells whether the name should be stored as scrambled, zero-ended lines. Folder and
    // extension decide together: a .doc in Dlg_Helps is converted while a .txt there is stored
    // unchanged.
    struct CASE {
        const char* name;
        bool lineFile;
    } cases[] = {{"Dlgs\\Notice_dlg.txt", true},     {"DlgsJ\\Notice_dlg.txt", true},
                 {"Dlgs/A_dlg.txt", true},           {"Other\\Notice_dlg.txt", false},
                 {"Dlgs\\Bad_Vers.txt", true},       {"Notice_dlg.txt", false},
                 {"Dlg_Helps\\Exit_Game.doc", true}, {"DlgJ_Helps\\Exit_Game.doc", true},
                 {"Dlg_Helps\\Exit_Game.txt", false}};
    for (const CASE& c : cases) {
        std::string storedName, stored, error;
        ASSERT_TRUE(
            GAMEDATA::PrepareSourceFile(c.name, "Dialog A\r\nEndDialog\n", &storedName, &stored, &error));
        EXPECT_EQ(storedName, c.name);
        // Both "\r\n" and "\n" turn into a single zero byte. The length is given because a plain C
        // string would end at the first zero: 8 + 1 + 9 + 1 = 19 bytes.
        const std::string expected = c.lineFile
                                         ? GAMEDATA::Scrambled(std::string("Dialog A\0EndDialog\0", 19))
                                         : "Dialog A\r\nEndDialog\n";
        EXPECT_EQ(stored, expected) << c.name;
    }
}

// A dialog whose member button counts its clicks.
class TEST_DIALOG : public UI::DIALOG {
public:
    class COUNTING_BUTTON : public UI::BUTTON_UP_REACTION {
    public:
        COUNTING_BUTTON() : BUTTON_UP_REACTION("Go") {}
        // The result steers the dialog: 1 on the first click keeps it open, 0 on the second closes
        // it.
        int OnClick() override { return ++clicks < 2 ? 1 : 0; }
        // Kept outside the button: the second click closes (deletes) the dialog.
        static inline int clicks = 0;
    };
    TEST_DIALOG() : DIALOG("TEST") {}
    // The count is static because the dialog is already deleted when the test reads it.
    void OnClose() override { ++closes; }
    COUNTING_BUTTON go;
    static inline int closes = 0;
};

using DialogArchive = SERVICES_TESTING::ARCHIVES;

TEST_F(DialogArchive, PreparedDescriptionIsReadFromTheMountedArchive) {
    std::string storedName, stored, error;
    // AREA is replaced by its four numbers, so commas and spaces must both work as separators.
    // NewControl has the loader create the title, while Control Go describes the button that
    // TEST_DIALOG already has as a member.
    ASSERT_TRUE(GAMEDATA::PrepareSourceFile("Dlgs\\Test_dlg.txt",
                                            "#define AREA 100,100,499,299\n"
                                            "Dialog TEST\n"
                                            "  Position AREA\n"
                                            "  NewControl STATIC_TEXT Title\n"
                                            "    Position 10 10 389 40\n"
                                            "    TextString Hello^there\n"
                                            "  EndControl\n"
                                            "  Control Go\n"
                                            "    Position 150 150 249 180\n"
                                            "    TextString Go\n"
                                            "  EndControl\n"
                                            "EndDialog\n",
                                            &storedName, &stored, &error));
    GAMEDATA::ARCHIVE_WRITER archive;
    archive.AddFile(storedName, stored);
    // The archive must be mounted before LoadFromFile looks for the description; Mount reports one
    // archive.
    ASSERT_EQ(Mount("Data00.all", archive), 1);

    RECORDING_HOST host;
    // Both counters are static and keep their values between runs in one process, so they start
    // again from zero here.
    TEST_DIALOG::closes = 0;
    TEST_DIALOG::COUNTING_BUTTON::clicks = 0;
    auto* dialog = new TEST_DIALOG();
    dialog->LoadFromFile("Test_dlg.txt");
    EXPECT_EQ(dialog->left, 100);
    EXPECT_EQ(dialog->bottom, 299);
    // One control was created for the title and one is the member button; a count of 3 would mean
    // that Go had been created a second time.
    ASSERT_EQ(dialog->controls.Count(), 2);

    // The keyboard part runs without a mouse. Tab (9) gives the focus to the button, passing over
    // the static title, and Enter (13) then counts as a click.
    host.hasMouse = false;
    host.Char(9);
    UI::ProcessDialogs();
    EXPECT_EQ(dialog->focused, &dialog->go);
    host.Char(13);
    UI::ProcessDialogs();
    EXPECT_EQ(TEST_DIALOG::COUNTING_BUTTON::clicks, 1);
    // The button's centre in pixels (800 x 600: a unit is a pixel).
    host.MoveMouse(100 + 200, 100 + 165);
    // Press and release go into separate frames, and the click counts once both have run. It is
    // the second one, so OnClick returns 0 and the dialog is deleted: the dialog pointer must not
    // be used from here on.
    host.Key(250, 1);
    UI::ProcessDialogs();
    host.Key(250, 0);
    UI::ProcessDialogs();
    EXPECT_EQ(TEST_DIALOG::COUNTING_BUTTON::clicks, 2);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(TEST_DIALOG::closes, 1);

    // ProcessDialogs ran four times, but the fourth run closed the dialog, which leaves three
    // drawings of each text.
    EXPECT_EQ(host.Count("text 1 0 112 "), 3);  // the title, drawn once a frame
    // The ^ in the description's TextString stands for a space inside a single word of the file,
    // and it comes out as one.
    EXPECT_EQ(host.Lines("text 1 0 112 ")[0], "text 1 0 112 121 Hello there");
    EXPECT_EQ(host.Lines("text 1 0 292 ").size(), 3u);  // the button's caption, centred
    // The button spans pixels 250 to 349, 100 wide. "Go" takes 16 at the host's 8 pixels a byte,
    // so it starts at 250 + (100 - 16) / 2 = 292.
    EXPECT_EQ(host.Lines("text 1 0 292 ")[0], "text 1 0 292 261 Go");
    EXPECT_EQ(host.Lines("trace"),
              (std::vector<std::string>{"trace dialog opened: TEST", "trace dialog closed: TEST"}));
}

TEST_F(DialogArchive, TheBuiltNoticeBoxesLoad) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    RECORDING_HOST host;
    auto* cancel = new UI::SIMPLE_CANCEL_DIALOG(0);
    // No rectangle is passed to the box, so a real width shows that its description was found and
    // read.
    EXPECT_GT(cancel->right, cancel->left);
    EXPECT_STREQ(cancel->FindControl("CANCEL_BUTTON")->name.c_str(), "CANCEL_BUTTON");
    auto* wait = new UI::CONNECT_SERVER_DIALOG("Connecting", 30000);
    EXPECT_GT(wait->line2.right, wait->line2.left);
    EXPECT_STREQ(wait->line2.text.c_str(), "Connecting");
    UI::CloseAllDialogs();
}

// Each box's text help is in the built archive and its page in the book.
TEST_F(DialogArchive, TheBoxesHelpTextsAndPagesAreBuilt) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    RECORDING_HOST host;
    struct CASE {
        const char* text;
        const char* page;
    } cases[] = {{"Dlg_Helps\\Connecting.doc", "The Connecting Box.htm"},
                 {"Dlg_Helps\\Bad_Version.doc", "The Version Notice.htm"},
                 {"Dlg_Helps\\Exit_Game.doc", "The Quit Confirmation.htm"},
                 {"Dlg_Helps\\Lobby_News.doc", "The News Tab.htm"}};
    for (const CASE& c : cases) {
        // A fresh box for each case keeps the rows of one text from counting for the next.
        UI::TEXT_BOX box(4, 20, 0);
        box.SetRect(UI::RECT{0, 0, 399, 99});
        box.AddTextFromFile(c.text, 0);
        // The bounds are loose on purpose of the check: a text may be reworded freely as long as
        // it stays longer than two rows, and a page longer than 100 bytes.
        EXPECT_GT(box.Count(), 2) << c.text;
        std::string page;
        EXPECT_TRUE(GAME::HELP::ReadHelpPage(OXLIN_RUN_FOLDER "/vex", c.page, page)) << c.page;
        EXPECT_GT(page.size(), 100u) << c.page;
    }
}

}  // namespace
