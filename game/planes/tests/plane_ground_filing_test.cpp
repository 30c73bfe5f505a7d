// A plane's ground filing: as a ground target and an obstacle it reaches
// the units' ground registries with its unit's side, moves when filed again
// and leaves them when it goes; unit events reach their receivers.

#include <gtest/gtest.h>

#include <vector>

#include "ai/framework/unit.h"
#include "ai/ground/ground_registry.h"
#include "base/testing/scoped_interface.h"
#include "planes/core/plane_ground_filing.h"

namespace {

struct SIDED_UNIT : AI::UNITI {
    const char* GetName() const override { return "unit"; }
    int GetSide() const override { return 2; }
    VECTOR3 GetPosition() const override { return VECTOR3{0, 0, 0}; }
    // The horizontal part (3, 4) has length 5, so a heading normalised without z is (0.6, 0.8);
    // counting z would give about 0.588 and 0.784 and fail the heading checks below.
    VECTOR3 GetDirection() const override { return VECTOR3{3, 4, 1}; }
};

// Keeps a copy of each event, so the fields can still be checked after the posting calls return.
struct EVENTS : GAME::RECEIVER<PLANES::PLANE_UNIT_EVENT> {
    std::vector<PLANES::PLANE_UNIT_EVENT> got;
    void Receive(PLANES::PLANE_UNIT_EVENT& event) override { got.push_back(event); }
};

TEST(PlaneGroundFilingTest, FilingsReachTheUnitsRegistriesAndLeaveWithTheFiling) {
    AI::GROUND_REGISTRY trees;
    // Declared outside the inner scope so that the registries are still installed when the filing
    // is destroyed there.
    GAME_TESTING::SCOPED_INTERFACE<GROUND_REGISTRIES> installed{trees};
    SIDED_UNIT unit;
    {
        PLANES::PLANE_GROUND_FILING filing{unit.Handle()};
        filing.FileAsTarget(VECTOR3{100, 200, 5});
        filing.FileAsObstacle(VECTOR3{100, 200, 5});
        EXPECT_EQ(trees.TargetCount(), 1);
        EXPECT_EQ(trees.ObstacleCount(), 1);
        // Side 2 is matched by the mask 1 << 2 = 4; the next query's mask of 2 misses the same
        // target.
        EXPECT_EQ(trees.FindTargets(VECTOR3{100, 200, 0}, 10.0f, 1u << 2).size(), 1u) << "its side's bit";
        EXPECT_TRUE(trees.FindTargets(VECTOR3{100, 200, 0}, 10.0f, 1u << 1).empty());
        // The point is 3 off the filed x, so comparing positions for equality would not find the
        // obstacle.
        const auto at = trees.obstacles.FindAt(VECTOR3{103, 200, 0}, 0.0f);
        EXPECT_EQ(at.size(), 1u);
        const VECTOR3 heading = filing.ObstacleDirection();
        EXPECT_FLOAT_EQ(heading.x, 0.6f);
        EXPECT_FLOAT_EQ(heading.y, 0.8f);
        // Filing again moves it.
        filing.FileAsTarget(VECTOR3{5000, 200, 5});
        // The mask admits every side, so an empty result can only come from the target having
        // moved.
        EXPECT_TRUE(trees.FindTargets(VECTOR3{100, 200, 0}, 10.0f, ~0u).empty());
        EXPECT_EQ(trees.TargetCount(), 1);
        filing.DropTarget();
        filing.DropTarget();  // nothing when not filed
        EXPECT_FALSE(filing.TargetFiled());
        EXPECT_EQ(trees.TargetCount(), 0);
        // The two filings are independent: dropping the target leaves the obstacle for the
        // destructor to remove.
        EXPECT_EQ(trees.ObstacleCount(), 1);
    }
    EXPECT_EQ(trees.ObstacleCount(), 0) << "the filing takes itself out when it goes";
}

TEST(PlaneGroundFilingTest, WithoutRegistriesTheFilingIsOnlyNoted) {
    // Handle 0 names no unit, and this test installs no registries.
    PLANES::PLANE_GROUND_FILING filing{0};
    filing.FileAsObstacle(VECTOR3{1, 2, 3});
    EXPECT_TRUE(filing.ObstacleFiled());
    EXPECT_FLOAT_EQ(filing.Position().y, 2.0f);
    EXPECT_EQ(filing.SideBits(), 0u) << "no unit, no side";
}

TEST(PlaneGroundFilingTest, AUnitEventCarriesItsNumberedTypeValueFourAndBothHandles) {
    EVENTS events;
    PLANES::PostPlaneUnitEvent(7, 9);
    // Sender and receiver may be the same handle; the event is still delivered.
    PLANES::PostPlaneUnitEvent(7, 7);
    ASSERT_EQ(events.got.size(), 2u);
    EXPECT_GE(events.got[0].event.type, 666);
    EXPECT_EQ(events.got[0].event.type, events.got[1].event.type) << "numbered once";
    // The data pointer holds the number 4 itself and must not be dereferenced.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(events.got[0].event.data), 4);
    EXPECT_EQ(events.got[0].from, 7u);
    EXPECT_EQ(events.got[0].to, 9u);
}

}  // namespace
