#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/layouts/layout_records.h"
#include "dialogs/controls/combo_box.h"
#include "preferences/tests/pref_fixture.h"

namespace PREFS_TESTS {
namespace {

namespace KL = GAME::KEYBOARD_LAYOUT;

TEST_F(PREFS, PressingTheShownTabNeitherHidesNorShowsItsPage) {
    GameConfig().textureQuality = 1, GameConfig().textureQualitySteps = 4;
    PREFS_DIALOG& d = Open();
    Press(d.tabs.VideoTabTYPE);
    d.context.pending.textureQuality.level = 3;
    Press(d.tabs.VideoTabTYPE);
    EXPECT_EQ(d.context.pending.textureQuality.level, 3) << "showing again would take the current settings";
    EXPECT_EQ(UI::TopDialog(), &d) << "hiding would ask the leave check";
    EXPECT_EQ(d.video.hidden, 0);
}

TEST_F(PREFS, TheFirstSelectionHidesEveryPageWithoutLeaveChecks) {
    KL::MarkDirty();
    PREFS_DIALOG& d = Open();
    const UI::SUBDIALOG* hidden[] = {&d.video, &d.keys, &d.controls, &d.miscellaneous};
    for (const UI::SUBDIALOG* page : hidden) EXPECT_EQ(page->hidden, 1);
    EXPECT_EQ(d.audio.hidden, 0);
    EXPECT_TRUE(popups.calls.empty()) << "the hides of the opening ask nothing";
    KL::MarkClean();
}

// The close check asks the video page first and the keys page only when the
// video one lets go, whichever page is shown: unapplied video changes hold
// a screen change (request 2) for the confirmation.
TEST_F(PREFS, TheCloseCheckAsksVideoThenKeys) {
    struct CASE {
        bool videoChanged;
        bool keysLeave;
        int closes;
        std::vector<std::string> asked;
    };
    const CASE cases[] = {
        {true, true, 0, {}},
        {false, false, 0, {"keys leave"}},
        {false, true, 1, {"keys leave"}},
    };
    GameConfig().textureQuality = 1, GameConfig().textureQualitySteps = 4;
    PREFS_DIALOG& d = Open();
    Press(d.tabs.MiscellaneousTabTYPE);
    KL::MarkDirty();
    for (const CASE& c : cases) {
        popups.calls.clear();
        popups.keysLeaves = c.keysLeave;
        d.context.pending.LoadFromConfig();
        d.context.pending.listedScreenMode = d.context.pending.screenMode;
        d.context.pending.listedDriverName = d.context.pending.driverName;
        d.context.pending.textureQuality.level = c.videoChanged ? 4 : 1;
        UI::ScreenSession().screenExitCode = 2;
        EXPECT_EQ(d.CanClose(), c.closes) << c.videoChanged << c.keysLeave;
        EXPECT_EQ(popups.calls, c.asked) << c.videoChanged << c.keysLeave;
        if (c.videoChanged) {
            EXPECT_STREQ(UI::TopDialog()->name.c_str(), "APPLY_VIDEO_SETTINGS_DIALOG_");
        }
        if (UI::TopDialog() != &d)
            UI::CloseDialogsDownTo(1, UI::TopDialog());
    }
    KL::MarkClean();
}

// A control of a hidden page keeps what the page's code asks for in the
// page's lists and takes it when the page is shown.
TEST_F(PREFS, AHiddenPagesControlTakesTheRequestedStateWhenShown) {
    PREFS_DIALOG& d = Open();
    UI::CONTROL& control = d.miscellaneous.metricSystem;
    ASSERT_EQ(d.miscellaneous.hidden, 1);
    EXPECT_EQ(control.enabled, 0);
    control.Enable(0);
    control.SetVisible(0);
    EXPECT_EQ(control.visible, 0);
    Press(d.tabs.MiscellaneousTabTYPE);
    EXPECT_EQ(control.enabled, 0) << "disabled while hidden";
    EXPECT_EQ(control.visible, 0);
    control.Enable(1);
    control.SetVisible(1);
    Press(d.tabs.AudioTabTYPE);
    Press(d.tabs.MiscellaneousTabTYPE);
    EXPECT_EQ(control.enabled, 1);
    EXPECT_EQ(control.visible, 1);
}

// The lobby's combo boxes have the toolkit's plain parts and colours, the
// arena's the game's; a dialog built after a lobby one takes its own look.
TEST_F(PREFS, EachPlacementBuildsItsComboBoxesInItsOwnLook) {
    struct CASE {
        UI::PREF_PLACEMENT placement;
        bool plain;
    };
    for (const CASE& c : {CASE{UI::PREF_PLACEMENT::LOBBY, true}, CASE{UI::PREF_PLACEMENT::ARENA, false},
                          CASE{UI::PREF_PLACEMENT::LOBBY, true}}) {
        auto& d = *new PREFS_DIALOG(c.placement);
        UI::COMBO_BOX& combo = d.audio.audioDriver;
        EXPECT_EQ(dynamic_cast<UI::DEFAULT_BUTTON_FOR_COMBO_BOX*>(combo.button) != nullptr, c.plain);
        EXPECT_EQ(d.miscellaneous.saveLog.plainLook, c.plain ? 1 : 0);
        Press(d.tabs.MiscellaneousTabTYPE);
        d.miscellaneous.saveLog.Enable(0);
        EXPECT_EQ(d.miscellaneous.saveLog.colour == 0x1EFFFFFFu, !c.plain)
            << "the arena's disabled background";
        UI::CloseAllDialogs();
    }
    EXPECT_EQ(UI::OptionLook(), UI::OPTION_LOOK::ARENA) << "left as the other option dialogs build";
}

// A filled combo box shows every element unless its drop list would pass
// y 589; then as many rows as fit, the scroller always drawn.
TEST_F(PREFS, AFilledComboListStopsAboveTheScreensFoot) {
    const struct {
        int listTop;
        int elements;
        int rows;
        int scroller;
    } cases[] = {{400, 30, 9, 1}, {400, 3, 3, 0}, {300, 10, 10, 0}};
    PREFS_DIALOG& d = Open();
    UI::COMBO_BOX& combo = d.audio.audioDriver;
    combo.SetList(combo.list, 3, 20);
    for (const auto& c : cases) {
        combo.MoveTo(combo.left, combo.top + c.listTop - combo.list->ClientToScreenY(combo.list->top));
        UI::ClearItems(combo);
        combo.list->SetAlwaysDrawScroller(0);
        for (int i = 0; i < c.elements; ++i) UI::AddItem(combo, "row", i);
        UI::SizeComboList(combo);
        ASSERT_EQ(combo.list->ClientToScreenY(combo.list->top), c.listTop);
        EXPECT_EQ(combo.list->visibleRows, c.rows) << c.listTop << " " << c.elements;
        EXPECT_EQ(combo.list->alwaysDrawScroller, c.scroller) << c.listTop << " " << c.elements;
    }
}

}  // namespace
}  // namespace PREFS_TESTS
