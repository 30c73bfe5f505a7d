// Shader record bodies: sizes, field offsets and the round trip through the
// one layout description.

#include <gtest/gtest.h>

#include <bit>

#include "core/base/byte_order.h"
#include "render/shaders/shader_records.h"

using namespace SHADER_RECORDS;

namespace {

// Fields are packed, so a word may start at an offset such as 51 that is no multiple of four.
// Reading it from bytes puts no alignment demand on the offset.
std::uint32_t Word(const BYTES& bytes, int offset) {
    return CORE::LoadLE32(bytes.data() + offset);
}

// Each size is the stages plus a 25-byte tail: 4 * 17 + 25 = 93, 16 * 111 + 25 = 1801 and 16 * 115
// + 25 = 1865.
TEST(ShaderRecordsTest, BodiesHaveTheirExactSizes) {
    EXPECT_EQ(BodySize(6), kStandardSize);
    EXPECT_EQ(BodySize(10), kStandard10Size);
    EXPECT_EQ(BodySize(11), kStandard11Size);
    EXPECT_EQ(Encode(STANDARD_RECORD{}).Count(), 93);
    EXPECT_EQ(Encode(MATERIAL_RECORD{}, 10).Count(), 1801);
    EXPECT_EQ(Encode(MATERIAL_RECORD{}, 11).Count(), 1865);
}

TEST(ShaderRecordsTest, FieldsSitAtTheirOffsets) {
    MATERIAL_RECORD m;
    m.stages[1].mapName = 7;
    m.stages[1].coordinateC = 0x23;
    m.stages[1].coordinateK = 0x27;
    m.stages[1].coordinateSource = 0x39;
    m.stages[1].matrix[15] = 2.0f;
    m.stages[1].carried = 0x107;
    m.stages[1].timeOffset = 0x111;
    m.stages[0].value31 = 0.25f;
    m.tail.opacity = 0x52;
    m.tail.blendMode = 2;
    m.tail.flag = 1;
    const BYTES b11 = Encode(m, 11);
    // A generation 11 stage takes 115 bytes, so stage 1 starts at 115 and the second number is the
    // offset inside the stage.
    EXPECT_EQ(Word(b11, 115), 7u);
    EXPECT_EQ(Word(b11, 115 + 23), 0x23u);
    EXPECT_EQ(Word(b11, 115 + 27), 0x27u);
    EXPECT_EQ(Word(b11, 115 + 39), 0x39u);
    // The matrix starts at 43 and element 15 lies 15 * 4 = 60 bytes on; its end, 43 + 64 = 107, is
    // where carried begins.
    EXPECT_EQ(Word(b11, 115 + 43 + 60), std::bit_cast<std::uint32_t>(2.0f));
    EXPECT_EQ(Word(b11, 115 + 107), 0x107u);
    EXPECT_EQ(Word(b11, 115 + 111), 0x111u);
    EXPECT_EQ(Word(b11, 31), std::bit_cast<std::uint32_t>(0.25f));
    // The tail starts at 16 * 115 = 1840. This byte and the letters F and N are not set above, so
    // they check the record's defaults.
    EXPECT_EQ(b11[1840 + 3], 255);  // colour B
    EXPECT_EQ(b11[1852], 0x52);
    EXPECT_EQ(b11[1861], 'F');
    EXPECT_EQ(b11[1862], 'N');
    EXPECT_EQ(b11[1863], 2);
    EXPECT_EQ(b11[1864], 1);

    const BYTES b10 = Encode(m, 10);
    EXPECT_EQ(Word(b10, 111), 7u);  // stage 1 follows a 111-byte stage 0
    // The tail moves to 16 * 111 = 1776 but keeps its inner offsets, so opacity is again 12 bytes
    // in.
    EXPECT_EQ(b10[1776 + 12], 0x52);
    EXPECT_EQ(b10[1800], 1);

    STANDARD_RECORD s;
    s.stages[3].mapName = 5;
    s.stages[3].tileA = 0;
    s.stages[3].letter = 'O';
    s.stages[3].amount2 = 15.0f;
    s.tail.opacity = 9;
    s.tail.modeLetter2 = 'A';
    const BYTES b6 = Encode(s);
    // A stage of this record is 17 bytes, which puts stage 3 at 3 * 17 = 51 and the tail at 68.
    EXPECT_EQ(Word(b6, 51), 5u);
    EXPECT_EQ(b6[51 + 8], 0);
    EXPECT_EQ(b6[51 + 9], 1);
    EXPECT_EQ(b6[51 + 12], 'O');
    EXPECT_EQ(Word(b6, 51 + 13), std::bit_cast<std::uint32_t>(15.0f));
    EXPECT_EQ(b6[80], 9);
    EXPECT_EQ(b6[90], 'A');
}

TEST(ShaderRecordsTest, DecodeReadsBackWhatEncodeWrote) {
    MATERIAL_RECORD m;
    for (int i = 0; i < kStageCount; ++i) {
        // Stage 0 gets -1, so a negative name makes the trip too; stage 15 gets 15 * 3 - 1 = 44.
        m.stages[i].mapName = i * 3 - 1;
        m.stages[i].amount = 0.5f * i;
        m.stages[i].letter = static_cast<std::uint8_t>('A' + i);
        m.stages[i].matrix[i] = -1.0f * i;
        m.stages[i].timeOffset = i;
    }
    m.tail.colorD[2] = 17;
    m.tail.value3 = 3.5f;
    for (int generation : {10, 11}) {
        MATERIAL_RECORD back;
        // No length is passed, so the generation must match the encoded one. The temporary bytes
        // live until the call returns.
        Decode(Encode(m, generation).data(), back, generation);
        EXPECT_EQ(Encode(back, generation).Count(), BodySize(generation));
        EXPECT_EQ(back.stages[15].mapName, 44);
        EXPECT_EQ(back.stages[7].letter, 'H');
        EXPECT_FLOAT_EQ(back.stages[9].matrix[9], -9.0f);
        // The generation 10 stage ends at 111, where timeOffset would begin, so the field keeps
        // its default of 0.
        EXPECT_EQ(back.stages[4].timeOffset, generation == 11 ? 4 : 0);
        EXPECT_EQ(back.tail.colorD[2], 17);
        EXPECT_FLOAT_EQ(back.tail.value3, 3.5f);
    }
    // A plain STANDARD means generation 6, a trailing 10 or 11 names its own, and a name of
    // another family gives 0.
    EXPECT_EQ(GenerationOf("STANDARD"), 6);
    EXPECT_EQ(GenerationOf("STANDARD10"), 10);
    EXPECT_EQ(GenerationOf("TERRAIN_FILTERBLEND_STANDARD11"), 11);
    EXPECT_EQ(GenerationOf("UNIVERSAL"), 0);
}

}  // namespace
