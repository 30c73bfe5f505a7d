/*
 * Checks the writer of plane type records: numeric fields at fixed offsets in the first 1112
 * bytes, then the names packed one after another. The tests write records from short sources and
 * read fields back by offset, so they pin the binary layout. Other cases leave out optional names
 * or contain faults. The last test goes through the general source preparation and undoes the
 * scrambling to compare with the plain record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/base/byte_order.h"
#include "files/word_scrambler.h"
#include "gamedata/plane_type_writer.h"
#include "gamedata/prepared_data.h"

namespace {

const unsigned char* At(const std::string& image, int offset) {
    return reinterpret_cast<const unsigned char*>(image.data()) + offset;
}

float FloatAt(const std::string& image, int offset) {
    float value;
    std::memcpy(&value, image.data() + offset, sizeof value);
    return value;
}

const char* const kNames =
    "model = M\n"
    "display = Two Words\n"
    "short = S\n"
    "secondModel = M2\n";

// The gunner positions' fields land in their 56-byte records from 544 on,
// within the fixed part: the first and the tenth record, each field.
TEST(PlaneTypeWriter, GunnerPositionsAreLaidOutInTheirRecords) {
    const std::string source = std::string(
                                   "gunnerCount = 10\n"
                                   "gunner0Ids = 1 141 0 142\n"
                                   "gunner0Flags = 1 0 2 1\n"
                                   "gunner0Elevation = -0.7 0.6\n"
                                   "gunner0Rest = 0 -1 0\n"
                                   "gunner0Eye = 0 7.3 0.1\n"
                                   "gunner9Traverse = -1 1\n"
                                   "gunner9Data = -5\n") +
                               kNames;
    std::string record, error;
    ASSERT_TRUE(GAMEDATA::WritePlaneTypeRecord(source, &record, &error)) << error;
    EXPECT_EQ(record[1104], 10);
    // The four ids and four flags take one byte each: 141 is 0x8D and 142 is 0x8E. The length is
    // given because the expected bytes contain zeros, which would end a plain literal early.
    EXPECT_EQ(std::string(record.data() + 544, 8), std::string("\x01\x8D\x00\x8E\x01\x00\x02\x01", 8));
    EXPECT_EQ(FloatAt(record, 552), -0.7f);
    EXPECT_EQ(FloatAt(record, 556), 0.6f);
    // Checks the middle of three values: the rest direction starts at 568, so its second float is
    // at 572. The eye position is checked the same way, from 584.
    EXPECT_EQ(FloatAt(record, 572), -1.0f);
    EXPECT_EQ(FloatAt(record, 588), 7.3f);
    // The tenth record starts at 544 + 504 = 1048.
    const int last = 544 + 9 * 56;
    EXPECT_EQ(FloatAt(record, last + 16), -1.0f);
    EXPECT_EQ(FloatAt(record, last + 20), 1.0f);
    EXPECT_EQ(CORE::LoadLEInt32(At(record, last + 36)), -5);
    // The tenth record ends at 1104, exactly where the gunner count is stored, so an eleventh
    // would overwrite it.
    EXPECT_LE(last + 56, 1104);
    // A record past the tenth has no field.
    ASSERT_FALSE(
        GAMEDATA::WritePlaneTypeRecord(std::string("gunner10Ids = 1 2 3 4\n") + kNames, &record, &error));
    EXPECT_NE(error.find("gunner10Ids"), std::string::npos) << error;
}

TEST(PlaneTypeWriter, FixedFieldsAndNamesAreLaidOut) {
    const std::string source = std::string(
                                   "# a comment\n"
                                   "typeId = 7\n"
                                   "country = 3\n"
                                   "flags = 257\n"
                                   "networkCode = -2\n"
                                   "displayOrder = 30\n"
                                   "breakLimits = 1 2 3 4 5 6 7\n"
                                   "breakLevelCounts = 3 2 2 1\n"
                                   "finBreakLevels = 1 2 3 4 5 6 7 8 9 10 11 12\n"
                                   "openCockpit = 1\n") +
                               kNames + "cockpit = CP\nshadow = SH\n";
    std::string record, error;
    ASSERT_TRUE(GAMEDATA::WritePlaneTypeRecord(source, &record, &error)) << error;
    EXPECT_EQ(CORE::LoadLEInt32(At(record, 0)), 7);
    EXPECT_EQ(CORE::LoadLEInt32(At(record, 4)), 3);
    // 257 has a bit set in both of its bytes, so a field cut to one byte would show.
    EXPECT_EQ(static_cast<int>(CORE::LoadLE16(At(record, 10))), 257);
    // The loader gives an unsigned value; the cast brings back the sign, turning 0xFFFE into -2.
    EXPECT_EQ(static_cast<std::int16_t>(CORE::LoadLE16(At(record, 12))), -2);
    EXPECT_EQ(static_cast<std::int16_t>(CORE::LoadLE16(At(record, 22))), 30);
    EXPECT_EQ(FloatAt(record, 32), 1.0f);
    // Lists are checked at their ends: seven floats from 32 put the last at 56, and twelve from
    // 264 put the last at 308.
    EXPECT_EQ(FloatAt(record, 56), 7.0f);
    // The four level counts are single bytes from 60 on; this is the last of them.
    EXPECT_EQ(record[63], 1);
    EXPECT_EQ(FloatAt(record, 264), 1.0f);
    EXPECT_EQ(FloatAt(record, 308), 12.0f);
    EXPECT_EQ(record[1106], 1);
    // Names after the fixed fields, each length with its terminator.
    const int lengths[] = {2, 10, 2, 3, 3};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<std::int16_t>(CORE::LoadLE16(At(record, 528 + 2 * i))), lengths[i]) << i;
    EXPECT_NE(static_cast<std::int16_t>(CORE::LoadLE16(At(record, 538))), 0);
    // The names are compared with an explicit size of 23, the sum of all six lengths, so that the
    // zeros between them are compared too.
    EXPECT_EQ(record.substr(1112), std::string("M\0Two Words\0S\0M2\0CP\0SH\0", 23));
}

TEST(PlaneTypeWriter, OptionalNamesLeftOutAreMarkedAbsent) {
    std::string record, error;
    ASSERT_TRUE(GAMEDATA::WritePlaneTypeRecord(kNames, &record, &error)) << error;
    EXPECT_EQ(static_cast<std::int16_t>(CORE::LoadLE16(At(record, 536))), 0);
    EXPECT_EQ(static_cast<std::int16_t>(CORE::LoadLE16(At(record, 538))), 0);
    // No bytes are kept for the missing names: the record ends after the 17 bytes of the four
    // required ones.
    EXPECT_EQ(record.size(), 1112u + 2 + 10 + 2 + 3);
    // A shadow without a cockpit name follows the second model name.
    ASSERT_TRUE(GAMEDATA::WritePlaneTypeRecord(std::string(kNames) + "shadow = SH\n", &record, &error));
    EXPECT_EQ(static_cast<std::int16_t>(CORE::LoadLE16(At(record, 536))), 0);
    // A name's place is the sum of the lengths before it. The missing cockpit name adds 0, so the
    // shadow name starts at 17.
    EXPECT_EQ(record.substr(1112 + 17), std::string("SH\0", 3));
}

TEST(PlaneTypeWriter, FaultsNameTheirLine) {
    struct BAD {
        std::string source;
        const char* says;
    };
    // Besides unknown, malformed and repeated fields, a required name fails both when it is
    // missing and when its value is empty.
    const BAD cases[] = {
        {std::string(kNames) + "noSuchField = 1\n", "noSuchField"},
        {std::string(kNames) + "breakLimits = 1 2\n", "breakLimits"},
        {std::string(kNames) + "typeId = one\n", "line 5"},
        {std::string(kNames) + "typeId\n", "line 5"},
        {std::string(kNames) + "typeId = 1\ntypeId = 2\n", "twice"},
        {std::string(kNames) + "model = again\n", "twice"},
        {"model = M\ndisplay = D\nshort = S\n", "secondModel"},
        {"model = M\ndisplay =\nshort = S\nsecondModel = M2\n", "display"},
    };
    for (const BAD& c : cases) {
        std::string record, error;
        EXPECT_FALSE(GAMEDATA::WritePlaneTypeRecord(c.source, &record, &error)) << c.source;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(PlaneTypeWriter, TheStoredRecordIsScrambledUnderItsTypeName) {
    std::string name, stored, error, plain;
    ASSERT_TRUE(GAMEDATA::PrepareSourceFile("PLANES\\LIST\\T.pli.txt", kNames, &name, &stored, &error))
        << error;
    EXPECT_EQ(name, "PLANES\\LIST\\T.pli");
    ASSERT_TRUE(GAMEDATA::WritePlaneTypeRecord(kNames, &plain, &error));
    // Unscrambles the stored bytes in place. The comparison below covers the length too, so
    // scrambling may not add padding.
    GAME::UnscrambleWords(stored.data(), stored.size());
    EXPECT_EQ(stored, plain);
    // A fault in the record must also fail the general preparation, here because three required
    // names are missing.
    EXPECT_FALSE(
        GAMEDATA::PrepareSourceFile("PLANES\\LIST\\T.pli.txt", "model = M\n", &name, &stored, &error));
}

}  // namespace
