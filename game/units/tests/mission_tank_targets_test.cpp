#include "units/mission/mission_tank_targets.h"

#include <gtest/gtest.h>

#include "units/tests/tank_fixture.h"

namespace {

using namespace AI;

// A shot's segment in a tank's frame against its box: entry part, misses
// beside and above, a start inside; the frame turns with the tank.
TEST(MissionTankTargetsTest, SegmentsMeetTheTankBoxWhereTheyEnterIt) {
    struct CASE {
        VECTOR3 from, to;
        bool hit;
        float t;
        const char* why;
    };
    const CASE cases[] = {
        {{-10, 0, 1}, {10, 0, 1}, true, 0.42f, "across its side"},
        {{0, 20, 1}, {0, -20, 1}, true, 0.42f, "along it from ahead"},
        {{-10, 0, 3}, {10, 0, 3}, false, 0, "over its top"},
        {{-10, 4, 1}, {10, 4, 1}, false, 0, "past its front"},
        {{0, 0, 1}, {0, 0, 10}, true, 0, "from inside"},
        {{-10, 0, 1}, {-5, 0, 1}, false, 0, "short of it"},
    };
    for (const CASE& c : cases) {
        float t = -1;
        EXPECT_EQ(TankBoxEntry(c.from, c.to, t), c.hit) << c.why;
        if (c.hit) {
            EXPECT_NEAR(t, c.t, 1e-5f) << c.why;
        }
    }
    const VECTOR3 nearest = NearestTankBoxPoint(VECTOR3{10, -1, 5});
    EXPECT_FLOAT_EQ(nearest.x, 1.6f);
    EXPECT_FLOAT_EQ(nearest.y, -1.0f);
    EXPECT_FLOAT_EQ(nearest.z, 2.6f);
}

class MissionTankFrame : public AI_TANK_TESTING::TANK_FIXTURE {};

TEST_F(MissionTankFrame, WorldPointsGoIntoTheTanksOwnFrame) {
    // Facing east: its forward is +x, its right -y.
    auto tank = types.Create("MediumTank", VECTOR3{100, 200, 0}, VECTOR3{1, 0, 0});
    const VECTOR3 ahead = TankSpacePoint(*tank, VECTOR3{103, 200, 1});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 3.0f, 1e-5f);
    EXPECT_NEAR(ahead.z, 1.0f, 1e-5f);
    const VECTOR3 right = TankSpacePoint(*tank, VECTOR3{100, 198, 0});
    EXPECT_NEAR(right.x, 2.0f, 1e-5f);
    EXPECT_NEAR(right.y, 0.0f, 1e-5f);
}

}  // namespace
