// The arena tables: camp words kept inside their record, the plane type
// table's count, and what a new arena clears.

#include <gtest/gtest.h>

#include "world/arena/arena_tables.h"

namespace {

TEST(ArenaTables, CampWordsOutsideTheRecordAreNotWritten) {
    ARENA_TABLES tables;
    const std::int32_t words[4] = {1, 2, 3, 4};
    tables.SetCampWords(1, 38, words, 4);  // words 38 and 39 only
    tables.SetCampWords(5, 0, words, 1);
    tables.SetCampWords(-1, 0, words, 1);
    tables.SetCampWords(2, -2, words, 4);  // words 0 and 1 only
    EXPECT_EQ(tables.CampWord(1, 38), 1);
    EXPECT_EQ(tables.CampWord(1, 39), 2);
    EXPECT_EQ(tables.CampWord(2, 0), 3);
    EXPECT_EQ(tables.CampWord(2, 1), 4);
    EXPECT_EQ(tables.CampWord(5, 0), 0);
    EXPECT_EQ(tables.CampWord(1, 40), 0);

    // A new arena clears the change marks (words 37-39), not the values.
    tables.SetCampWords(3, 36, words, 4);
    tables.ClearArena();
    EXPECT_EQ(tables.CampWord(3, 36), 1);
    EXPECT_EQ(tables.CampWord(3, 37), 0);
    EXPECT_EQ(tables.CampWord(1, 39), 0);
}

TEST(ArenaTables, PlaneTypeTableCountsItsNonZeroEntries) {
    ARENA_TABLES tables;
    std::uint16_t entries[ARENA_TABLES::kPlaneTypes] = {};
    entries[0] = 5;
    entries[127] = 1;
    tables.SetPlaneTypes(entries, ARENA_TABLES::kPlaneTypes);
    EXPECT_EQ(tables.PlaneTypeCount(), 2);
    EXPECT_EQ(tables.PlaneType(127), 1);
    tables.SetPlaneTypes(entries, 1);  // a shorter table: the rest is empty
    EXPECT_EQ(tables.PlaneTypeCount(), 1);
    EXPECT_EQ(tables.PlaneType(127), 0);
}

}  // namespace
