/*
 * Fills the side hostility table from the game log's side test, but only while the rows of all
 * five countries are zero.
 */
#include "units/unit_hostility.h"

#include "ai/framework/hostility.h"
#include "mission/records/game_log.h"

namespace AI {

namespace {

constexpr int kCountries = 5;

bool WorldSidesHostile(int a, int b) {
    return GAME_LOG::AreSidesHostile(a, b) != 0;
}

}  // namespace

void FillUnitHostilityIfEmpty() {
    for (int side = 0; side < kCountries; ++side)
        if (HostilityRow(side) != 0)
            return;
    InitHostility(kCountries, &WorldSidesHostile);
}

}  // namespace AI
