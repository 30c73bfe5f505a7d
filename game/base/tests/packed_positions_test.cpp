/*
 * Pins the packed formats of positions, offsets, directions, hit points and orientations, and
 * bounds how far a value may drift on its way through them. Packed and PackedOrientation run a
 * packer into a fresh buffer; golden tests compare the bytes with literals, while the other tests
 * hand them to the matching unpacker. The literals fix the bit layout, which a round trip alone
 * cannot, since a packer and unpacker changed together would still agree. Out-of-range values and
 * damaged bytes get tests of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "base/packed_positions.h"

namespace {

using namespace GAME;
using BYTES = std::vector<std::uint8_t>;

using PACK = void (*)(std::uint8_t*, const float*);

// size must be the byte count of the format that pack writes. The 0xCC filling makes a byte the
// packer leaves untouched differ from an expected zero. The result's data() can go straight to an
// unpacker, because the temporary vector lives to the end of that full expression.
BYTES Packed(PACK pack, int size, float x, float y, float z) {
    BYTES out(static_cast<std::size_t>(size), 0xCC);
    const float v[3] = {x, y, z};
    pack(out.data(), v);
    return out;
}

TEST(PackedPositions, GoldenBytes) {
    struct CASE {
        const char* what;
        PACK pack;
        int size;
        float v[3];
        BYTES bytes;
    };
    // Fields fill from the low bit of byte 0 upward. Fine positions use 25 bits each for x and y,
    // then 22 for z, in steps of 0.016, so x at -1 unit is 25 one bits: FF FF FF 01. A direction
    // leaves out its largest component and stores that one's index from bit 14: 0.6 x 5000 = 3000
    // = 0x0BB8, and index 1 makes it 0x4BB8. When x and y tie, index 0 wins.
    const CASE cases[] = {
        {"fine origin", PackPositionFine, 9, {0, 0, -500}, BYTES(9, 0)},
        {"fine x -1 unit", PackPositionFine, 9, {-0.016f, 0, -500}, {0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0}},
        // z 0 is 31,250 units above the field's zero, from bit 50 on.
        {"fine z 0", PackPositionFine, 9, {-0.016f, 0, 0}, {0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0x48, 0xE8, 0x01}},
        {"fine y -1 unit", PackPositionFine, 9, {0, -0.016f, -500}, {0, 0, 0, 0xFE, 0xFF, 0xFF, 0x03, 0, 0}},
        {"coarse", PackPositionCoarse, 7, {0.032f, -0.032f, -475}, {0x01, 0, 0, 0xFF, 0xFF, 0xFF, 0x01}},
        {"offset y z x", PackOffsetShort, 5, {0.025f, 0.05f, -0.025f}, {0x02, 0xC0, 0xFF, 0x1F, 0x00}},
        {"direction index 1", PackDirection, 4, {0.6f, 0.8f, 0}, {0xB8, 0x4B, 0, 0}},
        {"direction index 0", PackDirection, 4, {0.8f, -0.6f, 0}, {0x48, 0x34, 0, 0}},
        {"direction tie", PackDirection, 4, {0.70710678f, 0.70710678f, 0}, {0xD0, 0x0D, 0, 0}},
        {"direction negative z", PackDirection, 4, {0, 0, -1}, {0, 0x80, 0, 0x40}},
        // 0.5 x 5000 rounds exactly; 0.00001 x 5000 = 0.05 rounds to zero.
        {"direction rounding", PackDirection, 4, {0.00001f, 0, 1}, {0, 0x80, 0, 0}},
        {"fine direction", PackDirectionFine, 6, {0, 1, 0}, {0, 0, 0x40, 0, 0, 0}},
    };
    for (const CASE& c : cases) EXPECT_EQ(Packed(c.pack, c.size, c.v[0], c.v[1], c.v[2]), c.bytes) << c.what;
}

TEST(PackedPositions, RoundingTiesToEven) {
    // 0.5 and 1.5 units of a 40-per-unit offset: ties go to the even integer.
    EXPECT_EQ(Packed(PackOffsetShort, 5, 0, 0.5f / 40, 0)[0], 0);
    // Rounding halves up would give 1, 2 and 3 for the three inputs. Byte 0 is enough to look at
    // because y is the first field of the short offset.
    EXPECT_EQ(Packed(PackOffsetShort, 5, 0, 1.5f / 40, 0)[0], 2);
    EXPECT_EQ(Packed(PackOffsetShort, 5, 0, 2.5f / 40, 0)[0], 2);
}

TEST(PackedPositions, OutOfRangeValuesStopAtTheFieldEdge) {
    float v[3];
    // Height is 8 bits in steps of 25 from -500, so it ends at 255 x 25 - 500 = 5875. Without the
    // stop, 6000 would be step 260, which wraps to 4.
    UnpackPositionCoarse(Packed(PackPositionCoarse, 7, 0, 0, 6000).data(), v);
    EXPECT_FLOAT_EQ(v[2], 5875.0f);  // the top of the height field, not -400
    UnpackPositionCoarse(Packed(PackPositionCoarse, 7, 0, 0, -900).data(), v);
    EXPECT_FLOAT_EQ(v[2], -500.0f);
    UnpackPositionFine(Packed(PackPositionFine, 9, 300000.0f, -300000.0f, 70000.0f).data(), v);
    // x and y are signed, -2^24 to 2^24 - 1 units, so the positive edge is one unit nearer to
    // zero. z is unsigned: (2^22 - 1) x 0.016 - 500 = 66608.848.
    EXPECT_FLOAT_EQ(v[0], 268435.44f);
    EXPECT_FLOAT_EQ(v[1], -268435.456f);
    EXPECT_FLOAT_EQ(v[2], 66608.848f);
    UnpackOffsetShort(Packed(PackOffsetShort, 5, 100, 0, 0).data(), v);
    // x has the 12 bits left after y and z: 2047 / 40 = 51.175.
    EXPECT_FLOAT_EQ(v[0], 51.175f);
    // A NaN stores zero.
    UnpackOffsetShort(Packed(PackOffsetShort, 5, std::nanf(""), 0, 0).data(), v);
    EXPECT_EQ(v[0], 0.0f);
}

TEST(PackedPositions, RoundTrips) {
    const float positions[][3] = {
        {1234.5f, -9876.25f, 3000}, {-268000.0f, 268000.0f, -500}, {0.008f, 0, 1.0f}};
    for (const auto& p : positions) {
        float v[3];
        UnpackPositionFine(Packed(PackPositionFine, 9, p[0], p[1], p[2]).data(), v);
        // Just over half a step of 0.016; the coarse limits below are likewise half of 0.032 and
        // half of 25.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[k], p[k], 0.0081) << k;
        UnpackPositionCoarse(Packed(PackPositionCoarse, 7, p[0], p[1], p[2]).data(), v);
        EXPECT_NEAR(v[0], p[0], 0.0161);
        EXPECT_NEAR(v[2], p[2], 12.5);
    }
    const float directions[][3] = {{0.6f, 0.8f, 0}, {0.8f, -0.6f, 0}, {-0.48f, 0.6f, -0.64f}, {0, 0, -1}};
    for (const auto& d : directions) {
        float v[3], fine[3];
        UnpackDirection(Packed(PackDirection, 4, d[0], d[1], d[2]).data(), v);
        UnpackDirectionFine(Packed(PackDirectionFine, 6, d[0], d[1], d[2]).data(), fine);
        for (int k = 0; k < 3; ++k) {
            // Half a step of 1/5000 is 0.0001. The largest component is rebuilt from the other two
            // and collects both their errors, hence the wider limit.
            EXPECT_NEAR(v[k], d[k], 0.0003) << k;
            EXPECT_NEAR(fine[k], d[k], 0.000002) << k;
        }
    }
}

TEST(PackedPositions, DamagedDirectionIndexUnpacksAsZero) {
    const std::uint8_t direction[4] = {0x12, 0xC0, 0x34, 0x00};
    float v[3] = {7, 7, 7};
    // 0xC0 in byte 1 sets the index to 3, which names no component. The 7s show that the unpacker
    // writes zeros rather than leaving the output alone.
    UnpackDirection(direction, v);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[1], 0.0f);
    EXPECT_EQ(v[2], 0.0f);
    // Stored components too long for a unit vector: the largest becomes zero.
    const std::uint8_t tooLong[4] = {0xFF, 0x1F, 0xFF, 0x1F};
    // Index 0 with 8191 in both fields: 8191 / 5000 = 1.6382, so one minus the squares is negative
    // and has no real root for x.
    UnpackDirection(tooLong, v);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_FLOAT_EQ(v[1], 1.6382f);
}

TEST(PackedPositions, HitPoints) {
    EXPECT_EQ(PackHitPoint(-1, -1, -1), 0xFFFFFFFFu);
    // The word holds 11, 12 and 9 signed bits from the top down, the fields starting at bits 21, 9
    // and 0.
    EXPECT_EQ(PackHitPoint(1, 1, 1), (1u << 21) | (1u << 9) | 1u);
    const int table[][3] = {{1023, -2047, 255}, {-1024, 2047, -256}, {0, 0, 0}, {-5, 17, -3}};
    for (const auto& t : table) {
        int a = 0, b = 0, c = 0;
        UnpackHitPoint(PackHitPoint(t[0], t[1], t[2]), &a, &b, &c);
        EXPECT_EQ(a, t[0]);
        EXPECT_EQ(b, t[1]);
        EXPECT_EQ(c, t[2]);
    }
    int a = 0, b = 0, c = 0;
    UnpackHitPoint(PackHitPoint(5000, -5000, 300), &a, &b, &c);
    EXPECT_EQ(a, 1023);
    EXPECT_EQ(b, -2048);
    EXPECT_EQ(c, 255);
}

BYTES PackedOrientation(const float a[3], const float b[3]) {
    BYTES out(9, 0xCC);
    PackOrientation(out.data(), a, b);
    return out;
}

TEST(PackedPositions, OrientationGoldenBytes) {
    const float a[3] = {0, 0, 1};
    const float up[3] = {0, 1, 0};
    const float down[3] = {0, -1, 0};
    // a: index 2 of a fine direction; b: g 0, stored 0, root bit 69.
    EXPECT_EQ(PackedOrientation(a, up), (BYTES{0, 0, 0x80, 0, 0, 0, 0, 0, 0x20}));
    // Only bit 69 differs from the bytes for up: it chooses between the two unit vectors
    // perpendicular to a that share the stored component.
    EXPECT_EQ(PackedOrientation(a, down), (BYTES{0, 0, 0x80, 0, 0, 0, 0, 0, 0}));
    float ra[3], rb[3], rc[3];
    UnpackOrientationMatrix(PackedOrientation(a, up).data(), ra, rb, rc);
    EXPECT_EQ(rb[0], 0.0f);
    EXPECT_EQ(rb[1], 1.0f);
    EXPECT_EQ(rb[2], 0.0f);
    EXPECT_EQ(ra[2], 1.0f);
    EXPECT_FLOAT_EQ(rc[0], 1.0f);  // b x a
    UnpackOrientation(PackedOrientation(a, down).data(), ra, rb);
    EXPECT_EQ(rb[1], -1.0f);
}

TEST(PackedPositions, OrientationsRoundTrip) {
    const float s = 1.0f / std::sqrt(2.0f);
    const float t = 1.0f / std::sqrt(3.0f);
    // Both vectors of a pair must be unit length and perpendicular, since the second axis is
    // rebuilt from the first under those conditions.
    const float pairs[][2][3] = {
        {{1, 0, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, -1}},
        {{s, s, 0}, {-s, s, 0}},
        {{t, t, t}, {s, -s, 0}},
        {{0.6f, 0, 0.8f}, {0, -1, 0}},
        {{-0.48f, 0.6f, -0.64f}, {0.8f, 0, -0.6f}},
        {{0, -0.6f, 0.8f}, {0, 0.8f, 0.6f}},
    };
    for (const auto& pair : pairs) {
        float a[3], b[3];
        UnpackOrientation(PackedOrientation(pair[0], pair[1]).data(), a, b);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(a[k], pair[0][k], 0.00001) << k;
            EXPECT_NEAR(b[k], pair[1][k], 0.001) << k;
        }
    }
}

TEST(PackedPositions, DamagedOrientationGivesZeroSecondAxis) {
    // The forward axis with index 3 unpacks as zero and the second axis with it.
    std::uint8_t bytes[9] = {0, 0, 0xC0, 0, 0, 0, 0x40, 0, 0x20};
    float a[3], b[3] = {7, 7, 7};
    // The top two bits of byte 2 are the index, so 0xC0 means 3 and the later 0x80 means 2, the z
    // axis.
    UnpackOrientation(bytes, a, b);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(a[k], 0.0f);
        EXPECT_EQ(b[k], 0.0f);
    }
    // g of 3 in good forward data.
    bytes[2] = 0x80;
    bytes[8] = 0xC0;
    UnpackOrientation(bytes, a, b);
    EXPECT_EQ(a[2], 1.0f);
    EXPECT_EQ(b[1], 0.0f);
}

}  // namespace
