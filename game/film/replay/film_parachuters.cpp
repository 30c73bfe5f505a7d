/*
 * Applies the parachuter and train records to the replay, keeping per number only what later
 * records build on: position, state and strength for parachuters, motion, damage bits and car
 * count for trains. In both classes Handle returns false only for an opcode it does not own; a
 * short record or an unknown number is consumed without effect. Birth and death share one opcode,
 * and the born_ bit decides which is meant, so the same record creates or destroys in either
 * playing direction. Relative records change sign backwards, so they must be applied in film
 * order.
 */
#include "film/replay/film_parachuters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/packed_positions.h"
#include "film/reader/film_replay.h"
#include "film/replay/film_plane_track.h"
#include "film/stream/film_records.h"

namespace FILM {

namespace {

// The minimum size for opcodes 56 to 63, and 0 for others, which Handle takes as not its own.
std::size_t ParachuterSize(std::uint8_t opcode) {
    static constexpr std::uint8_t kSizes[] = {17, 20, 14, 3, 3, 21, 24, 18};
    return opcode >= 56 && opcode <= 63 ? kSizes[opcode - 56] : 0;
}

}  // namespace

bool FILM_PARACHUTERS::Handle(std::span<const std::uint8_t> record, bool forward) {
    const std::uint8_t op = record[0];
    if (op == 55) {
        // L is at least 15: the fixed fields and the name's zero.
        if (record.size() >= 16 && record[1] >= 15 && record[2] < kParachuterNumbers)
            BirthOrDeath(record);
        return true;
    }
    const std::size_t size = ParachuterSize(op);
    if (size == 0)
        return false;
    if (record.size() < size)
        return true;
    const int n = record[1];
    if (!Exists(n))
        return true;
    PARACHUTER& parachuter = state_[n];
    if (op == 60) {
        // Backwards the state goes back to the old one (none recorded: the new).
        const int now = record[2] >> 4;
        // The high half is the new state and the low half the old one: 0x32 gives 3 forwards and 2
        // backwards, while 0x3F gives 3 both ways.
        const int old = (record[2] & 15) > 6 ? now : record[2] & 15;
        parachuter.state = forward ? now : old;
        replay_.SetParachuterState(n, parachuter.state, old);
    } else if (op == 59) {
        // The byte is a loss: 30 takes a strength of 100 to 70 forwards and brings it back to 100
        // backwards.
        parachuter.strength += forward ? -record[2] : record[2];
        replay_.SetParachuterStrength(n, parachuter.strength);
    } else {
        Move(record, forward);
    }
    return true;
}

// Byte 12 holds the kind in its high half and the camp in its low half. The caller has checked the
// number, which indexes born_ and state_ here.
void FILM_PARACHUTERS::BirthOrDeath(std::span<const std::uint8_t> record) {
    const int n = record[2];
    if (born_.test(n)) {
        born_.reset(n);
        replay_.DestroyParachuter(n);
        return;
    }
    FILM_REPLAY::PARACHUTER_BIRTH birth;
    birth.number = n;
    GAME::UnpackPositionFine(record.data() + 3, birth.position.data());
    birth.camp = record[12] & 15;
    birth.kind = record[12] >> 4;
    birth.strength = record[13];
    const char* name = reinterpret_cast<const char*>(record.data() + 14);
    // The name lies within L and is at most 31 characters, ended or not.
    birth.name.assign(name, strnlen(name, std::min<std::size_t>(record[1] - 14u, 31)));
    born_.set(n);
    state_[n] = PARACHUTER{birth.position, 0, birth.strength};
    replay_.CreateParachuter(birth);
}

void FILM_PARACHUTERS::Move(std::span<const std::uint8_t> record, bool forward) {
    const std::uint8_t op = record[0];
    const int n = record[1];
    const std::uint8_t* r = record.data();
    PARACHUTER& parachuter = state_[n];
    std::array<float, 3> axisForward{}, axisUp{};
    // Orientation and full position take nine bytes each. 62 has the position first, at 2, and the
    // orientation at 11; the others have the orientation first.
    const std::uint8_t* orientation = op == 62 ? r + 11 : r + 2;
    GAME::UnpackOrientation(orientation, axisForward.data(), axisUp.data());
    // 57 and 62 carry a full position, which is the same in both directions and also ends any
    // rounding error gathered from the steps.
    if (op == 57 || op == 62) {
        GAME::UnpackPositionFine(op == 57 ? r + 11 : r + 2, parachuter.position.data());
    } else {
        const bool small = op == 58 || op == 63;
        // Steps are in hundredths, signed bytes for 58 and 63 and signed words for 56 and 61: a
        // word of 250 moves 2.5 forwards and -2.5 backwards.
        const float sign = forward ? 0.01f : -0.01f;
        for (int i = 0; i < 3; ++i) {
            const int step = small ? static_cast<std::int8_t>(r[11 + i])
                                   : static_cast<std::int16_t>(GetU16(r + 11 + 2 * i));
            parachuter.position[i] += sign * static_cast<float>(step);
        }
    }
    replay_.SetParachuterPose(n, parachuter.position, axisForward, axisUp);
    // The velocity is the last four bytes of 61, 62 and 63; offset 0 means the record has none.
    const int velocityAt = op == 62 ? 20 : op == 61 ? 17 : op == 63 ? 14 : 0;
    if (velocityAt != 0)
        replay_.SetParachuterVelocity(n, VelocityOfWord(GetU32(r + velocityAt)));
}

bool FILM_TRAINS::Handle(std::span<const std::uint8_t> record, bool forward, std::int32_t filmTime) {
    const std::uint8_t op = record[0];
    static constexpr std::uint8_t kSizes[] = {35, 13, 2, 10};
    if (op < 193 || op > 196)
        return false;
    if (record.size() < kSizes[op - 193] || record[1] >= kTrainNumbers)
        return true;
    const int n = record[1];
    if (op == 193) {
        BirthOrDeath(record);
        return true;
    }
    if (!Exists(n))
        return true;
    const std::uint8_t* r = record.data();
    if (op == 194) {
        FILM_REPLAY::TRAIN_TRACK track;
        track.direction = (r[2] & 1) != 0;
        track.segment = GetU16(r + 3);
        track.distance = GetU32(r + 5);
        track.speed = GetF32(r + 9);
        // The flag byte holds one motion for each direction, in bits 1 to 3 and 4 to 6: 0x35 gives
        // direction true, motion 2 forwards and 3 backwards.
        track.motion = forward ? (r[2] >> 1) & 7 : (r[2] >> 4) & 7;
        track.filmTime = filmTime;
        motion_[n] = track.motion;
        replay_.SetTrainTrack(n, track);
    } else if (op == 195) {
        if (forward)
            replay_.StartTrainEffect(n);
    } else {
        // Only cars whose bit changed are reported: going from binary 0101 to 0110 clears car 0,
        // damages car 1 and leaves car 2 alone. The shift stays below 32 because births cap the
        // car count.
        const std::uint32_t set = GetU32(r + 2);
        for (int car = 0; car < cars_[n]; ++car) {
            const std::uint32_t bit = 1u << car;
            if ((set & bit) != (damaged_[n] & bit))
                replay_.SetTrainCarDamaged(n, car, (set & bit) != 0);
        }
        damaged_[n] = set;
    }
    return true;
}

void FILM_TRAINS::BirthOrDeath(std::span<const std::uint8_t> record) {
    const int n = record[1];
    if (born_.test(n)) {
        born_.reset(n);
        replay_.DestroyTrain(n);
        return;
    }
    FILM_REPLAY::TRAIN_BIRTH birth;
    birth.number = n;
    for (int i = 0; i < 4; ++i) birth.track[static_cast<std::size_t>(i)] = GetU32(record.data() + 6 + 4 * i);
    birth.locomotive = record[22];
    // The locomotive leads; the runs fill the rest up to 32 cars.
    int cars = 1;
    // Kinds are at bytes 23 to 28 and counts at 29 to 34. Counts of 20 and 15 become 20 and 11, as
    // the locomotive takes one of the 32 places, and later runs get 0.
    for (int i = 0; i < 6; ++i) {
        const int count = std::min<int>(record[29 + i], kCars - cars);
        birth.runs[static_cast<std::size_t>(i)] = TRAIN_RUN{record[23 + i], count};
        cars += count;
    }
    born_.set(n);
    motion_[n] = 0;
    // Damage starts at zero, so the first 196 record reports each car whose bit is set.
    damaged_[n] = 0;
    cars_[n] = cars;
    replay_.CreateTrain(birth);
}

}  // namespace FILM
