/*
 * Drops bombs into a recording world and checks what the impact leaves there: blasts, effects,
 * craters and hits. The impact tests use a fake body whose size, charge and fuse are set directly,
 * and step the bomb until Update ends it or it sticks. A stuck bomb waits on a time event, so the
 * delay tests dispatch the events by hand to fire the fuse. The last test runs the flight model's
 * body instead, where the arming comes out of the fall itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "flight/bodies/cylindrical_body_adapter.h"
#include "flight/testing/fake_cylinder_body.h"
#include "mission/core/mission_registry.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/weapons/bomb.h"
#include "mission/weapons/live_projectiles.h"
#include "scene/objects/scene_object.h"

namespace {

using FLIGHT_TESTING::FAKE_CYLINDER_BODY;

// A ship: a game object of type 15 whose model moves.
class SHIP : public GAME_OBJECT {
public:
    explicit SHIP(const MATRIX4& at) : GAME_OBJECT(new OBJECT(at), "ship.o6", nullptr, 0, 1) {}
    int GetObjectType() const override { return BOMB::kShipType; }
};

class Bomb : public testing::Test {
protected:
    // Time events are shared through static calls, so a fuse still scheduled when a test ends is
    // dropped here and cannot fire in the next one.
    ~Bomb() override { GAME::TIME_EVENTS::Reset(); }
    // Falling from 40 m (body y up) at 50 m/s onto flat ground.
    std::unique_ptr<BOMB> Drop(const FAKE_CYLINDER_BODY& body, bool dropTank = false) {
        return std::make_unique<BOMB>(world, body, &owner, nullptr, 2, 3, dropTank, 0.0f, 3);
    }
    // The fuse argument sets only fuseState; a delay or dud decided at the impact goes into
    // impactFuse, which a test sets itself.
    static FAKE_CYLINDER_BODY Body(float size = 50.0f, int fuse = 0) {
        FAKE_CYLINDER_BODY body;
        body.position = {0, 40, 0};
        body.size = size;
        body.fuseState = fuse;
        return body;
    }
    // Counts the Update that ended the bomb or left it stuck; -1 means neither came in 1000 steps,
    // so a check for more than 1 also proves that it ended.
    int RunToEnd(BOMB& b) {
        for (int steps = 1; steps <= 1000; ++steps)
            if (!b.Update() || b.IsStuck())
                return steps;
        return -1;
    }
    FAKE_PROJECTILE_WORLD world;
    RECORDING_PROJECTILE_OWNER owner{world.calls};
};

TEST_F(Bomb, CraterAndEffectClassesBySize) {
    // Sizes just under and at each bound show that the bound belongs to the upper class: 259 gives
    // crater 2, 260 gives 3. At 1500 the effect alone changes, from 27 to 43.
    const struct {
        float size;
        int crater, effect, sound;
    } cases[] = {{109.9f, 1, 23, 72}, {110, 2, 24, 73}, {259, 2, 24, 73},  {260, 3, 25, 74},
                 {509, 3, 25, 74},    {510, 4, 27, 75}, {1499, 4, 27, 75}, {1500, 4, 43, 75}};
    for (const auto& c : cases) {
        int effect = 0, sound = 0;
        BOMB::ImpactEffect(c.size, effect, sound);
        EXPECT_EQ(BOMB::CraterClass(c.size), c.crater) << c.size;
        EXPECT_EQ(effect, c.effect) << c.size;
        EXPECT_EQ(sound, c.sound) << c.size;
    }
}

TEST_F(Bomb, OnLandItExplodesButNotOnAFriendlyAirfieldAndADudVanishes) {
    auto b = Drop(Body(300.0f));
    EXPECT_GT(RunToEnd(*b), 1);
    EXPECT_EQ(world.calls, std::vector<std::string>{"blast"});
    ASSERT_EQ(world.effects.size(), 1u);
    EXPECT_EQ(world.effects[0].kind, 25);
    EXPECT_EQ(world.craters, std::vector<int>{3});

    world.calls.clear(), world.effects.clear(), world.craters.clear();
    world.surface = [](float, float) { return 4; };
    world.friendlyAirfield = true;
    b = Drop(Body());
    RunToEnd(*b);
    EXPECT_EQ(world.calls, std::vector<std::string>{"blast"}) << "the blast still hurts around it";
    EXPECT_TRUE(world.effects.empty());
    EXPECT_TRUE(world.craters.empty());

    world.calls.clear();
    // The ground is still the friendly airfield, where effects are absent anyway; the missing
    // "blast" is what marks the dud.
    b = Drop(Body(50.0f, -1));
    RunToEnd(*b);
    EXPECT_TRUE(world.calls.empty());
    EXPECT_TRUE(world.effects.empty());
}

TEST_F(Bomb, ADropTankWithoutChargeShowsNothing) {
    FAKE_CYLINDER_BODY body = Body();
    body.charge = 0.0f;
    auto b = Drop(body, true);
    EXPECT_TRUE(b->IsDropTank());
    RunToEnd(*b);
    EXPECT_TRUE(world.effects.empty());
    EXPECT_TRUE(world.craters.empty());
}

TEST_F(Bomb, ADelayFuseBombOnAShipExplodesWhereTheShipHasGone) {
    FAKE_CYLINDER_BODY body = Body(50.0f, 10);
    body.impactFuse = 10;  // 200 ms
    MATRIX4 at = MATRIX4::Identity;
    SHIP ship(at);
    world.cells.Place(ship.cellNode, 0, 0);
    world.solid.push_back(&ship);
    NO_REGISTRY_SERVICES services;
    CELL_TABLE planeCells{17}, projectileCells{17};
    MISSION_REGISTRY registry{services, planeCells, projectileCells};
    LIVE_PROJECTILES live{registry, projectileCells};
    // The list takes over the bomb, so b may be used only while live still holds it, as it does
    // when the bomb is parked.
    BOMB& b = live.Add(Drop(body));
    EXPECT_EQ(registry.bombs.Count(), 1);
    for (int tick = 0; tick < 100 && live.ParkedCount() == 0; ++tick) live.StepTick();
    ASSERT_EQ(live.ParkedCount(), 1);
    EXPECT_TRUE(b.IsStuck());
    EXPECT_EQ(registry.bombs.Count(), 0) << "no longer stepped";
    EXPECT_EQ(live.Count(), 0);
    // Taken before the ship moves: the bomb is held relative to the ship, so the burst is expected
    // at this x plus 100.
    const VECTOR3 stuck = b.WorldPosition();
    // The ship sails 100 m east before the fuse fires.
    ship.Model()->localMatrix.m[3][0] = 100.0f;
    GAME::TIME_EVENTS::Dispatch(GAME::GAME_TIME::GetFrameTime() + 199);
    EXPECT_FALSE(b.Exploded());
    GAME::TIME_EVENTS::Dispatch(GAME::GAME_TIME::GetFrameTime() + 200);
    EXPECT_TRUE(b.Exploded());
    ASSERT_EQ(world.effects.size(), 1u);
    EXPECT_NEAR(world.effects[0].point.x, stuck.x + 100.0f, 1e-3f);
    EXPECT_NEAR(world.effects[0].point.z, stuck.z, 1e-3f);
    EXPECT_EQ(world.hits, std::vector<INTERFACE_OBJECT*>{&ship});
    EXPECT_EQ(world.calls, std::vector<std::string>{"blast beside a hit"});
    EXPECT_TRUE(world.craters.empty());
    // The bomb is last read above, since this tick removes it.
    live.StepTick();
    EXPECT_EQ(live.ParkedCount(), 0) << "gone once its fuse has fired";
}

TEST_F(Bomb, ADelayFuseOnAFriendlyAirfieldExplodesWithoutACraterAndAShortFuseIsNone) {
    world.surface = [](float, float) { return 4; };
    world.friendlyAirfield = true;
    FAKE_CYLINDER_BODY body = Body(50.0f, 5);
    body.impactFuse = 5;
    auto b = Drop(body);
    RunToEnd(*b);
    ASSERT_TRUE(b->IsStuck());
    // At 20 ms a unit, fuse 5 makes 100 ms. Unlike the undelayed bomb on a friendly airfield, this
    // one does show an effect, though no crater.
    GAME::TIME_EVENTS::Dispatch(GAME::GAME_TIME::GetFrameTime() + 100);
    EXPECT_TRUE(b->Exploded());
    EXPECT_EQ(world.effects.size(), 1u);
    EXPECT_EQ(world.calls, std::vector<std::string>{"blast"});
    EXPECT_TRUE(world.craters.empty());
    // A fuse that turns out a dud at the impact: gone without anything.
    world.calls.clear(), world.effects.clear();
    // fuseState stays 5; the value found at the impact decides, and -1 removes the bomb without a
    // blast.
    body.impactFuse = -1;
    b = Drop(body);
    EXPECT_GT(RunToEnd(*b), 0);
    EXPECT_FALSE(b->IsStuck());
    EXPECT_TRUE(world.effects.empty());
    EXPECT_TRUE(world.calls.empty());
}

// The flight model's own cylindrical body: a 250 kg bomb released level at
// 50 m/s from 200 m has armed when it reaches the ground, bursts and leaves
// a crater of its mass's class; released from 40 m it is still a dud.
TEST_F(Bomb, TheRealCylindricalBodyArmsInItsFallAndBursts) {
    struct CASE {
        double height;
        std::vector<std::string> calls;
        std::vector<int> craters;
    };
    // 250 lies between the bounds 110 and 260, hence crater class 2. The 40 m drop ends too, only
    // without blast or crater.
    const CASE cases[] = {{200.0, {"blast"}, {2}}, {40.0, {}, {}}};
    for (const CASE& c : cases) {
        world.calls.clear(), world.craters.clear();
        CYLINDRICAL_BODY_ADAPTER body;
        const double at[3] = {0.0, c.height, 0.0};
        const VECTOR3 forward{0.0f, 0.0f, 1.0f};
        body.body.LaunchAtSpeed(PHYS_ROUND_BODY::kExplosiveBomb, 250.0f, 1000.0f, at, &forward, 50.0f);
        // Built directly, since Drop takes the fake body type.
        auto b = std::make_unique<BOMB>(world, body, &owner, nullptr, 2, 3, false, 0.0f, 3);
        EXPECT_GT(RunToEnd(*b), 1) << c.height;
        EXPECT_EQ(world.calls, c.calls) << c.height;
        EXPECT_EQ(world.craters, c.craters) << c.height;
    }
}

}  // namespace
