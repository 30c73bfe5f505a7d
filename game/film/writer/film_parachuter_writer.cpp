// The parachuter records of the film writer: birth and death with the
// owner's name, positions and velocities packed as for planes, the state
// and the damage. A delta is measured from the position the film holds
// (the last written one, as the reader adds it up), so small moves add up
// instead of being lost at every frame; whether to write at all goes by the
// move since the previous frame or a new velocity.

#include <cmath>
#include <cstring>

#include "base/packed_positions.h"
#include "film/stream/film_rounding.h"
#include "film/writer/film_vessel_copies.h"

namespace FILM {

namespace {

int Round(float value) {
    // Rounds to nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(value));
}

int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

bool Beyond(const std::array<float, 3>& d, float limit) {
    // One axis past the limit is enough; a move of exactly the limit still fits.
    return std::fabs(d[0]) > limit || std::fabs(d[1]) > limit || std::fabs(d[2]) > limit;
}

}  // namespace

bool WRITER::ParachuterRecorded(int number) const {
    // The range is tested before the number is used as an index, and the copies may not exist yet.
    return number >= 0 && number < kParachuterNumbers && vessels_ && vessels_->parachuters[number].used;
}

int WRITER::WriteParachuterBirth(const PARACHUTER_SAMPLE& parachuter) {
    if (!IsOpen())
        return -1;
    VESSEL_COPIES& vessels = Vessels();
    // Number 0 is kept for the player's own parachuter. Others search from 1 and are refused when
    // those are taken, even if 0 is free.
    int number = parachuter.playerOwn ? 0 : 1;
    while (number < kParachuterNumbers && vessels.parachuters[number].used) ++number;
    if (number == kParachuterNumbers)
        return -1;
    auto& copies = vessels.parachuters[number];
    // Clears what the number's previous holder left, so the new deltas do not start from its
    // values.
    copies = VESSEL_COPIES::PARACHUTER{};
    copies.used = true;
    copies.previous = parachuter.position;
    copies.written = parachuter.position;
    copies.strength = Clamp(Round(parachuter.strength), 0, 255);
    const std::size_t name = strnlen(parachuter.ownerName.c_str(), 31);
    // The length byte is also the offset of its own copy at the end: a 5-letter name gives 20,
    // with the name at 14 to 18, the zero at 19 and 20 again at offset 20. The cut at 31
    // characters keeps the last offset at 46, inside the array.
    std::uint8_t r[48] = {55, Byte(15 + static_cast<int>(name)), Byte(number)};
    GAME::PackPositionFine(r + 3, parachuter.position.data());
    r[12] = Byte((parachuter.camp & 15) | (parachuter.kind & 15) << 4);
    r[13] = Byte(copies.strength);
    std::memcpy(r + 14, parachuter.ownerName.data(), name);
    r[14 + name] = 0;
    r[15 + name] = r[1];
    Write(r);
    // Needs the used flag set above, or the call would return at once.
    WriteParachuterState(number, parachuter, false);
    return number;
}

void WRITER::WriteParachuterPosition(int n, const PARACHUTER_SAMPLE& parachuter, bool all) {
    auto& copies = vessels_->parachuters[n];
    const std::array<float, 3>& p = parachuter.position;
    const bool moved = std::fabs(p[0] - copies.previous[0]) >= 0.00001f ||
                       std::fabs(p[1] - copies.previous[1]) >= 0.00001f ||
                       std::fabs(p[2] - copies.previous[2]) >= 0.00001f;
    copies.previous = p;
    // Measured from the written position, not the previous one. A drift of 0.004 a frame rounds to
    // no step at first, but at 0.008 it becomes a step of 0.01.
    const std::array<float, 3> d = {p[0] - copies.written[0], p[1] - copies.written[1],
                                    p[2] - copies.written[2]};
    // The stored state must still be the old one here for the change to show, which is why
    // WriteParachuterState writes the position before the state.
    const bool second = all || (parachuter.state != copies.state &&
                                (parachuter.state == 3 || parachuter.state == 4 || parachuter.state == 6));
    const std::array<float, 3>& v = second ? parachuter.secondVelocity : parachuter.velocity;
    const int a = Clamp(Round(v[0] * 2.0f), -512, 511);
    const int b = Clamp(Round(v[1] * 4.0f), -1024, 1023);
    const int c = Clamp(Round(v[2] * 2.0f), -512, 511);
    // The low bits are dropped, so only a change of a whole unit of speed counts: a going from 6
    // to 7 is ignored, from 7 to 8 is written.
    const bool velocity = all || (a >> 1) != (copies.velocity[0] >> 1) ||
                          (b >> 2) != (copies.velocity[1] >> 2) || (c >> 1) != (copies.velocity[2] >> 1);
    std::uint8_t orientation[9];
    GAME::PackOrientation(orientation, parachuter.forward.data(), parachuter.up.data());
    std::uint8_t r[24] = {0, Byte(n)};
    // At 100 steps to the unit, 327.65 keeps a step within a signed 16-bit value and 1.27 within a
    // signed byte.
    const bool absolute = Beyond(d, 327.65f);
    const bool large = Beyond(d, 1.27f);
    // A new velocity is written even without a move, so the film has it.
    if (!absolute && !large && !moved && !velocity)
        return;
    // Stored only when written, so slow changes are compared with what the film holds and add up
    // until they count.
    if (velocity)
        copies.velocity = {a, b, c};
    if (absolute) {
        // The two absolute records order their parts differently: 62 has the position before the
        // orientation, 57 after it.
        r[0] = velocity ? 62 : 57;
        if (velocity) {
            GAME::PackPositionFine(r + 2, p.data());
            std::memcpy(r + 11, orientation, 9);
            PutU32(r + 20, VelocityWord(a, b, c));
        } else {
            std::memcpy(r + 2, orientation, 9);
            GAME::PackPositionFine(r + 11, p.data());
        }
        Write(r);
        // The position is unpacked again from the record, so the next delta starts from the packed
        // value, rounding included.
        GAME::UnpackPositionFine(r + (velocity ? 2 : 11), copies.written.data());
        return;
    }
    std::memcpy(r + 2, orientation, 9);
    int step[3];
    for (int i = 0; i < 3; ++i) {
        step[i] = Round(d[i] * 100.0f);
        // Advances by the rounded step, not the true move: 1.234 is written as 123 steps, and the
        // remaining 0.004 stays in the next delta.
        copies.written[i] += static_cast<float>(step[i]) * 0.01f;
    }
    if (large) {
        r[0] = velocity ? 61 : 56;
        for (int i = 0; i < 3; ++i) PutU16(r + 11 + 2 * i, static_cast<std::uint16_t>(step[i]));
        if (velocity)
            PutU32(r + 17, VelocityWord(a, b, c));
    } else {
        r[0] = velocity ? 63 : 58;
        for (int i = 0; i < 3; ++i) r[11 + i] = Byte(step[i]);
        if (velocity)
            PutU32(r + 14, VelocityWord(a, b, c));
    }
    Write(r);
}

void WRITER::WriteParachuterState(int number, const PARACHUTER_SAMPLE& parachuter, bool all) {
    if (!ParachuterRecorded(number))
        return;
    auto& copies = vessels_->parachuters[number];
    WriteParachuterPosition(number, parachuter, all);
    const int state = parachuter.state & 15;
    if (all || state != copies.state) {
        // The new state is in the high four bits and the old one in the low four, so 2 to 3 gives
        // 0x32. The marker 0xFF, no state yet, is written as 0.
        const std::uint8_t r[3] = {60, Byte(number),
                                   Byte(state << 4 | (copies.state == 0xFF ? 0 : copies.state))};
        Write(r);
        copies.state = state;
    }
    const int strength = Clamp(Round(parachuter.strength), 0, 255);
    if (strength != copies.strength) {
        // The record holds old minus new, so a fall from 200 to 180 is written as 20.
        const std::uint8_t r[3] = {59, Byte(number), Byte(copies.strength - strength)};
        Write(r);
        copies.strength = strength;
    }
}

void WRITER::WriteParachuterDeath(int number, const PARACHUTER_SAMPLE& parachuter, bool write) {
    if (!ParachuterRecorded(number))
        return;
    auto& copies = vessels_->parachuters[number];
    if (write) {
        // Forces out the last velocity and state, and must come first because it also updates the
        // strength used in the record below.
        WriteParachuterState(number, parachuter, true);
        const std::size_t name = strnlen(parachuter.ownerName.c_str(), 31);
        std::uint8_t r[48] = {55, Byte(15 + static_cast<int>(name)), Byte(number)};
        GAME::PackPositionFine(r + 3, parachuter.position.data());
        r[12] = Byte((parachuter.camp & 15) | (parachuter.kind & 15) << 4);
        r[13] = Byte(copies.strength);
        std::memcpy(r + 14, parachuter.ownerName.data(), name);
        r[15 + name] = r[1];
        Write(r);
    }
    // The number is freed even when no record is written, so a later birth can take it.
    copies.used = false;
}

}  // namespace FILM
