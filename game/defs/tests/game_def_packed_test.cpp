#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "files/cfg_file.h"
#include "files/word_scrambler.h"

namespace {

// The bytes after the plane block without ordnance records: rolling year and
// month, the record count, ranges, radar, tournament, oxygen, misc bytes,
// plane-setting bytes, nine flag bytes, the physics level and three forms.
constexpr std::size_t kTailAfterBlock = 1 + 1 + 1 + 40 + 4 + 1 + 4 + 3 + 8 + 5 + 7 + 9 + 1 + 48;

std::vector<std::uint8_t> Plain(const GAME_DEF& d) {
    std::vector<std::uint8_t> bytes(d.Packed().begin(), d.Packed().end());
    GAME::UnscrambleWords(bytes.data(), bytes.size());
    return bytes;
}

// The offset of the first byte after the text item (unique in the records
// below).
std::size_t After(const std::vector<std::uint8_t>& bytes, const char* text) {
    const std::string needle = std::string(text) + '\0';
    const auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    return static_cast<std::size_t>(at - bytes.begin()) + needle.size();
}

class GameDefPackedTest : public ::testing::Test {
protected:
    static std::unique_ptr<GAME_DEF> Read(const std::vector<std::string>& lines) {
        return GAME_DEF_TESTING::ReadLines(lines);
    }
    GAME_DEF_TESTING::DEFINITION_WORLD world;
};

TEST_F(GameDefPackedTest, InitialRecordHasOneBytePlaneBlockAndNoOrdnance) {
    GAME_DEF d;
    const std::vector<std::uint8_t> bytes = Plain(d);
    EXPECT_EQ(bytes[0], 'v');
    // Highest index 0, length 1, the entry's camp mask 0, rolling year 30,
    // month 1 and no ordnance records.
    const std::size_t at = bytes.size() - (kTailAfterBlock + 1 + 3);
    const std::vector<std::uint8_t> expected = {0, 1, 0, 0, 30, 1, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(at),
                                        bytes.begin() + static_cast<long>(at) + 7),
              expected);
}

TEST_F(GameDefPackedTest, ScaledItemsPackAndUnpackAsTheyShould) {
    const std::unique_ptr<GAME_DEF> d = Read({"[Main]", "Name = Scaled", "[Reality]", "TimeZone = 180",
                                              "[ScoreAndDamage]", "PlayersProportionMax = 1.25", "[TC]",
                                              "AttackToggleDelay = 305", "[Radar]", "RangeMultiplier = 0.5"});
    const std::vector<std::uint8_t> bytes = Plain(*d);
    // Name, Comment, Password, Type, LobbyType, MaxClients ... TimeZone.
    std::size_t at = After(bytes, "Scaled");
    at += 1 + 1 + 1 + 1 + 2 + 2 + 32 + 1 + 1 + 36 + 1 + 1;  // to BackgroundName
    at += 1 + 1 + 1 + 2 + 1 + 1;                            // empty name, the date and time
    EXPECT_EQ(bytes[at] | bytes[at + 1] << 8, 1620);

    const std::unique_ptr<GAME_DEF> back = GAME_DEF::SetFromPacked(d->Packed().data(), d->Packed().Count());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->timeZone, 180);
    EXPECT_FLOAT_EQ(back->playersProportionMax, 1.2f);
    EXPECT_EQ(back->attackToggleDelay, 300);
    // Floats travel whole: a radar range half as long stays half as long.
    EXPECT_EQ(back->radarRangeMultiplier, 0.5f);
    EXPECT_EQ(back->latitude, 59.8f);
}

TEST_F(GameDefPackedTest, PlaneEntriesPackAsSpecifiedBytes) {
    GAME_DEF d;
    d.highestPlaneIndex = 1;
    d.planes[0].campMask = 3;
    d.planes[1] = {3, 1, -2, 10, 8, 40, 45};
    d.Pack();
    const std::vector<std::uint8_t> bytes = Plain(d);
    const std::size_t at = bytes.size() - (kTailAfterBlock + 10 + 3);
    const std::vector<std::uint8_t> expected = {1, 10, 0, 3, 0xFF, 0xFF, 0xFF, 3, 123, 10, 8, 40, 45};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(at),
                                        bytes.begin() + static_cast<long>(at) + 13),
              expected);
}

TEST_F(GameDefPackedTest, RoundTripReproducesTheRecord) {
    const std::unique_ptr<GAME_DEF> d = Read({
        "[Main]",
        "Name = Round trip",
        "Comment = two",
        "Comment = lines",
        "Password = secret",
        "Type = m",
        "LobbyType = lobby",
        "Camps = 01-23",
        "Translation = 4-1",
        "Terrain = 3",
        "StartAirfield = 1-4, 2",
        "MinRank = 2",
        "MaxRank = 9",
        "BackgroundName = back",
        "[Reality]",
        "Date = 6-Jun-1944",
        "Time = 5:30",
        "TimeZone = -60",
        "[Weather]",
        "Rain = Y",
        "CloudsType = c",
        "[PlaneSettings]",
        "Physics = r",
        "LimitedAmmo = 3",
        "[ScoreAndDamage]",
        "PlayersProportionMax = 3.0",
        "WinnerProc = proc",
        "[TC]",
        "FriendlyResources = Y",
        "[UI]",
        "Redout = N",
        "[Tag]",
        "Man = N",
        "[PlanesAvailable]",
        "US = P-51D, Il-2",
        "[RollingOrdnance]",
        "Bomb = 12 JP 1 200",
        "[Tournament]",
        "Active = Y",
        "Lives = 3",
    });
    d->identifier = 77;
    d->Pack();
    const std::unique_ptr<GAME_DEF> back = GAME_DEF::SetFromPacked(d->Packed().data(), d->Packed().Count());
    ASSERT_NE(back, nullptr);
    GAME_DEF_RULES expected = *d;
    expected.sourcePath = back->sourcePath;  // not in the form
    GAME_DEF_RULES got = *back;
    // Compare the plain bytes of every item through a second packing.
    back->Pack();
    EXPECT_EQ(std::vector<std::uint8_t>(back->Packed().begin(), back->Packed().end()),
              std::vector<std::uint8_t>(d->Packed().begin(), d->Packed().end()));
    EXPECT_STREQ(got.password.c_str(), "secret");
    EXPECT_STREQ(back->camps->Text().c_str(), "01-23");
    EXPECT_EQ(back->camps->masks[0], d->camps->masks[0]);
    EXPECT_EQ(got.identifier, 77);
    EXPECT_EQ(got.year, 1944);
    EXPECT_EQ(got.timeZone, -60);
    EXPECT_EQ(got.translation[4], 1);
    EXPECT_EQ(got.rain, 1);
    EXPECT_EQ(got.redout, 0);
    EXPECT_EQ(got.tagMan, 0);
    EXPECT_EQ(got.friendlyResources, 1);
    EXPECT_EQ(got.tournamentActive, 1);
    EXPECT_EQ(got.physicsLevel, 2);
    EXPECT_EQ(got.highestPlaneIndex, 7);
    EXPECT_EQ(got.planes[7].campMask, 1);
    EXPECT_EQ(got.ordnance[88 + 4], (GAME_DEF::ORDNANCE_WINDOW{1, 200}));
    EXPECT_EQ(std::memcmp(got.physics, expected.physics, sizeof got.physics), 0);

    const std::unique_ptr<GAME_DEF> copy = GAME_DEF::Copy(*d);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(copy->Packed().begin(), copy->Packed().end()),
              std::vector<std::uint8_t>(d->Packed().begin(), d->Packed().end()));
}

TEST_F(GameDefPackedTest, FormsCutAtEveryLengthAreRefusedAndChangeNothing) {
    const std::unique_ptr<GAME_DEF> d = Read({"[Main]", "Name = Cut", "[PlanesAvailable]", "US = All"});
    const std::vector<std::uint8_t> plain = Plain(*d);
    GAME_DEF target;
    target.name = "kept";
    for (std::size_t length = 1; length < plain.size(); ++length) {
        // A shorter form is scrambled on its own length, as a sender would.
        std::vector<std::uint8_t> cut(plain.begin(), plain.begin() + static_cast<long>(length));
        GAME::ScrambleWords(cut.data(), cut.size());
        // A copy on the heap of exactly that size, so that a read past it shows.
        std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[length]);
        std::memcpy(exact.get(), cut.data(), length);
        EXPECT_FALSE(target.Unpack(exact.get(), static_cast<int>(length))) << length;
        EXPECT_STREQ(target.name.c_str(), "kept") << length;
    }
}

TEST_F(GameDefPackedTest, InconsistentPlaneBlocksAndWindowsAreHandled) {
    GAME_DEF d;
    d.highestPlaneIndex = 1;
    d.planes[1].campMask = 1;
    d.ordnance[5] = {1, 2};
    d.Pack();
    std::vector<std::uint8_t> plain = Plain(d);
    // The block: entry 0 (mask 0), entry 1 (mask 1, no limits, no window).
    const std::size_t block = plain.size() - (kTailAfterBlock + 3 + 5);
    ASSERT_EQ(plain[block - 3], 1);  // highest index, length 5
    ASSERT_EQ(plain[block - 2], 5);
    struct CASE {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
        bool accepted;
    };
    const CASE cases[] = {
        {"block longer than its entries", block - 2, 6, false},
        {"block shorter than its entries", block - 2, 4, false},
        {"more than 128 entries", block - 3, 200, false},
        {"window past the tables", block + 5 + 3, 250, true},
    };
    for (const CASE& c : cases) {
        std::vector<std::uint8_t> bad = plain;
        bad[c.offset] = c.value;
        GAME::ScrambleWords(bad.data(), bad.size());
        GAME_DEF target;
        EXPECT_EQ(target.Unpack(bad.data(), static_cast<int>(bad.size())), c.accepted) << c.what;
        if (c.accepted) {
            for (const GAME_DEF::ORDNANCE_WINDOW& w : target.ordnance) {
                EXPECT_EQ(w, GAME_DEF::ORDNANCE_WINDOW{}) << c.what;
            }
        }
    }
}

}  // namespace

namespace {

// A definition from outside (a file, or the packed form a server or film
// sends) never names a wind model or cloud kind that does not exist: the
// wind becomes calm and the clouds none; a known name in any case stays.
TEST_F(GameDefPackedTest, UnknownWindModelsAndCloudKindsFromOutsideAreReplaced) {
    const std::unique_ptr<GAME_DEF> read =
        Read({"[Weather]", "WindName = Gale", "WindParam = (Speed=20,Dir=90)", "CloudsType = l"});
    EXPECT_EQ(read->windName, "Constant");
    EXPECT_EQ(read->windParam, "(Speed=0,Dir=0)");
    EXPECT_EQ(read->cloudsType, 2);

    const std::unique_ptr<GAME_DEF> known = Read({"[Weather]", "WindName = rotateconstant"});
    EXPECT_EQ(known->windName, "rotateconstant");

    GAME_DEF sent;
    sent.windName = "Hurricane";
    sent.windParam = "(Speed=30,Dir=0)";
    sent.cloudsType = 7;
    sent.Pack();
    const std::unique_ptr<GAME_DEF> back =
        GAME_DEF::SetFromPacked(sent.Packed().data(), sent.Packed().Count());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->windName, "Constant");
    EXPECT_EQ(back->windParam, "(Speed=0,Dir=0)");
    EXPECT_EQ(back->cloudsType, 0);
}

}  // namespace
