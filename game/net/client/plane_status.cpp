/*
 * Packs a plane's state into the fixed 224-byte status record and, separately, tests whether a
 * plane is out of play. Build fills a temporary record through Fill and copies it out. Fill clears
 * the record and copies the options first, then writes the flight bytes, the option flags, the
 * damage tree's guns and values, and the load words with their weapon entries. Quantised values
 * wrap to their low bits instead of being clamped.
 */
#include "net/client/plane_status.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "net/client/message_bytes.h"

namespace NET {

namespace {

// Radians to tenths of a degree: 1 radian becomes 573, of which a record byte keeps 573 - 512 =
// 61.
constexpr float kDegreesTenths = 57.29578f * 10.0f;

// Rounds halves away from zero and keeps the low eight bits: 300 becomes 44 and -1 becomes 255.
std::uint8_t RoundedByte(float value) {
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(std::llround(value)) & 0xFF);
}

std::uint32_t Rounded16(float value) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::llround(value)) & 0xFFFF);
}

// The scale of each rounded flight-block byte from 19 to 69 (eight a row);
// 0 where the byte is built otherwise (the engine values 27-31 go by the
// engine kind).
// clang-format off
constexpr float kScales[51] = {
    100.0f, 0.01f, 1.0f, 0.5f, 100.0f, 100.0f, 100.0f, 2000.0f,
    0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 5.0f,
    1.0f, 5.0f, 10.0f, 5.0f, 5.0f, 10.0f, 0.01f, 0.01f,
    0.02f, 0.02f, 0.02f, 0.02f, 0.0f, kDegreesTenths, -kDegreesTenths, kDegreesTenths,
    20.0f, 2000.0f, 2000.0f, 200.0f, 50.0f, 50.0f, 20.0f, 50.0f,
    50.0f, 20.0f, 50.0f, 0.0f, 1.0f, 1.0f, 1.0f, 20.0f,
    -20.0f, 20.0f, 100.0f
};
// clang-format on

float Scale(int byte, int engineKind) {
    // Kinds 0 and 1 share the first table, 2 and 3 the second. A byte 28 value of 5000 is stored
    // as 50 with the first.
    if (byte >= 27 && byte <= 31) {
        static constexpr float kPiston[5] = {0.0001f, 0.01f, 0.01f, 0.01f, 10.0f};
        static constexpr float kJet[5] = {0.002f, 1.0f, 100.0f, 100.0f, 0.01f};
        return engineKind <= 1 ? kPiston[byte - 27] : kJet[byte - 27];
    }
    return kScales[byte - 19];
}

void FillFlightData(const PLANE_STATUS_INPUT& plane, std::uint8_t* record) {
    record[16] = static_cast<std::uint8_t>((plane.mode & 7) | (plane.flag & 1) << 3 |
                                           (plane.engineKind & 3) << 4 | (plane.twoBits & 3) << 6);
    record[17] = static_cast<std::uint8_t>((plane.value32 / 10) & 0xFF);
    record[18] = static_cast<std::uint8_t>((plane.value16 / 5) & 0xFF);
    // A zero scale leaves the byte for the packed fields below; byte 62 is shifted by 100 instead
    // of scaled, so 130 is stored as 30.
    for (int byte = 19; byte <= 69; ++byte) {
        const float v = plane.flight[static_cast<std::size_t>(byte - 16)];
        if (byte == 62)
            record[byte] = RoundedByte(v - 100.0f);
        else if (const float scale = Scale(byte, plane.engineKind & 3); scale != 0.0f)
            record[byte] = RoundedByte(v * scale);
    }
    // The states count from 1, so their defaults pack as zero. With value32Byte 5 and states 2, 3,
    // 1 the byte is 5 + 8 + 32 = 45.
    record[32] =
        static_cast<std::uint8_t>((plane.value32Byte & 7) | ((plane.states[0] - 1) & 1) << 3 |
                                  ((plane.states[1] - 1) & 3) << 4 | ((plane.states[2] - 1) & 3) << 6);
    record[47] = static_cast<std::uint8_t>((plane.value47 & 7) | (plane.flags47 & 0x1F) << 3);
    record[70] = static_cast<std::uint8_t>(plane.flags70 & 7);
}

// Must follow FillFlightData, which assigns byte 47 outright and would wipe these bits. Bits 1 and
// 2 of option byte 2 decide: either one forces the lowest three of flags47, both together also the
// fourth.
void SetOptionFlags(std::uint8_t* record) {
    const std::uint8_t third = record[2];
    if ((third & 6) != 0)
        record[47] |= 0x38;
    if ((third & 6) == 6)
        record[47] |= 0x40;
}

// Walks the damage tree, parents before children, so tree order decides which gun gets which entry
// and which element supplies each of bytes 71 to 75.
struct ELEMENT_WALK {
    std::uint8_t* record;
    bool found[5] = {};  // bytes 71 to 75
    int guns = 0;

    // The first element found wins; later ones for the same byte are ignored. The tenth is
    // truncated, not rounded: 259 gives 25.
    void Byte(int index, float value) {
        if (found[index])
            return;
        found[index] = true;
        record[71 + index] = static_cast<std::uint8_t>(static_cast<std::int64_t>(value / 10.0f) & 0xFF);
    }

    void AddGun(const STATUS_GUN& gun) {
        // Eight 12-byte entries fill bytes 80 to 175. Visit's limit of eight keeps a ninth from
        // running into the weapon loads at 176.
        std::uint8_t* entry = record + 80 + 12 * guns++;
        entry[0] = gun.type;
        // Rounds per second become tens of rounds per minute: 15 gives 900, stored as 90.
        entry[1] = static_cast<std::uint8_t>((Rounded16(gun.rate * 60.0f) / 10) & 0xFF);
        entry[2] = RoundedByte(gun.value * 0.2f + 0.5f);
        entry[3] = static_cast<std::uint8_t>(gun.count & 0xFF);
        entry[4] = RoundedByte(gun.first * 10.0f);
        entry[5] = static_cast<std::uint8_t>((gun.kind & 15) ^ (gun.country << 4));
        PutU16(entry + 6, gun.ammunition);
        PutU16(entry + 8, Rounded16(gun.second * 10.0f));
        PutU16(entry + 10, Rounded16(gun.third * 10.0f));
    }

    void Visit(const STATUS_ELEMENT& element) {
        if (element.kind == 5 && element.gun != nullptr && guns < 8)
            AddGun(*element.gun);
        else if (element.kind == 2 && (element.subId == 1 || element.subId == 2))
            Byte(element.subId - 1, element.value);
        else if (element.kind == 3)
            Byte(2, element.value);
        else if (element.kind == 8)
            Byte(3, element.value);
        else if (element.kind == 9)
            Byte(4, element.value);
        // Children are visited whatever the element's own kind, even when the gun entries are
        // full.
        for (const STATUS_ELEMENT& child : element.children) Visit(child);
    }
};

// The highest occupied bit field wins: 0x00002001 has bits in the fields of kinds 3 and 1 and
// answers 3. Zero means no bomb.
int BombKind(std::uint32_t word) {
    if (word & 0x06000000u)
        return 6;
    if (word & 0x01C00000u)
        return 5;
    if (word & 0x003C0000u)
        return 4;
    if (word & 0x0003E000u)
        return 3;
    if (word & 0x00001F80u)
        return 2;
    if (word & 0x0000007Fu)
        return 1;
    return 0;
}

// Bits 0 to 11 play no part here, so 0x00000FFF answers 0.
int RocketKind(std::uint32_t word) {
    if (word & 0x07000000u)
        return 4;
    if (word & 0x00E00000u)
        return 3;
    if (word & 0x001E0000u)
        return 2;
    if (word & 0x0001F000u)
        return 1;
    return 0;
}

int TorpedoKind(std::uint32_t word) {
    if (word & 0x40000000u)
        return 2;
    if (word & 0x20000000u)
        return 1;
    return 0;
}

// A wide value of 0x00012345 is stored as 01 45 23 after the kind and country byte; otherwise its
// upper part is dropped and the second byte stays 0.
void PutLoad(std::uint8_t* at, const STATUS_WEAPON& weapon, bool wide) {
    at[0] = static_cast<std::uint8_t>((weapon.kind & 15) ^ (weapon.country << 4));
    at[1] = wide ? static_cast<std::uint8_t>(weapon.value >> 16) : 0;
    PutU16(at + 2, weapon.value & 0xFFFF);
}

}  // namespace

void PLAYER_PLANE_STATUS::Fill(const PLANE_STATUS_INPUT& plane, STATUS_WEAPON_TABLES& tables) {
    bytes.fill(0);
    std::uint8_t* record = bytes.data();
    std::memcpy(record, plane.options.data(), plane.options.size());
    FillFlightData(plane, record);
    SetOptionFlags(record);
    ELEMENT_WALK walk{record};
    walk.Visit(plane.root);
    record[76] = static_cast<std::uint8_t>(walk.guns);
    for (std::size_t i = 0; i < plane.loads.size(); ++i) PutU32(record + 200 + 4 * i, plane.loads[i]);
    // Words 0 to 3 are decoded as two pairs, rockets from the first word and bombs and torpedoes
    // from the second. Words 4 and 5 go out only in their packed form. A weapon the tables don't
    // find leaves its entry zero.
    for (int pair = 0; pair < 2; ++pair) {
        const std::uint32_t first = plane.loads[static_cast<std::size_t>(2 * pair)];
        const std::uint32_t second = plane.loads[static_cast<std::size_t>(2 * pair + 1)];
        STATUS_WEAPON weapon;
        if (const int kind = BombKind(second); kind != 0 && tables.FindBomb(kind, plane.bombCountry, weapon))
            PutLoad(record + 176 + 4 * pair, weapon, true);
        if (const int kind = RocketKind(first);
            kind != 0 && tables.FindRocket(kind, plane.rocketCountry, weapon))
            PutLoad(record + 184 + 4 * pair, weapon, false);
        if (const int kind = TorpedoKind(second);
            kind != 0 && tables.FindTorpedo(kind, plane.torpedoCountry, weapon))
            PutLoad(record + 192 + 4 * pair, weapon, false);
    }
    record[77] = plane.status;
}

// The caller's buffer must have room for all 224 bytes; length is only written, never read as a
// capacity.
void PLAYER_PLANE_STATUS::Build(const PLANE_STATUS_INPUT& plane, STATUS_WEAPON_TABLES& tables,
                                std::uint8_t* out, int& length) {
    PLAYER_PLANE_STATUS status;
    status.Fill(plane, tables);
    std::memcpy(out, status.bytes.data(), status.bytes.size());
    length = kPlaneStatusSize;
}

// State 0x80 alone puts the plane out of play in mode 1 or 2 but not in mode 0. The damage bytes
// are signed, so 0x80 and above count as negative.
bool PLANE_STATUS::IsOutOfPlay(std::uint32_t state, int mode, std::int8_t damage0, std::int8_t damage1) {
    if ((state & 0x35u) != 0)
        return true;
    if ((mode == 1 || mode == 2) && (state & 0x800080u) != 0)
        return true;
    return damage0 < 0 || damage1 < 0;
}

}  // namespace NET
