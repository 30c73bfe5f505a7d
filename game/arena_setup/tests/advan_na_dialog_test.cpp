/*
 * Checks the advanced tab of the arena setup by opening it on a small definition, working its
 * controls and comparing the definition after StoreTab. The definition moves into the page when it
 * opens, so inputs are set beforehand and results are read through the page's gameDef. Several
 * tests turn on the difference between what a control shows and what is stored: a value that the
 * lists cannot show exactly must survive a visit in which nobody changes it.
 */
#include "arena_setup/wizard/advan_na_dialog.h"

#include <gtest/gtest.h>

#include <memory>

#include "arena_setup/tests/wizard_fixture.h"
#include "dialogs/dialog_stack.h"
#include "prefs/game_config.h"

namespace {

class AdvancedTab : public ARENA_SETUP_TESTS::WIZARD_FIXTURE {
protected:
    // Names only the terrain, so the tests lean on the defaults for the rest, such as oxygen
    // altitudes of 5000 and 10000 m and a tagMedal of 1.
    static std::unique_ptr<GAME_DEF> Definition() {
        return GAME_DEF_TESTING::ReadLines({"[Main]", "Terrain = 4"});
    }
    // The page is made with new and not deleted by the tests; those that open one page per case
    // call CloseAllDialogs before the next.
    static UI::ADVAN_NA_DIALOG* Open(std::unique_ptr<GAME_DEF> definition) {
        return new UI::ADVAN_NA_DIALOG("", "Source", std::move(definition));
    }
    static UI::ADVAN_NA_DIALOG* Open() { return Open(Definition()); }
    static std::string Shown(const UI::COMBO_BOX& combo) { return combo.GetText().c_str(); }
    // As a click: the state flipped with notification.
    static void Flip(UI::CHECK_BOX& box) { box.SetChecked(box.checked != 0 ? 0 : 1, 1); }
};

TEST(AdvancedTabMapTypes, TheDisplayEntriesRunNothingAllFriendsEnemies) {
    // The list order differs from the stored numbers: types 0, 3, 1, 2 stand at indexes 0 to 3.
    // Unknown types such as 7 and -1 fall to index 1, while an index outside the list converts to
    // -1.
    const struct {
        int mapType;
        int index;
    } cases[] = {{0, 0}, {3, 1}, {1, 2}, {2, 3}, {7, 1}, {-1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(UI::ADVAN_NA_DIALOG::MapTypeToIndex(c.mapType), c.index) << c.mapType;
    const int stored[] = {0, 3, 1, 2};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(UI::ADVAN_NA_DIALOG::IndexToMapType(index), stored[index]);
    EXPECT_EQ(UI::ADVAN_NA_DIALOG::IndexToMapType(-1), -1);
    EXPECT_EQ(UI::ADVAN_NA_DIALOG::IndexToMapType(4), -1);
}

TEST_F(AdvancedTab, TheDisplayCombosShowAndStoreThroughTheirOrder) {
    std::unique_ptr<GAME_DEF> d = Definition();
    d->radar = 3;
    d->map = 7;  // from outside: shown as "a", not the end of the program
    d->sceneDetail = 0;
    UI::ADVAN_NA_DIALOG* page = Open(std::move(d));
    EXPECT_EQ(page->radarCombo.Selected(), 1);
    EXPECT_EQ(page->mapCombo.Selected(), 1);
    EXPECT_EQ(page->mapTagsCombo.Selected(), 0);
    ASSERT_EQ(page->radarCombo.list->Count(), 4) << "four entries from the layout";
    // Index 2 stands for stored type 1. The map box is left alone, yet its 7 comes back as 3,
    // because the store converts the shown index 1 back to a type.
    page->radarCombo.Select(2, 1);
    page->StoreTab();
    EXPECT_EQ(page->gameDef->radar, 1);
    EXPECT_EQ(page->gameDef->map, 3);
    EXPECT_EQ(page->gameDef->sceneDetail, 0);
}

TEST_F(AdvancedTab, TheDefaultOxygenAltitudesShowInEitherUnitAndStoreUnchanged) {
    // 5000 m is about 16404 ft and 10000 m about 32808 ft, and the boxes show 16000 and 32000.
    // Storing the shown feet would turn 5000 m into 4876.8 m, so an untouched box has to leave the
    // metres as they were.
    const struct {
        int metric;
        int without, with;
    } cases[] = {{1, 5000, 10000}, {0, 16000, 32000}};
    for (const auto& c : cases) {
        // Set before the page opens, since the altitudes and the unit text are expected to follow
        // it from the start.
        GameConfig().metric = c.metric;
        UI::ADVAN_NA_DIALOG* page = Open();
        EXPECT_EQ(page->withoutMaskCombo.GetAltitude(), c.without) << c.metric;
        EXPECT_EQ(page->withMaskCombo.GetAltitude(), c.with) << c.metric;
        EXPECT_STREQ(page->withoutMaskUnit.GetText().c_str(), DistanceUnitText());
        page->StoreTab();
        EXPECT_FLOAT_EQ(page->gameDef->oxygenLevel1, 5000.0f) << "a mere visit keeps the metres";
        EXPECT_FLOAT_EQ(page->gameDef->oxygenLevel2, 10000.0f);
        UI::CloseAllDialogs();
    }
    GameConfig().metric = 0;
    UI::ADVAN_NA_DIALOG* page = Open();
    ASSERT_EQ(page->withoutMaskCombo.list->Count(), 12);
    EXPECT_STREQ(page->withoutMaskCombo.list->elements[11].texts[0].c_str(), "32500");
    // Index 1 is 17500 ft, and 17500 times 0.3048 is 5334 m. Only the chosen box changes its
    // stored value; the other keeps its exact 10000 m.
    page->withoutMaskCombo.Select(1, 1);
    page->StoreTab();
    EXPECT_FLOAT_EQ(page->gameDef->oxygenLevel1, 5334.0f) << "17500 ft chosen";
    EXPECT_FLOAT_EQ(page->gameDef->oxygenLevel2, 10000.0f);
}

TEST_F(AdvancedTab, AChosenAltitudeKeepsTheOtherBoxOnItsSide) {
    const struct {
        float without, with;
        bool chooseWithout;
        int chosen;
        float storedWithout, storedWith;
    } cases[] = {{5000, 8000, true, 10000, 10000, 10500},
                 {7000, 10000, false, 6000, 5500, 6000},
                 {5000, 8000, true, 7000, 7000, 8000}};
    for (const auto& c : cases) {
        std::unique_ptr<GAME_DEF> d = Definition();
        d->oxygenLevel1 = c.without;
        d->oxygenLevel2 = c.with;
        UI::ADVAN_NA_DIALOG* page = Open(std::move(d));
        UI::ADVAN_NA_DIALOG::OXYGEN_COMBO_BOX& box =
            c.chooseWithout ? static_cast<UI::ADVAN_NA_DIALOG::OXYGEN_COMBO_BOX&>(page->withoutMaskCombo)
                            : page->withMaskCombo;
        box.SelectAltitude(c.chosen, 1);
        page->StoreTab();
        EXPECT_FLOAT_EQ(page->gameDef->oxygenLevel1, c.storedWithout) << c.chosen;
        EXPECT_FLOAT_EQ(page->gameDef->oxygenLevel2, c.storedWith) << c.chosen;
        UI::CloseAllDialogs();
    }
}

TEST_F(AdvancedTab, LoadingNeitherOrdersNorRoundsTheAltitudes) {
    std::unique_ptr<GAME_DEF> d = Definition();
    // The altitude without a mask is deliberately above the one with it, and 6250 lies between
    // entries, so either reordering or rounding on load would show in the stored values.
    d->oxygenLevel1 = 9000;
    d->oxygenLevel2 = 6250;
    UI::ADVAN_NA_DIALOG* page = Open(std::move(d));
    EXPECT_EQ(page->withoutMaskCombo.GetAltitude(), 9000);
    EXPECT_EQ(page->withMaskCombo.GetAltitude(), 6000) << "the entry below";
    page->StoreTab();
    EXPECT_FLOAT_EQ(page->gameDef->oxygenLevel1, 9000.0f);
    EXPECT_FLOAT_EQ(page->gameDef->oxygenLevel2, 6250.0f);
}

TEST_F(AdvancedTab, UncheckedBoxesGreyTheirControlsWhichStillStore) {
    std::unique_ptr<GAME_DEF> d = Definition();
    d->tournamentActive = 1;
    d->lives = 4;
    d->ghosting = 1;
    d->oxygenLevel1 = 6000;
    UI::ADVAN_NA_DIALOG* page = Open(std::move(d));
    EXPECT_EQ(page->livesCombo.enabled, 1);
    // Also shows that oxygen starts switched on, which the flip below needs in order to switch it
    // off.
    EXPECT_EQ(page->withMaskCombo.enabled, 1);
    Flip(page->tournamentCheck);
    Flip(page->oxygenCheck);
    EXPECT_EQ(page->livesCombo.enabled, 0);
    EXPECT_EQ(page->ghostingCheck.enabled, 0);
    EXPECT_EQ(page->withoutMaskCombo.enabled, 0);
    EXPECT_EQ(page->withMaskCombo.enabled, 0);
    page->StoreTab();
    EXPECT_EQ(page->gameDef->tournamentActive, 0);
    EXPECT_EQ(page->gameDef->lives, 4);
    EXPECT_EQ(page->gameDef->ghosting, 1);
    EXPECT_EQ(page->gameDef->oxygenAvailable, 0);
    EXPECT_FLOAT_EQ(page->gameDef->oxygenLevel1, 6000.0f);
}

TEST_F(AdvancedTab, LivesTheListDoesNotOfferAreKeptUntilThePlayerChooses) {
    const struct {
        int lives;
        // 0 and 12 show the same text, so the store cannot work from what is shown: 12 would be
        // lost.
        const char* shown;
    } cases[] = {{0, "T1522"}, {10, "10"}, {12, "T1522"}};
    for (const auto& c : cases) {
        std::unique_ptr<GAME_DEF> d = Definition();
        d->lives = c.lives;
        UI::ADVAN_NA_DIALOG* page = Open(std::move(d));
        EXPECT_EQ(Shown(page->livesCombo), c.shown) << c.lives;
        page->StoreTab();
        EXPECT_EQ(page->gameDef->lives, c.lives);
        UI::CloseAllDialogs();
    }
    std::unique_ptr<GAME_DEF> d = Definition();
    d->lives = 12;
    UI::ADVAN_NA_DIALOG* page = Open(std::move(d));
    page->livesCombo.Select(3, 1);
    page->StoreTab();
    EXPECT_EQ(page->gameDef->lives, 3);
}

TEST_F(AdvancedTab, TheRedoutAndBlackoutTextsAndEveryCheckBoxRoundTrip) {
    std::unique_ptr<GAME_DEF> d = Definition();
    d->enemyMapPointer = 0, d->changeAirfield = 0, d->onlyCockpitView = 1, d->exitAsCrash = 0;
    d->tagRank1 = 0, d->tagAces = 0, d->tagRank2 = 0;
    UI::ADVAN_NA_DIALOG* page = Open(std::move(d));
    EXPECT_STREQ(page->redoutHeader.GetText().c_str(), "T1523 -3.0");
    EXPECT_STREQ(page->blackoutHeader.GetText().c_str(), "T1524 5.0");
    EXPECT_EQ(page->onlyCockpitCheck.checked, 1);
    EXPECT_EQ(page->tagRankCheck.checked, 0);
    // The one box changed by hand; tagName ends at 0 because it starts checked. The other fields
    // must return with the values set above.
    Flip(page->tagNameCheck);
    page->StoreTab();
    const GAME_DEF& stored = *page->gameDef;
    EXPECT_EQ(stored.enemyMapPointer, 0);
    EXPECT_EQ(stored.changeAirfield, 0);
    EXPECT_EQ(stored.onlyCockpitView, 1);
    EXPECT_EQ(stored.exitAsCrash, 0);
    EXPECT_EQ(stored.tagRank1, 0);
    EXPECT_EQ(stored.tagAces, 0);
    EXPECT_EQ(stored.tagName, 0);
    EXPECT_EQ(stored.tagRank2, 0) << "not on the tab: untouched";
    EXPECT_EQ(stored.tagMedal, 1);
}

TEST_F(AdvancedTab, MainAdvancedAndMainAgainKeepTheChoicesAndTheTeamRows) {
    UI::MAIN_NA_DIALOG* main = OpenMain({"Name = Tabs", "Camps = 01-23-4", "Terrain = 4"});
    // Camps 0 and 1 take row 0, camps 2 and 3 row 2, and camp 4 row 5.
    for (int camp = 0; camp < 5; ++camp) main->teamRows[camp].Select(camp < 2 ? 0 : camp == 4 ? 5 : 2, 1);
    ASSERT_EQ(main->OpenTab(UI::NA_PAGE::kAdvanced), 0);
    UI::CloseDialogsDownTo(1, main);
    // The old page has been told to close, so the new one is fetched from the top of the stack
    // instead of going on with the earlier pointer.
    auto* advanced = dynamic_cast<UI::ADVAN_NA_DIALOG*>(UI::TopDialog());
    ASSERT_NE(advanced, nullptr);
    EXPECT_EQ(advanced->advancedTabButton.enabled, 0);
    Flip(advanced->tournamentCheck);
    // Index 3 is map type 2, the value expected in the definition once the main page is back.
    advanced->mapCombo.Select(3, 1);
    ASSERT_EQ(advanced->OpenTab(UI::NA_PAGE::kMain), 0);
    UI::CloseDialogsDownTo(1, advanced);
    main = dynamic_cast<UI::MAIN_NA_DIALOG*>(UI::TopDialog());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameDef->tournamentActive, 1);
    EXPECT_EQ(main->gameDef->map, 2);
    int rows[5];
    for (int camp = 0; camp < 5; ++camp) rows[camp] = main->teamRows[camp].selected;
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(rows[3], 2);
    EXPECT_EQ(rows[4], 5);
    ASSERT_EQ(main->OpenTab(UI::NA_PAGE::kAdvanced), 0);
    UI::CloseDialogsDownTo(1, main);
    advanced = dynamic_cast<UI::ADVAN_NA_DIALOG*>(UI::TopDialog());
    ASSERT_NE(advanced, nullptr);
    EXPECT_EQ(advanced->tournamentCheck.checked, 1);
    EXPECT_EQ(advanced->livesCombo.enabled, 1);
}

}  // namespace
