/*
 * Checks the pure rules behind the arena settings, without opening a dialog. Most tests run a
 * table of inputs through one rule and compare the stored or shown value, so the tables fix the
 * limits and the handling of unusable text. Where a setting has both directions, value to list
 * item and item back to value, the two are checked side by side because they must agree. The rules
 * share no state, so the tests can run in any order.
 */
#include "arena_setup/options/settings_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace R = UI::SETTINGS_RULES;

// Digit d shows text 1837 + d, two neighbouring digits are joined by 1844, and a dash becomes 1843
// with no joint beside it. The digit 9, beyond the camps used here, shows 1842.
TEST(SettingsRules, AllianceStringShowsCampNamesWithJointsAndSeparators) {
    EXPECT_EQ(R::AllianceDisplayIds("01-234"),
              (std::vector<int>{1837, 1844, 1838, 1843, 1839, 1844, 1840, 1844, 1841}));
    EXPECT_EQ(R::AllianceDisplayIds("-9"), (std::vector<int>{1843, 1842}));
    EXPECT_TRUE(R::AllianceDisplayIds("").empty());
}

TEST(SettingsRules, TypedCampNamesBecomeCleanedCampDigits) {
    struct CASE {
        const char* typed;
        const char* separator;
        const char* stored;
    };
    // Letter case does not matter and a repeated camp is dropped. RUSSIA contains the letters US,
    // so it is stored as 20. An empty separator produces no dash.
    const CASE cases[] = {
        {"US GB US", "VS", "01"},
        {"RUSSIA", "VS", "20"},
        {"japan", "VS", "4"},
        {"us vs ge", "VS", "0-3"},
        {"vs us vs vs ge vs", "VS", "0-3"},
        {"germany, russia", "", "320"},
        {"nothing", "VS", ""},
    };
    for (const CASE& c : cases)
        EXPECT_STREQ(R::CleanAlliances(R::AllianceFromTyped(c.typed, c.separator).c_str()).c_str(), c.stored)
            << c.typed;
    // Dashes at either end and doubled dashes disappear, since a dash must stand between two
    // camps.
    EXPECT_STREQ(R::CleanAlliances("-0--1-").c_str(), "0-1");
    EXPECT_STREQ(R::CleanAlliances("0101").c_str(), "01");
    // The second 0 is a repeat, which empties its side, so the dash of that side goes too.
    EXPECT_STREQ(R::CleanAlliances("0-0-1").c_str(), "0-1");
}

TEST(SettingsRules, CountsSelectTheirItemAndItemsGiveTheirCount) {
    // Counts 1 to 5 sit at items 0 to 4, and larger counts share item 4. Zero means unlimited and
    // has its own item 5, while a negative count falls to item 0.
    const int shown[][2] = {{0, 5}, {1, 0}, {5, 4}, {6, 4}, {7, 4}, {100, 4}, {-1, 0}};
    for (const auto& c : shown) EXPECT_EQ(R::CountItemIndex(c[0]), c[1]) << c[0];
    EXPECT_EQ(R::CountFromItem("3 per plane", 2), 3);
    EXPECT_EQ(R::CountFromItem("Normal", 0), 1);
    EXPECT_EQ(R::CountFromItem("Unlimited", 5), 0);
}

TEST(SettingsRules, FuelItemsAndTheExtraFactorItem) {
    EXPECT_EQ(R::FuelItemIndex(200), 0);
    EXPECT_EQ(R::FuelItemIndex(0), 3);
    // -1 says that no fixed item fits; such a percentage is shown by an extra item instead.
    EXPECT_EQ(R::FuelItemIndex(80), -1);
    // The factor is 100 / percent, so 80 gives 1.25.
    EXPECT_STREQ(R::FuelFactorText(80).c_str(), "1.250000");
    EXPECT_STREQ(R::FuelFactorText(66).c_str(), "1.515152");
    EXPECT_STREQ(R::FuelFactorText(300).c_str(), "0.333333");
    struct CASE {
        const char* text;
        int extraPercent;
        int current;
        int stored;
    };
    // A factor x is stored as 100 / x percent, so 2 gives 50. The extra item returns its own
    // percent, which spares 66 the loss from its rounded text. Results stay within 1 to 255,
    // because 0 is the stored form of unlimited, and unusable factors keep the current value.
    const CASE cases[] = {
        {"Unlimited", -1, 80, 0},      {"Normal", -1, 80, 100},    {"2 x longer", -1, 100, 50},
        {"0.5 x", -1, 100, 200},       {"1.250000 x", 80, 80, 80}, {"1.515152 x", 66, 66, 66},
        {"0.333333 x", 300, 300, 255}, {"none", -1, 77, 77},       {"0 x", -1, 77, 77},
        {"-2 x", -1, 77, 77},          {"0.0001 x", -1, 77, 255},  {"1000 x", -1, 77, 1},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(R::FuelFromItem(c.text, "Unlimited", "Normal", c.extraPercent, c.current), c.stored)
            << c.text;
}

TEST(SettingsRules, OxygenHeightsStayInRangeAndInOrder) {
    struct CASE {
        float typed;
        bool lower;
        float lowerBefore, upperBefore, lowerAfter, upperAfter;
        bool otherFollowed;
    };
    // Typed heights are first limited to 5000 to 16000, then the other bound is moved if the order
    // would break: a lower height of 20000 becomes 16000 and takes the upper one with it. The
    // result is true just when the other bound moved.
    const CASE cases[] = {
        {20000, true, 5000, 10000, 16000, 16000, true}, {3000, false, 5000, 10000, 5000, 5000, false},
        {12000, true, 5000, 10000, 12000, 12000, true}, {8000, false, 9000, 12000, 8000, 8000, true},
        {7000, true, 5000, 10000, 7000, 10000, false},  {100, true, 5000, 10000, 5000, 10000, false},
    };
    for (const CASE& c : cases) {
        float lower = c.lowerBefore;
        float upper = c.upperBefore;
        EXPECT_EQ(R::StoreOxygenHeight(c.typed, c.lower, lower, upper), c.otherFollowed) << c.typed;
        EXPECT_EQ(lower, c.lowerAfter) << c.typed;
        EXPECT_EQ(upper, c.upperAfter) << c.typed;
    }
}

TEST(SettingsRules, ChangeDelayGunnerSkillsAndChoiceIndexes) {
    const std::pair<const char*, int> delays[] = {
        {"300", 255}, {"-5", 0}, {"12 min", 12}, {"abc", 7}, {"", 7}};
    for (const auto& [text, stored] : delays) {
        // The 7 marks an untouched delay, so no parsable row of the table may store 7.
        int delay = 7;
        EXPECT_EQ(R::ParseChangeDelay(text, delay), stored != 7) << text;
        EXPECT_EQ(delay, stored) << text;
    }
    for (int skill = 0; skill <= 6; ++skill) EXPECT_EQ(R::GunnerSkill(R::GunnerSliderValue(skill)), skill);
    EXPECT_EQ(R::GunnerSkill(0.5 / 6.0 + 0.02), 1);  // a slider value between marks rounds up past 0.6
    EXPECT_EQ(R::GameTypeIndex(3), 3);
    EXPECT_EQ(R::GameTypeIndex(4), 0);
    EXPECT_EQ(R::GameTypeIndex(-1), 0);
    // Fuse type -1 is a real choice at item 2, whereas an index of -1 in the result means that no
    // item fits.
    EXPECT_EQ(R::FuseTypeIndex(-1), 2);
    EXPECT_EQ(R::FuseTypeIndex(1), 1);
    EXPECT_EQ(R::FuseTypeIndex(3), -1);
}

}  // namespace
