/*
 * Builds a flight-model data block by hand, reads it with ReadPlaneTypeLoadout and checks that
 * each value lands in its field. The two helpers write numbers low byte first at fixed offsets,
 * and the values differ so that a swapped offset shows. The same bytes are then read again under a
 * shorter length.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "flight/data/phys_data.h"
#include "planes/core/plane_type_loadout.h"

namespace {

void PutFloat(std::vector<unsigned char>& bytes, int at, float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(at + i)] = static_cast<unsigned char>(bits >> (8 * i));
}

void PutWord(std::vector<unsigned char>& bytes, int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(at + i)] = static_cast<unsigned char>(value >> (8 * i));
}

// Every field comes from its place in the type's flight-model data, and a
// short data file reads zeros past its end.
TEST(PlaneTypeLoadout, FieldsComeFromTheirPlaces) {
    std::vector<unsigned char> bytes(957, 0);
    // In the order of the fields in read[] below: entry i gets 10 + i, so offset 496 must come
    // back as emptyMass 10 and 568 as wingTorpedoArm 19.
    const int floats[] = {496, 524, 528, 532, 536, 540, 544, 556, 564, 568};
    for (int i = 0; i < 10; ++i) PutFloat(bytes, floats[i], 10.0f + static_cast<float>(i));
    // Six words fill 600 to 623. The set top bit shows that all 32 bits survive the read unsigned.
    for (int i = 0; i < 6; ++i) PutWord(bytes, 600 + 4 * i, 0x80000000u | static_cast<std::uint32_t>(i + 1));
    bytes[624] = 3;
    bytes[625] = 4;
    // No field checked below expects 9; a torpedo country read from here instead of from 627 would
    // fail.
    bytes[626] = 9;
    bytes[627] = 5;
    bytes[629] = 12;
    bytes[831] = 1;
    bytes[875] = 1;
    PutWord(bytes, 316, 3);
    bytes[848] = 200;
    // Low byte first: 44 + 1 * 256 = 300, which a one-byte read would cut to 44.
    bytes[850] = 44;
    bytes[851] = 1;  // 300

    const PLN_PHYS_DATA data{bytes.data(), bytes.size()};
    const PLANES::PLANE_TYPE_LOADOUT t = PLANES::ReadPlaneTypeLoadout(data);
    const float read[] = {t.emptyMass,     t.maxTakeoffMass, t.maxStoresMass,   t.maxFuel,
                          t.defaultFuel,   t.wingLoadLimit,  t.centreLoadLimit, t.wingBombArm,
                          t.wingRocketArm, t.wingTorpedoArm};
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(read[i], 10.0f + static_cast<float>(i)) << floats[i];
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.maxima[static_cast<std::size_t>(i)], 0x80000000u | static_cast<std::uint32_t>(i + 1));
    EXPECT_EQ(t.bombCountry, 3);
    EXPECT_EQ(t.rocketCountry, 4);
    EXPECT_EQ(t.torpedoCountry, 5);
    EXPECT_EQ(t.twiceParatroopers, 12);
    EXPECT_TRUE(t.tanksOnBombMounts);
    EXPECT_TRUE(t.rocketsShareMounts);
    EXPECT_EQ(t.planeClass, 3);
    EXPECT_EQ(t.defaultConvergence[0], 200);
    EXPECT_EQ(t.defaultConvergence[1], 300);
    EXPECT_FLOAT_EQ(t.EffectiveTorpedoArm(), 19.0f);

    // The buffer still holds nonzero bytes past 600, so the zeros below prove that the stated size
    // is obeyed. The centre limit at 544 lies inside, while the first maximum starts exactly at
    // the end.
    const PLN_PHYS_DATA shortData{bytes.data(), 600};
    const PLANES::PLANE_TYPE_LOADOUT cut = PLANES::ReadPlaneTypeLoadout(shortData);
    EXPECT_FLOAT_EQ(cut.centreLoadLimit, 16.0f);
    EXPECT_EQ(cut.maxima[0], 0u);
    EXPECT_FALSE(cut.rocketsShareMounts);
    // A torpedo arm of zero falls back to the bomb arm, here 17.
    PLANES::PLANE_TYPE_LOADOUT noTorpedoArm = t;
    noTorpedoArm.wingTorpedoArm = 0.0f;
    EXPECT_FLOAT_EQ(noTorpedoArm.EffectiveTorpedoArm(), t.wingBombArm);
}

}  // namespace
