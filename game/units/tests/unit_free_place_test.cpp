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
#include "scene/objects/render_object.h"
#include "scene/objects/scene_object.h"
#include "units/ships/ship_group.h"
#include "units/tanks/tank_models.h"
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

// A render object of a fixed box, as a model's part.
class BOX_PART final : public ROBJECT {
public:
    BOX_PART(const VECTOR3& min, const VECTOR3& max) : ROBJECT(CORE::STRING("box")), min_(min), max_(max) {}
    ROBJECT* Clone() const override { return new BOX_PART(*this); }
    bool GetBoundingBox(VECTOR3& min, VECTOR3& max, float& radius) const override {
        min = min_, max = max_, radius = 5.0f;
        return true;
    }
    const CORE::STRING& GetTypeName() const override {
        static const CORE::STRING name("RBOX");
        return name;
    }

private:
    VECTOR3 min_, max_;
};

// The footprint of a model is its box seen from above, in the model's own
// frame whatever its place: a hull 4 wide and 9 long whose box starts 4
// behind the model's origin; a model without parts has none.
TEST(TankModelBox, AModelsFootprintIsItsBoxFromAbove) {
    MATRIX4 placed = MATRIX4::Identity;
    placed.m[3][0] = 500;
    OBJECT model(placed);
    OBJECT* hull = model.AdoptChild(new OBJECT());
    hull->SetRenderObject(new BOX_PART({-2, -4, 0}, {2, 5, 3}));
    AI::TANK_MODEL_BOX box;
    ASSERT_TRUE(AI::ModelFootprint(model, box));
    EXPECT_FLOAT_EQ(box.centreX, 0.0f);
    EXPECT_FLOAT_EQ(box.centreY, 0.5f);
    EXPECT_FLOAT_EQ(box.halfX, 2.0f);
    EXPECT_FLOAT_EQ(box.halfY, 4.5f);
    OBJECT bare;
    EXPECT_FALSE(AI::ModelFootprint(bare, box));
}

// A tank given its model's box files that box, its centre the tank's place
// moved by the box's offset; pushed clear of a filed tank it stands where
// its box is clear. Without a model the hull's 3.5 x 7 stays.
TEST_F(TankFreePlace, ATankGivenItsModelsBoxFilesThatBox) {
    auto plain = types.Create("MediumTank", VECTOR3{300, 0, 0}, VECTOR3{0, 1, 0});
    EXPECT_FLOAT_EQ(plain->Obstacle().ObstacleHalfExtents().x, 1.75f);
    EXPECT_FLOAT_EQ(plain->Obstacle().ObstacleHalfExtents().y, 3.5f);
    auto first = Tank(0, 10);
    auto boxed = types.Create("MediumTank", VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    boxed->SetFootprint(0.0f, 10.0f, 3.0f, 6.0f);
    EXPECT_FLOAT_EQ(boxed->Obstacle().ObstacleCentre().y, 10.0f);
    EXPECT_FLOAT_EQ(boxed->Obstacle().ObstacleHalfExtents().x, 3.0f);
    EXPECT_FLOAT_EQ(boxed->Obstacle().ObstacleHalfExtents().y, 6.0f);
    boxed->MoveToFreePlace();
    EXPECT_TRUE(ClearBy(boxed->Obstacle(), first->Obstacle(), 2.0f));
    const VECTOR3 at = boxed->GetPosition();
    EXPECT_FLOAT_EQ(boxed->Obstacle().ObstacleCentre().x, at.x);
    EXPECT_FLOAT_EQ(boxed->Obstacle().ObstacleCentre().y, at.y + 10.0f) << "the box's offset kept";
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
