/*
 * Decides whether a store may be carried now. OrdnanceAvailable picks the window for the kind,
 * class and country and turns the clock into elapsed seconds, which OrdnanceWindowOpen compares
 * with the window's hours.
 */
#include "defs/ordnance_windows.h"

#include "defs/game_def.h"

bool OrdnanceWindowOpen(std::int32_t start, std::int32_t stop, std::uint32_t elapsed) {
    // Signed 64-bit arithmetic keeps hours times 3600 from overflowing. For {2, 5} the window is
    // open from second 7200 up to, but not including, 18000.
    const std::int64_t now = elapsed;
    if (start < 0)
        return false;
    if (start < stop && now >= std::int64_t{stop} * 3600)
        return false;
    return !(start > 0 && now < std::int64_t{start} * 3600);
}

bool OrdnanceAvailable(const GAME_DEF_RULES& rules, ORDNANCE_KIND kind, int storeClass, int country,
                       std::uint32_t now) {
    if (rules.rollingOrdnanceActive == 0)
        return true;
    const int first = kind == ORDNANCE_KIND::kBomb     ? GAME_DEF::kBombWindows
                      : kind == ORDNANCE_KIND::kRocket ? GAME_DEF::kRocketWindows
                                                       : GAME_DEF::kTorpedoWindows;
    const int rows = kind == ORDNANCE_KIND::kBomb     ? GAME_DEF::kBombRows
                     : kind == ORDNANCE_KIND::kRocket ? GAME_DEF::kRocketRows
                                                      : GAME_DEF::kTorpedoRows;
    // This check also guards the table index below. Classes count from 1 and countries from 0, so
    // with 8 countries class 2 of country 3 lies 11 entries after the kind's first.
    if (storeClass < 1 || storeClass > rows || country < 0 || country >= GAME_DEF::kCamps)
        return true;
    const GAME_DEF::ORDNANCE_WINDOW& window =
        rules.ordnance[first + (storeClass - 1) * GAME_DEF::kCamps + country];
    // A clock behind the definition's reading counts as its very moment.
    const std::uint32_t elapsed = now > rules.creationCalendarTime ? now - rules.creationCalendarTime : 0;
    return OrdnanceWindowOpen(window.start, window.stop, elapsed);
}
