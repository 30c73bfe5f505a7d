// The tank, soldier and road car records of the film writer: a pose when
// the unit starts turning, position deltas while it turns, a pose when it
// stops, a periodic pose while it keeps its heading, and the speed change.
// Playback moves the unit by its speed between records.

#include <cmath>

#include "base/packed_positions.h"
#include "film/writer/film_writer.h"

namespace FILM {

namespace {

// Compares with the heading last taken as written, not the last sample, so a slow turn adds up
// until one axis is more than 0.001 off.
bool DirectionChanged(const std::array<float, 3>& now, const std::array<float, 3>& copy) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(now[i] - copy[i]) > 0.001f)
            return true;
    return false;
}

}  // namespace

// All kinds share one flat array, with kUnitNumbers slots for each kind, so number 3 of one kind
// and number 3 of another are different units. Null means out of range, no unit yet or a free
// slot.
WRITER::UNIT_COPIES* WRITER::Unit(UNIT_KIND kind, int number) {
    if (number < 0 || number >= kUnitNumbers || !units_)
        return nullptr;
    UNIT_COPIES& unit = units_[static_cast<int>(kind) * kUnitNumbers + number];
    return unit.used ? &unit : nullptr;
}

bool WRITER::UnitRecorded(UNIT_KIND kind, int number) const {
    return number >= 0 && number < kUnitNumbers && units_ &&
           units_[static_cast<int>(kind) * kUnitNumbers + number].used;
}

void WRITER::WriteUnitPose(std::uint8_t opcode, int number, const UNIT_SAMPLE& unit) {
    std::uint8_t r[13] = {opcode, static_cast<std::uint8_t>(number)};
    GAME::PackDirection(r + 2, unit.forward.data());
    GAME::PackPositionCoarse(r + 6, unit.position.data());
    Write(r);
}

// Takes the lowest number free within the kind, or returns -1 when the writer is not open or the
// kind is full.
int WRITER::WriteUnitBirth(UNIT_KIND kind, const UNIT_SAMPLE& unit) {
    if (!IsOpen())
        return -1;
    // The first birth of any kind makes the table for all of them; until then Unit and
    // UnitRecorded find it null.
    if (!units_)
        units_ = std::make_unique<UNIT_COPIES[]>(static_cast<std::size_t>(kUnitKinds) * kUnitNumbers);
    UNIT_COPIES* table = &units_[static_cast<int>(kind) * kUnitNumbers];
    int number = 0;
    while (number < kUnitNumbers && table[number].used) ++number;
    if (number == kUnitNumbers)
        return -1;
    UNIT_COPIES& copies = table[number];
    copies = UNIT_COPIES{};
    copies.used = true;
    // No heading of length 1 is near -1 on all three axes, so WriteUnitState below sees a change
    // and writes the turn start pose, which gives the unit its starting place. The speed is taken
    // from the sample, so no speed record follows.
    copies.position.fill(-1.0f);
    copies.forward.fill(-1.0f);
    copies.speed = unit.speed;
    std::uint8_t r[8] = {UnitOpcodes(kind).birth, static_cast<std::uint8_t>(number),
                         static_cast<std::uint8_t>(unit.typeId),
                         static_cast<std::uint8_t>((unit.objectFlag ? 1 : 0) | (unit.camp & 15) << 4)};
    PutF32(r + 4, unit.speed);
    Write(r);
    WriteUnitState(kind, number, unit, false);
    return number;
}

// Writes at most one record for the pose and one for the speed. all forces the pose part, and on a
// unit not turning that opens a turn; the speed still needs a change.
void WRITER::WriteUnitState(UNIT_KIND kind, int number, const UNIT_SAMPLE& unit, bool all) {
    UNIT_COPIES* copies = Unit(kind, number);
    if (copies == nullptr)
        return;
    const UNIT_OPCODES& op = UnitOpcodes(kind);
    if (all || DirectionChanged(unit.forward, copies->forward)) {
        if (copies->turning) {
            std::array<float, 3> d;
            int step[3];
            // One axis decides for all: steps of 0.4, -1.2 and 3.0 are stored as 40, -120 and 300
            // in 16 bits, because 3.0 does not fit the 8-bit form.
            bool far = false, small = true;
            for (int i = 0; i < 3; ++i) {
                d[i] = unit.position[i] - copies->position[i];
                far = far || std::fabs(d[i]) > 327.65f;
                small = small && std::fabs(d[i]) <= 1.27f;
                step[i] = static_cast<int>(std::lround(d[i] * 100.0f));
            }
            // A jump beyond the 16-bit delta writes no position; the next pose puts it right.
            if (!far) {
                // Sized for the larger form: 2 bytes, 4 for the heading and three 16-bit steps.
                // The 8-bit form fills 9.
                std::uint8_t r[12] = {small ? op.delta8 : op.delta16, static_cast<std::uint8_t>(number)};
                GAME::PackDirection(r + 2, unit.forward.data());
                for (int i = 0; i < 3; ++i) {
                    if (small)
                        r[6 + i] = static_cast<std::uint8_t>(static_cast<std::int8_t>(step[i]));
                    else
                        PutU16(r + 6 + 2 * i, static_cast<std::uint16_t>(static_cast<std::int16_t>(step[i])));
                }
                Write(r);
            }
        } else {
            WriteUnitPose(op.turnStart, number, unit);
            copies->turning = true;
        }
        // Done for a pose, a delta and a far jump alike, so the next delta counts from this
        // sample.
        copies->position = unit.position;
        copies->forward = unit.forward;
    } else if (copies->turning) {
        // The heading has held since the last call, so the turn is over.
        WriteUnitTurnEnd(kind, number, unit);
    } else if (copies->poseTime != 0 && unit.frameTime - copies->poseTime > op.period) {
        // Needs a poseTime, which WriteUnitTurnEnd sets, and more than the kind's own period since
        // then.
        WriteUnitPose(op.periodic, number, unit);
        copies->position = unit.position;
        copies->forward = unit.forward;
        copies->poseTime = unit.frameTime;
    }
    // The record holds the difference: from 5 to 3.5 it stores -1.5. Smaller changes leave the
    // copy alone and so add up.
    if (std::fabs(unit.speed - copies->speed) > 0.001f) {
        std::uint8_t r[6] = {op.speed, static_cast<std::uint8_t>(number)};
        PutF32(r + 2, unit.speed - copies->speed);
        Write(r);
        copies->speed = unit.speed;
    }
}

// The position copy is not updated here: it is used for deltas within a turn, and the pose that
// opens the next turn sets it again.
void WRITER::WriteUnitTurnEnd(UNIT_KIND kind, int number, const UNIT_SAMPLE& unit) {
    UNIT_COPIES* copies = Unit(kind, number);
    if (copies == nullptr)
        return;
    WriteUnitPose(UnitOpcodes(kind).turnEnd, number, unit);
    copies->turning = false;
    copies->poseTime = unit.frameTime;
}

void WRITER::WriteUnitDeath(UNIT_KIND kind, int number, const UNIT_SAMPLE& unit, bool write) {
    UNIT_COPIES* copies = Unit(kind, number);
    if (copies == nullptr)
        return;
    // A turning unit is closed by its end pose, any other by a full state. With write false the
    // number is freed and nothing is written.
    if (write) {
        if (copies->turning)
            WriteUnitTurnEnd(kind, number, unit);
        else
            WriteUnitState(kind, number, unit, true);
        // Repeats the birth record with the turning flag added. The flag is read after the closing
        // record: clear after a turn end, but set after the full state, which has just opened a
        // turn.
        std::uint8_t r[8] = {UnitOpcodes(kind).birth, static_cast<std::uint8_t>(number),
                             static_cast<std::uint8_t>(unit.typeId),
                             static_cast<std::uint8_t>((unit.objectFlag ? 1 : 0) | (copies->turning ? 2 : 0) |
                                                       (unit.camp & 15) << 4)};
        PutF32(r + 4, unit.speed);
        Write(r);
    }
    // Must follow the writes above, which look the unit up through used.
    copies->used = false;
}

}  // namespace FILM
