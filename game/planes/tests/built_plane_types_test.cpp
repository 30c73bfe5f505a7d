// The plane types of the game data the build made: the list, the first
// type's record, its description and its flight-model data pass the loader's checks.

#include <gtest/gtest.h>

#include <string>

#include "files/read_file_system.h"
#include "flight/model/plane_physics.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane_type_list.h"

namespace {

using BuiltPlaneTypes = SERVICES_TESTING::ARCHIVES;

TEST_F(BuiltPlaneTypes, TheFirstTypeLoadsFromTheBuiltData) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    PLANES::PLANE_TYPE_TABLE table;
    table.LoadPlanesList();
    ASSERT_TRUE(table.Loaded());
    ASSERT_EQ(table.PlaneTypeCount(), 1);
    const PLANES::PLN_INFO* info = table.ByIndex(0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->key, "FIGHTER") << "the first seven characters of the type key";
    EXPECT_EQ(info->ListIndex(), 0);
    EXPECT_EQ(table.GetPlaneTypeInfo(info->record.typeId), info);
    EXPECT_EQ(table.GetPlaneTypeIdByCode(info->record.networkCode), info->record.typeId);
    EXPECT_EQ(table.PlaneTypeCountry(0), 0);
    EXPECT_STREQ(table.PlaneTypeName(0), "Fighter One");
    EXPECT_EQ(info->unitName, "Fighter_One");
    EXPECT_STREQ(info->record.modelName, "FIGHTER1");
    EXPECT_STREQ(info->record.extraName, "FIGHTER1_CP");
    EXPECT_STREQ(info->record.shadowName, "FIGHTER1_SH");
    // Single seat, no gunners; three wing levels and two of each other group.
    EXPECT_EQ(info->bytes[1104], 0);
    EXPECT_EQ(std::string(info->bytes.begin() + 60, info->bytes.begin() + 64), std::string("\3\2\2\2", 4));
    // The description: two zero-terminated lines, the first the type's name.
    const std::string description(info->description.begin(), info->description.end());
    EXPECT_EQ(description.rfind("Fighter One", 0), 0u) << description;
    int lines = 0;
    for (char c : description) lines += c == '\0';
    EXPECT_EQ(lines, 2);
    // The type's flight-model data sets up a flight model.
    PLN_PHYS phys;
    EXPECT_TRUE(phys.Setup(&info->physData));
    table.UnloadPlanesList();
}

}  // namespace
