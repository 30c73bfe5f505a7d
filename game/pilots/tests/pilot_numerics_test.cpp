// The manoeuvres' shared numerics.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "pilots/pilot_numerics.h"

namespace {

// The values are those of the approximation: at 1 it gives 0.7810485, not pi/4 = 0.7853982. Just
// above 1 the other branch gives 1.570796 - 0.7810485 = 0.7897475, so there is a small jump there.
TEST(PilotNumerics, FastAtanBranches) {
    EXPECT_FLOAT_EQ(PILOTS::FastAtan(1.0f), 0.7810485f);
    EXPECT_FLOAT_EQ(PILOTS::FastAtan(-1.0f), -0.7810485f);
    EXPECT_FLOAT_EQ(PILOTS::FastAtan(0.0f), 0.0f);
    // Just above 1 the complement C - cubic(1/x) takes over.
    const float above = std::nextafter(1.0f, 2.0f);
    EXPECT_NE(PILOTS::FastAtan(above), PILOTS::FastAtan(1.0f));
    EXPECT_NEAR(PILOTS::FastAtan(above), 1.570796f - 0.7810485f, 1e-3f);
    EXPECT_NEAR(PILOTS::FastAtan(10.0f), std::atan(10.0f), 0.01f);
    EXPECT_NEAR(PILOTS::FastAtan(-10.0f), std::atan(-10.0f), 0.01f);
}

// The vector is normalised in place: (3, 4) returns 5 and becomes (0.6, 0.8). One as short as
// 0.002 returns 0 and is left as it was.
TEST(PilotNumerics, FastLength2D) {
    float small[2] = {0.001f, 0.002f};
    EXPECT_EQ(PILOTS::FastLength2D(small), 0.0f);
    EXPECT_EQ(small[0], 0.001f);
    EXPECT_EQ(small[1], 0.002f);
    float v[2] = {3.0f, 4.0f};
    EXPECT_NEAR(PILOTS::FastLength2D(v), 5.0f, 0.01f);
    EXPECT_NEAR(v[0], 0.6f, 0.005f);
    EXPECT_NEAR(v[1], 0.8f, 0.005f);
}

// Elevation is measured toward y, heading from z toward x. The outputs start at 9 to prove that
// the zero vector, though it returns false, still writes 0 to both.
TEST(PilotNumerics, DirectionAngles) {
    struct CASE {
        double v[3];
        float elevation, heading;
        bool result;
    } cases[] = {
        {{0.0, -5.0, 0.0}, -1.5707964f, 0.0f, true}, {{0.0, 0.0, 0.0}, 0.0f, 0.0f, false},
        {{0.0, 3.0, 0.0}, 1.5707964f, 0.0f, true},   {{1.0, 0.0, 0.0}, 0.0f, 1.5707964f, true},
        {{0.0, 1.0, 1.0}, 0.7853982f, 0.0f, true},
    };
    for (const CASE& c : cases) {
        float e = 9.0f, h = 9.0f;
        EXPECT_EQ(PILOTS::DirectionAngles(c.v, e, h), c.result);
        EXPECT_FLOAT_EQ(e, c.elevation);
        EXPECT_FLOAT_EQ(h, c.heading);
    }
}

// The angle runs from the second argument's axis toward the first's, from 0 up to a full turn: (1,
// -1) is 135 degrees, (-1, 1) is 315. With a second argument of 0 the sign of the first decides,
// and (0, 0) counts as positive.
TEST(PilotNumerics, FastHeading) {
    EXPECT_EQ(PILOTS::FastHeading(2.0f, 0.0f), 1.5707964f);
    EXPECT_EQ(PILOTS::FastHeading(0.0f, 0.0f), 1.5707964f);
    EXPECT_EQ(PILOTS::FastHeading(-2.0f, 0.0f), 4.712389f);
    EXPECT_EQ(PILOTS::FastHeading(-2.0f, 0.000001f), 4.712389f);
    EXPECT_NEAR(PILOTS::FastHeading(1.0f, -1.0f), 3.0f * 0.7853982f, 0.01f);
    EXPECT_NEAR(PILOTS::FastHeading(-1.0f, 1.0f), 7.0f * 0.7853982f, 0.01f);
    EXPECT_NEAR(PILOTS::FastHeading(0.5f, 1.0f), std::atan2(0.5f, 1.0f), 0.01f);
}

TEST(PilotNumerics, WrapAngleTakesTheShortWay) {
    EXPECT_NEAR(PILOTS::WrapAngle(190.0f * PILOTS::kDegree), -170.0f * PILOTS::kDegree, 1e-5f);
    EXPECT_NEAR(PILOTS::WrapAngle(-190.0f * PILOTS::kDegree), 170.0f * PILOTS::kDegree, 1e-5f);
    EXPECT_NEAR(PILOTS::WrapAngle(7.0f * 6.2831855f + 0.5f), 0.5f, 1e-4f);
}

}  // namespace
