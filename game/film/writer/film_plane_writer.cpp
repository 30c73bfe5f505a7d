// The plane records of the film writer: film numbers, birth and death, the
// plane events and the per-frame state, each value written only when it
// changed beyond its threshold, with the old value beside it (or its rest
// value first) so that the film plays backwards too.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/packed_positions.h"
#include "film/stream/film_rounding.h"
#include "film/writer/film_plane_copies.h"
#include "film/writer/film_vessel_copies.h"

namespace FILM {

namespace {

// Narrows the rounded result to int for the comparisons, shifts and clamps below. It does not
// bound the value, so callers clamp where a field is narrow.
int Round(float value) {
    return static_cast<int>(RoundHalfAway(value));
}

int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

// Tests each axis on its own, not the distance: a step of 1.2 on all three axes is not beyond
// 1.27, though it is about 2.08 long. That is the right test here because each axis is packed into
// its own field.
bool Beyond(const std::array<float, 3>& d, float limit) {
    return std::fabs(d[0]) > limit || std::fabs(d[1]) > limit || std::fabs(d[2]) > limit;
}

}  // namespace

// Defined here, where the nested copy types are complete: the writer owns its plane copies through
// a unique_ptr, whose destruction needs the full type.
WRITER::WRITER() = default;
WRITER::~WRITER() = default;

// The copies for all plane numbers are allocated together at the first birth. Assigning a fresh
// value wipes what an earlier plane with the same number left behind, so the new plane starts with
// nothing written.
void WRITER::ResetCopies(int number) {
    if (!copies_)
        copies_ = std::make_unique<PLANE_COPIES[]>(kPlanes);
    copies_[number] = PLANE_COPIES{};
}

// Record 12, the same for the birth and the death: the name cut to 31
// characters and a zero, L = 42 + its length.
void WRITER::WriteBirthRecord(int number, const PLANE_SAMPLE& plane) {
    std::uint8_t r[256] = {12};
    const std::size_t name = std::min<std::size_t>(plane.ownerName.size(), 31);
    r[1] = static_cast<std::uint8_t>(42 + name);
    r[2] = Byte(number);
    // Seven bits of type with the player flag on top: type 5 gives 5, or 133 for a player.
    r[3] = static_cast<std::uint8_t>((plane.typeIndex & 0x7F) | (plane.player ? 0x80 : 0));
    // Fixed offsets: nine bytes of position from 4, the 24-byte flight block from 13, the step
    // from 37 and the name from 41.
    GAME::PackPositionFine(r + 4, plane.position.data());
    std::memcpy(r + 13, plane.flightBlock.data(), 24);
    PutU32(r + 37, plane.flightStep);
    std::memcpy(r + 41, plane.ownerName.data(), name);
    r[41 + name] = 0;
    Write(r);
}

// Returns the film number that the other calls take, or -1 when no film is open or no number is
// free.
int WRITER::WritePlaneBirth(const PLANE_SAMPLE& plane) {
    if (!IsOpen())
        return -1;
    // Only a player's search starts at 0, so no other plane ever takes that number. A player who
    // finds 0 in use gets the next free one.
    int number = plane.player ? 0 : 1;
    while (number < kPlanes && planes_[number].used) ++number;
    if (number >= kPlanes)
        return -1;
    // The number must be marked and its copies fresh before the records below, since the deck
    // event and the state both return at once for a plane that is not recorded.
    planes_[number].used = true;
    planes_[number].stored = plane.position;
    ResetCopies(number);

    WriteBirthRecord(number, plane);
    if (plane.camp != plane.defaultCamp) {
        const std::uint8_t camp[3] = {13, Byte(number), Byte(plane.camp)};
        Write(camp);
    }
    if (plane.onDeck && plane.deckAirfield >= 0)
        WriteRec121(plane.deckAirfield, number);
    // Compared with fresh copies rather than written with all, so values mostly go out because
    // they differ from their starting marks. Forced makes a plane on a deck write its position
    // too.
    WritePlaneState(number, plane, false, true);
    copies_[number].lastStep = 0;
    // Puts the reference place far away, so that the next position is more than 327.65 off and
    // goes out absolute: at height 0 the third axis alone differs by 500. With the step cleared as
    // well, the two-step wait does not normally hold that record back.
    planes_[number].stored = {0.0f, 0.0f, -500.0f};
    return number;
}

// Without write the number is only given free and nothing reaches the film. With it the records
// mirror the birth: full state, deck event, camp, then record 12, so that backwards play meets
// them in the order a birth has them.
void WRITER::WritePlaneDeath(int number, const PLANE_SAMPLE& plane, bool write) {
    if (!PlaneRecorded(number))
        return;
    if (write) {
        WritePlaneState(number, plane, true, true);
        if (plane.onDeck && plane.deckAirfield >= 0)
            WriteRec121(plane.deckAirfield, number);
        if (plane.camp != plane.defaultCamp) {
            const std::uint8_t camp[3] = {13, Byte(number), Byte(plane.camp)};
            Write(camp);
        }
    }
    // Cleared only after the state and the deck event, which need the plane still recorded. Record
    // 12 makes no such check and can follow.
    planes_[number].used = false;
    if (write) {
        WriteBirthRecord(number, plane);
    }
}

// Inline: its one caller is the plane state of every frame.
[[gnu::always_inline]] inline void WRITER::WritePosition(int n, const PLANE_SAMPLE& plane, bool all,
                                                         bool forced) {
    PLANE_COPIES& copy = copies_[n];
    std::array<float, 3>& stored = planes_[n].stored;
    // Velocity in halves, quarters and halves, held to signed fields of 10, 11 and 10 bits: the
    // first axis covers -256 to 255.5, the second -256 to 255.75.
    const int a = Clamp(Round(plane.velocity[0] * 2.0f), -512, 511);
    const int b = Clamp(Round(plane.velocity[1] * 4.0f), -1024, 1023);
    const int c = Clamp(Round(plane.velocity[2] * 2.0f), -512, 511);
    const std::array<float, 3> d = {plane.position[0] - stored[0], plane.position[1] - stored[1],
                                    plane.position[2] - stored[2]};
    // Brings the references to this frame. The velocity copy moves only when a velocity was
    // written, so later frames are still compared with what the film holds.
    auto keep = [&](bool velocity) {
        if (velocity)
            copy.velocity = {a, b, c};
        copy.lastStep = plane.flightStep;
        stored = plane.position;
    };
    // On a deck the position is not written here, but the references follow the plane all the
    // same. A forced call passes this by.
    if (!forced && plane.onDeck) {
        keep(true);
        return;
    }
    // The record is made straight in the stream's buffer (see RecordRoom).
    std::uint8_t spare[24];
    std::uint8_t* r = nullptr;
    const auto room = [&](std::uint8_t opcode) {
        r = stream_.RecordRoom(spare, sizeof spare);
        r[0] = opcode;
        r[1] = Byte(n);
    };
    const auto orientation = [&](std::uint8_t* at) {
        GAME::PackOrientation(at, plane.forward.data(), plane.up.data());
    };
    // The shifts drop the fractions, so only a change of whole units counts. On the first axis
    // 100.0 and 100.5 become 200 and 201, both 100 after the shift; 101.0 becomes 202, then 101,
    // and is a change.
    const bool sameVelocity = (a >> 1) == (copy.velocity[0] >> 1) && (b >> 2) == (copy.velocity[1] >> 2) &&
                              (c >> 1) == (copy.velocity[2] >> 1);
    if (!all && sameVelocity) {
        // With the velocity unchanged, a position goes out at most every second flight step.
        if (plane.flightStep - copy.lastStep < 2)
            return;
        // The size of the move picks the record: absolute beyond 327.65, two bytes an axis beyond
        // 1.27, else one byte. In hundredths these limits are 32765 and 127, which just fit signed
        // 16 and 8 bits.
        if (Beyond(d, 327.65f)) {
            room(14);
            GAME::PackPositionFine(r + 2, plane.position.data());
            orientation(r + 11);
        } else if (Beyond(d, 1.27f)) {
            room(95);
            orientation(r + 2);
#pragma GCC unroll 3
            for (int i = 0; i < 3; ++i)
                PutU16(r + 11 + 2 * i, static_cast<std::uint16_t>(Round(d[i] * 100.0f)));
        } else if (std::fabs(d[0]) < 0.01f && std::fabs(d[1]) < 0.01f && std::fabs(d[2]) < 0.01f) {
            // Leaves without keeping anything, so a slow creep adds up against the old place until
            // one axis reaches 0.01 and is written.
            return;
        } else {
            room(96);
            orientation(r + 2);
#pragma GCC unroll 3
            for (int i = 0; i < 3; ++i) r[11 + i] = Byte(Round(d[i] * 100.0f));
        }
        stream_.KeepRecord(r, sizeof spare);
        keep(false);
        return;
    }
    // Zero is the velocity's rest value: record 118 states it before the first record that leaves
    // it, for backwards play. The deck events set the copy to zero, so the next velocity record
    // after them is preceded by it too.
    if (copy.velocity[0] == 0 && copy.velocity[1] == 0 && copy.velocity[2] == 0) {
        const std::uint8_t zero[2] = {118, Byte(n)};
        Write(zero);
    }
    const std::uint32_t word = VelocityWord(a, b, c);
    // The same three sizes of move, now with the velocity word at the end. There is no lower limit
    // here: a velocity change is written even if the plane has not moved. Record 97 is the
    // longest, 2 + 9 + 9 + 4 = 24 bytes, which sets the size of the spare buffer.
    if (Beyond(d, 327.65f)) {
        room(97);
        GAME::PackPositionFine(r + 2, plane.position.data());
        orientation(r + 11);
        PutU32(r + 20, word);
    } else if (Beyond(d, 1.27f)) {
        room(98);
#pragma GCC unroll 3
        for (int i = 0; i < 3; ++i) PutU16(r + 2 + 2 * i, static_cast<std::uint16_t>(Round(d[i] * 100.0f)));
        orientation(r + 8);
        PutU32(r + 17, word);
    } else {
        room(99);
        orientation(r + 2);
#pragma GCC unroll 3
        for (int i = 0; i < 3; ++i) r[11 + i] = Byte(Round(d[i] * 100.0f));
        PutU32(r + 14, word);
    }
    stream_.KeepRecord(r, sizeof spare);
    keep(true);
}

// One record holds all engines, the new values first and then the old ones. Its opcode, 109 to
// 112, tells the number of engines, and its length is 2 + 8 x count, 34 bytes for four.
void WRITER::WriteEngines(int n, const PLANE_SAMPLE& plane, bool all) {
    const int count = plane.engineCount;
    if (count < 1 || count > 4)
        return;
    PLANE_COPIES& copy = copies_[n];
    bool changed = false;
    std::array<std::array<int, 5>, 4> now{};
    for (int e = 0; e < count; ++e) {
        const ENGINE_SAMPLE& engine = plane.engines[e];
        now[e] = {Round(engine.throttle * 100.0f), Round(engine.power * 100.0f), engine.valueC,
                  Round(engine.valueD * 100.0f), engine.state & 7};
        const std::array<int, 5>& old = copy.engines[e];
        // The throttle counts only in steps of four, as the record drops its two low bits: 84 to
        // 87 are the same, 88 is a change. The other values count at any difference.
        changed = changed || (now[e][0] >> 2) != (old[0] >> 2) || now[e][1] != old[1] ||
                  now[e][2] != old[2] || now[e][3] != old[3] || now[e][4] != old[4];
    }
    if (!all && !changed)
        return;
    auto entry = [](std::uint8_t* at, const std::array<int, 5>& v) {
        // The throttle loses its two low bits and moves up one, leaving three bits for the state:
        // throttle 100 with state 3 gives 200 + 3 = 203.
        at[0] = static_cast<std::uint8_t>((v[0] & 0xFC) << 1 | (v[4] & 7));
        at[1] = Byte(v[1]);
        at[2] = Byte(Clamp(v[2], 0, 255));
        at[3] = Byte(v[3]);
    };
    std::uint8_t r[34] = {static_cast<std::uint8_t>(108 + count), Byte(n)};
    for (int e = 0; e < count; ++e) {
        // A throttle copy of -1 marks an engine not yet written; its new values then stand in for
        // the old ones.
        const std::array<int, 5>& old = copy.engines[e][0] == -1 ? now[e] : copy.engines[e];
        entry(r + 2 + 4 * e, now[e]);
        entry(r + 2 + 4 * (count + e), old);
        copy.engines[e] = now[e];
    }
    Write(r);
}

// A value with rest values: when it leaves one of them the rest value is
// written first, so that playing backwards restores it exactly. Inline, as
// the inputs' records come from it nearly every frame.
inline void WRITER::WriteRestValue(std::uint8_t opcode, int n, int value, int& old, int restA, int restB,
                                   int restC, bool all) {
    const std::uint8_t number = Byte(n);
    // With rest values 0, 127 and -127, going from 0 to 40 writes 0 and then 40, while going on
    // from 40 to 50 writes only 50. A value with two rest values passes one of them twice.
    const bool atRest = old == restA || old == restB || old == restC;
    if (all) {
        const std::uint8_t first[3] = {opcode, number, Byte(old)};
        Write(first);
    } else if (value == old) {
        return;
    } else if (atRest) {
        const std::uint8_t first[3] = {opcode, number, Byte(old)};
        Write(first);
    }
    const std::uint8_t second[3] = {opcode, number, Byte(value)};
    Write(second);
    old = value;
}

// The order of the calls is the order of the records: position, status values, inputs, late
// values, surfaces, hit points, gear values. The late values are therefore handled in two parts
// around the surfaces.
void WRITER::WritePlaneState(int n, const PLANE_SAMPLE& plane, bool all, bool forced) {
    if (!PlaneRecorded(n) || !copies_)
        return;
    PLANE_COPIES& copy = copies_[n];
    WritePosition(n, plane, all, forced);
    if (all)
        copy.held.size = 0;
    // A full write does not refresh the held block, so it is emptied first. Otherwise a value
    // going from A to B in a full write and back to A would match the old block, and the return to
    // A would not be written. The next ordinary frame then checks every group again.
    const unsigned changed = all ? ~0u : copy.held.Changed(plane, tickFrame_);
    if ((changed & HELD_VALUES::kStatusChanged) != 0)
        WriteStatusValues(n, plane, all);
        // The inputs move nearly every frame, some of them not at all: the
        // unchanged ones are passed over here. Unrolled, so each record's
        // opcode and length are constants.
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        const int input = Round(plane.inputs[i] * 127.0f);
        if (all || input != copy.inputs[i])
            WriteRestValue(static_cast<std::uint8_t>(137 + i), n, input, copy.inputs[i], 0, 127, -127, all);
    }
    const bool late = (changed & HELD_VALUES::kLateChanged) != 0;
    if (late)
        WriteLateValues(n, plane, all);
    // The surfaces are due only for all, at first, on a change of the state
    // masks or when one of them may move and moved (told here, at once).
    const int masks = plane.surfaceMasks[0] | plane.surfaceMasks[1];
    // The full path sets up the surface copies on first use and writes the mask record. When the
    // masks equal their copy only the deflections can be due, so the branch below goes straight to
    // them.
    if (all || !copy.surfacesSet || masks != copy.masks) {
        WriteSurfaces(n, plane, all);
    } else if (const auto candidates = static_cast<unsigned>(masks & plane.movementMask); candidates != 0) {
        if (const unsigned due = DueSurfaces(plane, copy.deflections, candidates, false); due != 0)
            WriteDueSurfaces(n, plane, due);
    }
    if (late) {
        WriteHitPoints(n, plane, all);
        WriteGearValues(n, plane, all);
    }
}

// The records from the status to record 126, their values before the inputs.
void WRITER::WriteStatusValues(int n, const PLANE_SAMPLE& plane, bool all) {
    PLANE_COPIES& copy = copies_[n];
    const std::uint8_t number = Byte(n);
    const int status = plane.statusCode & 7;
    if (all || status != copy.status || plane.statusFlag != copy.statusFlag) {
        // The new status sits above the old one, three bits each, with the flag in the top bit:
        // from 1 to 2 with the flag set gives 16 + 1 + 128 = 145.
        const int old = copy.status == -1 ? status : copy.status;
        const std::uint8_t r[3] = {100, number, Byte(status << 3 | old | (plane.statusFlag ? 0x80 : 0))};
        Write(r);
        copy.status = status;
        copy.statusFlag = plane.statusFlag;
    }
    if (all || plane.secondStatus != copy.second) {
        // Here the old value comes first; records 101, 103, 115, 116, 117 and 126 put the new one
        // first.
        std::uint8_t r[6] = {192, number};
        PutU16(r + 2, static_cast<std::uint16_t>(copy.second == -1 ? plane.secondStatus : copy.second));
        PutU16(r + 4, static_cast<std::uint16_t>(plane.secondStatus));
        Write(r);
        copy.second = plane.secondStatus;
    }
    if (all || plane.stateBits != copy.stateBits) {
        std::uint8_t r[10] = {101, number};
        PutU32(r + 2, plane.stateBits);
        // The copy is wider than the four bytes written, so -1 can mark that nothing was written
        // yet. The old half is then 0.
        PutU32(r + 6, copy.stateBits == -1 ? 0 : static_cast<std::uint32_t>(copy.stateBits));
        Write(r);
        copy.stateBits = plane.stateBits;
    }
    const auto rest = [&](std::uint8_t opcode, int value, int& old, int restA, int restB, int restC) {
        WriteRestValue(opcode, n, value, old, restA, restB, restC, all);
    };
    rest(102, static_cast<std::uint8_t>(static_cast<int>(plane.lever * 100.0f)), copy.lever, 0, 100, 100);
    if (all || plane.health != copy.health) {
        const std::uint8_t r[4] = {103, number, Byte(plane.health), Byte(copy.health)};
        Write(r);
        copy.health = plane.health;
    }
    const int flag104 = plane.flag104 ? 1 : 0;
    if (all || flag104 != copy.flag104) {
        // New flag in bit 1, old in bit 0: switching on writes 2, switching off writes 1.
        const std::uint8_t r[3] = {104, number, Byte(flag104 << 1 | copy.flag104)};
        Write(r);
        copy.flag104 = flag104;
    }
    // The gear is looked at only on tick frames or in a full write. This is why the held block
    // remembers whether it was kept on a tick: a change first seen between ticks must be looked at
    // again on the next one.
    if ((plane.gearKind == 0 || plane.gearKind == 1) && (all || tickFrame_)) {
        std::array<int, 3> g{};
        bool write = all;
        for (int i = 0; i < 3; ++i) {
            g[i] = Clamp(Round(plane.gear[i] * 255.0f), 0, 255);
            // Moves of up to 4 in 255 are passed over, except on arrival at an end: from 252 to
            // 255 is only 3 but is written, so the gear does not stay just short of its stop.
            write = write || std::abs(g[i] - copy.gear[i]) > 4 ||
                    ((g[i] == 0 || g[i] == 255) && g[i] != copy.gear[i]);
        }
        auto endStop = [](int v) { return v == 0 || v == 255; };
        // Three equal values share the one byte of record 106; unequal ones take record 119 with a
        // byte each.
        if (write && g[0] == g[1] && g[0] == g[2]) {
            if (all || endStop(copy.gear[0])) {
                const std::uint8_t r[3] = {106, number, Byte(copy.gear[0])};
                Write(r);
            }
            const std::uint8_t r[3] = {106, number, Byte(g[0])};
            Write(r);
            copy.gear = g;
        } else if (write) {
            if (all || endStop(copy.gear[0]) || endStop(copy.gear[1]) || endStop(copy.gear[2])) {
                const std::uint8_t r[5] = {119, number, Byte(copy.gear[0]), Byte(copy.gear[1]),
                                           Byte(copy.gear[2])};
                Write(r);
            }
            const std::uint8_t r[5] = {119, number, Byte(g[0]), Byte(g[1]), Byte(g[2])};
            Write(r);
            copy.gear = g;
        }
    }
    if (all || tickFrame_)
        rest(107, Clamp(static_cast<int>(plane.flaps * 255.0f), 0, 255), copy.flaps, 0, 255, 255);
    // Truncated eighths, kept modulo 256: 1.5 gives 12, and 32 comes round to 0.
    const int value108 = static_cast<int>(plane.value108 * 8.0f) & 0xFF;
    if (all || value108 != copy.value108) {
        const std::uint8_t r[3] = {108, number, Byte(value108)};
        Write(r);
        copy.value108 = value108;
    }
    WriteEngines(n, plane, all);
    WriteNibble(114, n, plane.value114, copy.value114, all);
    if (all || plane.partBits != copy.partBits) {
        std::uint8_t r[6] = {115, number};
        PutU16(r + 2, plane.partBits);
        PutU16(r + 4, static_cast<std::uint16_t>(copy.partBits == 0xFFFF ? 0 : copy.partBits));
        Write(r);
        copy.partBits = plane.partBits;
    }
    if (all || plane.state116 != copy.state116) {
        const std::uint8_t r[4] = {116, number, plane.state116,
                                   Byte(copy.state116 == 0xFF ? 0 : copy.state116)};
        Write(r);
        copy.state116 = plane.state116;
    }
    if (all || plane.bays != copy.bays) {
        std::uint8_t r[10] = {117, number};
        PutU32(r + 2, plane.bays);
        // At first the new value also serves as the old one, unlike records 101 and 126, which put
        // 0 there.
        PutU32(r + 6, copy.bays == -1 ? plane.bays : static_cast<std::uint32_t>(copy.bays));
        Write(r);
        copy.bays = plane.bays;
    }
    const int hidden = plane.hidden ? 1 : 0;
    // The copy starts as hidden, so a visible plane gets this record in its first state, with the
    // byte 0 + 1 = 1. A full write repeats it only for a visible plane.
    if (hidden != copy.hidden || (all && hidden == 0)) {
        const std::uint8_t r[3] = {123, number, Byte(hidden << 1 | copy.hidden)};
        Write(r);
        copy.hidden = hidden;
    }
    if (all || plane.value126 != copy.value126) {
        std::uint8_t r[10] = {126, number};
        PutU32(r + 2, plane.value126);
        PutU32(r + 6, copy.value126 == -1 ? 0 : static_cast<std::uint32_t>(copy.value126));
        Write(r);
        copy.value126 = plane.value126;
    }
}

// A value of four bits with the old value beside it (itself at first).
void WRITER::WriteNibble(std::uint8_t opcode, int n, int value, int& old, bool all) {
    // Masked before the compare, so changes above the low four bits do not count. The starting
    // copy 0xFF can equal no masked value, which makes the first one due: 5 is written as 0x55,
    // and a later 9 as 0x95.
    value &= 0x0F;
    if (!all && value == old)
        return;
    const std::uint8_t r[3] = {opcode, Byte(n), Byte(value << 4 | (old == 0xFF ? value : old))};
    Write(r);
    old = value;
}

// The records after the inputs up to the control surfaces: 140 to 143.
void WRITER::WriteLateValues(int n, const PLANE_SAMPLE& plane, bool all) {
    PLANE_COPIES& copy = copies_[n];
    for (int i = 0; i < 2; ++i)
        WriteRestValue(static_cast<std::uint8_t>(140 + i), n, Round(plane.values140[i] * 255.0f),
                       copy.values140[i], 0, 255, 255, all);
    WriteNibble(142, n, plane.value142, copy.value142, all);
    WriteNibble(143, n, plane.value143, copy.value143, all);
}

// The opcode alone: the record names no plane, so there is no number to check.
void WRITER::WriteRec105() {
    const std::uint8_t r[1] = {105};
    Write(r);
}

void WRITER::WriteRec113(int number) {
    if (!PlaneRecorded(number))
        return;
    const std::uint8_t r[2] = {113, Byte(number)};
    Write(r);
}

void WRITER::WriteRec121(int airfield, int number) {
    if (!PlaneRecorded(number))
        return;
    const std::uint8_t r[3] = {121, Byte(airfield), Byte(number)};
    Write(r);
    // The first position after a deck event is absolute.
    planes_[number].stored = {0.0f, 0.0f, -500.0f};
    // The zero velocity makes record 118 precede the next velocity record. The zeroed deck axes
    // make the first real ones due, as a unit vector has at least one component of 0.577 or more;
    // a place within 0.1 of the deck's origin is not written until it moves further.
    PLANE_COPIES& copy = copies_[number];
    copy.velocity = {0, 0, 0};
    copy.lastStep = 0;
    copy.onDeck = true;
    copy.deckPlace = copy.deckForward = copy.deckUp = {0.0f, 0.0f, 0.0f};
}

void WRITER::WriteRec122(int airfield, int number) {
    if (!PlaneRecorded(number))
        return;
    const std::uint8_t r[3] = {122, Byte(airfield), Byte(number)};
    Write(r);
    planes_[number].stored = {0.0f, 0.0f, -500.0f};
    // The same reset as on taking to the deck. The deck place and axes can stay as they are, since
    // the next record 121 zeroes them.
    copies_[number].velocity = {0, 0, 0};
    copies_[number].lastStep = 0;
    copies_[number].onDeck = false;
}

bool WRITER::PlaneOnDeck(int number) const {
    // The order matters: the copies are indexed only once the plane is known to be recorded.
    return PlaneRecorded(number) && copies_[number].onDeck;
}

void WRITER::WriteRec124(int number, const float offset[3]) {
    if (!PlaneRecorded(number))
        return;
    std::uint8_t r[7] = {124, Byte(number)};
    GAME::PackOffsetShort(r + 2, offset);
    Write(r);
}

void WRITER::WriteDeckPassenger(int airfield, int number, const float place[3], const float forward[3],
                                const float up[3]) {
    if (!PlaneRecorded(number))
        return;
    PLANE_COPIES& copy = copies_[number];
    // Record 121 must come before the compares below, because it zeroes the copies they use.
    if (!copy.onDeck)
        WriteRec121(airfield, number);
    const auto moved = [](const std::array<float, 3>& last, const float now[3]) {
        for (int k = 0; k < 3; ++k)
            if (std::fabs(now[k] - last[static_cast<std::size_t>(k)]) > 0.1f)
                return true;
        return false;
    };
    const auto keep = [](std::array<float, 3>& last, const float now[3]) { last = {now[0], now[1], now[2]}; };
    // Measured from the place last written, not from the last frame, so a slow drift is written
    // once it exceeds 0.1 on an axis.
    if (moved(copy.deckPlace, place)) {
        WriteRec124(number, place);
        keep(copy.deckPlace, place);
    }
    // One record holds both axes, so a change in either writes and keeps both.
    if (moved(copy.deckForward, forward) || moved(copy.deckUp, up)) {
        WriteRec125(number, forward, up);
        keep(copy.deckForward, forward);
        keep(copy.deckUp, up);
    }
}

void WRITER::WriteRec125(int number, const float first[3], const float second[3]) {
    if (!PlaneRecorded(number))
        return;
    // Two packed directions of four bytes each follow the two-byte head.
    std::uint8_t r[10] = {125, Byte(number)};
    GAME::PackDirection(r + 2, first);
    GAME::PackDirection(r + 6, second);
    Write(r);
}

}  // namespace FILM
