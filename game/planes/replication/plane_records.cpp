// The plane's network records field by field.

#include <algorithm>
#include <cmath>

#include "base/packed_positions.h"
#include "core/base/byte_order.h"
#include "planes/replication/plane_replication.h"

namespace PLANES {

namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Round(float value) {
    return static_cast<int>(std::nearbyint(value));
}

// NaN becomes 0. The bound is applied while the value is still a float, because converting a float
// outside int's range is undefined; an infinity therefore ends at the limit.
int RoundClamped(float value, int limit) {
    if (!(value == value))
        return 0;
    const float bounded = std::clamp(value, -static_cast<float>(limit), static_cast<float>(limit));
    return std::clamp(Round(bounded), -limit, limit);
}

// A signed field of n bits (the value cut to its width) at a shift.
std::uint32_t Field(int value, int bits, int shift) {
    // The width must stay below 32, or the shift is undefined. A value too wide loses its high
    // bits and does not spill into the neighbouring field: 1024 put in 11 bits reads back through
    // SignedField as -1024.
    const std::uint32_t mask = (1u << bits) - 1u;
    return (static_cast<std::uint32_t>(value) & mask) << shift;
}

// Flipping the sign bit and subtracting it extends the sign without a branch: for 11 bits, raw
// 0x7FF becomes 0x3FF, and 1023 - 1024 gives -1.
int SignedField(std::uint32_t word, int bits, int shift) {
    const std::uint32_t mask = (1u << bits) - 1u;
    const std::uint32_t raw = (word >> shift) & mask;
    const std::uint32_t sign = 1u << (bits - 1);
    return static_cast<int>(raw ^ sign) - static_cast<int>(sign);
}

// The same bits without a sign: 11 bits of 0x7FF give 2047. Throttle codes need this reading,
// since those above 1023 carry a meaning of their own.
int UnsignedField(std::uint32_t word, int bits, int shift) {
    return static_cast<int>((word >> shift) & ((1u << bits) - 1u));
}

// Keeps the low 16 bits, so -100 is stored as 0xFF9C; callers bound the value first.
void PutI16(std::uint8_t* p, int value) {
    CORE::StoreLE16(p, static_cast<std::uint32_t>(value) & 0xFFFFu);
}

// The cast through a 16-bit signed type brings the sign back: 0xFF9C gives -100.
int GetI16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(CORE::LoadLE16(p));
}

// Three signed values fill one word as 11, 11 and 10 bits, so the third has half the resolution.
// Inputs must lie in -1..1, because Field cuts a larger product where a clamp would hold it.
std::uint32_t Controls(float a, float b, float c) {
    return Field(Round(a * 1023.0f), 11, 0) | Field(Round(b * 1023.0f), 11, 11) |
           Field(Round(c * 511.0f), 10, 22);
}

// Must mirror the widths, shifts and scales of Controls: a full deflection travels as 1023 (511
// for the third value) and returns as about 1.
void ReadControls(std::uint32_t word, float& a, float& b, float& c) {
    a = static_cast<float>(SignedField(word, 11, 0)) * (1.0f / 1023.0f);
    b = static_cast<float>(SignedField(word, 11, 11)) * (1.0f / 1023.0f);
    c = static_cast<float>(SignedField(word, 10, 22)) * (1.0f / 511.0f);
}

// Takes 24 bytes, eight for each group: the second word of group 2 lands at offset 20.
void WriteRackWords(const std::uint32_t words[3][2], std::uint8_t* out) {
    for (int g = 0; g < 3; ++g)
        for (int w = 0; w < 2; ++w) CORE::StoreLE32(out + 8 * g + 4 * w, words[g][w]);
}

void ReadRackWords(const std::uint8_t* in, std::uint32_t words[3][2]) {
    for (int g = 0; g < 3; ++g)
        for (int w = 0; w < 2; ++w) words[g][w] = CORE::LoadLE32(in + 8 * g + 4 * w);
}

// Cut-code fields of the words at 58 and 62: (code index, bits, word, shift).
struct CUT_FIELD {
    int index, bits, word, shift;
};
// Fields sharing a word must not overlap. Word 0 keeps bits 0-13 for health and vitality, with
// three 6-bit codes above them; word 1 holds 7 + 7 + 7 + 5 + 5 = 31 bits. The widths match the
// largest codes PackNetCuts produces: 127, 63 and 31.
constexpr CUT_FIELD kCutFields[8] = {{0, 7, 1, 0},  {1, 7, 1, 7},  {2, 7, 1, 14}, {3, 6, 0, 14},
                                     {4, 6, 0, 20}, {5, 6, 0, 26}, {6, 5, 1, 21}, {7, 5, 1, 26}};

}  // namespace

// Fills 28 bytes, four of header and 24 of rack words, which the caller must provide.
void WritePlaneCreateRecord(const PLANE_CREATE_RECORD& record, std::uint8_t* out) {
    // Kind in bits 0-3, camp in 4-6, the player's flag in bit 7: kind 3 and camp 2 on a player's
    // plane give 0xA3.
    out[0] = static_cast<std::uint8_t>((record.kind & 15) | ((record.camp & 7) << 4) |
                                       (record.playerPlane ? 0x80 : 0));
    // One byte travels, so only type indices 0 to 255 come back unchanged.
    out[1] = static_cast<std::uint8_t>(record.networkCode);
    out[2] = static_cast<std::uint8_t>((record.realisticLocal ? 1 : 0) | (record.free ? 0x80 : 0));
    out[3] = static_cast<std::uint8_t>(record.cargoKind);
    WriteRackWords(record.rackWords, out + 4);
}

// The checks come before the first assignment, so a rejected record leaves the caller's structure
// untouched. Extra bytes after the record are accepted.
bool ReadPlaneCreateRecord(const std::uint8_t* in, int length, PLANE_CREATE_RECORD& record) {
    if (in == nullptr || length < kPlaneCreateRecordSize)
        return false;
    const int kind = in[0] & 15;
    const int camp = (in[0] >> 4) & 7;
    // The nibble can hold 16 kinds and the three bits 8 camps, so values outside the known ones
    // have to be turned away here.
    if ((kind != kPlaneObjectKind && kind != kGunnerPlaneObjectKind) || camp > kLastCamp)
        return false;
    record.kind = kind;
    record.camp = camp;
    record.playerPlane = (in[0] & 0x80) != 0;
    record.networkCode = in[1];
    record.realisticLocal = (in[2] & 1) != 0;
    record.free = (in[2] & 0x80) != 0;
    record.cargoKind = in[3];
    ReadRackWords(in + 4, record.rackWords);
    return true;
}

// Full throttle is 1023; a throttle above 1 gives a larger code, 1.1 becoming 1125, which
// TakeNetControls takes as the engine's full-throttle setting. The copy also compares its own
// throttle in this form.
int ThrottleCode(float throttle) {
    return Round(throttle * 1023.0f) & 0x7FF;
}

// Writes 74 bytes, or 76 with the gunner's aim. The offsets, shifts and scales are repeated in
// ReadPlaneState, so a change to either must be made in both.
void WritePlaneState(const PLANE_STATE_RECORD& r, bool withGunner, std::uint8_t* out) {
    GAME::PackPositionFine(out, r.position);
    GAME::PackOrientation(out + 9, r.forward, r.up);
    for (int i = 0; i < 3; ++i) {
        // Steps of 0.01 up to 327.67 either way: 123.456 is sent as 12346 and read as 123.46. The
        // rates below use steps of 0.00025 up to 8.19.
        PutI16(out + 18 + 2 * i, RoundClamped(r.velocity[i] * 100.0f, 32767));
        PutI16(out + 24 + 2 * i, RoundClamped(r.rates[i] * 4000.0f, 32760));
    }
    out[30] = static_cast<std::uint8_t>((r.phase & 15) | ((r.enginesRunning & 15) << 4));
    out[31] = static_cast<std::uint8_t>((r.gear & 15) | ((r.flapStage & 15) << 4));
    // The door's state bits 1-2 go where older peers read them; bit 0 goes
    // into the free bit 15 so that a closed door arrives closed.
    const int door = r.cargoDoor & 7;
    // Contact bits fill 0-9 and the service request bit 12. Door state 5 splits into 4, shifted to
    // bit 14, and 1, shifted to bit 15, giving 0xC000.
    CORE::StoreLE16(out + 32,
                    static_cast<std::uint32_t>((r.groundContact & 0x3FF) | (r.serviceRequested ? 0x1000 : 0) |
                                               ((door & 6) << 12) | ((door & 1) << 15)));
    CORE::StoreLE32(out + 34, r.payloadSummary);
    CORE::StoreLE32(out + 38, Controls(r.roll, r.pitch, r.yaw));
    CORE::StoreLE32(out + 42, Controls(r.aileronTrim, r.elevatorTrim, r.rudderTrim));
    // The lever is written in ten bits and read back unsigned, so it must lie in 0..1, unlike the
    // signed controls above.
    CORE::StoreLE32(out + 46, Field(r.throttleCodes[0], 11, 0) | Field(r.throttleCodes[1], 11, 11) |
                                  Field(Round(r.lever * 1023.0f), 10, 22));
    CORE::StoreLE32(out + 50, Field(r.throttleCodes[2], 11, 0) | Field(r.throttleCodes[3], 11, 11) |
                                  (r.firstTrigger ? 1u << 22 : 0u) | (r.secondTrigger ? 1u << 23 : 0u) |
                                  Field(r.canopy, 4, 24) | (r.diveBrakes ? 1u << 28 : 0u) |
                                  (r.groupLeader ? 1u << 29 : 0u) | (r.gunOwnerMode ? 1u << 30 : 0u) |
                                  (r.inClouds ? 1u << 31 : 0u));
    CORE::StoreLE32(out + 54, r.stateWord);
    // Clamping stops a value from wrapping in its seven bits: 130 would otherwise arrive as 2, and
    // -1 as 127.
    std::uint32_t words[2] = {
        Field(std::clamp(r.health, 0, 127), 7, 0) | Field(std::clamp(r.vitality, 0, 127), 7, 7), 0};
    for (const CUT_FIELD& f : kCutFields)
        words[f.word] |= Field(std::clamp(r.cutCodes[f.index], 0, (1 << f.bits) - 1), f.bits, f.shift);
    CORE::StoreLE32(out + 58, words[0]);
    CORE::StoreLE32(out + 62, words[1]);
    // The twelve fire bits are four for engines, four for burning tanks and four for leaking ones;
    // the gunner position has the remaining four, so 15 is the highest that fits.
    CORE::StoreLE16(out + 66,
                    static_cast<std::uint32_t>((r.burning & 0xFFF) | ((r.viewedGunner & 15) << 12)));
    // Nine section bits and, from bit 10, six rack bits; bit 9 stays zero.
    CORE::StoreLE16(out + 68, static_cast<std::uint32_t>((r.cutMask & 0x1FF) | ((r.rackFires & 0x3F) << 10)));
    CORE::StoreLE16(out + 70, r.gunStateMask);
    CORE::StoreLE16(out + 72, r.cargoAmount);
    if (withGunner) {
        out[74] = r.gunDirection[0];
        out[75] = r.gunDirection[1];
    }
}

// The caller's withGunner must agree with the sender's record kind, since it sets the least length
// accepted. A refused record changes nothing in r, and without a gunner r.gunDirection keeps its
// earlier value.
bool ReadPlaneState(const std::uint8_t* in, int length, bool withGunner, PLANE_STATE_RECORD& r) {
    if (in == nullptr || length < (withGunner ? kGunnerPlaneStateRecordSize : kPlaneStateRecordSize))
        return false;
    GAME::UnpackPositionFine(in, r.position);
    GAME::UnpackOrientation(in + 9, r.forward, r.up);
    for (int i = 0; i < 3; ++i) {
        r.velocity[i] = static_cast<float>(GetI16(in + 18 + 2 * i)) * 0.01f;
        r.rates[i] = static_cast<float>(GetI16(in + 24 + 2 * i)) * 0.00025f;
    }
    r.phase = in[30] & 15;
    r.enginesRunning = in[30] >> 4;
    r.gear = in[31] & 15;
    r.flapStage = in[31] >> 4;
    const std::uint32_t contact = CORE::LoadLE16(in + 32);
    r.groundContact = static_cast<int>(contact & 0x3FF);
    r.serviceRequested = (contact & 0x1000) != 0;
    const int door = static_cast<int>(((contact >> 12) & 6) | ((contact >> 15) & 1));
    // A door state of -1 is masked to 7 by the writer and comes back as -1 here, as does 6; the
    // receiver then leaves its door alone.
    r.cargoDoor = door > 5 ? -1 : door;
    r.payloadSummary = CORE::LoadLE32(in + 34);
    ReadControls(CORE::LoadLE32(in + 38), r.roll, r.pitch, r.yaw);
    ReadControls(CORE::LoadLE32(in + 42), r.aileronTrim, r.elevatorTrim, r.rudderTrim);
    const std::uint32_t engines01 = CORE::LoadLE32(in + 46);
    const std::uint32_t engines23 = CORE::LoadLE32(in + 50);
    r.throttleCodes[0] = UnsignedField(engines01, 11, 0);
    r.throttleCodes[1] = UnsignedField(engines01, 11, 11);
    r.lever = static_cast<float>(UnsignedField(engines01, 10, 22)) / 1023.0f;
    r.throttleCodes[2] = UnsignedField(engines23, 11, 0);
    r.throttleCodes[3] = UnsignedField(engines23, 11, 11);
    r.firstTrigger = (engines23 >> 22) & 1;
    r.secondTrigger = (engines23 >> 23) & 1;
    r.canopy = UnsignedField(engines23, 4, 24);
    r.diveBrakes = (engines23 >> 28) & 1;
    r.groupLeader = (engines23 >> 29) & 1;
    r.gunOwnerMode = (engines23 >> 30) & 1;
    r.inClouds = (engines23 >> 31) & 1;
    r.stateWord = CORE::LoadLE32(in + 54);
    const std::uint32_t words[2] = {CORE::LoadLE32(in + 58), CORE::LoadLE32(in + 62)};
    r.health = UnsignedField(words[0], 7, 0);
    r.vitality = UnsignedField(words[0], 7, 7);
    for (const CUT_FIELD& f : kCutFields) r.cutCodes[f.index] = UnsignedField(words[f.word], f.bits, f.shift);
    const std::uint32_t fires = CORE::LoadLE16(in + 66);
    r.burning = static_cast<int>(fires & 0xFFF);
    r.viewedGunner = static_cast<int>(fires >> 12);
    const std::uint32_t cuts = CORE::LoadLE16(in + 68);
    r.cutMask = static_cast<int>(cuts & 0x1FF);
    r.rackFires = static_cast<int>((cuts >> 10) & 0x3F);
    r.gunStateMask = static_cast<std::uint16_t>(CORE::LoadLE16(in + 70));
    r.cargoAmount = static_cast<std::uint16_t>(CORE::LoadLE16(in + 72));
    if (withGunner) {
        r.gunDirection[0] = in[74];
        r.gunDirection[1] = in[75];
    }
    return true;
}

// The message is 39 bytes: code, object number, four fuel amounts, ammunition, 24 bytes of rack
// words and the cargo.
void WriteSupplies(const PLANE_SUPPLIES& s, std::uint8_t* out) {
    out[0] = kSuppliesMessageCode;
    CORE::StoreLE16(out + 1, static_cast<std::uint32_t>(s.objectNumber) & 0xFFFFu);
    // The fourth group travels before the third.
    const int order[4] = {0, 1, 3, 2};
    // Fuel travels in steps of 0.05 up to 3276.75; a negative amount becomes 0.
    for (int i = 0; i < 4; ++i)
        CORE::StoreLE16(out + 3 + 2 * i, static_cast<std::uint32_t>(
                                             std::clamp(Round(s.fuelGroups[order[i]] * 20.0f), 0, 0xFFFF)));
    // Ammunition has finer steps of 0.02, and so a lower ceiling of 1310.7.
    CORE::StoreLE16(out + 11,
                    static_cast<std::uint32_t>(std::clamp(Round(s.ammunitionMass * 50.0f), 0, 0xFFFF)));
    WriteRackWords(s.rackWords, out + 13);
    CORE::StoreLE16(out + 37, s.cargoAmount);
}

// Length and message code are checked before s is touched, so a false return leaves it as it was.
bool ReadSupplies(const std::uint8_t* in, int length, PLANE_SUPPLIES& s) {
    if (in == nullptr || length < kSuppliesMessageSize || in[0] != kSuppliesMessageCode)
        return false;
    s.objectNumber = static_cast<int>(CORE::LoadLE16(in + 1));
    // Swapping the last two is its own inverse, so the writer's table serves unchanged for
    // reading.
    const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i)
        s.fuelGroups[order[i]] = static_cast<float>(CORE::LoadLE16(in + 3 + 2 * i)) * 0.05f;
    s.ammunitionMass = static_cast<float>(CORE::LoadLE16(in + 11)) * 0.02f;
    ReadRackWords(in + 13, s.rackWords);
    s.cargoAmount = static_cast<std::uint16_t>(CORE::LoadLE16(in + 37));
    return true;
}

}  // namespace PLANES
