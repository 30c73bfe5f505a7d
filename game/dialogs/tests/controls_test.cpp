/*
 * Checks labels and buttons at the level of what they draw and when they click. Each test installs
 * its own recording host first and then a dialog covering the screen, since the controls need
 * both. Drawing is judged from the host's log or the sprite batch, and clicking from a counter in
 * a button subclass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/static_text.h"
#include "dialogs/testing/recording_toolkit_host.h"

namespace {

using UI_TESTING::RECORDING_HOST;

// Counts the clicks that get through, at a fixed place from 100,100 to 199,130, so that 150,110 is
// inside and 50,50 outside.
class COUNTING_BUTTON : public UI::BUTTON_UP_REACTION {
public:
    COUNTING_BUTTON() : BUTTON_UP_REACTION(UI::RECT{100, 100, 199, 130}, 1) { owned = 1; }
    int OnClick() override {
        ++clicks;
        return 1;
    }
    int clicks = 0;
};

TEST(StaticText, IndentCountsOnlyForLeftAlignment) {
    RECORDING_HOST host;
    auto* dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    auto* text = new UI::STATIC_TEXT(UI::RECT{100, 100, 300, 120}, 1);
    text->owned = 1;
    text->SetText("hi");
    text->indent = 10;
    dialog->Process(1);
    // The text starts at 100 + 2 + indent 10 = 112.
    EXPECT_EQ(host.Lines("text"), std::vector<std::string>{"text 1 0 112 106 hi"});
    host.log.clear();
    text->alignment = UI::kAlignRight;
    // "hi" is 16 wide and its last pixel is 298, so it starts at 283. The indent of 10 no longer
    // plays a part.
    dialog->Process(1);
    // The box runs from 102 to 102 + (298 - 102): the text ends at its right.
    EXPECT_EQ(host.Lines("text"), std::vector<std::string>{"text 1 0 283 106 hi"});
}

TEST(TexturedButton, StatePriorityPressedNotActiveLit) {
    RECORDING_HOST host;
    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    // Made on the stack after the host, so it is gone before the host resets the toolkit.
    UI::BUTTON_TEXTURED button(UI::RECT{0, 0, 99, 30}, 1);
    button.fontNumber = 1;
    button.litFont = 5;
    button.pressed = 1;
    button.lit = 1;
    // Pressed ranks above lit, but no pressed font is set yet, so the lit font is used; once one
    // is set it wins.
    EXPECT_EQ(button.GetFontNumber(), 5);
    button.pressedFont = 6;
    EXPECT_EQ(button.GetFontNumber(), 6);
    button.pressed = 0;
    button.notActiveFont = 7;
    button.Enable(0);
    EXPECT_EQ(button.GetFontNumber(), 7);
    EXPECT_EQ(button.lit, 0);
    button.Enable(1);
    // Disabling cleared the lit state and enabling does not bring it back, so the font falls to
    // the normal 1.
    EXPECT_EQ(button.lit, 0);
    EXPECT_EQ(button.GetFontNumber(), 1);
}

TEST(TexturedButton, StateTexturesOnlyReplaceANormalTexture) {
    RECORDING_HOST host;
    auto* dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    dialog->colour = 0;
    dialog->cursor.visible = 0;
    auto* button = new UI::BUTTON_TEXTURED(UI::RECT{0, 0, 99, 30}, 1);
    button->owned = 1;
    button->pressedTexture.file = "pressed.tga";
    button->pressed = 1;
    dialog->Process(1);
    EXPECT_EQ(host.Count("load"), 0);
    button->background.file = "normal.tga";
    dialog->Process(1);
    // The log was never cleared, so this one line covers both passes: nothing was loaded while the
    // normal texture was missing, and afterwards only the pressed one.
    EXPECT_EQ(host.Lines("load"), std::vector<std::string>{"load pressed.tga|"});
}

TEST(Buttons, LeavingClearsThePressSoReenteringDoesNotClick) {
    RECORDING_HOST host;
    auto* dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    auto* button = new COUNTING_BUTTON();
    (void)dialog;
    host.MoveMouse(150, 110);
    host.Key(250, 1);
    UI::ProcessDialogs();
    EXPECT_EQ(button->pressed, 1);
    host.MoveMouse(50, 50);
    UI::ProcessDialogs();
    EXPECT_EQ(button->pressed, 0);
    // The return and the release reach the toolkit in the same pass, so only the cleared press
    // keeps this from being a click. The full press and release that follow show the button still
    // works.
    host.MoveMouse(150, 110);
    host.Key(250, 0);
    UI::ProcessDialogs();
    EXPECT_EQ(button->clicks, 0);
    host.Key(250, 1);
    UI::ProcessDialogs();
    host.Key(250, 0);
    UI::ProcessDialogs();
    EXPECT_EQ(button->clicks, 1);
}

TEST(Buttons, EnterAndSpaceClickOnlyWithTabNavigation) {
    RECORDING_HOST host;
    auto* dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    auto* button = new COUNTING_BUTTON();
    dialog->SetFocus(button);
    host.Char(13);
    host.Char(32);
    host.Key(28, 1);
    UI::ProcessDialogs();
    // The characters 13 and 32 give one click each; the key event 28 adds none.
    EXPECT_EQ(button->clicks, 2);
    dialog->tabNavigation = 0;
    host.Char(13);
    UI::ProcessDialogs();
    EXPECT_EQ(button->clicks, 2);
}

TEST(Buttons, OnePixelBorderBandsAreOnePixelWide) {
    RECORDING_HOST host;
    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    UI::BUTTON button(UI::RECT{100, 100, 199, 130}, 1);
    button.DrawBorder();
    ASSERT_EQ(UI::SpriteBatch().Count(), 48);
    const float width = UI::SpriteBatch()[2].x - UI::SpriteBatch()[0].x;
    // The 800 pixels span 2 units of x, so one unit is 400 pixels and a one-pixel band is 0.0025
    // wide.
    EXPECT_NEAR(width * 400.0f, 1.0f, 0.01f);
    // Raised: light on the left, dark on the right.
    EXPECT_EQ(UI::SpriteBatch()[0].color, button.lightColour);
    EXPECT_EQ(UI::SpriteBatch()[24].color, button.darkColour);
    // The border was drawn outside a dialog pass, so its vertices are still waiting and would
    // otherwise stay in the shared batch.
    UI::ClearSpriteBatch();
}

}  // namespace
