// New tanks and ships are put where their footprint overlaps no unit or
// object already filed among the ground obstacles: one made on a filed
// unit's spot is pushed clear of it, one made in open ground keeps its
// spot; units file their footprint while in the world and move it with them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ai/ground/ground_registry.h"
#include "base/interfaces.h"
#include "units/ships/ship_group.h"
#include "units/tests/ship_fixture.h"
#include "units/tests/tank_fixture.h"

namespace {

// The units' ground registries, installed for the test's life.
struct INSTALLED_REGISTRY {
    INSTALLED_REGISTRY() { GAME::Install<GROUND_REGISTRIES>(registry); }
    ~INSTALLED_REGISTRY() { GAME::Remove<GROUND_REGISTRIES>(); }
    AI::GROUND_REGISTRY registry;
};

// A footprint's half extents along the world's x and y (its box turned by
// its heading).
VECTOR3 WorldHalf(const GROUND_OBSTACLE& o) {
    const VECTOR3 h = o.ObstacleDirection(), half = o.ObstacleHalfExtents();
    return VECTOR3{std::fabs(h.x) * half.y + std::fabs(h.y) * half.x,
                   std::fabs(h.y) * half.y + std::fabs(h.x) * half.x, 0.0f};
}

// Whether two footprints' centres lie apart on the world's x or y by at
// least their half extents there and the margin.
bool ClearBy(const GROUND_OBSTACLE& a, const GROUND_OBSTACLE& b, float margin) {
    const VECTOR3 ca = a.ObstacleCentre(), cb = b.ObstacleCentre();
    const VECTOR3 ha = WorldHalf(a), hb = WorldHalf(b);
    return std::fabs(ca.x - cb.x) >= ha.x + hb.x + margin || std::fabs(ca.y - cb.y) >= ha.y + hb.y + margin;
}

class TankFreePlace : public AI_TANK_TESTING::TANK_FIXTURE {
protected:
    INSTALLED_REGISTRY installed;
};

TEST_F(TankFreePlace, ANewTankIsPushedClearOfAFiledOneAndKeepsAnOpenSpot) {
    auto first = Tank(0, 0);
    EXPECT_TRUE(first->Obstacle().Filed());
    EXPECT_EQ(installed.registry.ObstacleCount(), 1);
    struct CASE {
        float x, y;
        bool moved;
        const char* what;
    };
    const CASE cases[] = {
        {0, 0, true, "on the first's spot"},
        {2, 3, true, "overlapping it"},
        {100, 0, false, "open ground"},
        {0, 40, false, "beyond its reach"},
    };
    for (const CASE& c : cases) {
        auto tank = types.Create("MediumTank", VECTOR3{c.x, c.y, 0}, VECTOR3{0, 1, 0});
        ASSERT_NE(tank, nullptr);
        const VECTOR3 at = tank->GetPosition();
        EXPECT_FALSE(tank->Obstacle().Filed()) << "filed only when it enters the world";
        if (c.moved) {
            EXPECT_TRUE(ClearBy(tank->Obstacle(), first->Obstacle(), 2.0f))
                << c.what << ": at (" << at.x << ", " << at.y << ")";
        } else {
            EXPECT_EQ(at.x, c.x) << c.what;
            EXPECT_EQ(at.y, c.y) << c.what;
        }
    }
}

TEST_F(TankFreePlace, ATankFilesItsFootprintWhileInTheWorldAndMovesIt) {
    auto first = Tank(0, 0);
    first->PlaceAt(VECTOR3{200, 0, 0}, VECTOR3{1, 0, 0});
    EXPECT_FLOAT_EQ(first->Obstacle().ObstacleCentre().x, 200.0f);
    EXPECT_FLOAT_EQ(first->Obstacle().ObstacleDirection().x, 1.0f) << "turned with it";
    auto onOldSpot = types.Create("MediumTank", VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    EXPECT_EQ(onOldSpot->GetPosition().x, 0.0f) << "the footprint left with the tank";
    auto onNewSpot = types.Create("MediumTank", VECTOR3{200, 0, 0}, VECTOR3{0, 1, 0});
    EXPECT_TRUE(ClearBy(onNewSpot->Obstacle(), first->Obstacle(), 2.0f));
    first->Deactivate();
    EXPECT_EQ(installed.registry.ObstacleCount(), 0);
    auto afterIt = types.Create("MediumTank", VECTOR3{200, 0, 0}, VECTOR3{0, 1, 0});
    EXPECT_EQ(afterIt->GetPosition().x, 200.0f) << "a tank gone is no obstacle";
}

TEST(ShipFreePlace, ANewShipIsPushedClearOfAFiledShipAndKeepsOpenWater) {
    INSTALLED_REGISTRY installed;
    SHIP_TEST::FIXTURE fixture;
    ASSERT_TRUE(fixture.Add("cargo1", SHIP_TEST::FIXTURE::Plain(), 100));
    auto made = fixture.types.Create("cargo1", VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, 0, nullptr);
    ASSERT_EQ(made.size(), 1u);
    AI::SHIP_MEMBER first(std::move(made.front()));
    first.Activate();
    ASSERT_TRUE(first.Ship().Obstacle().Filed());
    const VECTOR3 half = first.Ship().Obstacle().ObstacleHalfExtents();
    EXPECT_GT(half.y, half.x) << "longer than wide";
    auto second = fixture.types.Create("cargo1", VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, 0, nullptr);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(ClearBy(second.front()->Obstacle(), first.Ship().Obstacle(), 2.0f));
    EXPECT_EQ(second.front()->Motion().position.z, first.Ship().Motion().position.z) << "its height kept";
    auto open = fixture.types.Create("cargo1", VECTOR3{0, 2000, 0}, VECTOR3{0, 1, 0}, 0, nullptr);
    EXPECT_EQ(open.front()->Motion().position.x, 0.0f);
    EXPECT_EQ(open.front()->Motion().position.y, 2000.0f);
    first.Deactivate();
    EXPECT_EQ(installed.registry.ObstacleCount(), 0);
}

}  // namespace
