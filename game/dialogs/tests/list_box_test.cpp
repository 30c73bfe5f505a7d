/*
 * Checks what list boxes do with elements, keys, the mouse, a scroller and description text, and
 * how the formatted kinds wrap text into rows. The lists live in a dialog over a recording host:
 * drawing is read back from the host's log, and a list's notifications from its own notes, in the
 * order they came. Expected positions follow from rows 20 units high starting at y 100, and
 * expected wraps from 8 units a character, so a changed size in Make or Place changes the numbers
 * the tests expect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/controls/formatted_list_box.h"
#include "dialogs/controls/list_box.h"
#include "dialogs/description_reader.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/key_lines.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/text_buffer.h"

namespace {

class NOTING_LIST : public UI::LIST_BOX {
public:
    explicit NOTING_LIST(int rows) : LIST_BOX(rows, 20, 1) { owned = 1; }
    int OnSelChange(int index) override {
        notes.push_back("sel " + std::to_string(index));
        return 1;
    }
    int OnChanged() override {
        notes.push_back("changed");
        return 1;
    }
    int OnElemDoubleClick(int index) override {
        notes.push_back("double " + std::to_string(index));
        return 1;
    }
    std::vector<std::string> notes;
};

class ListBox : public ::testing::Test {
protected:
    ListBox() { dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599}); }
    NOTING_LIST* Make(int rows, int count) {
        auto* list = new NOTING_LIST(rows);
        list->MoveTo(100, 100);
        list->SetSize(200, rows * 20 + 1);
        // Texts and user values run in step: element i is "e" followed by i, with the value 100 +
        // i, so e4 can be found again by 104 after the indexes shift.
        for (int i = 0; i < count; ++i) list->AddString(("e" + std::to_string(i)).c_str(), 100 + i);
        return list;
    }
    UI_TESTING::RECORDING_HOST host;
    UI::DIALOG* dialog = nullptr;
};

TEST_F(ListBox, TheTopIndexStaysWithinTheLastPage) {
    NOTING_LIST* list = Make(4, 10);
    struct CASE {
        int request, expected;
    };
    // The last page of ten elements in four rows starts at 10 - 4 = 6, so 9 and 7 come back as 6,
    // and -3 as 0.
    for (const CASE c : {CASE{9, 6}, CASE{-3, 0}, CASE{5, 5}, CASE{6, 6}, CASE{7, 6}}) {
        list->SetTopIndex(c.request, 1);
        EXPECT_EQ(list->topIndex, c.expected) << c.request;
    }
    list->Clear();
    list->AddString("a");
    list->AddString("b");
    // Two elements in four rows would put the last page at 2 - 4 = -2, so the top has to stay 0
    // for these requests.
    for (int request : {-1, 0, 1, 9}) {
        list->SetTopIndex(request, 1);
        EXPECT_EQ(list->topIndex, 0) << request;
    }
}

TEST_F(ListBox, TheSelectionFollowsItsElementThroughInsertsAndRemovals) {
    NOTING_LIST* list = Make(4, 5);
    list->Select(3, 0);
    // Inserting in front moves e3 from 3 to 4, and removing e0 at 1 moves it back to 3. The
    // selection is an index, so each change ahead of it has to adjust it.
    list->AddElem(0, "new", 0, 0, 0, 0, 7, 1, 0, 0);
    EXPECT_EQ(list->selected, 4);
    EXPECT_STREQ(list->GetSelectedText().c_str(), "e3");
    list->RemoveElem(1);
    EXPECT_STREQ(list->GetSelectedText().c_str(), "e3");
    list->RemoveElem(list->selected);
    EXPECT_EQ(list->selected, -1);
    EXPECT_EQ(list->GetSelectedElem(), nullptr);
    // new, e1, e2 and e4 are left, so e4 is at 3. Text is matched whole: "e" alone finds nothing.
    EXPECT_EQ(list->FindElemByData(104), 3);
    EXPECT_EQ(list->FindElemByText("e4", 0), 3);
    EXPECT_EQ(list->FindElemByText("e", 0), -1);
    // A pointer-sized user value survives whole.
    int anchor = 0;
    list->AddString("p", reinterpret_cast<std::intptr_t>(&anchor));
    EXPECT_EQ(list->FindElemByData(reinterpret_cast<std::intptr_t>(&anchor)), list->Count() - 1);
}

TEST_F(ListBox, ACellPictureDrawsOnlyOnVisibleRowsAndTheLastColumnClearsTheScroller) {
    NOTING_LIST* list = Make(4, 2);
    auto* scroller = new UI::VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1);
    list->SetScroller(scroller, 16);
    UI::TEXTURE_DESC icon("icon.bmp", "", 0, 0, 1, 1, 255);
    // Gives the right edge of the drawn picture, or -100 if none was drawn, a value far outside
    // the screen's range of -1 to 1.
    auto quadRight = [&](int row, int shown) {
        host.log.clear();
        list->DrawCellTexture(icon, row, 0, shown);
        const std::vector<std::string> quads = host.Lines("quad");
        if (quads.empty())
            return -100.0f;
        float x1 = 0, y1 = 0, x2 = 0;
        std::sscanf(quads[0].c_str(), "quad %f %f %f", &x1, &y1, &x2);
        return x2;
    };
    const float plain = quadRight(1, 0);
    // 16 units of 800 across -1..1.
    EXPECT_NEAR(plain - quadRight(1, 1), 0.04f, 1e-4f);
    EXPECT_EQ(quadRight(2, 0), -100.0f);  // only two elements
    EXPECT_EQ(quadRight(-1, 0), -100.0f);
}

// A row's own font is used only while the list's switch is on and the row
// names one; in one column and in several.
TEST_F(ListBox, ARowIsDrawnInItsOwnFontOnlyWhileElementFontsAreOn) {
    NOTING_LIST* list = Make(4, 2);
    list->fontNumber = 1;
    list->elements[0].fontNumber = 3;
    // Draws the list and joins the font numbers of its text lines in drawing order. The number
    // follows "text " and so starts at position 5 and ends at the next blank.
    auto fonts = [&] {
        host.log.clear();
        list->Draw();
        std::string out;
        for (const std::string& line : host.Lines("text")) out += line.substr(5, line.find(' ', 5) - 5);
        return out;
    };
    EXPECT_EQ(fonts(), "11");
    list->useElementFonts = 1;
    EXPECT_EQ(fonts(), "31") << "the second row names none: the list's";
    const int starts[] = {100};
    list->SetColumns(2, starts);
    for (int i = 0; i < list->Count(); ++i) list->SetCellText(i, "x", 1);
    // Both cells of the first row use its font 3, then both of the second use the list's 1: the
    // font belongs to the row, and rows are drawn one after another.
    EXPECT_EQ(fonts(), "3311");
}

TEST_F(ListBox, TheScrollerShowsOnceTheElementsOutnumberTheRows) {
    NOTING_LIST* list = Make(4, 4);
    auto* scroller = new UI::VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1);
    list->SetScroller(scroller, 16);
    EXPECT_EQ(scroller->visible, 0);
    list->AddString("fifth");
    EXPECT_EQ(scroller->visible, 1);
    // The maximum is the highest top index: 5 elements less 4 rows.
    EXPECT_EQ(scroller->maximum, 1);
    EXPECT_EQ(list->GetRect().right, list->right - 16);
    // Moving the scroller scrolls the list.
    scroller->SetPosition(1, 1);
    EXPECT_EQ(list->topIndex, 1);
    list->Clear();
    EXPECT_EQ(scroller->visible, 0);
    EXPECT_EQ(list->topIndex, 0);
    list->SetAlwaysDrawScroller(1);
    EXPECT_EQ(scroller->visible, 1);
}

TEST_F(ListBox, KeysMoveOverSelectableElementsAndKeepTheSelectionOnScreen) {
    NOTING_LIST* list = Make(5, 12);
    dialog->SetFocus(list);
    list->Select(11, 0);
    list->notes.clear();
    // Down on the last selectable element: nothing moves, OnChanged once.
    list->OnKeyDown(80, 1);
    EXPECT_EQ(list->selected, 11);
    EXPECT_EQ(list->notes, std::vector<std::string>{"changed"});
    // Page Down from 2 with 5 rows targets 6; with 6 and later unselectable
    // the last selectable one among 5 .. 3 is chosen.
    list->Select(2, 0);
    // Set after Select, which may scroll to show its element: the page moves below are worked out
    // from a top of 0.
    list->SetTopIndex(0, 1);
    for (int i = 6; i < 12; ++i) list->elements[i].selectable = 0;
    // With 5 closed as well, the search back from 6 has to pass it and stop at 4.
    list->elements[5].selectable = 0;
    list->OnKeyDown(81, 1);
    EXPECT_EQ(list->selected, 4);
    for (int i = 5; i < 12; ++i) list->elements[i].selectable = 1;
    list->OnKeyDown(198, 1);  // 4 + 4 = 8, below the last row: it becomes the last row
    EXPECT_EQ(list->selected, 8);
    // Showing 8 in the last of 5 rows needs a top of 8 - 5 + 1 = 4.
    EXPECT_EQ(list->topIndex, 4);
    list->OnKeyDown(79, 1);  // End
    EXPECT_EQ(list->selected, 11);
    EXPECT_EQ(list->topIndex, 7);
    list->OnKeyDown(71, 1);  // Home
    EXPECT_EQ(list->selected, 0);
    EXPECT_EQ(list->topIndex, 0);
    list->OnKeyDown(72, 1);  // Up at the top: nothing
    EXPECT_EQ(list->selected, 0);
    // The wheel scrolls without moving the selection.
    list->OnWheelDown(0, 0);
    EXPECT_EQ(list->topIndex, 1);
    EXPECT_EQ(list->selected, 0);
    EXPECT_EQ(list->IsRepeatKey(80), 1);
    EXPECT_EQ(list->IsRepeatKey(79), 0);
    EXPECT_GE(list->GetPressRunTime(), 400u);
}

TEST_F(ListBox, ADoubleClickOnAnUnselectedRowSelectsItThenReportsTheDoubleClick) {
    NOTING_LIST* list = Make(4, 6);
    // 45 units below the top of the list is row 45 / 20 = 2, which is not selected yet.
    host.MoveMouse(150, 100 + 2 * 20 + 5);
    UI::ProcessDialogs();
    for (int i = 0; i < 2; ++i) {
        // Press and release each get their own pass, since a press undone before the next pass
        // could go unseen. The second click adds no further "sel" or "changed", as the row is
        // already selected.
        host.Key(250, 1);
        UI::ProcessDialogs();
        host.Key(250, 0);
        UI::ProcessDialogs();
    }
    EXPECT_EQ(list->notes, (std::vector<std::string>{"sel 2", "changed", "double 2"}));
}

TEST_F(ListBox, SortingIsTheExchangeSortAndTheSelectionFollows) {
    NOTING_LIST* list = Make(4, 0);
    for (const char* t : {"delta", "Alpha", "charlie", "bravo"}) list->AddString(t);
    // delta goes from index 0 to 3 in the sort, so the selected index must move with it.
    list->Select(0, 0);
    list->SortAlphabetically();
    std::vector<std::string> order;
    for (const UI::LIST_BOX_ELEM& e : list->elements) order.emplace_back(e.texts[0].c_str());
    EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta"}));
    EXPECT_STREQ(list->GetSelectedText().c_str(), "delta");
}

// A scroller block for a list without a scroller is read and dropped: no
// stray buttons stay in the dialog to be drawn, hit or leaked.
TEST_F(ListBox, AScrollerBlockWithoutAScrollerLeavesNothingInTheDialog) {
    auto* list = dynamic_cast<UI::LIST_BOX*>(UI::CreateControlByType(*dialog, "LIST_BOX", "L"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->scroller, nullptr);
    // Taken once the list itself is in the dialog, so a difference can come only from the block
    // read next.
    const std::size_t before = static_cast<std::size_t>(dialog->controls.Count());
    // The first EndControl closes the button, the second the scroller, the third the list. If
    // dropping the block stopped at the first, the second would end the list and the colour 7
    // would not be read.
    UI_TESTING::ReadKeyText(*list,
                            "VerticalScroller\nCrawlerProportSize 0.5\nNewButtonUp\nEndControl\nEndControl\n"
                            "TextColorNumbers 7\nEndControl\n");
    EXPECT_EQ(static_cast<std::size_t>(dialog->controls.Count()), before);
    EXPECT_EQ(list->scroller, nullptr);
    EXPECT_EQ(list->textColour, 7) << "the keys after the block are read";
}

TEST_F(ListBox, DescriptionKeys) {
    auto* list = dynamic_cast<UI::LIST_BOX*>(UI::CreateControlByType(*dialog, "LIST_BOX", "L"));
    ASSERT_NE(list, nullptr);
    // The second, fourth and fifth position numbers are the top, the row count and the row height,
    // so the bottom is 20 + 4 * 18 = 92. A ^ in a text becomes a blank, and a number after the
    // text becomes the user value, which is 0 when none is given.
    UI_TESTING::ReadKeyText(
        *list,
        "PositionParameters 10 20 210 4 18\nTextColorNumbers 5\nAddString first^one\nAddString second 42\n"
        "NewVerticalScroller 14\nEndControl\nAlignment AL_CENTER\nEndControl\n");
    EXPECT_EQ(list->visibleRows, 4);
    EXPECT_EQ(list->bottom, 20 + 4 * 18);
    EXPECT_EQ(list->textColour, 5);
    // A single colour number serves both the normal and the selected text.
    EXPECT_EQ(list->selectedTextColour, 5);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_STREQ(list->elements[0].texts[0].c_str(), "first one");
    EXPECT_EQ(list->elements[0].userValue, 0);
    EXPECT_EQ(list->elements[1].userValue, 42);
    ASSERT_NE(list->scroller, nullptr);
    EXPECT_EQ(list->scrollerWidth, 14);
    EXPECT_EQ(list->alignment, UI::kAlignCenter);
    // The list draws its rows and its scroller; the dialog's pass leaves the scroller to it.
    host.log.clear();
    dialog->Process(1);
    EXPECT_EQ(host.Count("text"), 2);
}

}  // namespace

namespace {

// The recording host's font: 8 units a character at 800 x 600.
class FormattedLists : public ::testing::Test {
protected:
    FormattedLists() { new UI::DIALOG(UI::RECT{0, 0, 799, 599}); }
    // Returns the type it was given, so a test keeps access to the members of the derived list.
    // 195 / 8 gives 24 whole characters a row, the number the expected wraps are built on.
    template <class LIST>
    LIST* Place(LIST* list) {
        list->owned = 1;
        list->MoveTo(100, 100);
        list->SetSize(200, 81);  // text area 195 units: 24 characters
        return list;
    }
    static std::vector<std::string> Rows(const UI::LIST_BOX& list) {
        std::vector<std::string> rows;
        for (const UI::LIST_BOX_ELEM& e : list.elements) rows.emplace_back(e.texts[0].c_str());
        return rows;
    }
    UI_TESTING::RECORDING_HOST host;
};

TEST_F(FormattedLists, AnEmptyParagraphGivesARowOnlyWhenNotIgnored) {
    auto* list = Place(new UI::LIST_BOX_FORMATTED(4, 20, 1));
    list->AddText("   ", 0);
    EXPECT_EQ(list->Count(), 0);
    // Ignoring is the starting state, as the first call shows. Switched off, the blanks still
    // vanish and leave one row with empty text.
    list->ignoreEmptyParagraph = 0;
    list->AddText("   ", 0);
    EXPECT_EQ(Rows(*list), std::vector<std::string>{""});
}

TEST_F(FormattedLists, WordsWrapAndAWordWiderThanTheRowIsSplitAtWholeCharacters) {
    auto* list = Place(new UI::LIST_BOX_FORMATTED(4, 20, 1));
    list->nonParagraphIndent = 1;
    list->AddText(("short " + std::string(50, 'w') + " end").c_str(), 0);
    // The paragraph's first row is indented by 3, the later ones by 1. That leaves 24 - 1 = 23
    // characters for the long word: 23 + 23 + 4 = 50, and "end" fits after the last 4. The word
    // does not start in the room left behind "short".
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{"   short", " " + std::string(23, 'w'),
                                                     " " + std::string(23, 'w'), " wwww end"}));
    // Inserted rows go where asked.
    list->AddWrappedText("first", 0, 0, 0, 0, 5, 0);
    EXPECT_EQ(Rows(*list)[0], "   first");
    EXPECT_EQ(list->elements[0].userValue, 5);
}

TEST_F(FormattedLists, ALongParagraphKeepsEveryWordInOrderWithinTheRowWidth) {
    auto* list = Place(new UI::LIST_BOX_FORMATTED(4, 20, 1));
    std::vector<std::string> words;
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 1 to 9, below the 24 of a row, so no word has to be split and the words
        // can be compared whole.
        words.push_back(std::string(static_cast<std::size_t>(1 + i % 9), static_cast<char>('a' + i % 26)));
        text += words.back() + (i % 7 == 0 ? "  \t" : " ");
    }
    list->AddText(text.c_str(), 0);
    std::vector<std::string> placed;
    for (const std::string& row : Rows(*list)) {
        EXPECT_LE(row.size(), 24u) << row;
        std::size_t p = 0;
        while (p < row.size()) {
            // find gives npos when no blank follows, and min turns that into the end of the row.
            // At an extra blank, such as one of the indent, q equals p and no word is added.
            const std::size_t q = std::min(row.find(' ', p), row.size());
            if (q > p)
                placed.push_back(row.substr(p, q - p));
            p = q + 1;
        }
    }
    EXPECT_EQ(placed, words);
}

TEST_F(FormattedLists, DocumentTextSplitsIntoParagraphs) {
    struct CASE {
        const char* what;
        const char* text;
        std::vector<std::string> rows;
    };
    const CASE cases[] = {
        {"lines join, an empty line ends a paragraph", "a\nb\n\nc", {"   a b", "   c"}},
        {"two separators in a row give an empty paragraph", "x\n\n\n\ny", {"   x", "", "   y"}},
        {"a closing separator is no cut", "x\n\n", {"   x"}},
    };
    for (const CASE& c : cases) {
        auto* box = Place(new UI::TEXT_BOX(4, 20, 1));
        box->AddDocumentText(c.text, 0x7FFFFFF5, 3);
        EXPECT_EQ(Rows(*box), c.rows) << c.what;
        EXPECT_EQ(box->canSelect, 0);
    }
}

}  // namespace

namespace {

TEST_F(FormattedLists, ATextBoxAsksForARewrapWhenWhatItWasFilledForChanges) {
    auto* box = Place(new UI::TEXT_BOX(4, 20, 1));
    EXPECT_STREQ(box->ParagraphSeparator(), "\n\n");
    EXPECT_STREQ(box->BlankCharacters(), " \t\r\n\f");
    // Nothing recorded yet: the box's own font, width and layout differ from 0.
    EXPECT_EQ(box->NeedsRewrap(), 1);
    // The test records by hand what the box is filled for. NeedsRewrap answers 0 once these three
    // match the current values.
    box->recordedFontNumber = box->fontNumber;
    box->recordedTextAreaWidth = box->GetTextAreaWidth();
    box->recordedLayoutSetting = box->layoutSetting;
    EXPECT_EQ(box->NeedsRewrap(), 0);
    struct CASE {
        const char* what;
        void (*change)(UI::TEXT_BOX&);
    };
    const CASE cases[] = {
        {"another font", [](UI::TEXT_BOX& b) { b.fontNumber += 1; }},
        {"a wider box", [](UI::TEXT_BOX& b) { b.SetSize(b.right - b.left + 41, b.bottom - b.top + 1); }},
        {"another layout", [](UI::TEXT_BOX& b) { b.layoutSetting = 6; }},
    };
    for (const CASE& c : cases) {
        UI::TEXT_BOX& b = *box;
        const int font = b.fontNumber, layout = b.layoutSetting;
        const int width = b.right - b.left + 1, height = b.bottom - b.top + 1;
        c.change(b);
        EXPECT_EQ(b.NeedsRewrap(), 1) << c.what;
        // Putting the old values back must turn the answer to 0 again, so it has to follow the
        // values and not merely remember that something changed. It also leaves the next case with
        // a single difference.
        b.fontNumber = font;
        b.layoutSetting = layout;
        b.SetSize(width, height);
        EXPECT_EQ(b.NeedsRewrap(), 0) << c.what;
    }
}

}  // namespace
