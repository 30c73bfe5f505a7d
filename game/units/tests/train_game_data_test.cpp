/*
 * Checks the shipped van types and what the train mission kind makes of them. The types are loaded
 * from the mounted archives, then a TRAIN_KIND built on them answers two broadcast requests by
 * writing rows through the writer they carry. Only the locomotive appears in those rows and in the
 * object type table.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/interfaces.h"
#include "files/read_file_system.h"
#include "units/roads/road_map.h"
#include "units/roads/road_map_builder.h"
#include "units/trains/train_mission_kind.h"
#include "units/trains/van_types.h"
#include "world/testing/fake_world_queries.h"
#include "world/world_queries.h"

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
    // A name that no type's name begins is answered with null, not with a default type.
    EXPECT_EQ(types.Find("tender"), nullptr);
    GAME::RFILE_SYSTEM::UnmountAll();
}

// The mission kind's locomotive types write their rows of the server's
// tables when the start asks for them; the wagons write none.
TEST(TrainGameDataTest, OnlyTheLocomotiveWritesServerRowsOfKindFour) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    AI::VAN_TYPES types;
    ASSERT_EQ(types.Load(), 4);
    AI::TRAIN_KIND kind(&types);
    GAME_TESTING::FAKE_WORLD_QUERIES queries;
    // The cost row ends with the name of the type's side, so these queries must be installed
    // before the requests are sent.
    queries.objectTypeName = [](int side) { return side == 0 ? std::string("US") : std::string("?"); };
    GAME::Install<WORLD_QUERIES>(queries);
    std::string rows;
    SERVER_FILE_WRITER writer(&rows, 16);
    SERVER_OBJ_TABLE_CREATE objects{&writer};
    GAME::RECEIVER<SERVER_OBJ_TABLE_CREATE>::Send(objects);
    SERVER_COST_TABLE_CREATE costs{&writer};
    GAME::RECEIVER<SERVER_COST_TABLE_CREATE>::Send(costs);
    EXPECT_NE(rows.find("  5:loc\n"), std::string::npos) << rows;
    // The row opens with object number 5 and kind 4, the same pair found in the object type table
    // below.
    EXPECT_NE(rows.find("   5    4     80    80    80  loc               US\n"), std::string::npos) << rows;
    for (const char* wagon : {"platform", "boxcar", "flakwagon"})
        EXPECT_EQ(rows.find(wagon), std::string::npos) << wagon << "\n" << rows;
    const GAME_OBJECT_INFO* entry = FindObjectType(5);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "loc");
    EXPECT_EQ(entry->kind, 4);
    // The type table and the installed queries are both global: the table is emptied, and the
    // queries are removed before the local object they point to goes.
    ClearObjectTypes();
    GAME::Remove<WORLD_QUERIES>();
    GAME::RFILE_SYSTEM::UnmountAll();
}

}  // namespace
