/*
 * Checks the text drawn beside an object and the bit masks that choose its parts. FormatTagText
 * builds the text from a mask given to it, while FormatObjectTag uses the effective mask that
 * follows from what the player requests and what the arena allows. Those masks and the metric
 * setting live outside the fixture, so it resets them before and after each test.
 */
#include "mission/player/object_tags.h"

#include <gtest/gtest.h>

#include <string>

#include "defs/game_def.h"
#include "prefs/game_config.h"

namespace {

using namespace MISSION_LOOP;

class ObjectTagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetObjectTags();
        savedMetric_ = GameConfig().metric;
        // Metric units keep the given distance as the number shown, for example 1234.4 as 1234.
        GameConfig().metric = 1;
        plane_.side = 1;
        plane_.objectType = 1;
        plane_.planeType = "Spit";
        plane_.squadron = "JG2";
        // The leading blanks must not reach the text: it reads "JG2 Lt Ace", with one blank
        // between the parts.
        plane_.rank = "  Lt";
        plane_.name = "Ace";
    }
    void TearDown() override {
        ResetObjectTags();
        GameConfig().metric = savedMetric_;
    }

    TAG_OBJECT plane_;
    decltype(GAME_CONFIG::metric) savedMetric_{};
};

TEST_F(ObjectTagsTest, TheInitialMasksShowTheNameAndTheDistanceOnly) {
    EXPECT_EQ(RequestedTags(), 0x300u);
    EXPECT_EQ(AllowedTags(), 0xFFFFFFFFu);
    EXPECT_EQ(FormatObjectTag(plane_, 1234.4f), "Ace-1234");
}

// Up to a small number kills are drawn as one star each (3 gives ***), above it as a figure and a
// star (7 gives 7*). A name passed in replaces the object's own and drops the other parts; if the
// name bit is off, the text is then empty.
TEST_F(ObjectTagsTest, EachPartUnderItsBit) {
    const std::string glyph = std::string(1, static_cast<char>(0x81)) + " ";
    struct CASE {
        std::uint32_t mask;
        int kills;
        const char* name;
        std::string expected;
    } cases[] = {
        {TAG::kSide | TAG::kName, 0, nullptr, glyph + "Ace"},
        {TAG::kPlaneType | TAG::kSquadron | TAG::kRank | TAG::kName, 0, nullptr, "(Spit) JG2 Lt Ace"},
        {TAG::kName | TAG::kKills, 7, nullptr, "Ace 7*"},
        {TAG::kName | TAG::kKills, 3, nullptr, "Ace ***"},
        {TAG::kName | TAG::kKills, 0, nullptr, "Ace"},
        {TAG::kDistance, 0, nullptr, "50"},
        // A rank form that adds no text still joins the distance with a dash.
        {TAG::kRankSecond | TAG::kDistance | TAG::kSide, 0, nullptr, glyph + "-50"},
        {TAG::kName | TAG::kDistance, 0, "Other", "Other"},
        {TAG::kSquadron | TAG::kDistance, 0, "Other", ""},
        {TAG::kName | TAG::kDamage, 0, nullptr, "Ace-80%"},
        {TAG::kDamage, 0, nullptr, "80%"},
    };
    plane_.healthPercent = 80;
    for (const CASE& c : cases) {
        plane_.kills = c.kills;
        EXPECT_EQ(FormatTagText(plane_, 50.0f, c.name, c.mask), c.expected) << std::hex << c.mask;
    }
}

TEST_F(ObjectTagsTest, DamageAndNetworkFiguresByKind) {
    TAG_OBJECT ship;
    ship.objectType = 15;
    ship.name = "Bismarck";
    ship.hasSections = true;
    // Every section writes its figure with "%,", which is why a comma stands before the closing
    // bracket.
    ship.sections[0] = 100, ship.sections[1] = 50, ship.sections[2] = 0, ship.sections[3] = 7;
    EXPECT_EQ(FormatTagText(ship, 0.0f, nullptr, TAG::kName | TAG::kDamage), "Bismarck-(100%,50%,0%,7%,)");
    TAG_OBJECT man;
    man.objectType = 2;
    man.name = "Joe";
    man.replica = true;
    // The first figure is padded to two digits, so 3 becomes 03. The figures appear for a replica
    // only, and the damage bit adds nothing for this kind.
    man.networkFigures[0] = 3, man.networkFigures[1] = 45;
    EXPECT_EQ(FormatTagText(man, 0.0f, nullptr, TAG::kName | TAG::kDamage | TAG::kNetwork), "Joe,03 45");
    man.replica = false;
    EXPECT_EQ(FormatTagText(man, 0.0f, nullptr, TAG::kNetwork), "");
}

// Taking a right away narrows the effective mask at once, but giving it back does not widen the
// mask until SetRequestedTags is called. The request itself survives the narrowing: at the end
// squadron is still requested though not in effect.
TEST_F(ObjectTagsTest, BitsAllowedAgainWaitForThePlayersChoice) {
    SetAllowedTags(0);
    SetAllowedTags(0xFFFFFFFFu);
    EXPECT_EQ(EffectiveTags(), 0u);
    EXPECT_EQ(FormatObjectTag(plane_, 10.0f), "");
    SetRequestedTags(TAG::kName | TAG::kSquadron);
    EXPECT_EQ(EffectiveTags(), TAG::kName | TAG::kSquadron);
    SetAllowedTags(TAG::kName);
    EXPECT_EQ(EffectiveTags(), TAG::kName);
    EXPECT_EQ(RequestedTags(), TAG::kName | TAG::kSquadron);
}

// Each rule set to 0 clears its own bit out of the ten that a new definition allows.
TEST_F(ObjectTagsTest, TheArenasPlaneTagKeysMakeTheAllowedMask) {
    GAME_DEF_RULES definition;
    EXPECT_EQ(AllowedTagsOf(definition), 0x3FFu);
    definition.tagName = 0;
    definition.tagAces = 0;
    EXPECT_EQ(AllowedTagsOf(definition), 0x3FFu & ~(TAG::kName | TAG::kKills));
}

// Names, squadrons and ranks from the network cannot run the text past its size.
TEST_F(ObjectTagsTest, LongPartsAreCutToTheTextsSize) {
    plane_.squadron = std::string(200, 'S');
    plane_.name = std::string(200, 'N');
    const std::string tag = FormatTagText(plane_, 10.0f, nullptr, 0xFFFu);
    // One place is left for the closing zero. The last letter is an N, so the cut falls inside the
    // name and the later parts are dropped.
    EXPECT_EQ(tag.size(), static_cast<std::size_t>(kTagTextSize - 1));
    EXPECT_EQ(tag.back(), 'N');
}

}  // namespace
