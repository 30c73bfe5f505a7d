/*
 * Checks the orientation that crater reports give to a new crater. CreateCrater asks the fake
 * world for the ground normal and the weather direction, builds a matrix from them and hands it to
 * MakeOriented, where the fake keeps it for the test to examine. One test checks the axes on
 * several slopes, the other compares the turn under two winds on flat ground.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/texture_reduction.h"
#include "world/craters/crater_reports.h"

namespace {

// A world on a slope that turns its craters and keeps the last turn.
class SLOPED_WORLD : public CRATER_WORLD {
public:
    VECTOR3 normal{0, 0, 1};
    VECTOR3 wind{0, 1, 0};
    MATRIX4 last = MATRIX4::Identity;
    int made = 0;
    // The area runs from 0 to 1000 both ways, so the craters at (100, 100) lie well inside it.
    void Bounds(float& minX, float& minZ, float& maxX, float& maxZ) override {
        minX = minZ = 0;
        maxX = maxZ = 1000;
    }
    int Sector(float, float) override { return 0; }
    PENDING_CRATER Make(int, float, float, int, std::uint16_t) override { return PENDING_CRATER{}; }
    PENDING_CRATER MakeOriented(int, const MATRIX4& orientation, float x, float z, int,
                                std::uint16_t key) override {
        last = orientation;
        ++made;
        PENDING_CRATER c;
        c.key = key, c.x = x, c.z = z, c.radius = 10;
        return c;
    }
    void Register(const PENDING_CRATER&) override {}
    VECTOR3 GroundNormal(float, float) override { return normal; }
    VECTOR3 WeatherDirection() override { return wind; }
};

// Rows 0 to 2 are the crater's axes; row 2 is the one that must point along the ground normal.
VECTOR3 Row(const MATRIX4& m, int r) {
    return VECTOR3{m.m[r][0], m.m[r][1], m.m[r][2]};
}

float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

TEST(CraterReports, CratersStandOnTheGroundNormal) {
    struct CASE {
        VECTOR3 normal, wind;
    };
    const CASE cases[] = {{{0, 0, 1}, {0, 1, 0}},
                          {{0, 0, 1}, {1, 0, 0}},
                          {{0.6f, 0, 0.8f}, {0, 1, 0}},
                          {{0, -0.28f, 0.96f}, {0.6f, 0.8f, 0}},
                          {{0, 0, 2}, {0, 0, 1}}};  // wind along the normal: no turn axes
    for (const CASE& c : cases) {
        SLOPED_WORLD world;
        world.normal = c.normal, world.wind = c.wind;
        CRATER_REPORTS reports;
        ASSERT_TRUE(reports.CreateCrater(world, 100, 100, 1, 3, 0));
        const MATRIX4& m = world.last;
        VECTOR3 up = c.normal;
        // The last case has a normal of length 2, so it is brought to length 1 before the
        // comparison with row 2.
        VectorNormalizeTo(up, up);
        EXPECT_NEAR(Dot(Row(m, 2), up), 1.0f, 1e-5f);
        for (int r = 0; r < 3; ++r) EXPECT_FALSE(std::isnan(m.m[r][0] + m.m[r][1] + m.m[r][2]));
        // Wind along the normal leaves no sideways direction to build the other axes from, so
        // there the test asks just for a correct up axis and no NaN.
        if (c.wind.x != 0 || c.wind.y != 0) {
            EXPECT_NEAR(Dot(Row(m, 0), Row(m, 1)), 0.0f, 1e-5f);
            EXPECT_NEAR(Dot(Row(m, 0), Row(m, 0)), 1.0f, 1e-5f);
        }
    }
}

TEST(CraterReports, FlatCratersTurnWithTheWind) {
    // On flat ground the turn is the same for every wind, so the crater's
    // side axis follows the wind's quarter turns.
    SLOPED_WORLD north, east;
    east.wind = VECTOR3{1, 0, 0};
    CRATER_REPORTS a, b;
    a.CreateCrater(north, 100, 100, 1, 3, 0);
    b.CreateCrater(east, 100, 100, 1, 3, 0);
    const float turn = AngleOfVector2D(north.last.m[0][0], north.last.m[0][1]) -
                       AngleOfVector2D(east.last.m[0][0], east.last.m[0][1]);
    // The difference of two angles can be off by a full turn, for example -3/2 pi for a quarter
    // turn; remainder brings it into -pi to pi.
    const float quarter = std::remainder(turn, 2 * std::numbers::pi_v<float>);
    EXPECT_NEAR(std::fabs(quarter), std::numbers::pi_v<float> / 2, 1e-4f);
    // The wind's own forward axis is turned by three eighths back.
    const MATRIX4 flat = CRATER_REPORTS::CraterOrientation(VECTOR3{0, 0, 1}, VECTOR3{0, 1, 0});
    // Three eighths of a turn is 135 degrees, whose cosine has the size sqrt(0.5); fabs leaves the
    // direction of the turn open.
    EXPECT_NEAR(std::fabs(Dot(Row(flat, 1), VECTOR3{0, 1, 0})), std::sqrt(0.5f), 1e-5f);
}

}  // namespace
