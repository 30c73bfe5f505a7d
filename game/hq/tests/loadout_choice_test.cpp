/*
 * Pins the bit layout of the loadout words and of the values that stand for a choice. The first
 * test writes and reads the rocket, bomb and torpedo fields of a 32-bit word; the second packs
 * ordnance, cargo, rocket and tank choices and unpacks some of them again. The expected words are
 * written out, so a moved field fails here even while packing and unpacking still agree with each
 * other.
 */
#include <gtest/gtest.h>

#include "hq/arming/loadout_choice.h"

namespace {

using HQ::LOADOUT_CHOICE;
using HQ::ORDNANCE_CHOICE_CODE;

// Each count field lies where the words' layout puts it, and a count too
// large for its field is held at the field's top without touching its
// neighbours.
TEST(LoadoutChoice, CountFieldsKeepTheirPlacesAndWidths) {
    struct CASE {
        int kind;
        unsigned top;
        std::uint32_t one;
    };
    // The fields lie side by side: kind 1 has bits 12 to 16 and kind 2 starts at 17, so an unheld
    // count of 32 would read as one rocket of kind 2.
    const CASE rockets[] = {{1, 31, 1u << 12}, {2, 15, 1u << 17}, {3, 7, 1u << 21}, {4, 7, 1u << 24}};
    for (const CASE& c : rockets) {
        EXPECT_EQ(LOADOUT_CHOICE::WithRocketCount(0, c.kind, 1), c.one) << c.kind;
        const std::uint32_t full = LOADOUT_CHOICE::WithRocketCount(0xfffu, c.kind, 200);
        EXPECT_EQ(LOADOUT_CHOICE::RocketCount(full, c.kind), c.top) << c.kind;
        EXPECT_EQ(full & 0xfffu, 0xfffu) << "the tank stays";
    }
    const CASE bombs[] = {{1, 127, 1u},      {2, 63, 1u << 7}, {3, 31, 1u << 13},
                          {4, 15, 1u << 18}, {5, 7, 1u << 22}, {6, 3, 1u << 25}};
    for (const CASE& c : bombs) {
        EXPECT_EQ(LOADOUT_CHOICE::WithBombCount(0, c.kind, 1), c.one) << c.kind;
        // Masking instead of holding would show here: 1000 & 127 is 104, not 127.
        const std::uint32_t word = LOADOUT_CHOICE::WithBombCount(0xf0000000u, c.kind, 1000);
        EXPECT_EQ(LOADOUT_CHOICE::BombCount(word, c.kind), c.top) << c.kind;
        EXPECT_EQ(word & 0xf0000000u, 0xf0000000u) << "fuse, torpedoes and the top bit stay";
    }
    EXPECT_EQ(LOADOUT_CHOICE::TorpedoBit(1), 1u << 29);
    EXPECT_EQ(LOADOUT_CHOICE::TorpedoBit(2), 1u << 30);
    // A kind without a field reads as 0 even from all ones, and writing it leaves the word as it
    // was.
    EXPECT_EQ(LOADOUT_CHOICE::RocketCount(0xffffffffu, 5), 0u);
    EXPECT_EQ(LOADOUT_CHOICE::WithBombCount(5u, 7, 3), 5u);
}

TEST(LoadoutChoice, ChoiceValuesPackAndUnpack) {
    const ORDNANCE_CHOICE_CODE pair = ORDNANCE_CHOICE_CODE::Ordnance(0, 0, 3, 5, 2);
    EXPECT_EQ(pair.Pack(), 0x02000305u);
    const ORDNANCE_CHOICE_CODE torpedoes = ORDNANCE_CHOICE_CODE::Ordnance(2, 1, 0, 0, 4);
    EXPECT_EQ(torpedoes.Pack(), 0x04210000u);
    const ORDNANCE_CHOICE_CODE back = ORDNANCE_CHOICE_CODE::Unpack(0x04210000u);
    EXPECT_EQ(back.wingTorpedo, 2);
    EXPECT_EQ(back.centreTorpedo, 1);
    EXPECT_EQ(back.fraction, 4);
    EXPECT_EQ(back.cargoKind, 0);

    // A cargo choice is bit 31 and the kind, nothing else.
    EXPECT_EQ(ORDNANCE_CHOICE_CODE::Cargo(7).Pack(), 0x80000007u);
    const ORDNANCE_CHOICE_CODE cargo = ORDNANCE_CHOICE_CODE::Unpack(0x80000007u);
    EXPECT_EQ(cargo.cargoKind, 7);
    // The cargo kind lies where a centre bomb would, so bit 31 must keep the 7 from being read as
    // one.
    EXPECT_EQ(cargo.centreBomb, 0);
    EXPECT_EQ(ORDNANCE_CHOICE_CODE::Unpack(0).Pack(), 0u);

    EXPECT_EQ((HQ::ROCKET_CHOICE{2, 1, 2, 1}.Pack()), 0x02010201u);
    EXPECT_EQ(HQ::ROCKET_CHOICE::Unpack(0x03000100u).centreKind, 1);
    EXPECT_EQ((HQ::TANK_CHOICE{300, 500}.Pack()), (300u << 16) | 500u);
    EXPECT_EQ(HQ::TANK_CHOICE::Unpack((300u << 16) | 500u).wing, 300u);
}

}  // namespace
