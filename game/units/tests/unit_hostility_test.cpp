#include "units/unit_hostility.h"

#include <gtest/gtest.h>

#include "ai/framework/hostility.h"
#include "defs/testing/scoped_current_alliances.h"
#include "world/terrain_world/world_tables.h"

namespace {

bool NeverHostile(int, int) {
    return false;
}

// The units' empty hostility table is filled from the arena's alliances: a
// unit never counts an ally as its enemy, as the map shows it; with the
// side relation off every side fights every side, its own included.
TEST(UnitHostility, AnEmptyTableTakesTheArenasAlliances) {
    const bool relation = TERRAIN_WORLD::WorldTables().sideRelation;
    const GAME_TESTING::SCOPED_CURRENT_ALLIANCES alliances("012-34");

    TERRAIN_WORLD::WorldTables().sideRelation = true;
    AI::InitHostility(AI::kHostilityRows, &NeverHostile);
    AI::FillUnitHostilityIfEmpty();
    const struct {
        int a, b;
        bool hostile;
    } cases[] = {{0, 1, false}, {1, 2, false}, {0, 0, false}, {0, 3, true},
                 {2, 4, true},  {3, 4, false}, {4, 0, true}};
    for (const auto& c : cases) EXPECT_EQ(AI::AreHostile(c.a, c.b), c.hostile) << c.a << " " << c.b;

    // A table already filled is kept.
    TERRAIN_WORLD::WorldTables().sideRelation = false;
    AI::FillUnitHostilityIfEmpty();
    EXPECT_FALSE(AI::AreHostile(0, 1));

    AI::InitHostility(AI::kHostilityRows, &NeverHostile);
    AI::FillUnitHostilityIfEmpty();
    EXPECT_TRUE(AI::AreHostile(0, 1));
    EXPECT_TRUE(AI::AreHostile(2, 2)) << "without the relation a side fights its own";

    AI::InitHostility(AI::kHostilityRows, &NeverHostile);
    TERRAIN_WORLD::WorldTables().sideRelation = relation;
}

}  // namespace
