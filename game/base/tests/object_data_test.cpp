/*
 * Pins the byte layout of hit marks, smoke points and two report messages, by comparing encoded
 * bytes with fixed ones and decoding the first two kinds again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/object_data.h"
#include "base/packed_positions.h"

namespace {

using namespace GAME;
using BYTES = std::vector<std::uint8_t>;

TEST(ObjectData, HitMarkRecords) {
    const HIT_MARK mark{{0.025f, 0.05f, -0.025f}, {0.6f, 0.8f, 0}, 2.0f};
    const BYTES data = EncodeHitMarks({mark});
    EXPECT_EQ(data, (BYTES{0x02, 0xC0, 0xFF, 0x1F, 0x00, 0xB8, 0x4B, 0, 0, 60}));
    const HIT_MARK back = DecodeHitMark(data.data(), 0);
    EXPECT_FLOAT_EQ(back.point[1], 0.05f);
    EXPECT_FLOAT_EQ(back.direction[1], 0.8f);
    EXPECT_FLOAT_EQ(back.size, 2.0f);
    // Records are added while fewer than 1438 bytes are filled: 144 at most.
    EXPECT_EQ(EncodeHitMarks(std::vector<HIT_MARK>(200, mark)).size(), 1440u);
    EXPECT_EQ(EncodeHitMarks(std::vector<HIT_MARK>(143, mark)).size(), 1430u);
}

TEST(ObjectData, SmokePointsMixLongAndShortEntries) {
    PACKED_SMOKE_INFO set;
    set.kind = 3;
    const float at[3] = {1, 2, 3};
    PackOffsetShort(set.offset, at);
    const std::vector<PACKED_SMOKE_INFO> points = {set, {}, set};
    const BYTES data = EncodeSmokePoints(points);
    // A set point takes six bytes and an empty one a single zero byte, so the three entries need 6
    // + 1 + 6 = 13.
    ASSERT_EQ(data.size(), 13u);
    EXPECT_EQ(data[6], 0);
    PACKED_SMOKE_INFO read[4];
    EXPECT_EQ(DecodeSmokePoints(data.data(), 13, read, 4), 3);
    EXPECT_EQ(read[0], set);
    EXPECT_EQ(read[1], PACKED_SMOKE_INFO{});
    EXPECT_EQ(read[2], set);
    // More entries than the stored array: only what fits; a cut entry is dropped.
    EXPECT_EQ(DecodeSmokePoints(data.data(), 13, read, 2), 2);
    EXPECT_EQ(DecodeSmokePoints(data.data(), 12, read, 4), 2);
    EXPECT_EQ(DecodeSmokePoints(data.data(), 0, read, 4), 0);
}

TEST(ObjectData, CraterReportAndObjectNumberReport) {
    // Numbers wider than a byte are stored low byte first, and the negative one in two's
    // complement: -2 becomes FE FF FF FF.
    EXPECT_EQ(CraterReport(0x0102, -2, {7, 0x01020304}),
              (BYTES{52, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0, 4, 3, 2, 1}));
    const BYTES report = ObjectNumberReport({5, 0x0203}, 9, 0x0100, 0x0101);
    EXPECT_EQ(report, (BYTES{14, 2, 5, 0, 3, 2, 94, 9, 0, 0, 1, 1, 1}));
    // Each of the two object numbers takes two bytes, and the other fields take nine.
    EXPECT_EQ(report.size(), 2u * 2 + 9);
}

}  // namespace
