// List boxes: scrolling limits, keys, clicks by row, the drop-down list's
// open and close, the multi-column list's events.

#include "gui/widgets/list_boxes.h"

#include <gtest/gtest.h>

#include "controls_test.h"
#include "gui/widgets/editable_text.h"

namespace {

using GUI::UIDownListBox;
using GUI::UIListBox;
using GUI::UIMultiColumnListBox;
using Strings = std::vector<std::string>;

// Every list is built through the helpers of the base fixture, and the tests read results back in
// three places: the list's own fields, its stored parameters and the shared event log.
class ListBoxesTest : public GUI_TEST::CONTROLS_TEST {
protected:
    template <class W>
    GCPTR<W> MakeList(int count, const GUI_TEST::PAIRS& pairs = {}) {
        GUI_TEST::PAIRS all = pairs;
        all.push_back({"onSelectionChanged", GUI_TESTING::kLogEvent});
        GCPTR<W> list = Make<W>(all);
        // Adding items must stay silent in the log: the click test below counts exactly one event
        // without clearing the log first.
        for (int i = 0; i < count; ++i) list->AddItem(CORE::STRING().Format("item%d", i));
        return list;
    }
};

// The scroll range is the item count minus MaxElements and not less than zero: 3 items in 10 rows
// give 0, 25 items give 25 - 10 = 15.
TEST_F(ListBoxesTest, TheScrollPositionIsClampedToTheRowsThatDoNotFit) {
    auto few = MakeList<UIListBox>(3, {{"MaxElements", "10"}});
    // A refused position is also corrected in the stored parameter, so whoever reads
    // "scroll_position" back sees 0 and not the 5 that was asked for.
    Set(*few, "scroll_position", "5");
    EXPECT_EQ(few->firstVisible, 0);
    EXPECT_EQ(GUI_TEST::Stored(*few, "scroll_position"), "0");

    auto many = MakeList<UIListBox>(25, {{"MaxElements", "10"}});
    EXPECT_EQ(GUI_TEST::Stored(*many, "scroll_range"), "15");
    EXPECT_EQ(GUI_TEST::Stored(*many, "scroll_step"), "1");
    // The fraction is cut off, not rounded: 7.9 shows row 7 first.
    Set(*many, "scroll_position", "7.9");
    EXPECT_EQ(many->firstVisible, 7);
    Set(*many, "scroll_position", "40");
    EXPECT_EQ(many->firstVisible, 15);
    EXPECT_EQ(GUI_TEST::Stored(*many, "scroll_position"), "15");

    // Clearing resets selection, scroll position and range together. With no rows left the
    // selection is -1, and asking for item 0 answers an empty string.
    many->Clear();
    EXPECT_EQ((std::vector<int>{many->selected, many->firstVisible}), (std::vector<int>{-1, 0}));
    EXPECT_EQ(GUI_TEST::Stored(*many, "scroll_range"), "0");
    EXPECT_EQ(many->GetItem(0), "");
}

// The table is one continuous walk, each row starting from the state the row before it left. Page
// Down moves by the 10 shown rows: 10, 20, then 30 clamped to 24. The view moves only as far as
// needed, so row 20 as the last row shown puts 20 - 9 = 11 first, while row 14, above the view,
// becomes the first row itself.
TEST_F(ListBoxesTest, KeysMoveTheSelectionAndScrollItIntoView) {
    auto list = MakeList<UIListBox>(25, {{"MaxElements", "10"}});
    struct CASE {
        int code;
        int selected, firstVisible;
        int event;
    } cases[] = {
        {GUI::kCodePageDown, 10, 1, 1},  // row 10 becomes the last row shown
        {GUI::kCodePageDown, 20, 11, 1}, {GUI::kCodePageDown, 24, 15, 1},
        {GUI::kCodeDown, 24, 15, 0},  // clamped: no change, no event
        {GUI::kCodePageUp, 14, 14, 1},   {GUI::kCodeUp, 13, 13, 1},
    };
    for (const CASE& c : cases) {
        // Emptied for each key, so the size below counts that key's events alone.
        GUI_TESTING::Log().clear();
        // The answer is 1 even when the selection is already at the end: the key is taken though
        // nothing changes.
        EXPECT_EQ(list->OnChar(c.code), 1);
        EXPECT_EQ((std::vector<int>{list->selected, list->firstVisible}),
                  (std::vector<int>{c.selected, c.firstVisible}))
            << c.code;
        EXPECT_EQ(GUI_TESTING::Log().size(), static_cast<size_t>(c.event)) << c.code;
    }
    // A list with a single column has no use for Left and leaves it to others.
    EXPECT_EQ(list->OnChar(GUI::kCodeLeft), 0);

    // Selecting from code scrolls as well: row 2 lies above the first visible row 13 and becomes
    // the top one.
    list->SetSelection(2);
    EXPECT_EQ((std::vector<int>{list->selected, list->firstVisible}), (std::vector<int>{2, 2}));
}

TEST_F(ListBoxesTest, AClickSelectsTheRowUnderThePointAtTheNextDraw) {
    auto list = MakeList<UIListBox>(12, {{"MaxElements", "10"}, {"SelectedColor", "(255,0,0)"}});
    // With 12 items and 10 rows this shows items 1 to 10, so a row under the mouse and an item
    // index differ by one.
    Set(*list, "scroll_position", "1");
    list->SetMousePoint(VECTOR3{0, 1, 0});
    list->OnClick();
    list->Draw(MATRIX4::Identity, 1);
    EXPECT_EQ(list->selected, 1);  // the top edge: the first row shown
    EXPECT_EQ(GUI_TESTING::Log().size(), 1u);
    EXPECT_EQ(Renderer().draws.size(), 1u);  // the selected row's highlight
    // Ten of the twelve items are drawn; the others lie outside the view.
    EXPECT_EQ(GUI_TEST::ControlRuns().size(), 10u);

    list->SetMousePoint(VECTOR3{0, -1, 0});
    list->OnClick();
    list->Draw(MATRIX4::Identity, 1);
    EXPECT_EQ(list->selected, 11);  // past the end: the last item
}

TEST_F(ListBoxesTest, EscapeInAnOpenDropDownListRestoresTheChosenItemQuietly) {
    auto list = MakeList<UIDownListBox>(6, {{"MaxElements", "4"}});
    // This window holds the capture first, so the test can tell a restored capture from one that
    // was merely dropped.
    GCPTR<GUI::UIWND> before(new GUI_TESTING::TEST_WINDOW("before"));
    GUI::SetMouseCapture(before);
    list->SetSelection(1);
    EXPECT_EQ(list->OnChar(GUI::kCodeDown), 1);  // closed: acts as a click
    list->Draw(MATRIX4::Identity, 1);
    ASSERT_TRUE(list->open);
    EXPECT_EQ(GUI::GetMouseCapture().Get(), list.Get());
    // While open, the list answers for points far outside its own square, so a click anywhere
    // reaches it.
    EXPECT_EQ(list->HitTest(VECTOR3{5, 5, 0}).Get(), list.Get());

    for (int i = 0; i < 3; ++i) list->OnChar(GUI::kCodeDown);
    EXPECT_EQ(list->selected, 4);
    // The arrow keys have moved the selection from 1 to 4; the log is emptied here so that what
    // follows shows Escape alone, which fires nothing.
    GUI_TESTING::Log().clear();
    EXPECT_EQ(list->OnChar(27), 1);
    EXPECT_FALSE(list->open);
    EXPECT_EQ((std::vector<int>{list->selected, list->GetSelection()}), (std::vector<int>{1, 1}));
    EXPECT_TRUE(GUI_TESTING::Log().empty());
    EXPECT_EQ(GUI::GetMouseCapture().Get(), before.Get());

    // Opened again, a click on the third dropped row chooses it.
    list->OnClick();
    list->Draw(MATRIX4::Identity, 1);
    // The closed list spans y 1 to -1, and the dropped rows continue below it at the same height
    // of 2. The third one covers -5 to -7, with -6 as its middle.
    list->SetMousePoint(VECTOR3{0, -6, 0});
    list->OnClick();
    list->Draw(MATRIX4::Identity, 1);
    EXPECT_FALSE(list->open);
    EXPECT_EQ(list->GetSelection(), list->firstVisible + 2);
    // Opening fires nothing; the single event comes from the choice.
    EXPECT_EQ(GUI_TESTING::Log().size(), 1u);
}

// Row 0 is selected from the start, so the first click changes only the column and logs nothing.
// These clicks take effect at once, without a draw in between.
TEST_F(ListBoxesTest, TheMultiColumnListFiresOnARowChangeNotAColumnChange) {
    auto list = Make<UIMultiColumnListBox>({{"Columns", "3"},
                                            {"column0", "(-1,0,0)"},
                                            {"column1", "(0,1,0)"},
                                            {"onSelectionChanged", GUI_TESTING::kLogEvent}});
    for (int i = 0; i < 4; ++i) list->AddRow({"a", "b", "c"});
    EXPECT_EQ(list->columnRanges[2].x, 0.0f);  // no "column2": zero
    EXPECT_EQ(list->columnRanges[2].y, 0.0f);

    list->SetMousePoint(VECTOR3{0.5f, 0.95f, 0});
    list->OnClick();
    EXPECT_EQ((std::vector<int>{list->GetSelectedRow(), list->GetSelectedColumn()}),
              (std::vector<int>{0, 1}));
    EXPECT_TRUE(GUI_TESTING::Log().empty());

    // x -0.5 lies in column 0, whose range is -1 to 0, and y 0.5 falls in row 2.
    list->SetMousePoint(VECTOR3{-0.5f, 0.5f, 0});
    list->OnClick();
    EXPECT_EQ((std::vector<int>{list->GetSelectedRow(), list->GetSelectedColumn()}),
              (std::vector<int>{2, 0}));
    EXPECT_EQ(GUI_TESTING::Log().size(), 1u);

    // Three presses from column 0 reach 1, then 2, and stay there. The last press is still
    // answered with 1, and no column move adds an event.
    EXPECT_EQ(list->OnChar(GUI::kCodeRight), 1);
    EXPECT_EQ(list->OnChar(GUI::kCodeRight), 1);
    EXPECT_EQ(list->OnChar(GUI::kCodeRight), 1);
    EXPECT_EQ(list->GetSelectedColumn(), 2);
    EXPECT_EQ(GUI_TESTING::Log().size(), 1u);
    EXPECT_EQ(list->OnChar(GUI::kCodeDown), 1);
    EXPECT_EQ(list->GetSelectedRow(), 3);
    EXPECT_EQ(GUI_TESTING::Log().size(), 2u);

    // The column count from the parameter is capped, which also bounds how many holders are
    // created for it.
    Set(*list, "Columns", "100000");
    EXPECT_EQ(list->columnHolders.Count(), GUI::kMaxListColumns);
}

}  // namespace
