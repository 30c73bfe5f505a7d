/*
 * Spaces tanks evenly on a circle round a centre, taking sines and cosines from a table of one
 * full turn. LayDefenceRing has to fill the ring's offset and step first; RingPlace then turns a
 * tank's index into an angle and looks up both coordinates. The approach test and the search reach
 * keep no state and grow with the scene size.
 */
#include "mission/tank_defence_ring.h"

#include <array>
#include <cmath>

namespace MISSION_LOOP {

namespace {

constexpr int kEntries = 8192;
constexpr int kQuarter = 2048;
constexpr double kTwoPi = 6.283185307179586;
// Slightly above 2 pi / 65536: a draw of 0..65535 becomes an angle.
constexpr double kDrawToAngle = 0.00009588141098848376;
constexpr float kRingMargin = 50.0f;
constexpr float kRingOut = 170.0f;

const std::array<float, kEntries>& Table() {
    static const std::array<float, kEntries> table = [] {
        std::array<float, kEntries> t{};
        for (int i = 0; i < kEntries; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(i * kTwoPi / kEntries));
        t[kQuarter] = 1.0f;
        t[3 * kQuarter] = -1.0f;
        return t;
    }();
    return table;
}

int IndexOf(float radians) {
    const long long i = std::llround(static_cast<double>(radians) / kTwoPi * kEntries);
    // The remainder keeps the sign of i, so the second step lifts negatives into the table: -1
    // becomes 8191, and a full turn, 8192, becomes 0.
    return static_cast<int>(((i % kEntries) + kEntries) % kEntries);
}

}  // namespace

float TableSine(float radians) {
    return Table()[static_cast<std::size_t>(IndexOf(radians))];
}

float TableCosine(float radians) {
    // Cosine is the sine a quarter turn further on: angle 0 reads entry 2048, which is 1.
    return Table()[static_cast<std::size_t>((IndexOf(radians) + kQuarter) % kEntries)];
}

bool DefenceNeedsApproach(float distance, float sceneSize) {
    return sceneSize * 1.25f + 150.0f < distance;
}

bool LayDefenceRing(DEFENCE_RING& ring, int tankCount, std::uint32_t draw) {
    // Without tanks the step would divide by zero; the ring is left untouched.
    if (tankCount <= 0)
        return false;
    // Only the low 16 bits count. The largest draw gives about 6.2836, just past a full turn,
    // which IndexOf wraps.
    ring.angleOffset = static_cast<float>((draw & 0xFFFFu) * kDrawToAngle);
    ring.angleStep = static_cast<float>(kTwoPi / tankCount);
    ring.engagedMask = 0xFFFFFFFFu;
    return true;
}

RING_POINT RingPlace(const DEFENCE_RING& ring, RING_POINT centre, float sceneSize, int index) {
    const float angle = static_cast<float>(index) * ring.angleStep + ring.angleOffset;
    // A scene size of 100 puts the tanks 320 from the centre.
    const float r = sceneSize + kRingMargin + kRingOut;
    return {centre.x + TableCosine(angle) * r, centre.y + TableSine(angle) * r};
}

float RingSearchReach(float sceneSize) {
    return (sceneSize + kRingMargin) * 1.25f + 350.0f;
}

}  // namespace MISSION_LOOP
