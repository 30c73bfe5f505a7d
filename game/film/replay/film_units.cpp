/*
 * Plays the records of the unit kinds, whose opcodes come from one table, so that one set of code
 * serves them all. Handle turns the opcode into a kind and a role, checks length and number, and
 * then toggles the unit, changes its speed or poses it. Turning and speed are kept here by kind
 * and number, while positions live in the replay and are read back for delta records.
 */
#include "film/replay/film_units.h"

#include "base/packed_positions.h"
#include "film/reader/film_replay.h"
#include "film/stream/film_records.h"

namespace FILM {

namespace {

enum class ROLE { NONE, BIRTH, TURN_START, DELTA8, DELTA16, TURN_END, SPEED, PERIODIC };

// Searches kind by kind and stops at the first match. The kind is written even while searching, so
// it means something only when the role returned is not NONE.
ROLE RoleOf(std::uint8_t opcode, UNIT_KIND& kind) {
    for (int k = 0; k < kUnitKinds; ++k) {
        const UNIT_OPCODES& op = kUnitOpcodes[k];
        kind = static_cast<UNIT_KIND>(k);
        if (opcode == op.birth)
            return ROLE::BIRTH;
        if (opcode == op.turnStart)
            return ROLE::TURN_START;
        if (opcode == op.delta8)
            return ROLE::DELTA8;
        if (opcode == op.delta16)
            return ROLE::DELTA16;
        if (opcode == op.turnEnd)
            return ROLE::TURN_END;
        if (opcode == op.speed)
            return ROLE::SPEED;
        if (opcode == op.periodic)
            return ROLE::PERIODIC;
    }
    return ROLE::NONE;
}

// The default covers turn start, turn end and periodic records: opcode, number, a direction at
// byte 2 and a coarse position from byte 6, 13 bytes in all.
std::size_t SizeOf(ROLE role) {
    switch (role) {
        case ROLE::BIRTH:
            return 8;
        case ROLE::DELTA8:
            return 9;
        case ROLE::DELTA16:
            return 12;
        case ROLE::SPEED:
            return 6;
        case ROLE::NONE:
            return 0;
        default:
            return 13;
    }
}

}  // namespace

bool FILM_UNITS::Exists(UNIT_KIND kind, int number) const {
    return number >= 0 && number < kUnitNumbers && born_[static_cast<int>(kind)].test(number);
}

bool FILM_UNITS::Turning(UNIT_KIND kind, int number) const {
    return Exists(kind, number) && units_[static_cast<int>(kind)][number].turning;
}

float FILM_UNITS::Speed(UNIT_KIND kind, int number) const {
    return Exists(kind, number) ? units_[static_cast<int>(kind)][number].speed : 0.0f;
}

// Existence decides between birth and death, so no direction is needed. Handle must have checked
// the length and the number first, as neither is tested here.
void FILM_UNITS::BirthOrDeath(UNIT_KIND kind, std::span<const std::uint8_t> record) {
    const int number = record[1];
    auto& born = born_[static_cast<int>(kind)];
    if (born.test(number)) {
        born.reset(number);
        replay_.DestroyUnit(kind, number);
        return;
    }
    FILM_REPLAY::UNIT_BIRTH birth;
    birth.kind = kind;
    birth.number = number;
    birth.typeId = record[2];
    birth.objectFlag = (record[3] & 1) != 0;
    birth.turning = (record[3] & 2) != 0;
    // The high four bits are the camp, the low two are flags: 0x52 means camp 5, turning, with
    // objectFlag clear.
    birth.camp = record[3] >> 4;
    birth.speed = GetF32(record.data() + 4);
    born.set(number);
    // The entry is replaced as a whole, so nothing from an earlier unit of this number remains.
    units_[static_cast<int>(kind)][number] = UNIT{birth.turning, birth.speed};
    replay_.CreateUnit(birth);
}

bool FILM_UNITS::Handle(std::span<const std::uint8_t> record, bool forward, std::int32_t filmTime) {
    UNIT_KIND kind{};
    const ROLE role = RoleOf(record[0], kind);
    if (role == ROLE::NONE)
        return false;
    // A number of 255 names no unit: the tables hold 255 entries.
    if (record.size() < SizeOf(role) || record[1] >= kUnitNumbers)
        return true;
    if (role == ROLE::BIRTH) {
        BirthOrDeath(kind, record);
        return true;
    }
    const int number = record[1];
    if (!Exists(kind, number))
        return true;
    UNIT& unit = units_[static_cast<int>(kind)][number];
    if (role == ROLE::SPEED) {
        const float change = GetF32(record.data() + 2);
        // The record holds a change, not a speed: 1.5 is added forwards and taken off backwards,
        // so the stored speed has to be right beforehand.
        unit.speed += forward ? change : -change;
        replay_.SetUnitSpeed(kind, number, unit.speed);
        return true;
    }
    std::array<float, 3> forwardAxis{}, position{};
    // The roles still left all keep their direction at byte 2, and it is absolute, so it applies
    // unchanged in both directions.
    GAME::UnpackDirection(record.data() + 2, forwardAxis.data());
    switch (role) {
        case ROLE::DELTA8:
        case ROLE::DELTA16: {
            // Deltas build on the position the replay holds now. A step of 150 moves the axis by
            // 1.5, added forwards and taken off backwards.
            position = replay_.UnitPosition(kind, number);
            const float sign = forward ? 0.01f : -0.01f;
            for (int i = 0; i < 3; ++i) {
                const int step = role == ROLE::DELTA8
                                     ? static_cast<std::int8_t>(record[6 + i])
                                     : static_cast<std::int16_t>(GetU16(record.data() + 6 + 2 * i));
                position[i] += sign * static_cast<float>(step);
            }
            break;
        }
        case ROLE::TURN_START:
            // Crossing a turn start backwards means the unit is not yet turning; crossing a turn
            // end backwards puts it into the turn again.
            unit.turning = forward;
            [[fallthrough]];
        case ROLE::PERIODIC:
            GAME::UnpackPositionCoarse(record.data() + 6, position.data());
            break;
        case ROLE::TURN_END:
            unit.turning = !forward;
            GAME::UnpackPositionCoarse(record.data() + 6, position.data());
            break;
        default:
            break;
    }
    // The turning flag must be updated before this call, which passes it on with the pose; delta
    // and periodic records send it as it stood.
    replay_.SetUnitPose(kind, number, position, forwardAxis, unit.turning, filmTime);
    return true;
}

}  // namespace FILM
