/*
 * Packs changes of the world into fixed-size records, one per call. Nothing is remembered here
 * between calls, so calling twice writes the record twice. Where a record has an on or off state,
 * it is the top bit of the byte or word that also holds the index, kind or slot, and those are
 * masked so that they cannot disturb it.
 */
#include "base/packed_positions.h"
#include "film/writer/film_writer.h"

namespace FILM {

namespace {

// Index 5 gives 0x8005 when on and 0x0005 when off; indexes above 32767 lose their upper bits.
std::uint16_t FlaggedIndex(int index, bool on) {
    return static_cast<std::uint16_t>((index & 0x7FFF) | (on ? 0x8000 : 0));
}

}  // namespace

void WRITER::WriteGroundObjectDestroyed(int index, bool destroyed) {
    std::uint8_t r[3] = {43};
    PutU16(r + 1, FlaggedIndex(index, destroyed));
    Write(r);
}

void WRITER::WriteGroundObjectHit(int index, bool on) {
    std::uint8_t r[3] = {44};
    PutU16(r + 1, FlaggedIndex(index, on));
    Write(r);
}

void WRITER::WriteCrater(bool add, int kind, const float position[3]) {
    std::uint8_t r[9] = {47};
    // The top bit means that the crater goes: kind 3 is stored as 0x03 when added and 0x83 when
    // removed.
    r[1] = static_cast<std::uint8_t>((kind & 0x7F) | (add ? 0 : 0x80));
    GAME::PackPositionCoarse(r + 2, position);
    Write(r);
}

void WRITER::WriteRec182(int scene) {
    std::uint8_t r[3] = {182};
    PutU16(r + 1, static_cast<std::uint16_t>(scene));
    Write(r);
}

void WRITER::WriteRec183(int scene) {
    std::uint8_t r[3] = {183};
    PutU16(r + 1, static_cast<std::uint16_t>(scene));
    Write(r);
}

void WRITER::WriteRec120(bool appear, int slot, int kind, int type, const float position[3],
                         const float direction[3]) {
    std::uint8_t r[14] = {120};
    // Bit 7 set means that the wreck appears, the reverse of record 199: slot 3 with kind 2
    // appearing gives 0x80 + 0x18 + 0x02 = 0x9A.
    r[1] = static_cast<std::uint8_t>((appear ? 0x80 : 0) | ((slot & 15) << 3) | (kind & 7));
    r[2] = static_cast<std::uint8_t>(type);
    GAME::PackPositionCoarse(r + 3, position);
    GAME::PackDirection(r + 10, direction);
    Write(r);
}

void WRITER::WriteRec199(bool remove, int slot, int variant, int type, const float position[3],
                         const float forward[3], const float up[3]) {
    std::uint8_t r[21] = {199};
    r[1] = static_cast<std::uint8_t>((remove ? 0x80 : 0) | ((slot & 15) << 3) | (variant & 3));
    r[2] = static_cast<std::uint8_t>(type);
    GAME::PackPositionFine(r + 3, position);
    GAME::PackOrientation(r + 12, forward, up);
    Write(r);
}

}  // namespace FILM
