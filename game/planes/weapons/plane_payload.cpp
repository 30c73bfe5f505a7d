/*
 * Packs a plane's stores into slot bytes, gives them back one at a time as stores leave, and packs
 * rack counts into the 32-bit summary. Fill writes the bytes through PLOAD::Set from the load
 * words, TakeLast empties them from the highest station down, and GetClass and GetCountry decode
 * what it returned. Fill leaves a slot it has no store for as it was, so a group has to be cleared
 * before it is filled again. PayloadSummary stands apart: it reads rack counts and touches no
 * slot.
 */
#include "planes/weapons/plane_payload.h"

#include <cstring>
#include <initializer_list>

#include "flight/stores/bay_or_rack.h"

namespace PLANES {

namespace PLOAD {

// The largest filled bytes are 0x6f (bomb class 6, country 15) and 0x7f (tank class 2, key 63), so
// bit 7 is clear in a filled slot and set in kEmpty. GetClass and GetCountry rely on this to tell
// the two apart.
std::uint8_t Set(KIND kind, int storeClass, int country) {
    if (kind == kDropTank) {
        if (storeClass < 1 || storeClass > 2)
            return kEmpty;
        const int key = country >= 0 && country <= 63 ? country : 0;
        return static_cast<std::uint8_t>((storeClass == 2 ? 0x40 : 0) | key);
    }
    const int limit = kind == kBomb ? 6 : kind == kRocket ? 4 : 2;
    if (storeClass < 1 || storeClass > limit)
        return kEmpty;
    const int c = country >= 0 && country <= 15 ? country : 0;
    return static_cast<std::uint8_t>(storeClass << 4 | c);
}

int GetClass(KIND kind, std::uint8_t slot) {
    if ((slot & 0x80) != 0)
        return -1;
    if (kind == kDropTank)
        return (slot & 0x40) != 0 ? 2 : 1;
    return slot >> 4;
}

int GetCountry(KIND kind, std::uint8_t slot) {
    if ((slot & 0x80) != 0)
        return 0;
    return kind == kDropTank ? slot & 0x3f : slot & 0x0f;
}

}  // namespace PLOAD

void PAYLOAD_GROUP::Clear() {
    std::memset(bombs, PLOAD::kEmpty, sizeof bombs);
    std::memset(rockets, PLOAD::kEmpty, sizeof rockets);
    dropTank = torpedo = PLOAD::kEmpty;
    // The zero parity keeps ShiftsReleasedBombs false until the next fill.
    mountedBombs = stationParity = 0;
}

bool PAYLOAD_GROUP::HasBombSlot() const {
    for (const std::uint8_t slot : bombs)
        if (slot != PLOAD::kEmpty)
            return true;
    return false;
}

namespace {

// The first bomb station: an odd parity byte leaves it free for an even
// count, an even one for an odd count (class 5 moves on by one more).
int BombStart(std::uint32_t bayWord, int parity) {
    // With parity 1, two class 3 bombs start at station 1 and take 1 and 2, while three start at
    // 0. A single bomb or a parity of 0 never shifts the start.
    int s = 0;
    const auto shifted = [parity](unsigned n) {
        return n > 1 && parity != 0 && (parity & 1) != (int(n) & 1);
    };
    if (shifted(RACK_LOAD::BombCount(bayWord, 6)))
        s = 1;
    if (shifted(RACK_LOAD::BombCount(bayWord, 5)))
        ++s;
    // Classes 4 to 1 move the start only when nothing has moved it yet, so together they add at
    // most one.
    for (int kind = 4; kind >= 1; --kind)
        if (s == 0 && shifted(RACK_LOAD::BombCount(bayWord, kind)))
            s = 1;
    return s;
}

}  // namespace

void PAYLOAD_GROUP::Fill(std::uint32_t rackWord, std::uint32_t bayWord, std::uint32_t maximumRackWord,
                         int parity, const int countries[4]) {
    if ((rackWord & RACK_LOAD::kTankFuel) != 0)
        dropTank = PLOAD::Set(PLOAD::kDropTank, (maximumRackWord & RACK_LOAD::kTankFuel) > 400 ? 2 : 1,
                              countries[PLOAD::kDropTank]);
    int s = BombStart(bayWord, parity);
    stationParity = parity;
    // Counted from the load word, not from the stations filled below, and left alone by TakeLast,
    // so the shift rule stays the same while the bombs leave.
    mountedBombs = 0;
    for (int kind = 1; kind <= 6; ++kind)
        mountedBombs += static_cast<int>(RACK_LOAD::BombCount(bayWord, kind));
    // Higher classes take the lower stations, so TakeLast, which works downwards, returns the
    // lowest class first.
    for (int kind = 6; kind >= 1; --kind)
        for (unsigned n = RACK_LOAD::BombCount(bayWord, kind); n > 0 && s < kBombStations; --n)
            bombs[s++] = PLOAD::Set(PLOAD::kBomb, kind, countries[PLOAD::kBomb]);
    int r = 0;
    for (int kind = 4; kind >= 1; --kind)
        for (unsigned n = RACK_LOAD::RocketCount(rackWord, kind); n > 0 && r < kRocketStations; --n)
            rockets[r++] = PLOAD::Set(PLOAD::kRocket, kind, countries[PLOAD::kRocket]);
    // Class 2 wins when both torpedo bits are set, as the group has one torpedo slot.
    if ((bayWord & RACK_LOAD::kTorpedo2) != 0)
        torpedo = PLOAD::Set(PLOAD::kTorpedo, 2, countries[PLOAD::kTorpedo]);
    else if ((bayWord & RACK_LOAD::kTorpedo1) != 0)
        torpedo = PLOAD::Set(PLOAD::kTorpedo, 1, countries[PLOAD::kTorpedo]);
}

std::uint8_t PAYLOAD_GROUP::TakeLast(PLOAD::KIND kind) {
    std::uint8_t* slots = kind == PLOAD::kBomb       ? bombs
                          : kind == PLOAD::kRocket   ? rockets
                          : kind == PLOAD::kDropTank ? &dropTank
                                                     : &torpedo;
    const int count = kind == PLOAD::kBomb ? kBombStations : kind == PLOAD::kRocket ? kRocketStations : 1;
    for (int i = count - 1; i >= 0; --i)
        if (slots[i] != PLOAD::kEmpty) {
            const std::uint8_t slot = slots[i];
            slots[i] = PLOAD::kEmpty;
            return slot;
        }
    return PLOAD::kEmpty;
}

std::uint32_t PayloadSummary(const RACK_COUNTS racks[3]) {
    std::uint32_t summary = 0;
    const RACK_COUNTS& fuselage = racks[1];
    if (fuselage.present) {
        summary |= static_cast<std::uint32_t>(fuselage.bombs & 0xff);
        summary |= static_cast<std::uint32_t>((fuselage.rockets & 0x0f) | (fuselage.torpedoes & 0x07) << 4 |
                                              (fuselage.mass ? 0x80 : 0))
                   << 8;
    }
    for (const int group : {0, 2}) {
        const RACK_COUNTS& wing = racks[group];
        if (!wing.present)
            continue;
        // Torpedoes use the middle bits only when the wing has no bombs. A first wing with 4
        // rockets, 2 bombs and mass gives 0xa4, placed at bits 16 to 23.
        const int middle = wing.bombs != 0 ? wing.bombs : wing.torpedoes;
        const std::uint32_t byte =
            static_cast<std::uint32_t>((wing.rockets & 0x0f) | (middle & 0x07) << 4 | (wing.mass ? 0x80 : 0));
        summary |= byte << (group == 0 ? 16 : 24);
    }
    return summary;
}

}  // namespace PLANES
