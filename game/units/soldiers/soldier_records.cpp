/*
 * Converts soldier state, creation and reinforcement data to little-endian byte records and back.
 * Each pack function has a matching reader that must use the same offsets and scales, so a layout
 * change has to be made on both sides. Readers check size and content first and write the caller's
 * struct only on success, so a refused record leaves it untouched. The small helpers at the top
 * hold the number conversions that both directions share.
 */
#include "units/soldiers/soldier_records.h"

#include <algorithm>
#include <cmath>

#include "base/packed_positions.h"
#include "core/base/byte_order.h"

namespace AI {

namespace {

constexpr std::size_t kReinforcementHead = 4;

// The value x scale as a 16-bit field: cut towards zero, clamped, never wrapped.
std::int16_t Field16(float value, float scale) {
    const float scaled = value * scale;
    // NaN alone differs from itself. It must be caught here, since std::clamp would let it through
    // and converting it to an integer is undefined.
    if (!(scaled == scaled))
        return 0;
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

// Maps -1..1 to 2..252 with 0 at 127, cutting towards zero: 0.5 gives 62.5, then 62, stored as
// 189, which CommandOf reads back as 0.496. NaN becomes 0.
std::uint8_t CommandByte(float value) {
    const float v = value == value ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(static_cast<int>(v * 125.0f) + 127);
}

float CommandOf(std::uint8_t byte) {
    // Bytes 0, 1 and 253 to 255 are never produced by CommandByte; the clamp turns them into full
    // commands instead of values beyond 1.
    return std::clamp((static_cast<float>(byte) - 127.0f) / 125.0f, -1.0f, 1.0f);
}

std::int16_t Load16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(CORE::LoadLE16(p));
}

void Store16(std::uint8_t* p, std::int16_t value) {
    CORE::StoreLE16(p, static_cast<std::uint16_t>(value));
}

}  // namespace

std::array<std::uint8_t, kSoldierStateBytes> PackSoldierState(const SOLDIER_STATE& s) {
    std::array<std::uint8_t, kSoldierStateBytes> out{};
    const float position[3] = {s.position.x, s.position.y, s.position.z};
    const float forward[3] = {s.forward.x, s.forward.y, s.forward.z};
    GAME::PackPositionCoarse(out.data(), position);
    GAME::PackDirection(out.data() + 7, forward);
    // Bit 3 keeps the sign of the gun's z, because just x and y are stored and the reader rebuilds
    // the size of z from them.
    out[11] = static_cast<std::uint8_t>((s.leader ? 1 : 0) | (s.gunBit0 ? 2 : 0) | (s.firing ? 4 : 0) |
                                        (s.gunDirection.z < 0 ? 8 : 0));
    out[12] = CommandByte(s.throttle);
    out[13] = CommandByte(s.steering);
    Store16(out.data() + 14, static_cast<std::int16_t>(std::clamp(s.hitPoints, -32768, 32767)));
    Store16(out.data() + 16, Field16(s.speed, kSoldierSpeedScale));
    Store16(out.data() + 18, Field16(s.turnRate, kSoldierTurnScale));
    Store16(out.data() + 20, Field16(s.gunDirection.x, kSoldierGunScale));
    Store16(out.data() + 22, Field16(s.gunDirection.y, kSoldierGunScale));
    return out;
}

bool UnpackSoldierState(const std::uint8_t* b, std::size_t size, SOLDIER_STATE* s) {
    if (b == nullptr || size != kSoldierStateBytes)
        return false;
    float position[3], forward[3];
    GAME::UnpackPositionCoarse(b, position);
    GAME::UnpackDirection(b + 7, forward);
    // A facing should unpack to about unit length, so a squared length under 0.5 marks bytes that
    // hold no usable direction.
    if (forward[0] * forward[0] + forward[1] * forward[1] + forward[2] * forward[2] < 0.5f)
        return false;
    SOLDIER_STATE r;
    r.position = VECTOR3{position[0], position[1], position[2]};
    r.forward = VECTOR3{forward[0], forward[1], forward[2]};
    r.leader = (b[11] & 1) != 0;
    r.gunBit0 = (b[11] & 2) != 0;
    r.firing = (b[11] & 4) != 0;
    r.throttle = CommandOf(b[12]);
    r.steering = CommandOf(b[13]);
    r.hitPoints = Load16(b + 14);
    r.speed = static_cast<float>(Load16(b + 16)) / kSoldierSpeedScale;
    r.turnRate = static_cast<float>(Load16(b + 18)) / kSoldierTurnScale;
    float gx = static_cast<float>(Load16(b + 20)) / kSoldierGunScale;
    float gy = static_cast<float>(Load16(b + 22)) / kSoldierGunScale;
    const float flat = gx * gx + gy * gy;
    if (flat > 1.0f) {  // more than a unit: held to the horizontal
        // Example: 1.2 and 0.9 give a squared length of 2.25, so both are divided by 1.5 and
        // become 0.8 and 0.6, leaving about 0 for z.
        const float length = std::sqrt(flat);
        gx /= length, gy /= length;
    }
    // The vector has unit length, so x 0.6 and y 0 give z 0.8, or -0.8 with bit 3 set. The max
    // keeps a rounding error below zero out of the square root.
    float gz = std::sqrt(std::max(0.0f, 1.0f - gx * gx - gy * gy));
    if ((b[11] & 8) != 0)
        gz = -gz;
    r.gunDirection = VECTOR3{gx, gy, gz};
    *s = r;
    return true;
}

std::array<std::uint8_t, kSoldierCreateBytes> PackSoldierCreation(const SOLDIER_CREATION& c) {
    std::array<std::uint8_t, kSoldierCreateBytes> out{};
    // The kind takes the low four bits and the side the three above: side 3 gives 0x37.
    out[0] = static_cast<std::uint8_t>(((c.side & 7) << 4) | kSoldierRecordKind);
    out[1] = static_cast<std::uint8_t>(c.typeNumber);
    Store16(out.data() + 2, static_cast<std::int16_t>(std::clamp(c.group, -32768, 32767)));
    return out;
}

bool UnpackSoldierCreation(const std::uint8_t* b, std::size_t size, SOLDIER_CREATION* c) {
    if (b == nullptr || size != kSoldierCreateBytes || (b[0] & 15) != kSoldierRecordKind)
        return false;
    const int side = (b[0] >> 4) & 7;
    // Three bits can hold 5 to 7, which are no sides.
    if (side > 4)
        return false;
    c->side = side;
    c->typeNumber = b[1];
    c->group = Load16(b + 2);
    return true;
}

bool ReadSoldierReinforcement(const std::uint8_t* b, std::size_t size, SOLDIER_REINFORCEMENT* out) {
    // The length test must come first, as the unsigned subtraction would wrap for a shorter
    // message. A bare head is valid and gives no points; 18 bytes give two.
    if (b == nullptr || size < kReinforcementHead ||
        (size - kReinforcementHead) % GAME::POSITION_COARSE_SIZE != 0)
        return false;
    SOLDIER_REINFORCEMENT r;
    r.side = b[0];
    r.value1 = b[1];
    r.value2 = Load16(b + 2);
    const std::size_t count = (size - kReinforcementHead) / GAME::POSITION_COARSE_SIZE;
    r.points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        float p[3];
        GAME::UnpackPositionCoarse(b + kReinforcementHead + i * GAME::POSITION_COARSE_SIZE, p);
        r.points.push_back(VECTOR3{p[0], p[1], p[2]});
    }
    *out = std::move(r);
    return true;
}

std::vector<std::uint8_t> WriteSoldierReinforcement(const SOLDIER_REINFORCEMENT& m) {
    std::vector<std::uint8_t> out(kReinforcementHead + m.points.size() * GAME::POSITION_COARSE_SIZE);
    out[0] = static_cast<std::uint8_t>(m.side);
    out[1] = static_cast<std::uint8_t>(m.value1);
    Store16(out.data() + 2, static_cast<std::int16_t>(m.value2));
    for (std::size_t i = 0; i < m.points.size(); ++i) {
        const float p[3] = {m.points[i].x, m.points[i].y, m.points[i].z};
        GAME::PackPositionCoarse(out.data() + kReinforcementHead + i * GAME::POSITION_COARSE_SIZE, p);
    }
    return out;
}

}  // namespace AI
