/*
 * Checks how the text of a dialog description turns into a dialog with its controls. The tests
 * pass their text through Read to the description reader, then compare fields of the dialog and of
 * the controls found in it with expected values. Defines, number limits, escapes, nested controls
 * and the exact wording of fatal errors are covered. A recording host is set up before the
 * dialogs, and the tokenizer is tested alone without either.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/controls/button_spinner.h"
#include "dialogs/controls/check_boxes.h"
#include "dialogs/controls/edit_boxes.h"
#include "dialogs/controls/group_box.h"
#include "dialogs/controls/scrollers.h"
#include "dialogs/controls/sliders.h"
#include "dialogs/controls/tab_control.h"
#include "dialogs/description_reader.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/static_text.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/tests/fatal_catcher.h"
#include "files/text_buffer.h"

namespace {

using UI_TESTING::RECORDING_HOST;

// The text with each newline turned into the line files' terminator.
void Read(UI::DIALOG& dialog, const std::string& text) {
    // Works on a copy, so the caller's text keeps its newlines. The size given to the reader
    // counts the terminators too: "Dialog D\nEndDialog\n" is passed as 19 bytes holding two lines.
    std::string lines = text;
    for (char& c : lines)
        if (c == '\n')
            c = '\0';
    // Declared after lines, so the pointer handed over stays valid for as long as the reader
    // exists.
    GAME::TEXT_READER reader;
    reader.SetPlain(lines.data(), static_cast<int>(lines.size()));
    UI::ReadDialogDescription(dialog, reader);
}

UI::RECT RectOf(const UI::BASE_CNTR& c) {
    return UI::RECT{c.left, c.top, c.right, c.bottom};
}

bool Same(const UI::RECT& a, const UI::RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(DescriptionFile, DefinesAndKeys) {
    // Each text is read into a dialog named D, and rect is what its Position line must give. A
    // block for another name does not fill D, yet a define inside it is kept. Of two defines with
    // one name the first counts, so POS stays 1,2,3,4. Where the define is named pos, the word POS
    // finds nothing and the edges are four zeros. In the last case -9999999999 and 2147483647 come
    // out as minus and plus kArgIntLimit, while 130 and 10 pass unchanged.
    struct CASE {
        const char* what;
        const char* text;
        UI::RECT rect;
    } cases[] = {
        {"define expands into arguments",
         "#define POS 10,20,110,40\nDialog D\nPosition POS\nEndDialog\n",
         {10, 20, 110, 40}},
        {"first define wins",
         "#define POS 1,2,3,4\n#define POS 5,6,7,8\nDialog D\nPosition POS\nEndDialog\n",
         {1, 2, 3, 4}},
        {"define in another block applies later",
         "Dialog OTHER\n#define P (7,8,9,10)\nEndDialog\nDialog D\nPosition P\nEndDialog\n",
         {7, 8, 9, 10}},
        {"lower-case keywords", "dialog d\nposition (3, 4, 5, 6)\nenddialog\n", {3, 4, 5, 6}},
        {"keys after the block are not read",
         "Dialog D\nPosition 1 1 2 2\nEndDialog\nPosition 5 5 6 6\n",
         {1, 1, 2, 2}},
        {"empty and delimiter-only lines",
         "\n  ,,()\nDialog D\n\n\t\nPosition 1 2 3 4\nEndDialog\n",
         {1, 2, 3, 4}},
        {"define names are case-sensitive",
         "#define pos 1,2,3,4\nDialog D\nPosition POS\nEndDialog\n",
         {0, 0, 0, 0}},
        {"numbers past the bounds are held at them, so no sum of them overflows",
         "Dialog D\nPosition 130 -9999999999 2147483647 10\nEndDialog\n",
         {130, -UI::kArgIntLimit, UI::kArgIntLimit, 10}},
    };
    for (const CASE& c : cases) {
        RECORDING_HOST host;
        // A new dialog for each case, so a rectangle set by one text cannot show up in the next.
        // Its name selects the block, and the match ignores case, as "dialog d" also fills D.
        auto* dialog = new UI::DIALOG("D");
        Read(*dialog, c.text);
        EXPECT_TRUE(Same(RectOf(*dialog), c.rect)) << c.what << ": " << dialog->left << " " << dialog->top
                                                   << " " << dialog->right << " " << dialog->bottom;
    }
}

TEST(DescriptionFile, EscapedCommaStaysInOneArgument) {
    RECORDING_HOST host;
    auto* dialog = new UI::DIALOG("D");
    // The backslash keeps the comma from splitting the argument and is itself dropped, while ^
    // becomes a space, so a\,b^c arrives as "a,b c".
    Read(*dialog, "Dialog D\nNewControl STATIC_TEXT label\nTextString a\\,b^c\nEndControl\nEndDialog\n");
    // Looked up as LABEL though the text says label: control names match without regard to case.
    auto* label = dynamic_cast<UI::STATIC_TEXT*>(dialog->FindControl("LABEL"));
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->text.c_str(), "a,b c");
    // A control made by NewControl belongs to the dialog, unlike the member control of the next
    // test, whose owned stays 0.
    EXPECT_EQ(label->owned, 1);
}

TEST(DescriptionFile, ControlsAndTheirKeys) {
    RECORDING_HOST host;
    auto* dialog = new UI::DIALOG("D");
    // Made before the read, so that "Control OK" finds it in the dialog under the name ok. It
    // takes index 0, and the control made by newcontrol follows at index 1.
    auto* member = new UI::BUTTON_TEXTURED_UP_REACTION("ok");
    Read(*dialog,
         "Dialog D\n"
         "BorderColorDrawFocus 255 0 0 128\n"
         "newcontrol button_textured_up_reaction\n"
         "Texture a^b.tga \\  0 0 200/256 1/0 64\n"
         "EndControl\n"
         "Control OK\n"
         "Color 255 0 0\n"
         "PriorityTab 3\n"
         "TexturePressed p.tga\n"
         "Alignment AL_RIGHT\n"
         "EndControl\n"
         "EndDialog\n");
    // The fourth number is the alpha and goes into the top byte: 128 is 0x80 and the red 255 is
    // 0xFF.
    EXPECT_EQ(dialog->focusColour, 0x80FF0000u);
    ASSERT_EQ(dialog->controls.Count(), 2);
    auto* unnamed = dynamic_cast<UI::BUTTON_TEXTURED_UP_REACTION*>(dialog->controls[1]);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_STREQ(unnamed->background.file.c_str(), "a b.tga");
    // A lone backslash in the place of the second file name means that there is no alpha file.
    EXPECT_STREQ(unnamed->background.alphaFile.c_str(), "");
    // Texture coordinates may be written as fractions: 200/256 is 0.78125.
    EXPECT_FLOAT_EQ(unnamed->background.rightU, 0.78125f);
    // A zero denominator reads as 0.
    EXPECT_FLOAT_EQ(unnamed->background.bottomV, 0.0f);
    // The single number after the coordinates is an alpha over white: 64 is 0x40.
    EXPECT_EQ(unnamed->background.colour, 0x40FFFFFFu);
    // Three numbers leave the alpha out, and it then counts as 255.
    EXPECT_EQ(member->colour, 0xFFFF0000u);
    EXPECT_EQ(member->tabPriority, 3);
    EXPECT_STREQ(member->pressedTexture.file.c_str(), "p.tga");
    EXPECT_EQ(member->alignment, UI::kAlignRight);
    EXPECT_EQ(member->owned, 0);
    // Closing comes before the delete, since until then the dialog's list still points at member.
    UI::CloseAllDialogs();
    // The dialog left its member control to the test that made it.
    delete member;
}

TEST(DescriptionFile, FatalErrors) {
    struct CASE {
        const char* text;
        // Compared whole, so the newline at the end of the first message and the two spaces after
        // Control in the second belong to the expected text. The descriptions stop at the faulty
        // line, as nothing after it is needed to raise the error.
        const char* message;
    } cases[] = {
        {"Dialog D\nNewControl SPINNING_WHEEL\n", "incorrect type of reading control: SPINNING_WHEEL\n"},
        {"Dialog D\nControl ghost\n", "Control  ghost not exist in dialog"},
        {"Dialog D\nNewControl STATIC_TEXT t\nAlignment AL_MIDDLE\n",
         "Unknown parameter after directive \"Alignment\""},
    };
    for (const CASE& c : cases) {
        RECORDING_HOST host;
        auto* dialog = new UI::DIALOG("D");
        // CatchFatal runs the read and hands back what the fatal error reported, so the loop can
        // go on to the next case.
        const SERVICES_TESTING::FATAL_REPORT report =
            SERVICES_TESTING::CatchFatal([&] { Read(*dialog, c.text); });
        EXPECT_EQ(report.message, c.message);
    }
}

TEST(DescriptionFile, MissingFileIsFatal) {
    RECORDING_HOST host;
    auto* dialog = new UI::DIALOG("D");
    const SERVICES_TESTING::FATAL_REPORT report =
        SERVICES_TESTING::CatchFatal([&] { dialog->LoadFromFile("Nowhere_dlg.txt"); });
    EXPECT_EQ(report.message, "File Dlgs\\Nowhere_dlg.txt not exists");
}

TEST(DescriptionFile, TokenizerIsReentrant) {
    // The two are stepped in turn, and each must keep its own place, which strtok with its one
    // hidden position could not do. After b has been read, a still goes on to "two" and then gives
    // nullptr at the end of its text.
    UI::TOKENIZER a("one two");
    UI::TOKENIZER b("three");
    EXPECT_STREQ(a.Next(UI::kTokenDelimiters, true), "one");
    EXPECT_STREQ(b.Next(UI::kTokenDelimiters, true), "three");
    EXPECT_STREQ(a.Next(UI::kTokenDelimiters, true), "two");
    EXPECT_EQ(a.Next(UI::kTokenDelimiters, true), nullptr);
    // With false as the second argument the backslash is left in the token, but the comma after it
    // still does not split.
    UI::TOKENIZER kept("a\\,b");
    EXPECT_STREQ(kept.Next(UI::kTokenDelimiters, false), "a\\,b");
}

}  // namespace

namespace {

// Every control kind of the toolkit is made by its type keyword, with its keys.
TEST(DescriptionFile, TheTypeKeywordsMakeEveryControlKind) {
    RECORDING_HOST host;
    auto* dialog = new UI::DIALOG("D");
    // A control's keys run up to its EndControl. The scroller nests NewButtonUp and so takes two
    // of them, one for the button and one for itself. PressReactionTime stands inside the button's
    // part and therefore lands on upButton.
    Read(*dialog,
         "Dialog D\n"
         "NewControl EDIT_BOX Name\nPosition 10 10 200 30\nMaxStringLength 4\nOnlyAsciiImeInput\nEndControl\n"
         "NewControl CHECK_BOX Check\nCheckColorNumber 3\nEndControl\n"
         "NewControl RADIO_BUTTONS Radio\nButton 10 100 30 120\nButton 40 100 60 120\nEndControl\n"
         "NewControl GROUP_BOX Group\nTextString A^group\nEndControl\n"
         "NewControl BUTTON_SPINNER Spin\nPressPauseTime 300\nPressRunTime 50\nEndControl\n"
         "NewControl VERTICAL_SCROLLER Scroll\nPosition 400 10 415 209\nNewButtonUp\nPressReactionTime 70\n"
         "EndControl\nEndControl\n"
         "NewControl SLIDER_VERTICAL Slide\nScrollRange 0 10\nPageLength 3\nEndControl\n"
         "NewControl PROGRESS_BAR Bar\nProgressRange 0 5\nEndControl\n"
         "NewControl TAB_CONTROL Tabs\nItems one two^words\nItems three\nEndControl\n"
         "NewControl SIMPLE_EDIT_BOX Simple\nEndControl\nNewControl DIGITAL_EDIT_BOX Digits\nEndControl\n"
         "NewControl SIMPLE_DIGITAL_EDIT_BOX SimpleDigits\nEndControl\n"
         "NewControl SLIDER_HORIZONTAL Across\nEndControl\n"
         "EndDialog\n");
    auto* edit = dynamic_cast<UI::EDIT_BOX*>(dialog->FindControl("Name"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength, 4);
    // The keyword takes no argument; its presence alone sets the flag.
    EXPECT_EQ(edit->onlySingleByte, 1);
    EXPECT_EQ(dynamic_cast<UI::CHECK_BOX*>(dialog->FindControl("Check"))->checkColour, 3);
    EXPECT_EQ(dynamic_cast<UI::RADIO_BUTTONS*>(dialog->FindControl("Radio"))->buttons.Count(), 2);
    EXPECT_STREQ(dynamic_cast<UI::GROUP_BOX*>(dialog->FindControl("Group"))->caption.GetText().c_str(),
                 "A group");
    EXPECT_EQ(dynamic_cast<UI::BUTTON_SPINNER*>(dialog->FindControl("Spin"))->firstDelay, 300);
    auto* scroller = dynamic_cast<UI::VERTICAL_SCROLLER*>(dialog->FindControl("Scroll"));
    ASSERT_NE(scroller, nullptr);
    ASSERT_NE(scroller->upButton, nullptr);
    EXPECT_EQ(scroller->upButton->reactionTime, 70);
    EXPECT_EQ(dynamic_cast<UI::SLIDER_BASE*>(dialog->FindControl("Slide"))->maximum, 10);
    EXPECT_EQ(dynamic_cast<UI::PROGRESS_BAR*>(dialog->FindControl("Bar"))->maximum, 5);
    auto* tabs = dynamic_cast<UI::TAB_CONTROL*>(dialog->FindControl("Tabs"));
    ASSERT_NE(tabs, nullptr);
    // A second Items line adds to the first instead of replacing it, and ^ joins words, which
    // gives "one", "two words" and "three".
    ASSERT_EQ(tabs->items.Count(), 3);
    EXPECT_STREQ(tabs->items[1].caption.c_str(), "two words");
    // These four are described without keys, so being found is the whole check that their keywords
    // made a control.
    for (const char* name : {"Simple", "Digits", "SimpleDigits", "Across"})
        EXPECT_NE(dialog->FindControl(name), nullptr) << name;
    // The dialog draws them all and closes with its members.
    UI::ProcessDialogs();
    UI::CloseAllDialogs();
}

}  // namespace
