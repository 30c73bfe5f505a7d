/*
 * Types, presses keys and composes text in a multi-line edit box, then checks its text, caret,
 * line layout and drawn output. The fixture owns a recording host and a full-screen dialog; Make
 * adds a focused box to it, and NOTING_BOX records why each edit ended. Calls to OnKeyDown pass 0
 * for a typed character and 1 for a key code, so the same number can mean two things. Layout or
 * Draw runs before the lines are read, and key repeats advance in Draw from the host's clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/controls/multiline_edit_box.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/drawing.h"
#include "dialogs/testing/recording_toolkit_host.h"

namespace {

// A box that notes the end reason of every OnChanged.
class NOTING_BOX : public UI::EDIT_BOX_ {
public:
    explicit NOTING_BOX(const UI::RECT& rect) : EDIT_BOX_(rect, 1) { owned = 1; }
    int OnChanged() override {
        // The reason is copied during the call, so the vector keeps the order when one action
        // reports twice.
        reasons.push_back(endReason);
        return 1;
    }
    std::vector<int> reasons;
};

// The recording host's font: 8 units a character, 10 high, so a line pitch of 11.
class MultiLineEdit : public ::testing::Test {
protected:
    // The host is a member and so already exists when this body creates the dialog.
    MultiLineEdit() { dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599}); }
    // Japanese mode is shared by the whole process; without this reset it would leak into the
    // tests that follow.
    ~MultiLineEdit() override { UI::SetJapaneseMode(false); }

    // A box whose text area is width units wide.
    NOTING_BOX* Make(int width, int height = 200) {
        // Rectangle edges are inclusive, so the box is width + 9 units wide; text starts 5 units
        // inside its left and top edges.
        auto* box = new NOTING_BOX(UI::RECT{100, 100, 100 + width + 8, 100 + height - 1});
        dialog->SetFocus(box);
        return box;
    }
    static void Type(UI::CONTROL& box, const std::string& text) {
        // The cast keeps bytes from 0x80 up positive: \xe9 arrives as 233, not as a negative
        // number where char is signed.
        for (const char c : text) box.OnKeyDown(static_cast<unsigned char>(c), 0);
    }
    static std::vector<std::string> LineTexts(NOTING_BOX& box) {
        box.Layout();
        const std::string text = box.text.c_str();
        std::vector<std::string> out;
        // A line holds byte offsets into the text with end exclusive, so an empty line has start
        // equal to end.
        for (const UI::EDIT_BOX_::LINE& line : box.Lines())
            out.push_back(text.substr(static_cast<std::size_t>(line.start),
                                      static_cast<std::size_t>(line.end - line.start)));
        return out;
    }

    bool DrewAt(int x, int y, const std::string& text) const {
        // The leading blank makes x match as a whole number: 45 does not match a logged 145.
        const std::string tail = " " + std::to_string(x) + " " + std::to_string(y) + " " + text;
        for (const std::string& line : host.log)
            if (line.rfind("text ", 0) == 0 && line.size() >= tail.size() &&
                line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
                return true;
        return false;
    }

    UI_TESTING::RECORDING_HOST host;
    UI::DIALOG* dialog = nullptr;
};

TEST_F(MultiLineEdit, EnterBreaksALineAndALineFeedCommits) {
    NOTING_BOX* box = Make(200);
    EXPECT_EQ(box->paragraphIndent, 40);  // five blanks of the default font
    Type(*box, "ab");
    box->OnKeyDown(13, 0);
    Type(*box, "c");
    EXPECT_STREQ(box->text.c_str(), "ab\nc");
    box->Layout();
    ASSERT_EQ(box->Lines().Count(), 2);
    EXPECT_EQ(box->Lines()[1].paragraph, 1);
    box->Draw();
    // The new paragraph's line, indented, one line pitch down.
    EXPECT_TRUE(DrewAt(145, 116, "c"));
    EXPECT_TRUE(box->hasFocus);

    // Character 10 ends the edit where 13 added a line. The text stays and becomes the saved text.
    box->OnKeyDown(10, 0);
    EXPECT_FALSE(box->hasFocus);
    EXPECT_STREQ(box->savedText.c_str(), "ab\nc");
    EXPECT_STREQ(box->text.c_str(), "ab\nc");
    // The focus loss reports itself, then the commit.
    EXPECT_EQ(box->reasons, (std::vector<int>{UI::EDIT_BOX_::kFocusLost, UI::EDIT_BOX_::kCommit}));
}

TEST_F(MultiLineEdit, EscapeRestoresTheTextOfTheFocusAndKeepsTheFocus) {
    NOTING_BOX* box = Make(200);
    box->text = "start";
    // Taking the focus again saves "start" as the text to restore; assigning text directly after
    // Make came too late for the first focus.
    dialog->KillFocus(box);
    dialog->SetFocus(box);
    // Drops the report of the focus loss above, so that only the cancel is left to compare.
    box->reasons.clear();
    // The focus alone does not claim the keyboard; the typing below does.
    EXPECT_EQ(box->WantsKeyboard(), 0);
    Type(*box, "xyz");
    EXPECT_EQ(box->WantsKeyboard(), 1);
    box->OnKeyDown(1, 1);
    EXPECT_STREQ(box->text.c_str(), "start");
    EXPECT_EQ(box->caret, 5);
    EXPECT_TRUE(box->hasFocus);
    EXPECT_EQ(box->reasons, (std::vector<int>{UI::EDIT_BOX_::kCancel}));
}

TEST_F(MultiLineEdit, TheEscapeThatCancelsACompositionDoesNotCancelTheEdit) {
    UI::SetJapaneseMode(true);
    NOTING_BOX* box = Make(200);
    Type(*box, "ab");
    box->OnImeStartComposition();
    // The composition begins at byte 2, after "ab", and its own cursor is 1, so the caret lands on
    // 2 + 1 = 3.
    box->OnImeChangeComposition("ka", 1);
    EXPECT_STREQ(box->text.c_str(), "abka");
    EXPECT_EQ(box->caret, 3);
    box->OnKeyDown(75, 1);  // keys do nothing while composing
    EXPECT_EQ(box->caret, 3);
    // The composed part is underlined in opaque blue.
    auto blueVertices = [] {
        int n = 0;
        for (const RENDER::VERTEX2D& v : UI::SpriteBatch()) n += v.color == 0xFF0000FFu ? 1 : 0;
        return n;
    };
    UI::ClearSpriteBatch();
    box->Draw();
    // Six vertices are one rectangle drawn as two triangles, so there is a single underline.
    EXPECT_EQ(blueVertices(), 6);
    box->OnImeCancelComposition();
    EXPECT_STREQ(box->text.c_str(), "ab");
    EXPECT_EQ(box->caret, 2);
    // This press still belongs to the cancelled composition. It does nothing, and the z typed
    // before its release is dropped too. After the release the next press cancels the edit and
    // restores the empty text the box had when it got the focus.
    box->OnKeyDown(1, 1);
    Type(*box, "z");
    EXPECT_STREQ(box->text.c_str(), "ab");
    EXPECT_TRUE(box->reasons.empty());
    box->OnKeyUp(1, 1);
    box->OnKeyDown(1, 1);
    EXPECT_STREQ(box->text.c_str(), "");
    EXPECT_EQ(box->reasons, (std::vector<int>{UI::EDIT_BOX_::kCancel}));
}

TEST_F(MultiLineEdit, AHeldKeyActsOnceThenAfterTheDelayThenAtEachInterval) {
    NOTING_BOX* box = Make(200);
    Type(*box, "abcdefghij");
    host.now = 1000;
    // The press itself moves the caret from 10 to 9. The first repeat is due 500 later, at 1500,
    // and the next ones follow 70 apart, at 1570 and 1640.
    box->OnKeyDown(75, 1);
    struct STEP {
        std::uint32_t now;
        int caret;
    };
    for (const STEP s : {STEP{1499, 9}, STEP{1500, 8}, STEP{1569, 8}, STEP{1570, 7}, STEP{1640, 6}}) {
        host.now = s.now;
        box->Draw();
        EXPECT_EQ(box->caret, s.caret) << s.now;
    }
    // After the release the long jump in time must not bring any more repeats.
    box->OnKeyUp(75, 1);
    host.now = 5000;
    box->Draw();
    EXPECT_EQ(box->caret, 6);
}

TEST_F(MultiLineEdit, ThePageFollowsTheCaret) {
    // 5 units of margin plus four pitches of 11 give exactly four visible rows.
    NOTING_BOX* box = Make(200, 5 + 4 * 11);
    std::string text;
    for (int i = 0; i < 20; ++i) text += (i > 0 ? "\nL" : "L") + std::to_string(i);
    box->text = text.c_str();
    box->paragraphIndent = 0;
    // "L0" to "L9" take 3 bytes each with their line feed, so the fifth line starts at 12 and the
    // caret stands after its L.
    box->caret = 4 * 3 + 1;  // on the fifth line
    box->Draw();
    EXPECT_EQ(box->VisibleRows(), 4);
    EXPECT_EQ(box->CaretLine(), 4);
    std::vector<std::string> shown;
    for (const std::string& line : host.log)
        if (line.rfind("text ", 0) == 0)
            shown.push_back(line.substr(line.rfind(' ') + 1));
    // The caret's line, L4, becomes the second row rather than the first or last. That puts the
    // caret at 5 + 11 = 16 from the top and, one character in, at 5 + 8 - 1 = 12 from the left.
    EXPECT_EQ(shown, (std::vector<std::string>{"L3", "L4", "L5", "L6"}));
    EXPECT_EQ(box->caretControl->top, 5 + 11);
    EXPECT_EQ(box->caretControl->left, 5 + 8 - 1);
}

TEST_F(MultiLineEdit, LinesBreakAtWordBoundaries) {
    struct CASE {
        const char* what;
        int width;
        const char* text;
        std::vector<std::string> lines;
    };
    // A line of 80 units takes 9 characters (72 units); a tenth would fill it exactly and already
    // moves on. Blanks at a break stay at the end of the upper line. A character wider than the
    // box still gets a line, so the layout always advances.
    const CASE cases[] = {
        {"a word after an opening parenthesis", 80, "ab (cdefghij", {"ab ", "(cdefghij"}},
        {"a word after a comma and a blank", 80, "ab, cdefghijk", {"ab, ", "cdefghijk"}},
        {"a character wider than the box", 5, "abc", {"a", "b", "c"}},
        {"a word with no break in it", 80, "abcdefghijkl", {"abcdefghi", "jkl"}},
        {"a line feed", 80, "ab\n\ncd", {"ab", "", "cd"}},
    };
    for (const CASE& c : cases) {
        NOTING_BOX* box = Make(c.width);
        box->paragraphIndent = 0;
        box->text = c.text;
        EXPECT_EQ(LineTexts(*box), c.lines) << c.what;
    }
}

TEST_F(MultiLineEdit, TheJapaneseLayoutSkipsTheBlankWhereALineEnds) {
    UI::SetJapaneseMode(true);
    NOTING_BOX* box = Make(24);
    box->text = "ab cd";
    // Three characters fit in 24 units, yet the blank at offset 2 belongs to neither line, unlike
    // in the layout above, which keeps it.
    EXPECT_EQ(LineTexts(*box), (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(MultiLineEdit, LineMovesKeepTheColumnWithinTheNextLine) {
    NOTING_BOX* box = Make(200);
    box->paragraphIndent = 0;
    box->text = "abcdef\nxy\nlong line";
    // The lines start at offsets 0, 7 and 10. Column 5 is cut to 2 on "xy", giving 9, and the
    // third line then gives 10 + 2 = 12. Key 79 goes to 19, the end of the whole text, not of the
    // caret's line.
    box->caret = 5;
    struct STEP {
        int key;
        int caret;
    };
    // Down to the short line stops at its end; on to the third line keeps
    // that column; up again, then Home and Backspace at 0 change nothing.
    for (const STEP s : {STEP{80, 9}, STEP{80, 12}, STEP{72, 9}, STEP{72, 2}, STEP{72, 2}, STEP{71, 0},
                         STEP{14, 0}, STEP{79, 19}}) {
        box->Draw();
        box->OnKeyDown(s.key, 1);
        box->OnKeyUp(s.key, 1);
        EXPECT_EQ(box->caret, s.caret) << s.key;
    }
    EXPECT_STREQ(box->text.c_str(), "abcdef\nxy\nlong line");
    box->caret = 3;
    // From caret 3 the first key removes the c before it and the second the d after it.
    box->OnKeyDown(14, 1);
    box->OnKeyDown(83, 1);
    EXPECT_STREQ(box->text.c_str(), "abef\nxy\nlong line");
}

TEST_F(MultiLineEdit, TypingStopsAtTheMaximumLengthAndSkipsControlCodes) {
    NOTING_BOX* box = Make(200);
    box->maxLength = 4;
    // The literal is split so that the hex escapes do not swallow the b and c after them. Of its 8
    // characters the two control codes are skipped without counting towards the maximum, and e and
    // f no longer fit.
    Type(*box, std::string("a\x01"
                           "b\x1f"
                           "cdef",
                           8));
    EXPECT_STREQ(box->text.c_str(), "abcd");
    box->lineBreakEnabled = 0;
    box->maxLength = 10;
    Type(*box, "\r");
    EXPECT_STREQ(box->text.c_str(), "abcd");
    box->commitEnabled = 0;
    // With committing disabled the line feed is neither inserted nor ends the edit, while the byte
    // above 0x7F is ordinary text.
    Type(*box, "\n\xe9");
    EXPECT_STREQ(box->text.c_str(), "abcd\xe9");
    EXPECT_TRUE(box->hasFocus);
}

}  // namespace
