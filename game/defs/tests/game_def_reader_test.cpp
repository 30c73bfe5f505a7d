/*
 * Feeds configuration lines to the game definition reader and checks the fields of the record that
 * results. Most tests pass their lines through Read, which hands them to the support code, while
 * the first reads no file at all to see the reader's own defaults. The later tests cover limits
 * and units, lists with bad items, joined texts, free parameters, and the plane and ordnance
 * tables. Camps appear in the lines by number or by name, where US is 0, GB 1, GE 3 and JP 4.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "files/cfg_file.h"

namespace {

class GameDefReaderTest : public ::testing::Test {
protected:
    static std::unique_ptr<GAME_DEF> Read(const std::vector<std::string>& lines) {
        return GAME_DEF_TESTING::ReadLines(lines);
    }
    // A member, so googletest builds a new one for each test, and lists it gathers, such as the
    // physics files read, start afresh.
    GAME_DEF_TESTING::DEFINITION_WORLD world;
};

TEST_F(GameDefReaderTest, DefaultsWhenReadDifferFromInitialValues) {
    // With a null path the reader's defaults are left in the record. They differ from the values a
    // newly made GAME_DEF holds.
    const std::unique_ptr<GAME_DEF> read = GAME_DEF::ReadFile(nullptr);
    const GAME_DEF plain;
    struct CASE {
        const char* what;
        std::string readValue, plainValue;
    };
    // Numbers are turned into text so that one table can hold them beside the names.
    const CASE cases[] = {
        {"Name", read->name.c_str(), plain.name.c_str()},
        {"ScoreTableName", read->scoreTableName.c_str(), plain.scoreTableName.c_str()},
        {"MaxObjects", std::to_string(read->maxObjects), std::to_string(plain.maxObjects)},
        {"Date",
         std::to_string(read->day) + "-" + std::to_string(read->month) + "-" + std::to_string(read->year),
         std::to_string(plain.day) + "-" + std::to_string(plain.month) + "-" + std::to_string(plain.year)},
        {"Terrain", std::to_string(read->terrain), std::to_string(plain.terrain)},
        {"RepairTime", std::to_string(read->repairTime), std::to_string(plain.repairTime)},
        {"Camps", read->camps->Text().c_str(), plain.camps->Text().c_str()},
        {"StartAirfield", std::to_string(read->startAirfieldAll), std::to_string(plain.startAirfieldAll)},
        {"Rolling year", std::to_string(read->rollingYear), std::to_string(plain.rollingYear)},
        {"StartDelay", std::to_string(read->startDelay), std::to_string(plain.startDelay)},
    };
    // Rows match cases by position, the read value first and the plain one second. The loop runs
    // over the size of cases, so a new case needs a row at the same place here.
    const std::string expected[][2] = {
        {"The game", ""}, {"Default", ""}, {"2048", "1024"}, {"22-6-1941", "1-9-1939"},
        {"0", "1"},       {"5", "2"},      {"0", "01234"},   {"0", "-1"},
        {"45", "30"},     {"0", "10"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].readValue, expected[i][0]) << cases[i].what;
        EXPECT_EQ(cases[i].plainValue, expected[i][1]) << cases[i].what;
    }
    // Reading starts the option sets at the realistic defaults and reads the
    // named files over them; the plain record loads each level.
    EXPECT_EQ(read->physics[0][0], 0xD2);
    EXPECT_EQ(read->physics[0][2], 0xF1);
    EXPECT_EQ(plain.physics[1][0], 0xD1);
    EXPECT_EQ(plain.physics[1][1], 0x1F);
    // The whole list is compared, so both the order of the files and the absence of further reads
    // count. Making the plain record added no name to it.
    EXPECT_EQ(world.physics.filesRead,
              (std::vector<std::string>{"ph_arcade.cfg", "ph_intermed.cfg", "ph_real.cfg"}));
}

TEST_F(GameDefReaderTest, ValuesAreClampedAsRead) {
    struct CASE {
        std::vector<std::string> lines;
        // A pointer to member lets one loop check different int fields. It names the base type
        // GAME_DEF_RULES but is applied to a GAME_DEF.
        int GAME_DEF_RULES::*field;
        int expected;
    };
    // Besides the limits, the rows show conversions. DST adds 60 minutes, so -60 becomes 0 and the
    // default zone becomes 240. The year 1944 is kept as 44, the same as a plain 44. Heights are
    // stored as whole metres: 1km is 1000, and 10f is 3.048 m, cut to 3.
    const CASE cases[] = {
        {{"[Main]", "MaxClients = 600"}, &GAME_DEF_RULES::maxClients, 512},
        {{"[Main]", "MaxClients = 512"}, &GAME_DEF_RULES::maxClients, 512},
        {{"[Main]", "MaxObjects = 5000"}, &GAME_DEF_RULES::maxObjects, 2048},
        {{"[Reality]", "DST = Y"}, &GAME_DEF_RULES::timeZone, 240},
        {{"[Reality]", "TimeZone = -60", "DST = yes"}, &GAME_DEF_RULES::timeZone, 0},
        {{"[RollingPlaneSet]", "Year = 1944"}, &GAME_DEF_RULES::rollingYear, 44},
        {{"[RollingPlaneSet]", "Year = 44"}, &GAME_DEF_RULES::rollingYear, 44},
        {{"[PlaneSettings]", "LimitedRockets = -3"}, &GAME_DEF_RULES::limitedRockets, 1},
        {{"[PlaneSettings]", "LimitedParatroopers = 9"}, &GAME_DEF_RULES::limitedParatroopers, 5},
        {{"[Main]", "Type = Tournament"}, &GAME_DEF_RULES::type, 3},
        {{"[Main]", "Type = x"}, &GAME_DEF_RULES::type, 0},
        {{"[Weather]", "CloudsMinHeight = 1km"}, &GAME_DEF_RULES::cloudsMinHeight, 1000},
        {{"[Weather]", "CloudsMaxHeight = 10f"}, &GAME_DEF_RULES::cloudsMaxHeight, 3},
    };
    // The get() is needed because unique_ptr has no ->* operator. The temporary record lives until
    // the end of the statement, so reading the field from it is valid.
    for (const CASE& c : cases) EXPECT_EQ(Read(c.lines).get()->*c.field, c.expected) << c.lines.back();
    EXPECT_EQ(Read({"[ScoreAndDamage]", "PlayersProportionMax = 0.5"})->playersProportionMax, 1.0f);
    // The fraction is dropped and not rounded: 33.9 becomes 33.
    EXPECT_EQ(Read({"[ScoreAndDamage]", "PlayersProportionPercent = 33.9"})->playersProportionPercent, 33.0f);
    // Two miles are 2 * 1609.344 m; the tolerance allows for float rounding.
    EXPECT_NEAR(Read({"[Range]", "Padlock = 2mi"})->rangePadlock, 3218.688f, 0.01f);
}

TEST_F(GameDefReaderTest, TranslationAndStartAirfieldsSkipBadItems) {
    // In Translation, "1-3" and "GE - us" (3 to 0) count, while x and 9 name no camp, so the other
    // camps keep their own number. In StartAirfield, "0-2" gives camp 0 airfield 2, and the lone 5
    // is the value for all camps.
    const std::unique_ptr<GAME_DEF> d =
        Read({"[Main]", "Translation = 1-3, x-2, 9-1, GE - us", "StartAirfield = 0-2, 5, 9-1"});
    const std::int32_t translation[8] = {0, 3, 2, 0, 4, 5, 6, 7};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(d->translation[c], translation[c]) << c;
    EXPECT_EQ(d->startAirfield[0], 2);
    for (int c = 1; c < 8; ++c) EXPECT_EQ(d->startAirfield[c], -1) << c;
    EXPECT_EQ(d->startAirfieldAll, 5);
}

TEST_F(GameDefReaderTest, CommentsJoinAndTextsTakeTheirSpecialValues) {
    // The Name line between the comments must not break the joining. None and null in any case
    // stand for an empty text.
    const std::unique_ptr<GAME_DEF> d =
        Read({"[Main]", "Comment = First", "Name = Arena", "Comment = second", "Comment = third",
              "Script = NONE", "BackgroundName = none", "Password = null", "LobbyType = Null"});
    EXPECT_STREQ(d->comment.c_str(), "First second third");
    EXPECT_TRUE(d->script.IsEmpty());
    EXPECT_TRUE(d->backgroundName.IsEmpty());
    EXPECT_TRUE(d->password.IsEmpty());
    EXPECT_TRUE(d->lobbyType.IsEmpty());

    // 40 lines of 200 letters with blanks between them make 8039 characters, more than the limit
    // lets through.
    std::vector<std::string> many = {"[Main]"};
    for (int i = 0; i < 40; ++i)
        many.push_back("Comment = " + std::string(200, static_cast<char>('a' + i % 26)));
    const std::unique_ptr<GAME_DEF> long_ = Read(many);
    EXPECT_EQ(long_->comment.Length(), GAME_DEF::kCommentLimit);
    EXPECT_EQ(long_->comment[0], 'a');
    // Line one fills 0 to 199 and the blank is at 200, so the second line's b starts at 201.
    EXPECT_EQ(long_->comment[201], 'b');  // file order beyond 32 lines too
}

TEST_F(GameDefReaderTest, ExtraParamsKeepNumbersAndJoinTexts) {
    // Names match in any case. Repeated texts are joined with a comma, whereas a repeated number
    // replaces the one before. A negative number is not taken as a number and can be read only as
    // text.
    const std::unique_ptr<GAME_DEF> d =
        Read({"[ExtraParams]", "CreationPlace = Bridge", "Count = 3", "creationplace = Depot", "Count = 5",
              "Offset = -2", "Mixed = 1", "Mixed = word"});
    EXPECT_EQ(d->hasExtraParams, 1);
    ASSERT_NE(d->ExtraText("CREATIONPLACE"), nullptr);
    EXPECT_STREQ(d->ExtraText("CreationPlace")->c_str(), "Bridge,Depot");
    ASSERT_NE(d->ExtraInt("count"), nullptr);
    EXPECT_EQ(*d->ExtraInt("Count"), 5);
    EXPECT_EQ(d->ExtraInt("Offset"), nullptr);
    EXPECT_STREQ(d->ExtraText("Offset")->c_str(), "-2");
    // A name keeps the kind of its last line; the other kind is skipped.
    EXPECT_STREQ(d->ExtraText("Mixed")->c_str(), "word");
    const std::unique_ptr<GAME_DEF> plain = Read({"[Main]"});
    EXPECT_EQ(plain->hasExtraParams, 0);
    EXPECT_EQ(plain->ExtraInt("Count"), nullptr);
    EXPECT_EQ(plain->ExtraText("CreationPlace"), nullptr);
    // A record that was never read must answer the lookup with null as well.
    EXPECT_EQ(GAME_DEF().ExtraInt("Count"), nullptr);
}

TEST_F(GameDefReaderTest, PlanesAvailableProhibitedRollingAndLimits) {
    // Sections build on each other: GE = All gives camp 3 every type, then AllGE takes Germany's
    // own types away again. Unknown planes and camps, such as NoSuchPlane and Nobody, are passed
    // over and the rest of the section still counts.
    const std::unique_ptr<GAME_DEF> d = Read({
        "[Main]",
        "Camps = 0-3",
        "[PlanesAvailable]",
        "US = P-51D, B-17G, NoSuchPlane",
        "GE = All",
        "Nobody = Yak-3",
        "[PlanesProhibited]",
        "GE = AllGE",
        "US = Il-2",
        "[RollingPlaneSet]",
        "Active = Y",
        "Spitfire_Mk_IX = 10, 300",
        "P-51D = 5",
        "AllUS = 1 2",
        "[PlanesLimits]",
        "Bf_109G = -2, 10, 8",
        "A6M5 = 4",
        "All = 1 1 1",
    });
    EXPECT_EQ(d->highestPlaneIndex, 7);
    // The mask has one bit per camp: 1 is camp 0 and 8 is camp 3 (1 << 3).
    EXPECT_EQ(d->planes[0].campMask, 1 | 8);
    EXPECT_EQ(d->planes[6].campMask, 1 | 8);
    EXPECT_EQ(d->planes[3].campMask, 0);  // Germany's own types prohibited for camp 3
    EXPECT_EQ(d->planes[4].campMask, 0);
    EXPECT_EQ(d->planes[2].campMask, 8);
    // Il-2 was never allowed to camp 0, so prohibiting it there changes nothing and camp 3 keeps
    // it.
    EXPECT_EQ(d->planes[7].campMask, 8);
    EXPECT_TRUE(d->AllowsPlane(0, 0));
    EXPECT_FALSE(d->AllowsPlane(3, 3));
    EXPECT_FALSE(d->AllowsPlane(200, 0));
    EXPECT_EQ(d->rollingPlaneSetActive, 1);
    EXPECT_EQ(d->planes[1].rollingStart, 10);
    // The 300 in the line is cut to 254.
    EXPECT_EQ(d->planes[1].rollingStop, 254);
    EXPECT_EQ(d->planes[0].rollingStart, 5);
    // A line with a start alone leaves the stop at -1. The later AllUS line doesn't overwrite the
    // 5.
    EXPECT_EQ(d->planes[0].rollingStop, -1);
    // Limits are kept even for a type no camp may fly: the camp mask is 0, followed by the limits
    // flag, the three numbers and an unset rolling window.
    const GAME_DEF::PLANE_SETTING limited{0, 1, -2, 10, 8, -1, -1};
    EXPECT_EQ(d->planes[3], limited);
    EXPECT_EQ(d->planes[5].limitBase, 4);
    // Numbers left out of a limits line become 0.
    EXPECT_EQ(d->planes[5].limitDivisor, 0);
    // The name All is not taken in this section, so a type without its own line has no limits.
    EXPECT_EQ(d->planes[6].hasLimits, 0);
}

TEST_F(GameDefReaderTest, RollingOrdnanceSetsTheWindowsItNames) {
    // Rocket 11 and the camp Nobody don't exist, so those two lines must leave no window behind.
    // The Bomb line shows that commas separate as blanks do.
    const std::unique_ptr<GAME_DEF> d = Read({
        "[RollingOrdnance]",
        "Active = Y",
        "Torpedo = 2 GB 10 20",
        "Bomb = 1, US, 3",
        "Rocket = 11 US 1 2",
        "Bomb = 1 Nobody 1 2",
        "Rocket = 10 JP -1 9",
    });
    EXPECT_EQ(d->rollingOrdnanceActive, 1);
    // Each item has eight windows, one per camp. Twelve bombs fill 0 to 95 and ten rockets 96 to
    // 175, so torpedo 2 for GB is 176 + 1 * 8 + 1 = 185.
    EXPECT_EQ(d->ordnance[185], (GAME_DEF::ORDNANCE_WINDOW{10, 20}));
    // A missing stop is stored as 0.
    EXPECT_EQ(d->ordnance[0], (GAME_DEF::ORDNANCE_WINDOW{3, 0}));
    EXPECT_EQ(d->ordnance[96 + 9 * 8 + 4], (GAME_DEF::ORDNANCE_WINDOW{-1, 9}));
    // Counting the windows in use shows that the skipped lines wrote nothing at some other index.
    int used = 0;
    for (const GAME_DEF::ORDNANCE_WINDOW& w : d->ordnance) used += w.start != 0 || w.stop != 0;
    EXPECT_EQ(used, 3);
}

}  // namespace
