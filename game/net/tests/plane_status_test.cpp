/*
 * Checks how a plane's state is packed into the fixed-size status record, and when a plane counts
 * as out of play. NineGunPlane() builds the input, a tree of elements with guns, engines and
 * flight values, and Tables answers the weapon lookups with set records. The tests then read the
 * result by byte offset, through Build() into a plain buffer or through Fill() into the object's
 * own bytes.
 */
#include <gtest/gtest.h>

#include "net/client/message_bytes.h"
#include "net/client/plane_status.h"

namespace {

using namespace NET;

class Tables : public STATUS_WEAPON_TABLES {
public:
    bool FindBomb(int kind, int country, STATUS_WEAPON& record) override {
        // Kind and country are kept as one number, so 64 in the test means kind 6 and country 4.
        asked.push_back(kind * 10 + country);
        record = {static_cast<std::uint8_t>(kind), 2, 0x00ABCDEFu};
        return true;
    }
    bool FindRocket(int kind, int, STATUS_WEAPON& record) override {
        record = {static_cast<std::uint8_t>(kind), 1, 0x12345u};
        return true;
    }
    // No torpedo is ever found, which covers a load whose record is missing.
    bool FindTorpedo(int, int, STATUS_WEAPON&) override { return false; }
    std::vector<int> asked;
};

// A plane with nine guns under its root, two engines, a kind-3 element
// twice (the first counts).
PLANE_STATUS_INPUT NineGunPlane(std::vector<STATUS_GUN>& guns) {
    PLANE_STATUS_INPUT plane;
    // The elements made below point into this vector, so it gets its full size first, and the
    // caller must keep it unchanged for as long as the plane is used.
    guns.assign(9, STATUS_GUN{});
    for (int i = 0; i < 9; ++i) {
        guns[static_cast<std::size_t>(i)].type = static_cast<std::uint8_t>(i + 1);
        guns[static_cast<std::size_t>(i)].rate = 13.0f;
        guns[static_cast<std::size_t>(i)].kind = 3;
        guns[static_cast<std::size_t>(i)].country = 2;
        guns[static_cast<std::size_t>(i)].ammunition = 500;
        guns[static_cast<std::size_t>(i)].second = 1.26f;
    }
    for (const STATUS_GUN& gun : guns) plane.root.children.push_back({5, 0, 0, &gun, {}});
    // The tree is searched depth first: the nested kind-3 element with 450 comes before its
    // parent's sibling with 800, so 45 is reported.
    plane.root.children.push_back({2, 2, 990, nullptr, {{3, 0, 450, nullptr, {}}}});
    plane.root.children.push_back({3, 0, 800, nullptr, {}});
    plane.options[2] = 2;
    plane.mode = 3;
    plane.engineKind = 2;
    plane.value32 = 1234;
    // The flight values are indexed by their byte in the record less 16, so flight[19 - 16] ends
    // up in byte 19: 0.5 x 100 = 50.
    plane.flight[19 - 16] = 0.5f;     // x 100
    plane.flight[27 - 16] = 1000.0f;  // a jet's x 0.002
    plane.flight[49 - 16] = 0.1f;     // negated tenths of a degree
    plane.flight[62 - 16] = 90.0f;
    plane.status = 7;
    return plane;
}

TEST(PlaneStatus, ANinegunPlaneReportsEightEntriesAndItsQuantisedValues) {
    std::vector<STATUS_GUN> guns;
    const PLANE_STATUS_INPUT plane = NineGunPlane(guns);
    Tables tables;
    std::uint8_t out[kPlaneStatusSize];
    int length = 0;
    PLAYER_PLANE_STATUS::Build(plane, tables, out, length);
    EXPECT_EQ(length, kPlaneStatusSize);
    EXPECT_EQ(out[76], 8);
    // Gun entries start at 80 and take 12 bytes each. The eighth starts at 164, and the bomb loads
    // follow directly at 80 + 12 * 8 = 176.
    EXPECT_EQ(out[80 + 12 * 7], 8);  // the eighth gun, the ninth left out
    EXPECT_EQ(out[81], 78);          // 13 a second: 780 a minute / 10
    EXPECT_EQ(out[85], (3 ^ (2 << 4)));
    EXPECT_EQ(U16(out + 86), 500);
    // 1.26 is stored in tenths and rounded: 12.6 becomes 13.
    EXPECT_EQ(U16(out + 88), 13);
    EXPECT_EQ(out[72], 99);  // second engine
    EXPECT_EQ(out[71], 0);   // no first engine
    EXPECT_EQ(out[73], 45);  // the first kind-3 element found
    EXPECT_EQ(out[16], 3 | 2 << 4);
    EXPECT_EQ(out[17], 123);
    EXPECT_EQ(out[19], 50);
    EXPECT_EQ(out[27], 2);
    // 0.1 radian is 5.73 degrees, so 57 whole tenths, negated and kept in one byte.
    EXPECT_EQ(out[49], static_cast<std::uint8_t>(-57));
    EXPECT_EQ(out[62], static_cast<std::uint8_t>(-10));
    EXPECT_EQ(out[47], 0x38);  // the options' third byte has bit 1
    EXPECT_EQ(out[77], 7);
    // Without bombs the bomb loads stay 0 and no table is asked.
    for (int i = 176; i < 184; ++i) EXPECT_EQ(out[i], 0) << i;
    EXPECT_TRUE(tables.asked.empty());
}

TEST(PlaneStatus, LoadsComeFromTheWeaponTablesByTheirBits) {
    std::vector<STATUS_GUN> guns;
    PLANE_STATUS_INPUT plane = NineGunPlane(guns);
    plane.bombCountry = 4;
    plane.loads = {0x00002000u, 0x02000001u, 0, 0x00000100u, 7, 8};
    Tables tables;
    PLAYER_PLANE_STATUS status;
    status.Fill(plane, tables);
    EXPECT_EQ(tables.asked, (std::vector<int>{64, 24}));  // bits 25-26 give 6; bits 7-12 give 2
    // The upper half is the 2 from the table's record, not the bombCountry of 4 used for the
    // lookup. The record's 0xABCDEF is split into 0xAB here and 0xCDEF in the next two bytes.
    EXPECT_EQ(status.bytes[176], (6 ^ (2 << 4)));
    EXPECT_EQ(status.bytes[177], 0xAB);
    EXPECT_EQ(U16(status.bytes.data() + 178), 0xCDEF);
    EXPECT_EQ(status.bytes[184], (1 ^ (1 << 4)));  // rocket kind 1 from bits 12-16
    EXPECT_EQ(status.bytes[185], 0);
    // A rocket's number keeps its low 16 bits alone: 0x12345 leaves 0x2345, and byte 185 stays 0.
    EXPECT_EQ(U16(status.bytes.data() + 186), 0x2345);
    EXPECT_EQ(status.bytes[192], 0);  // no torpedo record
    EXPECT_EQ(U32(status.bytes.data() + 220), 8u);
}

TEST(PlaneStatus, OutOfPlayByStateModeAndDamage) {
    EXPECT_FALSE(PLANE_STATUS::IsOutOfPlay(0x80, 3, 0, 0));
    // This call and the next each change one argument of the first, so under state 0x80 the mode
    // and the damage are each shown to decide by themselves.
    EXPECT_TRUE(PLANE_STATUS::IsOutOfPlay(0x80, 1, 0, 0));
    EXPECT_TRUE(PLANE_STATUS::IsOutOfPlay(0x80, 3, 0, -1));
    EXPECT_TRUE(PLANE_STATUS::IsOutOfPlay(0x10, 0, 0, 0));
    EXPECT_FALSE(PLANE_STATUS::IsOutOfPlay(0x800000, 0, 5, 5));
}

}  // namespace
