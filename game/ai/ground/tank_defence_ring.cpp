/*
 * Holds the arithmetic of the defence ring, without any access to units; the ground is asked about
 * through a callback. LayDefenceRing has to succeed before RingPlace gives places for the current
 * tank count, and RingDestination then corrects a place that lies on blocked ground.
 */
#include "ai/ground/tank_defence_ring.h"

#include <array>
#include <cmath>

#include "base/sine_table.h"

namespace AI {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Slightly above 2 pi / 65536: a draw of 0..65535 becomes an angle.
constexpr double kDrawToAngle = 0.00009588141098848376;
constexpr float kRingMargin = 50.0f;
constexpr float kRingOut = 170.0f;

}  // namespace

float TableSine(float radians) {
    return GAME::TableSin(radians);
}

float TableCosine(float radians) {
    return GAME::TableCos(radians);
}

bool DefenceNeedsApproach(float distance, float sceneSize) {
    // Size 100 gives a limit of 275.
    return sceneSize * 1.25f + 150.0f < distance;
}

bool LayDefenceRing(DEFENCE_RING& ring, int tankCount, std::uint32_t draw) {
    if (tankCount <= 0)
        return false;
    // Only the low 16 bits of the draw count.
    ring.angleOffset = static_cast<float>((draw & 0xFFFFu) * kDrawToAngle);
    ring.angleStep = static_cast<float>(kTwoPi / tankCount);
    // All bits set means that each tank is still due an order to its place.
    ring.engagedMask = 0xFFFFFFFFu;
    return true;
}

RING_POINT RingPlace(const DEFENCE_RING& ring, RING_POINT centre, float sceneSize, int index) {
    const float angle = static_cast<float>(index) * ring.angleStep + ring.angleOffset;
    // Size 100 gives radius 320; four tanks stand a quarter turn apart.
    const float r = sceneSize + kRingMargin + kRingOut;
    return {centre.x + TableCosine(angle) * r, centre.y + TableSine(angle) * r};
}

float RingSearchReach(float sceneSize) {
    return (sceneSize + kRingMargin) * 1.25f + 350.0f;
}

RING_POINT Normalised(RING_POINT v) {
    const float squared = v.x * v.x + v.y * v.y;
    // Leaves a near-zero vector alone, which also avoids dividing by zero.
    if (squared <= 0.00001f)
        return v;
    const float length = std::sqrt(squared);
    return {v.x / length, v.y / length};
}

bool SurfaceBlocked(const SURFACE_AT& surfaceAt, RING_POINT p) {
    const int type = surfaceAt(p.x, p.y);
    return type == 1 || type == 6;
}

RING_POINT RingDestination(RING_POINT place, RING_POINT centre, const SURFACE_AT& surfaceAt) {
    if (!SurfaceBlocked(surfaceAt, place))
        return place;
    const float ex = place.x - centre.x, ey = place.y - centre.y;
    RING_POINT q = centre;
    // The place's offset from the centre, turned by a half and by a quarter either way.
    const RING_POINT around[3] = {
        {centre.x - ex, centre.y - ey}, {centre.x - ey, centre.y + ex}, {centre.x + ey, centre.y - ex}};
    for (const RING_POINT& a : around)
        if (surfaceAt(a.x, a.y) == 6) {
            q.x += 0.75f * (a.x - centre.x);
            q.y += 0.75f * (a.y - centre.y);
        }
    const RING_POINT u = Normalised({q.x - place.x, q.y - place.y});
    RING_POINT p = place;
    // Halves the span between the blocked end p and the far end q; five rounds leave 1/32 of it,
    // so 320 shrinks to 10.
    for (int i = 0; i < 5; ++i) {
        const RING_POINT middle{(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f};
        if (SurfaceBlocked(surfaceAt, middle))
            p = middle;
        else
            q = middle;
    }
    return {q.x + 100.0f * u.x, q.y + 100.0f * u.y};
}

}  // namespace AI
