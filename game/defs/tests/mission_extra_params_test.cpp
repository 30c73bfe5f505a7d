/*
 * Checks how the [ExtraParams] section of a game definition becomes a mission's extra parameters.
 * The text parsers are tried first on bare strings; Fill and ExtraCampSwap then work on
 * definitions parsed from configuration lines. For those the fixture puts the section header
 * before a test's lines and passes them to ReadLines, while its world_ member keeps the fake camp
 * names, physics options and plane types installed.
 */
#include "defs/mission_extra_params.h"

#include <gtest/gtest.h>

#include "defs/tests/game_def_test_support.h"

namespace {

class MissionExtraParamsTest : public ::testing::Test {
protected:
    // The lines come by value, so adding the header leaves a case table's own lines unchanged.
    std::unique_ptr<GAME_DEF> Read(std::vector<std::string> lines) {
        lines.insert(lines.begin(), "[ExtraParams]");
        return GAME_DEF_TESTING::ReadLines(lines);
    }
    GAME_DEF_TESTING::DEFINITION_WORLD world_;
};

// Copies the pieces to std::string so that a whole list compares, and prints on failure, in one
// expectation.
std::vector<std::string> Texts(const std::vector<CORE::STRING>& pieces) {
    std::vector<std::string> texts;
    for (const CORE::STRING& piece : pieces) texts.emplace_back(piece.c_str());
    return texts;
}

TEST(MissionExtraParamsParsers, CountRowsOfOneNumberOrARange) {
    struct CASE {
        const char* text;
        std::vector<int> rows;
    };
    // Both ends of a range count. An end below the start, or a missing one, leaves the start
    // alone. "-2" reads as a negative number and gives no row, while "x" reads as 0, which is a
    // row.
    const CASE cases[] = {
        {"2-5", {2, 3, 4, 5}}, {"3-1", {3}}, {"4", {4}}, {"-2", {}}, {"x", {0}}, {"7-", {7}}, {"0-0", {0}},
    };
    for (const CASE& c : cases) EXPECT_EQ(UI::ExtraCountRows(c.text), c.rows) << c.text;
    // A huge range from outside stops at the cap instead of allocating it.
    const std::vector<int> huge = UI::ExtraCountRows("0-2000000000");
    // Rows start at 0 here, so the last one kept is the cap less one.
    ASSERT_EQ(huge.size(), static_cast<std::size_t>(UI::kMaxExtraCountRows));
    EXPECT_EQ(huge.back(), UI::kMaxExtraCountRows - 1);
    // The end does not fit an int and is held at 2147483647. With the start one below, exactly two
    // rows come out, and counting must stop there without stepping past the largest int.
    const std::vector<int> top = UI::ExtraCountRows("2147483646-99999999999");
    EXPECT_EQ(top, (std::vector<int>{2147483646, 2147483647}));
}

TEST(MissionExtraParamsParsers, ListsSkipEmptyPiecesAndNamesSplitAtTheFirstColon) {
    EXPECT_EQ(Texts(UI::SplitExtraList(",GE,,SU,")), (std::vector<std::string>{"GE", "SU"}));
    EXPECT_TRUE(UI::SplitExtraList("").empty());
    // ":nameless" has no name and is dropped, "Jeep" has no colon and serves as both name and
    // value, and "Ships:S:x" keeps its second colon in the value.
    const std::vector<UI::EXTRA_NAMED_ITEM> items =
        UI::SplitExtraNamedItems("Tanks:T,:nameless,Jeep,Ships:S:x");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_STREQ(items[0].name.c_str(), "Tanks");
    EXPECT_STREQ(items[0].value.c_str(), "T");
    EXPECT_STREQ(items[1].name.c_str(), "Jeep");
    EXPECT_STREQ(items[1].value.c_str(), "Jeep");
    EXPECT_STREQ(items[2].value.c_str(), "S:x");
    EXPECT_EQ(UI::LeadingExtraNumber("-12-4"), -12);
    EXPECT_EQ(UI::LeadingExtraNumber("none"), 0);
}

TEST_F(MissionExtraParamsTest, FillTakesTheDefaultsOfTheDefinition) {
    struct CASE {
        std::vector<std::string> lines;
        const char* camp;
        const char* name;
        const char* value;
        int count;
        bool campPresent;
    };
    // Without CampDefault the first listed camp is taken. The object default must match in case:
    // "Ships" picks the second item, but "ships" matches nothing and falls back to Tanks. The
    // count is the first row, so "2-5" gives 2; "-2" has no rows and leaves the whole group unset,
    // with count -1.
    const CASE cases[] = {
        {{"Camp = GE,SU", "ObjectType1 = Tanks:T,Ships:S", "Objects1 = 2-5", "ObjectType1Default = Ships"},
         "GE",
         "Ships",
         "S",
         2,
         true},
        {{"Camp = GE,SU", "CampDefault = SU", "ObjectType1 = Tanks:T,Ships:S", "Objects1 = 3",
          "ObjectType1Default = ships"},
         "SU",
         "Tanks",
         "T",
         3,
         true},
        {{"ObjectType1 = Jeep", "Objects1 = 3-1"}, "", "Jeep", "Jeep", 3, false},
        {{"ObjectType1 = Tanks:T", "Objects1 = -2"}, "", "", "", -1, false},
        // A group needs both keys.
        {{"ObjectType1 = Tanks:T"}, "", "", "", -1, false},
        {{"Objects1 = 4"}, "", "", "", -1, false},
    };
    for (const CASE& c : cases) {
        const std::unique_ptr<GAME_DEF> d = Read(c.lines);
        UI::MISSION_EXTRA_PARAMS params;
        // A value from an earlier fill, which must be gone afterwards because no case has a
        // Loadout key.
        params.Loadout = "left over";
        EXPECT_EQ(params.Fill(d.get()), c.campPresent) << c.lines[0];
        EXPECT_STREQ(params.Camp.c_str(), c.camp) << c.lines[0];
        EXPECT_STREQ(params.ObjectName1.c_str(), c.name) << c.lines[0];
        EXPECT_STREQ(params.ObjectValue1.c_str(), c.value) << c.lines[0];
        EXPECT_EQ(params.ObjectCount1, c.count) << c.lines[0];
        EXPECT_TRUE(params.Loadout.IsEmpty());
        EXPECT_EQ(params.ObjectCount2, -1);
        EXPECT_EQ(params.Difficulty, -1);
    }
}

TEST_F(MissionExtraParamsTest, FillReadsGroupTwoDifficultyLoadoutAndRestart) {
    const std::unique_ptr<GAME_DEF> d =
        Read({"ObjectType2 = Ships:S", "Objects2 = 1-2", "Difficulty = Easy,Hard", "Loadout = bombs",
              "RestartOnPlayerDead = 1"});
    UI::MISSION_EXTRA_PARAMS params;
    // The result tells only whether camps are listed: it is false here although the other fields
    // are filled.
    EXPECT_FALSE(params.Fill(d.get()));
    EXPECT_STREQ(params.ObjectName2.c_str(), "Ships");
    EXPECT_EQ(params.ObjectCount2, 1);
    // Difficulty is a position in the list, so 0 stands for "Easy"; -1 means none.
    EXPECT_EQ(params.Difficulty, 0);
    EXPECT_STREQ(params.Loadout.c_str(), "bombs");
    EXPECT_EQ(params.RestartOnPlayerDead, 1);
    // A null definition is accepted and puts the fields back to their defaults, so the 1 and 0
    // read above do not survive.
    EXPECT_FALSE(params.Fill(nullptr));
    EXPECT_EQ(params.RestartOnPlayerDead, 0);
    EXPECT_EQ(params.Difficulty, -1);
}

TEST_F(MissionExtraParamsTest, CampSwapNeedsTranslationAndTwoDifferentKnownCamps) {
    MakeCampNameTable();
    const std::unique_ptr<GAME_DEF> d = Read({"Camp = GE,SU", "PerformCampTranslation = ge"});
    UI::MISSION_EXTRA_PARAMS params;
    int a = -1;
    int b = -1;
    params.Camp = "su";
    // The first index is the camp named by PerformCampTranslation (ge, 3), the second the chosen
    // camp (su, 2), both numbered by their place in the test's camp names.
    EXPECT_TRUE(UI::ExtraCampSwap(d.get(), params, a, b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);
    params.Camp = "GE";
    // When there is nothing to swap the answer is false: here the chosen camp is the translated
    // one itself, below it is unknown, then empty.
    EXPECT_FALSE(UI::ExtraCampSwap(d.get(), params, a, b));
    params.Camp = "Mars";
    EXPECT_FALSE(UI::ExtraCampSwap(d.get(), params, a, b));
    params.Camp.Empty();
    EXPECT_FALSE(UI::ExtraCampSwap(d.get(), params, a, b));
    params.Camp = "SU";
    // Without PerformCampTranslation even a valid other camp gives no swap. The temporary
    // definition lives until the end of the full expression, so the raw pointer holds during the
    // call.
    EXPECT_FALSE(UI::ExtraCampSwap(Read({"Camp = GE,SU"}).get(), params, a, b));
    EXPECT_EQ(UI::ExtraCampIndex("jp"), 4);
    EXPECT_EQ(UI::ExtraCampIndex(""), -1);
    DestroyCampNameTable();
}

}  // namespace
