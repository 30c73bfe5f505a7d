/*
 * Checks the reading of a tank type from its file bytes and the small rules that go with it.
 * GAMEDATA's writer makes the bytes, the tests spoil some of them, and the record must take the
 * good files and refuse the rest. The remaining tests cover free functions that need no record:
 * gun fitting, countries, group sizes, places near a supplier and the server's text rows.
 */
#include "units/tanks/tank_type_record.h"

#include <gtest/gtest.h>

#include <string>

#include "gamedata/unit_files.h"

namespace {

using namespace AI;

// The pointer is valid just as long as the string is, so callers pass a named string and not a
// temporary.
const std::uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

TEST(TankTypeRecordTest, TheReaderFindsEachFieldWhereTheWriterPutIt) {
    const GAMEDATA::TANK_TYPE_FILE source = GAMEDATA::MediumTankType(700, 701, 702);
    const std::string bytes = GAMEDATA::WriteTankType(source);
    // The head takes 284 bytes and each gun 152, so two guns make 588.
    ASSERT_EQ(bytes.size(), 284u + 2 * 152u);
    TANK_TYPE_RECORD type;
    std::string error;
    ASSERT_TRUE(type.Read(Bytes(bytes), bytes.size(), &error)) << error;
    EXPECT_EQ(type.NameText(), 700);
    EXPECT_EQ(type.ModelText(), 701);
    EXPECT_EQ(type.WreckModelText(), 702);
    EXPECT_EQ(type.TypeNumber(), 1);
    EXPECT_EQ(type.Armour(1), 45);
    EXPECT_EQ(type.Armour(6), 15);
    EXPECT_EQ(type.Resource(1), 10);
    EXPECT_EQ(type.HitPoints(), 300);
    EXPECT_EQ(type.Country(), 2);
    EXPECT_FLOAT_EQ(type.ForwardSpeed(), 0.24f);
    EXPECT_FLOAT_EQ(type.SpeedStep(), 0.004f);
    EXPECT_EQ(type.TurretGun().SoundNumber(), 510);
    ASSERT_EQ(type.GunCount(), 2);
    EXPECT_EQ(type.Gun(1).MountKind(), TANK_GUN_RECORD::kHullGun);
    EXPECT_EQ(type.Gun(1).GunNumber(), 1);
    EXPECT_FLOAT_EQ(type.Gun(1).PositionY(), 2.6f);
    EXPECT_EQ(type.Gun(0).SoundNumber(), 525);
}

TEST(TankTypeRecordTest, ShortFilesAndBadGunNumbersAreRefused) {
    const std::string good = GAMEDATA::WriteTankType(GAMEDATA::MediumTankType(1, 2, 3));
    TANK_TYPE_RECORD type;
    std::string error;
    EXPECT_FALSE(type.Read(Bytes(good), 283, &error)) << "shorter than the head";
    EXPECT_FALSE(type.Read(Bytes(good), good.size() - 1, &error)) << "the last gun cut";
    EXPECT_EQ(type.GunCount(), 0);

    // The gun count is the last four bytes of the head, at offset 280, written low byte first.
    const auto withCount = [&](std::int32_t count) {
        std::string s = good;
        for (int i = 0; i < 4; ++i)
            s[280 + i] = static_cast<char>((static_cast<std::uint32_t>(count) >> 8 * i) & 0xff);
        return s;
    };
    // The file holds two guns. A count of 3 asks for one more than there is, and 0x7fffffff times
    // 152 does not fit in 32 bits, so a size check must not overflow on it.
    for (const std::int32_t count : {-1, 3, 0x7fffffff}) {
        const std::string lying = withCount(count);
        EXPECT_FALSE(type.Read(Bytes(lying), lying.size(), &error)) << count;
    }
    const std::string none = withCount(0);
    EXPECT_TRUE(type.Read(Bytes(none), 284, &error)) << "a type without guns";

    for (const std::int32_t number : {-1, 4, 665, 667, 0, 3, 666}) {
        GAMEDATA::TANK_TYPE_FILE source = GAMEDATA::MediumTankType(1, 2, 3);
        source.guns[1].gunNumber = number;
        const std::string bytes = GAMEDATA::WriteTankType(source);
        // Valid gun numbers are 0 to 3 and the single value 666; its neighbours 665 and 667 are
        // refused.
        const bool valid = (number >= 0 && number <= 3) || number == 666;
        EXPECT_EQ(type.Read(Bytes(bytes), bytes.size(), &error), valid) << number;
    }
}

TEST(TankTypeRecordTest, AMountWordsStepFitsTheGunToEveryFewTanks) {
    // The low two bits of the word are the kind and the rest is the step; a gun goes to one tank
    // in step + 1. For 4 * 2 + 3 = 11 the step is 2, so tanks 0 and 3 of the six get it.
    const struct {
        std::int32_t mount;
        bool fitted[6];
    } cases[] = {
        {0, {true, true, true, true, true, true}},
        {1, {true, true, true, true, true, true}},  // the kind alone fits every tank
        {4, {true, false, true, false, true, false}},
        {4 * 2 + 3, {true, false, false, true, false, false}},
    };
    for (const auto& c : cases)
        for (std::uint32_t built = 0; built < 6; ++built)
            EXPECT_EQ(GunFittedTo(c.mount, built), c.fitted[built]) << c.mount << " tank " << built + 1;
    EXPECT_TRUE(GunFittedTo(-1, 0)) << "the largest step: the first tank only";
    EXPECT_FALSE(GunFittedTo(-1, 1));
}

TEST(TankTypeRecordTest, CountriesGroupsAndSupplierPlaces) {
    // The ending of the name decides the country; without one, or with a null name, the second
    // argument is returned.
    EXPECT_EQ(TankCountry("T34-su", 2), 2);
    EXPECT_EQ(TankCountry("PzIV-ge", 2), 3);
    EXPECT_EQ(TankCountry("Tank", 1), 1);
    EXPECT_EQ(TankCountry(nullptr, 4), 4);
    EXPECT_EQ(ClampGroupCount(20), 15);
    EXPECT_EQ(ClampGroupCount(3), 3);

    float x = 1000, y = 0;
    // The place moves to 50 outside the radius on the supplier's side facing it: 300 + 50 = 350.
    PlaceNearSupplier(0, 0, 300, x, y);
    EXPECT_FLOAT_EQ(x, 350);
    EXPECT_FLOAT_EQ(y, 0);
    x = 200;
    y = 100;
    PlaceNearSupplier(0, 0, 300, x, y);
    EXPECT_EQ(x, 200) << "inside the supplier's radius the place is kept";
    EXPECT_EQ(y, 100);
}

TEST(TankTypeRecordTest, ServerRowsHaveTheirFixedColumns) {
    EXPECT_EQ(CostTableRow(1, 3, 60, 10, "T34-su", "Soviet"),
              "   1    3     60    60    60  T34-su      Soviet\n");
    EXPECT_EQ(CostTableRow(12, 1, 5, 4, "Ju87", "German"), "  12    1      5     5     0  Ju87  German\n");
    EXPECT_EQ(ObjectFileRow(7, "T34-su"), "  7:T34-su\n");
}

}  // namespace
