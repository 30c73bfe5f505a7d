// The production mode of a tank group's making: the group is drawn from
// the nearest scene of its country that can give it and starts near it;
// the nearest scene, when it cannot, is ordered the tanks.

#include "units/tanks/tank_supply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/unit_files.h"
#include "units/tanks/tank_type_record.h"
#include "world/testing/supply_scenes.h"

namespace {

using WORLD_TESTING::SUPPLY_SCENES;

// A tank of item 4 taking 10 of resource 1 and 20 of resource 2 each.
AI::TANK_TYPE_RECORD SuppliedType() {
    GAMEDATA::TANK_TYPE_FILE file = GAMEDATA::MediumTankType(1, 2, 3);
    file.value = 4;
    file.resources[0] = 10;
    file.resources[1] = 20;
    const std::string bytes = GAMEDATA::WriteTankType(file);
    AI::TANK_TYPE_RECORD record;
    std::string error;
    EXPECT_TRUE(record.Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &error))
        << error;
    return record;
}

// Scene 0 at the origin holds 1 tank, scene 1 4000 east (radius 300) 5,
// scene 2 next to the place is of another country; the place 1000 east.
TEST(TankSupply, AGroupIsDrawnFromTheNearestSceneThatCanGiveItAndStartsNearIt) {
    const AI::TANK_TYPE_RECORD type = SuppliedType();
    const struct CASE {
        const char* what;
        int count;
        float x;
        bool drawn;
        float placedX;
        int units0, units1;
        std::int32_t balance0;  // scene 0's balance of resource 2 after (negative: wanted)
    } cases[] = {
        {"the far one supplies, the near one is ordered", 3, 1000, true, 3650, 1, 2, -60},
        {"the near one supplies itself (20 taken, 20 granted)", 1, 1000, true, 350, 0, 5, 2960},
        {"a place inside the supplier's radius is kept, the supplier nearest", 3, 3800, true, 3800, 1, 2,
         3000},
        {"none can give it", 6, 1000, false, 1000, 1, 5, -120},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SUPPLY_SCENES scenes(4, {{0, 0, 300, 2, 1}, {4000, 0, 300, 2, 5}, {1000, 100, 300, 3, 9}});
        float x = c.x, y = 0;
        EXPECT_EQ(AI::DrawTanksFromSupplier(type, 2, c.count, x, y), c.drawn);
        EXPECT_FLOAT_EQ(x, c.placedX);
        EXPECT_FLOAT_EQ(y, 0.0f);
        EXPECT_EQ(scenes.Units(0), c.units0);
        EXPECT_EQ(scenes.Units(1), c.units1);
        EXPECT_EQ(scenes.Units(2), 9) << "another country's scene gives nothing";
        EXPECT_EQ(scenes.Balance(0, 2), c.balance0);
    }
}

TEST(TankSupply, NothingIsDrawnWithoutScenesOrStorages) {
    const AI::TANK_TYPE_RECORD type = SuppliedType();
    float x = 10, y = 20;
    EXPECT_FALSE(AI::DrawTanksFromSupplier(type, 2, 1, x, y)) << "no scenes";
    SUPPLY_SCENES scenes(4, {});
    EXPECT_FALSE(AI::DrawTanksFromSupplier(type, 2, 1, x, y)) << "still none";
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 20.0f);
}

}  // namespace
