// The plane types of the game data the build made: the list, each type's
// record, its description and its flight-model data pass the loader's
// checks; the gunners' positions name their turrets.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "files/read_file_system.h"
#include "flight/model/plane_physics.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane_type_list.h"
#include "planes/weapons/plane_gunners.h"

namespace {

using BuiltPlaneTypes = SERVICES_TESTING::ARCHIVES;

TEST_F(BuiltPlaneTypes, TheFirstTypeLoadsFromTheBuiltData) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    PLANES::PLANE_TYPE_TABLE table;
    table.LoadPlanesList();
    ASSERT_TRUE(table.Loaded());
    ASSERT_EQ(table.PlaneTypeCount(), 4);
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
    // Offered in the headquarters, in service from June 1940, carrier starts
    // only while the game's carrier landings are not real.
    EXPECT_NE(info->record.flags & PLANES::kTypeFlagOfferedInHq, 0);
    EXPECT_FLOAT_EQ(PLANES::TypeServiceDate(info->bytes), 1940.06f);
    EXPECT_EQ(PLANES::TypeCarrierByte(info->bytes, true), 0);
    EXPECT_EQ(PLANES::TypeCarrierByte(info->bytes, false), 1);
    EXPECT_EQ(PLANES::TypeCarrierByte({}, true), 0) << "past the record's end";
    EXPECT_EQ(PLANES::TypeServiceDate({}), 0.0f);
    // Single seat, no gunners; three wing levels and two of each other group.
    EXPECT_EQ(info->bytes[1104], 0);
    EXPECT_EQ(std::string(info->bytes.begin() + 60, info->bytes.begin() + 64), std::string("\3\2\2\2", 4));
    // The description: zero-terminated lines, the first the type's name,
    // then a line of text, an empty one and a table of three rows.
    const std::string description(info->description.begin(), info->description.end());
    EXPECT_EQ(description.rfind("Fighter One", 0), 0u) << description;
    int lines = 0;
    for (char c : description) lines += c == '\0';
    EXPECT_EQ(lines, 6);
    // The type's flight-model data sets up a flight model.
    PLN_PHYS phys;
    EXPECT_TRUE(phys.Setup(&info->physData));
    table.UnloadPlanesList();
}

TEST_F(BuiltPlaneTypes, TheLaterTypesLoadWithTheirClassesCrewsAndGunners) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    PLANES::PLANE_TYPE_TABLE table;
    table.LoadPlanesList();
    ASSERT_TRUE(table.Loaded());
    struct TYPE {
        const char* model;
        const char* display;
        const char* unit;
        int planeClass, engines, gunners;
        // Each gunner's gun number, elevating, traversing and muzzle ids.
        std::vector<std::array<int, 4>> turrets;
    };
    const TYPE types[] = {
        {"BOMBER1", "Bomber One", "Bomber_One", 3, 2, 2, {{1, 141, 0, 142}, {2, 145, 144, 146}}},
        {"TORPEDO1", "Torpedo One", "Torpedo_One", 2, 1, 1, {{3, 149, 148, 150}}},
        {"TRANSPORT1", "Transport One", "Transport_One", 5, 2, 0, {}},
    };
    for (int i = 0; i < 3; ++i) {
        const TYPE& type = types[i];
        SCOPED_TRACE(type.model);
        const PLANES::PLN_INFO* info = table.ByIndex(i + 1);
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->record.modelName, type.model);
        EXPECT_STREQ(table.PlaneTypeName(i + 1), type.display);
        EXPECT_EQ(info->unitName, type.unit);
        EXPECT_EQ(std::string(info->record.extraName), std::string(type.model) + "_CP");
        EXPECT_EQ(std::string(info->record.shadowName), std::string(type.model) + "_SH");
        EXPECT_EQ(std::string(info->record.secondModelName), std::string(type.model) + ".fab");
        std::vector<PLANES::GUNNER_POSITION> positions;
        std::string error;
        ASSERT_TRUE(PLANES::ReadGunnerPositions(info->bytes.data(), static_cast<int>(info->bytes.size()),
                                                positions, error))
            << error;
        ASSERT_EQ(static_cast<int>(positions.size()), type.gunners);
        for (int g = 0; g < type.gunners; ++g) {
            const unsigned char* d =
                info->bytes.data() + PLANES::kGunnerRecordsOffset + PLANES::kGunnerRecordSize * g;
            for (int k = 0; k < 4; ++k) EXPECT_EQ(d[k], type.turrets[static_cast<std::size_t>(g)][k]) << g;
            EXPECT_TRUE(positions[static_cast<std::size_t>(g)].elevationLimited);
            EXPECT_EQ(positions[static_cast<std::size_t>(g)].skill, 2);
        }
        PLN_PHYS phys;
        ASSERT_TRUE(phys.Setup(&info->physData));
        EXPECT_EQ(info->physData.Int32(316), type.planeClass);
        EXPECT_EQ(info->physData.Uint8(326), type.engines);
    }
    table.UnloadPlanesList();
}

}  // namespace
