// Heading and elevation differences of two directions.

#include <gtest/gtest.h>

#include "ai/guns/angle_differences.h"

namespace {

TEST(AngleDifferences, HeadingAndElevationTable) {
    struct CASE {
        VECTOR3 a, b;
        float heading, elevation;
    };
    const CASE cases[] = {
        {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, 0.0f},
        // a to the right of b (x east, y north): a positive heading difference.
        {{0.1736482f, 0.9848078f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.1745f, 0.0f},
        {{-0.1736482f, 0.9848078f, 0.0f}, {0.0f, 1.0f, 0.0f}, -0.1745f, 0.0f},
        // behind: a quarter turn by the side
        {{0.1f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.5707964f, 0.0f},
        {{-0.1f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, -1.5707964f, 0.0f},
        // above the nose
        {{0.0f, 0.9848078f, 0.1736482f}, {0.0f, 1.0f, 0.0f}, 0.0f, 0.1745f},
        {{0.0f, 0.9848078f, -0.1736482f}, {0.0f, 1.0f, 0.0f}, 0.0f, -0.1745f},
    };
    for (const CASE& c : cases) {
        float heading = 9.0f, elevation = 9.0f;
        AI::AngleDifferences(c.a, c.b, heading, elevation);
        EXPECT_NEAR(heading, c.heading, 0.003f) << c.a.x << " " << c.a.y << " " << c.a.z;
        EXPECT_NEAR(elevation, c.elevation, 0.003f) << c.a.x << " " << c.a.y << " " << c.a.z;
    }
}

}  // namespace
