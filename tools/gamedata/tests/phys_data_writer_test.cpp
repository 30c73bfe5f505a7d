/*
 * Checks how a text description of a plane's physics becomes a binary file of linked records. The
 * first test prepares a source with nested elements and a mounting, then follows the stored
 * offsets from the header to the records and from a parent to its children. The second gives
 * faulty sources and compares the whole error message. Both go through the general preparation
 * function, which picks this writer from the file name.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/byte_order.h"
#include "gamedata/phys_data_writer.h"
#include "gamedata/prepared_data.h"

namespace {

const unsigned char* At(const std::string& image, int offset) {
    return reinterpret_cast<const unsigned char*>(image.data()) + offset;
}

TEST(PhysDataSource, NestedElementsAndTheMountingAreLaidOut) {
    const std::string source =
        "# a comment\n"
        "planeClass = 3\n"
        "stationCapacity = 1 2 3\n"
        "[element Wing]\n"
        "type = 2\n"
        "id = 1\n"
        "[element Wing/Gun]\n"
        "type = 5\n"
        "triggerGroup = 2\n"
        "position = 1 2 3\n"
        "[element Wing/Tank]\n"
        "type = 4\n"
        "param = 75\n"
        "[element Body]\n"
        "type = 3\n"
        "[mounting]\n"
        "type = 12\n"
        "noseWheelZ = 2.5\n";
    std::string storedName, stored, error;
    ASSERT_TRUE(GAMEDATA::PrepareSourceFile("PLANES\\PHYS\\T.phys.txt", source, &storedName, &stored, &error))
        << error;
    // The stored name is not just the source name without .txt: T.phys.txt becomes T_P.TXP in the
    // same folder.
    EXPECT_EQ(storedName, "PLANES\\PHYS\\T_P.TXP");
    EXPECT_EQ(CORE::LoadLEInt32(At(stored, 316)), 3);
    EXPECT_EQ(stored[956], 2);  // two top-level records
    // The header lists top-level records as offsets from the start of the file, 4 bytes each from
    // 892 on. The first record, at 960, follows the header.
    const int wing = CORE::LoadLEInt32(At(stored, 892));
    const int body = CORE::LoadLEInt32(At(stored, 896));
    EXPECT_EQ(wing, 960);
    // A parent holds its number of children at 6 and their offsets from 40 on, in source order.
    EXPECT_EQ(CORE::LoadLE16(At(stored, wing + 6)), 2u);
    const int gun = CORE::LoadLEInt32(At(stored, wing + 40));
    const int tank = CORE::LoadLEInt32(At(stored, wing + 44));
    // Traced through: wing 960, gun 1064, tank 1208, body 1312. The body comes after the wing's
    // children although it is the second top-level record.
    EXPECT_EQ(gun, wing + 104);   // the records in depth-first order
    EXPECT_EQ(tank, gun + 0x90);  // a gun's record holds its tail
    EXPECT_EQ(body, tank + 104);
    EXPECT_EQ(CORE::LoadLEInt32(At(stored, gun)), 5);
    // The trigger group sits in the last byte of the gun's 144-byte record, in the part that other
    // elements lack.
    EXPECT_EQ(stored[static_cast<std::size_t>(gun + 0x8F)], 2);
    EXPECT_EQ(CORE::LoadLEInt32(At(stored, tank)), 4);
    const int mounting = CORE::LoadLEInt32(At(stored, 888));
    EXPECT_EQ(mounting, body + 104);
    EXPECT_EQ(CORE::LoadLEInt32(At(stored, mounting + 80)), 12);
    // The mounting starts at 1416 and takes 92 bytes, so the file ends at 1508 with nothing after
    // it.
    EXPECT_EQ(static_cast<int>(stored.size()), mounting + 92);
}

TEST(PhysDataSource, FaultsNameTheirLine) {
    struct CASE {
        const char* source;
        const char* error;
    };
    // Messages are compared in full, so a change of wording in the writer needs the same change
    // here. The class field case is the one whose message has no line number.
    const CASE cases[] = {
        {"noSuchField = 1\n", "line 1: unknown field or wrong count: noSuchField"},
        {"stationCapacity = 1 2\n", "line 1: unknown field or wrong count: stationCapacity"},
        {"planeClass = two\n", "line 1: expected 'name = numbers'"},
        {"[element A/B]\n", "line 1: the parent of A/B comes first"},
        {"[element A]\n[element A]\n", "line 2: element named twice: A"},
        {"[element A]\ncalibre = x\n", "line 2: expected 'name = numbers'"},
        {"[element A]\nrateOfFire = 3\n", "only a gun record has class fields"},
        {"[mounting]\nmainZ = 1 2\n", "line 2: unknown field or wrong count: mainZ"},
        {"[wings]\n", "line 1: unknown section wings"},
        {"[element A\n", "line 1: a section line ends with ']'"},
    };
    for (const CASE& c : cases) {
        std::string storedName, stored, error;
        EXPECT_FALSE(
            GAMEDATA::PrepareSourceFile("PLANES\\PHYS\\T.phys.txt", c.source, &storedName, &stored, &error))
            << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
}

}  // namespace
