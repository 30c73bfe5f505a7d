// The ship files' text sources: the shipped ones write records of their
// kinds' sizes, a hull's groups and mounts land at their offsets, and an
// unknown key, a malformed value or a mount outside a group is refused with
// its line.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gamedata/ship_files.h"

namespace {

// Copying the four bytes avoids an unaligned read, as the records may start at any offset. The
// value is taken in the machine's own byte order, and the caller must keep at + 4 within the
// string.
std::int32_t ShipIntAt(const std::string& bytes, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

float ShipFloatAt(const std::string& bytes, std::size_t at) {
    float v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

TEST(ShipFilesTest, TheShippedSourcesWriteTheirRecords) {
    const std::filesystem::path folder =
        std::filesystem::path(OXLIN_SOURCE_FOLDER) / "data" / "Data00" / "AIUNITS";
    int sources = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Other files may share the folder, and they must not be counted.
        if (!GAMEDATA::IsShipSource(name))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string stored, bytes, error;
        ASSERT_TRUE(GAMEDATA::PrepareShipSource(name, text.str(), &stored, &bytes, &error))
            << name << ": " << error;
        // The stored name is the source name without its last four characters, ".txt".
        EXPECT_EQ(stored, name.substr(0, name.size() - 4));
        ++sources;
    }
    // The remainder catches a ship type with a file lacking, and the bound below asks for at least
    // three types.
    EXPECT_EQ(sources % 5, 0) << "five files a ship type";
    EXPECT_GE(sources, 15);
}

TEST(ShipFilesTest, AHullsGroupsAndMountsLandAtTheirOffsets) {
    std::string stored, bytes, error;
    ASSERT_TRUE(
        GAMEDATA::PrepareShipSource("d.hul.txt",
                                    "maxSpeed 18\n[gun]  # twin\nrange 1800\ntracerInterval 4\n"
                                    "twinSpacing 0.3\nmount 1 25 6 0 0.3 -0.1 1.45 7\n"
                                    "[cannon]\nbarrels 2\nbarrelOffsets -0.8 0.8 0 0\nelevation 0.05\n"
                                    "mount 0 35 4 0 0 -0.1 0.8 2\nairfield 1 2 3\n",
                                    &stored, &bytes, &error))
        << error;
    // The sum is the 60-byte header, a 184-byte gun group and its 32-byte mount, a 160-byte cannon
    // group and its 32-byte mount, then one byte for each of the three airfield values: 471 in
    // all.
    ASSERT_EQ(bytes.size(), 60u + 184 + 32 + 160 + 32 + 3);
    EXPECT_FLOAT_EQ(ShipFloatAt(bytes, 36), 18.0f);
    EXPECT_EQ(ShipIntAt(bytes, 16), 1);
    EXPECT_EQ(ShipIntAt(bytes, 20), 1);
    EXPECT_EQ(ShipIntAt(bytes, 24), 184 + 32) << "the cannon groups' start after the header";
    // Also counted from the end of the header: 408 is where the airfield bytes begin, at 468 in
    // the file.
    EXPECT_EQ(ShipIntAt(bytes, 28), 184 + 32 + 160 + 32);
    EXPECT_FLOAT_EQ(ShipFloatAt(bytes, 60 + 48), 1800.0f);
    EXPECT_EQ(ShipIntAt(bytes, 60 + 160), 4);
    EXPECT_EQ(ShipIntAt(bytes, 60 + 164), 1);
    EXPECT_FLOAT_EQ(ShipFloatAt(bytes, 60 + 180), 0.3f);
    // The gun's mount follows its group directly, at 60 + 184 = 244, and its last source value
    // lies 28 bytes in.
    EXPECT_EQ(ShipIntAt(bytes, 60 + 184 + 28), 7) << "the mount number";
    const std::size_t cannon = 60 + 184 + 32;
    EXPECT_EQ(ShipIntAt(bytes, cannon + 124), 2);
    EXPECT_FLOAT_EQ(ShipFloatAt(bytes, cannon + 96), 0.05f);
    // This is the second of the four barrel offsets, which shows that the values keep their source
    // order.
    EXPECT_FLOAT_EQ(ShipFloatAt(bytes, cannon + 148), 0.8f);
    EXPECT_EQ(bytes.back(), 3);
}

TEST(ShipFilesTest, BadSourcesAreRefusedWithTheirLine) {
    // Besides unknown keys and wrong value counts, the cases cover numbers that are well formed
    // but do not fit: an airfield value takes one byte, so 300 is too large, and 1e20 is refused
    // as a cost. The first hull case has a complete mount line, wrong only because no group was
    // opened before it.
    const struct {
        const char* name;
        const char* text;
        const char* line;
    } cases[] = {
        {"a.spd.txt", "name 1\ncolour 3\n", "line 2"},   {"a.box.txt", "strength 1.5\n", "line 1"},
        {"a.sec.txt", "slices 4 5\n", "line 1"},         {"a.hul.txt", "mount 0 0 0 0 0 0 0 1\n", "line 1"},
        {"a.hul.txt", "[gun]\nmount 0 0 0\n", "line 2"}, {"a.hul.txt", "airfield 300\n", "line 1"},
        {"a.spd.txt", "cost 1e20\n", "line 1"},
    };
    for (const auto& c : cases) {
        std::string stored, bytes, error;
        EXPECT_FALSE(GAMEDATA::PrepareShipSource(c.name, c.text, &stored, &bytes, &error)) << c.text;
        // Just the line number is looked for, so the rest of the message may be reworded freely.
        EXPECT_NE(error.find(c.line), std::string::npos) << c.text << ": " << error;
    }
}

}  // namespace
