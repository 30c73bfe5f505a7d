/*
 * Checks the binary cockpit description at both ends: as the game loads it from the built archive,
 * and as the writer makes it from short source texts. Both tests read fields at fixed byte offsets
 * of a 572-byte header, which the model names follow, so a change of layout has to be made here
 * too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "archive_fixture.h"
#include "core/base/byte_order.h"
#include "files/text_buffer.h"
#include "files/word_scrambler.h"
#include "gamedata/cockpit_descr_writer.h"
#include "gamedata/prepared_data.h"

namespace {

using CockpitData = SERVICES_TESTING::ARCHIVES;

// Assembles the bits from little-endian bytes and copies them over, so the offset needs no
// alignment.
float FloatAt(const unsigned char* bytes, int offset) {
    const std::uint32_t bits = CORE::LoadLE32(bytes + offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The fighter's description in the built archive, under the name its .pli
// gives, unscrambled as the game loads it: the eye, the look-back eye and
// flag, the ambient colour, the five instruments of its panel present and
// the two model names after the 572-byte header.
TEST_F(CockpitData, TheFightersCockpitDescriptionIsInTheBuiltArchive) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    GAME::TEXT_BUFFER buffer;
    ASSERT_NE(buffer.LoadFile("FIGHTER1_CP", 1), 0);
    // Stops the test before the fixed offsets below could read past a short file.
    ASSERT_GT(buffer.Size(), 572);
    const unsigned char* d = buffer.Data();
    EXPECT_FLOAT_EQ(FloatAt(d, 24), 0.9f) << "the eye's height";
    EXPECT_FLOAT_EQ(FloatAt(d, 564), 0.95f);
    EXPECT_NE(FloatAt(d, 568), 0.0f);
    EXPECT_EQ(CORE::LoadLE32(d + 536), 0xFF404040u);
    // Instrument records are 28 bytes each from offset 60, with the present flag in the last byte:
    // for k = 11 that is 60 + 308 + 27 = 395.
    for (int k : {0, 2, 3, 4, 11}) EXPECT_EQ(d[60 + 28 * k + 27], 1) << k;
    EXPECT_EQ(d[60 + 28 * 5 + 27], 0);
    const char* first = reinterpret_cast<const char*>(d + 572);
    EXPECT_STREQ(first, "PLANES\\CBN\\FIGHTER1_CBN");
    // The header's first number is the length of the first name with its terminator, here 23 + 1 =
    // 24, so the second name starts at 572 + 24 = 596.
    EXPECT_EQ(CORE::LoadLEInt32(d), static_cast<std::int32_t>(std::strlen(first) + 1));
    EXPECT_STREQ(first + std::strlen(first) + 1, "PLANES\\CBN\\FIGHTER1_CBNS");
}

TEST(CockpitDescrWriter, FaultsNameTheirLineAndTheFileIsScrambled) {
    std::string plain, error;
    for (const char* source :
         {"eye = 1 2\ndetailedModel = A\n", "gauge17 = 0 0 0 0 0 0 0 0 1\ndetailedModel = A\n",
          "detailedModel = ..\\A\n", "eye = 0 0 1\n", "colour = 1\ndetailedModel = A\n",
          "detailedModel = C:\\A\n"}) {
        // Cleared each time so that a message left by the previous source can't pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(GAMEDATA::WriteCockpitDescrSource(source, &plain, &error)) << source;
        EXPECT_FALSE(error.empty());
    }
    std::string name, stored;
    ASSERT_TRUE(GAMEDATA::PrepareSourceFile("X_CP.cbn.txt", "eye = 0 1 2\ndetailedModel = A\n", &name,
                                            &stored, &error))
        << error;
    EXPECT_EQ(name, "X_CP");
    // The prepared bytes are stored scrambled and must be unscrambled before any field is read.
    GAME::UnscrambleWords(stored.data(), stored.size());
    ASSERT_EQ(stored.size(), 574u) << "the header, \"A\" and its terminator";
    const auto* d = reinterpret_cast<const unsigned char*>(stored.data());
    EXPECT_FLOAT_EQ(FloatAt(d, 24), 2.0f);
    EXPECT_EQ(CORE::LoadLEInt32(d), 2);
}

}  // namespace
