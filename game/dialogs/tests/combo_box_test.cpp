/*
 * Checks the drop-down box through real dialog passes: how its list is sized and placed, how
 * description keys fill it, and how clicks and keys open it and choose a row. The fixture supplies
 * a full-screen dialog and a recording host, and each test makes its boxes inside that dialog. A
 * subclass notes selection changes, so the tests can tell a choice by the user from a silent one
 * made by code.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/controls/combo_box.h"
#include "dialogs/description_reader.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/key_lines.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/text_buffer.h"

namespace {

// Covers 100 to 299 across and 100 to 120 down, the numbers that the click points and edges in the
// tests rely on. The tests make it with new and never delete it themselves.
class NOTING_COMBO : public UI::COMBO_BOX {
public:
    NOTING_COMBO() : COMBO_BOX(1) {
        owned = 1;
        SetRect(UI::RECT{100, 100, 299, 120});
    }
    int OnSelChange(int index) override {
        notes.push_back("sel " + std::to_string(index));
        return 1;
    }
    std::vector<std::string> notes;
};

// The host is a member, so it is installed before the constructor body makes the dialog, and the
// dialog never meets another host.
class ComboBox : public ::testing::Test {
protected:
    ComboBox() { dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599}); }
    void Read(UI::CONTROL& control, std::string lines) { UI_TESTING::ReadKeyText(control, std::move(lines)); }
    void Click(int x, int y) { host.Click(x, y); }
    UI_TESTING::RECORDING_HOST host;
    UI::DIALOG* dialog = nullptr;
};

// The visible rows are the element count held between 1 and the maximum: 0 elements show 1 row, 4
// with a maximum of 3 show 3, 4 with a maximum of 5 show 4, and 10 show 5.
TEST_F(ComboBox, ANewBoxHasAThreeRowListFittedToItsElements) {
    auto* combo = new NOTING_COMBO;
    ASSERT_NE(combo->list, nullptr);
    ASSERT_NE(combo->button, nullptr);
    EXPECT_EQ(combo->list->rowHeight, 20);
    EXPECT_EQ(combo->list->maximumRows, 3);
    EXPECT_EQ(combo->list->visibleRows, 1);  // empty: one row
    EXPECT_EQ(combo->list->top, 120);
    EXPECT_EQ(combo->button->left, 299 - 20);
    for (const char* t : {"a", "b", "c", "d"}) combo->AddElem(combo->list->Count(), t, 0, 0, 0, 15, 0);
    EXPECT_EQ(combo->list->visibleRows, 3);
    Read(*combo, "MaxElemOnScreen 5\nEndControl\n");
    EXPECT_EQ(combo->list->visibleRows, 4);
    for (int i = 0; i < 6; ++i) combo->AddElem(combo->list->Count(), "x", 0, 0, 0, 15, 0);
    EXPECT_EQ(combo->list->visibleRows, 5);
    dialog->SetFocus(combo);
    ASSERT_NE(combo->list->scroller, nullptr);
    EXPECT_EQ(combo->list->scroller->visible, 1);
}

TEST_F(ComboBox, UpwardsTheListEndsAtTheBoxTop) {
    auto* combo = new NOTING_COMBO;
    Read(*combo, "AddString a\nAddString b\nListBoxOrientation Up\nEndControl\n");
    EXPECT_EQ(combo->list->bottom, combo->top);
    EXPECT_EQ(combo->list->visibleRows, 2);
}

TEST_F(ComboBox, ANewListKeepsTheElementsAndSetSelectedDoesNotNotify) {
    auto* combo = new NOTING_COMBO;
    // The first EndControl closes the keys of the new list and the second those of the box. The
    // three elements added before the new list must survive it. "two 7" carries the user value 7,
    // and the caret in "three^3" becomes a blank.
    Read(*combo,
         "AddString one\nAddString two 7\nAddString three^3\nNewListBox 4 18\nEndControl\nSetSelected 2\n"
         "EndControl\n");
    ASSERT_EQ(combo->list->Count(), 3);
    EXPECT_EQ(combo->list->rowHeight, 18);
    EXPECT_EQ(combo->list->elements[1].userValue, 7);
    EXPECT_STREQ(combo->GetText().c_str(), "three 3");
    EXPECT_TRUE(combo->notes.empty());
}

TEST_F(ComboBox, TheButtonOpensAndClosesTheListAndARowChoosesItsText) {
    auto* combo = new NOTING_COMBO;
    for (const char* t : {"a", "b", "c"}) combo->AddElem(combo->list->Count(), t, 0, 0, 0, 15, 0);
    // The button covers the last 20 units, from 279 on, so x = 290 hits it while x = 150 hits the
    // text area.
    Click(290, 110);  // the button
    EXPECT_TRUE(combo->IsOpen());
    EXPECT_EQ(combo->list->visible, 1);
    Click(290, 110);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->list->visible, 0);
    Click(150, 110);  // the text area opens it too
    ASSERT_TRUE(combo->IsOpen());
    // Five units below the top of row 1, a point inside the row "b". The later clicks reuse it
    // because the list opens in the same place.
    const int rowY = combo->list->GetRowRect(1).top + 5;
    Click(150, rowY);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_STREQ(combo->GetText().c_str(), "b");
    EXPECT_EQ(combo->notes, std::vector<std::string>{"sel 1"});
    // The chosen row again: closed, no notification.
    Click(150, 110);
    Click(150, rowY);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->notes.size(), 1u);
    // Keys move the choice while open; Escape closes and keeps the text.
    Click(150, 110);
    // This key moves the choice one row down, from "b" to "c".
    host.Key(80, 1);
    UI::ProcessDialogs();
    EXPECT_STREQ(combo->GetText().c_str(), "c");
    host.Char(27);
    UI::ProcessDialogs();
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_STREQ(combo->GetText().c_str(), "c");
    // Removing the chosen element leaves the text until the screen acts.
    combo->list->RemoveElem(2);
    EXPECT_EQ(combo->list->selected, -1);
    EXPECT_STREQ(combo->GetText().c_str(), "c");
    // Rows "a" and "b" remain, and the first of them can be selected.
    EXPECT_EQ(combo->GetFirstSelectableIndex(), 0);
    combo->ClearSelection();
    EXPECT_STREQ(combo->GetText().c_str(), "");
}

}  // namespace

namespace {

// The list must end above 590 with rows 20 high, so the count is (589 - top) / 20, at most the 10
// elements. A top of 389 gives 200 / 20 = 10 rows, 390 gives 199 / 20 = 9, and 450 gives 139 / 20
// = 6. The scroller is forced on only when rows are left out.
TEST_F(ComboBox, FitListRowsKeepsTheDropListAboveTheLowestRow) {
    const struct {
        int listTop;
        int rows;
        int alwaysScroller;
    } cases[] = {{450, 6, 1}, {300, 10, 0}, {389, 10, 0}, {390, 9, 1}};
    for (const auto& c : cases) {
        auto* combo = new NOTING_COMBO;
        // The box is 20 high and the list hangs from its bottom edge, so the box goes 20 above the
        // wanted list top.
        combo->MoveTo(100, c.listTop - 20);
        ASSERT_EQ(combo->list->ClientToScreenY(combo->list->top), c.listTop);
        for (int i = 0; i < 10; ++i) combo->list->AddItem("row", 0, 0, 0, 15, i, 1, 0, 0);
        combo->FitListRows();
        EXPECT_EQ(combo->list->visibleRows, c.rows) << c.listTop;
        EXPECT_EQ(combo->list->alwaysDrawScroller, c.alwaysScroller) << c.listTop;
    }
    auto* empty = new NOTING_COMBO;
    const int rows = empty->list->visibleRows;
    empty->FitListRows();
    EXPECT_EQ(empty->list->visibleRows, rows) << "an empty list is left as it is";
}

// The elements lie in one block, so the distance from the first gives the row; no selection gives
// -1.
int SelectedRow(UI::LIST_BOX& list) {
    const UI::LIST_BOX_ELEM* e = list.GetSelectedElem();
    return e == nullptr ? -1 : static_cast<int>(e - &list.elements[0]);
}

TEST_F(ComboBox, AddItemAppendsItsValuesAndSelectIfValidSkipsWhatCannotBeSelected) {
    auto* combo = new NOTING_COMBO;
    // Differing values in each place show up any that land in the wrong field. The 0 after the
    // user value in the "locked" row below is what makes it unselectable.
    combo->list->AddItem("first", 0xFF000001u, 0xFF000002u, 3, 4, 77, 1, UI::kAlignCenter, 0);
    combo->list->AddItem("locked", 0, 0, 0, 15, 0, 0, 0, 0);
    combo->list->AddItem("third", 0, 0, 0, 15, 0, 1, 0, 0);
    ASSERT_EQ(combo->list->Count(), 3);
    const UI::LIST_BOX_ELEM& e = combo->list->elements[0];
    EXPECT_EQ(e.userValue, 77);
    EXPECT_EQ(e.textColour, 3);
    EXPECT_EQ(e.selectedBackColour, 0xFF000002u);
    EXPECT_EQ(e.alignment, UI::kAlignCenter);
    EXPECT_STREQ(combo->list->elements[2].texts[0].c_str(), "third");

    combo->SelectIfValid(2);
    EXPECT_EQ(SelectedRow(*combo->list), 2);
    EXPECT_STREQ(combo->GetText().c_str(), "third");
    // -1 and 3 lie outside the rows 0 to 2, and 1 is the locked row; each must leave row 2
    // selected.
    for (int refused : {-1, 3, 1}) {
        combo->SelectIfValid(refused);
        EXPECT_EQ(SelectedRow(*combo->list), 2) << refused;
    }
    EXPECT_TRUE(combo->notes.empty()) << "selected without notice";
}

}  // namespace
