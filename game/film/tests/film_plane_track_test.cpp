// A film plane's track read from the writer's own position records: the
// written flight comes back within the packing's precision at every record,
// played backwards it returns to its start, between records it flies on at
// its velocity, and records of other kinds or cut short leave it alone.

#include <gtest/gtest.h>

#include <cmath>

#include "base/packed_positions.h"
#include "film/replay/film_plane_track.h"
#include "film/tests/film_test_support.h"

namespace {

using FILM_TEST::BYTES;

// A plane born at (100, 200, 300) climbing and turning for 60 frames of two
// flight steps each, at a velocity that changes every 20 frames.
struct FLIGHT {
    std::vector<BYTES> records;
    std::vector<std::array<float, 3>> positions;  // after each frame
    std::array<float, 3> birth{};
};

FLIGHT WrittenFlight() {
    FLIGHT flight;
    flight.records = FILM_TEST::Written([&](FILM::WRITER& writer) {
        FILM::PLANE_SAMPLE plane;
        plane.position = {100.0f, 200.0f, 300.0f};
        flight.birth = plane.position;
        const int n = writer.WritePlaneBirth(plane);
        flight.positions.push_back(plane.position);
        for (int frame = 1; frame <= 60; ++frame) {
            writer.NextFrame();
            const float t = static_cast<float>(frame) * 0.04f;
            plane.velocity = {100.0f, 10.0f * static_cast<float>(frame / 20), -3.0f};
            plane.position = {100.0f + 100.0f * t, 200.0f + 30.0f * std::sin(t), 300.0f + 7.5f * t * t};
            plane.forward = {std::cos(t), std::sin(t), 0.0f};
            plane.flightStep = static_cast<std::uint32_t>(2 * frame);
            writer.WritePlaneState(n, plane, false, false);
            flight.positions.push_back(plane.position);
        }
    });
    return flight;
}

double Distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(FilmPlaneTrack, TheWrittenFlightComesBackAtEveryRecordAndBackwardsToItsStart) {
    const FLIGHT flight = WrittenFlight();
    FILM::PLANE_TRACK track;
    track.position = flight.birth;
    std::vector<std::array<float, 3>> read;
    // The first per-frame record is a whole position (the birth leaves the
    // writer's stored point far away); played back, the way ends there.
    std::size_t firstWhole = 0;
    std::array<float, 3> atFirstWhole{};
    for (std::size_t i = 0; i < flight.records.size(); ++i) {
        const BYTES& record = flight.records[i];
        if (record[0] == 12 || !FILM::ApplyPlaneTrackRecord(track, record, true, 0) || record[0] == 118)
            continue;
        read.push_back(track.position);
        if (firstWhole == 0 && i > 1 && (record[0] == 14 || record[0] == 97)) {
            firstWhole = i;
            atFirstWhole = track.position;
        }
    }
    ASSERT_GT(firstWhole, 0u);
    ASSERT_GE(read.size(), 30u);
    // Each point read is one the plane passed (the first one is the whole
    // position; deltas are whole hundredths from the last written point).
    for (const auto& point : read) {
        double nearest = 1e9;
        for (const auto& flown : flight.positions) nearest = std::fmin(nearest, Distance(point, flown));
        EXPECT_LT(nearest, 0.05) << point[0] << " " << point[1] << " " << point[2];
    }
    EXPECT_LT(Distance(read.back(), flight.positions.back()), 0.05);
    // Backwards over the same records the deltas are taken back.
    for (std::size_t i = flight.records.size(); i-- > firstWhole + 1;)
        if (flight.records[i][0] != 12)
            FILM::ApplyPlaneTrackRecord(track, flight.records[i], false, 0);
    EXPECT_LT(Distance(track.position, atFirstWhole), 0.05);
}

TEST(FilmPlaneTrack, BetweenRecordsThePlaneFliesOnAtItsVelocity) {
    std::uint8_t r[24] = {97, 0};
    const float position[3] = {10.0f, 20.0f, 30.0f};
    const float forward[3] = {1.0f, 0.0f, 0.0f}, up[3] = {0.0f, 0.0f, 1.0f};
    GAME::PackPositionFine(r + 2, position);
    GAME::PackOrientation(r + 11, forward, up);
    // (-3, 4, 5) m/s: a = -6, b = 16, c = 10.
    FILM::PutU32(r + 20, (static_cast<std::uint32_t>(-6) & 0x3FF) << 21 | 16u << 10 | 10u);
    FILM::PLANE_TRACK track;
    ASSERT_TRUE(FILM::ApplyPlaneTrackRecord(track, r, true, 1000));
    EXPECT_TRUE(track.placed);
    const std::array<float, 3> later = FILM::TrackPosition(track, 1500);
    EXPECT_NEAR(later[0], 10.0f - 1.5f, 0.02f);
    EXPECT_NEAR(later[1], 20.0f + 2.0f, 0.02f);
    EXPECT_NEAR(later[2], 30.0f + 2.5f, 0.02f);
    // Record 118: the plane stops where its record put it.
    const std::uint8_t stop[2] = {118, 0};
    ASSERT_TRUE(FILM::ApplyPlaneTrackRecord(track, stop, true, 1500));
    EXPECT_NEAR(FILM::TrackPosition(track, 9000)[0], 10.0f, 0.02f);
}

TEST(FilmPlaneTrack, OtherRecordsAndShortOnesLeaveTheTrackAsItWas) {
    FILM::PLANE_TRACK track;
    track.position = {1.0f, 2.0f, 3.0f};
    const std::uint8_t lever[3] = {102, 0, 50};
    const std::uint8_t shortDelta[13] = {96, 0};
    const std::uint8_t shortAbsolute[19] = {14, 0};
    for (std::span<const std::uint8_t> record :
         {std::span<const std::uint8_t>(lever), std::span<const std::uint8_t>(shortDelta),
          std::span<const std::uint8_t>(shortAbsolute)})
        EXPECT_FALSE(FILM::ApplyPlaneTrackRecord(track, record, true, 0)) << int(record[0]);
    EXPECT_EQ(track.position, (std::array<float, 3>{1.0f, 2.0f, 3.0f}));
    EXPECT_FALSE(track.placed);
}

}  // namespace
