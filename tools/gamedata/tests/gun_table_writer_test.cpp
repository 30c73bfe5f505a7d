/*
 * Checks the writer that turns a text description of guns into a binary table. One test reads
 * numbers back from fixed offsets, one matches bad sources with part of their error message, and
 * one goes through the general source preparation to check the stored name and size. The offsets
 * and sizes written here pin the file layout: a 4-byte count, then records of 84 bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/base/byte_order.h"
#include "gamedata/gun_table_writer.h"
#include "gamedata/prepared_data.h"

namespace {

const unsigned char* At(const std::string& image, int offset) {
    return reinterpret_cast<const unsigned char*>(image.data()) + offset;
}

// Copies the bytes instead of casting the pointer, because the offset in the string need not be
// aligned for a float.
float FloatAt(const std::string& image, int offset) {
    float value;
    std::memcpy(&value, image.data() + offset, sizeof value);
    return value;
}

TEST(GunTableWriter, RecordsAreLaidOutAfterTheirCount) {
    const std::string source =
        "# two guns\n"
        "[gun]\n"
        "gunId = 1\n"
        "roundMass = 0.012\n"
        "\n"
        "[gun]\n"
        "gunId = 2\n"
        "gunKind = 3\n"
        "roundMass = 0.12\n"
        "roundEnergy = 29\n"
        "specialCharge = 40\n"
        "projectileScale = 1\n"
        "minBeltLength = 5\n";
    std::string table, error;
    ASSERT_TRUE(GAMEDATA::WriteGunTableSource(source, &table, &error)) << error;
    ASSERT_EQ(table.size(), 4u + 2u * 84u);
    EXPECT_EQ(CORE::LoadLEInt32(At(table, 0)), 2);
    EXPECT_EQ(CORE::LoadLE16(At(table, 4)), 1u);
    EXPECT_EQ(FloatAt(table, 4 + 28), 0.012f);
    // The second record starts at 4 + 84 = 88, so its field at 28 lies at byte 116 of the table.
    const int second = 4 + 84;
    EXPECT_EQ(CORE::LoadLE16(At(table, second)), 2u);
    EXPECT_EQ(CORE::LoadLE32(At(table, second + 4)), 3u);
    EXPECT_EQ(FloatAt(table, second + 28), 0.12f);
    EXPECT_EQ(FloatAt(table, second + 36), 29.0f);
    EXPECT_EQ(FloatAt(table, second + 40), 40.0f);
    EXPECT_EQ(FloatAt(table, second + 44), 1.0f);
    EXPECT_EQ(static_cast<int>(table[second + 52]), 5);
}

TEST(GunTableWriter, BadSourcesNameTheirFault) {
    struct CASE {
        const char* source;
        const char* message;
    };
    // The empty source has zero records and breaks the lower limit. In the second case the field
    // comes before any [gun] line, so it belongs to no record.
    const CASE cases[] = {
        {"", "1 to 100 records"},
        {"gunId = 1\n", "line 1"},
        {"[gun]\ngunId = x\n", "line 2"},
        {"[gun]\ngunId = 1\ngunId = 2\n", "given twice"},
        {"[gun]\nbarrels = 2\n", "unknown gun field"},
        {"[gun]\ngunId = 1 2\n", "wrong count"},
    };
    for (const CASE& c : cases) {
        std::string table, error;
        EXPECT_FALSE(GAMEDATA::WriteGunTableSource(c.source, &table, &error)) << c.source;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.source << ": " << error;
    }
    std::string tooMany;
    // One record more than the limit of 100, each valid by itself, so only the number of records
    // can be the cause of the failure.
    for (int i = 0; i < 101; ++i) tooMany += "[gun]\ngunId = 1\n";
    std::string table, error;
    EXPECT_FALSE(GAMEDATA::WriteGunTableSource(tooMany, &table, &error));
}

TEST(GunTableWriter, TheSourceFormBecomesTheTableFile) {
    std::string storedName, stored, error;
    ASSERT_TRUE(GAMEDATA::PrepareSourceFile("PLANES/WPN/GUNSTBL.TBG.txt", "[gun]\ngunId = 4\n", &storedName,
                                            &stored, &error))
        << error;
    EXPECT_EQ(storedName, "PLANES/WPN/GUNSTBL.TBG");
    // One record: 4 bytes of count and 84 of data.
    EXPECT_EQ(stored.size(), 88u);
}

}  // namespace
