/*
 * Packs hits on objects into film records whose layout depends on the target and, for some, on how
 * far the point lies from the origin. WriteHit first has HitTargetRecorded refuse targets the film
 * does not know, then hands ground objects and ships to their own methods and builds the other
 * records in place. The helpers above them scale each coordinate to a bounded integer, so a far
 * point is held at the limit instead of spilling into its neighbour's bits.
 */
#include <algorithm>
#include <cmath>

#include "base/packed_positions.h"
#include "film/writer/film_writer.h"

namespace FILM {

namespace {

// A point's coordinate scaled and truncated toward zero, within its bound.
int Scaled(float value, float scale, int bound) {
    // Truncation drops the fraction on both sides of zero: at scale 100, 1.239 gives 123 and
    // -1.239 gives -123.
    const float scaled = std::trunc(value * scale);
    return static_cast<int>(std::clamp(scaled, static_cast<float>(-bound), static_cast<float>(bound)));
}

// bits 21-31 y x 50, bits 9-20 x x 100, bits 0-8 z x 25.
std::uint32_t HitPoint(const std::array<float, 3>& p) {
    // The bounds are the largest positive values of signed fields of 11, 12 and 9 bits, so y
    // reaches 20.46, x 20.47 and z 10.2.
    return GAME::PackHitPoint(Scaled(p[1], 50.0f, 1023), Scaled(p[0], 100.0f, 2047),
                              Scaled(p[2], 25.0f, 255));
}

std::uint8_t KindByte(const HIT_SAMPLE& hit) {
    // The top bit carries the object flag, leaving seven for the kind: kind 5 with an object gives
    // 0x85.
    return static_cast<std::uint8_t>((hit.kind & 0x7F) | (hit.withObject ? 0x80 : 0));
}

bool Within(const std::array<float, 3>& p, float x, float y, float z) {
    return std::fabs(p[0]) < x && std::fabs(p[1]) < y && std::fabs(p[2]) < z;
}

// The short offset holds x within 51.2 and y, z within 204.8; a point past
// them takes the wide form rather than wrapping.
bool FitsShortOffset(const std::array<float, 3>& p) {
    return Within(p, 51.0f, 204.0f, 204.0f);
}

void PutWidePoint(std::uint8_t* at, const std::array<float, 3>& p) {
    for (int axis = 0; axis < 3; ++axis)
        PutU16(at + 2 * axis,
               static_cast<std::uint16_t>(static_cast<std::int16_t>(Scaled(p[axis], 100.0f, 32767))));
}

}  // namespace

bool WRITER::HitTargetRecorded(const HIT_SAMPLE& hit) const {
    switch (hit.target) {
        case HIT_TARGET::PLANE:
            return PlaneRecorded(hit.number);
        case HIT_TARGET::TANK:
            return UnitRecorded(UNIT_KIND::TANK, hit.number);
        case HIT_TARGET::SOLDIER:
            return UnitRecorded(UNIT_KIND::SOLDIER, hit.number);
        case HIT_TARGET::ROAD_CAR:
            return UnitRecorded(UNIT_KIND::ROAD_CAR, hit.number);
        case HIT_TARGET::TRAIN_CAR:
            // The car must fit the one byte it gets in record 35.
            return TrainRecorded(hit.number) && hit.car >= 0 && hit.car < 256;
        case HIT_TARGET::PARACHUTER:
            return ParachuterRecorded(hit.number);
        case HIT_TARGET::SHIP:
            return ShipRecorded(hit.number);
        case HIT_TARGET::WRECK:
            return hit.number >= 0 && hit.number < 16;
        case HIT_TARGET::GROUND_OBJECT:
            return hit.number >= 0 && hit.number <= 0xFFFF;
    }
    return false;
}

void WRITER::WriteGroundObjectHitPoint(const HIT_SAMPLE& hit) {
    std::uint8_t r[10] = {};
    PutU16(r + 1, static_cast<std::uint16_t>(hit.number));
    r[3] = KindByte(hit);
    // These limits are HitPoint's bounds divided by its scales, so the packed word is used only
    // where nothing is clamped. With y and z at 0, an x of 20 gives record 38, 30 gives 39 and 60
    // gives 40.
    if (Within(hit.point, 20.47f, 20.46f, 10.2f)) {
        r[0] = 38;
        PutU32(r + 4, HitPoint(hit.point));
    } else if (FitsShortOffset(hit.point)) {
        r[0] = 39;
        GAME::PackOffsetShort(r + 4, hit.point.data());
    } else {
        r[0] = 40;
        PutWidePoint(r + 4, hit.point);
    }
    Write(r);
}

void WRITER::WriteShipHitPoint(const HIT_SAMPLE& hit) {
    // A ship's number takes one byte, so the point starts at offset 3 rather than 4.
    std::uint8_t r[9] = {41, static_cast<std::uint8_t>(hit.number), KindByte(hit)};
    if (FitsShortOffset(hit.point)) {
        GAME::PackOffsetShort(r + 3, hit.point.data());
    } else {
        r[0] = 42;
        PutWidePoint(r + 3, hit.point);
    }
    Write(r);
}

void WRITER::WriteHit(const HIT_SAMPLE& hit) {
    // The target check must come before the number is narrowed to a byte below, or a bad number
    // could pass for another object's.
    if (!IsOpen() || !HitTargetRecorded(hit))
        return;
    const auto number = static_cast<std::uint8_t>(hit.number);
    std::uint8_t r[8] = {};
    switch (hit.target) {
        case HIT_TARGET::GROUND_OBJECT:
            WriteGroundObjectHitPoint(hit);
            return;
        case HIT_TARGET::SHIP:
            WriteShipHitPoint(hit);
            return;
        case HIT_TARGET::PLANE:
            r[0] = 33;
            r[1] = number;
            r[2] = KindByte(hit);
            r[3] = static_cast<std::uint8_t>(hit.sound);
            // There is no wider form here: an x of 25 is clamped to 2047 and stored as 20.47.
            PutU32(r + 4, HitPoint(hit.point));
            break;
        case HIT_TARGET::TRAIN_CAR:
            r[0] = 35;
            r[1] = number;
            r[2] = static_cast<std::uint8_t>(hit.car);
            r[3] = KindByte(hit);
            PutU32(r + 4, HitPoint(hit.point));
            break;
        // These targets share one layout and differ only by opcode; a road car is what remains for
        // 185.
        default:
            r[0] = hit.target == HIT_TARGET::TANK         ? 34
                   : hit.target == HIT_TARGET::PARACHUTER ? 36
                   : hit.target == HIT_TARGET::WRECK      ? 37
                   : hit.target == HIT_TARGET::SOLDIER    ? 162
                                                          : 185;
            r[1] = number;
            r[2] = KindByte(hit);
            PutU32(r + 3, HitPoint(hit.point));
            break;
    }
    Write(r);
}

}  // namespace FILM
