#pragma once

// LOADOUT_CHOICE: the six packed words of a plane's external stores (rack
// and bomb words of the left wing, centre and right wing), the same layout
// as the flight model's chosen load words, the pilot file's entries and the
// type's maxima. Rack word: bits 0-11 drop-tank fuel (kg), 12-26 rocket
// counts of kinds 1 to 4, 27 the rocket fuse, 28-31 kept. Bomb word: bits
// 0-26 bomb counts of kinds 1 to 6, 28 the delayed bomb fuse (kept), 29 and
// 30 one torpedo of kind 1 or 2, 31 kept.
//
// The values of the loadout lists' elements: a rocket choice (wing kind and
// fuse, centre kind and fuse), a drop-tank choice (wing and centre tank
// capacities) and ORDNANCE_CHOICE_CODE for bombs, torpedoes and cargo.

#include <array>
#include <cstdint>

namespace HQ {

enum LOADOUT_MOUNT { kLeftWing = 0, kCentre = 1, kRightWing = 2 };

namespace LOADOUT_BITS {
constexpr std::uint32_t kTank = 0x00000fff;
constexpr std::uint32_t kRockets = 0x07fff000;            // counts, bits 12-26
constexpr std::uint32_t kRocketFuse = 0x08000000;         // bit 27
constexpr std::uint32_t kRocketFields = 0x0ffff000;       // counts and fuse, bits 12-27
constexpr std::uint32_t kBombs = 0x07ffffff;              // counts, bits 0-26
constexpr std::uint32_t kBombFields = 0x0fffffff;         // bits 0-27
constexpr std::uint32_t kDelayFuse = 0x10000000;          // bit 28
constexpr std::uint32_t kTorpedoes = 0x60000000;          // bits 29 and 30
constexpr std::uint32_t kTop = 0x80000000;                // bit 31
constexpr std::uint32_t kOrdnance = kBombs | kTorpedoes;  // what the bombs box loads
constexpr std::uint32_t kOrdnanceFields = kBombFields | kTorpedoes;
}  // namespace LOADOUT_BITS

struct LOADOUT_CHOICE {
    std::array<std::uint32_t, 6> words = {};

    std::uint32_t& Rack(int mount) { return words[static_cast<std::size_t>(2 * mount)]; }
    std::uint32_t& Bombs(int mount) { return words[static_cast<std::size_t>(2 * mount + 1)]; }
    std::uint32_t Rack(int mount) const { return words[static_cast<std::size_t>(2 * mount)]; }
    std::uint32_t Bombs(int mount) const { return words[static_cast<std::size_t>(2 * mount + 1)]; }

    // Rocket kind 1..4 of a rack word, bomb kind 1..6 of a bomb word.
    static unsigned RocketCount(std::uint32_t rack, int kind);
    static std::uint32_t WithRocketCount(std::uint32_t rack, int kind, unsigned count);
    // The bits of one rocket or bomb kind's field.
    static std::uint32_t RocketField(int kind);
    static std::uint32_t BombField(int kind);
    static unsigned BombCount(std::uint32_t bombs, int kind);
    static std::uint32_t WithBombCount(std::uint32_t bombs, int kind, unsigned count);
    // Torpedo kind 1 or 2 (bit 28 + kind).
    static std::uint32_t TorpedoBit(int kind) { return 1u << (28 + kind); }
    static unsigned Tank(std::uint32_t rack) { return rack & LOADOUT_BITS::kTank; }
    static bool HoldsRockets(std::uint32_t rack) { return (rack & LOADOUT_BITS::kRockets) != 0; }
    static bool HoldsBombs(std::uint32_t bombs) { return (bombs & LOADOUT_BITS::kBombs) != 0; }
    static bool HoldsTorpedo(std::uint32_t bombs) { return (bombs & LOADOUT_BITS::kTorpedoes) != 0; }
};

// A rocket list element's value: bits 24-31 wing kind (0 none), 16-23 wing
// fuse, 8-15 centre kind, 0-7 centre fuse.
struct ROCKET_CHOICE {
    int wingKind = 0, wingFuse = 0, centreKind = 0, centreFuse = 0;
    std::uint32_t Pack() const;
    static ROCKET_CHOICE Unpack(std::uint32_t value);
};

// A drop-tank list element's value: bits 16-31 the wing tank, 0-15 the
// centre tank (kg).
struct TANK_CHOICE {
    unsigned wing = 0, centre = 0;
    std::uint32_t Pack() const { return (wing << 16) | (centre & 0xffffu); }
    static TANK_CHOICE Unpack(std::uint32_t value) { return {value >> 16, value & 0xffffu}; }
};

// A bombs box element's value: bit 31 a cargo choice (bits 0-30 the cargo
// kind 1..9, nothing else); else bits 24-26 the fraction in quarters of the
// full bomb load (2 to 4), 20-23 the wing torpedo kind, 16-19 the centre
// torpedo kind, 8-15 the wing bomb kind, 0-7 the centre bomb kind. 0 is
// the none element.
struct ORDNANCE_CHOICE_CODE {
    static constexpr std::uint32_t kCargoFlag = 0x80000000u;
    int cargoKind = 0;  // not 0: a cargo choice
    int fraction = 4;
    int wingTorpedo = 0, centreTorpedo = 0, wingBomb = 0, centreBomb = 0;

    static ORDNANCE_CHOICE_CODE Cargo(int kind);
    static ORDNANCE_CHOICE_CODE Ordnance(int wingTorpedo, int centreTorpedo, int wingBomb, int centreBomb,
                                         int fraction);
    std::uint32_t Pack() const;
    static ORDNANCE_CHOICE_CODE Unpack(std::uint32_t value);
};

}  // namespace HQ
