/*
 * Fires rockets into a fake world and checks how each flight ends: on land, on water, against an
 * object or a unit's hull, or by bursting in the air. Effects, craters and hits land in lists of
 * their own, while blasts, bursts and the motor's end go into one call list whose order is
 * checked. The motor test also runs a rocket through the registry, with the film calls written to
 * that same list, to see how a burning rocket leaves the mission.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mission/core/mission_registry.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/rocket.h"
#include "scene/objects/scene_object.h"

namespace {

// A rocket body launched from a point along a direction (world axes).
PHYS_ROUND_BODY Prepared(float mass, VECTOR3 position, VECTOR3 direction, float speed = 300.0f,
                         std::int32_t flags = kBodyRocket | kBodyExplosive) {
    PHYS_ROUND_BODY body;
    // Height is the body's second axis, so y and z are exchanged here for both position and
    // direction; reading a position back from the body needs the same exchange.
    const double at[3] = {position.x, position.z, position.y};
    const VECTOR3 d{direction.x, direction.z, direction.y};
    body.LaunchAtSpeed(flags, mass, 100.0f, at, &d, speed);
    body.SetLifeTime(20.0f);
    return body;
}

class Rocket : public testing::Test {
protected:
    // The last two arguments come back as Row and Column. 300 does not fit the 8 bits of the
    // column and wraps to 300 - 256 = 44.
    std::unique_ptr<ROCKET> Fire(float mass, VECTOR3 at, VECTOR3 direction) {
        return std::make_unique<ROCKET>(world, Prepared(mass, at, direction), &owner, nullptr, 1, 300);
    }
    int RunToEnd(ROCKET& r) {
        for (int steps = 1; steps <= 5000; ++steps)
            if (!r.Update())
                return steps;
        return -1;
    }
    FAKE_PROJECTILE_WORLD world;
    RECORDING_PROJECTILE_OWNER owner{world.calls};
};

TEST_F(Rocket, LandImpactsBlastAndLeaveCratersBySize) {
    struct CASE {
        float mass;
        std::vector<int> craters;
    };
    // Of the masses tried, 15 leaves no crater, 50 one of size 1 and 150 one of size 2; the effect
    // and the single blast are the same for all three.
    const CASE cases[] = {{15.0f, {}}, {50.0f, {1}}, {150.0f, {2}}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.mass);
        world.calls.clear();
        world.effects.clear();
        world.craters.clear();
        auto r = Fire(c.mass, {0, 0, 50}, {0, 1, -1});
        EXPECT_EQ(r->Row(), 1);
        EXPECT_EQ(r->Column(), 44) << "8 bits";
        EXPECT_GT(RunToEnd(*r), 0);
        ASSERT_EQ(world.effects.size(), 1u);
        EXPECT_EQ(world.effects[0].kind, 4);
        EXPECT_EQ(world.effects[0].sound, 44);
        EXPECT_EQ(world.craters, c.craters);
        EXPECT_EQ(world.calls, (std::vector<std::string>{"blast"}));
    }
}

TEST_F(Rocket, AFriendlyAirfieldTakesTheBlastButShowsNothing) {
    world.surface = [](float, float) { return 4; };
    world.friendlyAirfield = true;
    auto r = Fire(50.0f, {0, 0, 50}, {0, 1, -1});
    RunToEnd(*r);
    // Mass 50 leaves a crater on ordinary land, so the empty lists come from the friendly airfield
    // alone.
    EXPECT_TRUE(world.effects.empty());
    EXPECT_TRUE(world.craters.empty());
    EXPECT_EQ(world.calls, (std::vector<std::string>{"blast"}));
}

TEST_F(Rocket, WaterAndReplicasDealNoBlast) {
    world.surface = [](float, float) { return 6; };
    auto r = Fire(50.0f, {0, 0, 50}, {0, 1, -1});
    RunToEnd(*r);
    ASSERT_EQ(world.effects.size(), 1u);
    EXPECT_EQ(world.effects[0].kind, 6);
    EXPECT_EQ(world.effects[0].sound, 8);
    // Water gives an effect but no blast. The list is still empty for the second half, which is
    // why calls is not cleared there.
    EXPECT_TRUE(world.calls.empty());
    // A replica's rocket on land: its effect and crater, no blast.
    world.surface = [](float, float) { return 3; };
    world.effects.clear();
    owner.replica = true;
    r = Fire(50.0f, {0, 0, 50}, {0, 1, -1});
    RunToEnd(*r);
    EXPECT_EQ(world.effects.size(), 1u);
    EXPECT_EQ(world.craters, std::vector<int>{1});
    EXPECT_TRUE(world.calls.empty());
}

TEST_F(Rocket, ADirectHitExplodesBesideTheObjectHit) {
    const PHYS_ROUND_BODY body = Prepared(50.0f, {0, 0, 5}, {0, 1, 0});
    // Steps a copy, so that body itself stays at the launch point and the rocket built from it
    // makes exactly this first step.
    PHYS_ROUND_BODY probe = body;
    probe.Step();  // where the first step ends
    MATRIX4 m = MATRIX4::Identity;
    // Back to world axes: the body's third value is world y and its second is the height.
    m.m[3][0] = static_cast<float>(probe.Position()[0]);
    m.m[3][1] = static_cast<float>(probe.Position()[2]);
    m.m[3][2] = static_cast<float>(probe.Position()[1]);
    INTERFACE_OBJECT target(new OBJECT(m), "t.o6", nullptr, 0, false);
    world.cells.Place(target.cellNode, m.m[3][0], m.m[3][1]);
    world.solid.push_back(&target);
    auto r = std::make_unique<ROCKET>(world, body, &owner, nullptr, 0, 0);
    // The target stands where the first step ends, so the rocket must end on update 1. The hit is
    // reported before the blast.
    EXPECT_EQ(RunToEnd(*r), 1);
    EXPECT_EQ(world.hits, std::vector<INTERFACE_OBJECT*>{&target});
    EXPECT_EQ(world.calls, (std::vector<std::string>{"target hit", "blast beside a hit"}));
}

TEST_F(Rocket, AUnitsHullTakesTheHitButNotOneOfTheShootersOwn) {
    INTERFACE_OBJECT unit(new OBJECT(), "u.o6", nullptr, 0, false);
    // Entered in the units list only, neither in a cell nor among the solid objects, so a hit here
    // has to come from the test against units.
    world.units.push_back(&unit);
    auto r = Fire(50.0f, {0, 0, 5}, {0, 1, 0});
    EXPECT_EQ(RunToEnd(*r), 1);
    EXPECT_EQ(world.hits, std::vector<INTERFACE_OBJECT*>{&unit});
    EXPECT_EQ(world.calls, (std::vector<std::string>{"target hit", "blast beside a hit"}));
    world.hits.clear();
    world.calls.clear();
    owner.owned = &unit;
    r = Fire(50.0f, {0, 0, 5}, {0, 1, 0});
    EXPECT_GT(RunToEnd(*r), 1) << "it flies through its shooter's own hull";
    EXPECT_TRUE(world.hits.empty());
}

TEST_F(Rocket, TheMotorsEndIsToldOnceAndBeforeTheDeathOfABurningRocket) {
    FAKE_PROJECTILE_WORLD air;  // high above everything
    PHYS_ROUND_BODY body = Prepared(50.0f, {0, 0, 3000}, {0, 1, 0});
    ASSERT_TRUE(body.Ignite(5000.0f, 2.0f));
    auto r = std::make_unique<ROCKET>(air, body, nullptr, nullptr, 0, 0);
    const int burn = r->BurnSteps();
    ASSERT_GT(burn, 10);
    // Runs one update less than the burn lasts: the motor must still be lit and nothing reported.
    // The next update is the one that ends the burn and reports it, once.
    for (int step = 1; step < burn; ++step) r->Update();
    EXPECT_TRUE(r->MotorBurning());
    EXPECT_TRUE(air.calls.empty());
    r->Update();
    EXPECT_FALSE(r->MotorBurning());
    EXPECT_EQ(air.calls, std::vector<std::string>{"burnt out"});

    // One still burning as it leaves the mission is filmed burnt out first.
    class FILMED : public NO_REGISTRY_SERVICES {
    public:
        explicit FILMED(std::vector<std::string>& calls) : calls_(calls) {}
        void FilmBirth(INTERFACE_OBJECT&) override { calls_.push_back("birth"); }
        void FilmDeath(INTERFACE_OBJECT&) override { calls_.push_back("death"); }
        std::vector<std::string>& calls_;
    } services{air.calls};
    air.calls.clear();
    CELL_TABLE planeCells{17}, projectileCells{17};
    MISSION_REGISTRY registry{services, planeCells, projectileCells};
    LIVE_PROJECTILES live{registry, projectileCells};
    // The same lit body again, and never stepped, so its motor still burns when Clear takes it
    // out. Its end has to be filmed before its death.
    live.Add(std::make_unique<ROCKET>(air, body, nullptr, nullptr, 0, 0));
    EXPECT_EQ(registry.projectiles8.Count(), 1);
    live.Clear();
    EXPECT_EQ(air.calls, (std::vector<std::string>{"birth", "burnt out", "death"}));
}

TEST_F(Rocket, AnAirBurstRocketBurstsAtTheEndOfItsLife) {
    PHYS_ROUND_BODY body = Prepared(50.0f, {0, 0, 3000}, {0, 1, 0}, 300.0f, kBodyRocket | kBodyExplosive);
    // The flags are the ones Prepared uses by default, so the halved life is what sets this body
    // apart from the rockets above.
    body.HalveLife();
    auto r = std::make_unique<ROCKET>(world, body, &owner, nullptr, 0, 0);
    world.burstDamages = false;
    RunToEnd(*r);
    ASSERT_EQ(world.effects.size(), 1u);
    EXPECT_EQ(world.effects[0].kind, 7);
    EXPECT_EQ(world.effects[0].sound, 42);
    // The motor's end comes before the burst. As the burst damages nobody, the end of the rocket
    // is reported after it.
    EXPECT_EQ(world.calls, (std::vector<std::string>{"burnt out", "burst", "spent"}));
}

}  // namespace
