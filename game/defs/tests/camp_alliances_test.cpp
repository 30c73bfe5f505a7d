/*
 * Parses alliance texts such as "01-23" and checks the masks, group numbers, present camps and the
 * flag for fewer than two groups that come out. Camp names are looked up too, both in a local
 * object and in the program-wide table with its make and destroy calls.
 */
#include "defs/camp_alliances.h"

#include <gtest/gtest.h>

#include "defs/tests/game_def_test_support.h"

namespace {

// Holds four-byte fields only, so there is no padding and two results can be compared with memcmp.
struct PARSED {
    std::uint32_t masks[8];
    std::int32_t groups[8];
    std::uint32_t present;
    std::int32_t flag;
};

PARSED Parse(const char* text) {
    CAMP_ALLIANCES camps;
    camps.SetText(text);
    camps.Parse();
    PARSED parsed{};
    for (int c = 0; c < 8; ++c) parsed.masks[c] = camps.masks[c], parsed.groups[c] = camps.groups[c];
    parsed.present = camps.presentMask;
    parsed.flag = camps.fewerThanTwoGroups;
    return parsed;
}

class CampAlliancesTest : public ::testing::Test {
protected:
    GAME_DEF_TESTING::DEFINITION_WORLD world;
};

TEST_F(CampAlliancesTest, EveryCampOnItsOwnSide) {
    const PARSED p = Parse("0-1-2-3-4");
    for (int c = 0; c < 5; ++c) {
        // Bits 5 to 7 are the camps the text doesn't name, and they are set in each mask. Camp 2
        // gets 0x04 | 0xE0 = 0xE4.
        EXPECT_EQ(p.masks[c], (1u << c) | 0xE0u) << c;
        EXPECT_EQ(p.groups[c], c);
    }
    for (int c = 5; c < 8; ++c) EXPECT_EQ(p.masks[c], 0xFFu) << c;
    EXPECT_EQ(p.flag, 0);
    EXPECT_EQ(p.present, 0x1Fu);
}

TEST_F(CampAlliancesTest, TwoGroupsAllyTheirMembers) {
    const PARSED p = Parse("01-23");
    // 0xF3 is bits 0 and 1 for the group and bits 4 to 7 for the camps not named.
    EXPECT_EQ(p.masks[0], 0xF3u);
    EXPECT_EQ(p.masks[2], 0xFCu);
    EXPECT_EQ(p.groups[1], 0);
    EXPECT_EQ(p.groups[3], 1);
    EXPECT_EQ(p.flag, 0);
}

TEST_F(CampAlliancesTest, FewerThanTwoGroupsIsASidelessGame) {
    const PARSED one = Parse("01234");
    EXPECT_EQ(one.flag, 1);
    EXPECT_EQ(one.present, 0x1Fu);
    for (int c = 0; c < 5; ++c) {
        // With a single group even a camp's own bit is clear; only the unnamed camps 5 to 7
        // remain.
        EXPECT_EQ(one.masks[c], 0xE0u) << c;
        EXPECT_EQ(one.groups[c], -1);
    }
    const PARSED none = Parse("");
    EXPECT_EQ(none.flag, 1);
    // An empty text counts all camps as present, yet their masks are 0.
    EXPECT_EQ(none.present, CAMP_ALLIANCES::kAllCamps);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(none.masks[c], 0u) << c;
}

TEST_F(CampAlliancesTest, SeparatorRunsAndCampsOutsideTheRangeAreSkipped) {
    const PARSED plain = Parse("0-1");
    // A 9 is dropped without splitting or adding a group: "09-1" is still 0 against 1, and the
    // last part of "0-1-9" counts for nothing.
    for (const char* text : {"0,,1", "0 - 1", "09-1", "0-19", "0-1-9"}) {
        const PARSED other = Parse(text);
        EXPECT_EQ(0, std::memcmp(&plain, &other, sizeof plain)) << text;
    }
}

TEST_F(CampAlliancesTest, TextIsCutToItsWorkCopy) {
    // Camp 1 stands past the 239 characters that take part.
    const std::string text = "0" + std::string(240, '-') + "1";
    const PARSED p = Parse(text.c_str());
    EXPECT_EQ(p.flag, 1);
    EXPECT_EQ(p.present, 0x01u);
}

TEST_F(CampAlliancesTest, FindCampByNameIgnoresCaseAndStopsAtTheEighthLine) {
    CAMP_ALLIANCES camps;
    EXPECT_EQ(camps.FindCampByName("ge"), 3);
    EXPECT_EQ(camps.FindCampByName("US"), 0);
    EXPECT_EQ(camps.FindCampByName("Ninth"), -1);
    EXPECT_EQ(camps.FindCampByName("nobody"), -1);
    EXPECT_EQ(camps.FindCampByName(nullptr), -1);
}

TEST_F(CampAlliancesTest, TheProgramsNameTableLivesFromMakingToDestroying) {
    EXPECT_EQ(CampNameTable(), nullptr);
    MakeCampNameTable();
    ASSERT_NE(CampNameTable(), nullptr);
    EXPECT_EQ(CampNameTable()->FindCampByName("gb"), 1);
    // The table is global, so it must be destroyed here or it would still exist for later tests in
    // the same process.
    DestroyCampNameTable();
    EXPECT_EQ(CampNameTable(), nullptr);
}

}  // namespace
