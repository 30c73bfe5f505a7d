#include <gtest/gtest.h>

#include "files/read_file_system.h"
#include "units/roads/road_map.h"
#include "units/roads/road_map_builder.h"
#include "units/trains/van_types.h"

namespace {

// The game data's van types, written from their text sources: "loc-us"
// finds the locomotive by its name's beginning.
TEST(TrainGameDataTest, TheGameDataHoldsTheLocomotiveAndThreeWagons) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    AI::VAN_TYPES types;
    EXPECT_EQ(types.Load(), 4);
    const AI::VAN_TYPE* loc = types.Find("loc-us");
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(loc->name, "loc");
    EXPECT_TRUE(loc->record.IsLocomotive());
    EXPECT_GT(loc->record.Acceleration(), 0.0f);
    const AI::VAN_TYPE* flak = types.Find("flakwagon");
    ASSERT_NE(flak, nullptr);
    EXPECT_EQ(flak->record.GunCount(), 1);
    EXPECT_FALSE(flak->record.IsLocomotive());
    ASSERT_NE(types.Find("platform"), nullptr);
    ASSERT_NE(types.Find("boxcar"), nullptr);
    EXPECT_EQ(types.Find("tender"), nullptr);
    GAME::RFILE_SYSTEM::UnmountAll();
}

}  // namespace
