/*
 * Checks the wizard's message box with one or two buttons. A new box puts itself on the dialog
 * stack, and the player's choice is left in one program-wide answer, which is read after the box
 * has closed.
 */
#include "arena_setup/wizard/na_message_box.h"

#include <gtest/gtest.h>

#include "arena_setup/tests/arena_setup_fixture.h"
#include "dialogs/dialog_stack.h"

namespace {

class NaMessageBox : public ARENA_SETUP_TESTS::ARENA_SETUP_FIXTURE {};

TEST_F(NaMessageBox, ButtonsAnswerTheirNumberAndAnEmptySecondCaptionGivesOne) {
    const struct {
        const char* second;
        bool two;
    } cases[] = {{"", false}, {nullptr, false}, {"No", true}};
    for (const auto& c : cases) {
        // A leftover answer from an earlier box; if it were kept, a caller could take it for the
        // new one.
        UI::MessageDialogAnswer() = 7;
        auto* box = new UI::NA_VARIABLE_DIALOG("Question", "Yes", c.second);
        EXPECT_EQ(UI::MessageDialogAnswer(), 0) << "opening resets the answer";
        EXPECT_EQ(box->colour, 0xFF969682u);
        ASSERT_NE(box->firstButton, nullptr);
        EXPECT_NE(dynamic_cast<UI::NA_BUTTON_SPEC_100x31*>(box->firstButton), nullptr);
        EXPECT_EQ(box->secondButton != nullptr, c.two);
        // Presses the last button there is: the second answers 2, a lone first one answers 1.
        auto* pressed = dynamic_cast<UI::BUTTON*>(c.two ? box->secondButton : box->firstButton);
        ASSERT_NE(pressed, nullptr);
        EXPECT_EQ(pressed->OnClick(), 0) << "a button closes the box";
        EXPECT_EQ(UI::MessageDialogAnswer(), c.two ? 2 : 1);
        UI::CloseAllDialogs();
    }
}

TEST_F(NaMessageBox, EmptyLinesAreDroppedAndEscapeLeavesTheBoxOpen) {
    // Two line breaks in a row enclose an empty line, which is not kept.
    auto* box = new UI::NA_VARIABLE_DIALOG("first\n\nsecond", "OK", "");
    ASSERT_EQ(box->lines.Count(), 2);
    EXPECT_STREQ(box->lines[0].c_str(), "first");
    EXPECT_STREQ(box->lines[1].c_str(), "second");
    EXPECT_NE(box->OnKeyDown(27, 0), 0);
    // Gives the stack a chance to carry out a close, so that finding the box still on top proves
    // Escape asked for none.
    UI::ProcessDialogs();
    EXPECT_EQ(UI::TopDialog(), box);
    EXPECT_EQ(UI::MessageDialogAnswer(), 0);
}

}  // namespace
