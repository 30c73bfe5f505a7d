/*
 * Checks how lobby arenas and saved files become the rows of one list, and how a row is found
 * again by its text. The lobby group comes first, and each group is sorted by itself under its
 * heading.
 */
#include "arena_setup/wizard/chooser_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace CHOOSER = UI::NEW_ARENA_CHOOSER;
using CHOOSER::ROW_KIND;

// Writes a heading as "#" and its text number, so one comparison covers the order, the texts and
// the headings' places.
std::vector<std::string> Shown(const std::vector<CHOOSER::ROW>& rows) {
    std::vector<std::string> shown;
    for (const CHOOSER::ROW& r : rows)
        shown.push_back(r.kind == ROW_KIND::kHeading ? "#" + std::to_string(r.textNumber) : r.text);
    return shown;
}

// The two headings differ: the lobby's is there even with no arenas, the files' just when there is
// a file.
TEST(ChooserRows, GroupsSortWithoutCaseUnderTheirHeadingsAndFilesOnlyWithAHeadingWhenPresent) {
    const struct {
        std::vector<CHOOSER::LOBBY_ENTRY> lobby;
        std::vector<std::string> files;
        std::vector<std::string> shown;
    } cases[] = {
        {{{"b", 1}, {"A", 2}, {"c", 3}}, {}, {"#1528", "A", "b", "c"}},
        {{}, {"z", "Y"}, {"#1528", "#1529", "Y", "z"}},
        {{{"zz", 1}}, {"a"}, {"#1528", "zz", "#1529", "a"}},
        // Names equal but for case keep their order (an exchange sort
        // swapping on "not after" never ends on them).
        {{{"Arena", 1}, {"ARENA", 2}, {"arena", 3}}, {}, {"#1528", "Arena", "ARENA", "arena"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(CHOOSER::BuildRows(c.lobby, c.files)), c.shown);
}

TEST(ChooserRows, RowsKeepTheEntryKeyAndFindSkipsHeadings) {
    // Sorting gives heading 0, "A" 1, "b" 2, heading 3 and "f" 4. The keys must travel with their
    // entries: "A" was given second but brings its 9 to row 1.
    const std::vector<CHOOSER::ROW> rows = CHOOSER::BuildRows({{"b", 7}, {"A", 9}}, {"f"});
    EXPECT_EQ(rows[1].kind, ROW_KIND::kLobby);
    EXPECT_EQ(rows[1].key, 9);
    EXPECT_EQ(rows[2].key, 7);
    EXPECT_EQ(rows[4].kind, ROW_KIND::kFile);
    EXPECT_EQ(CHOOSER::FindRow(rows, "f"), 4);
    EXPECT_EQ(CHOOSER::FindRow(rows, "b"), 2);
    EXPECT_EQ(CHOOSER::FindRow(rows, "B"), -1) << "the text is compared exactly";
    EXPECT_EQ(CHOOSER::FindRow(rows, ""), -1) << "headings are never selected";
}

}  // namespace
