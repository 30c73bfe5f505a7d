/*
 * Turns text sources of weapon tables into their binary form and checks the bytes. A table is a
 * 16-bit count followed by records of one fixed size, and the format passed to
 * WriteStoreTableSource decides the section name, the fields and that size. The last test goes
 * through PrepareSourceFile instead, where the file's name has to select the format.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/byte_order.h"
#include "gamedata/prepared_data.h"
#include "gamedata/store_table_writer.h"

namespace {

// Gives the unsigned bytes that LoadLE16 reads. The offset is not checked, and the pointer is good
// only while the image exists unchanged.
const unsigned char* At(const std::string& image, std::size_t offset) {
    return reinterpret_cast<const unsigned char*>(image.data()) + offset;
}

// Numbers and names land at their offsets after the 16-bit count; a name
// that fills its field has no terminator.
TEST(StoreTableWriter, RecordsAreLaidOutAfterTheirCount) {
    const std::string source =
        "# two torpedoes\n"
        "[torpedo]\n"
        "kind = 1\n"
        "mass = 900\n"
        "runSpeed = 1700\n"
        "modelName = TORP.O3D\n"
        "\n"
        "[torpedo]\n"
        "kind = 2\n"
        "country = 3\n"
        "displayName = Type 91\n"
        "runModelName = " +
        std::string(241, 'W') + "\n";
    std::string table, error;
    ASSERT_TRUE(GAMEDATA::WriteStoreTableSource(GAMEDATA::TorpedoTableFormat(), source, &table, &error))
        << error;
    // Two records of 528 bytes after the count: 1058.
    ASSERT_EQ(table.size(), 2u + 2u * 528u);
    EXPECT_EQ(CORE::LoadLE16(At(table, 0)), 2u);
    EXPECT_EQ(table[2], 1);
    // Record offsets are written as 2 + n, the 2 being the count, so mass is at byte 2 of the
    // first record and runSpeed at byte 12.
    EXPECT_EQ(CORE::LoadLE16(At(table, 2 + 2)), 900u);
    EXPECT_EQ(CORE::LoadLE16(At(table, 2 + 12)), 1700u);
    // Nine characters are compared so that the terminator is included; the length must be given,
    // as the literal holds a zero.
    EXPECT_EQ(table.substr(2 + 14, 9), std::string("TORP.O3D\0", 9));
    const std::size_t second = 2 + 528;
    EXPECT_EQ(table[second + 1], 3);
    // The name fills its field from 255 up to 496, where the display name starts at once. Code
    // that reads such a field must stop at 241 characters and not search for a zero.
    EXPECT_EQ(table.substr(second + 255, 241), std::string(241, 'W'));
    EXPECT_EQ(table.substr(second + 496, 8), std::string("Type 91\0", 8));
}

TEST(StoreTableWriter, BadSourcesNameTheirFault) {
    struct CASE {
        const char* source;
        const char* message;
    };
    const CASE cases[] = {
        {"kind = 1\n", "line 1"},
        {"[bomb]\nkind = x\n", "line 2"},
        {"[bomb]\nkind = 1\nkind = 2\n", "given twice"},
        {"[bomb]\nmodelName = A\nmodelName = B\n", "given twice"},
        {"[bomb]\nthrust = 2\n", "unknown bomb field"},
        {"[rocket]\nkind = 1\n", "line 1"},
        {"[bomb]\nmass = 1 2\n", "wrong count"},
    };
    for (const CASE& c : cases) {
        std::string table, error;
        EXPECT_FALSE(GAMEDATA::WriteStoreTableSource(GAMEDATA::BombTableFormat(), c.source, &table, &error))
            << c.source;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.source << ": " << error;
    }
    std::string table, error;
    // One character more than the 241 that fit. It must be refused and not cut short.
    const std::string tooLong = "[bomb]\nmodelName = " + std::string(242, 'N') + "\n";
    EXPECT_FALSE(GAMEDATA::WriteStoreTableSource(GAMEDATA::BombTableFormat(), tooLong, &table, &error));
    EXPECT_NE(error.find("longer than 241"), std::string::npos) << error;
}

TEST(StoreTableWriter, TheSourceFormsBecomeTheTableFiles) {
    struct CASE {
        const char* source;
        const char* text;
        const char* stored;
        std::size_t size;
    };
    // The empty torpedo source has no section to tell its kind, so the name alone decides, and the
    // result is a bare 2-byte count. The other sizes are that count plus one record.
    const CASE cases[] = {
        {"PLANES/WPN/BOMBTBL.TBB.txt", "[bomb]\nkind = 1\n", "PLANES/WPN/BOMBTBL.TBB", 2 + 288},
        {"PLANES/WPN/ROCKTBL.TBR.txt", "[rocket]\nkind = 1\n", "PLANES/WPN/ROCKTBL.TBR", 2 + 526},
        {"PLANES/WPN/FUELTBL.TBF.txt", "[droptank]\nkey = 63\n", "PLANES/WPN/FUELTBL.TBF", 2 + 248},
        {"PLANES/WPN/TORPTBL.TBT.txt", "", "PLANES/WPN/TORPTBL.TBT", 2},
    };
    for (const CASE& c : cases) {
        std::string storedName, stored, error;
        ASSERT_TRUE(GAMEDATA::PrepareSourceFile(c.source, c.text, &storedName, &stored, &error)) << error;
        EXPECT_EQ(storedName, c.stored);
        EXPECT_EQ(stored.size(), c.size) << c.source;
    }
}

}  // namespace
