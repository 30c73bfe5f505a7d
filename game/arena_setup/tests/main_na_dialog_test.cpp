/*
 * Checks the wizard's main tab, which turns a game definition into rows, lists and edit boxes and
 * back again. StoreTab writes the controls into the definition, and a new tab or LoadGameDef reads
 * them from it. Most of the care goes to what such a round trip could lose: the numbering of
 * alliances, values the lists do not offer, and the password. Other cases follow the effect of the
 * terrain and the arena type on the controls, and the keys that move between the camp rows.
 */
#include "arena_setup/wizard/main_na_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena_setup/tests/wizard_fixture.h"
#include "arena_setup/wizard/alliance_values.h"
#include "defs/camp_alliances.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/drawing.h"

namespace {

class MainTab : public ARENA_SETUP_TESTS::WIZARD_FIXTURE {
protected:
    // One number for each camp in camp order: the alliance it belongs to, or 5 when it is left
    // out.
    static std::vector<int> Team(UI::MAIN_NA_DIALOG& page) {
        std::vector<int> rows;
        for (auto& row : page.teamRows) rows.push_back(row.selected);
        return rows;
    }
    // The free-for-all rows know two values: 0 for a camp that takes part and 1 for one that does
    // not.
    static std::vector<int> FreeForAll(UI::MAIN_NA_DIALOG& page) {
        std::vector<int> rows;
        for (auto& row : page.ffaRows) rows.push_back(row.selected);
        return rows;
    }
    // The reference to an array of five keeps shorter arrays out at compile time, but choices is
    // read without a check and must hold five values.
    static void Choose(UI::MAIN_NA_DIALOG::CAMP_RADIO_BUTTONS_BASE (&rows)[5],
                       const std::vector<int>& choices) {
        for (int camp = 0; camp < 5; ++camp) rows[camp].Select(choices[camp], 1);
    }
    // Stores the page and opens a fresh main tab on the stored definition.
    UI::MAIN_NA_DIALOG* Reload(UI::MAIN_NA_DIALOG& page, int restore) {
        // The order matters: the rows must be stored before the definition moves to the new page.
        // After the move the old page has none, so it is closed and the caller must go on with the
        // returned page.
        page.StoreTab();
        page.LeaveTab();
        // With restore at 1 the new page takes back the exact rows left behind; with 0 it works
        // them out from the definition.
        auto* next = new UI::MAIN_NA_DIALOG("", "Source", std::move(page.gameDef), 0, restore);
        UI::CloseDialogsDownTo(1, &page);
        return next;
    }
    static std::string Camps(UI::MAIN_NA_DIALOG& page) { return page.gameDef->camps->Text().c_str(); }
};

// Camps with the same number form one alliance and 5 leaves a camp out, so {0, 0, 2, 2, 5} gives
// "01-23". The unused number 1 leaves no gap in the text.
TEST(AllianceValues, RowsBecomeTheCampsValueAndTheShownText) {
    const std::string names[5] = {"n0", "n1", "n2", "n3", "n4"};
    const int teams[5] = {0, 0, 2, 2, 5};
    EXPECT_EQ(UI::ALLIANCE_VALUES::TeamDigits(teams), "01-23");
    EXPECT_EQ(UI::ALLIANCE_VALUES::TeamNames(teams, names), "n0+n1 | n2+n3");
    // With every camp out, the value lists all five instead of being empty, and the names then end
    // in a space.
    const int allOut[5] = {5, 5, 5, 5, 5};
    EXPECT_EQ(UI::ALLIANCE_VALUES::TeamDigits(allOut), "01234");
    EXPECT_EQ(UI::ALLIANCE_VALUES::TeamNames(allOut, names), "n0 n1 n2 n3 n4 ");
    // 0 means in, so camps 0, 2 and 4 give "024".
    const int ffa[5] = {0, 1, 0, 1, 0};
    EXPECT_EQ(UI::ALLIANCE_VALUES::FreeForAllDigits(ffa), "024");
    EXPECT_EQ(UI::ALLIANCE_VALUES::FreeForAllNames(ffa, names), "n0 n2 n4");
    const int noneIn[5] = {1, 1, 1, 1, 1};
    EXPECT_EQ(UI::ALLIANCE_VALUES::FreeForAllDigits(noneIn), "01234");
    EXPECT_EQ(UI::ALLIANCE_VALUES::FreeForAllNames(noneIn, names), "n0 n1 n2 n3 n4 ");
}

// Reloaded without restoring, so the arena type and the rows have to come out of the stored
// definition alone.
TEST_F(MainTab, AFreeForAllArenaStoresItsCampsAndReloadsAsFreeForAll) {
    UI::MAIN_NA_DIALOG* page = OpenMain({"Camps = 0-1", "Terrain = 4"});
    page->arenaTypeCombo.Select(0, 1);
    Choose(page->ffaRows, {0, 1, 0, 1, 0});
    EXPECT_STREQ(page->alliancesTextFfa.GetText().c_str(), "US SU JP");
    page->StoreTab();
    EXPECT_EQ(Camps(*page), "024");
    page = Reload(*page, 0);
    EXPECT_EQ(page->arenaTypeCombo.Selected(), 0);
    EXPECT_EQ(FreeForAll(*page), (std::vector<int>{0, 1, 0, 1, 0}));
    // Both sets of rows exist on the page; the arena type decides which one is seen.
    EXPECT_EQ(page->teamRows[0].visible, 0) << "the team rows are hidden";
    EXPECT_EQ(page->ffaRows[0].visible, 1);
}

// "01-23" does not say which numbers the player chose. Read from the definition, the alliances are
// counted from 0, so the second one changes from 2 to 1; restoring keeps the 2.
TEST_F(MainTab, TeamsAreRenumberedFromTheDefinitionButRestoredExactlyAcrossTabs) {
    UI::MAIN_NA_DIALOG* page = OpenMain({"Camps = 0-1", "Terrain = 4"});
    EXPECT_EQ(page->arenaTypeCombo.Selected(), 1);
    Choose(page->teamRows, {0, 0, 2, 2, 5});
    EXPECT_STREQ(page->alliancesText.GetText().c_str(), "US+GB | SU+GE");
    page->StoreTab();
    EXPECT_EQ(Camps(*page), "01-23");
    UI::MAIN_NA_DIALOG* restored = Reload(*page, 1);
    EXPECT_EQ(Team(*restored), (std::vector<int>{0, 0, 2, 2, 5}));
    UI::MAIN_NA_DIALOG* loaded = Reload(*restored, 0);
    EXPECT_EQ(Team(*loaded), (std::vector<int>{0, 0, 1, 1, 5}));
    // Leaving every camp out is stored as all five camps, as the value must not be empty.
    Choose(loaded->teamRows, {5, 5, 5, 5, 5});
    EXPECT_STREQ(loaded->alliancesText.GetText().c_str(), "US GB SU GE JP ");
    loaded->StoreTab();
    EXPECT_EQ(Camps(*loaded), "01234");
}

TEST_F(MainTab, ATeamArenaLeavesOutOneCampTerrainsAndAFewerCampTerrainHidesColumns) {
    UI::MAIN_NA_DIALOG* page = OpenMain({"Camps = 0-1", "Terrain = 1"});
    // Looked up by the terrain number kept with the element, since its place in the list is
    // another matter.
    const int one = page->terrainCombo.list->FindElemByData(3);
    // The one-camp terrain stays in the list, shown in its own colour, but a team arena cannot
    // select it.
    EXPECT_EQ(page->terrainCombo.list->IsElemSelectable(one), 0);
    EXPECT_EQ(page->terrainCombo.list->elements[one].textColour, 7);
    Choose(page->teamRows, {0, 1, 2, 3, 5});
    EXPECT_EQ(page->campNumbers[3].visible, 1);
    EXPECT_STREQ(page->alliancesGroup.caption.GetText().c_str(), "T1629 4");
    // Terrain 2 has two camps. Camps 2 to 4 are set to 5 and lose their columns, while camps 0 and
    // 1 keep their alliances.
    page->terrainCombo.Select(page->terrainCombo.list->FindElemByData(2), 1);
    EXPECT_EQ(Team(*page), (std::vector<int>{0, 1, 5, 5, 5}));
    for (int column : {2, 3, 4}) EXPECT_EQ(page->campNumbers[column].visible, 0) << column;
    EXPECT_EQ(page->campNumbers[1].visible, 1);
    EXPECT_STREQ(page->alliancesGroup.caption.GetText().c_str(), "T1628");
    EXPECT_STREQ(page->translationGroup.caption.GetText().c_str(), "T1621 2");
    EXPECT_EQ(page->translationCombos[2].enabled, 0);
    // Free-for-all offers the one-camp terrain again.
    page->arenaTypeCombo.Select(0, 1);
    EXPECT_EQ(page->terrainCombo.list->IsElemSelectable(one), 1);
}

// The ammunition list has no row for 7, so storing must leave that value alone until the player
// picks a row. The fuel percent behaves otherwise: 150 is shown as row 2 and stored as 100.
TEST_F(MainTab, FuelAndLimitsTheListsDoNotOfferKeepTheirValues) {
    UI::MAIN_NA_DIALOG* page = OpenMain({"Terrain = 4", "[PlaneSettings]", "FuelDurationPercent = 150",
                                         "LimitedAmmo = 7", "LimitedRockets = 3"});
    EXPECT_EQ(page->fuelCombo.Selected(), 2);
    EXPECT_EQ(page->rocketsCombo.Selected(), 3);
    page->StoreTab();
    EXPECT_EQ(page->gameDef->fuelDurationPercent, 100);
    EXPECT_EQ(page->gameDef->limitedAmmo, 7) << "not made unlimited";
    EXPECT_EQ(page->gameDef->limitedRockets, 3);
    page->ammoCombo.Select(1, 1);
    page->fuelCombo.Select(0, 1);
    // Put back by hand, so that the store below shows whether unlimited fuel writes a percent of
    // its own.
    page->gameDef->fuelDurationPercent = 150;
    page->StoreTab();
    EXPECT_EQ(page->gameDef->limitedAmmo, 1) << "the player's choice";
    EXPECT_EQ(page->gameDef->limitedFuel, 0);
    EXPECT_EQ(page->gameDef->fuelDurationPercent, 150) << "unlimited fuel keeps the percent";
}

// The password itself is not shown, but the checked box tells that the arena had one. Until a new
// one is typed Create refuses, as the arena would otherwise lose its protection without the player
// noticing.
TEST_F(MainTab, AProtectedArenaOpensWithItsBoxCheckedAndThePasswordEmpty) {
    UI::MAIN_NA_DIALOG* page = OpenMain({"Name = Locked", "Password = secret", "Terrain = 4"});
    EXPECT_EQ(page->passwordCheck.checked, 1);
    EXPECT_EQ(page->passwordEdit.enabled, 1);
    EXPECT_STREQ(page->passwordEdit.GetText().c_str(), "");
    EXPECT_TRUE(page->PasswordMissing());
    EXPECT_EQ(page->Create(), 1);
    EXPECT_EQ(BoxText(), "T1635|") << "no open arena under a checked box";
    UI::CloseDialogsDownTo(1, UI::TopDialog());
    // Unlike the arena's name, the password keeps its outer spaces.
    page->passwordEdit.SetText(" pw ");
    page->StoreTab();
    EXPECT_STREQ(page->gameDef->password.c_str(), " pw ") << "as typed";
    // Unchecking the box disables the edit, and the next store writes an empty password.
    page->passwordCheck.SetChecked(0, 1);
    EXPECT_EQ(page->passwordEdit.enabled, 0);
    page->StoreTab();
    EXPECT_STREQ(page->gameDef->password.c_str(), "");
}

// Key 72 goes up and 80 goes down, both wrapping round: from row 0 up to row 4, and from there
// down to row 0.
TEST_F(MainTab, UpAndDownMoveAlongTheRowsWithoutChangingThem) {
    UI::MAIN_NA_DIALOG* page = OpenMain({"Camps = 0-1", "Terrain = 4"});
    page->SetFocus(&page->teamRows[0]);
    page->teamRows[0].OnKeyDown(72, 1);
    EXPECT_EQ(page->focused, &page->teamRows[4]) << "wraps to the fifth";
    // The held key passes to the row that gets the focus and is cleared on the old one, so that
    // holding it goes on moving from the new row.
    EXPECT_EQ(page->teamRows[4].repeatKey, 72) << "the new row holds the key";
    EXPECT_EQ(page->teamRows[4].repeatState, 1);
    EXPECT_EQ(page->teamRows[0].repeatState, 0);
    EXPECT_EQ(page->teamRows[4].GetPressRunTime(), page->teamRows[4].GetPressPauseTime());
    page->teamRows[4].OnKeyDown(80, 1);
    EXPECT_EQ(page->focused, &page->teamRows[0]);
    // The same alliances as "0-1" gave on opening: moving the focus must not select anything.
    EXPECT_EQ(Team(*page), (std::vector<int>{0, 1, 5, 5, 5}));
    EXPECT_EQ(page->teamRows[0].IsRepeatKey(80), 0);
}

TEST_F(MainTab, InJapaneseOnlySingleByteTextsAreShown) {
    UI::MAIN_NA_DIALOG* page = OpenMain({"Terrain = 4"});
    // Set in the definition directly and then loaded again, because the page has already read its
    // texts once.
    page->gameDef->name = "Plain";
    page->gameDef->comment = "\x82\xA0\x82\xA2";
    UI::SetJapaneseMode(true);
    page->LoadGameDef(page->gameDef.get(), 1, 0);
    // The mode is program-wide, so it is switched off again at once and does not reach later
    // cases.
    UI::SetJapaneseMode(false);
    EXPECT_STREQ(page->nameEdit.GetText().c_str(), "Plain");
    EXPECT_STREQ(page->commentEdit.GetText().c_str(), "") << "a double-byte text is not shown";
}

}  // namespace
