// The arena options dialog as the player sees it: its tab bar over a page
// holding one option of each kind (enabled, then the same kinds disabled),
// drawn headless on OpenGL and compared with its goldens, offline and in
// the read-only view; then walked through with the mouse and the keys, each
// change reaching the copy it edits.

#include <gtest/gtest.h>

#include <string>

#include "arena_setup/options/arena_options.h"
#include "arena_setup/tests/options_picture_fixture.h"
#include "defs/game_def.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "testing/fresh_process.h"

namespace {

OXLIN_FRESH_PROCESS("ArenaOptionsPicture.*");

using UI::ARENA_OPTIONS;
using UI::SUBDIALOGS;

constexpr int kLabelWidth = 150, kRowStep = 31;

template <class T>
void Row(T& label, int text) {
    UI::MoveToNextRow(label, -1);
    label.SetSize(kLabelWidth - 10, 27);
    label.SetCaption(GAME::GameText(text));
}

template <class T>
void Beside(T& control, int w, int h) {
    UI::MoveRightOfLabel(control, kLabelWidth);
    control.SetSize(w, h);
}

UI::OPTIONS_MODEL* gModel = nullptr;

// One option of each kind, each writing its change into the copies.
class KINDS_PAGE : public UI::SUBDIALOG {
public:
    KINDS_PAGE() {
        UI::SUBDIALOG::s_cursor = {20, 70, kRowStep};
        Row(namePrompt, 1800);
        Beside(name, 180, 24);
        name.SetText(gModel->Name.c_str());
        Row(tagPrompt, 1801);
        Beside(tag, 20, 20);
        tag.checked = gModel->TagName;
        Row(mapPrompt, 1803);
        Beside(map, 180, 24);
        ARENA_OPTIONS::FillChoice(map, {2141, 2142, 2143, 2144}, gModel->Map);
        Row(rangePrompt, 1804);
        Beside(range, 100, 24);
        range.SetValue(gModel->RangeTank);
        Row(gForcePrompt, 2210);
        Beside(gForce, 100, 16);
        gForce.SetValue(UI::ArenaOptionsState().EditedSet().gForce);
        Row(climbPrompt, 2143);
        Beside(climb, 150, 27);
        climb.SetValue(12.0);
        Row(travelPrompt, 2145);
        Beside(travel, 150, 27);
        travel.SetValue(100.0);
        Row(buttonPrompt, 2146);
        Beside(button, 120, 27);
        button.SetText(GAME::GameText(2196));
    }
    struct NAME : SUBDIALOGS<ARENA_OPTIONS::EDIT_BOX> {
        int OnChanged() override {
            gModel->Name = GetText();
            return 1;
        }
    };
    struct TAG : SUBDIALOGS<ARENA_OPTIONS::CHECK_BOX_> {
        int OnChanged() override {
            gModel->TagName = checked;
            return 1;
        }
    };
    struct MAP : SUBDIALOGS<ARENA_OPTIONS::COMBO_BOX_> {
        int OnChanged() override {
            gModel->Map = list->selected;
            return 1;
        }
    };
    struct RANGE : SUBDIALOGS<ARENA_OPTIONS::METERS_EDIT> {
        int OnChanged() override {
            METERS_EDIT::OnChanged();
            if (noNumber == 0)
                gModel->RangeTank = static_cast<float>(GetValue());
            return 1;
        }
    };
    struct G_FORCE : SUBDIALOGS<ARENA_OPTIONS::HORIZONTAL_SLIDER_> {
        double GetMinimum() const override { return 0.5; }
        double GetMaximum() const override { return 1.5; }
        int OnChanged() override {
            UI::ArenaOptionsState().EditedSet().gForce = static_cast<float>(GetValue());
            return 1;
        }
    };
    struct BUTTON : SUBDIALOGS<ARENA_OPTIONS::BUTTON_> {
        int OnClick() override {
            ++clicks;
            return 1;
        }
        int clicks = 0;
    };

    SUBDIALOGS<ARENA_OPTIONS::TEXT> namePrompt;
    NAME name;
    SUBDIALOGS<ARENA_OPTIONS::TEXT> tagPrompt;
    TAG tag;
    SUBDIALOGS<ARENA_OPTIONS::TEXT> mapPrompt;
    MAP map;
    SUBDIALOGS<ARENA_OPTIONS::TEXT> rangePrompt;
    RANGE range;
    SUBDIALOGS<ARENA_OPTIONS::TEXT> gForcePrompt;
    G_FORCE gForce;
    SUBDIALOGS<ARENA_OPTIONS::TEXT> climbPrompt;
    SUBDIALOGS<ARENA_OPTIONS::METERS_PER_SECOND> climb;
    SUBDIALOGS<ARENA_OPTIONS::TEXT> travelPrompt;
    SUBDIALOGS<ARENA_OPTIONS::KM_PER_HOUR> travel;
    SUBDIALOGS<ARENA_OPTIONS::TEXT> buttonPrompt;
    BUTTON button;
    UI::SUBDIALOG_END End;
};

// The same kinds again, each disabled.
class DISABLED_KINDS_PAGE : public KINDS_PAGE {
public:
    DISABLED_KINDS_PAGE() {
        for (UI::BASE_CNTR* control : controls) {
            control->MoveTo(control->left + 390, control->top + (control == &tag ? -2 : 0));
            control->Enable(0);
        }
    }
};

class PICTURE_HOST : public UI::DIALOG, public ARENA_OPTIONS {
public:
    PICTURE_HOST() : DIALOG("ARENA_OPTIONS_PICTURE") {
        right = 799, bottom = 599;
        colour = 0xFF506070u;
        // The test pages take the place of the settings page, whose own
        // controls stand aside (their picture has its own test).
        for (UI::BASE_CNTR* control : body.settings.controls) {
            control->Enable(0);
            control->SetVisible(0);
        }
        if (body.readOnly) {
            kinds.EnableAll(0);
            disabled.EnableAll(0);
        }
    }
    ~PICTURE_HOST() override { gModel = nullptr; }
    BODY body;
    // The test pages reach the model as the dialog's own pages would.
    UI::OPTIONS_MODEL* modelForPages = gModel = &body.model;
    KINDS_PAGE kinds;
    DISABLED_KINDS_PAGE disabled;
};

class ArenaOptionsPicture : public ARENA_SETUP_TESTS::OPTIONS_PICTURE_FIXTURE {
protected:
    void SetUp() override {
        OPTIONS_PICTURE_FIXTURE::SetUp();
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines({"[Main]", "Name = Duel", "[Range]", "Tank = 1000"}));
    }
};

TEST_F(ArenaOptionsPicture, OfflineEveryKindAnswersAndItsChangeReachesTheCopy) {
    PICTURE_HOST& d = *new PICTURE_HOST();
    EXPECT_TRUE(FrameMatchesGolden("arena-options-kinds"));

    // Every tab, then the current one again.
    UI::TAB_::TAB_BUTTON* tabs[] = {&d.body.tabs.visibleTab, &d.body.tabs.weatherTab,
                                    &d.body.tabs.difficultyTab, &d.body.tabs.limitsTab,
                                    &d.body.tabs.settingsTab};
    for (UI::TAB_::TAB_BUTTON* tab : tabs) {
        Click(*tab);
        EXPECT_EQ(tab->page->hidden, 0) << tab->text.c_str();
    }
    Click(d.body.tabs.settingsTab);
    EXPECT_TRUE(d.body.tabs.settingsTab.Selected());

    // The name: a click into it, a letter at its end; Tab ends the edit
    // and goes on to the check box, where Space toggles it; on with Tab
    // past the choice and the range to the slider, which an arrow moves.
    Click(d.kinds.name);
    ASSERT_TRUE(Walk(KeyPress(kEnd)));
    ASSERT_TRUE(Walk("0 char 50\n"));
    ASSERT_TRUE(Walk(KeyPress(kTab)));
    EXPECT_EQ(gModel->Name, "Duel2");
    ASSERT_TRUE(Walk("0 char 32\n"));
    EXPECT_EQ(gModel->TagName, 0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Walk(KeyPress(kTab)));
    ASSERT_EQ(d.focused, &d.kinds.gForce);
    const float before = UI::ArenaOptionsState().EditedSet().gForce;
    ASSERT_TRUE(Walk(KeyPress(kKeypadRight)));
    EXPECT_GT(UI::ArenaOptionsState().EditedSet().gForce, before);
    // The range: a new length typed and ended with Enter.
    Click(d.kinds.range);
    ASSERT_TRUE(Walk(KeyPress(kEnd)));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Walk(KeyPress(kBackspace)));
    ASSERT_TRUE(Walk("0 char 55\n1 char 53\n2 char 48\n"));
    ASSERT_TRUE(Walk(KeyPress(kEnter)));
    EXPECT_FLOAT_EQ(gModel->RangeTank, 750.0f);
    // A choice picked from its list.
    Click(*d.kinds.map.button);
    ASSERT_TRUE(d.kinds.map.IsOpen());
    const UI::RECT row = d.kinds.map.list->ClientToScreen(d.kinds.map.list->GetRowRect(1));
    ClickAt(row.left + 10, (row.top + row.bottom) / 2);
    EXPECT_EQ(gModel->Map, 1);
    Click(d.kinds.button);
    EXPECT_EQ(d.kinds.button.clicks, 1);
    Click(d.disabled.button);
    EXPECT_EQ(d.disabled.button.clicks, 0);

    UI::CloseAllDialogs();
    EXPECT_EQ(CurrentGameDef()->name, "Duel2");
    EXPECT_FLOAT_EQ(CurrentGameDef()->rangeTank, 750.0f);
    EXPECT_EQ(CurrentGameDef()->map, 1);
}

TEST_F(ArenaOptionsPicture, TheReadOnlyViewDisablesEveryControl) {
    network.gameClientExists = [] { return true; };
    PICTURE_HOST& d = *new PICTURE_HOST();
    EXPECT_TRUE(FrameMatchesGolden("arena-options-read-only"));
    for (UI::BASE_CNTR* control : d.kinds.controls) EXPECT_EQ(control->enabled, 0);
    Click(d.kinds.tag);
    EXPECT_EQ(d.kinds.tag.checked, 1) << "no change";
    UI::CloseAllDialogs();
    EXPECT_EQ(CurrentGameDef()->tagName, 1);
}

}  // namespace
