// The new-arena screens as the player sees them: the saved-arena chooser,
// the wizard's main tab on a team arena of five camps, the save-name dialog
// over it and the wizard's message box, drawn headless on OpenGL and
// compared with their goldens; walked with the keys (the chooser's rows by
// arrows, a name typed on the main tab).

#include <gtest/gtest.h>

#include <string>

#include "arena_setup/tests/wizard_fixture.h"
#include "arena_setup/wizard/new_sel_arena.h"
#include "base/testing/scoped_interface.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "net/testing/fake_network_client.h"
#include "testing/fresh_process.h"
#include "ui/testing/numbered_texts.h"
#include "ui/testing/screen_fixture.h"

namespace {

OXLIN_FRESH_PROCESS("WizardPicture.*");

constexpr int kKeypadDown = 90, kEnter = 40;

std::string KeyPress(int frame, int code) {
    return std::to_string(frame) + " key " + std::to_string(code) + "\n" + std::to_string(frame + 1) +
           " keyup " + std::to_string(code) + "\n";
}

class WizardPicture : public UI_TESTING::SCREEN_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        if (IsSkipped())
            return;
        UI_TESTING::UseNumberedTexts();
        goldens.goldenFolder = OXLIN_ARENA_SETUP_GOLDENS;
        goldens.failureFolder = OXLIN_ARENA_SETUP_GOLDEN_FAILURES;
        goldens.width = 400;
        goldens.height = 300;
    }
    void TearDown() override {
        UI::CloseAllDialogs();
        SCREEN_FIXTURE::TearDown();
    }
    void Click(const UI::BASE_CNTR& control) {
        const UI::RECT r = control.ScreenRect();
        ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    GAME_TESTING::FAKE_NETWORK_CLIENT network;
    GAME_TESTING::SCOPED_INTERFACE<NETWORK_CLIENT> networkScope{network};
    ARENA_SETUP_TESTS::WIZARD_WORLD world;
};

TEST_F(WizardPicture, TheChooserListsBothGroupsAndArrowsWalkItsRows) {
    world.lobby.Add("b", 1, {});
    world.lobby.Add("A", 2, {"Name = A", "Terrain = 4"});
    world.lobby.Add("c", 3, {});
    ARENA_SETUP_TESTS::WIZARD_WORLD::SaveFile("Mine");
    auto* chooser = new UI::NEW_SEL_ARENA("b");
    EXPECT_TRUE(FrameMatchesGolden("new-arena-chooser"));
    const UI::RECT row = chooser->arenasList.ClientToScreen(chooser->arenasList.GetRowRect(2));
    ClickAt(row.left + 10, (row.top + row.bottom) / 2);
    ASSERT_STREQ(chooser->arenasList.GetSelectedText().c_str(), "b");
    ASSERT_TRUE(Walk(KeyPress(0, kKeypadDown) + KeyPress(2, kKeypadDown)));
    EXPECT_STREQ(chooser->arenasList.GetSelectedText().c_str(), "Mine") << "past the heading";
    EXPECT_EQ(chooser->deleteButton.enabled, 1);
}

TEST_F(WizardPicture, TheMainTabShowsATeamArenaOfFiveCampsAndTakesATypedName) {
    UI::MAIN_NA_DIALOG* page = ARENA_SETUP_TESTS::WIZARD_WORLD::OpenMain(
        {"Name = Five", "Comment = Every camp", "Camps = 01-23-4", "Terrain = 4"});
    EXPECT_TRUE(FrameMatchesGolden("new-arena-main-teams"));
    Click(page->nameEdit);
    ASSERT_TRUE(Walk("0 key 77\n1 keyup 77\n2 char 50\n" + KeyPress(3, kEnter)));
    page->StoreTab();
    EXPECT_STREQ(page->gameDef->name.c_str(), "Five2");
    EXPECT_STREQ(page->gameDef->camps->Text().c_str(), "01-23-4");
    // SAVE_AS over the page, then an invalid name's error box over both.
    page->SaveAs();
    auto* saveName = dynamic_cast<UI::ARENA_SAVE_FILE_NAME_DIALOG*>(UI::TopDialog());
    ASSERT_NE(saveName, nullptr);
    saveName->nameEdit.SetText("My.Arena");
    EXPECT_TRUE(FrameMatchesGolden("new-arena-save-name"));
    EXPECT_EQ(saveName->Ok(), 1);
    EXPECT_TRUE(FrameMatchesGolden("new-arena-message"));
}

}  // namespace
