/*
 * Feeds keys, mouse clicks and composition events to edit boxes in a dialog and checks the text,
 * caret, scroll and change count that result. Keys go straight to the box's handler, with 0 as
 * second argument for characters and 1 for keys such as Home. Composition events name no box and
 * land in the one that has the focus, which is the last one Make created. Time and drawing come
 * from the recording host, whose clock the blink test sets by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/controls/edit_boxes.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/text/ime_events.h"
#include "platform/system/codepage.h"

namespace {

// Edit boxes that count the ends of their edits.
template <class BOX>
class COUNTING : public BOX {
public:
    // owned is reached through this because BOX is a template parameter: without it the compiler
    // would not look for the name in the base class.
    explicit COUNTING(const UI::RECT& rect) : BOX(rect, 1) { this->owned = 1; }
    int OnChanged() override {
        ++changes;
        return 1;
    }
    int changes = 0;
};

class EditBoxes : public ::testing::Test {
protected:
    EditBoxes() { dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599}); }

    // The new box takes the focus at once, so a second call moves it away from the first box.
    // Tests with several boxes rely on that.
    template <class BOX>
    COUNTING<BOX>* Make(const UI::RECT& rect = UI::RECT{100, 100, 299, 130}) {
        auto* box = new COUNTING<BOX>(rect);
        dialog->SetFocus(box);
        return box;
    }
    // The cast keeps bytes from 0x80 up positive: where char is signed, \xe9 would otherwise
    // arrive as -23 instead of 233.
    static void Type(UI::CONTROL& box, const std::string& text) {
        for (const char c : text) box.OnKeyDown(static_cast<unsigned char>(c), 0);
    }

    UI_TESTING::RECORDING_HOST host;
    UI::DIALOG* dialog = nullptr;
};

TEST_F(EditBoxes, AFullSimpleBoxIgnoresCharactersButTakesBackspace) {
    auto* box = Make<UI::SIMPLE_EDIT_BOX>();
    box->maxLength = 8;
    Type(*box, "abcdefghij");
    EXPECT_STREQ(box->GetText().c_str(), "abcdefgh");
    box->OnKeyDown(8, 0);
    EXPECT_STREQ(box->GetText().c_str(), "abcdefg");
    // Seven characters are stored here, one under the limit, so these bytes are refused for their
    // values and not for lack of room.
    Type(*box, "\x01\x7f\xe9");  // control codes and the right half without its flag
    EXPECT_STREQ(box->GetText().c_str(), "abcdefg");
    box->rightHalf = 1;
    Type(*box, "\xe9");
    EXPECT_STREQ(box->GetText().c_str(), "abcdefg\xe9");
}

TEST_F(EditBoxes, DigitalBoxesTakeOnlyTypedDigits) {
    auto* simple = Make<UI::SIMPLE_DIGITAL_EDIT_BOX>();
    Type(*simple, "a1b2-3");
    EXPECT_STREQ(simple->GetText().c_str(), "123");
    auto* box = Make<UI::DIGITAL_EDIT_BOX>(UI::RECT{100, 200, 299, 230});
    Type(*box, "x9y8");
    EXPECT_STREQ(box->GetText().c_str(), "98");
}

TEST_F(EditBoxes, EscapeRestoresTextCaretAndScrollAndStillReportsTheEnd) {
    auto* box = Make<UI::EDIT_BOX>();
    box->SetText("start");
    box->MoveCaretToEnd();
    // Make gave the box the focus while it was still empty. Losing and regaining it begins a new
    // edit with "start" and the caret at 5, the state Escape must bring back.
    dialog->KillFocus(box);
    dialog->SetFocus(box);
    const int changes = box->changes;
    Type(*box, std::string(40, 'x'));
    EXPECT_GT(box->scroll, 0);
    box->OnKeyDown(27, 0);
    EXPECT_STREQ(box->GetText().c_str(), "start");
    EXPECT_EQ(box->caret, 5);
    EXPECT_EQ(box->scroll, 0);
    EXPECT_EQ(box->changes, changes + 1);
    EXPECT_EQ(dialog->focused, nullptr);
    // Enter keeps the text and ends the edit the same way.
    dialog->SetFocus(box);
    Type(*box, "!\r");
    EXPECT_STREQ(box->GetText().c_str(), "start!");
    EXPECT_EQ(box->changes, changes + 2);
}

TEST_F(EditBoxes, TypingPastTheRightEdgeKeepsTheCaretVisible) {
    // The text area: 102 .. 299 - 3 - 1 less the border, 193 units; 8 units a character.
    auto* box = Make<UI::EDIT_BOX>();
    box->thickness = 1;
    // 24 characters take 192 of the 193 units, so the later ones of the 40 show only if the scroll
    // follows. Checking after each key catches a caret that slips out of view for a single step.
    for (int i = 0; i < 40; ++i) {
        box->OnKeyDown('a' + i % 26, 0);
        ASSERT_EQ(box->caret, i + 1);
        // The newest character is the last one shown.
        ASSERT_EQ(box->LastVisible(), i) << i;
    }
    EXPECT_GT(box->scroll, 0);
    box->OnKeyDown(71, 1);  // Home
    EXPECT_EQ(box->scroll, 0);
    EXPECT_EQ(box->caret, 0);
    box->OnKeyDown(79, 1);  // End
    EXPECT_EQ(box->caret, 40);
    EXPECT_EQ(box->LastVisible(), 39);
    // Left past the scroll offset drags it along.
    const int scroll = box->scroll;
    // One press more than there are characters from the scroll offset to the end. With a scroll of
    // 16, for example, 25 presses take the caret from 40 to 15, one before the first character
    // shown, and the scroll must follow to 15.
    for (int i = 0; i < 40 - scroll + 1; ++i) box->OnKeyDown(194, 1);
    EXPECT_EQ(box->scroll, box->caret);
    EXPECT_EQ(box->caret, scroll - 1);

    // End on a text that fits leaves the scroll at 0.
    box->SetText("short");
    box->OnKeyDown(196, 1);
    EXPECT_EQ(box->scroll, 0);
    EXPECT_EQ(box->caret, 5);
    box->OnKeyDown(200, 1);  // Delete at the end does nothing
    box->OnKeyDown(191, 1);
    box->OnKeyDown(83, 1);
    EXPECT_STREQ(box->GetText().c_str(), "hort");
}

TEST_F(EditBoxes, TheCaretBlinksFromTheLastMove) {
    auto* box = Make<UI::EDIT_BOX>();
    box->SetText("ab");
    // Runs one pass with an emptied log. The caret is the only fill expected from this dialog, so
    // exactly one fill means it is shown.
    auto caretShown = [&] {
        host.log.clear();
        dialog->Process(1);
        return host.Count("fill") == 1;
    };
    const std::uint32_t start = host.now;
    EXPECT_TRUE(caretShown());
    host.now = start + 499;
    EXPECT_TRUE(caretShown());
    host.now = start + 500;
    EXPECT_FALSE(caretShown());
    host.now = start + 999;
    EXPECT_FALSE(caretShown());
    host.now = start + 1000;
    EXPECT_TRUE(caretShown());
    host.now = start + 1700;
    EXPECT_FALSE(caretShown());
    box->OnKeyDown(196, 1);  // a move shows it at once
    EXPECT_TRUE(caretShown());
    // Unfocused: no caret.
    dialog->KillFocus(box);
    // The clock has not moved since the last key, so the caret would be in its shown half: only
    // the lost focus hides it.
    EXPECT_FALSE(caretShown());
}

TEST_F(EditBoxes, TheMousePlacesTheCaretBetweenCharacters) {
    auto* box = Make<UI::EDIT_BOX>();
    box->SetText("abcdef");
    // No border: the text starts at 100; characters are 8 units wide.
    box->OnLeftButtonDown(100 + 8 * 2 + 3, 110);
    // The click was 19 units into the text, and 19 / 8 gives 2, so the caret goes in front of c.
    EXPECT_EQ(box->caret, 2);
    box->OnLeftButtonDown(290, 110);  // beyond the text
    EXPECT_EQ(box->caret, 6);
    box->OnLeftButtonDown(50, 110);  // outside the box: nothing
    EXPECT_EQ(box->caret, 6);
}

class JapaneseEditBoxes : public EditBoxes {
protected:
    JapaneseEditBoxes() {
        host.japanese = true;
        // The base constructor has already opened a dialog, before the Japanese setting was on. It
        // is closed and replaced by one created under that setting.
        UI::CloseAllDialogs();
        dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    }
    ~JapaneseEditBoxes() override { UI::CloseAllDialogs(); }
    void Compose(const std::string& text, int cursor) {
        UI::DLG_IME_EVENT_CHANGE_COMPOSITION change{text.c_str(), cursor};
        GAME::RECEIVER<UI::DLG_IME_EVENT_CHANGE_COMPOSITION>::Send(change);
    }
    void Finish(const std::string& text) {
        UI::DLG_IME_EVENT_FINISH_COMPOSITION finish{text.c_str()};
        GAME::RECEIVER<UI::DLG_IME_EVENT_FINISH_COMPOSITION>::Send(finish);
    }
    void Cancel() {
        UI::DLG_IME_EVENT_CANCEL_COMPOSITION cancel;
        GAME::RECEIVER<UI::DLG_IME_EVENT_CANCEL_COMPOSITION>::Send(cancel);
    }
};

TEST_F(JapaneseEditBoxes, CompositionGoesInAtTheCaretAndCancelRestores) {
    auto* box = Make<UI::EDIT_BOX>();
    box->SetText("ab");
    box->OnKeyDown(195, 1);  // caret after "a"
    Compose("\x82\xa0\x82\xa2", 2);
    EXPECT_STREQ(box->GetText().c_str(),
                 "a\x82\xa0\x82\xa2"
                 "b");
    // The composition starts at 1 and its cursor is 2 bytes in, after the first of two characters:
    // 1 + 2 = 3.
    EXPECT_EQ(box->caret, 3);
    EXPECT_EQ(box->composing, 1);
    Cancel();
    EXPECT_STREQ(box->GetText().c_str(), "ab");
    EXPECT_EQ(box->caret, 1);
    Finish("\x82\xa0");
    EXPECT_STREQ(box->GetText().c_str(),
                 "a\x82\xa0"
                 "b");
    EXPECT_EQ(box->caret, 3);
    EXPECT_EQ(box->composing, 0);
    // Backspace takes the double-byte character whole.
    box->OnKeyDown(8, 0);
    EXPECT_STREQ(box->GetText().c_str(), "ab");
    // In the Japanese setting typed right-half bytes stay out, flag or not.
    box->rightHalf = 1;
    box->OnKeyDown(0xb1, 0);
    EXPECT_STREQ(box->GetText().c_str(), "ab");
}

TEST_F(JapaneseEditBoxes, ADigitalBoxTakesACompositionUnfiltered) {
    auto* box = Make<UI::DIGITAL_EDIT_BOX>();
    Finish("ab");
    EXPECT_STREQ(box->GetText().c_str(), "ab");
}

TEST_F(JapaneseEditBoxes, OnlyAsciiInputNarrowsFullWidthAndRefusesKanjiWhole) {
    auto* box = Make<UI::EDIT_BOX>();
    box->onlySingleByte = 1;
    Compose("\x82\x60", 2);  // full-width A
    EXPECT_STREQ(box->GetText().c_str(), "A");
    // The narrowed composition is taken as finished text at once, so nothing is left composing.
    EXPECT_EQ(box->composing, 0);
    Compose("\x82\x60\x88\x9f", 4);  // with a kanji: refused whole
    EXPECT_STREQ(box->GetText().c_str(), "A");
    // Without the flag the full-width letter narrows all the same, unless
    // the box keeps compositions as composed.
    auto* plain = Make<UI::EDIT_BOX>(UI::RECT{100, 200, 299, 230});
    Finish("\x82\x60\x88\x9f");
    EXPECT_STREQ(plain->GetText().c_str(), "A\x88\x9f");
    auto* kept = Make<UI::EDIT_BOX>(UI::RECT{100, 300, 299, 330});
    kept->neverConvert = 1;
    Finish("\x82\x60");
    EXPECT_STREQ(kept->GetText().c_str(), "\x82\x60");
}

TEST_F(JapaneseEditBoxes, ACompositionBeyondTheMaximumLengthIsNotStored) {
    auto* box = Make<UI::EDIT_BOX>();
    box->maxLength = 3;
    Type(*box, "ab");
    // 2 bytes stored plus 2 more make 4, over the limit of 3. The character stays out whole, as
    // half of a double-byte character would be broken text.
    Compose("\x82\xa0", 2);
    EXPECT_STREQ(box->GetText().c_str(), "ab");
    Finish("c");
    EXPECT_STREQ(box->GetText().c_str(), "abc");
}

}  // namespace
