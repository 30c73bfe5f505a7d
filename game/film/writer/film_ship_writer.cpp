// The ship and floating airfield records of the film writer: upright ships
// like ground units (pose at a turn's start and end, deltas while turning,
// a periodic pose), listing ships with their whole orientation, speed,
// damage sections, burning points and destruction, and the airfields
// carried on their decks.

#include <algorithm>
#include <cmath>

#include "base/packed_positions.h"
#include "film/stream/film_rounding.h"
#include "film/writer/film_vessel_copies.h"

namespace FILM {

namespace {

// A difference of exactly the limit still counts as unchanged. The copy holds what was last taken
// as written, so a slow drift adds up against it until it passes the limit.
bool Changed(const std::array<float, 3>& now, const std::array<float, 3>& copy, float limit) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(now[i] - copy[i]) > limit)
            return true;
    return false;
}

// The position step of a delta record: 8-bit when no axis moved more than
// 1.27, 16-bit up to 327.65, none beyond.
enum class STEP { SMALL, LARGE, FAR };
STEP StepOf(const std::array<float, 3>& d) {
    STEP step = STEP::SMALL;
    for (const float v : d) {
        if (std::fabs(v) > 327.65f)
            return STEP::FAR;
        if (std::fabs(v) > 1.27f)
            step = STEP::LARGE;
    }
    return step;
}

// Stores each axis in hundredths, as three signed bytes or three signed 16-bit values. The caller
// must take small from StepOf for the same step, since the casts would wrap a larger one: 0.5 is
// stored as 50 either way, but 2.0 makes 200 and needs 16 bits.
void PutDeltas(std::uint8_t* at, const std::array<float, 3>& d, bool small) {
    for (int i = 0; i < 3; ++i) {
        const int step = static_cast<int>(std::lround(d[i] * 100.0f));
        if (small)
            at[i] = static_cast<std::uint8_t>(static_cast<std::int8_t>(step));
        else
            PutU16(at + 2 * i, static_cast<std::uint16_t>(static_cast<std::int16_t>(step)));
    }
}

// A burning point's strength x 30, at most 255.
std::uint8_t StrengthByte(float strength) {
    // The top is reached at a strength of 8.5 (255); 9 would make 270 and is held at 255, and a
    // negative strength becomes 0 instead of wrapping to a high byte.
    const long value = std::lround(strength * 30.0f);
    return static_cast<std::uint8_t>(value > 255 ? 255 : value < 0 ? 0 : value);
}

// Fills bytes 2 to 11 of a 12-byte record and leaves the opcode and ship number to the caller, so
// records 86 and 87 share one layout.
void PutBurningPoint(std::uint8_t* r, const BURNING_POINT& point) {
    GAME::PackOffsetShort(r + 2, point.point.data());
    GAME::PackDirection(r + 7, point.direction.data());
    r[11] = StrengthByte(point.strength);
}

std::array<float, 3> Minus(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

}  // namespace

// The copies of ships, trains and airfields are made together at the first need. The lookups test
// vessels_ for null instead of calling this, so asking about a vessel allocates nothing.
WRITER::VESSEL_COPIES& WRITER::Vessels() {
    if (!vessels_)
        vessels_ = std::make_unique<VESSEL_COPIES>();
    return *vessels_;
}

// Gives null for a number out of range, before the first vessel, and for a free slot, so a
// non-null result means a ship between its birth and its death.
WRITER::SHIP_COPIES* WRITER::Ship(int number) {
    if (number < 0 || number >= kShipNumbers || !vessels_)
        return nullptr;
    SHIP_COPIES& ship = vessels_->ships[number];
    return ship.used ? &ship : nullptr;
}

bool WRITER::ShipRecorded(int number) const {
    return number >= 0 && number < kShipNumbers && vessels_ && vessels_->ships[number].used;
}

// Writes the pose and leaves the copies alone; each caller brings position, forward, up and the
// turning state up to date itself.
void WRITER::WriteShipPose(std::uint8_t opcode, int number, const SHIP_SAMPLE& ship) {
    std::uint8_t r[13] = {opcode, Byte(number)};
    GAME::PackDirection(r + 2, ship.forward.data());
    GAME::PackPositionCoarse(r + 6, ship.position.data());
    Write(r);
}

// The listing ship's pose: the orientation is packed from both forward and up, which moves the
// position to byte 11 instead of byte 6.
void WRITER::WriteShipOrientationPose(std::uint8_t opcode, int number, const SHIP_SAMPLE& ship) {
    std::uint8_t r[18] = {opcode, Byte(number)};
    GAME::PackOrientation(r + 2, ship.forward.data(), ship.up.data());
    GAME::PackPositionCoarse(r + 11, ship.position.data());
    Write(r);
}

// Takes the lowest free number and returns it for the later calls about this ship, or -1 when the
// writer is not open or all numbers are in use. A number is free again after WriteShipDeath.
int WRITER::WriteShipBirth(const SHIP_SAMPLE& ship) {
    if (!IsOpen())
        return -1;
    VESSEL_COPIES& vessels = Vessels();
    int number = 0;
    while (number < kShipNumbers && vessels.ships[number].used) ++number;
    if (number == kShipNumbers)
        return -1;
    SHIP_COPIES& copies = vessels.ships[number];
    // The slot may still hold the copies of an earlier ship with this number, so they are reset.
    // used has to be set before WriteShipState and WriteRec86, which ignore a ship that is not
    // recorded; taking the speed here keeps record 82 from following at once.
    copies = SHIP_COPIES{};
    copies.used = true;
    copies.speed = ship.speed;
    // The camp goes in the high four bits, so camp 2 gives 0x20. The low bits are zero here; the
    // death record uses bits 0 and 1 for listing and turning.
    std::uint8_t r[8] = {71, Byte(number), Byte(ship.typeId), Byte((ship.camp & 15) << 4)};
    PutF32(r + 4, ship.speed);
    Write(r);
    WriteShipState(number, ship, false);
    for (int i = 0; i < ship.burningCount && i < kShipBurningPoints; ++i) WriteRec86(number, ship.burning[i]);
    // A negative airfield means the ship carries none. The choice between 91 and 88 is the one
    // WriteShipDeath makes between 89 and 90, so the two tests must stay alike.
    if (ship.airfield >= 0 && ship.airfield < kFloatAirfields) {
        if (ship.network || FloatAirfieldOnItsOwn(ship.airfield))
            WriteRec91(number, ship.airfield);
        else
            WriteRec88(number, ship.airfield);
    }
    return number;
}

// Compares the sample with the copies and writes what differs. With all set, the upright pose or
// delta, the flag and the damaged sections are written even if unchanged; the speed and a listing
// ship's orientation still need a change.
void WRITER::WriteShipState(int number, const SHIP_SAMPLE& ship, bool all) {
    SHIP_COPIES* copies = Ship(number);
    if (copies == nullptr)
        return;
    // An upright ship has up[2] near 1. For an up vector of length 1 the limit is a lean of about
    // 3.1 degrees.
    if (std::fabs(1.0f - ship.up[2]) >= 0.0015f)
        WriteShipTilted(number, ship);
    else
        WriteShipUpright(number, ship, all);
    // The record holds the change, not the new speed: from 10 to 12.5 it stores 2.5. The copy
    // moves only with a record, so changes too small to write are kept and add up.
    if (std::fabs(ship.speed - copies->speed) > 0.01f) {
        std::uint8_t r[6] = {82, Byte(number)};
        PutF32(r + 2, ship.speed - copies->speed);
        Write(r);
        copies->speed = ship.speed;
    }
    // Bit 1 is the new flag and bit 0 the old, so switching on gives 2, switching off gives 1, and
    // a set flag repeated by all gives 3. The byte must be built before the copy is updated.
    if (all || ship.flag83 != copies->flag83) {
        const std::uint8_t r[3] = {83, Byte(number), Byte((ship.flag83 ? 2 : 0) | (copies->flag83 ? 1 : 0))};
        Write(r);
        copies->flag83 = ship.flag83;
    }
    WriteShipDamage(number, ship, all);
}

// Uses the copies without a null test, as do WriteShipUpright and WriteShipDamage, so it may be
// called only for a recorded ship; WriteShipState has checked that.
void WRITER::WriteShipTilted(int number, const SHIP_SAMPLE& ship) {
    SHIP_COPIES& copies = *Ship(number);
    // The first listing sample writes a whole pose for the later deltas to count from. It also
    // ends a turn in progress without a record 75, so turning is cleared here.
    if (!copies.tilted) {
        WriteShipOrientationPose(76, number, ship);
        copies.tilted = true;
        copies.turning = false;
        copies.position = ship.position;
        copies.forward = ship.forward;
        copies.up = ship.up;
        return;
    }
    const std::array<float, 3> d = Minus(ship.position, copies.position);
    const bool moved = std::fabs(d[0]) >= 0.1f || std::fabs(d[1]) >= 0.1f || std::fabs(d[2]) >= 0.1f;
    const bool turned = Changed(ship.forward, copies.forward, 0.001f) || Changed(ship.up, copies.up, 0.001f);
    if (!moved && !turned)
        return;
    // The opcode tells both choices: 77 and 78 carry the orientation with small or large steps, 79
    // and 80 the steps alone. The array fits the largest, 11 bytes and three 16-bit steps.
    const STEP step = StepOf(d);
    if (step != STEP::FAR) {
        const bool small = step == STEP::SMALL;
        std::uint8_t r[17] = {0, Byte(number)};
        if (turned) {
            r[0] = small ? 77 : 78;
            GAME::PackOrientation(r + 2, ship.forward.data(), ship.up.data());
            PutDeltas(r + 11, d, small);
        } else {
            r[0] = small ? 79 : 80;
            PutDeltas(r + 2, d, small);
        }
        Write(r);
    }
    copies.position = ship.position;
    // Without a turn the orientation copies stay at their old values, so a slow roll adds up until
    // it passes the limit.
    if (turned) {
        copies.forward = ship.forward;
        copies.up = ship.up;
    }
}

// Writes at most one record a call. The order of the tests matters: the end of a list comes first,
// then a change of heading, then the end of a turn, then the periodic pose.
void WRITER::WriteShipUpright(int number, const SHIP_SAMPLE& ship, bool all) {
    SHIP_COPIES& copies = *Ship(number);
    if (copies.tilted) {
        WriteShipTiltEnd(number, ship);
    } else if (all || Changed(ship.forward, copies.forward, 0.001f)) {
        // In a turn each change of heading adds a delta to the last position; the first change
        // writes the whole pose 72 and opens the turn. As all leads here too, it opens a turn even
        // on a ship holding its heading.
        if (copies.turning) {
            const std::array<float, 3> d = Minus(ship.position, copies.position);
            const STEP step = StepOf(d);
            if (step != STEP::FAR) {
                const bool small = step == STEP::SMALL;
                std::uint8_t r[12] = {Byte(small ? 73 : 74), Byte(number)};
                GAME::PackDirection(r + 2, ship.forward.data());
                PutDeltas(r + 6, d, small);
                Write(r);
            }
        } else {
            WriteShipPose(72, number, ship);
            copies.turning = true;
            copies.tilted = false;
        }
        copies.position = ship.position;
        copies.forward = ship.forward;
        copies.up = ship.up;
    } else if (copies.turning) {
        // The heading has held since the last call, so the turn closes with a whole pose.
        WriteShipTurnEnd(number, ship);
    } else if (copies.poseTime != 0 && ship.frameTime - copies.poseTime > 30000) {
        // Reached only when poseTime is set and more than 30000 has passed since: with poseTime
        // 50000, a frameTime of 80000 is too early and 80001 writes.
        WriteShipPose(180, number, ship);
        copies.position = ship.position;
        copies.forward = ship.forward;
        copies.up = ship.up;
        copies.poseTime = ship.frameTime;
    }
}

void WRITER::WriteShipDamage(int number, const SHIP_SAMPLE& ship, bool all) {
    SHIP_COPIES& copies = *Ship(number);
    // Sections beyond kShipSections are left out, which keeps the index into copies.sections in
    // range.
    const int sections = ship.sectionCount < kShipSections ? ship.sectionCount : kShipSections;
    for (int i = 0; i < sections; ++i) {
        const int state = ship.sections[i].state & 15;
        // The new state takes the low four bits and the old one the high four, so a change from 2
        // to 5 gives 0x25. all repeats damaged sections only; a section at 0 is written just when
        // it changed.
        if ((all && state != 0) || state != copies.sections[i]) {
            std::uint8_t r[9] = {84, Byte(number), Byte(i), Byte(state | copies.sections[i] << 4)};
            GAME::PackOffsetShort(r + 4, ship.sections[i].point.data());
            Write(r);
            copies.sections[i] = Byte(state);
        }
    }
    // Record 85 carries no value, only that the state changed, and all does not repeat it.
    if (ship.destroyed != copies.destroyed) {
        const std::uint8_t r[2] = {85, Byte(number)};
        Write(r);
        copies.destroyed = ship.destroyed;
    }
}

// Ends the turn with a whole pose and sets poseTime, from which the periodic pose is counted.
void WRITER::WriteShipTurnEnd(int number, const SHIP_SAMPLE& ship) {
    SHIP_COPIES* copies = Ship(number);
    if (copies == nullptr)
        return;
    WriteShipPose(75, number, ship);
    copies->turning = false;
    copies->tilted = false;
    copies->position = ship.position;
    copies->forward = ship.forward;
    copies->up = ship.up;
    copies->poseTime = ship.frameTime;
}

// Leaves poseTime as it was, unlike WriteShipTurnEnd, so the periodic pose goes on counting from
// the earlier time.
void WRITER::WriteShipTiltEnd(int number, const SHIP_SAMPLE& ship) {
    SHIP_COPIES* copies = Ship(number);
    if (copies == nullptr)
        return;
    WriteShipOrientationPose(81, number, ship);
    copies->turning = false;
    copies->tilted = false;
    copies->position = ship.position;
    copies->forward = ship.forward;
    copies->up = ship.up;
}

// Writes the birth's records in reverse order: airfield, burning points, state, then the make-up
// 71. With write false nothing is written, but the number is freed all the same.
void WRITER::WriteShipDeath(int number, const SHIP_SAMPLE& ship, bool write) {
    SHIP_COPIES* copies = Ship(number);
    if (copies == nullptr)
        return;
    if (write) {
        const int airfield = ship.airfield;
        if (airfield >= 0 && airfield < kFloatAirfields) {
            if (ship.network || FloatAirfieldOnItsOwn(airfield)) {
                WriteRec89(number, airfield);
            } else {
                if (!ship.airfieldFlag)
                    WriteRec92(airfield, false, false);
                WriteRec90(number, airfield);
            }
        }
        for (int i = 0; i < ship.burningCount && i < kShipBurningPoints; ++i) {
            std::uint8_t r[12] = {87, Byte(number)};
            PutBurningPoint(r, ship.burning[i]);
            Write(r);
        }
        // An open list or turn is closed by its end pose alone; otherwise the state is written in
        // full.
        if (copies->tilted)
            WriteShipTiltEnd(number, ship);
        else if (copies->turning)
            WriteShipTurnEnd(number, ship);
        else
            WriteShipState(number, ship, true);
        // The flags are read after the closing records. The two end poses have cleared them, while
        // WriteShipState with all opens a turn on an upright ship, which then shows as 2.
        std::uint8_t r[8] = {
            71, Byte(number), Byte(ship.typeId),
            Byte((copies->tilted ? 1 : 0) | (copies->turning ? 2 : 0) | (ship.camp & 15) << 4)};
        PutF32(r + 4, ship.speed);
        Write(r);
    }
    // Comes last, because the calls above find the ship through used.
    copies->used = false;
}

void WRITER::WriteRec86(int number, const BURNING_POINT& point) {
    if (!ShipRecorded(number))
        return;
    std::uint8_t r[12] = {86, Byte(number)};
    PutBurningPoint(r, point);
    Write(r);
}

void WRITER::WriteShipAirfield(std::uint8_t opcode, int number, int airfield) {
    const std::uint8_t r[3] = {opcode, Byte(number), Byte(airfield)};
    Write(r);
}

// Putting an airfield on a ship is written once; taking it off only while
// the writer has it on that ship.
void WRITER::WriteRec88(int number, int airfield) {
    // airfieldShip holds the ship each airfield is on. Repeating the same pair writes nothing,
    // while an airfield on another ship is written and moves here.
    if (!ShipRecorded(number) || airfield < 0 || airfield >= kFloatAirfields ||
        vessels_->airfieldShip[airfield] == number)
        return;
    vessels_->airfieldShip[airfield] = number;
    WriteShipAirfield(88, number, airfield);
}

// Shares airfieldShip with WriteRec88, so whichever of the two comes first for a pair keeps the
// other from being written.
void WRITER::WriteRec91(int number, int airfield) {
    if (!ShipRecorded(number) || airfield < 0 || airfield >= kFloatAirfields ||
        vessels_->airfieldShip[airfield] == number)
        return;
    vessels_->airfieldShip[airfield] = number;
    WriteShipAirfield(91, number, airfield);
}

void WRITER::WriteRec89(int number, int airfield) {
    // A negative entry means the airfield is on no ship, so a second removal in a row writes
    // nothing.
    if (!vessels_ || airfield < 0 || airfield >= kFloatAirfields || vessels_->airfieldShip[airfield] < 0)
        return;
    vessels_->airfieldShip[airfield] = -1;
    WriteShipAirfield(89, number, airfield);
}

void WRITER::WriteRec90(int number, int airfield) {
    if (!vessels_ || airfield < 0 || airfield >= kFloatAirfields || vessels_->airfieldShip[airfield] < 0)
        return;
    vessels_->airfieldShip[airfield] = -1;
    WriteShipAirfield(90, number, airfield);
}

// No copy is kept, so the caller supplies the previous state. The new state is bit 0 and the old
// bit 1, the reverse of record 83.
void WRITER::WriteRec92(int airfield, bool usable, bool previous) {
    if (!IsOpen() || airfield < 0 || airfield >= kFloatAirfields)
        return;
    const std::uint8_t r[3] = {92, Byte(airfield), Byte((usable ? 1 : 0) | (previous ? 2 : 0))};
    Write(r);
}

namespace {

// x / 16 as the airfield records keep it: truncated, then shifted arithmetically.
std::uint16_t Sixteenth(float coordinate) {
    // The shift rounds down: 1000.7 gives 62, but -5.5 becomes -5 and then -1, not 0.
    const auto whole = static_cast<std::int32_t>(coordinate);
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(whole >> 4));
}

// The heading byte: the angle x 65520 / 2 pi truncated towards zero, then
// shifted right arithmetically by 8; 256 units make 2 pi x 32768 / 32760.
// Within a quarter turn of north the angle is the sine's arcsine, beyond
// it the full angle (the arcsine there would mirror the heading).
std::uint8_t HeadingByte(float sine, float cosine) {
    constexpr double kUnitsPerRadian = 10427.831871380982;
    // A sine rounded slightly past 1 would make asin return NaN, which has no valid integer
    // conversion.
    const double s = std::clamp(static_cast<double>(sine), -1.0, 1.0);
    // Sine 0.5 with cosine 0.866 is 30 degrees, about 5460 units, byte 21. With cosine -0.866 it
    // is 150 degrees, about 27300 units, byte 106. At -30 degrees the shift gives -22, stored as
    // 234.
    const double angle = cosine >= 0.0f ? std::asin(s) : std::atan2(s, static_cast<double>(cosine));
    const auto units = static_cast<std::int32_t>(angle * kUnitsPerRadian);
    return static_cast<std::uint8_t>((units >> 8) & 0xFF);
}

}  // namespace

void WRITER::WriteFloatAirfield(int airfield, int shipType, int camp, bool usable, const float position[2],
                                float sine, float cosine) {
    if (!IsOpen() || airfield < 0 || airfield >= kFloatAirfields)
        return;
    VESSEL_COPIES& vessels = Vessels();
    // The same record 93 places an airfield and removes it, so each call flips the state: the
    // calls for one airfield must come in pairs, placing first.
    vessels.airfieldOwn[airfield] = !vessels.airfieldOwn[airfield];
    // Removed, it is on no ship either.
    if (!vessels.airfieldOwn[airfield])
        vessels.airfieldShip[airfield] = -1;
    std::uint8_t r[9] = {93, Byte(airfield), Byte(shipType), Byte((camp & 7) | (usable ? 8 : 0))};
    PutU16(r + 4, Sixteenth(position[0]));
    PutU16(r + 6, Sixteenth(position[1]));
    r[8] = HeadingByte(sine, cosine);
    Write(r);
}

void WRITER::WriteFloatAirfield(const FLOAT_AIRFIELD_SAMPLE& airfield) {
    WriteFloatAirfield(airfield.id, airfield.shipType, airfield.camp, airfield.usable,
                       airfield.position.data(), airfield.sine, airfield.cosine);
}

// Decides which pair of records, 91 and 89 or 88 and 90, a ship's airfield gets. Before the first
// vessel the answer is false.
bool WRITER::FloatAirfieldOnItsOwn(int airfield) const {
    return vessels_ != nullptr && airfield >= 0 && airfield < kFloatAirfields &&
           vessels_->airfieldOwn[airfield];
}

// Takes its values already scaled, unlike WriteFloatAirfield, and keeps the low 16 bits of x16 and
// y16, so -1 is stored as 0xFFFF.
void WRITER::WriteRec94(int airfield, int x16, int y16, int heading) {
    if (!IsOpen() || airfield < 0 || airfield >= kFloatAirfields)
        return;
    std::uint8_t r[7] = {94, Byte(airfield)};
    PutU16(r + 2, static_cast<std::uint16_t>(x16));
    PutU16(r + 4, static_cast<std::uint16_t>(y16));
    r[6] = Byte(heading);
    Write(r);
}

}  // namespace FILM
