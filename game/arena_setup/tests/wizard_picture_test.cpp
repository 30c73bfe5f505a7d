// The new-arena screens as the player sees them: the saved-arena chooser,
// the wizard's main tab on a team arena of five camps, the save-name dialog
// over it and the wizard's message box, drawn headless on OpenGL and
// compared with their goldens; walked with the keys (the chooser's rows by
// arrows, a name typed on the main tab).

#include <gtest/gtest.h>

#include <string>

#include "arena_setup/tests/options_picture_fixture.h"
#include "arena_setup/tests/wizard_fixture.h"
#include "arena_setup/wizard/advan_na_dialog.h"
#include "arena_setup/wizard/new_sel_arena.h"
#include "arena_setup/wizard/phys2_na_dialog.h"
#include "arena_setup/wizard/phys_na_dialog.h"
#include "dialogs/dialog_stack.h"
#include "testing/fresh_process.h"

namespace {

OXLIN_FRESH_PROCESS("WizardPicture.*");

// The walks' further key codes.
constexpr int kKeypadLeft = 92, kKeypadHome = 95;

// The options pictures' fixture (its test world holds the same definition
// and network fakes the wizard asks) with the wizard's surroundings.
class WizardPicture : public ARENA_SETUP_TESTS::OPTIONS_PICTURE_FIXTURE {
protected:
    // Opens the combo box by its drop button and clicks the row.
    void ChooseRow(UI::COMBO_BOX& combo, int row) {
        Click(*combo.button);
        const UI::RECT r = combo.list->ClientToScreen(combo.list->GetRowRect(row));
        ClickAt(r.left + 10, (r.top + r.bottom) / 2);
    }
    // The page the tab button opened, on top.
    template <class PAGE>
    PAGE* ClickTab(const UI::CONTROL& button) {
        Click(button);
        EXPECT_TRUE(Walk("0 move 0 0\n"));
        return dynamic_cast<PAGE*>(UI::TopDialog());
    }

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
    ASSERT_TRUE(Walk(KeyPress(kKeypadDown) + KeyPress(kKeypadDown, 2)));
    EXPECT_STREQ(chooser->arenasList.GetSelectedText().c_str(), "Mine") << "past the heading";
    EXPECT_EQ(chooser->deleteButton.enabled, 1);
}

TEST_F(WizardPicture, TheMainTabShowsATeamArenaOfFiveCampsAndTakesATypedName) {
    UI::MAIN_NA_DIALOG* page = ARENA_SETUP_TESTS::WIZARD_WORLD::OpenMain(
        {"Name = Five", "Comment = Every camp", "Camps = 01-23-4", "Terrain = 4"});
    EXPECT_TRUE(FrameMatchesGolden("new-arena-main-teams"));
    Click(page->nameEdit);
    ASSERT_TRUE(Walk(KeyPress(kEnd) + "2 char 50\n" + KeyPress(kEnter, 3)));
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

TEST_F(WizardPicture, TheAdvancedTabShowsItsRulesInMetresAndTakesKeysAndClicks) {
    UI::MAIN_NA_DIALOG* main =
        ARENA_SETUP_TESTS::WIZARD_WORLD::OpenMain({"Name = Rules", "Camps = 0-1", "Terrain = 4"});
    auto* page = ClickTab<UI::ADVAN_NA_DIALOG>(main->advancedTabButton);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(FrameMatchesGolden("new-arena-advanced"));
    // The radar one entry down by keys, the without-mask altitude's second
    // entry by a click on its list.
    page->SetFocus(&page->radarCombo);
    ASSERT_TRUE(Walk(KeyPress(kKeypadDown) + KeyPress(kEnter, 2)));
    EXPECT_EQ(page->radarCombo.Selected(), 2);
    ChooseRow(page->withoutMaskCombo, 1);
    EXPECT_EQ(page->withoutMaskCombo.GetAltitude(), 5500);
    // The tournament on by Space, then three lives.
    EXPECT_EQ(page->livesCombo.enabled, 0);
    page->SetFocus(&page->tournamentCheck);
    ASSERT_TRUE(Walk("0 char 32\n1 move 0 0\n"));
    EXPECT_EQ(page->livesCombo.enabled, 1);
    ChooseRow(page->livesCombo, 3);
    auto* physics = ClickTab<UI::PHYS_NA_DIALOG>(page->physicsTabButton);
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->gameDef->radar, 1);
    EXPECT_EQ(physics->gameDef->tournamentActive, 1);
    EXPECT_EQ(physics->gameDef->lives, 3);
    EXPECT_FLOAT_EQ(physics->gameDef->oxygenLevel1, 5500.0f);
    auto* second = ClickTab<UI::PHYS2_NA_DIALOG>(physics->physics2TabButton);
    ASSERT_NE(second, nullptr);
    main = ClickTab<UI::MAIN_NA_DIALOG>(second->mainTabButton);
    ASSERT_NE(main, nullptr);
    EXPECT_STREQ(main->nameEdit.GetText().c_str(), "Rules");
}

TEST_F(WizardPicture, ThePhysicsTabsShowTheRealisticSetAndTakeTheSliderAndTheModel) {
    UI::MAIN_NA_DIALOG* main = ARENA_SETUP_TESTS::WIZARD_WORLD::OpenMain(
        {"Name = Real", "Camps = 0-1", "Terrain = 4", "[PlaneSettings]", "Physics = r"});
    for (int level = 0; level < 3; ++level) {
        PLN_PHYS_OPTIONS set;
        set.SetDefaults(level);
        main->gameDef->physics[level] = set.Pack();
    }
    auto* page = ClickTab<UI::PHYS_NA_DIALOG>(main->physicsTabButton);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->flightModelCombo.Selected(), 2);
    EXPECT_TRUE(FrameMatchesGolden("new-arena-physics-realistic"));
    // The tail slider's crawler dragged to the track's left end, then two
    // steps right by keys.
    const UI::RECT crawler = page->tailEffSlider.GetCrawlerRect();
    const UI::RECT track = page->tailEffSlider.ScreenRect();
    const int y = (crawler.top + crawler.bottom) / 2;
    const int x = (crawler.left + crawler.right) / 2;
    ASSERT_TRUE(Walk("0 move " + std::to_string(x) + " " + std::to_string(y) + "\n1 press 0\n2 move " +
                     std::to_string(track.left - 20) + " " + std::to_string(y) + "\n3 release 0\n"));
    EXPECT_EQ(page->tailEffSlider.position, -50);
    EXPECT_STREQ(page->tailEffValue.GetText().c_str(), "1.50");
    page->SetFocus(&page->tailEffSlider);
    ASSERT_TRUE(Walk(KeyPress(kKeypadRight) + KeyPress(kKeypadRight, 2) + KeyPress(kKeypadLeft, 4) +
                     KeyPress(kKeypadRight, 6)));
    EXPECT_EQ(page->tailEffSlider.position, -48);
    // Arcade by keys, then back to realistic: the drag is kept.
    page->SetFocus(&page->flightModelCombo);
    ASSERT_TRUE(Walk(KeyPress(kKeypadHome) + KeyPress(kEnter, 2)));
    EXPECT_EQ(page->flightModelCombo.Selected(), 0);
    EXPECT_EQ(page->tailEffSlider.position, 25) << "the arcade set";
    page->flightModelCombo.Select(2, 1);
    EXPECT_EQ(page->tailEffSlider.position, -48);
    auto* second = ClickTab<UI::PHYS2_NA_DIALOG>(page->physics2TabButton);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(UI::DefinitionSet(*second->gameDef, 2).tailEffIncr, 0.48f);
    EXPECT_TRUE(FrameMatchesGolden("new-arena-physics2-realistic"));
}

}  // namespace
