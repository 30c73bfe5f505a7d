#include <gtest/gtest.h>

#include <string>

#include "flight/data/realism_option_sets.h"
#include "flight/data/realism_options.h"
#include "gamedata/prepared_data.h"
#include "gamedata/tests/archive_fixture.h"

namespace {

using PACKED = PLN_PHYS_OPTIONS_PACKED;

TEST(RealismOptions, TheDefaultsOfTheThreeLevelsPacked) {
    const PACKED arcade = {0x18, 0x00, 0x0E, 0x00, 2, 75, 150, 100, 150, 160, 240, 50, 125, 50, 20, 0xE7};
    const PACKED intermediate = {0xBD, 0xD5, 0x5F, 0x28, 2, 80, 110, 100, 150, 100, 160, 50, 125, 50, 20, 5};
    const PACKED realistic = {0xFE, 0xEA, 0xAB, 0x1F, 2, 100, 100, 60, 100, 60, 140, 100, 100, 100, 100, 0};
    const PACKED* expected[] = {&arcade, &intermediate, &realistic, &realistic, &realistic};
    const int levels[] = {0, 1, 2, 7, -1};
    for (int i = 0; i < 5; ++i) {
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(levels[i]);
        EXPECT_EQ(options.Pack(), *expected[i]) << levels[i];
        EXPECT_EQ(options.version, 2);
    }
    PLN_PHYS_OPTIONS fresh;
    EXPECT_EQ(fresh.Pack(), realistic);
}

TEST(RealismOptions, PackingRoundsAndUnpackingKeepsInRangeRecords) {
    PLN_PHYS_OPTIONS options;
    options.SetDefaults(1);
    options.softTouchdown = 6.25f;  // 62.5 rounds to the even 62
    options.taxiing1 = 10.3f;       // 41.2: 41, back as 10.25
    options.SetTailEffIncr(-0.5f);
    EXPECT_EQ(options.SetAmmoMultiplier(20), 15);
    EXPECT_EQ(options.SetAmmoMultiplier(-3), 0);
    options.SetAmmoMultiplier(20);
    const PACKED packed = options.Pack();
    EXPECT_EQ(packed[7], 62);
    EXPECT_EQ(packed[9], 41);
    EXPECT_EQ(packed[15], 0xCE);  // -50
    EXPECT_EQ(packed[3] >> 4, 15);
    PLN_PHYS_OPTIONS back;
    back.version = 9;
    back.Unpack(packed);
    EXPECT_EQ(back.version, 9);  // not carried
    EXPECT_FLOAT_EQ(back.softTouchdown, 6.2f);
    EXPECT_FLOAT_EQ(back.taxiing1, 10.25f);
    EXPECT_FLOAT_EQ(back.tailEffIncr, -0.5f);
    EXPECT_EQ(back.ammoMultiplier, 15);
    EXPECT_EQ(back.level, 1);
    EXPECT_EQ(back.randomEngineFailure, 1);
    EXPECT_EQ(back.Pack(), packed);
    for (int level = 0; level < 3; ++level) {
        PLN_PHYS_OPTIONS defaults;
        defaults.SetDefaults(level);
        PLN_PHYS_OPTIONS again;
        again.Unpack(defaults.Pack());
        EXPECT_EQ(again.Pack(), defaults.Pack()) << level;
    }
}

TEST(RealismOptions, SettersClampToTheirRanges) {
    PLN_PHYS_OPTIONS o;
    struct CASE {
        float (PLN_PHYS_OPTIONS::*set)(float);
        float low, high;
    };
    const CASE cases[] = {
        {&PLN_PHYS_OPTIONS::SetGForce, 0.75f, 1.0f},
        {&PLN_PHYS_OPTIONS::SetOverspeed, 1.0f, 1.5f},
        {&PLN_PHYS_OPTIONS::SetSoftTouchdown, 3.0f, 15.0f},
        {&PLN_PHYS_OPTIONS::SetCrashTouchdown, 7.0f, 20.0f},
        {&PLN_PHYS_OPTIONS::SetTaxiing1, 2.0f, 50.0f},
        {&PLN_PHYS_OPTIONS::SetTaxiing2, 5.0f, 60.0f},
        {&PLN_PHYS_OPTIONS::SetDragOnAOA, 0.1f, 1.0f},
        {&PLN_PHYS_OPTIONS::SetCriticalAOA, 1.0f, 1.5f},
        {&PLN_PHYS_OPTIONS::SetFuselMomPart, 0.3f, 1.0f},
        {&PLN_PHYS_OPTIONS::SetTailMomPart, 0.1f, 1.0f},
        {&PLN_PHYS_OPTIONS::SetTailEffIncr, -0.5f, 0.5f},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ((o.*c.set)(c.low - 1.0f), c.low);
        EXPECT_EQ((o.*c.set)(c.high + 1.0f), c.high);
        const float inside = (c.low + c.high) / 2.0f;
        EXPECT_EQ((o.*c.set)(inside), inside);
    }
}

// Outside data (network, films) unpacks into range.
TEST(RealismOptions, OutOfRangeBytesUnpackIntoRange) {
    PACKED high;
    high.fill(0xFF);
    PLN_PHYS_OPTIONS o;
    o.Unpack(high);
    EXPECT_EQ(o.level, 2);  // level 3 is taken as realistic
    EXPECT_EQ(o.gForce, 1.0f);
    EXPECT_EQ(o.overspeed, 1.5f);
    EXPECT_EQ(o.softTouchdown, 15.0f);
    EXPECT_EQ(o.crashTouchdown, 20.0f);
    EXPECT_EQ(o.taxiing1, 50.0f);
    EXPECT_EQ(o.taxiing2, 60.0f);
    EXPECT_EQ(o.dragOnAOA, 1.0f);
    EXPECT_EQ(o.criticalAOA, 1.5f);
    EXPECT_EQ(o.fuselMomPart, 1.0f);
    EXPECT_EQ(o.tailMomPart, 1.0f);
    EXPECT_FLOAT_EQ(o.tailEffIncr, -0.01f);
    EXPECT_EQ(o.ammoMultiplier, 15);
    PACKED low{};
    low[15] = 0x80;  // -128
    o.Unpack(low);
    EXPECT_EQ(o.level, 0);
    EXPECT_EQ(o.gForce, 0.75f);
    EXPECT_EQ(o.overspeed, 1.0f);
    EXPECT_EQ(o.softTouchdown, 3.0f);
    EXPECT_EQ(o.crashTouchdown, 7.0f);
    EXPECT_EQ(o.taxiing1, 2.0f);
    EXPECT_EQ(o.taxiing2, 5.0f);
    EXPECT_EQ(o.dragOnAOA, 0.1f);
    EXPECT_EQ(o.criticalAOA, 1.0f);
    EXPECT_EQ(o.fuselMomPart, 0.3f);
    EXPECT_EQ(o.tailMomPart, 0.1f);
    EXPECT_EQ(o.tailEffIncr, -0.5f);
}

class RealismOptionFiles : public SERVICES_TESTING::ARCHIVES {
protected:
    // Mounts the configuration sources given ("PLANES\\name.cfg.txt" -> text).
    void MountFiles(const std::vector<std::pair<std::string, std::string>>& files) {
        GAMEDATA::ARCHIVE_WRITER archive;
        for (const auto& [name, text] : files) {
            std::string storedName, stored, error;
            ASSERT_TRUE(GAMEDATA::PrepareSourceFile(name, text, &storedName, &stored, &error)) << error;
            archive.AddFile(storedName, stored);
        }
        ASSERT_EQ(Mount("Data00.all", archive), 1);
    }
    // The level's defaults with one file read over them.
    PLN_PHYS_OPTIONS ReadOver(int level, const std::string& text) {
        MountFiles({{"PLANES\\t.cfg.txt", text}});
        PLN_PHYS_OPTIONS o;
        o.SetDefaults(level);
        EXPECT_EQ(o.Read("PLANES\\t.cfg"), 1);
        GAME::RFILE_SYSTEM::UnmountAll();
        return o;
    }
};

TEST_F(RealismOptionFiles, KeysTakeLettersAndNumbersInRange) {
    struct CASE {
        int level;
        const char* text;
        float PLN_PHYS_OPTIONS::*floatField;
        std::int32_t PLN_PHYS_OPTIONS::*intField;
        float expected;
    };
    using O = PLN_PHYS_OPTIONS;
    const CASE cases[] = {
        {0, "gForce = 74", &O::gForce, nullptr, 0.75f},
        {0, "gForce = 100", &O::gForce, nullptr, 1.0f},
        {0, "GFORCE = 90", &O::gForce, nullptr, 0.9f},  // names without regard to case
        {2, "CrashTouchdown = 6", &O::crashTouchdown, nullptr, 10.0f},
        {2, "CrashTouchdown = 7", &O::crashTouchdown, nullptr, 7.0f},
        {2, "CrashTouchdown = 12 m/s", &O::crashTouchdown, nullptr, 12.0f},  // the leading number
        {2, "CrashTouchdown = 99999999999999999999", &O::crashTouchdown, nullptr, 10.0f},
        {2, "TailEffIncr = -50", &O::tailEffIncr, nullptr, -0.5f},
        {2, "TailEffIncr = -51", &O::tailEffIncr, nullptr, 0.0f},
        {2, "Taxiing2 = 60", &O::taxiing2, nullptr, 60.0f},
        {2, "Taxiing2 = many", &O::taxiing2, nullptr, 35.0f},
        {0, "Model = r", nullptr, &O::level, 2},
        {0, "Model = Realistic", nullptr, &O::level, 2},
        {2, "Model = xyz", nullptr, &O::level, 2},
        {0, "Model = i", nullptr, &O::level, 1},
        {0, "EngineHeating = s", nullptr, &O::engineHeating, 2},
        {0, "EngineHeating = r", nullptr, &O::engineHeating, 2},
        {2, "EngineHeating = a", nullptr, &O::engineHeating, 1},
        {2, "EngineHeating = n", nullptr, &O::engineHeating, 0},
        {2, "EngineHeating = q", nullptr, &O::engineHeating, 2},
        {2, "Trimmers = Automatic", nullptr, &O::trimmers, 3},
        {2, "Trimmers = r", nullptr, &O::trimmers, 0},
        {2, "gForceHullDamage = off", nullptr, &O::gForceHullDamage, 0},
        {0, "GearOverspeedDamage = moderate", nullptr, &O::gearOverspeedDamage, 1},
        {0, "Wind = Yes", nullptr, &O::wind, 1},
        {2, "wind = no", nullptr, &O::wind, 0},
        {2, "Torque = n", nullptr, &O::torque, 1},  // a realistic key outside its section
    };
    for (const CASE& c : cases) {
        const PLN_PHYS_OPTIONS o = ReadOver(c.level, std::string("[Physics]\n") + c.text + "\n");
        if (c.floatField != nullptr)
            EXPECT_FLOAT_EQ(o.*c.floatField, c.expected) << c.text;
        else
            EXPECT_EQ(o.*c.intField, static_cast<int>(c.expected)) << c.text;
    }
}

TEST_F(RealismOptionFiles, TheLevelReadSetsFuelAndAmmunition) {
    // Only a realistic section: the level stays, its fuel and ammunition follow.
    PLN_PHYS_OPTIONS o = ReadOver(1, "[RealisticPhysics]\nTorque = y\nStall = y\nCompressibility = n\n");
    EXPECT_EQ(o.level, 1);
    EXPECT_EQ(o.torque, 1);
    EXPECT_EQ(o.stall, 1);
    EXPECT_EQ(o.compressibility, 0);
    EXPECT_EQ(o.ammoMultiplier, 2);
    EXPECT_EQ(o.fuelUse, 1);
    o = ReadOver(2, "[Physics]\nModel = a\n");
    EXPECT_EQ(o.ammoMultiplier, 0);
    EXPECT_EQ(o.fuelUse, 0);
    o = ReadOver(0, "[Physics]\nModel = r\n");
    EXPECT_EQ(o.ammoMultiplier, 1);
    EXPECT_EQ(o.fuelUse, 1);
}

TEST_F(RealismOptionFiles, AMissingFileLeavesTheRecord) {
    MountFiles({{"PLANES\\other.cfg.txt", "[Physics]\nModel = a\n"}});
    PLN_PHYS_OPTIONS o;
    o.SetDefaults(1);
    o.version = 0;
    const PACKED before = o.Pack();
    EXPECT_EQ(o.Read("PLANES\\missing.cfg"), 0);
    EXPECT_EQ(o.Read(nullptr), 0);
    EXPECT_EQ(o.version, 2);
    EXPECT_EQ(o.Pack(), before);
    EXPECT_EQ(o.LoadLevelFile(0), 0);  // no level files: the defaults
    PLN_PHYS_OPTIONS arcade;
    arcade.SetDefaults(0);
    EXPECT_EQ(o.Pack(), arcade.Pack());
}

TEST_F(RealismOptionFiles, TheOptionSetsOfTheGameDefinitions) {
    MountFiles({{"PLANES\\ph_inter.cfg.txt", "[Physics]\ngForce = 90\n"},
                {"PLANES\\mine.cfg.txt", "[Physics]\nOverspeed = 120\n"}});
    REALISM_OPTION_SETS sets;
    PLN_PHYS_OPTIONS o;
    o.Unpack(sets.LoadLevel(1));
    EXPECT_EQ(o.level, 1);
    EXPECT_FLOAT_EQ(o.gForce, 0.9f);
    o.Unpack(sets.ReadFile("mine.cfg", sets.LoadLevel(1)));
    EXPECT_FLOAT_EQ(o.gForce, 0.9f);
    EXPECT_FLOAT_EQ(o.overspeed, 1.2f);
    EXPECT_EQ(sets.ReadFile("missing.cfg", sets.Defaults(0)), sets.Defaults(0));
    EXPECT_EQ(sets.LoadLevel(2), sets.Defaults(2));  // no realistic file mounted
}

TEST_F(RealismOptionFiles, TheBuiltLevelFilesRead) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    const char* const names[3] = {"PLANES\\PH_ARCAD.CFG", "PLANES\\PH_INTER.CFG", "PLANES\\PH_REAL.CFG"};
    for (int level = 0; level < 3; ++level) {
        PLN_PHYS_OPTIONS o;
        EXPECT_EQ(o.LoadLevelFile(level), 1) << names[level];
        EXPECT_EQ(o.level, level);
    }
}

}  // namespace
