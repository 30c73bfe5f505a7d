/*
 * Plays ship and floating airfield records in either direction, keeping the state needed to step
 * back and passing the results on to the replay. Handle checks length and number, then routes by
 * opcode to the pose, section, burning and airfield methods. Ship positions are not kept here:
 * delta records read them from the replay and write them back through Place. A ship and its
 * airfield point at each other, the ship by airfield id and the airfield by ship number, so both
 * ends have to change together.
 */
#include "film/replay/film_ships.h"

#include <cmath>

#include "base/packed_positions.h"
#include "film/reader/film_replay.h"
#include "film/stream/film_records.h"

namespace FILM {

namespace {

// Zero marks an opcode that is not handled here. The table starts at opcode 71, so 84 reads entry
// 13, which is 9 bytes; 180 lies outside it and is answered first.
std::size_t SizeOf(std::uint8_t opcode) {
    static constexpr std::uint8_t kSizes[] = {8, 13, 9, 12, 13, 18, 14, 17, 5, 8, 18, 6,
                                              3, 9,  2, 12, 12, 3,  3,  3,  3, 3, 9,  7};
    if (opcode == 180)
        return 13;
    return opcode >= 71 && opcode <= 94 ? kSizes[opcode - 71] : 0;
}

// Steps are signed hundredths, one byte an axis when small and two otherwise: a small step of 0x9C
// is -100, which takes off 1.0 forwards and adds 1.0 backwards.
void AddDeltas(std::array<float, 3>& position, const std::uint8_t* at, bool small, bool forward) {
    const float sign = forward ? 0.01f : -0.01f;
    for (int i = 0; i < 3; ++i) {
        const int step =
            small ? static_cast<std::int8_t>(at[i]) : static_cast<std::int16_t>(GetU16(at + 2 * i));
        position[i] += sign * static_cast<float>(step);
    }
}

BURNING_POINT PointOf(const std::uint8_t* record) {
    BURNING_POINT point;
    GAME::UnpackOffsetShort(record + 2, point.point.data());
    GAME::UnpackDirection(record + 7, point.direction.data());
    point.strength = static_cast<float>(record[11]) / 30.0f;
    return point;
}

// Compares decoded values within a small tolerance; a difference in any one component of point,
// direction or strength makes the points differ.
bool Same(const BURNING_POINT& a, const BURNING_POINT& b) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a.point[i] - b.point[i]) > 0.00001f ||
            std::fabs(a.direction[i] - b.direction[i]) > 0.00001f)
            return false;
    return std::fabs(a.strength - b.strength) <= 0.00001f;
}

}  // namespace

FILM_SHIPS::FILM_SHIPS(FILM_REPLAY& replay)
    : replay_(replay), state_(std::make_unique<SHIP[]>(kShipNumbers)) {}
FILM_SHIPS::~FILM_SHIPS() = default;

// A missing ship or a section out of range reads as 0, the same as a section in state 0.
int FILM_SHIPS::SectionState(int number, int section) const {
    return Exists(number) && section >= 0 && section < kShipSections ? state_[number].sections[section] : 0;
}

// The record must not be empty, since its opcode is read before any length check. The length check
// then covers the fixed offsets the other methods read.
bool FILM_SHIPS::Handle(RECORD record, bool forward, std::int32_t filmTime) {
    const std::uint8_t op = record[0];
    const std::size_t size = SizeOf(op);
    if (size == 0)
        return false;
    if (record.size() < size)
        return true;
    // Byte 1 of these records is an airfield id, not a ship number, so they must branch off before
    // the ship checks below.
    if (op >= 92 && op <= 94) {
        OwnAirfield(record, forward);
        // Bit 0 holds the state to show forwards, bit 1 the one to show backwards.
        if (op == 92 && AirfieldExists(record[1]))
            replay_.SetFloatAirfieldState(record[1], (record[2] & (forward ? 1 : 2)) != 0);
        return true;
    }
    // A number of 255 names no ship: the table holds 255 entries.
    if (record[1] >= kShipNumbers)
        return true;
    if (op == 71) {
        BirthOrDeath(record);
        return true;
    }
    const int n = record[1];
    if (!Exists(n))
        return true;
    SHIP& ship = state_[n];
    switch (op) {
        case 82: {
            // The record's change is scaled by 0.02 to match the stored distance per 20 ms: a
            // change of 5 becomes 0.1.
            const float change = GetF32(record.data() + 2) * 0.02f;
            ship.speed += forward ? change : -change;
            replay_.SetShipSpeed(n, ship.speed);
            break;
        }
        case 83:
            // The bits lie the other way round from record 92: bit 1 is for forwards, bit 0 for
            // backwards.
            ship.flag83 = (record[2] & (forward ? 2 : 1)) != 0;
            replay_.SetShipFlag(n, ship.flag83);
            break;
        case 84:
            Section(record, forward);
            break;
        case 85:
            if (forward)
                replay_.StartShipDestruction(n);
            break;
        case 86:
        case 87:
            Burning(record, forward);
            break;
        case 88:
        case 89:
        case 90:
        case 91:
            ShipAirfield(record, forward);
            break;
        // What remains here is 72-81 and 180, the pose records.
        default:
            Pose(record, forward, filmTime);
            break;
    }
    return true;
}

// Whether the ship exists decides between birth and death, so the same record works in both
// directions without being told which one is played.
void FILM_SHIPS::BirthOrDeath(RECORD record) {
    const int n = record[1];
    if (Exists(n)) {
        // An airfield still on the ship is taken off it first.
        if (const int id = state_[n].airfield; id >= 0) {
            if (FILM_FLOAT_AF* airfield = airfields_.FindFilmFloatAirfield(id))
                airfield->SetShip(-1);
            replay_.BindFloatAirfield(id, -1);
        }
        ships_.reset(n);
        replay_.DestroyShip(n);
        return;
    }
    FILM_REPLAY::SHIP_BIRTH birth;
    birth.number = n;
    birth.typeId = record[2];
    birth.tilted = (record[3] & 1) != 0;
    birth.turning = (record[3] & 2) != 0;
    // The high four bits are the camp: a byte of 0x31 means camp 3, tilted and not turning.
    birth.camp = record[3] >> 4;
    birth.speed = GetF32(record.data() + 4) * 0.02f;
    ships_.set(n);
    // Death leaves the old entry in place, so a birth must clear it, or old burning points,
    // sections and the airfield link would carry over.
    state_[n] = SHIP{};
    state_[n].turning = birth.turning;
    state_[n].tilted = birth.tilted;
    state_[n].speed = birth.speed;
    replay_.CreateShip(birth);
}

void FILM_SHIPS::Place(int n, const std::array<float, 3>& position, bool upright, std::int32_t filmTime) {
    const SHIP& ship = state_[n];
    FILM_REPLAY::SHIP_POSE pose;
    pose.position = position;
    pose.forward = ship.forward;
    // An upright pose sends a vertical up vector but leaves the stored one alone, so a later 79 or
    // 80 still uses the last unpacked tilt.
    pose.up = upright ? std::array<float, 3>{0.0f, 0.0f, 1.0f} : ship.up;
    pose.upright = upright;
    pose.still = ship.turning || ship.tilted;
    replay_.SetShipPose(n, pose, filmTime);
}

void FILM_SHIPS::Pose(RECORD record, bool forward, std::int32_t filmTime) {
    const std::uint8_t op = record[0];
    const int n = record[1];
    SHIP& ship = state_[n];
    const std::uint8_t* r = record.data();
    std::array<float, 3> position{};
    // These records carry a direction alone, so the ship is placed upright. 73 and 74 step from
    // the replay's current position, the others give an absolute one.
    if (op == 72 || op == 73 || op == 74 || op == 75 || op == 180) {
        GAME::UnpackDirection(r + 2, ship.forward.data());
        // 72 starts a turn and 75 ends it; played backwards, 75 is where the turn begins and 72
        // where it is over.
        if (op == 72)
            ship.turning = forward;
        if (op == 75)
            ship.turning = !forward;
        if (op == 73 || op == 74) {
            position = replay_.ShipPosition(n);
            AddDeltas(position, r + 6, op == 73, forward);
        } else {
            GAME::UnpackPositionCoarse(r + 6, position.data());
        }
        Place(n, position, true, filmTime);
        return;
    }
    // 79 and 80 have no orientation, so the ship moves with the forward and up vectors it already
    // holds.
    if (op == 79 || op == 80) {
        position = replay_.ShipPosition(n);
        AddDeltas(position, r + 2, op == 79, forward);
        Place(n, position, false, filmTime);
        return;
    }
    GAME::UnpackOrientation(r + 2, ship.forward.data(), ship.up.data());
    // 76 starts the tilt and 81 ends it, swapped when played backwards. Both give an absolute
    // position and send the stored speed again.
    if (op == 76 || op == 81) {
        ship.tilted = op == 76 ? forward : !forward;
        GAME::UnpackPositionCoarse(r + 11, position.data());
        Place(n, position, false, filmTime);
        replay_.SetShipSpeed(n, ship.speed);
        return;
    }
    // 77 and 78 are left: a new orientation at byte 2, with the deltas after it at byte 11.
    position = replay_.ShipPosition(n);
    AddDeltas(position, r + 11, op == 77, forward);
    Place(n, position, false, filmTime);
}

void FILM_SHIPS::Section(RECORD record, bool forward) {
    const int n = record[1];
    const int index = record[2];
    if (index >= kShipSections)
        return;
    // The new state is in the low four bits and the old in the high four: 0x21 goes from 2 to 1
    // forwards and back to 2 backwards.
    const int now = record[3] & 15;
    const int old = record[3] >> 4;
    std::array<float, 3> point{};
    GAME::UnpackOffsetShort(record.data() + 4, point.data());
    // Forwards the section is first set to the old state without a point, then to the new one at
    // the point, so the replay sees the step from old to new whatever it held before.
    if (forward) {
        replay_.SetShipSection(n, index, old, nullptr, false);
        replay_.SetShipSection(n, index, now, &point, false);
    } else {
        replay_.SetShipSection(n, index, old, &point, true);
    }
    state_[n].sections[index] = static_cast<std::uint8_t>(forward ? now : old);
}

void FILM_SHIPS::AddPoint(int n, const BURNING_POINT& point) {
    SHIP& ship = state_[n];
    // A full list drops the point before the effect is added, so the replay gets no effect that
    // the list could not later take back.
    if (ship.burningCount == kShipBurningPoints)
        return;
    ship.burning[ship.burningCount++] = point;
    replay_.AddShipEffect(n, point);
}

// A burning point that starts (86) is taken back played backwards: the one
// the record names, or the first when none matches and none was re-added.
// The points a ship had at its death (87) come back played backwards.
void FILM_SHIPS::Burning(RECORD record, bool forward) {
    const int n = record[1];
    SHIP& ship = state_[n];
    const BURNING_POINT point = PointOf(record.data());
    if (record[0] == 87) {
        if (!forward) {
            AddPoint(n, point);
            // Once set, the mark stays until the ship is born again. From then on a backwards 86
            // without a match removes nothing.
            ship.readded = true;
        }
        return;
    }
    if (forward) {
        AddPoint(n, point);
        return;
    }
    int found = -1;
    for (int i = 0; i < ship.burningCount && found < 0; ++i)
        if (Same(ship.burning[i], point))
            found = i;
    if (found < 0 && !ship.readded && ship.burningCount > 0)
        found = 0;
    if (found < 0)
        return;
    // The effect must go before the list closes up, since the shift overwrites this entry. With
    // four points and found 1, points 2 and 3 move to 1 and 2.
    replay_.RemoveShipEffect(n, ship.burning[found]);
    for (int i = found; i + 1 < ship.burningCount; ++i) ship.burning[i] = ship.burning[i + 1];
    --ship.burningCount;
}

void FILM_SHIPS::CreateAirfield(int id, int ship, RECORD record, bool forward) {
    FILM_REPLAY::FLOAT_AIRFIELD airfield;
    airfield.id = id;
    airfield.ship = ship;
    // A negative ship means a record 93, which is long enough for these fields; records 88 and 90
    // have 3 bytes and must not be read this far.
    if (ship < 0) {
        airfield.shipType = record[2];
        airfield.camp = record[3] & 7;
        // Coordinates are signed steps of 16: 0xFFFF is -1 and gives -16.
        airfield.x = static_cast<float>(static_cast<std::int16_t>(GetU16(record.data() + 4))) * 16.0f;
        airfield.y = static_cast<float>(static_cast<std::int16_t>(GetU16(record.data() + 6))) * 16.0f;
        airfield.heading = record[8];
        airfields_.Create(
            FILM_FLOAT_AF(id, airfield.camp, airfield.x, airfield.y, airfield.heading, airfield.shipType),
            forward);
    } else {
        airfields_.Create(FILM_FLOAT_AF(id, ship), forward);
    }
    if (ship >= 0)
        state_[ship].airfield = id;
    replay_.CreateFloatAirfield(airfield);
}

void FILM_SHIPS::DestroyAirfield(int id, bool forward) {
    // The ship's link is cleared first, because AirfieldShip can find the ship only while the
    // airfield is still listed.
    if (const int ship = AirfieldShip(id); ship >= 0 && state_[ship].airfield == id)
        state_[ship].airfield = -1;
    airfields_.DestroyFilmFloatAirfield(id, forward);
    replay_.DestroyFloatAirfield(id);
}

// 88/90 make and remove the airfield of an offline ship, 91/89 bind a
// network game's airfield to its ship and free it; backwards the other way.
void FILM_SHIPS::ShipAirfield(RECORD record, bool forward) {
    const int n = record[1];
    const int id = record[2];
    const std::uint8_t op = record[0];
    // True for 88 and 91 played forwards and for 90 and 89 played backwards, so one flag covers
    // both pairs in both directions.
    const bool make = (op == 88 || op == 91) == forward;
    if (op == 88 || op == 90) {
        // Making needs a free id and a ship without an airfield; removing needs the airfield to be
        // on this very ship. Otherwise the record has no effect.
        if (make && !AirfieldExists(id) && state_[n].airfield < 0)
            CreateAirfield(id, n, record, forward);
        else if (!make && AirfieldShip(id) == n)
            DestroyAirfield(id, forward);
        return;
    }
    FILM_FLOAT_AF* airfield = airfields_.FindFilmFloatAirfield(id);
    if (airfield == nullptr)
        return;
    // Both ends must be free before they are bound, which keeps a ship to one airfield and an
    // airfield to one ship.
    if (make && airfield->Ship() < 0 && state_[n].airfield < 0) {
        airfield->SetShip(n);
        state_[n].airfield = id;
        replay_.BindFloatAirfield(id, n);
    } else if (!make && airfield->Ship() == n) {
        airfield->SetShip(-1);
        state_[n].airfield = -1;
        replay_.BindFloatAirfield(id, -1);
    }
}

// 93 makes or removes an airfield recorded on its own, 94 moves it.
void FILM_SHIPS::OwnAirfield(RECORD record, bool forward) {
    const int id = record[1];
    if (record[0] == 93) {
        // As with ships, existence decides whether 93 makes or removes, in either direction.
        if (AirfieldExists(id)) {
            DestroyAirfield(id, forward);
            return;
        }
        CreateAirfield(id, -1, record, forward);
        // Bit 3 of the byte is the starting state; the three bits below it are the camp that
        // CreateAirfield reads.
        replay_.SetFloatAirfieldState(id, (record[3] & 8) != 0);
        return;
    }
    // The pose in 94 is absolute, so direction plays no part. Record 92 also gets here and passes
    // through without effect.
    if (FILM_FLOAT_AF* airfield = airfields_.FindFilmFloatAirfield(id); record[0] == 94 && airfield) {
        const float x = static_cast<float>(static_cast<std::int16_t>(GetU16(record.data() + 2))) * 16.0f;
        const float y = static_cast<float>(static_cast<std::int16_t>(GetU16(record.data() + 4))) * 16.0f;
        airfield->SetPose(x, y, record[6]);
        replay_.SetFloatAirfieldPose(id, x, y, record[6]);
    }
}

}  // namespace FILM
