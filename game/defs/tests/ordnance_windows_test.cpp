// Which ordnance the game definition's rolling windows allow when: the
// window rule itself, and the lookup by kind, class and country.

#include <gtest/gtest.h>

#include <memory>

#include "defs/game_def.h"
#include "defs/ordnance_windows.h"

namespace {

constexpr std::uint32_t kHour = 3600;

TEST(OrdnanceWindows, AWindowOpensAndClosesOnItsHours) {
    struct CASE {
        std::int32_t start, stop;
        std::uint32_t elapsed;
        bool open;
    } const cases[] = {
        {0, 0, 0, true},
        {0, 0, 1000 * kHour, true},  // no window: always
        {-1, 0, 0, false},
        {-1, 5, 3 * kHour, false},  // a negative start: never
        {2, 1, 2 * kHour - 1, false},
        {2, 1, 2 * kHour, true},  // opens and stays open
        {2, 1, 500 * kHour, true},
        {0, 3, 3 * kHour - 1, true},
        {0, 3, 3 * kHour, false},  // closes at the stop hour
        {1, 3, kHour - 1, false},
        {1, 3, kHour, true},
        {1, 3, 3 * kHour, false},
        {3, 3, 3 * kHour, true},  // start == stop: no stop
        // Hours beyond the 32-bit seconds do not wrap.
        {0, 2000000, 4000000000u, true},
        {2000000, 0, 4000000000u, false},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(OrdnanceWindowOpen(c.start, c.stop, c.elapsed), c.open)
            << c.start << ", " << c.stop << " at " << c.elapsed;
}

TEST(OrdnanceWindows, TheKindClassAndCountryPickTheWindow) {
    auto rules = std::make_unique<GAME_DEF_RULES>();
    rules->creationCalendarTime = 1000000;
    const std::uint32_t read = rules->creationCalendarTime;
    // Rocket class 2 of country 3 from hour 2; bomb class 6 of country 7
    // never; torpedo class 1 of country 0 until hour 1.
    rules->ordnance[GAME_DEF::kRocketWindows + 1 * GAME_DEF::kCamps + 3] = {2, 0};
    rules->ordnance[GAME_DEF::kBombWindows + 5 * GAME_DEF::kCamps + 7] = {-1, 0};
    rules->ordnance[GAME_DEF::kTorpedoWindows + 0 * GAME_DEF::kCamps + 0] = {0, 1};
    struct CASE {
        ORDNANCE_KIND kind;
        int storeClass, country;
        std::uint32_t now;
        bool available;
    } const cases[] = {
        {ORDNANCE_KIND::kRocket, 2, 3, read, false},
        {ORDNANCE_KIND::kRocket, 2, 3, read + 2 * kHour, true},
        {ORDNANCE_KIND::kRocket, 2, 3, read - 10 * kHour, false},  // a clock behind the reading
        {ORDNANCE_KIND::kRocket, 2, 2, read, true},                // another country
        {ORDNANCE_KIND::kRocket, 3, 3, read, true},                // another class
        {ORDNANCE_KIND::kBomb, 2, 3, read, true},                  // another kind
        {ORDNANCE_KIND::kBomb, 6, 7, read + 100 * kHour, false},
        {ORDNANCE_KIND::kTorpedo, 1, 0, read, true},
        {ORDNANCE_KIND::kTorpedo, 1, 0, read + kHour, false},
        // Out of the tables: no window holds it back.
        {ORDNANCE_KIND::kBomb, 6, 8, read, true},
        {ORDNANCE_KIND::kBomb, 6, -1, read, true},
        {ORDNANCE_KIND::kRocket, 0, 3, read, true},
        {ORDNANCE_KIND::kTorpedo, 10, 0, read + kHour, true},
    };
    for (const int active : {1, 0})
        for (const CASE& c : cases) {
            rules->rollingOrdnanceActive = active;
            EXPECT_EQ(OrdnanceAvailable(*rules, c.kind, c.storeClass, c.country, c.now),
                      active == 0 || c.available)
                << int(c.kind) << " class " << c.storeClass << " country " << c.country << " at "
                << c.now - read << " active " << active;
        }
}

}  // namespace
