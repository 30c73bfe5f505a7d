// The rolling ordnance windows applied to requested load words: a closed
// class leaves every group's words, wherever it was asked for; open
// classes, other kinds and the words' other bits stay.

#include <gtest/gtest.h>

#include <memory>

#include "defs/game_def.h"
#include "flight/stores/bay_or_rack.h"
#include "planes/weapons/loadout_windows.h"

namespace {

using namespace RACK_LOAD;

constexpr int kBombCountry = 1, kRocketCountry = 2, kTorpedoCountry = 3;
// The countries stand in the order the function reads them: bombs first, rockets second, torpedoes
// last. No window in this test is set for the 63 in the third place.
constexpr int kCountries[4] = {kBombCountry, kRocketCountry, 63, kTorpedoCountry};
// Times below are the reading time plus hours, in seconds.
constexpr std::uint32_t kRead = 5000000, kHour = 3600;

// Each class has a block of kCamps windows, one per country, and classes count from 1. Class 3 of
// country 1 is therefore at first + 2 * kCamps + 1.
GAME_DEF_RULES::ORDNANCE_WINDOW& Window(GAME_DEF_RULES& rules, int first, int storeClass, int country) {
    return rules.ordnance[first + (storeClass - 1) * GAME_DEF::kCamps + country];
}

TEST(LoadoutWindowsTest, AClosedClassLeavesEveryGroupsRequest) {
    auto rules = std::make_unique<GAME_DEF_RULES>();
    rules->rollingOrdnanceActive = 1;
    rules->creationCalendarTime = kRead;
    // The first value is the hour of opening, with -1 for never, and the second is how many hours
    // the class stays open. {2, 1} opens exactly two hours after the creation time; {0, 1} is open
    // at once and closed from the first full hour on.
    Window(*rules, GAME_DEF::kRocketWindows, 2, kRocketCountry) = {-1, 0};
    Window(*rules, GAME_DEF::kBombWindows, 3, kBombCountry) = {2, 1};
    Window(*rules, GAME_DEF::kTorpedoWindows, 1, kTorpedoCountry) = {0, 1};
    // The same classes of another country: closed, but not this type's.
    Window(*rules, GAME_DEF::kRocketWindows, 1, kBombCountry) = {-1, 0};
    Window(*rules, GAME_DEF::kBombWindows, 1, kRocketCountry) = {-1, 0};

    // Both words carry bits that have to survive: flags, other low bits, and class 1 rockets and
    // bombs. Those class 1 stores are closed for the wrong country above, so losing them would
    // show that a window was looked up under another kind's country.
    const std::uint32_t rack = kExternal | 0x123 | WithRocketCount(0, 1, 2);
    const std::uint32_t bay = kDelayFuse | WithBombCount(0, 1, 4);
    // Asked and left are three groups of two words, the first with the rockets and the second with
    // the bombs and torpedoes. In the last case the torpedo goes but kTorpedoOutside stays.
    struct CASE {
        const char* what;
        std::uint32_t now;
        std::uint32_t asked[3][2];
        std::uint32_t left[3][2];
    } const cases[] = {
        {"rocket class 2 never, on the first wing",
         kRead,
         {{WithRocketCount(rack, 2, 3), bay}, {rack, bay}, {WithRocketCount(rack, 2, 3), bay}},
         {{rack, bay}, {rack, bay}, {rack, bay}}},
        {"asked for on the second wing alone",
         kRead + 100 * kHour,
         {{rack, bay}, {rack, bay}, {WithRocketCount(rack, 2, 1), bay}},
         {{rack, bay}, {rack, bay}, {rack, bay}}},
        {"bomb class 3 before its second hour",
         kRead + 2 * kHour - 1,
         {{rack, WithBombCount(bay, 3, 2)}, {rack, WithBombCount(bay, 3, 6)}, {rack, bay}},
         {{rack, bay}, {rack, bay}, {rack, bay}}},
        {"bomb class 3 from its second hour on",
         kRead + 2 * kHour,
         {{rack, WithBombCount(bay, 3, 2)}, {rack, WithBombCount(bay, 3, 6)}, {rack, bay}},
         {{rack, WithBombCount(bay, 3, 2)}, {rack, WithBombCount(bay, 3, 6)}, {rack, bay}}},
        {"torpedo class 1 in its first hour, class 2 always",
         kRead + kHour - 1,
         {{rack, bay | kTorpedo1}, {rack, bay | kTorpedo2}, {rack, bay}},
         {{rack, bay | kTorpedo1}, {rack, bay | kTorpedo2}, {rack, bay}}},
        {"torpedo class 1 after its hour, only on the second wing",
         kRead + kHour,
         {{rack, bay}, {rack, bay | kTorpedo2}, {rack, bay | kTorpedo1 | kTorpedoOutside}},
         {{rack, bay}, {rack, bay | kTorpedo2}, {rack, bay | kTorpedoOutside}}},
    };
    for (const CASE& c : cases) {
        // The function clears bits in place, so each case works on a copy.
        std::uint32_t words[3][2];
        for (int g = 0; g < 3; ++g)
            for (int w = 0; w < 2; ++w) words[g][w] = c.asked[g][w];
        PLANES::ClearClosedOrdnance(*rules, c.now, kCountries, words);
        for (int g = 0; g < 3; ++g)
            for (int w = 0; w < 2; ++w)
                EXPECT_EQ(words[g][w], c.left[g][w]) << c.what << ": group " << g << " word " << w;
    }

    // Rolling ordnance off: nothing is held back.
    rules->rollingOrdnanceActive = 0;
    // With the windows in force this request would lose both stores at this time: rocket class 2
    // never opens, and torpedo class 1 has just closed.
    std::uint32_t words[3][2] = {{WithRocketCount(rack, 2, 3), bay | kTorpedo1}, {rack, bay}, {rack, bay}};
    PLANES::ClearClosedOrdnance(*rules, kRead + kHour, kCountries, words);
    EXPECT_EQ(words[0][0], WithRocketCount(rack, 2, 3));
    EXPECT_EQ(words[0][1], bay | kTorpedo1);
}

}  // namespace
