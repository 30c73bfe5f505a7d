/*
 * Follows a help page from a file on disk to an on-screen window that the console opens and Escape
 * closes. The fixture writes a small book into a scratch folder and makes that the current folder,
 * because ShowHelp looks books up there. The tests then enter through the sc_create console item,
 * through ShowHelp itself and through OfferScreenWindowInput. Window, enabled switch, current
 * application and current folder belong to the whole process, so TearDown resets them. The last
 * test has no fixture and reads the books in the build's run folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "console/language/console_registry.h"
#include "console/window/application_window.h"
#include "files/html_help_pages.h"
#include "platform/devices/key_map.h"
#include "screen2d/help/help_viewer.h"
#include "screen2d/help/html_help.h"
#include "screen2d/managers/screen_controller.h"
#include "screen2d/managers/screen_controller_console_items.h"
#include "testing/scratch_folder.h"

namespace {

namespace SC = SCREEN_CONTROLLER;

class TEST_APPLICATION : public APPLICATION {};

// A current folder with the help book "vex" and a running application.
class HtmlHelp : public testing::Test {
protected:
    void SetUp() override {
        folder_.Put("vex/The Scores Screen.htm", "The scores of the arena.\n");
        folder_.Put("vex/Welcome.htm", "Welcome.\n");
        std::filesystem::current_path(folder_.Path());
        // A precondition of ShowHelp, which returns null while no application is current.
        APPLICATION::SetCurrent(&application_);
    }
    void TearDown() override {
        SC::CloseScreenWindow();
        SC::SetEnabled(0);
        // TearDown runs before the members are destroyed, so application_ is no longer the current
        // one when its lifetime ends.
        APPLICATION::ClearCurrent();
        // The scratch folder is left before the destructor of folder_ runs.
        std::filesystem::current_path(previous_);
    }

private:
    // Initialized when the fixture is built, before SetUp changes folders, so it holds the folder
    // to return to.
    std::filesystem::path previous_ = std::filesystem::current_path();
    TESTING::SCRATCH_FOLDER folder_{"html-help"};
    TEST_APPLICATION application_;
};

TEST_F(HtmlHelp, TheConsoleOpensTheScoresPageAsTheOnScreenWindow) {
    RegisterScreenControllerConsoleItems();  // an earlier test may have shut the console down
    const CONSOLE::REGISTER_VARIABLE* create = CONSOLE::FindVariable("sc_create");
    ASSERT_NE(create, nullptr);
    create->Invoke("");
    // The cast gives null both for a missing window and for a window of another type.
    auto* viewer = dynamic_cast<GAME::HELP_VIEWER*>(SC::GetScreenWindow());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Caption(), "The Scores Screen.htm");
    EXPECT_EQ(viewer->Text(), "The scores of the arena.\n");
    EXPECT_EQ(SC::GetScreenWindowRect(), (ON_SCREEN_RECT{10, 10, 410, 310}));
}

TEST_F(HtmlHelp, ShowHelpRefusesWhatTheBookDoesNotHold) {
    const ON_SCREEN_RECT rect{0, 0, 200, 100};
    // Both names differ in case from the folder and file on disk, so the lookup has to ignore
    // case.
    EXPECT_NE(HTML_HELPER::ShowHelp("VEX.chm", "welcome.htm", rect), nullptr);
    EXPECT_EQ(HTML_HELPER::ShowHelp("vex.chm", "Missing.htm", rect), nullptr);
    // This path would lead to an existing page, yet a topic that climbs out of the book's folder
    // is refused.
    EXPECT_EQ(HTML_HELPER::ShowHelp("vex.chm", "../vex/Welcome.htm", rect), nullptr);
    EXPECT_EQ(HTML_HELPER::ShowHelp("vex.chm", "..", rect), nullptr);
    EXPECT_EQ(HTML_HELPER::ShowHelp("vexj.chm", "Welcome.htm", rect), nullptr);  // no "vexj" folder here
    EXPECT_EQ(HTML_HELPER::ShowHelp("other.chm", "Welcome.htm", rect), nullptr);
    // The next call names a book and a page that exist, so its null comes from the missing
    // application alone.
    APPLICATION::ClearCurrent();
    EXPECT_EQ(HTML_HELPER::ShowHelp("vex.chm", "Welcome.htm", rect), nullptr);
    // The path keeps the name's case as given and needs no such file: none was put here.
    EXPECT_EQ(HTML_HELPER::MakeHelpPath("VEX.chm"), std::filesystem::current_path().string() + "/VEX.chm");
}

TEST_F(HtmlHelp, TheShownWindowTakesKeysAndWheelAndEscapeClosesIt) {
    SC::AttachScreenWindow(HTML_HELPER::ShowHelp("vex.chm", "Welcome.htm", {0, 0, 200, 100}));
    platform::WINDOW_EVENT escape{platform::WINDOW_EVENT_KIND::KeyDown, platform::SCANCODE_ESCAPE, 0, false};
    EXPECT_FALSE(OfferScreenWindowInput(escape));  // the controller is not enabled: not shown
    SC::SetEnabled(1);
    platform::WINDOW_EVENT wheel{platform::WINDOW_EVENT_KIND::MouseWheel, -1, 0, false};
    EXPECT_TRUE(OfferScreenWindowInput(wheel));
    EXPECT_FALSE(OfferScreenWindowInput({platform::WINDOW_EVENT_KIND::MouseButtonDown, 0, 0, false}));
    platform::WINDOW_EVENT release = escape;
    release.kind = platform::WINDOW_EVENT_KIND::KeyUp;
    EXPECT_FALSE(OfferScreenWindowInput(release));  // releases reach the game as well
    EXPECT_TRUE(OfferScreenWindowInput(escape));
    EXPECT_FALSE(SC::IsScreenWindowShown());
    // Escape's character right after its press goes with it; later ones reach the game.
    const platform::WINDOW_EVENT character{platform::WINDOW_EVENT_KIND::Character, 27, 0, false};
    EXPECT_TRUE(OfferScreenWindowInput(character));
    EXPECT_FALSE(OfferScreenWindowInput(character));
    // With the window closed, Escape is no longer taken from the game.
    EXPECT_FALSE(OfferScreenWindowInput(escape));
}

// The books the build wrote beside the program hold the pages the game opens.
TEST(HelpBooks, TheBuiltBooksHoldTheScreensPages) {
    for (const char* book : {"vex", "vexj"})
        for (const char* topic :
             {"Welcome.htm", "The Scores Screen.htm", "The Video Screen.htm", "The News Tab.htm"}) {
            // A new string for each topic, so that text left from the page before cannot satisfy
            // the emptiness check.
            std::string text;
            // ReadHelpPage takes the book's folder, without the .chm ending that ShowHelp expects.
            EXPECT_TRUE(GAME::HELP::ReadHelpPage(std::string(OXLIN_RUN_FOLDER) + "/" + book, topic, text))
                << book << "/" << topic;
            EXPECT_FALSE(text.empty());
        }
}

}  // namespace
