/*
 * The frames' widgets are members of one screen made in code, and the tests call their methods
 * directly and compare the fields, without a host or any running frames. The value box gets the
 * closest look: its limits, its step and its enabled state together decide which spinner can be
 * pressed. The insignia picture, combo boxes, buttons, text list, slider and message box are
 * checked for the pictures, colours and sizes that belong to their frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "ui/widgets/hq_controls.h"
#include "ui/widgets/hq_value_box.h"
#include "ui/widgets/hq_variable_dialog.h"
#include "ui/widgets/insignia_picture.h"

namespace {

class INTERVAL_BOX : public UI::HQ_STATIC_TEXT_WITH_SPINNERS {
public:
    using HQ_STATIC_TEXT_WITH_SPINNERS::HQ_STATIC_TEXT_WITH_SPINNERS;
    // One decimal is shown, while the value itself keeps its full precision.
    const char* Format() const override { return "%.1f"; }
};

// A screen with the frames' widgets, placed in code.
class WIDGETS_SCREEN : public UI::DIALOG {
public:
    WIDGETS_SCREEN() : DIALOG("HQ_WIDGETS") { right = 799, bottom = 599; }
    INTERVAL_BOX box{"VALUE", "UP", "DOWN"};
    UI::ART_INSIGNIA_PICTURE insignia;
    UI::HQ_COMBO_BOX hqCombo{"HQ_COMBO"};
    UI::MN_COMBO_BOX mnCombo{"MN_COMBO"};
    UI::HQ_BUTTON_SPEC_100x31 hqButton{"HQ_BUTTON"};
    UI::MN_BUTTON_SPEC_100x31 mnButton{"MN_BUTTON"};
    UI::HQ_LIST_BOX_FORMATTED hqText{"HQ_TEXT"};
    UI::HQ_SLIDER_HORIZONTAL slider{"SLIDER"};
};

class HqWidgets : public ::testing::Test {
protected:
    // Closing deletes the screen and any box a test has opened, so the tests free nothing
    // themselves.
    ~HqWidgets() override { UI::CloseAllDialogs(); }
    // Made with new because an open dialog belongs to the dialog stack, which deletes it on
    // closing.
    WIDGETS_SCREEN& screen = *new WIDGETS_SCREEN();
    // The limits go in before the value, because SetValue clamps to whatever limits are set at
    // that moment.
    void Range(double minimum, double maximum, double step, double value) {
        screen.box.minimum = minimum, screen.box.maximum = maximum, screen.box.step = step;
        screen.box.UpdateSpinners();
        screen.box.SetValue(value);
    }
};

TEST_F(HqWidgets, ValueBoxClampsAndEnablesOnlyTheStepsThatStayInRange) {
    // up and down are the expected enabled states. A spinner is on when one more step stays within
    // the limits: at 4.95 a step of 0.1 would give 5.05, above 5, so up is off. At 4.9 the sum is
    // 5.0, and a small slack keeps a rounding error from switching it off. With equal limits both
    // are off.
    struct CASE {
        double minimum, maximum, step, value;
        const char* shown;
        int up, down;
    } const cases[] = {
        {0, 48, 1, 48, "48.0", 0, 1},    // at the top
        {0, 48, 1, 60, "48.0", 0, 1},    // clamped
        {0, 48, 1, -3, "0.0", 1, 0},     // clamped at the bottom
        {0, 5, 0.1, 4.95, "5.0", 0, 1},  // off the grid: 5.05 is out (printed rounded)
        {0, 5, 0.1, 4.9, "4.9", 1, 1},   // 5.0 within the slack
        {2, 2, 1, 2, "2.0", 0, 0},
    };
    for (const CASE& c : cases) {
        Range(c.minimum, c.maximum, c.step, c.value);
        EXPECT_STREQ(screen.box.valueText.text.c_str(), c.shown) << c.value;
        EXPECT_EQ(screen.box.up.enabled, c.up) << c.value;
        EXPECT_EQ(screen.box.down.enabled, c.down) << c.value;
        EXPECT_EQ(screen.box.valueText.textColour, 0);
    }
}

TEST_F(HqWidgets, SpinnerClicksStepAndADisabledBoxTurnsGreyWithBothSpinnersOff) {
    Range(0, 3, 1, 2);
    // The result 1 keeps the screen open. The step goes from 2 to 3, the maximum, so up switches
    // itself off.
    EXPECT_EQ(screen.box.up.OnClick(), 1);
    EXPECT_DOUBLE_EQ(screen.box.value, 3);
    EXPECT_EQ(screen.box.up.enabled, 0);
    // Two steps down from 3 give 1, shown as "1.0".
    screen.box.down.OnClick();
    screen.box.down.OnClick();
    EXPECT_STREQ(screen.box.valueText.text.c_str(), "1.0");
    screen.box.Enable(0);
    EXPECT_EQ(screen.box.valueText.textColour, 7);
    EXPECT_EQ(screen.box.up.enabled, 0);
    EXPECT_EQ(screen.box.down.enabled, 0);
    // With limits 0 to 3 the value 2 leaves room both ways, so an enabled box would switch both
    // spinners on here.
    screen.box.SetValue(2);  // whatever the value
    EXPECT_EQ(screen.box.up.enabled, 0);
    EXPECT_EQ(screen.box.down.enabled, 0);
    screen.box.SetVisible(0);
    // The sum is 0 only if all three parts are hidden along with the box.
    EXPECT_EQ(screen.box.up.visible + screen.box.down.visible + screen.box.valueText.visible, 0);
    EXPECT_EQ(screen.box.up.repeatInterval, 100);
    EXPECT_EQ(screen.box.up.firstDelay, 500);
}

TEST_F(HqWidgets, InsigniaShowsTheCampsFlagAndIgnoresUnknownCamps) {
    UI::ART_INSIGNIA_PICTURE& insignia = screen.insignia;
    EXPECT_STREQ(insignia.name.c_str(), "INSIGNIA_PICTURE");
    EXPECT_EQ(insignia.currentCamp, -1);
    insignia.SetCamp(2, 1);
    EXPECT_STREQ(insignia.background.file.c_str(), "GUI_\\ART_SU.jpg");
    EXPECT_FLOAT_EQ(insignia.background.rightU, 0.796875f);
    // A second call for the same camp keeps the picture: nothing is loaded again.
    insignia.background.file = "kept";
    insignia.SetCamp(2, 1);
    EXPECT_STREQ(insignia.background.file.c_str(), "kept");
    // With 0 as the second argument the picture is set again even for the camp already shown; with
    // 1 that call is skipped.
    insignia.SetCamp(2, 0);
    EXPECT_STREQ(insignia.background.file.c_str(), "GUI_\\ART_SU.jpg");
    // Camp 7 has no picture: the call changes neither the camp nor the file, even with 0 as the
    // second argument.
    insignia.SetCamp(7, 0);
    EXPECT_EQ(insignia.currentCamp, 2);
    EXPECT_STREQ(insignia.background.file.c_str(), "GUI_\\ART_SU.jpg");
    insignia.SetCamp(4, 1);
    EXPECT_STREQ(insignia.background.file.c_str(), "GUI_\\ART_JP.jpg");
    // Unlike an unknown camp, -1 is a valid request for no flag: the file is cleared and the
    // texture's right edge goes back to 1.
    insignia.SetCamp(-1, 1);
    EXPECT_FALSE(insignia.background.HasFile());
    EXPECT_FLOAT_EQ(insignia.background.rightU, 1.0f);
}

TEST_F(HqWidgets, FrameCombosAndButtonsCarryTheirFramesStyle) {
    struct CASE {
        UI::FRAME_COMBO_BOX* combo;
        int disabledText;
        std::uint32_t listColour;
        const char* drop;
    } const cases[] = {{&screen.hqCombo, 7, 0xFFC3C3BEu, "GUI_\\ButtonDown4.jpg"},
                       {&screen.mnCombo, 16, 0xFFAAB4BEu, "GUI_\\ButtonDown3.jpg"}};
    // Both combos run through the same steps by their common base; the text colour when disabled,
    // the list colour and the drop button's picture are what sets them apart.
    for (const CASE& c : cases) {
        EXPECT_EQ(c.combo->colour, 0x78FFFFFFu);
        EXPECT_EQ(c.combo->textColour, 0);
        c.combo->Enable(0);
        // Disabling lowers the top byte of the colour from 0x78 to 0x1E, 120 to 30, a quarter of
        // it; the other bytes stay.
        EXPECT_EQ(c.combo->colour, 0x1EFFFFFFu);
        EXPECT_EQ(c.combo->textColour, c.disabledText);
        // The drop button follows the combo's state, so a disabled combo can't be opened through
        // it.
        EXPECT_EQ(c.combo->button->enabled, 0);
        c.combo->Enable(1);
        EXPECT_EQ(c.combo->textColour, 0);
        ASSERT_NE(c.combo->list, nullptr);
        EXPECT_EQ(c.combo->list->backColour, c.listColour);
        EXPECT_EQ(c.combo->list->maximumRows, 3);
        EXPECT_STREQ(c.combo->button->background.file.c_str(), c.drop);
    }
    EXPECT_STREQ(screen.hqButton.notActiveTexture.file.c_str(), "GUI_/key1_4.jpg");
    EXPECT_STREQ(screen.mnButton.notActiveTexture.file.c_str(), "GUI_/key1_3.jpg");
    EXPECT_STREQ(screen.mnButton.litTexture.file.c_str(), "GUI_/key1_2.jpg");
}

TEST_F(HqWidgets, FrameTextListAndSliderCarryTheirFrames) {
    // The list holds its scroller by a base type; the cast succeeds only if the frame's own kind
    // was put in.
    auto* scroller = dynamic_cast<UI::VEX_VERTICAL_SCROLLER_FOR_LIST_BOX*>(screen.hqText.scroller);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->colour, 0u);  // the replacement, not the base's fitted one
    EXPECT_EQ(scroller->id, 1);
    // The list is marked as the owner of the scroller that was put in.
    EXPECT_EQ(scroller->ownedByList, 1);
    EXPECT_NE(scroller->upButton, nullptr);
    EXPECT_EQ(screen.hqText.scrollerWidth, 20);
    EXPECT_EQ(screen.hqText.paragraphIndent, 3);
    EXPECT_EQ(screen.slider.thickness, 1);
    ASSERT_NE(screen.slider.crawler, nullptr);
    EXPECT_EQ(screen.slider.crawler->thickness, 2);
}

TEST_F(HqWidgets, HqMessageBoxUsesTheGreyButtonsOnThePlatesCentre) {
    auto* box = new UI::HQ_VARIABLE_DIALOG("Save the film?", "Yes", "No");
    // The background's left edge at 0.25 and bottom edge at 0.75 leave a quarter of the plate
    // outside on each of these two sides.
    EXPECT_FLOAT_EQ(box->background.leftU, 0.25f);
    EXPECT_FLOAT_EQ(box->background.bottomV, 0.75f);
    EXPECT_STREQ(box->background.file.c_str(), "GUI_\\HQ_Pod.JPG");
    // The cast checks the button's style: a box with the ordinary buttons would give null here.
    auto* second = dynamic_cast<UI::T_VARIABLE_BUTTON<UI::HQ_BUTTON_SPEC_100x31>*>(box->secondButton);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->notActiveTexture.file.c_str(), "GUI_/key1_4.jpg");
    // 0 is the result that closes a dialog. The click also stores the answer, 2 for the second
    // button, where it can be read apart from the box.
    EXPECT_EQ(second->OnClick(), 0);
    EXPECT_EQ(UI::MessageDialogAnswer(), 2);
    // A null second caption gives a box with one button, so secondButton may be null and has to be
    // checked before use.
    EXPECT_EQ((new UI::HQ_VARIABLE_DIALOG("One", "OK", nullptr))->secondButton, nullptr);
}

}  // namespace
