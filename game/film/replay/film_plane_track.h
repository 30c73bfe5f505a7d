#pragma once

// A film plane's track as its position records lay it down (14 and 95-99
// placing it and turning it, 97-99 and 118 giving its velocity): the
// position of its last record, its forward and up vectors, its velocity
// and the film time of that record. Between records the plane flies on at
// its velocity; each record puts it back on the recorded track. Played
// backwards, the delta records take their steps back.

#include <array>
#include <cstdint>
#include <span>

namespace FILM {

struct PLANE_TRACK {
    std::array<float, 3> position{};
    std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
    std::array<float, 3> up{0.0f, 0.0f, 1.0f};
    std::array<float, 3> velocity{};
    std::int32_t time = 0;  // film time of the last position record
    bool placed = false;    // a position record was met
};

// The plane and parachuter velocity word in whole units per second
// (rounded towards minus infinity): a >> 1, b >> 2, c >> 1.
std::array<float, 3> VelocityOfWord(std::uint32_t word);

// Applies a track record of its full length; false for any other record
// (or one too short), which leaves the track as it was.
bool ApplyPlaneTrackRecord(PLANE_TRACK& track, std::span<const std::uint8_t> record, bool forward,
                           std::int32_t filmTime);

// Where the plane is at the film time: flown on from its last record.
std::array<float, 3> TrackPosition(const PLANE_TRACK& track, std::int32_t filmTime);

}  // namespace FILM
