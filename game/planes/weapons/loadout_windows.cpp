/*
 * Strips a requested loadout of ordnance whose time window is closed, editing the words in place.
 * Rockets are held in each group's first word, bombs and torpedoes in the second. Each class is
 * summed over the groups first, so the window is looked up once per class and only if it is
 * requested.
 */
#include "planes/weapons/loadout_windows.h"

#include "defs/game_def.h"
#include "defs/ordnance_windows.h"
#include "flight/stores/bay_or_rack.h"
#include "planes/weapons/plane_payload.h"

namespace PLANES {

namespace {

constexpr std::uint32_t kTorpedoBits[2] = {RACK_LOAD::kTorpedo1, RACK_LOAD::kTorpedo2};

bool Closed(const GAME_DEF_RULES& rules, std::uint32_t now, ORDNANCE_KIND kind, int storeClass, int country) {
    return !OrdnanceAvailable(rules, kind, storeClass, country, now);
}

}  // namespace

void ClearClosedOrdnance(const GAME_DEF_RULES& rules, std::uint32_t now, const int countries[4],
                         std::uint32_t words[3][2]) {
    // Without rolling ordnance the request stays exactly as it came.
    if (rules.rollingOrdnanceActive == 0)
        return;
    for (int kind = 1; kind <= 4; ++kind) {
        unsigned asked = 0;
        for (int g = 0; g < 3; ++g) asked += RACK_LOAD::RocketCount(words[g][0], kind);
        // Counts of 0, 4 and 2 make asked 6; if the window is closed, all three become 0.
        if (asked != 0 && Closed(rules, now, ORDNANCE_KIND::kRocket, kind, countries[PLOAD::kRocket]))
            for (int g = 0; g < 3; ++g) words[g][0] = RACK_LOAD::WithRocketCount(words[g][0], kind, 0);
    }
    for (int kind = 1; kind <= 6; ++kind) {
        unsigned asked = 0;
        for (int g = 0; g < 3; ++g) asked += RACK_LOAD::BombCount(words[g][1], kind);
        if (asked != 0 && Closed(rules, now, ORDNANCE_KIND::kBomb, kind, countries[PLOAD::kBomb]))
            for (int g = 0; g < 3; ++g) words[g][1] = RACK_LOAD::WithBombCount(words[g][1], kind, 0);
    }
    for (int kind = 1; kind <= 2; ++kind) {
        // Kinds count from 1 but the bit table from 0, hence the minus one.
        const std::uint32_t bit = kTorpedoBits[kind - 1];
        const bool asked = ((words[0][1] | words[1][1] | words[2][1]) & bit) != 0;
        if (asked && Closed(rules, now, ORDNANCE_KIND::kTorpedo, kind, countries[PLOAD::kTorpedo]))
            for (int g = 0; g < 3; ++g) words[g][1] &= ~bit;
    }
}

}  // namespace PLANES
