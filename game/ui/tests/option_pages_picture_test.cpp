// A tabbed option dialog as the player sees it: a tab strip over two pages
// (labels, a combo box, a check box, a slider with its value, a discrete
// slider and a spin enabled and disabled; a button of each key plate,
// enabled and disabled), drawn headless on OpenGL and compared with its
// goldens, every tab and control pressed, the sliders dragged and stepped.

#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "testing/fresh_process.h"
#include "ui/options/option_controls.h"
#include "ui/options/simple_spin.h"
#include "ui/options/subdialog.h"
#include "ui/options/tab_strip.h"
#include "ui/testing/numbered_texts.h"
#include "ui/testing/screen_fixture.h"

namespace {

OXLIN_FRESH_PROCESS("OptionPagesPicture.*");

using UI::PREF_OPTION_CONTROLS;
using UI::SUBDIALOGS;

// A template, so that labels, buttons, tabs and the combo box can all be placed through their own
// MoveTo and SetSize.
template <class T>
void PlaceControl(T& control, int x, int y, int w, int h) {
    control.MoveTo(x, y);
    control.SetSize(w, h);
}

// Counts the clicks that reach OnClick, so the test can tell a disabled button, which stays at 0,
// from one that answered.
class PICTURE_BUTTON : public SUBDIALOGS<PREF_OPTION_CONTROLS::BUTTON_> {
public:
    int OnClick() override {
        ++clicks;
        return 1;
    }
    int clicks = 0;
};

// The controls are members, so they and the closing End are built before the constructor's body
// runs; the body then places them and gives them their starting values. End has to be there, since
// showing a page without it is a fatal error.
class SETTINGS_PAGE : public UI::SUBDIALOG {
public:
    SETTINGS_PAGE() {
        // Left edge, current row and row step. The first row is placed by hand at 70, and each Row
        // call then goes 40 further down: 110, 150, 190 and so on to 310.
        UI::SUBDIALOG::s_cursor = {40, 70, 40};
        detailPrompt.SetText("Detail");
        PlaceControl(detailPrompt, 40, 70, 150, 27);
        PlaceControl(detail, 200, 70, 200, 27);
        for (const char* t : {"Low", "Medium", "High"})
            detail.AddElem(detail.list->Count(), t, 0, 0, 0, 15, 0);
        // Starts on "Medium", so that choosing "High" later is a visible change.
        detail.Select(1, 0);
        Row(checkPrompt, "Stall buzzer", &check);
        Row(sliderPrompt, "Sensitivity", &slider);
        slider.SetValue(0.4);
        Row(levelPrompt, "Objects", &level);
        // The step comes before the level because it gives the level its place on the track: level
        // 2 at a step of 0.25 stands at 0.5.
        level.SetStep(0.25);
        level.SetLevel(2);
        Row(offPrompt, "Not offered", nullptr);
        offPrompt.Enable(0);
        Row(spinPrompt, "Salvo", &spin);
        spin.SetSize(80, 27);
        // From 2.5 in steps of 0.5 there is room below the maximum for the test's one click up, to
        // 3.0, and two down, to 2.0.
        spin.maximum = 5.0;
        spin.step = 0.5;
        spin.value = 2.5;
        Row(offSpinPrompt, "Delay", &offSpin);
        offSpin.SetSize(80, 27);
        offSpin.value = 3.0;
        // Disabled after its value is set; the value must still be 3.0 after a click on its
        // button.
        offSpin.Enable(0);
    }
    // A labelled row under the last, its control (if any) right of the label.
    static void Row(PREF_OPTION_CONTROLS::TEXT& prompt, const char* text, UI::BASE_CNTR* control) {
        prompt.SetText(text);
        // A row of -1 means one step below the cursor instead of a row given by number.
        UI::MoveToNextRow(prompt, -1);
        prompt.SetSize(150, 27);
        // Without a control the label stands alone in its row. Otherwise the offset of 160 is
        // added to the cursor's left edge of 40, which lines the control up with the combo box at
        // 200.
        if (control != nullptr)
            UI::MoveRightOfLabel(*control, 160);
    }
    SUBDIALOGS<PREF_OPTION_CONTROLS::TEXT> detailPrompt;
    SUBDIALOGS<PREF_OPTION_CONTROLS::COMBO_BOX_> detail;
    SUBDIALOGS<PREF_OPTION_CONTROLS::TEXT> checkPrompt;
    SUBDIALOGS<PREF_OPTION_CONTROLS::CHECK_BOX_> check;
    SUBDIALOGS<PREF_OPTION_CONTROLS::TEXT> sliderPrompt;
    SUBDIALOGS<PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_> slider;
    SUBDIALOGS<PREF_OPTION_CONTROLS::TEXT> levelPrompt;
    SUBDIALOGS<PREF_OPTION_CONTROLS::HORIZONTAL_DISCRETE_SLIDER_> level;
    SUBDIALOGS<PREF_OPTION_CONTROLS::TEXT> offPrompt;
    SUBDIALOGS<PREF_OPTION_CONTROLS::TEXT> spinPrompt;
    SUBDIALOGS<UI::SIMPLE_SPIN> spin{1};
    SUBDIALOGS<PREF_OPTION_CONTROLS::TEXT> offSpinPrompt;
    SUBDIALOGS<UI::SIMPLE_SPIN> offSpin{1};
    UI::SUBDIALOG_END End;
};

// The sizes are chosen to bring out every key plate: 100 wide takes the small one, 200 the medium,
// 280 the wide, and a height of 62 the tall one whatever the width. The fifth button has the small
// size again, but disabled.
class BUTTONS_PAGE : public UI::SUBDIALOG {
public:
    BUTTONS_PAGE() {
        PlaceControl(small, 40, 70, 100, 31);
        PlaceControl(medium, 40, 120, 200, 31);
        PlaceControl(wide, 40, 170, 280, 31);
        PlaceControl(tall, 40, 220, 200, 62);
        PlaceControl(disabled, 360, 70, 100, 31);
        const char* captions[] = {"Small", "Medium", "Wide", "Tall", "Disabled"};
        // In the same order as the captions, since both are read with one index.
        PICTURE_BUTTON* all[] = {&small, &medium, &wide, &tall, &disabled};
        for (int i = 0; i < 5; ++i) {
            all[i]->SetText(captions[i]);
            all[i]->alignment = UI::kAlignCenter;
        }
        disabled.Enable(0);
    }
    PICTURE_BUTTON small, medium, wide, tall, disabled;
    UI::SUBDIALOG_END End;
};

class PICTURE_STRIP : public UI::TAB_ {
public:
    TAB_BUTTON settingsTab, buttonsTab;
};

// Lives outside the dialog because the choice of page is meant to outlast it; the fixture has to
// reset it.
UI::REMEMBERED_PAGE gPictureRemembered;

// Fills an 800 by 600 screen, its right and bottom edges being inclusive. The pages are declared
// before the strip, whose tabs point at them, so they are built before it and destroyed after it.
class OPTIONS_DIALOG : public UI::DIALOG {
public:
    OPTIONS_DIALOG() : DIALOG("OPTION_PAGES_PICTURE") {
        right = 799, bottom = 599;
        colour = 0xFF8090A0u;
        strip.settingsTab.page = &settings;
        strip.buttonsTab.page = &buttons;
        PlaceControl(strip.settingsTab, 40, 20, 140, 30);
        PlaceControl(strip.buttonsTab, 190, 20, 140, 30);
        strip.settingsTab.SetText("Settings");
        strip.buttonsTab.SetText("Buttons");
        strip.SetTabsBackColor(0xFF506070u);
        strip.SetSelectedBackColor(0xFF203040u);
        strip.SetTabsTextColor(15);
        strip.SetHighlightTextColor(14);
        strip.SetTabsFont(7);
        strip.SetSelectedFont(7);
        // The pages and the memory must be in place before SelectInitialPage, which uses both to
        // decide what to show. With the memory empty it shows the first tab's page.
        strip.rememberedPage = &gPictureRemembered;
        strip.SelectInitialPage();
    }
    SETTINGS_PAGE settings;
    BUTTONS_PAGE buttons;
    PICTURE_STRIP strip;
};

class OptionPagesPicture : public UI_TESTING::SCREEN_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        UsePictureGoldens(OXLIN_UI_GOLDENS, OXLIN_UI_GOLDEN_FAILURES, false);
    }
    void TearDown() override {
        // A page left remembered would make the next dialog open on that tab.
        gPictureRemembered.reset();
        SCREEN_FIXTURE::TearDown();
    }
    // Clicks the middle of the control's screen rectangle, so the click has to find its way
    // through the dialog as the player's would.
    void Click(const UI::BASE_CNTR& control) {
        const UI::RECT r = control.ScreenRect();
        ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // A key pressed and released, a frame drawn for each.
    void Press(int code) {
        host->Key(code, 1);
        DrawFrame();
        host->Key(code, 0);
        DrawFrame();
    }
    // The thumb of a slider dragged from its centre to a track position.
    ::testing::AssertionResult DragThumb(const UI::BASE_SLIDER& slider, double to) {
        const int y =
            slider.thumbFrame.ClientToScreenY((slider.thumbFrame.top + slider.thumbFrame.bottom) / 2);
        // The thumb's centre lies at its share of the track: on a track from 10 to 110, a position
        // of 0.4 gives 50. That is in the thumb frame's own coordinates and still has to be turned
        // into screen ones.
        const int from = slider.thumbFrame.ClientToScreenX(
            static_cast<int>(slider.trackStart + (slider.trackEnd - slider.trackStart) * slider.position));
        // The added 0.5 rounds the target to the nearest pixel instead of cutting it off.
        const int x = slider.thumbFrame.ClientToScreenX(
            static_cast<int>(slider.trackStart + (slider.trackEnd - slider.trackStart) * to + 0.5));
        // The script presses on the thumb, moves half way, then to the target, and releases there,
        // so the slider sees a drag in two moves and not one jump.
        const std::string walk = "0 move " + std::to_string(from) + " " + std::to_string(y) +
                                 "\n1 press 0\n2 move " + std::to_string((from + x) / 2) + " " +
                                 std::to_string(y) + "\n3 move " + std::to_string(x) + " " +
                                 std::to_string(y) + "\n4 release 0\n";
        return Walk(walk);
    }
};

TEST_F(OptionPagesPicture, TheTabsShowTheirPagesAndEveryControlAnswers) {
    UI_TESTING::UseNumberedTexts();
    auto* d = new OPTIONS_DIALOG();
    EXPECT_TRUE(FrameMatchesGolden("option-pages-settings"));

    Click(d->settings.check);
    EXPECT_EQ(d->settings.check.checked, 1);
    const UI::RECT track = d->settings.slider.ScreenRect();
    // Two pixels inside the right edge, where the position need not be exactly 1, hence the check
    // for more than 0.9.
    ClickAt(track.right - 2, (track.top + track.bottom) / 2);
    EXPECT_GT(d->settings.slider.GetPosition(), 0.9);
    const UI::RECT notches = d->settings.level.ScreenRect();
    ClickAt(notches.left + 2, (notches.top + notches.bottom) / 2);
    EXPECT_EQ(d->settings.level.Level(), 0);
    Click(*d->settings.detail.button);
    EXPECT_TRUE(d->settings.detail.IsOpen());
    // Rows count from 0, so 2 is "High". The row's rectangle is relative to the list and is
    // converted before clicking.
    const UI::RECT row = d->settings.detail.list->ClientToScreen(d->settings.detail.list->GetRowRect(2));
    ClickAt(row.left + 10, (row.top + row.bottom) / 2);
    EXPECT_STREQ(d->settings.detail.GetText().c_str(), "High");

    // Each slider dragged by its thumb, then stepped by the cursor keys;
    // each spin button clicked (the disabled spin answers nothing).
    ASSERT_TRUE(DragThumb(d->settings.slider, 0.3));
    // The mouse moves in whole pixels, so the position can miss 0.3 slightly.
    EXPECT_NEAR(d->settings.slider.GetPosition(), 0.3, 0.02);
    Press(0xC2);  // left: a step of 0.1 down
    EXPECT_NEAR(d->settings.slider.GetPosition(), 0.2, 0.02);
    // 0.3 lies between the notches 0.25 and 0.5 and nearer the first, so the release settles on
    // level 1.
    ASSERT_TRUE(DragThumb(d->settings.level, 0.3));
    EXPECT_EQ(d->settings.level.Level(), 1) << "snapped when the button went up";
    EXPECT_DOUBLE_EQ(d->settings.level.GetPosition(), 0.25);
    Press(0xC3);  // right: a step up, unsnapped as it stands
    EXPECT_DOUBLE_EQ(d->settings.level.GetPosition(), 0.5);
    Click(d->settings.spin.up);
    EXPECT_DOUBLE_EQ(d->settings.spin.value, 3.0);
    Click(d->settings.spin.down);
    Click(d->settings.spin.down);
    EXPECT_DOUBLE_EQ(d->settings.spin.value, 2.0);
    Click(d->settings.offSpin.up);
    EXPECT_DOUBLE_EQ(d->settings.offSpin.value, 3.0);
    EXPECT_TRUE(FrameMatchesGolden("option-pages-sliders-spins"));

    Click(d->strip.buttonsTab);
    // The clicks below would miss their buttons if the page were still hidden, so the test stops
    // here.
    ASSERT_EQ(d->buttons.hidden, 0);
    EXPECT_EQ(d->settings.hidden, 1);
    EXPECT_EQ(d->settings.check.visible, 0);
    EXPECT_TRUE(FrameMatchesGolden("option-pages-buttons"));
    PICTURE_BUTTON* all[] = {&d->buttons.small, &d->buttons.medium, &d->buttons.wide, &d->buttons.tall,
                             &d->buttons.disabled};
    // All are clicked before any count is read, so a click that also reached a neighbour would
    // show as a 2.
    for (PICTURE_BUTTON* b : all) Click(*b);
    for (PICTURE_BUTTON* b : all)
        EXPECT_EQ(b->clicks, b == &d->buttons.disabled ? 0 : 1) << b->GetText().c_str();
    EXPECT_STREQ(d->buttons.wide.normalTexture.file.c_str(), "GUI_/key3_1.jpg");
    EXPECT_STREQ(d->buttons.tall.normalTexture.file.c_str(), "GUI_/key4_1.jpg");

    Click(d->strip.settingsTab);
    EXPECT_EQ(d->settings.hidden, 0);
    EXPECT_EQ(d->settings.check.visible, 1);
    EXPECT_EQ(d->settings.offPrompt.enabled, 0) << "disabled it stays";
}

}  // namespace
