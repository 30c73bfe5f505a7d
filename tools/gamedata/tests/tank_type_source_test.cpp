/*
 * Checks that the text sources of the tank types produce the same bytes as the types built in
 * code, and that faulty sources are refused with an exact message. PrepareSourceFile covers the
 * whole way from named source to stored file, while ReadTankTypeSource is called directly where
 * the error text matters.
 */
#include "gamedata/tank_type_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "gamedata/prepared_data.h"

namespace {

using namespace GAMEDATA;

// Reads the file whole and unaltered. A file that cannot be opened gives an empty string, which
// the caller has to check for.
std::string SourceText(const std::string& name) {
    std::ifstream in(std::string(OXLIN_SOURCE_FOLDER) + "/data/Data00/AIUNITS/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(TankTypeSourceTest, TheShippedSourcesWriteTheGamesTwoTankTypes) {
    struct CASE {
        const char* file;
        TANK_TYPE_FILE expected;
    };
    // The numbers are text ids. Both types share 4852 as their third one, while the first two
    // differ.
    const CASE cases[] = {{"MediumTank.tki.txt", MediumTankType(4850, 4851, 4852)},
                          {"AntiAircraftTank.tki.txt", AntiAircraftTankType(4853, 4854, 4852)}};
    for (const CASE& c : cases) {
        const std::string text = SourceText(c.file);
        // Stops here if the source could not be read, so that the failure names the file and is
        // not reported as a parsing error.
        ASSERT_FALSE(text.empty()) << c.file;
        std::string storedName, stored, error;
        ASSERT_TRUE(PrepareSourceFile(std::string("AIUNITS\\") + c.file, text, &storedName, &stored, &error))
            << error;
        EXPECT_EQ(storedName,
                  std::string("AIUNITS\\") + std::string(c.file).substr(0, std::string(c.file).size() - 4));
        // Compares the complete records, so a field missing from the source shows up unless its
        // default happens to be the expected value.
        EXPECT_EQ(stored, WriteTankType(c.expected)) << c.file;
    }
}

TEST(TankTypeSourceTest, BadSourcesAreRefusedWithTheirLine) {
    struct CASE {
        const char* text;
        const char* error;
    };
    // Messages are compared whole, so rewording one means changing it here too. The [gun] case
    // shows that keys belong to their section: hitPoints is accepted at the head of a source but
    // unknown inside a gun.
    const CASE cases[] = {
        {"name 1\nspeed 3\n", "line 2: unknown key \"speed\""},
        {"armour 1 2 3\n", "line 1: bad value of \"armour\""},
        {"value 4 5\n", "line 1: bad value of \"value\""},
        {"[gun]\nhitPoints 3\n", "line 2: unknown key \"hitPoints\" in a gun"},
        {"[turret]\nfireRange x\n", "line 2: bad value of \"fireRange\""},
        // Numbers beyond what the field holds never wrap into it.
        {"hitPoints 2.9e12\n", "line 1: bad value of \"hitPoints\""},
        {"forwardSpeed nan\n", "line 1: bad value of \"forwardSpeed\""},
    };
    for (const CASE& c : cases) {
        TANK_TYPE_FILE type;
        std::string error;
        EXPECT_FALSE(ReadTankTypeSource(c.text, &type, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string many;
    for (int i = 0; i < 17; ++i) many += "[gun]\n";
    TANK_TYPE_FILE type;
    std::string error;
    EXPECT_FALSE(ReadTankTypeSource(many, &type, &error));
    EXPECT_EQ(error, "line 17: too many guns");
}

}  // namespace
