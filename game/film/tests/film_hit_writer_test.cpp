// The film's hit records: each target kind's record, the point's packings
// chosen by distance for ground objects and ships, and nothing for a target
// the film does not hold.

#include <gtest/gtest.h>

#include "base/packed_positions.h"
#include "film/stream/film_records.h"
#include "film/tests/film_test_support.h"
#include "film/writer/film_writer.h"

namespace {

using FILM::HIT_SAMPLE;
using FILM::HIT_TARGET;
using FILM_TEST::BYTES;

// Every kind born once (numbers 0 and 1 for the planes, 1 for the
// parachuter, 0 for the rest), then the hit.
std::vector<BYTES> HitRecords(const HIT_SAMPLE& hit) {
    // The births come first because a hit is written for a number the writer already holds. The
    // hit, or the marker in its place, ends up as the last record, which is the one the tests look
    // at.
    return FILM_TEST::Written([&hit](FILM::WRITER& writer) {
        FILM::PLANE_SAMPLE player;
        player.player = true;
        writer.WritePlaneBirth(player);
        writer.WritePlaneBirth(FILM::PLANE_SAMPLE{});
        writer.WriteUnitBirth(FILM::UNIT_KIND::TANK, FILM::UNIT_SAMPLE{});
        writer.WriteUnitBirth(FILM::UNIT_KIND::SOLDIER, FILM::UNIT_SAMPLE{});
        writer.WriteUnitBirth(FILM::UNIT_KIND::ROAD_CAR, FILM::UNIT_SAMPLE{});
        writer.WriteParachuterBirth(FILM::PARACHUTER_SAMPLE{});
        writer.WriteShipBirth(FILM::SHIP_SAMPLE{});
        FILM::TRAIN_SAMPLE train;
        train.carCount = 2;
        writer.WriteTrainBirth(train);
        // A refused hit leaves the count as it was. Without a marker the last record would then be
        // the train's birth, and a refusal would be harder to tell from a wrong record.
        const std::uint32_t before = writer.RecordCount();
        writer.WriteHit(hit);
        if (writer.RecordCount() == before)
            writer.WriteRec45(0);  // marks that no hit was written
    });
}

// The default point is close enough to the origin for the shortest form of ground objects and
// ships, so the opcode depends on the target alone unless a test passes its own point.
HIT_SAMPLE Hit(HIT_TARGET target, int number, std::array<float, 3> point = {0.5f, -0.5f, 0.2f}) {
    HIT_SAMPLE hit;
    hit.target = target;
    hit.number = number;
    hit.kind = 5;
    hit.point = point;
    return hit;
}

}  // namespace

TEST(FilmHitWriter, EachTargetKindHasItsRecordAndAnUnknownOneNone) {
    struct CASE {
        HIT_SAMPLE hit;
        int opcode;
    };
    // A train car is named by two values: the train's number and the car within it, here the
    // second of two.
    HIT_SAMPLE car = Hit(HIT_TARGET::TRAIN_CAR, 0);
    car.car = 1;
    // The rows with 45 are refused hits. Wreck slots run from 0 to 15, so 15 is taken and 16 is
    // not; planes 0 and 1 are born, so 2 is unknown; negative numbers are refused as well.
    const CASE cases[] = {
        {Hit(HIT_TARGET::PLANE, 1), 33},
        {Hit(HIT_TARGET::TANK, 0), 34},
        {car, 35},
        {Hit(HIT_TARGET::PARACHUTER, 1), 36},
        {Hit(HIT_TARGET::WRECK, 15), 37},
        {Hit(HIT_TARGET::GROUND_OBJECT, 300), 38},
        {Hit(HIT_TARGET::SHIP, 0), 41},
        {Hit(HIT_TARGET::SOLDIER, 0), 162},
        {Hit(HIT_TARGET::ROAD_CAR, 0), 185},
        {Hit(HIT_TARGET::PLANE, 2), 45},
        {Hit(HIT_TARGET::TANK, 1), 45},
        {Hit(HIT_TARGET::WRECK, 16), 45},
        {Hit(HIT_TARGET::GROUND_OBJECT, -1), 45},
        {Hit(HIT_TARGET::SHIP, 254), 45},
        {Hit(HIT_TARGET::PLANE, -1), 45},
        {Hit(HIT_TARGET::TRAIN_CAR, 1), 45},
    };
    for (const CASE& c : cases) {
        const std::vector<BYTES> records = HitRecords(c.hit);
        ASSERT_FALSE(records.empty());
        const BYTES& record = records.back();
        EXPECT_EQ(record[0], c.opcode) << static_cast<int>(c.hit.target) << " " << c.hit.number;
        // The size must agree with the length table for that opcode.
        EXPECT_EQ(static_cast<int>(record.size()), FILM::RecordLength(record[0]));
    }
}

TEST(FilmHitWriter, ThePlanesRecordCarriesKindSoundAndThePointScaledPerAxis) {
    HIT_SAMPLE hit = Hit(HIT_TARGET::PLANE, 0, {1.234f, -2.5f, 30.0f});
    hit.withObject = true;
    hit.sound = 17;
    const BYTES record = HitRecords(hit).back();
    ASSERT_EQ(record.size(), 8u);
    EXPECT_EQ(record[1], 0);
    // The kind sits in the low bits and 0x80 says that an object did the hitting.
    EXPECT_EQ(record[2], 0x85) << "kind 5 with a hitting object";
    EXPECT_EQ(record[3], 17);
    int y = 0, x = 0, z = 0;
    // The unpacker hands back y before x. Each axis has its own scale: 1.234 x 100 is cut to 123,
    // -2.5 x 50 is -125, and 30 x 25 = 750 is held at 255.
    GAME::UnpackHitPoint(FILM::GetU32(record.data() + 4), &y, &x, &z);
    EXPECT_EQ(x, 123) << "x x 100 truncated";
    EXPECT_EQ(y, -125) << "y x 50";
    EXPECT_EQ(z, 255) << "z x 25 clamped";
}

TEST(FilmHitWriter, GroundObjectsAndShipsTakeTheFormTheirPointFits) {
    struct CASE {
        HIT_TARGET target;
        std::array<float, 3> point;
        int opcode;
    };
    // A single axis out of range is enough to move the whole point to a wider form. For ground
    // objects 20 still fits record 38, 20.47 needs 39 and 204 needs 40. A ship's x of 40 fits 41
    // while 51 needs 42, although its y and z may reach -150 and 200 in the short form.
    const CASE cases[] = {
        {HIT_TARGET::GROUND_OBJECT, {20.0f, -20.0f, 10.0f}, 38},
        {HIT_TARGET::GROUND_OBJECT, {20.47f, 0.0f, 0.0f}, 39},
        {HIT_TARGET::GROUND_OBJECT, {0.0f, 0.0f, -200.0f}, 39},
        {HIT_TARGET::GROUND_OBJECT, {0.0f, 204.0f, 0.0f}, 40},
        {HIT_TARGET::SHIP, {40.0f, -150.0f, 200.0f}, 41},
        {HIT_TARGET::SHIP, {51.0f, 0.0f, 0.0f}, 42},
        {HIT_TARGET::SHIP, {0.0f, 0.0f, -204.0f}, 42},
    };
    for (const CASE& c : cases) {
        const BYTES record =
            HitRecords(Hit(c.target, c.target == HIT_TARGET::SHIP ? 0 : 513, c.point)).back();
        EXPECT_EQ(record[0], c.opcode) << c.point[0] << " " << c.point[1] << " " << c.point[2];
    }
    const BYTES wide = HitRecords(Hit(HIT_TARGET::GROUND_OBJECT, 513, {-300.5f, 1.0f, 400.0f})).back();
    ASSERT_EQ(wide[0], 40);
    // 513 is 0x0201, two different bytes, so a number cut to one byte or stored in the wrong order
    // would show.
    EXPECT_EQ(FILM::GetU16(wide.data() + 1), 513);
    // The wide form keeps hundredths in signed 16-bit fields: -300.5 becomes -30050, while 400
    // would be 40000 and is held at 32767.
    EXPECT_EQ(static_cast<std::int16_t>(FILM::GetU16(wide.data() + 4)), -30050);
    EXPECT_EQ(static_cast<std::int16_t>(FILM::GetU16(wide.data() + 6)), 100);
    EXPECT_EQ(static_cast<std::int16_t>(FILM::GetU16(wide.data() + 8)), 32767) << "clamped";
    // Every short offset written reads back as the point, never wrapped.
    const BYTES offset = HitRecords(Hit(HIT_TARGET::SHIP, 0, {50.0f, -150.0f, 200.0f})).back();
    // An x of 50 is still short for a ship, so this reads back a point close to the limit of that
    // form.
    ASSERT_EQ(offset[0], 41);
    float unpacked[3];
    GAME::UnpackOffsetShort(offset.data() + 3, unpacked);
    EXPECT_NEAR(unpacked[0], 50.0f, 0.03f);
    EXPECT_NEAR(unpacked[1], -150.0f, 0.03f);
    EXPECT_NEAR(unpacked[2], 200.0f, 0.03f);
}
