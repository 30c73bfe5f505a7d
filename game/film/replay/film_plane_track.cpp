/*
 * Decodes track records into a plane's position, axes and velocity, and works out where the plane
 * is between records. ApplyPlaneTrackRecord checks the length by opcode, looks up where the fields
 * lie, then writes the decoded values into the caller's PLANE_TRACK. TrackPosition reads that
 * struct without changing it, so it can be asked for one film time after another between records.
 */
#include "film/replay/film_plane_track.h"

#include "base/packed_positions.h"
#include "film/stream/film_records.h"

namespace FILM {

namespace {

std::size_t TrackRecordSize(std::uint8_t opcode) {
    switch (opcode) {
        case 14:
            return 20;
        case 95:
            return 17;
        case 96:
            return 14;
        case 97:
            return 24;
        case 98:
            return 21;
        case 99:
            return 18;
        case 118:
            return 2;
        default:
            return 0;
    }
}

// Where each record keeps its fields (0: it has none).
struct TRACK_LAYOUT {
    // Zero can stand for none because byte 0 of a record is the opcode, so no field starts there.
    int position;
    int orientation;
    int deltas;
    int deltaWidth;  // 2 or 1 bytes an axis
    int velocity;
};

TRACK_LAYOUT LayoutOf(std::uint8_t opcode) {
    switch (opcode) {
        case 14:
            return {2, 11, 0, 0, 0};
        case 95:
            return {0, 2, 11, 2, 0};
        case 96:
            return {0, 2, 11, 1, 0};
        case 97:
            return {2, 11, 0, 0, 20};
        case 98:
            return {0, 8, 2, 2, 17};
        case 99:
            return {0, 2, 11, 1, 14};
        default:
            return {0, 0, 0, 0, 0};
    }
}

}  // namespace

// Field a is bits 21-30, b bits 10-20 and c bits 0-9, in two's complement; bit 31 is not read. A
// raw c of 1021 becomes 1021 - 1024 = -3, and -3 >> 1 gives -2.
std::array<float, 3> VelocityOfWord(std::uint32_t word) {
    auto field = [](std::uint32_t value, int bits) {
        const int sign = 1 << (bits - 1);
        const int v = static_cast<int>(value & ((1u << bits) - 1));
        return v >= sign ? v - 2 * sign : v;
    };
    return {static_cast<float>(field(word >> 21, 10) >> 1), static_cast<float>(field(word >> 10, 11) >> 2),
            static_cast<float>(field(word, 10) >> 1)};
}

bool ApplyPlaneTrackRecord(PLANE_TRACK& track, std::span<const std::uint8_t> record, bool forward,
                           std::int32_t filmTime) {
    if (record.empty() || TrackRecordSize(record[0]) == 0 || record.size() < TrackRecordSize(record[0]))
        return false;
    const std::uint8_t* r = record.data();
    if (r[0] == 118) {
        track.velocity = {};
        return true;
    }
    const TRACK_LAYOUT layout = LayoutOf(r[0]);
    GAME::UnpackOrientation(r + layout.orientation, track.forward.data(), track.up.data());
    if (layout.position != 0) {
        GAME::UnpackPositionFine(r + layout.position, track.position.data());
        track.placed = true;
    } else {
        // Steps are hundredths and apply to the last recorded position, not the flown-on one: a
        // delta of 250 adds 2.5 forwards and takes 2.5 off backwards.
        const float sign = forward ? 0.01f : -0.01f;
        for (int axis = 0; axis < 3; ++axis) {
            const std::uint8_t* at = r + layout.deltas + axis * layout.deltaWidth;
            const int delta = layout.deltaWidth == 2 ? static_cast<std::int16_t>(GetU16(at))
                                                     : static_cast<std::int8_t>(*at);
            track.position[static_cast<std::size_t>(axis)] += static_cast<float>(delta) * sign;
        }
    }
    if (layout.velocity != 0)
        track.velocity = VelocityOfWord(GetU32(r + layout.velocity));
    // Position and time must change together, or TrackPosition would count the same stretch of
    // flight twice.
    track.time = filmTime;
    return true;
}

std::array<float, 3> TrackPosition(const PLANE_TRACK& track, std::int32_t filmTime) {
    // Milliseconds become seconds: at velocity 100, a time 500 ms after the record adds 50. A film
    // time before the record gives negative seconds, so a point behind it.
    const float seconds = static_cast<float>(filmTime - track.time) * 0.001f;
    return {track.position[0] + track.velocity[0] * seconds, track.position[1] + track.velocity[1] * seconds,
            track.position[2] + track.velocity[2] * seconds};
}

}  // namespace FILM
