/*
 * Packs a weapon into a record of fixed byte offsets and unpacks it again. MakeWeaponRecord and
 * ReadWeaponRecord must agree on each offset and scale, so a change to one needs the same change
 * in the other. Both split three ways: bullets have a short layout, rockets scale their velocity
 * to 16 bits, and the remaining kinds keep it as floats. Reading goes through ReadWeaponNumber,
 * which checks the record's length before a field is touched. Scaled values come back rounded and
 * limited, not exact.
 */
#include "film/samples/film_weapon_records.h"

#include <algorithm>
#include <cmath>

#include "base/packed_positions.h"
#include "film/stream/film_records.h"

namespace FILM {
namespace {

// Writing multiplies by these scales and reading by their reciprocals. In 16 bits a bullet's
// velocity component can reach about 25.2 (32767 / 1300).
constexpr float kBulletVelocity = 1300.0f;
// The size is stored in one byte, so it tops out at 255 / 21250 = 0.012.
constexpr float kBulletSize = 21250.0f;
constexpr float kRocketVelocity = 50.0f;
constexpr float kBodyVector = 20000.0f;
constexpr float kDropTankValue = 50.0f;

std::int16_t ScaledI16(float value, float scale) {
    // Infinities are clamped to the ends of the range, but a NaN passes through std::clamp, so the
    // next line turns it into 0 before rounding.
    const float scaled = std::clamp(value * scale, -32767.0f, 32767.0f);
    return static_cast<std::int16_t>(std::lround(std::isfinite(scaled) ? scaled : 0.0f));
}

void PutVector(std::uint8_t* at, const std::array<float, 3>& v, float scale) {
    for (int i = 0; i < 3; ++i) PutU16(at + 2 * i, static_cast<std::uint16_t>(ScaledI16(v[i], scale)));
}

std::array<float, 3> GetVector(const std::uint8_t* at, float scale) {
    std::array<float, 3> v{};
    // The cast to a signed 16-bit value restores the sign: 0xFFFF reads as -1, not 65535.
    for (int i = 0; i < 3; ++i)
        v[i] = static_cast<float>(static_cast<std::int16_t>(GetU16(at + 2 * i))) * scale;
    return v;
}

void PutFloats(std::uint8_t* at, const std::array<float, 3>& v) {
    for (int i = 0; i < 3; ++i) PutF32(at + 4 * i, v[i]);
}

std::array<float, 3> GetFloats(const std::uint8_t* at) {
    return {GetF32(at), GetF32(at + 4), GetF32(at + 8)};
}

std::uint8_t Opcode(const WEAPON_FILM_SAMPLE& weapon) {
    switch (weapon.kind) {
        case WEAPON_FILM_KIND::BULLET:
            return weapon.straight ? 48 : 49;
        case WEAPON_FILM_KIND::ROCKET:
            return 50;
        case WEAPON_FILM_KIND::BOMB:
            return 201;
        case WEAPON_FILM_KIND::DROP_TANK:
            return 202;
        case WEAPON_FILM_KIND::TORPEDO:
            return 203;
    }
    return 0;
}

// Row and column share one byte, split by kind. A running torpedo at row 3, column 2 gives 0x80 |
// 0x30 | 0x02 = 0xB2, and a drop tank at row 2, column 5 gives 0x85. The masks drop the high bits
// of larger values, so they can't spill into a neighbouring field.
std::uint8_t PlaceByte(const WEAPON_FILM_SAMPLE& weapon) {
    const int column = weapon.column & 0x0F;
    switch (weapon.kind) {
        case WEAPON_FILM_KIND::DROP_TANK:
            return static_cast<std::uint8_t>((weapon.row & 3) << 6 | (weapon.column & 0x3F));
        case WEAPON_FILM_KIND::TORPEDO:
            return static_cast<std::uint8_t>((weapon.running ? 0x80 : 0) | (weapon.row & 7) << 4 | column);
        default:
            return static_cast<std::uint8_t>((weapon.row & 0x0F) << 4 | column);
    }
}

// The split depends on weapon.kind, which must be set before the call.
void ReadPlaceByte(std::uint8_t byte, WEAPON_FILM_SAMPLE& weapon) {
    if (weapon.kind == WEAPON_FILM_KIND::DROP_TANK) {
        weapon.row = byte >> 6;
        weapon.column = byte & 0x3F;
        return;
    }
    weapon.column = byte & 0x0F;
    weapon.row = weapon.kind == WEAPON_FILM_KIND::TORPEDO ? (byte >> 4) & 7 : byte >> 4;
    weapon.running = weapon.kind == WEAPON_FILM_KIND::TORPEDO && (byte & 0x80) != 0;
}

}  // namespace

// For an unknown opcode kind is left as it was.
bool WeaponRecordKind(std::uint8_t opcode, WEAPON_FILM_KIND& kind) {
    switch (opcode) {
        case 48:
        case 49:
            kind = WEAPON_FILM_KIND::BULLET;
            return true;
        case 50:
            kind = WEAPON_FILM_KIND::ROCKET;
            return true;
        case 51:
        case 201:
            kind = WEAPON_FILM_KIND::BOMB;
            return true;
        case 200:
        case 202:
            kind = WEAPON_FILM_KIND::DROP_TANK;
            return true;
        case 52:
        case 203:
            kind = WEAPON_FILM_KIND::TORPEDO;
            return true;
        default:
            return false;
    }
}

bool IsOlderWeaponRecord(std::uint8_t opcode) {
    return opcode == 51 || opcode == 52 || opcode == 200;
}

int WeaponNumbers(WEAPON_FILM_KIND kind) {
    return kind == WEAPON_FILM_KIND::BULLET ? kBulletNumbers : kWeaponNumbers;
}

float TracerLength(float stepLength) {
    // Both comparisons are strict, so 12 and 16 themselves take the middle factor: 16 gives 9.6,
    // while 20 gives 10 and 10 gives 7.5.
    const float factor = stepLength > 16.0f ? 0.5f : (stepLength < 12.0f ? 0.75f : 0.6f);
    return stepLength * factor;
}

void MakeWeaponRecord(int number, const WEAPON_FILM_SAMPLE& weapon, std::uint8_t* out) {
    const std::uint8_t opcode = Opcode(weapon);
    // The whole buffer is cleared whatever the kind, so bytes a layout doesn't fill are zero, such
    // as the last two of a bomb or torpedo.
    std::fill_n(out, kWeaponRecordMax, std::uint8_t{0});
    out[0] = opcode;
    if (weapon.kind == WEAPON_FILM_KIND::BULLET) {
        const int tracer = std::clamp(weapon.tracerClass, 0, 3);
        // The number takes the low 14 bits and the tracer class the top two: number 5 with class 2
        // is stored as 0x8005.
        PutU16(out + 1, static_cast<std::uint16_t>((number & 0x3FFF) | tracer << 14));
        GAME::PackPositionFine(out + 3, weapon.position.data());
        PutVector(out + 12, weapon.velocity, kBulletVelocity);
        if (opcode == 49)
            out[18] = static_cast<std::uint8_t>(std::clamp(weapon.size * kBulletSize, 0.0f, 255.0f));
        return;
    }
    out[1] = static_cast<std::uint8_t>(number);
    out[2] = PlaceByte(weapon);
    GAME::PackPositionFine(out + 3, weapon.position.data());
    GAME::PackOrientation(out + 12, weapon.forward.data(), weapon.up.data());
    if (weapon.kind == WEAPON_FILM_KIND::ROCKET) {
        PutVector(out + 21, weapon.velocity, kRocketVelocity);
        PutVector(out + 27, weapon.acceleration, kBodyVector);
        PutVector(out + 33, weapon.bodyVector, kBodyVector);
        PutF32(out + 39, weapon.bodyValue);
        return;
    }
    PutFloats(out + 21, weapon.velocity);
    // The body vector comes before the acceleration here, the reverse of the rocket layout.
    PutFloats(out + 33, weapon.bodyVector);
    PutVector(out + 45, weapon.acceleration, kBodyVector);
    // Bombs and torpedoes don't record bodyValue, so it reads back as its default. The drop tank's
    // is kept in steps of 0.02.
    if (weapon.kind == WEAPON_FILM_KIND::DROP_TANK)
        PutU16(out + 51, static_cast<std::uint16_t>(ScaledI16(weapon.bodyValue, kDropTankValue)));
}

bool ReadWeaponNumber(std::span<const std::uint8_t> record, WEAPON_FILM_KIND& kind, int& number) {
    if (record.empty() || IsOlderWeaponRecord(record[0]) || !WeaponRecordKind(record[0], kind))
        return false;
    const int length = RecordLength(record[0]);
    // The fixed offsets read here and in ReadWeaponRecord rely on this check. When it fails, kind
    // has already been set but number has not.
    if (length <= 0 || record.size() < static_cast<std::size_t>(length))
        return false;
    number = kind == WEAPON_FILM_KIND::BULLET ? GetU16(record.data() + 1) & 0x3FFF : record[1];
    return true;
}

bool ReadWeaponRecord(std::span<const std::uint8_t> record, int& number, WEAPON_FILM_SAMPLE& weapon) {
    // Starting from defaults clears what an earlier read left in the caller's object, including
    // fields this kind doesn't record.
    weapon = WEAPON_FILM_SAMPLE();
    if (!ReadWeaponNumber(record, weapon.kind, number))
        return false;
    const std::uint8_t* in = record.data();
    if (weapon.kind == WEAPON_FILM_KIND::BULLET) {
        weapon.tracerClass = GetU16(in + 1) >> 14;
        weapon.straight = in[0] == 48;
        GAME::UnpackPositionFine(in + 3, weapon.position.data());
        weapon.velocity = GetVector(in + 12, 1.0f / kBulletVelocity);
        if (in[0] == 49)
            weapon.size = static_cast<float>(in[18]) / kBulletSize;
        return true;
    }
    // ReadWeaponNumber has set weapon.kind by now, as the place byte needs.
    ReadPlaceByte(in[2], weapon);
    GAME::UnpackPositionFine(in + 3, weapon.position.data());
    GAME::UnpackOrientation(in + 12, weapon.forward.data(), weapon.up.data());
    if (weapon.kind == WEAPON_FILM_KIND::ROCKET) {
        weapon.velocity = GetVector(in + 21, 1.0f / kRocketVelocity);
        weapon.acceleration = GetVector(in + 27, 1.0f / kBodyVector);
        weapon.bodyVector = GetVector(in + 33, 1.0f / kBodyVector);
        weapon.bodyValue = GetF32(in + 39);
        return true;
    }
    weapon.velocity = GetFloats(in + 21);
    weapon.bodyVector = GetFloats(in + 33);
    weapon.acceleration = GetVector(in + 45, 1.0f / kBodyVector);
    if (weapon.kind == WEAPON_FILM_KIND::DROP_TANK)
        weapon.bodyValue = static_cast<float>(static_cast<std::int16_t>(GetU16(in + 51))) / kDropTankValue;
    return true;
}

}  // namespace FILM
