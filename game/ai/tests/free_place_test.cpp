/*
 * Checks the search for a free place on the ground, from its geometry up to a unit that uses it.
 * The first tests cover rectangle overlap and the two ways of pushing a point out of a rectangle.
 * The fixture then files fixed boxes in a tree and asks for a place near or inside them. The last
 * test does the same through the installed registry, with a unit that is itself filed there as an
 * obstacle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ai/ground/free_place.h"
#include "ai/ground/ground_geometry.h"
#include "ai/ground/ground_registry.h"
#include "ai/ground/unit_obstacle.h"
#include "base/interfaces.h"

namespace {

struct PLACED_OBSTACLE : GROUND_OBSTACLE {
    PLACED_OBSTACLE(VECTOR3 c, VECTOR3 h) : centre(c), half(h) {}
    VECTOR3 centre, half, direction{0, 1, 0};
    VECTOR3 ObstacleDirection() const override { return direction; }
    VECTOR3 ObstacleCentre() const override { return centre; }
    VECTOR3 ObstacleHalfExtents() const override { return half; }
};

// A turn of 0 heads along +y and a positive turn swings the heading towards +x.
AI::RECT2D Square(float x, float y, float half, float turn = 0.0f) {
    AI::RECT2D rect;
    rect.centre = {x, y};
    rect.heading = {std::sin(turn), std::cos(turn)};
    rect.across = rect.along = half;
    return rect;
}

TEST(GroundGeometry, RectanglesOverlap) {
    const float quarter = 0.78539816f;
    struct CASE {
        AI::RECT2D a, b;
        bool overlap;
        const char* what;
    };
    // In the fourth row the world axes do not separate the squares: 2.1 is less than 1 + 1.414.
    // Along the diagonal the centres are 2.97 apart against 1.414 + 1, so the gap shows on the
    // turned square's own axis. The swapped call makes sure the axes of both rectangles are tried.
    const CASE cases[] = {
        {Square(0, 0, 1, quarter), Square(2.5f, 0, 1, quarter), true,
         "turned 45 degrees their corners meet: the early out takes the half diagonals' sum"},
        {Square(0, 0, 1), Square(2.5f, 0, 1), false, "axis-aligned: separated across"},
        {Square(0, 0, 1), Square(1.9f, 1.9f, 1), true, "corners overlapping"},
        {Square(0, 0, 1), Square(2.1f, 2.1f, 1, quarter), false, "a diagonal axis separates"},
        {Square(0, 0, 5), Square(0, 0, 0), true, "a point inside"},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(AI::RectanglesOverlap(c.a, c.b), c.overlap) << c.what;
        EXPECT_EQ(AI::RectanglesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(GroundGeometry, PushesLeaveByTheShorterExitOrAlongADirection) {
    AI::RECT2D rect = Square(0, 0, 0);
    rect.across = 4;
    rect.along = 2;
    AI::VEC2 p{1, 0.5f}, dir{};
    AI::PushOutNearest(rect, p, dir);
    EXPECT_FLOAT_EQ(p.y, 2.0f) << "1.5 along beats 3 across";
    EXPECT_FLOAT_EQ(dir.y, 1.0f);
    AI::VEC2 q{1, 0.5f};
    // The point travels 5 to x = -4 although the right edge is 3 away, and y stays put: the push
    // follows the rectangle's axis, not the slant of the direction.
    AI::PushOutAlong(rect, q, AI::VEC2{-1, 0.2f});
    EXPECT_FLOAT_EQ(q.x, -4.0f) << "across to the edge on the direction's side";
    EXPECT_FLOAT_EQ(q.y, 0.5f);
}

class FreePlace : public ::testing::Test {
protected:
    void File(PLACED_OBSTACLE& obstacle) { tree.Insert(obstacle); }
    AI::BARRIER_TREE tree;
};

TEST_F(FreePlace, AnEmptyAreaGivesTheCentre) {
    PLACED_OBSTACLE far({500, 0, 0}, {5, 5, 0});
    File(far);
    const AI::VEC2 place = AI::FindFreePlace(tree, Square(10, -20, 1));
    EXPECT_EQ(place.x, 10.0f);
    EXPECT_EQ(place.y, -20.0f);
}

TEST_F(FreePlace, OneObstacleLeavesThePlaceAtItsEdgeGrownByTheClearance) {
    PLACED_OBSTACLE block({0, 0, 0}, {5, 5, 0});
    File(block);
    // Starting 0.1 off the centre makes +x the nearest exit; at the centre itself all four sides
    // would tie.
    const AI::VEC2 point = AI::FindFreePlace(tree, Square(0.1f, 0, 0));
    EXPECT_FLOAT_EQ(point.x, 7.0f) << "a point keeps 2 m";
    EXPECT_FLOAT_EQ(point.y, 0.0f);
    const AI::VEC2 unit = AI::FindFreePlace(tree, Square(0.1f, 0, 1));
    EXPECT_NEAR(unit.x, 5.0f + std::sqrt(2.0f) + 2.0f, 1e-5f) << "a unit keeps its half diagonal more";
}

TEST_F(FreePlace, ASecondObstacleBehindTheEdgePushesOnInTheSameDirection) {
    PLACED_OBSTACLE block({0, 0, 0}, {5, 5, 0});
    // Grown by 2 m this box covers x from 4 to 14, so the first push to 7 lands inside it. Its
    // nearest exit would be back at 4, within the first box; keeping the direction leads out at
    // 14.
    PLACED_OBSTACLE behind({9, 0, 0}, {3, 3, 0});
    File(behind);
    File(block);
    const AI::VEC2 place = AI::FindFreePlace(tree, Square(0.1f, 0, 0));
    EXPECT_FLOAT_EQ(place.x, 14.0f);
    EXPECT_FLOAT_EQ(place.y, 0.0f);
}

// The registries answer for a unit's footprint: its own filing is no
// obstacle to it, others push it, its height stays.
TEST(UnitObstacle, FilesMovesAndFindsAFreePlaceClearOfOthersOnly) {
    AI::GROUND_REGISTRY registry;
    // Installed before the unit files itself, since the unit reaches the registry through this
    // interface.
    GAME::Install<GROUND_REGISTRIES>(registry);
    AI::UNIT_OBSTACLE unit(1, 2);
    unit.Place(VECTOR3{0, 0, 7}, VECTOR3{0, 3, 0});
    unit.File();
    EXPECT_TRUE(registry.IsObstacleRegistered(unit));
    VECTOR3 free = unit.FreePlace();
    EXPECT_EQ(free.x, 0.0f) << "not pushed by itself";
    EXPECT_EQ(free.z, 7.0f);
    // The unit's half diagonal is the root of 1 + 4, so the block grows to about 9.24 each way.
    // Its centre at 0.5 makes the left edge, at about -8.74, the nearest one.
    PLACED_OBSTACLE block({0.5f, 0, 0}, {5, 5, 0});
    registry.InsertObstacle(block);
    free = unit.FreePlace();
    EXPECT_FLOAT_EQ(free.x, 0.5f - 5.0f - std::sqrt(5.0f) - 2.0f) << "out across to the grown edge";
    EXPECT_EQ(free.z, 7.0f);
    unit.Place(VECTOR3{300, 0, 0}, VECTOR3{0, 0, 0});
    EXPECT_FLOAT_EQ(unit.ObstacleDirection().y, 1.0f) << "a direction too short keeps the last";
    const std::vector<GROUND_OBSTACLE*> there = registry.obstacles.FindNear(300, 0, 1);
    EXPECT_EQ(there, std::vector<GROUND_OBSTACLE*>{&unit}) << "refiled where it moved";
    unit.Drop();
    EXPECT_FALSE(registry.IsObstacleRegistered(unit));
    registry.RemoveObstacle(block);
    GAME::Remove<GROUND_REGISTRIES>();
}

}  // namespace
