#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ai/ground/ground_registry.h"

namespace {

struct TARGET : GROUND_TARGET {
    unsigned side = 1;
    float TargetRadius() const override { return 1; }
    float TargetArmour() const override { return 0; }
    VECTOR3 AimPoint() const override { return {0, 0, 0}; }
    unsigned SideBits() const override { return side; }
    int Priority() const override { return 0; }
};

struct WATCHER : GROUND_TARGET_WATCHER {
    std::vector<const GROUND_TARGET*> told;
    void OnTargetRemoved(const GROUND_TARGET& target) override { told.push_back(&target); }
};

struct OBSTACLE : GROUND_OBSTACLE {
    VECTOR3 centre{0, 0, 0}, half{10, 5, 0}, direction{0, 1, 0};
    VECTOR3 ObstacleDirection() const override { return direction; }
    VECTOR3 ObstacleCentre() const override { return centre; }
    VECTOR3 ObstacleHalfExtents() const override { return half; }
};

// Targets are found by horizontal distance to where they were filed,
// across square borders and negative coordinates, and by side.
TEST(GroundRegistry, FindsTargetsInRangeBySide) {
    AI::GROUND_REGISTRY registry;
    TARGET near, far, friendly, moved;
    friendly.side = 2;
    registry.RegisterTarget(near, {-1030, 10, 0});   // the next square west of the centre's
    registry.RegisterTarget(far, {-1000, 1200, 0});  // 1200 away
    registry.RegisterTarget(friendly, {-1000, 0, 0});
    registry.RegisterTarget(moved, {5000, 5000, 0});
    registry.RegisterTarget(moved, {-990, -20, 0});  // filed again: moved
    EXPECT_EQ(registry.TargetCount(), 4);
    const struct {
        float range;
        unsigned mask;
        std::vector<const GROUND_TARGET*> found;
    } cases[] = {
        {50, 1, {&near, &moved}},
        {1200, 1, {&near, &moved, &far}},
        {1199, 1, {&near, &moved}},
        {50, 2, {&friendly}},
        {100000, 3, {&near, &moved, &far, &friendly}},
        {-1, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        std::vector<GROUND_TARGET*> found = registry.targets.FindInRange({-1000, 0, 0}, c.range, c.mask);
        std::vector<const GROUND_TARGET*> got(found.begin(), found.end());
        std::sort(got.begin(), got.end());
        std::vector<const GROUND_TARGET*> want = c.found;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

// Removal tells each watcher once and forgets them; a target not filed
// takes no watcher.
TEST(GroundRegistry, RemovalTellsTheWatchersOnce) {
    AI::GROUND_REGISTRY registry;
    TARGET target, unfiled;
    WATCHER a, b;
    EXPECT_FALSE(registry.targets.Watch(unfiled, a));
    registry.RegisterTarget(target, {0, 0, 0});
    EXPECT_TRUE(registry.targets.Watch(target, a));
    EXPECT_TRUE(registry.targets.Watch(target, a));
    EXPECT_TRUE(registry.targets.Watch(target, b));
    registry.targets.StopWatching(target, b);
    registry.UnregisterTarget(target);
    registry.UnregisterTarget(target);
    EXPECT_EQ(a.told, std::vector<const GROUND_TARGET*>{&target});
    EXPECT_TRUE(b.told.empty());
    EXPECT_FALSE(registry.IsTargetRegistered(target));
    EXPECT_EQ(registry.TargetCount(), 0);
    EXPECT_TRUE(registry.targets.FindInRange({0, 0, 0}, 10, ~0u).empty());
}

// An obstacle is found where its turned box stands, also from a
// neighbouring square, and filed afresh when its bounds change.
TEST(GroundRegistry, FindsObstaclesByTheirTurnedBox) {
    AI::GROUND_REGISTRY registry;
    OBSTACLE box;
    box.centre = {250, 0, 0};  // square 0; its box reaches into square 1
    registry.InsertObstacle(box);
    const struct {
        VECTOR3 point;
        float margin;
        bool found;
    } cases[] = {
        {{259, 4, 0}, 0, true},  {{261, 0, 0}, 0, false}, {{261, 0, 0}, 2, true},
        {{250, 6, 0}, 0, false}, {{255, -4, 0}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point.x);
        EXPECT_EQ(registry.obstacles.FindAt(c.point, c.margin).size(), c.found ? 1u : 0u);
    }
    // Turned a quarter: the long side now runs along y.
    box.direction = {1, 0, 0};
    registry.InsertObstacle(box);
    EXPECT_EQ(registry.ObstacleCount(), 1);
    EXPECT_EQ(registry.obstacles.FindAt({250, 9, 0}, 0).size(), 1u);
    EXPECT_TRUE(registry.obstacles.FindAt({259, 0, 0}, 0).empty());
    registry.RemoveObstacle(box);
    EXPECT_FALSE(registry.IsObstacleRegistered(box));
    EXPECT_TRUE(registry.obstacles.FindAt({250, 0, 0}, 0).empty());
}

}  // namespace
