// Text holders, static and multi-line texts, editable and chat lines.

#include <gtest/gtest.h>

#include "controls_test.h"
#include "gui/widgets/editable_text.h"
#include "gui/widgets/static_texts.h"

namespace {

using GUI::UIEditableText;
using GUI::UITextHolder;

// The tests look at a control from two sides: the text and caret in its holder, and the runs it
// draws.
class TextControlsTest : public GUI_TEST::CONTROLS_TEST {
protected:
    static std::vector<std::string> DrawnTexts() {
        std::vector<std::string> texts;
        // Copies the texts in drawing order and leaves the recorded runs alone, so a test that
        // draws twice must clear them in between.
        for (const auto& run : GUI_TEST::ControlRuns()) texts.push_back(run.text);
        return texts;
    }
};

// The marker "^c;" is put into the text at the caret. With room for 5 characters and the caret at
// 12, the shown part starts at 12 - 5 = 7, the letter h. Only the front is cut here; the text
// after the caret stays whole.
TEST_F(TextControlsTest, TheShownTextFollowsTheCaretAndTheAsteriskMode) {
    UITextHolder holder;
    holder.text = "abcdefghijklmnopqrst";
    holder.maxChars = 5;
    holder.caret = 12;
    EXPECT_EQ(std::string(holder.ShownText().c_str()), "hijkl^c;mnopqrst");
    // The start is remembered between calls and moves only when the caret leaves the shown part.
    EXPECT_EQ(holder.firstShown, 7);
    holder.caret = 3;  // before the shown part: the shown part starts at the caret
    EXPECT_EQ(std::string(holder.ShownText().c_str()), "^c;defghijklmnopqrst");

    // Zero means no limit, so the text is shown from its beginning.
    holder.maxChars = 0;
    holder.caret = 40;  // pulled back to the end and kept there
    EXPECT_EQ(std::string(holder.ShownText().c_str()), "abcdefghijklmnopqrst^c;");
    EXPECT_EQ(holder.caret, 20);

    holder.text = "abc";
    // A negative caret means none, and no marker is added. Each character then becomes one
    // asterisk.
    holder.caret = -1;
    holder.asteriskMode = 1;
    EXPECT_EQ(std::string(holder.ShownText().c_str()), "***");
}

// The number at the end of a key belongs to its name, and upper or lower case makes no difference.
// A value that cannot be read leaves the style as it was.
TEST_F(TextControlsTest, TextParametersTakeTheirSuffixAndKeepValuesOnMalformedTexts) {
    GCPTR<GUI::UIStaticText> text = Make<GUI::UIStaticText>({{"COLOR0", "0xff8000"},
                                                             {"FontSize0", "2.5"},
                                                             {"halignment0", "right"},
                                                             {"valignment0", "middle"},
                                                             {"border0", "(0.1,0.2,0)"},
                                                             {"font", "other"}});
    // A reference into the live holder, so the later Set calls show through it without fetching
    // the style again.
    const RENDER_TEXT::TEXT_STYLE& style = text->holder.style;
    // The digits are read in pairs as red, green and blue: ff, 80 and 00 give 1, 128 / 255 and 0.
    EXPECT_EQ((std::vector<float>{style.red, style.green, style.blue}),
              (std::vector<float>{1, 128 / 255.0f, 0}));
    EXPECT_EQ(style.size, 2.5f);
    EXPECT_EQ(style.horizontal, 3);
    EXPECT_EQ(style.vertical, 0);   // unknown alignment
    EXPECT_EQ(style.aspect, 0.7f);  // the values after a reset
    EXPECT_EQ(style.fixedSize, 1);
    EXPECT_EQ(text->holder.fontName, "test");  // "font" without the suffix is not a key
    Set(*text, "color0", "0x0ff8000");         // nine characters: not hexadecimal, and not "(r,g,b)"
    EXPECT_EQ(style.red, 1.0f);
    Set(*text, "Font0", "other");
    EXPECT_EQ(text->holder.fontName, "other");

    Set(*text, "text0", "hi");
    text->Draw(MATRIX4::Identity, 1);
    ASSERT_EQ(DrawnTexts(), (std::vector<std::string>{"hi"}));
    const RENDER_TEXT::TEXT_RECT& rect = GUI_TEST::ControlRuns()[0].rect;
    // The text is aligned right, so only bounds are checked: it starts inside the window and not
    // left of -1 + 0.1, the left border.
    EXPECT_LE(rect.left, 1.0f);
    EXPECT_GE(rect.left, -0.9f - 1e-5f);  // inside the left margin
}

// Lines are taken from "text1" upward until a number is missing, so "three" is not reached until
// "text2" exists. After a draw, "text0" holds the last line drawn.
TEST_F(TextControlsTest, AMultilineTextStopsAtTheFirstMissingNumber) {
    auto text = Make<GUI::UIMultilineStaticText>({{"text1", "one"}, {"text3", "three"}});
    text->Draw(MATRIX4::Identity, 1);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"one"}));
    EXPECT_EQ(GUI_TEST::Stored(*text, "text0"), "one");

    Set(*text, "text2", "two");
    // Without this the runs of the first draw would be counted again.
    GUI_TEST::ControlRuns().clear();
    text->Draw(MATRIX4::Identity, 1);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(GUI_TEST::Stored(*text, "text0"), "three");
}

TEST_F(TextControlsTest, TypingEditsTheTextAndRefusesWhatItDoesNotTake) {
    auto edit = Make<UIEditableText>({{"text0", "ab"}});
    GUI::SetKeyboardFocus(GCPTR<GUI::UIWND>(edit.Get()));
    // Focus puts the caret far past the end; the first edit pulls it back to the length of the
    // text, so 'z' lands at 2 and leaves the caret at 3.
    EXPECT_EQ(edit->holder.caret, 1000);
    // One editing session, each row working on the text and caret of the row before. An answer of
    // 0 means the key was not taken, so Enter (13), Tab (9) and Page Down remain for others to
    // handle.
    struct CASE {
        int code;
        int answer;
        const char* text;
        int caret;
    } cases[] = {
        {'z', 1, "abz", 3},
        {'{', 0, "abz", 3},
        {13, 0, "abz", 3},
        {9, 0, "abz", 3},
        {GUI::kCodeHome, 1, "abz", 0},
        {GUI::kCodeBackspace, 1, "abz", 0},  // at position 0: taken, nothing changes
        {GUI::kCodeDelete, 1, "bz", 0},
        {GUI::kCodeRight, 1, "bz", 1},
        {' ', 1, "b z", 2},
        {GUI::kCodeEnd, 1, "b z", 3},
        {GUI::kCodeBackspace, 1, "b ", 2},
        {GUI::kCodePageDown, 0, "b ", 2},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(edit->OnChar(c.code), c.answer) << c.code;
        // The stored parameter and the holder must change together, as either may be read later.
        EXPECT_EQ(GUI_TEST::Stored(*edit, "text0"), c.text) << c.code;
        EXPECT_EQ(edit->holder.text, c.text) << c.code;
        EXPECT_EQ(edit->holder.caret, c.caret) << c.code;
    }
}

TEST_F(TextControlsTest, EscapeRestoresTheTextAndEnterConfirmsIt) {
    auto edit = Make<UIEditableText>({{"text0", "old"},
                                      {"onEditCancelled", GUI_TESTING::kLogEvent},
                                      {"onEditConfirmed", GUI_TESTING::kLogEvent}});
    // A second reference to the same object, in the type the focus functions take.
    GCPTR<GUI::UIWND> window(edit.Get());
    GUI::SetKeyboardFocus(window);
    edit->OnChar('x');
    EXPECT_EQ(edit->OnKey(GUI::kKeyEscape, 1, 1), 0);  // with Shift
    // Cancelling waits for the release of the key, though the press is already answered with 1 as
    // taken.
    EXPECT_EQ(edit->OnKey(GUI::kKeyEscape, 0, 0), 1);  // the press does nothing
    EXPECT_EQ(edit->holder.text, "oldx");
    EXPECT_EQ(edit->OnKey(GUI::kKeyEscape, 0, 1), 1);
    EXPECT_EQ(edit->holder.text, "old");
    // Cancelling also takes the caret away and gives up the keyboard focus; then the event runs.
    EXPECT_EQ(edit->holder.caret, -1);
    EXPECT_EQ(GUI::GetKeyboardFocus().Get(), nullptr);
    EXPECT_EQ(GUI_TESTING::Log(), (std::vector<std::string>{"event 1"}));

    GUI::SetKeyboardFocus(window);
    EXPECT_EQ(edit->holder.caret, 4);  // kept while unfocused
    // The kept caret 4 lies past the end of the restored "old", so it is pulled back and the
    // character is appended.
    edit->OnChar('!');
    EXPECT_EQ(edit->OnKey(GUI::kKeyEnter + 256, 0, 1), 1);  // the keypad Enter
    // The confirmed text becomes the saved one, which replaces "old" as the text to go back to.
    EXPECT_EQ(edit->savedText, "old!");
    EXPECT_EQ(GUI_TESTING::Log(), (std::vector<std::string>{"event 1", "event 1"}));
}

// Only the four arrows are given up, with the caret left where it is; other editing keys such as
// Home still work.
TEST_F(TextControlsTest, AChatLineLeavesTheArrowsToItsHost) {
    auto chat = Make<GUI::UIChatEditableText>({{"text0", "hello"}});
    chat->holder.caret = 2;
    for (int code : {GUI::kCodeLeft, GUI::kCodeRight, GUI::kCodeUp, GUI::kCodeDown}) {
        EXPECT_EQ(chat->OnChar(code), 0) << code;
        EXPECT_EQ(chat->holder.caret, 2);
    }
    EXPECT_EQ(chat->OnChar(GUI::kCodeHome), 1);
    EXPECT_EQ(chat->holder.caret, 0);
    EXPECT_EQ(chat->GetTypeName(), "GUI_CHAT_EDITABLETEXT8");
}

}  // namespace
