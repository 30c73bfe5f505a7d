// The mission's ships as its shots' targets: a segment meets a hull's box
// in the ship's frame, a shot that struck goes through the ship's hit path
// with its impact power, a blast reaches the hull's nearest point, and the
// ships' own side's rounds pass through them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/events/time_events.h"
#include "base/small_utilities.h"
#include "defs/testing/cost_table_message.h"
#include "mission/testing/fake_projectile_world.h"
#include "units/ships/ship_mission_kind.h"
#include "units/ships/ship_targets.h"
#include "units/tests/fixed_shot.h"
#include "units/tests/ship_fixture.h"

namespace {

using SHIP_TEST::FIXTURE;

class ShipTargetsTest : public ::testing::Test {
protected:
    ShipTargetsTest() {
        GAME::TIME_EVENTS::Reset();
        GAME::TABLE_RANDOM::Seed(5);
        SHIP_TEST::SHIP_SET set = FIXTURE::Plain();
        set.type.armour = 40;
        EXPECT_TRUE(fixture.Add("Destroyer", set, 100));
        AI::MISSION_UNIT_ORDER order;
        order.type = "Destroyer", order.x = 1000, order.y = 2000;
        EXPECT_TRUE(kind.Take(order));
        kind.StepTick();  // placed: its object is in the world
    }
    ~ShipTargetsTest() override { GAME::TIME_EVENTS::Reset(); }
    AI::SHIP& Ship() { return *kind.Units()[0].ship; }
    int Percent(int box) { return Ship().Damage()->Box(box).percent; }

    FIXTURE fixture;
    AI::SHIP_MISSION_KIND kind{&fixture.types};
    AI::SHIP_TARGETS targets{kind};
    FAKE_PROJECTILE_WORLD world;
};

// The plain hull: 100 long, 12 high with 4 below the water, 6 either side.
TEST(ShipHullTest, ASegmentMeetsTheHullsBoxWhereItEntersIt) {
    FIXTURE fixture;
    ASSERT_TRUE(fixture.Add("cargo1", FIXTURE::Plain(), 100));
    const AI::SHIP_SECTIONS_DESC& hull = fixture.types.FindRequested("cargo1")->sections;
    struct CASE {
        const char* what;
        VECTOR3 from, to;
        bool meets;
        float t;
    };
    const CASE cases[] = {
        {"across the side", {-20, 10, 2}, {0, 10, 2}, true, 0.7f},
        {"down onto the deck", {3, -40, 18}, {3, -40, 2}, true, 0.625f},
        {"from inside", {0, 0, 0}, {30, 0, 0}, true, 0.0f},
        {"along the keel below it", {0, -80, -5}, {0, 80, -5}, false, 0.0f},
        {"short of the bow", {0, 90, 1}, {0, 51, 1}, false, 0.0f},
        {"over the deck", {-20, 0, 9}, {20, 0, 9}, false, 0.0f},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        float t = -1.0f;
        EXPECT_EQ(AI::HullSegmentEntry(hull, c.from, c.to, t), c.meets);
        if (c.meets) {
            EXPECT_NEAR(t, c.t, 1e-5f);
        }
    }
    const VECTOR3 nearest = AI::NearestHullPoint(hull, VECTOR3{20, 70, 30});
    EXPECT_FLOAT_EQ(nearest.x, 6.0f);
    EXPECT_FLOAT_EQ(nearest.y, 50.0f);
    EXPECT_FLOAT_EQ(nearest.z, 8.0f);
}

TEST_F(ShipTargetsTest, AShotThatStrikesTheHullDamagesItsBoxThroughTheArmour) {
    // Along +x into the ship's left side behind its middle: the rear left box.
    VECTOR3 point;
    FIXED_SHOT rocket(world, nullptr, 500.0f, 0.0f, {990, 1990, 2});
    INTERFACE_OBJECT* struck = targets.SegmentHit(rocket, {990, 1990, 2}, {1000, 1990, 2}, point);
    ASSERT_NE(struck, nullptr);
    EXPECT_EQ(struck, kind.HullObject(Ship()));
    EXPECT_NEAR(point.x, 994.0f, 1e-3f);
    EXPECT_EQ(targets.SegmentHit(rocket, {990, 1990, 20}, {1000, 1990, 20}, point), nullptr) << "above";
    targets.ShotHit(*struck, rocket, point);
    EXPECT_EQ(Percent(2), (500 - 40 - 50) * 100 / 1000) << "power less the armour and the threshold";
    EXPECT_EQ(Percent(0) + Percent(1) + Percent(3), 0);
    // A shell of 120 has 80 left: recorded, but projectiles need above 100.
    FIXED_SHOT shell(world, nullptr, 120.0f, 0.0f, point);
    targets.ShotHit(*struck, shell, point);
    EXPECT_EQ(Percent(2), 41);
    // An object that is no ship of the kind takes nothing.
    INTERFACE_OBJECT other(nullptr, "", nullptr, 0, false);
    targets.ShotHit(other, rocket, point);
    EXPECT_EQ(Percent(2), 41);
}

TEST_F(ShipTargetsTest, ABlastReachesTheNearestPointOfTheHullButNotTheShipHitDirectly) {
    std::vector<std::string> calls;
    RECORDING_PROJECTILE_OWNER owner(calls);
    // 3 m off the right side, ahead of the middle: the front right box.
    FIXED_SHOT bomb(world, &owner, 0.0f, 2400.0f, {1009, 2010, 0});
    targets.Blast(bomb, kind.HullObject(Ship()));
    EXPECT_EQ(Percent(1), 0) << "the ship hit directly took the shot itself";
    EXPECT_TRUE(calls.empty());
    targets.Blast(bomb, nullptr);
    EXPECT_EQ(Percent(1), (600 - 40 - 50) * 100 / 1000) << "2400 / (1 + 3), without the projectiles' limit";
    EXPECT_EQ(calls, std::vector<std::string>{"target hit"});
    FIXED_SHOT far(world, &owner, 0.0f, 1e9f, {1400, 2000, 0});
    targets.Blast(far, nullptr);
    EXPECT_EQ(Percent(0) + Percent(1) + Percent(2) + Percent(3), 51) << "beyond the blast's 300";
}

TEST_F(ShipTargetsTest, TheShipsOwnSidesRoundsPassThroughItsHull) {
    const int side = Ship().side;
    struct CASE {
        PROJTILE_OWNER* owner;
        bool strikes;
    };
    std::vector<std::string> calls;
    RECORDING_PROJECTILE_OWNER plane(calls);
    const CASE cases[] = {{kind.Rounds().Owner(side), false},
                          {kind.Rounds().Owner((side + 1) % 5), true},
                          {&plane, true},
                          {nullptr, true}};
    for (const CASE& c : cases) {
        VECTOR3 point;
        FIXED_SHOT shot(world, c.owner, 500.0f, 0.0f, {990, 1990, 2});
        EXPECT_EQ(targets.SegmentHit(shot, {990, 1990, 2}, {1000, 1990, 2}, point) != nullptr, c.strikes);
    }
}

// The ship's worth is the server's cost for its network type code once the
// table gives it, else the type record's cost.
TEST_F(ShipTargetsTest, TheValueIsTheServersCostOnceItsTableGivesTheType) {
    const int code = Ship().Type().record.NetTypeCode(), cost = Ship().Type().record.Cost();
    EXPECT_EQ(Ship().GetValue(), cost);
    COST_TABLE_TESTING::UseCostTable({{code + 1, cost + 90}});
    EXPECT_EQ(Ship().GetValue(), cost);
    COST_TABLE_TESTING::UseCostTable({{code, cost + 300}});
    EXPECT_EQ(Ship().GetValue(), cost + 300);
    DeleteCostTable();
}

}  // namespace
