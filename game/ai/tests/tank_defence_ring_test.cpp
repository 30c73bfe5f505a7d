#include "ai/ground/tank_defence_ring.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace AI;

TEST(TankDefenceRingTest, TheSineTableReadsItsEntriesByRoundedIndex) {
    EXPECT_EQ(TableSine(1.5707964f), 1.0f);
    EXPECT_EQ(TableSine(-1.5707964f), -1.0f);
    EXPECT_EQ(TableCosine(0.0f), 1.0f);
    EXPECT_NEAR(TableCosine(3.14159265f), -1.0f, 1e-6f);
    EXPECT_NEAR(TableSine(0.5f), std::sin(0.5f), 1e-3f);
    EXPECT_EQ(TableSine(6.2831853f * 3 + 1.5707964f), 1.0f) << "wraps by whole turns";
}

TEST(TankDefenceRingTest, AGroupFartherThanTheSceneReachDrivesCloserFirst) {
    const struct {
        float distance;
        bool approach;
    } cases[] = {{1.25f * 200.0f + 150.0f, false}, {1.25f * 200.0f + 151.0f, true}, {10.0f, false}};
    for (const auto& c : cases) EXPECT_EQ(DefenceNeedsApproach(c.distance, 200.0f), c.approach) << c.distance;
}

// Four tanks stand a quarter turn apart from the random start, at the
// scene's size + 220 from its centre.
TEST(TankDefenceRingTest, FourTanksStandAQuarterTurnApart) {
    DEFENCE_RING ring;
    ASSERT_TRUE(LayDefenceRing(ring, 4, 16384));
    EXPECT_NEAR(ring.angleOffset, 16384 * 0.00009588141098848376, 1e-6);
    EXPECT_FLOAT_EQ(ring.angleStep, 1.5707964f);
    EXPECT_EQ(ring.engagedMask, 0xFFFFFFFFu);
    const RING_POINT centre{1000.0f, -500.0f};
    for (int i = 0; i < 4; ++i) {
        const RING_POINT a = RingPlace(ring, centre, 80.0f, i);
        const RING_POINT b = RingPlace(ring, centre, 80.0f, (i + 1) % 4);
        const float ax = a.x - centre.x, ay = a.y - centre.y, bx = b.x - centre.x, by = b.y - centre.y;
        EXPECT_NEAR(std::hypot(ax, ay), 300.0f, 0.01f) << i;
        EXPECT_NEAR(ax * bx + ay * by, 0.0f, 1.0f) << "perpendicular " << i;
        EXPECT_GT(ax * by - ay * bx, 0.0f) << "turning one way " << i;
    }
    EXPECT_FLOAT_EQ(RingSearchReach(80.0f), 130.0f * 1.25f + 350.0f);
}

// The last tank leaving ends the defence instead of a ring of NaN angles.
TEST(TankDefenceRingTest, NoTankLeftEndsTheDefence) {
    DEFENCE_RING ring;
    ring.angleStep = 0.5f;
    EXPECT_FALSE(LayDefenceRing(ring, 0, 123));
    EXPECT_FLOAT_EQ(ring.angleStep, 0.5f) << "the old layout is kept";
    EXPECT_FALSE(std::isnan(RingPlace(ring, {}, 10.0f, 3).x));
}

// Water (type 1) east of x = 400: a place at x = 500 is moved back to the
// shore found by halving between it and the scene, then 100 towards the
// scene; a free place is kept.
TEST(TankDefenceRingTest, ABlockedPlaceBecomesTheShoreAndOnTowardsTheScene) {
    const SURFACE_AT surface = [](float x, float) { return x > 400.0f ? 1 : 0; };
    const RING_POINT free = RingDestination({300.0f, 20.0f}, {0.0f, 0.0f}, surface);
    EXPECT_FLOAT_EQ(free.x, 300.0f);
    EXPECT_FLOAT_EQ(free.y, 20.0f);
    const RING_POINT moved = RingDestination({500.0f, 0.0f}, {0.0f, 0.0f}, surface);
    // Five halvings of 500 to 0 end within 500 / 32 on the free side.
    EXPECT_LE(moved.x + 100.0f, 400.0f);
    EXPECT_GE(moved.x + 100.0f, 400.0f - 500.0f / 32.0f);
    EXPECT_FLOAT_EQ(moved.y, 0.0f);
    EXPECT_FALSE(SurfaceBlocked(surface, moved));
}

// Type 6 on the far side pulls the search's free end that way too.
TEST(TankDefenceRingTest, SidesOfTypeSixShiftTheFreeEnd) {
    const SURFACE_AT surface = [](float x, float y) { return x > 400.0f ? 6 : (y > 400.0f ? 6 : 0); };
    const RING_POINT moved = RingDestination({500.0f, 0.0f}, {0.0f, 0.0f}, surface);
    // The quarter turn left (0, 500) is type 6: the free end starts at (0, 375).
    EXPECT_GT(moved.y, 0.0f);
    EXPECT_LT(moved.x, 400.0f);
}

}  // namespace
