#include "units/unit_hostility.h"

#include "ai/framework/hostility.h"
#include "mission/records/game_log.h"
#include "world/terrain_world/world_tables.h"

namespace AI {

namespace {

constexpr int kCountries = 5;

bool WorldSidesHostile(int a, int b) {
    return a != b && GAME_LOG::AreSidesHostile(a, b, TERRAIN_WORLD::WorldTables().sideRelation, nullptr) != 0;
}

}  // namespace

void FillUnitHostilityIfEmpty() {
    for (int side = 0; side < kCountries; ++side)
        if (HostilityRow(side) != 0)
            return;
    InitHostility(kCountries, &WorldSidesHostile);
}

}  // namespace AI
