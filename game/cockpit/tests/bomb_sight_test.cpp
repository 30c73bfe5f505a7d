/*
 * Checks the bomb sight's aim against an impact distance worked out here on its own, and the rules
 * around it: which bomb class counts, how the sweep and the field of view are limited, where the
 * eye stands and when angles go to the film. A test fills a plane with LevelPlane(), lets
 * AimBombSight() work on the shared view, then reads the returned aim or the angles and the class
 * left in that view. The class carries over from one call to the next, which some tests rely on.
 */
#include "cockpit/bomb_sight.h"

#include <algorithm>
#include <cmath>

#include "cockpit/view_maths.h"
#include "view_test_support.h"

namespace {

using COCKPIT::BOMB_SIGHT_PLANE;
using COCKPIT::kPi;

// Both tables are indexed by bomb class: the drag at the reference speed, and how much it grows
// with each second of fall.
constexpr float kDrag[6] = {0.01f, 0.0075f, 0.0032f, 0.0032f, 0.0031f, 0.001f};
constexpr float kDragGrowth[6] = {0.004f, 0.016f, 0.019f, 0.022f, 0.026f, 0.032f};

float FlatGround(float, float) {
    return 0.0f;
}

// Level flight along +y at the height over flat ground, one bomb of class t.
BOMB_SIGHT_PLANE LevelPlane(float speed, float height, int t) {
    // The lowest bit of each class's field in a payload word, so setting it loads the smallest
    // count of that class.
    static constexpr std::uint32_t kLowBits[6] = {1u << 0, 1u << 7, 1u << 13, 1u << 18, 1u << 22, 1u << 25};
    BOMB_SIGHT_PLANE p;
    p.position[2] = height;
    p.velocity[1] = speed;
    p.trueAirspeed = speed;
    p.horizontalSpeed = speed;
    p.heightAboveGround = height;
    p.payloadWords[1] = kLowBits[t];
    return p;
}

// The impact distance ahead over flat ground: the first guess and two
// refinements with the drag term of the class.
float ImpactAhead(float speed, float height, int t, float k) {
    // Time to fall from the height, sqrt(2gh)/g, but at least one second. From 1000 it is about
    // 14.28.
    const float fall = std::max(std::sqrt(19.62f * height) * 0.1019368f, 1.0f);
    // The share of speed lost to drag. For class 0 from 1000 with k 0.01: (14.28 * 0.004 + 1) *
    // 0.01 * 14.28, about 0.151; at speed 111.12 that leaves x near 1347.
    const float d = std::min((fall * kDragGrowth[t] + 1.0f) * k * fall, 0.45f);
    const float x = (speed - d * speed) * fall;
    float ahead = 1.0f + x;
    // The guess starts one unit too far; each pass keeps a quarter of that error, so the result is
    // x + 0.0625.
    for (int i = 0; i < 2; ++i) ahead = 0.75f * x + 0.25f * ahead;
    return ahead;
}

class BombSightTest : public COCKPIT_TEST::ViewTest {};

// Words are searched before fields: 0x40000 in word 0 gives class 3 although word 1 holds class 0.
// Within one word the lowest field wins, so 0x80 beats 0x2000000. With no field loaded, any cargo
// gives 6, and without cargo the last class stays. Bit 31 belongs to no class.
TEST_F(BombSightTest, ClassComesFromTheFirstLoadedFieldThenCargoThenTheLastClass) {
    struct CASE {
        std::uint32_t words[3];
        int cargo, last, expected;
    } cases[] = {
        {{0, 0x7Fu, 0}, 0, 2, 0},       {{0, 0x80u | 0x2000000u, 0}, 0, 2, 1},
        {{0, 0, 0x2000u}, 0, 2, 2},     {{0x40000u, 0x1u, 0}, 0, 2, 3},
        {{0x400000u, 0, 0}, 0, 2, 4},   {{0x2000000u, 0, 0}, 0, 2, 5},
        {{0, 0, 0}, 3, 2, 6},           {{0, 0, 0}, 0, 4, 4},
        {{0x80000000u, 0, 0}, 0, 1, 1},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(COCKPIT::BombSightClass(c.words, c.cargo, c.last), c.expected) << c.words[0] << c.words[1];
}

// At 111.12 the speed correction is exactly one, so k is the table value itself.
TEST_F(BombSightTest, LevelFlightAtTheReferenceSpeedUsesTheClassDragAsItStands) {
    view.bombSightAngle = COCKPIT::kBombSightMinAngle;
    for (int t = 0; t < 6; ++t) {
        const COCKPIT::BOMB_SIGHT_AIM aim =
            COCKPIT::AimBombSight(view, LevelPlane(111.12f, 1000.0f, t), FlatGround);
        EXPECT_NEAR(aim.heading, 0.0f, 1e-6f);
        EXPECT_NEAR(aim.depression, std::atan(1000.0f / ImpactAhead(111.12f, 1000.0f, t, kDrag[t])), 1e-4f)
            << t;
        EXPECT_EQ(view.lastBombClass, t);
    }
}

TEST_F(BombSightTest, DragTermIsCappedForLongFalls) {
    view.bombSightAngle = COCKPIT::kBombSightMinAngle;
    // Each unit of speed above 111.12 adds 0.45 percent of drag: at 200 the factor is about 1.4, k
    // about 0.0105. The fall of some 64 seconds would then give a term near 1.36, which the cap
    // brings down to 0.45.
    const float k = ((200.0f - 111.12f) * 0.0045f + 1.0f) * kDrag[1];
    COCKPIT::AimBombSight(view, LevelPlane(200.0f, 20000.0f, 1), FlatGround);
    EXPECT_NEAR(view.bombSightDepression, std::atan(20000.0f / ImpactAhead(200.0f, 20000.0f, 1, k)), 1e-4f);
    // Without the cap the term would pass one: the bomb would fall behind.
    EXPECT_NEAR(ImpactAhead(200.0f, 20000.0f, 1, k),
                0.55f * 200.0f * std::sqrt(19.62f * 20000.0f) * 0.1019368f, 1.0f);
}

TEST_F(BombSightTest, AtOrBelowOneUnitTheSightLooksAtTheForwardPoint) {
    view.bombSightAngle = COCKPIT::kBombSightMinAngle;
    BOMB_SIGHT_PLANE p = LevelPlane(50.0f, 0.5f, 2);
    p.forward = VECTOR3{0.6f, 0.8f, 0.0f};
    const COCKPIT::BOMB_SIGHT_AIM aim = COCKPIT::AimBombSight(view, p, FlatGround);
    // Heading is measured from +y towards +x, here about 0.64 rad; the depression is a fixed 45
    // degrees.
    EXPECT_NEAR(aim.heading, std::atan(0.6f / 0.8f), 1e-5f);
    EXPECT_NEAR(aim.depression, kPi / 4.0f, 1e-5f);
}

TEST_F(BombSightTest, SweepingBackLooksUnderThePlane) {
    view.bombSightSweep = -1;
    for (float speed : {100.0f, 600.0f}) {
        COCKPIT::AimBombSight(view, LevelPlane(speed, 1000.0f, 3), FlatGround);
        // At 100 the sum is 5.5 + 1.2, giving 102.7 degrees; at 600 it would be 34.2, so the cap
        // of 25 gives 121. More than 90 degrees means looking back past the point straight below.
        const float degrees = std::min(0.055f * speed + 0.0012f * 1000.0f, 25.0f) + 96.0f;
        EXPECT_NEAR(view.bombSightDepression, degrees * kPi / 180.0f, 1e-5f) << speed;
    }
}

// The sweep keys act only in the bomb-sight view while held; a release
// stops the sweep in any mode. The field of view stays within its limits.
TEST_F(BombSightTest, SweepKeysAndFieldOfViewFollowTheirLimits) {
    struct CASE {
        int mode, start, direction;
        bool held;
        int expected;
    };
    // Mode 2 serves as a view other than the bomb sight: a press there changes nothing, but a
    // release still clears a sweep of -1.
    const CASE cases[] = {
        {COCKPIT::VIEW_BOMBSIGHT, 0, 1, true, 1},
        {COCKPIT::VIEW_BOMBSIGHT, 0, -1, true, -1},
        {COCKPIT::VIEW_BOMBSIGHT, 1, 1, false, 0},
        {2, 0, 1, true, 0},
        {2, -1, -1, false, 0},
    };
    for (const CASE& c : cases) {
        view.mode = c.mode;
        view.bombSightSweep = c.start;
        COCKPIT::SweepBombSight(c.direction, c.held);
        EXPECT_EQ(view.bombSightSweep, c.expected) << c.mode << " " << c.direction << " " << c.held;
    }
    for (const float asked : {0.0f, 0.3f, 1.0f}) {
        COCKPIT::SetBombSightAngle(asked);
        EXPECT_FLOAT_EQ(view.bombSightAngle,
                        std::clamp(asked, COCKPIT::kBombSightMinAngle, COCKPIT::kBombSightMaxAngle));
    }
}

// The first call must run with a bomb loaded, as it puts class 4 into the view for the second call
// to fall back on.
TEST_F(BombSightTest, EmptyRacksKeepTheLastClass) {
    COCKPIT::AimBombSight(view, LevelPlane(100.0f, 500.0f, 4), FlatGround);
    BOMB_SIGHT_PLANE empty = LevelPlane(100.0f, 500.0f, 4);
    empty.payloadWords[1] = 0;
    COCKPIT::AimBombSight(view, empty, FlatGround);
    EXPECT_EQ(view.lastBombClass, 4);
}

TEST_F(BombSightTest, TheEyeStaysHalfAUnitAboveTheImpactGround) {
    BOMB_SIGHT_PLANE p = LevelPlane(100.0f, 3.0f, 0);
    // A drop of 20 from height 10 would put the eye at -10, below the ground at 7, so it is raised
    // to 7.5.
    p.position[2] = 10.0f;
    p.eyeDrop = 20.0f;
    const COCKPIT::BOMB_SIGHT_AIM aim = COCKPIT::AimBombSight(view, p, [](float, float) { return 7.0f; });
    EXPECT_FLOAT_EQ(aim.eye.z, 7.5f);
    EXPECT_FLOAT_EQ(aim.eye.y, 0.5f);
}

TEST_F(BombSightTest, MatrixLooksAlongHeadingAndDepression) {
    const VECTOR3 eye{1.0f, 2.0f, 3.0f};
    const MATRIX4 level = COCKPIT::BombSightMatrix(0.0f, 0.0f, eye);
    const VECTOR3 ahead = COCKPIT::Row(level, 2);
    EXPECT_NEAR(ahead.y, 1.0f, 1e-5f);
    // Looking straight down, the heading no longer affects the view direction, so any value does
    // here.
    const VECTOR3 down = COCKPIT::Row(COCKPIT::BombSightMatrix(1.0f, kPi / 2.0f, eye), 2);
    EXPECT_NEAR(down.z, -1.0f, 1e-5f);
    const VECTOR3 east = COCKPIT::Row(COCKPIT::BombSightMatrix(kPi / 2.0f, 0.0f, eye), 2);
    EXPECT_NEAR(east.x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(COCKPIT::Row(level, 3).z, 3.0f);
}

TEST_F(BombSightTest, AnglesReachTheFilmOnlyWhenTheyMoveMoreThanTheStep) {
    // Without this Film() returns null and there would be no records to count.
    host.recording = true;
    view.bombSightHeading = 1.0f, view.bombSightDepression = 1.0f;
    COCKPIT::RecordBombSightAngles(view);
    ASSERT_EQ(host.film.Of(20).size(), 1u);
    view.bombSightHeading = 1.05f;
    view.bombSightDepression = 0.96f;
    COCKPIT::RecordBombSightAngles(view);
    EXPECT_EQ(host.film.Of(20).size(), 1u);
    // One angle past the step is enough: the depression is now 0.06 from the recorded 1.0, while
    // the heading stays 0.05 away.
    view.bombSightDepression = 1.06f;
    COCKPIT::RecordBombSightAngles(view);
    EXPECT_EQ(host.film.Of(20).size(), 2u);
}

}  // namespace
