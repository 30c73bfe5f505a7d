/*
 * Tests the intersection of a ray with a sphere: the return value, the hit point and the surface
 * normal for origins inside, outside and at the centre, and for a miss.
 */
#include <gtest/gtest.h>

#include "core/maths/ray_sphere.h"

namespace {

constexpr float kNormalTolerance = 1e-3f;  // fast square root and reciprocal

struct HIT_CASE {
    const char* name;
    RAY ray;
    VECTOR3 centre;
    float radius;
    VECTOR3 hit, normal;
};

TEST(RayHitsSphere, Hits) {
    // Directions have unit length, and the normal is the hit point less the centre, divided by the
    // radius. Inside and off centre, the ray leaves at z = sqrt(4 - 1) = 1.732, and halving (0, 1,
    // 1.732) gives the normal.
    const HIT_CASE cases[] = {
        // From the centre the ray leaves at distance r, normal = direction.
        {"from centre", {{1, 2, 3}, {0.6f, 0.8f, 0}}, {1, 2, 3}, 5, {4, 6, 3}, {0.6f, 0.8f, 0}},
        {"outside, towards", {{-10, 0, 0}, {1, 0, 0}}, {0, 0, 0}, 2, {-2, 0, 0}, {-1, 0, 0}},
        // Only the line decides: pointing away still hits, behind the origin
        // (t = tca - thc = -12).
        {"outside, away", {{-10, 0, 0}, {-1, 0, 0}}, {0, 0, 0}, 2, {2, 0, 0}, {1, 0, 0}},
        {"inside, off centre",
         {{0, 1, 0}, {0, 0, 1}},
         {0, 0, 0},
         2,
         {0, 1, 1.7320508f},
         {0, 0.5f, 0.8660254f}},
        {"grazing", {{-5, 3, 0}, {1, 0, 0}}, {0, 0, 0}, 3, {0, 3, 0}, {0, 1, 0}},
    };
    for (const HIT_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        VECTOR3 hit{}, normal{};
        ASSERT_EQ(RayHitsSphere(c.ray, c.centre, c.radius, hit, normal), 1);
        EXPECT_NEAR(hit.x, c.hit.x, 1e-5f);
        EXPECT_NEAR(hit.y, c.hit.y, 1e-5f);
        EXPECT_NEAR(hit.z, c.hit.z, 1e-5f);
        EXPECT_NEAR(normal.x, c.normal.x, kNormalTolerance);
        EXPECT_NEAR(normal.y, c.normal.y, kNormalTolerance);
        EXPECT_NEAR(normal.z, c.normal.z, kNormalTolerance);
    }
}

TEST(RayHitsSphere, MissLeavesOutputsAlone) {
    VECTOR3 hit{7, 7, 7}, normal{8, 8, 8};
    // The line passes 3.01 from the centre, just outside the radius of 3, so the preset outputs
    // must survive.
    EXPECT_EQ(RayHitsSphere({{-5, 3.01f, 0}, {1, 0, 0}}, {0, 0, 0}, 3, hit, normal), 0);
    EXPECT_EQ(hit.x, 7);
    EXPECT_EQ(normal.z, 8);
}

}  // namespace
