/*
 * Checks the numbered choice menus shown in flight: filling and sorting lists, opening one,
 * selecting by digit or by step, drawing and choosing. An open menu puts its handlers into the
 * global DialogKeyHooks() and removes them when it closes, so digits reach it only in between.
 * Drawing matters for selection too, since it marks which items are visible and the steps move
 * over those. Time comes from a clock variable that the tests advance by hand.
 */
#include "hud/choice_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "hud/tests/overlay_screen.h"
#include "prefs/game_config.h"
#include "testing/scratch_folder.h"

namespace {

// Global, so that the clock lambda can read it without a capture.
std::uint32_t g_now = 0;

class ChoiceMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChoiceMenusState();
        g_now = 10000;
        GAME::GAME_TIME::SetSystemClock([] { return g_now; }, nullptr);
        // The drawing test shows the three colours in use: 15 for items, 9 for the selected one,
        // 14 for the title.
        menus_.Init(5, 15, 9, 14);
    }
    void TearDown() override {
        menus_.Free();
        ResetChoiceMenusState();
        GAME::GAME_TIME::Reset();
    }
    // Position, number and id differ on purpose in the expected values: position 1 is "item 2"
    // with id 101.
    void Fill(int list, int count) {
        for (int i = 0; i < count; ++i)
            menus_.AddItem(list, ("item " + std::to_string(i + 1)).c_str(), 100 + i, 0);
    }
    // Each call is recorded as list|text|position|id, with "null" for a close without a choice.
    // The 7 returned is what Close hands back.
    void OpenList(int list) {
        ASSERT_EQ(menus_.Open(list,
                              [this](int l, const char* text, int position, int id) {
                                  calls_.push_back(std::to_string(l) + "|" +
                                                   (text != nullptr ? text : "null") + "|" +
                                                   std::to_string(position) + "|" + std::to_string(id));
                                  return 7;
                              }),
                  1);
    }
    // Needs an open menu: the handler is null otherwise.
    static void Digit(char c) { DialogKeyHooks().characterHandler(c); }

    APP_TEST::OVERLAY_SCREEN_SCOPE overlay_;
    CHOICE_MENUS menus_;
    std::vector<std::string> calls_;
};

TEST_F(ChoiceMenusTest, TwoDigitsWithinASecondPickItemsBeyondNine) {
    Fill(0, 12);
    OpenList(0);
    Digit('1');
    EXPECT_EQ(menus_.Selected(0), 0);
    g_now += 900;
    Digit('2');
    // 1 and 2 within a second make number 12, position 11. Below, after 1001 ms, the 2 stands
    // alone and selects position 1.
    EXPECT_EQ(menus_.Selected(0), 11);
    Digit('1');
    g_now += 1001;
    Digit('2');
    EXPECT_EQ(menus_.Selected(0), 1);
}

TEST_F(ChoiceMenusTest, DigitsOutsideTheListSelectNothing) {
    Fill(0, 5);
    OpenList(0);
    Digit('3');
    // Neither 37 nor 7 exists in a list of five, so position 2 stays selected.
    Digit('7');
    EXPECT_EQ(menus_.Selected(0), 2);
    Digit('0');
    EXPECT_EQ(menus_.Selected(0), 2);
    Digit('x');
    EXPECT_EQ(menus_.Selected(0), 2);
    // Keys 2 and 11 are the ends of the range the menu takes, and only when pressed; key 12 and
    // releases pass through.
    EXPECT_EQ(DialogKeyHooks().keyFilter(2, 1), 1);
    EXPECT_EQ(DialogKeyHooks().keyFilter(11, 1), 1);
    EXPECT_EQ(DialogKeyHooks().keyFilter(12, 1), 0);
    EXPECT_EQ(DialogKeyHooks().keyFilter(5, 0), 0);
}

TEST_F(ChoiceMenusTest, OpenCloseAndChoose) {
    // An empty list does not open and installs no handler.
    EXPECT_EQ(menus_.Open(1, [](int, const char*, int, int) { return 0; }), 0);
    EXPECT_EQ(DialogKeyHooks().characterHandler, nullptr);
    Fill(1, 3);
    OpenList(1);
    EXPECT_EQ(menus_.Open(1, [](int, const char*, int, int) { return 0; }), 0);
    EXPECT_EQ(menus_.Close(), 7);
    EXPECT_EQ(DialogKeyHooks().characterHandler, nullptr);
    OpenList(1);
    Digit('2');
    menus_.Choose();
    EXPECT_EQ(calls_, (std::vector<std::string>{"1|null|0|0", "1|item 2|1|101"}));
    // Choosing has already closed the menu, so the later Close finds nothing to call and returns
    // 0.
    EXPECT_EQ(menus_.OpenList(), -1);
    EXPECT_EQ(menus_.Close(), 0);
    DialogKeyHooks().keyFilter = CHOICE_MENUS::IsMenuKey;
    Fill(2, 1);
    // The list has an item, so the refusal comes from the key filter already being in place.
    EXPECT_EQ(menus_.Open(2, [](int, const char*, int, int) { return 0; }), 0);
}

TEST_F(ChoiceMenusTest, NextAndPreviousWrapOverTheVisibleItemsBehindTheGate) {
    Fill(0, 4);
    OpenList(0);
    GAME::GAME_TIME::State().frameTime = 0;
    // Marks the four items visible; the steps below rely on it.
    menus_.Draw(10, 600);
    menus_.SelectNext(2);
    EXPECT_EQ(menus_.Selected(0), 1);
    menus_.SelectNext(3);  // a repeat before the gate
    EXPECT_EQ(menus_.Selected(0), 1);
    // Past the gate the repeat counts: 1 goes to 2, then two fresh presses go to 3 and round to 0.
    GAME::GAME_TIME::State().frameTime = 300;
    menus_.SelectNext(3);
    menus_.SelectNext(2);
    menus_.SelectNext(2);
    EXPECT_EQ(menus_.Selected(0), 0);
    menus_.SelectPrev(2);
    EXPECT_EQ(menus_.Selected(0), 3);
    // A digit holds the selection for a second.
    Digit('2');
    menus_.SelectPrev(2);
    menus_.SelectLastVisible();
    menus_.ResetSelection();
    EXPECT_EQ(menus_.Selected(0), 1);
    // The hold ends after exactly 1000 ms on the clock, whereas the repeat gate above goes by
    // frameTime.
    g_now += 1000;
    menus_.SelectLastVisible();
    EXPECT_EQ(menus_.Selected(0), 3);
    menus_.ResetSelection();
    EXPECT_EQ(menus_.Selected(0), 0);
}

TEST_F(ChoiceMenusTest, DrawingFillsColumnsUpToTheRightEdge) {
    ScreenLayout().width = 300;
    Fill(0, 40);
    menus_.SetTitle(0, "Title");
    OpenList(0);
    Digit('3');
    Digit('9');
    // 3 and 9 make number 39, position 38, which the drawing will not have room for.
    EXPECT_EQ(menus_.Selected(0), 38);
    // Top 6 x 10 + 6 = 66; items from 78, 11 apart; a new column once the
    // next line starts below 191: 11 items a column.
    menus_.Draw(10, 200);
    const auto& texts = overlay_.screen.texts;
    // The title comes first, so texts[n] is item number n.
    ASSERT_GE(texts.size(), 34u);
    EXPECT_EQ(texts[0].text, "Title");
    EXPECT_EQ(texts[0].colour, 14);
    EXPECT_EQ(texts[0].y, 66);
    EXPECT_EQ(texts[1].text, "  1: item 1");
    EXPECT_EQ(texts[1].y, 78);
    EXPECT_EQ(texts[1].colour, 15);
    EXPECT_EQ(texts[12].text, " 12: item 12");
    EXPECT_EQ(texts[12].y, 78);
    EXPECT_EQ(texts[12].x, 10 + 12 * 8 + 10);
    // The third column at 222 is cut to the edge; the fourth would start at 304.
    EXPECT_EQ(texts[33].text, " 33: item");
    int visible = 0;
    for (int i = 0; i < 40; ++i) visible += menus_.Item(0, i).visible;
    EXPECT_EQ(visible, 33);
    // Three columns of 11 show 33 items, so drawing pulls the selection back to the last visible
    // one, position 32.
    EXPECT_EQ(menus_.Selected(0), 32);
    overlay_.screen.texts.clear();
    menus_.Draw(10, 200);
    // The marker shows from the second drawing on, because the first moved the selection only
    // after the items were laid out.
    EXPECT_EQ(overlay_.screen.texts[33].text.substr(0, 4), ">33:");
    EXPECT_EQ(overlay_.screen.texts[33].colour, 9);
}

TEST_F(ChoiceMenusTest, ListsLoadSortAndSelectById) {
    TESTING::SCRATCH_FOLDER folder("menus");
    folder.Put("Messages.txt", "Attack!\r\n\r\nCover\tme\r\n;not a comment\r\n");
    menus_.LoadList(0, "Messages.txt", (folder.Path() + "/").c_str());
    // The blank line is skipped, the tab becomes a space, and a line starting with a semicolon
    // counts as an item.
    ASSERT_EQ(menus_.GetCount(0), 3);
    EXPECT_EQ(menus_.Item(0, 1).text, "Cover me");
    EXPECT_EQ(menus_.Item(0, 2).text, ";not a comment");
    menus_.LoadList(1, "Missing.txt");
    EXPECT_EQ(menus_.GetCount(1), 0);
    menus_.AddItem(2, "beta", 2, 0);
    menus_.AddItem(2, "Alpha", 1, 0);
    menus_.AddItem(2, "alpha", 3, 0);
    menus_.SortList(2, true, false);
    EXPECT_EQ(menus_.Item(2, 0).text, "Alpha");
    EXPECT_EQ(menus_.Item(2, 2).text, "beta");
    menus_.SortList(2, true, true);
    EXPECT_EQ(menus_.Item(2, 1).text, "alpha");
    menus_.SortList(2, false, true);
    EXPECT_EQ(menus_.Item(2, 0).text, "beta");
    menus_.SelectById(2, 1);
    // The id finds the item wherever sorting has put it; an unknown id, as below, selects position
    // 0.
    EXPECT_EQ(menus_.GetSelected(2)->text, "Alpha");
    menus_.SelectById(2, 99);
    EXPECT_EQ(menus_.Selected(2), 0);
    menus_.ClearList(2);
    EXPECT_EQ(menus_.GetSelected(2), nullptr);
    LoadQuickMessages(menus_, "Enter", (folder.Path() + "/").c_str());
    // Three, not six: loading replaces what the list held.
    EXPECT_EQ(menus_.GetCount(0), 3);
}

TEST_F(ChoiceMenusTest, TheBuiltQuickMessagesFillTheFirstListWithItsTitle) {
    // Needs the built game data in the run folder. The archives must be mounted before the texts
    // are loaded from them.
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    GAME::LoadGameTexts();
    GameConfig().colourSchemes[0][3] = 15;
    SetUpFlightMenus(menus_, "Ctrl Enter", OXLIN_RUN_FOLDER "/");
    EXPECT_EQ(menus_.ListCount(), 5);
    EXPECT_EQ(menus_.GetCount(0), 14);
    EXPECT_EQ(menus_.Item(0, 0).text, "Cover me!");
    menus_.AddItem(1, "pilot", 0, 0);
    OpenList(1);
    menus_.Draw(10, 600);
    EXPECT_EQ(overlay_.screen.texts[0].text, "Radio commands");
    // The only item is also the selected one, hence 9. For list 0 below, texts[2] is the second,
    // unselected item and shows the scheme's 15.
    EXPECT_EQ(overlay_.screen.texts[1].colour, 9);
    // Only one menu can be open at a time, so list 1 has to close before list 0 opens.
    menus_.Close();
    overlay_.screen.texts.clear();
    OpenList(0);
    menus_.Draw(10, 600);
    EXPECT_EQ(overlay_.screen.texts[0].text, "Quick messages (14) - press Ctrl Enter to choose");
    EXPECT_EQ(overlay_.screen.texts[2].colour, 15);
    // The fixture does not restore the configuration, the texts or the archives, so the test does
    // it here.
    GameConfig() = GAME_CONFIG();
    GAME::FreeGameTexts();
    GAME::RFILE_SYSTEM::UnmountAll();
}

}  // namespace
