// The edit line model: number filters, focus and selection, the key table,
// the clipboard and the edit menu's enable rules.

#include <gtest/gtest.h>

#include <string>

#include "base/types/win_edit_line.h"
#include "fake_controls.h"

namespace {

using OTI::WinEditLine;
namespace VK = OTI::VK;

// Place comes before SetText because the mode it sets decides which characters SetText keeps. The
// box is 200 by 18 at the origin.
WinEditLine Line(int mode, const char* text = "") {
    WinEditLine line;
    line.Place(mode, 0, 0, 200, 18);
    line.SetText(text);
    return line;
}

// Expects kChanged for every character, including those the filter drops, so that result does not
// prove the text grew. The cast keeps codes above 127 from becoming negative.
void Type(WinEditLine& line, const char* text) {
    for (const char* p = text; *p != '\0'; ++p)
        EXPECT_EQ(line.OnChar(static_cast<unsigned char>(*p)), WinEditLine::kChanged);
}

TEST(WinEditLineTest, NumberFiltersKeepWhatTheModeAllows) {
    struct CASE {
        int mode;
        const char* typed;
        const char* expected;
    };
    // A minus sign is kept only at the start, so "1a-2" gives 12. In decimal mode a comma turns
    // into a point and a second separator is dropped: "3,14.5" gives 3.145.
    const CASE cases[] = {
        {WinEditLine::MODE_INTEGER, "1a-2", "12"},      {WinEditLine::MODE_INTEGER, "-5", "-5"},
        {WinEditLine::MODE_DECIMAL, "3,14.5", "3.145"}, {WinEditLine::MODE_DECIMAL, "-.5x", "-.5"},
        {WinEditLine::MODE_ANY, "a,b -c", "a,b -c"},
    };
    for (const CASE& c : cases) {
        WinEditLine line = Line(c.mode);
        line.OnSetFocus();
        Type(line, c.typed);
        EXPECT_STREQ(line.GetText().c_str(), c.expected) << c.typed;
        // The caret must follow the filtered text: if it also advanced for dropped characters, it
        // would stand past the end.
        EXPECT_EQ(line.Caret(), static_cast<int>(std::string(c.expected).size())) << c.typed;
        // Set text passes the same filter.
        WinEditLine set = Line(c.mode, c.typed);
        EXPECT_STREQ(set.GetText().c_str(), c.expected) << c.typed;
    }
}

TEST(WinEditLineTest, FocusSelectsAllAndTheNextCharacterReplacesIt) {
    WinEditLine line = Line(WinEditLine::MODE_ANY, "hello");
    EXPECT_EQ(line.OnSetFocus(), 0);
    EXPECT_EQ(line.SelectionStart(), 0);
    EXPECT_EQ(line.SelectionEnd(), 5);
    EXPECT_EQ(line.Caret(), 5);
    // The key message and the character message arrive separately. The key deletes the selected
    // "hello" yet returns 0, and the character that follows inserts the x and reports the change.
    EXPECT_EQ(line.OnKeyDown('X'), 0);  // a character key deletes the selection
    Type(line, "x");
    EXPECT_STREQ(line.GetText().c_str(), "x");
    EXPECT_EQ(line.OnKillFocus(), WinEditLine::kChanged);
    EXPECT_FALSE(line.HasFocus());
}

TEST(WinEditLineTest, KeysMoveTheCaretAndShiftExtendsTheSelection) {
    WinEditLine line = Line(WinEditLine::MODE_ANY, "abcdef");
    line.OnSetFocus();
    // The line remembers Shift from this call until the matching OnKeyUp. Without the release
    // further down, later caret keys would go on extending the selection.
    line.OnKeyDown(VK::kShift);
    for (int i = 0; i < 3; ++i) line.OnKeyDown(VK::kLeft);
    // The selection keeps its direction, so after moving left its start may be greater than its
    // end. Min and max compare it as the range 3 to 6.
    EXPECT_EQ(std::min(line.SelectionStart(), line.SelectionEnd()), 3);
    EXPECT_EQ(std::max(line.SelectionStart(), line.SelectionEnd()), 6);
    line.OnKeyUp(VK::kShift);
    // With a selection, Backspace removes the whole range, here "def", and not the one character
    // before the caret.
    EXPECT_EQ(line.OnKeyDown(VK::kBack), WinEditLine::kChanged);
    EXPECT_STREQ(line.GetText().c_str(), "abc");
    EXPECT_EQ(line.Caret(), 3);
    line.OnKeyDown(VK::kHome);
    EXPECT_FALSE(line.HasSelection());
    EXPECT_EQ(line.OnKeyDown(VK::kDelete), WinEditLine::kChanged);
    EXPECT_STREQ(line.GetText().c_str(), "bc");
    line.OnKeyDown(VK::kEnd);
    line.OnKeyDown(VK::kBack);
    EXPECT_STREQ(line.GetText().c_str(), "b");
    line.OnKeyDown(VK::kRight);  // stays at the end
    EXPECT_EQ(line.Caret(), 1);
}

TEST(WinEditLineTest, ClipboardKeysCopyCutAndPasteThroughTheFilter) {
    // The line is never handed this object, yet its copies land in clipboard.text and its pastes
    // come from there, so it has to stay alive while the keys are sent.
    OTI::TESTING::FAKE_CLIPBOARD clipboard;
    WinEditLine line = Line(WinEditLine::MODE_INTEGER, "1234");
    line.OnSetFocus();
    line.OnKeyDown(VK::kControl);
    EXPECT_EQ(line.OnKeyDown('C'), 0);
    EXPECT_EQ(clipboard.text, "1234");
    EXPECT_FALSE(line.HasSelection());  // copying collapses to the caret
    line.OnKeyDown(VK::kHome);
    clipboard.text = "9x-9";  // pasted text is filtered as typed text is
    // Pasted at the front of "1234", "9x-9" loses the x and the minus that is not in first place,
    // leaving "99" and so "991234".
    EXPECT_EQ(line.OnKeyDown('V'), WinEditLine::kChanged);
    EXPECT_STREQ(line.GetText().c_str(), "991234");
    // Pasting leaves the caret in front of the new text instead of after it. That is why two
    // Shift+Right steps below select exactly the pasted "99" for the cut.
    EXPECT_EQ(line.Caret(), 0);
    line.OnKeyUp(VK::kControl);
    line.OnKeyDown(VK::kShift);
    line.OnKeyDown(VK::kRight);
    line.OnKeyDown(VK::kRight);
    line.OnKeyUp(VK::kShift);
    line.OnKeyDown(VK::kControl);
    EXPECT_EQ(line.OnKeyDown('X'), WinEditLine::kChanged);
    EXPECT_EQ(clipboard.text, "99");
    EXPECT_STREQ(line.GetText().c_str(), "1234");
}

TEST(WinEditLineTest, TheEditMenuEnablesWhatTheStateAllows) {
    OTI::TESTING::FAKE_CLIPBOARD clipboard;
    WinEditLine line = Line(WinEditLine::MODE_ANY, "abc");
    line.OnSetFocus();
    // Taking the focus selected all the text; End drops that selection, so Cut, Copy and Delete
    // have nothing to work on.
    line.OnKeyDown(VK::kEnd);  // no selection
    // A snapshot of the state at this moment, so it has to be fetched again after each change.
    WinEditLine::EDIT_MENU menu = line.EditMenu();
    EXPECT_FALSE(menu[0].enabled);  // Cut
    EXPECT_FALSE(menu[1].enabled);  // Copy
    EXPECT_FALSE(menu[2].enabled);  // Paste: empty clipboard
    EXPECT_FALSE(menu[3].enabled);  // Delete
    EXPECT_EQ(menu[4].command, 0);  // separator
    EXPECT_TRUE(menu[5].enabled);   // Select All
    EXPECT_STREQ(menu[5].text, "Select All");

    // A right click shows the menu; the chosen command runs.
    bool shownOpen = false;
    // The callback stands in for showing the menu, and its return value is the command the line
    // then runs. The menu counts as open only while the callback is running.
    line.SetMenuShow([&](const WinEditLine::EDIT_MENU&) {
        shownOpen = line.IsMenuOpen();
        return WinEditLine::kSelectAll;
    });
    line.OnRightButtonUp(5, 5);
    EXPECT_TRUE(shownOpen);
    EXPECT_FALSE(line.IsMenuOpen());
    menu = line.EditMenu();
    EXPECT_TRUE(menu[0].enabled);
    EXPECT_FALSE(menu[5].enabled);  // everything is selected already
    EXPECT_EQ(line.OnCommand(WinEditLine::kCut), WinEditLine::kChanged);
    EXPECT_EQ(clipboard.text, "abc");
    EXPECT_STREQ(line.GetText().c_str(), "");
    // The cut filled the clipboard, and that alone enables Paste, although the line is now empty.
    EXPECT_TRUE(line.EditMenu()[2].enabled);
    EXPECT_EQ(line.OnCommand(WinEditLine::kPaste), WinEditLine::kChanged);
    EXPECT_STREQ(line.GetText().c_str(), "abc");
}

TEST(WinEditLineTest, MousePlacesTheCaretAndDragsASelection) {
    WinEditLine line = Line(WinEditLine::MODE_ANY, "abcdef");  // 7 pixels a character
    EXPECT_EQ(line.OnLeftButtonDown(300, 5), 0);               // outside
    // A click on a line without focus behaves like OnSetFocus and selects all the text; only the
    // next click places the caret.
    EXPECT_EQ(line.OnLeftButtonDown(20, 5), WinEditLine::kHandled);
    EXPECT_TRUE(line.HasFocus());  // the first click only takes the focus
    EXPECT_EQ(line.SelectionEnd(), 6);
    // Text starts at x 2, so boundary 2 lies at 2 + 2 * 7 = 16 and boundary 3 at 23; 18 is nearer
    // to 16.
    line.OnLeftButtonDown(18, 5);  // boundary 2 is drawn at x 16
    EXPECT_EQ(line.Caret(), 2);
    // Boundary 4 is at 30 and boundary 5 at 37, so x 33 extends the selection to 4. The anchor
    // stays at 2, where the button went down.
    line.OnMouseMove(33, 5);
    EXPECT_EQ(line.SelectionStart(), 2);
    EXPECT_EQ(line.SelectionEnd(), 4);
    line.OnLeftButtonUp();
    EXPECT_FALSE(line.IsCaptured());
}

TEST(WinEditLineTest, LongTextScrollsToKeepTheCaretInside) {
    WinEditLine line;
    // At 7 pixels a character the 26 letters need 182 pixels and the box is 50 wide, so the text
    // has to scroll once focus puts the caret at the end.
    line.Place(WinEditLine::MODE_ANY, 0, 0, 50, 18);
    line.SetText("abcdefghijklmnopqrstuvwxyz");
    line.OnSetFocus();
    EXPECT_GT(line.FirstVisible(), 0);
    EXPECT_LT(line.CaretX(), 50 - 4);
    line.OnKeyDown(VK::kHome);
    EXPECT_EQ(line.FirstVisible(), 0);
    // Characters above 127 are measured by their unsigned code.
    WinEditLine::SetCharacterWidth([](unsigned char c) { return c >= 128 ? 11 : 5; });
    line.SetText("a\xE9");
    // 5 for 'a' plus 11 for code 0xE9 = 233. Passed as a signed char, that code would be negative,
    // miss the >= 128 case and give 10.
    EXPECT_EQ(line.Boundary(2), 16);
    WinEditLine::SetCharacterWidth(nullptr);
}

}  // namespace
