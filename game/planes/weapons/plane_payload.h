#pragma once

// The visual payload slots of a plane: which bomb, rocket, drop tank or
// torpedo still hangs on which station of its three hardpoint groups (0
// the first wing, 1 the fuselage, 2 the second wing), and the 32-bit
// payload summary its network state and films carry.
//
// A slot (PLOAD) is one kind byte: 255 empty; for bombs, rockets and
// torpedoes the class in the high nibble and the country in the low one;
// for a drop tank bit 6 the tank class (0 class 1, 1 class 2) and bits
// 0..5 the type's tank key.

#include <cstdint>

namespace PLANES {

namespace PLOAD {
enum KIND : std::uint8_t { kBomb, kRocket, kDropTank, kTorpedo };
inline constexpr std::uint8_t kEmpty = 255;
// The slot byte of a class and country of the kind; empty for a class out
// of the kind's range (bombs 1..6, rockets 1..4, tanks and torpedoes 1..2);
// a country out of range (above 15, a tank key above 63, negative) is 0.
std::uint8_t Set(KIND kind, int storeClass, int country);
// -1 for an empty slot.
int GetClass(KIND kind, std::uint8_t slot);
// 0 for an empty slot.
int GetCountry(KIND kind, std::uint8_t slot);
}  // namespace PLOAD

// One group: 6 bomb stations, 12 rocket stations, a drop tank, a torpedo.
struct PAYLOAD_GROUP {
    static constexpr int kBombStations = 6;
    static constexpr int kRocketStations = 12;
    std::uint8_t bombs[kBombStations];
    std::uint8_t rockets[kRocketStations];
    std::uint8_t dropTank;
    std::uint8_t torpedo;
    // What the last fill mounted: the bombs of the group and the parity byte.
    int mountedBombs;
    int stationParity;
    PAYLOAD_GROUP() { Clear(); }
    // A wing group's released bombs sit 0.2 toward the fuselage when more
    // than one bomb was mounted against the parity of its stations.
    bool ShiftsReleasedBombs() const {
        return mountedBombs > 1 && stationParity != 0 && (stationParity & 1) != (mountedBombs & 1);
    }
    bool HasBombSlot() const;
    void Clear();
    // Fills the slots from the group's carried load words (rack word A,
    // bay word B), the type's maximum rack word, the bomb-station parity
    // byte (0 no rule) and the type's countries of bombs, rockets and
    // torpedoes and its tank key.
    void Fill(std::uint32_t rackWord, std::uint32_t bayWord, std::uint32_t maximumRackWord, int parity,
              const int countries[4]);
    // The highest non-empty slot among the stations of the kind, emptied;
    // empty when none.
    std::uint8_t TakeLast(PLOAD::KIND kind);
};

struct PLANE_PAYLOAD {
    PAYLOAD_GROUP groups[3];
    void Clear() {
        for (PAYLOAD_GROUP& group : groups) group.Clear();
    }
};

// The payload summary from the counts of the three racks (absent racks
// count nothing): byte 0 the fuselage's bombs, byte 1 its rockets (bits
// 0..3), torpedoes (4..6) and whether it carries mass (7); bytes 2 and 3
// the first and second wing: rockets (0..3), bombs or else torpedoes
// (4..6), carries mass (7).
struct RACK_COUNTS {
    bool present = false;
    int bombs = 0, rockets = 0, torpedoes = 0;
    bool mass = false;
};
std::uint32_t PayloadSummary(const RACK_COUNTS racks[3]);

}  // namespace PLANES
