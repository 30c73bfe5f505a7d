/*
 * Reads and writes the small counters packed into rack and bomb words, and converts list choices
 * to and from a single 32-bit value. The count functions look a kind up in a table of bit fields
 * and share the same get, set and mask helpers. They return a new word and leave the given one
 * unchanged, so a caller has to store the result. Each Pack has an Unpack that must keep the same
 * bit layout, because list rows are found by comparing packed values.
 */
#include "hq/arming/loadout_choice.h"

namespace HQ {

namespace {

// A run of width bits starting at bit shift; the mask arithmetic needs a width below 32.
struct FIELD {
    int shift, width;
};
// Indexed by kind - 1. The width sets the largest count: rocket kind 1 has 5 bits and holds up to
// 31, kind 4 has 3 bits and holds up to 7.
constexpr FIELD kRocketFields[4] = {{12, 5}, {17, 4}, {21, 3}, {24, 3}};
constexpr FIELD kBombFields[6] = {{0, 7}, {7, 6}, {13, 5}, {18, 4}, {22, 3}, {25, 2}};

std::uint32_t Mask(FIELD f) {
    // For shift 12 and width 5 this is 31 << 12, or 0x1f000.
    return ((1u << f.width) - 1u) << f.shift;
}

unsigned Get(std::uint32_t word, FIELD f) {
    return (word & Mask(f)) >> f.shift;
}

// A count too large for its field is held at the maximum, so 20 in a 4-bit field becomes 15.
// Unchecked, its upper bits would spill into the next kind's count.
std::uint32_t Set(std::uint32_t word, FIELD f, unsigned count) {
    const unsigned top = (1u << f.width) - 1u;
    return (word & ~Mask(f)) | ((count < top ? count : top) << f.shift);
}

bool RocketKind(int kind) {
    return kind >= 1 && kind <= 4;
}
bool BombKind(int kind) {
    return kind >= 1 && kind <= 6;
}

}  // namespace

// The kind is checked before it indexes the table; an unknown kind, 0 included, counts as no
// rockets.
unsigned LOADOUT_CHOICE::RocketCount(std::uint32_t rack, int kind) {
    return RocketKind(kind) ? Get(rack, kRocketFields[kind - 1]) : 0;
}

std::uint32_t LOADOUT_CHOICE::WithRocketCount(std::uint32_t rack, int kind, unsigned count) {
    return RocketKind(kind) ? Set(rack, kRocketFields[kind - 1], count) : rack;
}

std::uint32_t LOADOUT_CHOICE::RocketField(int kind) {
    return RocketKind(kind) ? Mask(kRocketFields[kind - 1]) : 0;
}

std::uint32_t LOADOUT_CHOICE::BombField(int kind) {
    return BombKind(kind) ? Mask(kBombFields[kind - 1]) : 0;
}

unsigned LOADOUT_CHOICE::BombCount(std::uint32_t bombs, int kind) {
    return BombKind(kind) ? Get(bombs, kBombFields[kind - 1]) : 0;
}

std::uint32_t LOADOUT_CHOICE::WithBombCount(std::uint32_t bombs, int kind, unsigned count) {
    return BombKind(kind) ? Set(bombs, kBombFields[kind - 1], count) : bombs;
}

// Wing kind 2 with fuse 1 and centre kind 3 with fuse 0 pack to 0x02010300. Each part keeps only
// its low 8 bits, so a larger or negative number does not come back as it was.
std::uint32_t ROCKET_CHOICE::Pack() const {
    const auto byte = [](int v) { return static_cast<std::uint32_t>(v) & 0xffu; };
    return (byte(wingKind) << 24) | (byte(wingFuse) << 16) | (byte(centreKind) << 8) | byte(centreFuse);
}

ROCKET_CHOICE ROCKET_CHOICE::Unpack(std::uint32_t value) {
    return {static_cast<int>(value >> 24), static_cast<int>((value >> 16) & 0xffu),
            static_cast<int>((value >> 8) & 0xffu), static_cast<int>(value & 0xffu)};
}

ORDNANCE_CHOICE_CODE ORDNANCE_CHOICE_CODE::Cargo(int kind) {
    ORDNANCE_CHOICE_CODE code;
    code.cargoKind = kind;
    code.fraction = 0;
    return code;
}

ORDNANCE_CHOICE_CODE ORDNANCE_CHOICE_CODE::Ordnance(int wingTorpedo, int centreTorpedo, int wingBomb,
                                                    int centreBomb, int fraction) {
    ORDNANCE_CHOICE_CODE code;
    code.wingTorpedo = wingTorpedo;
    code.centreTorpedo = centreTorpedo;
    code.wingBomb = wingBomb;
    code.centreBomb = centreBomb;
    code.fraction = fraction;
    return code;
}

// A cargo kind takes precedence and the ordnance parts are dropped. Otherwise fraction 4 with wing
// bomb kind 3 gives 0x04000300, and bit 31 stays clear because the fraction ends at bit 26. The
// fraction counts even with no stores: only fraction 0 with every kind 0 packs to 0.
std::uint32_t ORDNANCE_CHOICE_CODE::Pack() const {
    if (cargoKind != 0)
        return kCargoFlag | (static_cast<std::uint32_t>(cargoKind) & ~kCargoFlag);
    const auto bits = [](int v, std::uint32_t mask) { return static_cast<std::uint32_t>(v) & mask; };
    return (bits(fraction, 7) << 24) | (bits(wingTorpedo, 15) << 20) | (bits(centreTorpedo, 15) << 16) |
           (bits(wingBomb, 0xff) << 8) | bits(centreBomb, 0xff);
}

ORDNANCE_CHOICE_CODE ORDNANCE_CHOICE_CODE::Unpack(std::uint32_t value) {
    if ((value & kCargoFlag) != 0)
        return Cargo(static_cast<int>(value & ~kCargoFlag));
    return Ordnance(static_cast<int>((value >> 20) & 15u), static_cast<int>((value >> 16) & 15u),
                    static_cast<int>((value >> 8) & 0xffu), static_cast<int>(value & 0xffu),
                    static_cast<int>((value >> 24) & 7u));
}

}  // namespace HQ
