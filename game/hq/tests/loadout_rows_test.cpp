/*
 * Checks how a loadout list is turned into rows: FillLoadoutRows writes to a recorder that keeps
 * the texts, selection, enabled state and row count for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hq/arming/loadout_list.h"
#include "hq/arming/loadout_rows.h"

namespace {

struct RECORDED_ROWS : HQ::LOADOUT_ROWS {
    void Clear() override { lines.clear(); }
    void Add(const char* text, std::uint32_t value) override {
        lines.push_back(std::string(text) + "=" + std::to_string(value));
    }
    // Marks a row already added, so the fill must add a row before greying it.
    void SetUnselectable(int index, int colour) override {
        lines[static_cast<std::size_t>(index)] += " grey" + std::to_string(colour);
    }
    void SelectQuietly(int index) override { selected = index; }
    void Enable(bool on) override { enabled = on; }
    void SetShownRows(int n) override { rows = n; }

    // The starting values are ones a fill must replace: "old" survives if Clear is not called, and
    // -2 differs from the -1 of no selection.
    std::vector<std::string> lines = {"old"};
    int selected = -2, rows = 0;
    bool enabled = false;
};

// Each value equals its index; -1 for unselectable greys none. The selection is set directly, so
// it can point at a greyed element.
HQ::LOADOUT_LIST ListOf(int elements, int unselectable, int selected) {
    HQ::LOADOUT_LIST list;
    for (int i = 0; i < elements; ++i)
        list.Add(static_cast<std::uint32_t>(i), 0, ("e" + std::to_string(i)).c_str(), i != unselectable);
    list.selected = selected;
    list.EnableWhenOffering();
    return list;
}

TEST(LoadoutRows, RowsFollowTheListGreyingWhatCannotBeChosen) {
    RECORDED_ROWS rows;
    HQ::FillLoadoutRows(ListOf(3, 1, 2), rows);
    EXPECT_EQ(rows.lines, (std::vector<std::string>{"e0=0", "e1=1 grey7", "e2=2"}));
    EXPECT_EQ(rows.selected, 2);
    EXPECT_TRUE(rows.enabled);
    EXPECT_EQ(rows.rows, 3);

    // A selection that cannot be chosen is no selection.
    HQ::FillLoadoutRows(ListOf(3, 1, 1), rows);
    EXPECT_EQ(rows.selected, -1);

    struct CASE {
        int elements, rows;
        bool enabled;
    };
    // A single element leaves nothing to choose, so the box is disabled; 12 elements still show 8
    // rows.
    for (const CASE c : {CASE{1, 1, false}, CASE{8, 8, true}, CASE{12, 8, true}}) {
        HQ::FillLoadoutRows(ListOf(c.elements, -1, 0), rows);
        EXPECT_EQ(rows.rows, c.rows) << c.elements;
        EXPECT_EQ(rows.enabled, c.enabled) << c.elements;
    }
    // Even an empty list keeps one row.
    EXPECT_EQ(HQ::LoadoutListRows(0), 1);
}

}  // namespace
