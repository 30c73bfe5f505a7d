// Buttons: the look by state, radio groups, check boxes bound to console variables.

#include "gui/widgets/bitmap_buttons.h"

#include <gtest/gtest.h>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "controls_test.h"

namespace {

using GUI::UIBitmapCheckBox;
using GUI::UIRadioBitmapButton;

// The registered variables write to these through pointers, so they have to outlive every
// registration.
int g_flagA = 0;
int g_flagB = 0;
int g_number = 0;
int g_commandRuns = 0;

// Registers two flags and a command under "btntest_" and a number under "btnnum_". A check box
// bound to one pattern thus leaves the other group alone.
class ButtonsTest : public GUI_TEST::CONTROLS_TEST {
protected:
    void SetUp() override {
        CONTROLS_TEST::SetUp();
        // The globals outlive a test, so values left by the one before are cleared first.
        g_flagA = g_flagB = g_number = g_commandRuns = 0;
        CONSOLE::RegisterVariable("btntest_a", "", CONSOLE::BOOL_WRAPPER(&g_flagA));
        CONSOLE::RegisterVariable("btntest_b", "", CONSOLE::BOOL_WRAPPER(&g_flagB));
        CONSOLE::RegisterVariable("btntest_run", "",
                                  CONSOLE::CALL_WRAPPER1([](const CORE::STRING&) { ++g_commandRuns; }));
        CONSOLE::RegisterVariable("btnnum_x", "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&g_number));
    }
    void TearDown() override {
        CONSOLE::UnregisterVariables("btntest_*");
        CONSOLE::UnregisterVariables("btnnum_*");
        CONTROLS_TEST::TearDown();
    }
    // The red channel of the last draw tells the look apart.
    int LastLook() { return static_cast<int>((Renderer().draws.back().vertices[0].color >> 16) & 0xFF); }
};

TEST_F(ButtonsTest, ThePlainButtonShowsPressedOverHighlightedOverNormal) {
    auto button =
        Make<GUI::UIBitmapButton>({{"color0", "(0,0,0)"}, {"color1", "(1,0,0)"}, {"color2", "(2,0,0)"}});
    // With both flags set the pressed look, 2, wins; highlighting shows only on a button that is
    // not pressed.
    struct CASE {
        int pressed, highlighted, look;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 1, 2}, {1, 0, 2}};
    for (const CASE& c : cases) {
        button->pressed = c.pressed;
        button->highlighted = c.highlighted;
        button->Draw(MATRIX4::Identity, 1);
        EXPECT_EQ(LastLook(), c.look) << c.pressed << c.highlighted;
    }
}

TEST_F(ButtonsTest, SelectingARadioButtonClearsOnlyItsOwnGroup) {
    auto first = Make<UIRadioBitmapButton>({{"RadioGroupID", "a"}}, "first");
    auto second = Make<UIRadioBitmapButton>({{"RadioGroupID", "a"}, {"RadioButtonPressed", "1"}}, "second");
    auto third = Make<UIRadioBitmapButton>({{"RadioGroupID", "b"}, {"RadioButtonPressed", "1"}}, "third");
    auto upper = Make<UIRadioBitmapButton>({{"RadioGroupID", "A"}, {"RadioButtonPressed", "1"}}, "upper");
    // The button "upper" was created pressed after this one, in group "A"; that must not have
    // cleared group "a", as group names differ by case.
    ASSERT_EQ(second->selected, 1);

    // The click has to clear the second button, while the third and the upper one, in groups "b"
    // and "A", stay selected.
    first->OnClick();
    EXPECT_EQ((std::vector<int>{first->selected, second->selected, third->selected, upper->selected}),
              (std::vector<int>{1, 0, 1, 1}));
    EXPECT_EQ(GUI_TEST::Stored(*first, "RadioButtonPressed"), "");  // the click stores nothing

    // Clearing the selected button by parameter selects no other, so group "a" ends with none.
    first->SetTextParameter("RadioButtonPressed", "0");
    EXPECT_EQ((std::vector<int>{first->selected, second->selected, third->selected, upper->selected}),
              (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(ButtonsTest, ACheckBoxWritesAndReadsItsVariablesButNeverRunsCommands) {
    // The pattern also matches the command btntest_run, which lets the count at the end show that
    // it was left out.
    auto box = Make<UIBitmapCheckBox>({{"onCheckChanged", "btntest_*"},
                                       {"color0", "(0,0,0)"},
                                       {"color1", "(1,0,0)"},
                                       {"color2", "(2,0,0)"},
                                       {"color3", "(3,0,0)"}});
    box->OnClick();
    EXPECT_EQ(box->checked, 1);
    EXPECT_EQ((std::vector<int>{g_flagA, g_flagB}), (std::vector<int>{1, 1}));
    box->Draw(MATRIX4::Identity, 1);
    // The look is 2 for checked plus 1 for highlighted: 2 here, then 1 when unchecked and
    // highlighted, then 3 for both.
    EXPECT_EQ(LastLook(), 2);

    box->OnClick();
    EXPECT_EQ((std::vector<int>{g_flagA, g_flagB}), (std::vector<int>{0, 0}));
    box->highlighted = 1;
    box->Draw(MATRIX4::Identity, 1);
    EXPECT_EQ(LastLook(), 1);

    // The variables change without a click, so Draw itself must read them back, and it stores
    // "Checked" as well.
    g_flagA = g_flagB = 1;  // set elsewhere: shown in the next frame
    box->Draw(MATRIX4::Identity, 1);
    EXPECT_EQ(box->checked, 1);
    EXPECT_EQ(LastLook(), 3);
    EXPECT_EQ(GUI_TEST::Stored(*box, "Checked"), "1");
    EXPECT_EQ(g_commandRuns, 0);
}

TEST_F(ButtonsTest, AVariableReading1InsteadOfTrueIsUncheckedAndWrittenBack0) {
    auto box = Make<UIBitmapCheckBox>({{"onCheckChanged", "btnnum_*"}, {"Checked", "1"}});
    // Creating the box with "Checked" already writes the variable, before any click or draw.
    EXPECT_EQ(g_number, 1);
    box->Draw(MATRIX4::Identity, 1);
    // The numeric variable reads back as "1", not "true". Draw takes that as unchecked and writes
    // the new state out, which turns the 1 into 0.
    EXPECT_EQ(box->checked, 0);
    EXPECT_EQ(g_number, 0);
}

}  // namespace
