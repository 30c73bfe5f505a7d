/*
 * Checks that the shipped game data loads as expected: terrain 1's road map, and the two tank
 * types both as single records and through the type table. Both tests mount the data archives
 * first, since the loaders read from them, and unmount them at the end.
 */
#include <gtest/gtest.h>

#include "files/read_file_system.h"
#include "units/roads/road_map.h"
#include "units/roads/road_map_builder.h"
#include "units/tanks/tank_type_record.h"
#include "units/tanks/tank_types.h"

namespace {

// The game data's terrain 1: its road from the airbase to the town crosses
// the lake on a bridge whose deck the tanks stand on.
TEST(TerrainOneRoadsTest, TheAirbaseRoadCrossesTheLakeOnABridge) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    AI::ROAD_MAP_BUILDER builder;
    builder.TerrainNumber(1);
    const AI::ROADMAP* map = AI::CurrentRoadMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->Lines().size(), 2u) << "the road and the railway";
    // The order of the two lines is not relied on: the road is whichever has a nonzero kind, the
    // railway's being 0.
    const int road = map->Lines()[0].kind != 0 ? 0 : 1;
    EXPECT_NE(map->Lines()[road].kind, 0) << "a road";
    EXPECT_GT(map->Lines()[road].pointCount, 10);
    ASSERT_EQ(map->Bridges().size(), 1u);
    AI::BRIDGE_CURSOR cursor;
    // Starting at -1 shows that the height of 2 read below was written by TestBridge.
    float deck = -1;
    EXPECT_TRUE(map->TestBridge(cursor, 255, -1280, deck));
    EXPECT_EQ(deck, 2.0f);
    EXPECT_FALSE(map->TestBridge(cursor, 255, -1200, deck)) << "beside the deck";
    // A terrain number of -1 drops the current map, so none is left behind for later tests.
    builder.TerrainNumber(-1);
    EXPECT_EQ(AI::CurrentRoadMap(), nullptr);
    GAME::RFILE_SYSTEM::UnmountAll();
}

// The game data's tank types, written from their text sources.
TEST(TerrainOneRoadsTest, TheGameDataHoldsTheTwoTankTypes) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    struct CASE {
        const char* path;
        int typeNumber, guns;
    };
    for (const CASE& c :
         {CASE{"AIUNITS\\MediumTank.tki", 1, 2}, CASE{"AIUNITS\\AntiAircraftTank.tki", 2, 1}}) {
        GAME::RFILE file(c.path);
        ASSERT_TRUE(file.IsOpen()) << c.path;
        AI::TANK_TYPE_RECORD type;
        std::string error;
        ASSERT_TRUE(type.Read(file.Data(), static_cast<std::size_t>(file.GetSize()), &error)) << error;
        EXPECT_EQ(type.TypeNumber(), c.typeNumber);
        EXPECT_EQ(type.GunCount(), c.guns);
    }
    AI::TANK_TYPES types;
    EXPECT_EQ(types.Load(), 2);
    // The name is matched without regard to case: "mediumtank" finds the type named "MediumTank".
    // The tank comes with 300 hit points and the two guns its record gives.
    auto tank = types.Create("mediumtank", VECTOR3{10, 20, 0}, VECTOR3{1, 0, 0});
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->name, "MediumTank");
    EXPECT_EQ(tank->hitPoints, 300);
    EXPECT_EQ(tank->Guns().size(), 2u);
    GAME::RFILE_SYSTEM::UnmountAll();
}

}  // namespace
