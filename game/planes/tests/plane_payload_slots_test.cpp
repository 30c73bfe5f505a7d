// The payload slots' kind bytes, the stations a group's stores fill (with
// the bomb-station parity rule) and the payload summary's bytes.

#include <gtest/gtest.h>

#include "flight/stores/bay_or_rack.h"
#include "planes/weapons/plane_payload.h"

namespace {

using namespace PLANES;

// A bomb, rocket or torpedo byte holds the class in the high nibble and the country in the low
// one. A drop tank keeps class minus one in bit 6 and the country in the low six bits. A class out
// of range gives an empty slot, but a country out of range is only written as 0: tank class 2 with
// country 70 gives 0x40, where masking would have left 6.
TEST(PayloadSlotsTest, KindBytesHoldClassAndCountryWithinTheirRanges) {
    const struct {
        PLOAD::KIND kind;
        int storeClass, country;
        std::uint8_t slot;
    } cases[] = {
        {PLOAD::kBomb, 7, 2, PLOAD::kEmpty},
        {PLOAD::kBomb, 3, 16, 0x30},
        {PLOAD::kBomb, 6, 15, 0x6f},
        {PLOAD::kBomb, 0, 1, PLOAD::kEmpty},
        {PLOAD::kRocket, 4, -1, 0x40},
        {PLOAD::kRocket, 5, 0, PLOAD::kEmpty},
        {PLOAD::kTorpedo, 2, 3, 0x23},
        {PLOAD::kTorpedo, 3, 3, PLOAD::kEmpty},
        {PLOAD::kDropTank, 2, 70, 0x40},
        {PLOAD::kDropTank, 1, 63, 0x3f},
        {PLOAD::kDropTank, 3, 1, PLOAD::kEmpty},
    };
    for (const auto& c : cases) {
        const std::uint8_t slot = PLOAD::Set(c.kind, c.storeClass, c.country);
        EXPECT_EQ(slot, c.slot) << int(c.kind) << " " << c.storeClass << " " << c.country;
        if (slot != PLOAD::kEmpty) {
            EXPECT_EQ(PLOAD::GetClass(c.kind, slot), c.storeClass);
        }
    }
    // An empty slot reads as class -1 but country 0, so only the class tells it from a filled
    // slot.
    EXPECT_EQ(PLOAD::GetClass(PLOAD::kBomb, PLOAD::kEmpty), -1);
    EXPECT_EQ(PLOAD::GetCountry(PLOAD::kDropTank, PLOAD::kEmpty), 0);
    EXPECT_EQ(PLOAD::GetCountry(PLOAD::kDropTank, 0x7f), 0x3f);
}

TEST(PayloadSlotsTest, BombsFillTheirStationsAfterTheParityShift) {
    const int countries[4] = {1, 2, 3, 4};
    // Fills a fresh group from the bay word alone and returns a mask with bit i set for each
    // occupied station i.
    const auto stations = [&](std::uint32_t bay, int parity) {
        PAYLOAD_GROUP group;
        group.Fill(0, bay, 0, parity, countries);
        int mask = 0;
        for (int i = 0; i < PAYLOAD_GROUP::kBombStations; ++i)
            mask |= group.bombs[i] != PLOAD::kEmpty ? 1 << i : 0;
        return mask;
    };
    // Two bombs against parity 3 differ in oddness, so they start at station 1; three bombs match
    // it and start at 0. Parity 0 sets no rule.
    EXPECT_EQ(stations(RACK_LOAD::WithBombCount(0, 1, 2), 3), 0b110);
    EXPECT_EQ(stations(RACK_LOAD::WithBombCount(0, 1, 3), 3), 0b111);
    EXPECT_EQ(stations(RACK_LOAD::WithBombCount(0, 1, 2), 0), 0b011);
    // Six class-6 bombs asked for (its field holds 3 at most) on an even
    // parity: three from station 1.
    EXPECT_EQ(stations(RACK_LOAD::WithBombCount(0, 6, 3), 2), 0b1110);
    // More bombs than stations fill the six that exist.
    EXPECT_EQ(stations(RACK_LOAD::WithBombCount(0, 2, 9), 0), 0b111111);
    PAYLOAD_GROUP group;
    group.Fill(0, RACK_LOAD::WithBombCount(RACK_LOAD::WithBombCount(0, 6, 1), 1, 1), 0, 0, countries);
    EXPECT_EQ(group.bombs[0], 0x61);  // the largest class first, the bomb country
    EXPECT_EQ(group.bombs[1], 0x11);
    // Taking goes from the highest filled station down and empties it, so the smaller bomb leaves
    // first.
    EXPECT_EQ(group.TakeLast(PLOAD::kBomb), 0x11);
    EXPECT_EQ(group.TakeLast(PLOAD::kBomb), 0x61);
    EXPECT_EQ(group.TakeLast(PLOAD::kBomb), PLOAD::kEmpty);
}

TEST(PayloadSlotsTest, RocketsTanksAndTorpedoesTakeTheirSlots) {
    const int countries[4] = {1, 2, 3, 4};
    PAYLOAD_GROUP group;
    const std::uint32_t rack = RACK_LOAD::WithRocketCount(RACK_LOAD::WithRocketCount(400, 4, 1), 1, 14);
    group.Fill(rack, RACK_LOAD::kTorpedo1, 401, 0, countries);
    // Class 4 goes in before class 1, and the low nibble is the second country of the array; the
    // tank uses the third and the torpedo the fourth.
    EXPECT_EQ(group.rockets[0], 0x42);
    for (int i = 1; i < PAYLOAD_GROUP::kRocketStations; ++i) EXPECT_EQ(group.rockets[i], 0x12) << i;
    // The tank's class comes from the type's maximum word: 401 makes class 2.
    EXPECT_EQ(PLOAD::GetClass(PLOAD::kDropTank, group.dropTank), 2);
    EXPECT_EQ(PLOAD::GetCountry(PLOAD::kDropTank, group.dropTank), 3);
    EXPECT_EQ(group.torpedo, 0x14);
    // The rack word carries 400 here as above, so only the maximum word moves the tank from class
    // 2 to class 1.
    PAYLOAD_GROUP small;
    small.Fill(400, 0, 400, 0, countries);
    EXPECT_EQ(PLOAD::GetClass(PLOAD::kDropTank, small.dropTank), 1);
}

// Byte 0 is the middle rack's bomb count and byte 1 its other stores; bytes 2 and 3 are the racks
// at index 0 and 2.
TEST(PayloadSlotsTest, TheSummaryPacksEachRacksCountsIntoItsByte) {
    RACK_COUNTS racks[3];
    EXPECT_EQ(PayloadSummary(racks), 0u);
    racks[1] = RACK_COUNTS{true, 300, 0, 0, true};
    EXPECT_EQ(PayloadSummary(racks), 44u | 0x80u << 8);  // 300 modulo 256
    racks[1] = RACK_COUNTS{true, 6, 3, 1, true};
    racks[0] = RACK_COUNTS{true, 2, 4, 1, true};
    racks[2] = RACK_COUNTS{true, 0, 17, 1, false};
    const std::uint32_t summary = PayloadSummary(racks);
    EXPECT_EQ(summary & 0xff, 6u);
    // 0x93 is bit 7 from the last field, the torpedo in bits 4-6 and three rockets in the low
    // nibble.
    EXPECT_EQ(summary >> 8 & 0xff, 0x93u);
    EXPECT_EQ(summary >> 16 & 0xff, 0xa4u);  // bombs before the torpedo
    EXPECT_EQ(summary >> 24 & 0xff, 0x11u);  // 17 rockets truncated to 1, the torpedo
}

}  // namespace
