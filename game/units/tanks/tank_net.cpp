/*
 * Turns tanks into fixed-size byte records for the network and back. On the owner's side
 * CreationOf and StateOf gather values from the live tank and the Write functions pack them; on
 * the receiving side the Read functions check the bytes, CreateNetworkTank builds the copy and
 * ApplyTankState drives it. The offsets are written out by hand in both directions, so a field
 * moved in a Write function must move in its Read function too.
 */
#include "units/tanks/tank_net.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/packed_positions.h"
#include "core/base/byte_order.h"
#include "units/net/net_fields.h"
#include "units/tanks/tank_state_packing.h"
#include "units/tanks/tank_types.h"
#include "units/tanks/tank_unit.h"

namespace AI {

namespace TANK_NET_LOCAL {

// Goes through the bit pattern and a fixed little-endian order, so the bytes don't depend on the
// machine's own order; memcpy avoids the aliasing trouble of a pointer cast.
void PutFloat(std::uint8_t* out, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    CORE::StoreLE32(out, bits);
}

float GetFloat(const std::uint8_t* in) {
    const std::uint32_t bits = CORE::LoadLE32(in);
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The small margin lets a unit vector's component through when rounding has pushed it just past 1.
bool UnitRange(float v) {
    return std::isfinite(v) && v >= -1.0001f && v <= 1.0001f;
}

}  // namespace TANK_NET_LOCAL

using namespace TANK_NET_LOCAL;

void WriteTankCreation(const TANK_CREATION& c, std::uint8_t out[TANK_CREATION::kBytes]) {
    // The kind fills the low four bits and the side bits 4 to 6: side 2 with kind 3 gives 0x23.
    // Bit 7 stays clear, and the reader refuses a record that has it set.
    out[0] = static_cast<std::uint8_t>(((c.side & 7) << 4) | TANK::kNetworkKind);
    out[1] = static_cast<std::uint8_t>(c.typeNumber & 0xFF);
    for (int g = 0; g < 4; ++g) out[2 + g] = c.guns[g] ? 1 : 0;
    Put16(out + 6, static_cast<std::int16_t>(c.group));
}

bool ReadTankCreation(const std::uint8_t* data, std::size_t size, TANK_CREATION* out, std::string* error) {
    if (data == nullptr || size < TANK_CREATION::kBytes) {
        *error = "the creation record is cut short";
        return false;
    }
    if ((data[0] & 0x0F) != TANK::kNetworkKind || (data[0] & 0x80) != 0) {
        *error = "the creation record is not a tank's";
        return false;
    }
    // Three bits can hold 0 to 7, more than there are sides, hence the check after unpacking.
    const int side = (data[0] >> 4) & 7;
    if (side >= TANK::kCountries) {
        *error = "the creation record's side is above 4";
        return false;
    }
    // Nothing is written to out before this point, so a refused record leaves it as it was.
    out->side = side;
    out->typeNumber = data[1];
    for (int g = 0; g < 4; ++g) out->guns[g] = data[2 + g] != 0;
    out->group = Get16(data + 6);
    return true;
}

TANK_CREATION CreationOf(const TANK& tank, int group) {
    TANK_CREATION c;
    c.side = tank.GetSide();
    c.typeNumber = tank.Type().TypeNumber() & 0xFF;
    c.group = group;
    for (const auto& gun : tank.Guns()) {
        const std::int32_t number = gun->Record().GunNumber();
        // The number indexes a four-element array, so a gun numbered outside 0..3 has to be
        // skipped here.
        if (number >= 0 && number < 4)
            c.guns[number] = true;
    }
    return c;
}

void WriteTankState(const TANK_STATE& s, std::uint8_t out[TANK_STATE::kBytes]) {
    const float position[3] = {s.position.x, s.position.y, s.position.z};
    const float forward[3] = {s.forward.x, s.forward.y, s.forward.z};
    GAME::PackPositionCoarse(out, position);
    GAME::PackDirection(out + 7, forward);
    PutFloat(out + 11, s.aim.x);
    PutFloat(out + 15, s.aim.y);
    PutFloat(out + 19, s.aim.z);
    out[23] = static_cast<std::uint8_t>(s.flags & 7);
    Put16(out + 24, Cut16(static_cast<float>(s.hitPoints)));
    Put16(out + 26, PackUnitFloat16(s.steering));
    Put16(out + 28, PackUnitFloat16(s.throttle));
    // At this scale the 16-bit field reaches 2 metres a step, or 360 km/h. A speed of 0.1 becomes
    // 1638.35, is cut to 1638 and reads back as about 0.09998.
    Put16(out + 30, Cut16(s.speed * TANK_STATE::kSpeedScale));
    Put16(out + 32, Cut16(s.turnRate * TANK_STATE::kTurnScale));
}

bool ReadTankState(const std::uint8_t* data, std::size_t size, TANK_STATE* out) {
    if (data == nullptr || size < TANK_STATE::kBytes)
        return false;
    TANK_STATE s;
    float position[3], forward[3];
    GAME::UnpackPositionCoarse(data, position);
    GAME::UnpackDirection(data + 7, forward);
    const float length2 = forward[0] * forward[0] + forward[1] * forward[1] + forward[2] * forward[2];
    // Written as a negated comparison so that a NaN length is refused as well; the limit is a
    // length of 0.5.
    if (!(length2 > 0.25f))  // damaged data unpacks as the zero vector
        return false;
    s.aim = VECTOR3{GetFloat(data + 11), GetFloat(data + 15), GetFloat(data + 19)};
    if (!UnitRange(s.aim.x) || !UnitRange(s.aim.y) || !UnitRange(s.aim.z))
        return false;
    s.position = VECTOR3{position[0], position[1], position[2]};
    s.forward = VECTOR3{forward[0], forward[1], forward[2]};
    s.flags = data[23] & 7;
    s.hitPoints = Get16(data + 24);
    s.steering = UnpackUnitFloat16(Get16(data + 26));
    s.throttle = UnpackUnitFloat16(Get16(data + 28));
    s.speed = static_cast<float>(Get16(data + 30)) / TANK_STATE::kSpeedScale;
    s.turnRate = static_cast<float>(Get16(data + 32)) / TANK_STATE::kTurnScale;
    *out = s;
    return true;
}

TANK_STATE StateOf(const TANK& tank) {
    TANK_STATE s;
    const TANK_MOTION& m = tank.Motion();
    s.position = m.position;
    s.forward = m.forward;
    s.aim = tank.Turret().Barrel();
    s.flags = (tank.leader ? TANK_STATE::kLeader : 0) |
              ((tank.Turret().flags & GUNBASE::kFired) != 0 ? TANK_STATE::kFired : 0) |
              ((tank.Turret().flags & GUNBASE::kTriggerHeld) != 0 ? TANK_STATE::kTriggerHeld : 0);
    s.hitPoints = tank.hitPoints;
    s.steering = tank.steering;
    s.throttle = tank.throttle;
    s.speed = m.speed;
    s.turnRate = m.turnRate;
    return s;
}

void ApplyTankState(TANK& tank, const TANK_STATE& s) {
    tank.hitPoints = s.hitPoints;
    tank.steering = s.steering;
    tank.throttle = s.throttle;
    tank.SetMotionRates(s.speed, s.turnRate);
    tank.PlaceAt(s.position, s.forward);
    tank.Turret().SetAimDirection(s.aim.x, s.aim.y, s.aim.z);
    tank.Turret().TriggerCheck((s.flags & TANK_STATE::kTriggerHeld) != 0);
    tank.leader = (s.flags & TANK_STATE::kLeader) != 0;
    // Runs for the first state only, after the tank has been placed, so that it becomes active
    // where its owner has it.
    if (!tank.IsActive()) {
        const std::int32_t hitPoints = tank.hitPoints;
        tank.Activate();
        tank.hitPoints = hitPoints;  // the owner's count, not a fresh tank's
    }
}

// The state is packed before the trigger is released, otherwise a held trigger would never show in
// the flags. The noted position, the release and the countdown reset happen even when the setting
// keeps the state from being sent.
bool SendTankState(TANK& tank, int kind) {
    tank.lastSentPosition = tank.Motion().position;
    std::uint8_t bytes[TANK_STATE::kBytes];
    WriteTankState(StateOf(tank), bytes);
    tank.Turret().TriggerCheck(false);
    tank.sendCountdown = TANK::kSendCountdown;
    if (SendAICoordSetting() == 0)
        return false;
    tank.SendNetState(kind, bytes);
    return true;
}

std::unique_ptr<TANK> CreateNetworkTank(TANK_TYPES& types, const std::uint8_t* record, std::size_t size) {
    TANK_CREATION c;
    std::string error;
    if (!ReadTankCreation(record, size, &c, &error))
        return nullptr;
    TANK_TYPES::TYPE* type = types.FindByNumber(c.typeNumber);
    if (type == nullptr)
        return nullptr;
    // The guns travel on as a bit mask by gun number: guns 0 and 2 give 1 + 4 = 5.
    TANK::REMOTE remote;
    remote.side = c.side;
    for (int g = 0; g < 4; ++g)
        if (c.guns[g])
            remote.gunNumbers |= 1u << g;
    auto tank = std::make_unique<TANK>(type->record, remote);
    tank->name = type->name;
    tank->netGroupNumber = c.group;
    return tank;
}

}  // namespace AI
