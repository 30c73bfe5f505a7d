/*
 * Tests the arena options dialog without drawing it: the tab row, the page it opens on, the help
 * names, and the way edits travel. Opening takes copies of the current definition and its physics
 * sets, the pages edit those copies, and closing writes them back unless the view is read-only.
 * The page last shown and the edited physics sets live in a state shared between openings, so
 * several tests close one dialog and open another to see what was carried over.
 */
#include "arena_setup/options/arena_options.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>

#include "arena_setup/tests/arena_setup_fixture.h"
#include "arena_setup/tests/quiet_host.h"
#include "core/memory/allocator.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "files/text_buffer.h"
#include "ui/screens/art_hlp_dialog.h"

namespace {

using ARENA_SETUP_TESTS::ARENA_SETUP_FIXTURE;
using UI::ARENA_OPTIONS;

// The dialog's body in a plain dialog, as the arena frame holds it.
class OPTIONS_HOST : public UI::DIALOG, public ARENA_OPTIONS {
public:
    OPTIONS_HOST() : DIALOG("ARENA_OPTIONS_HOST") { right = 799, bottom = 599; }
    // A member, so the whole body is built after the DIALOG base but before the constructor above
    // sets right and bottom.
    BODY body;
};

// The body in a frame with a help button, as the program holds it.
class FRAMED_OPTIONS : public UI::ART_HLP_DIALOG, public ARENA_OPTIONS {
public:
    FRAMED_OPTIONS() : ART_HLP_DIALOG("ARENA_OPTIONS_FRAME") { right = 799, bottom = 599; }
    BODY body;
};

class ArenaOptions : public ARENA_SETUP_FIXTURE {
protected:
    // A press followed by its release, sent straight to the button, so no pointer position is
    // involved.
    static void Press(UI::TAB_::TAB_BUTTON& tab) {
        tab.SetPressed(1, 0, 0);
        tab.SetPressed(0, 0, 0);
    }
    static OPTIONS_HOST& Open() { return *new OPTIONS_HOST(); }
};

TEST_F(ArenaOptions, FiveTabsInARowOverTheirPages) {
    OPTIONS_HOST& d = Open();
    // Each tab starts where the one before it ends: 58 + 120 = 178, then 279, 362 and 450.
    // Changing one width therefore moves every x after it.
    const struct {
        UI::TAB_::TAB_BUTTON* tab;
        UI::SUBDIALOG* page;
        int x, width;
        const char* caption;
    } tabs[] = {{&d.body.tabs.settingsTab, &d.body.settings, 58, 120, "T1800"},
                {&d.body.tabs.visibleTab, &d.body.visible, 178, 101, "T1801"},
                {&d.body.tabs.weatherTab, &d.body.weather, 279, 83, "T2210"},
                {&d.body.tabs.difficultyTab, &d.body.difficulty, 362, 88, "T1803"},
                {&d.body.tabs.limitsTab, &d.body.limits, 450, 70, "T1804"}};
    ASSERT_EQ(d.body.tabs.buttons.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& t = tabs[i];
        SCOPED_TRACE(t.caption);
        EXPECT_EQ(d.body.tabs.buttons[i], t.tab);
        EXPECT_EQ(t.tab->page, t.page);
        EXPECT_EQ(t.tab->left, t.x);
        // Both edges belong to the button, hence the added 1.
        EXPECT_EQ(t.tab->right - t.tab->left + 1, t.width);
        EXPECT_EQ(t.tab->top, 50);
        EXPECT_EQ(t.tab->bottom - t.tab->top + 1, 20);
        EXPECT_EQ(t.tab->text, t.caption);
        EXPECT_EQ(t.tab->background.file, "GUI_/help0_2.jpg");
        EXPECT_EQ(t.tab->fontNumber, 7);
        EXPECT_EQ(t.tab->textColour, 15);
        EXPECT_EQ(t.tab->highlightTextColor, 14);
    }
}

TEST_F(ArenaOptions, OpensOnSettingsFirstThenOnThePageChosenLast) {
    {
        OPTIONS_HOST& d = Open();
        EXPECT_EQ(d.body.settings.hidden, 0);
        EXPECT_EQ(d.body.flightModel.hidden, 1);
        EXPECT_TRUE(d.body.tabs.settingsTab.Selected());
        // The current tab again: nothing hides or shows.
        Press(d.body.tabs.settingsTab);
        EXPECT_EQ(d.body.settings.hidden, 0);
        Press(d.body.tabs.difficultyTab);
        EXPECT_EQ(d.body.settings.hidden, 1);
        EXPECT_EQ(d.body.flightModel.hidden, 0) << "the flight model comes with difficulty";
        Press(d.body.tabs.limitsTab);
        EXPECT_EQ(d.body.difficulty.hidden, 1);
        EXPECT_EQ(d.body.limits.hidden, 0);
        EXPECT_EQ(d.body.flightModel.hidden, 0) << "and with limits";
        Press(d.body.tabs.weatherTab);
        EXPECT_EQ(d.body.flightModel.hidden, 1);
        // Limits must be the last tab pressed before closing, because the second opening is
        // expected to return to it.
        Press(d.body.tabs.limitsTab);
        UI::CloseAllDialogs();
    }
    // The page is remembered by its type, which stays meaningful after the dialog and its page
    // objects are gone.
    EXPECT_EQ(*UI::ArenaOptionsState().lastPageType, std::type_index(typeid(ARENA_OPTIONS::LIMITS)));
    OPTIONS_HOST& again = Open();
    EXPECT_EQ(again.body.settings.hidden, 1);
    EXPECT_EQ(again.body.limits.hidden, 0);
    EXPECT_EQ(again.body.flightModel.hidden, 0);
}

TEST_F(ArenaOptions, EachPageNamesAHelpTextTheDataHolds) {
    auto& d = *new FRAMED_OPTIONS();
    const struct {
        UI::TAB_::TAB_BUTTON* tab;
        const char* text;
        const char* page;
    } pages[] = {{&d.body.tabs.visibleTab, "Dlg_Helps\\opt_visual_aids.doc", "The Visual Aids Screen.htm"},
                 {&d.body.tabs.weatherTab, "Dlg_Helps\\opt_weather.doc", "The Weather Screen.htm"},
                 {&d.body.tabs.difficultyTab, "Dlg_Helps\\opt_difficulty.doc", "The Difficulty Screen.htm"},
                 {&d.body.tabs.limitsTab, "Dlg_Helps\\opt_limits.doc", "The Limits Screen.htm"},
                 {&d.body.tabs.settingsTab, "Dlg_Helps\\opt_game.doc", "The Game Settings Screen.htm"}};
    for (const auto& p : pages) {
        Press(*p.tab);
        EXPECT_STREQ(d.helpTextFileName.c_str(), p.text);
        EXPECT_STREQ(d.helpHtmlFileName.c_str(), p.page);
        GAME::TEXT_READER reader;
        ASSERT_NE(reader.Open(p.text), 0) << p.text;
        const char* first = reader.NextLine();
        ASSERT_NE(first, nullptr) << p.text;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the line begins with the header mark.
        EXPECT_EQ(std::string(first).rfind(".Header ", 0), 0u) << p.text;
    }
    UI::CloseAllDialogs();
}

TEST_F(ArenaOptions, ConnectedEveryPageIsReadOnlyAndNothingGoesBack) {
    UseDefinition({"Password = secret", "[PlaneSettings]", "Physics = i", "[Range]", "Tank = 1000"});
    Connect();
    // Kept from before the opening, for comparison after the edits below are made with level 2
    // selected.
    const PACKED_PHYSICS_OPTIONS realisticBefore = CurrentGameDef()->physics[2];
    {
        OPTIONS_HOST& d = Open();
        EXPECT_TRUE(d.body.readOnly);
        // The pages have different types, and a braced list in a range loop needs one common
        // element type, hence the casts to the base.
        for (UI::SUBDIALOG* page :
             {static_cast<UI::SUBDIALOG*>(&d.body.settings), static_cast<UI::SUBDIALOG*>(&d.body.visible),
              static_cast<UI::SUBDIALOG*>(&d.body.weather), static_cast<UI::SUBDIALOG*>(&d.body.flightModel),
              static_cast<UI::SUBDIALOG*>(&d.body.difficulty), static_cast<UI::SUBDIALOG*>(&d.body.limits)})
            EXPECT_EQ(page->enabledFlag, 0);
        // Whatever the copies hold when the view closes stays out of the definition.
        d.body.model.RangeTank = 5.0f;
        d.body.model.HasPassword = 0;
        // The level is chosen before EditedSet is asked for, so that the force is changed in the
        // set of that level. The definition's own level must stay at 1, as read from "Physics =
        // i".
        UI::ArenaOptionsState().editedRealism = 2;
        UI::ArenaOptionsState().EditedSet().gForce = 0.25f;
        UI::CloseAllDialogs();
    }
    const GAME_DEF& def = *CurrentGameDef();
    EXPECT_FLOAT_EQ(def.rangeTank, 1000.0f);
    EXPECT_EQ(def.password, "secret");
    EXPECT_EQ(def.physicsLevel, 1);
    EXPECT_EQ(def.physics[2], realisticBefore);
}

TEST_F(ArenaOptions, OfflineBothCopiesGoBackAndTheNextOpeningStartsFromThem) {
    UseDefinition({"[PlaneSettings]", "Physics = a", "[Range]", "Tank = 1000"});
    {
        OPTIONS_HOST& d = Open();
        EXPECT_FALSE(d.body.readOnly);
        EXPECT_EQ(d.body.settings.enabledFlag, 1);
        EXPECT_EQ(UI::ArenaOptionsState().editedRealism, 0);
        d.body.model.RangeTank = 1500.0f;
        UI::ArenaOptionsState().editedRealism = 2;
        UI::ArenaOptionsState().EditedSet().SetGForce(0.8f);
        // Separates editing from storing: the copy already holds 1500 while the definition keeps
        // 1000 until the dialog closes.
        EXPECT_FLOAT_EQ(CurrentGameDef()->rangeTank, 1000.0f) << "not while open";
        UI::CloseAllDialogs();
    }
    const GAME_DEF& def = *CurrentGameDef();
    EXPECT_FLOAT_EQ(def.rangeTank, 1500.0f);
    EXPECT_EQ(def.physicsLevel, 2);
    OPTIONS_HOST& again = Open();
    EXPECT_FLOAT_EQ(again.body.model.RangeTank, 1500.0f);
    EXPECT_EQ(UI::ArenaOptionsState().editedRealism, 2);
    // Compared within 0.01 because the force has gone into the definition and come back, where the
    // plain range above must return exactly.
    EXPECT_NEAR(UI::ArenaOptionsState().EditedSet().gForce, 0.8f, 0.01f);
}

TEST_F(ArenaOptions, TheStartSetsEachLevelsDefaultsUnderMarkerTwo) {
    UI::ARENA_OPTIONS_STATE& state = UI::ArenaOptionsState();
    // Both fields are first given values that the start must clear; otherwise a start that left
    // them alone could pass.
    state.editedRealism = 2;
    state.lastPageType = std::type_index(typeid(ARENA_OPTIONS::LIMITS));
    UI::InitEditedPhysOptions();
    EXPECT_EQ(state.editedRealism, 0);
    EXPECT_FALSE(state.lastPageType.has_value());
    for (int level = 0; level < 3; ++level) {
        PLN_PHYS_OPTIONS expected;
        expected.SetDefaults(level);
        const PLN_PHYS_OPTIONS& set = state.editedPhysOptions[level];
        // The stored level is the marker 2 in all three sets, not the loop's level; only the
        // values compared below differ by level.
        EXPECT_EQ(set.level, 2) << level;
        EXPECT_EQ(set.version, 2) << level;
        EXPECT_FLOAT_EQ(set.gForce, expected.gForce) << level;
        EXPECT_EQ(set.ammoMultiplier, expected.ammoMultiplier) << level;
        EXPECT_EQ(set.trimmers, expected.trimmers) << level;
    }
}

using ARENA_SETUP_TESTS::QUIET_HOST;

// The heap allocations of ten frames of the open dialogs, after ten to settle.
std::uint64_t AllocationsOfTenFrames() {
    // The first ten frames let buffers grow to their working size, so that one-time allocations
    // stay out of the count.
    for (int i = 0; i < 10; ++i) UI::ProcessDialogs();
    // Adds up the allocations of all three size classes. Frees are not subtracted, so memory taken
    // and returned within a frame still counts.
    const auto count = [] {
        const CORE::ALLOCATOR_STATS stats = CORE::GetAllocatorStats();
        return stats.smallAllocs + stats.mediumAllocs + stats.largeAllocs;
    };
    const std::uint64_t before = count();
    for (int i = 0; i < 10; ++i) UI::ProcessDialogs();
    return count() - before;
}

TEST_F(ArenaOptions, AnOpenPageCostsNoMoreHeapAFrameThanPlainButtons) {
    // Declared first, so it outlives every dialog opened and measured in this test.
    QUIET_HOST host;
    auto* plain = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    // Six buttons side by side, each 80 wide: the first covers 58 to 137, the second 138 to 217.
    for (int i = 0; i < 6; ++i) (new UI::BUTTON(UI::RECT{58 + 80 * i, 50, 137 + 80 * i, 69}, 1))->owned = 1;
    (void)plain;
    // The baseline for the pages below. As it is expected to be 0, each page must also draw its
    // frames without a single allocation.
    const std::uint64_t toolkit = AllocationsOfTenFrames();
    EXPECT_EQ(toolkit, 0u) << "the toolkit's passes reuse their list copies";
    UI::CloseAllDialogs();
    const std::type_index pages[] = {typeid(ARENA_OPTIONS::SETTINGS), typeid(ARENA_OPTIONS::VISIBLE),
                                     typeid(ARENA_OPTIONS::WEATHER), typeid(ARENA_OPTIONS::DIFFICULTY),
                                     typeid(ARENA_OPTIONS::LIMITS)};
    for (const std::type_index& page : pages) {
        SCOPED_TRACE(page.name());
        // Set before opening, since the dialog picks its first page from it; no tab has to be
        // pressed, and each page is measured alone in a fresh dialog.
        UI::ArenaOptionsState().lastPageType = page;
        Open();
        EXPECT_EQ(AllocationsOfTenFrames(), toolkit);
        UI::CloseAllDialogs();
    }
}

}  // namespace
