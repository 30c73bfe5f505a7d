/*
 * Steps torpedoes through a fake world from the drop to the water, and on to a ship or the shore.
 * Flags on the fake body decide whether contact loses the torpedo, lets it skip or sets it
 * running. World and owner log into one list, so each end is told by its calls and effects. The
 * last test follows a torpedo in and out of the mission registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flight/testing/fake_cylinder_body.h"
#include "mission/core/mission_registry.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/torpedo.h"
#include "scene/objects/scene_object.h"

namespace {

using FLIGHT_TESTING::FAKE_CYLINDER_BODY;

// Dropped from 20 m over the sea (surface 1, ground 0) at 10 m/s down.
class Torpedo : public testing::Test {
protected:
    void SetUp() override {
        world.surface = [](float, float) { return 1; };
    }
    static FAKE_CYLINDER_BODY Body(bool survives, bool runs) {
        FAKE_CYLINDER_BODY body;
        body.position = {0, 20, 0};
        body.velocity = {0, -10, 0};
        body.survivesWater = survives;
        body.runsAfterContact = runs;
        return body;
    }
    std::unique_ptr<TORPEDO> Drop(const FAKE_CYLINDER_BODY& body) {
        return std::make_unique<TORPEDO>(world, body, &owner, nullptr, 1, 0, 0.0f, 1);
    }
    // Steps until it ends (the steps) or runs (0).
    int Run(TORPEDO& t, int limit = 500) {
        // Counting starts at 1 so that 0 stays free for a running torpedo. If it neither ends nor
        // runs within the limit, the result is -1.
        for (int steps = 1; steps <= limit; ++steps) {
            if (!t.Update())
                return steps;
            if (t.Running())
                return 0;
        }
        return -1;
    }
    FAKE_PROJECTILE_WORLD world;
    // Declared after world, because it is built on world's call list.
    RECORDING_PROJECTILE_OWNER owner{world.calls};
};

TEST_F(Torpedo, LostSkippingOrRunningAtTheWater) {
    auto lost = Drop(Body(false, false));
    EXPECT_GT(Run(*lost), 0);
    ASSERT_EQ(world.effects.size(), 1u);
    EXPECT_EQ(world.effects[0].kind, 33);
    EXPECT_EQ(world.effects[0].sound, 8);
    world.effects.clear();
    auto skips = Drop(Body(true, false));
    // At 10 m/s the 20 m fall takes at most 2 s, or 100 steps of 0.02 s, so 120 steps reach past
    // the first contact.
    EXPECT_EQ(Run(*skips, 120), -1) << "skips on";
    auto runs = Drop(Body(true, true));
    EXPECT_EQ(Run(*runs), 0);
    // The log was not cleared between the three drops, so the lost and the skipping torpedo added
    // nothing to it.
    EXPECT_EQ(world.calls, std::vector<std::string>{"runs"});
}

TEST_F(Torpedo, ARunningTorpedoHitsAShipWithoutABlastAndExplodesAtTheShore) {
    FAKE_CYLINDER_BODY body = Body(true, true);
    body.position = {0, 0.1f, 0};
    body.velocity = {0, -10, 0};
    auto t = Drop(body);
    ASSERT_EQ(Run(*t), 0);
    // Now level under the surface, 1 m a step north.
    auto running = std::make_unique<FAKE_CYLINDER_BODY>(body);
    running->position = {0, -0.5f, 0};
    running->velocity = {0, 0, 50};
    running->direction = {0, 0, 1};
    // Dropped already running, so the second torpedo needs no water contact and its path is known
    // from the first step.
    running->running = true;
    MATRIX4 m = MATRIX4::Identity;
    // The matrix holds north before height, while the body's vectors hold height before north.
    // These entries put the ship 9.5 m north at height -0.5.
    m.m[3][1] = 9.5f;
    m.m[3][2] = -0.5f;  // at the torpedo's depth, on its path
    INTERFACE_OBJECT ship(new OBJECT(m), "ship.o6", nullptr, 0, false);
    world.cells.Place(ship.cellNode, 0, 10);
    world.solid.push_back(&ship);
    t = Drop(*running);
    // Removes the "runs" logged by the first torpedo, which would spoil the comparison below.
    world.calls.clear();
    int steps = 0;
    while (t->Update() && steps < 100) ++steps;
    EXPECT_EQ(world.hits, std::vector<INTERFACE_OBJECT*>{&ship});
    EXPECT_EQ(world.calls, std::vector<std::string>{"target hit"}) << "no blast";
    // Rising ground: the shore ends it with a blast.
    world.solid.clear();
    world.calls.clear();
    // Level at -0.4 up to 20 m north, then rising one in ten, so the ground reaches height 0 at 24
    // m.
    world.ground = [](float, float y) { return y > 20.0f ? (y - 20.0f) * 0.1f - 0.4f : -0.4f; };
    t = Drop(*running);
    steps = 0;
    while (t->Update() && steps < 200) ++steps;
    // The world still answers 1 for the surface, so the 2 comes from the torpedo meeting the
    // ground.
    EXPECT_EQ(t->SurfaceType(), 2);
    EXPECT_EQ(world.calls, std::vector<std::string>{"blast"});
    EXPECT_EQ(world.effects.back().kind, 25);
}

TEST_F(Torpedo, TorpedoesEnterAndLeaveAsTorpedoes) {
    NO_REGISTRY_SERVICES services;
    CELL_TABLE planeCells{17}, projectileCells{17};
    MISSION_REGISTRY registry{services, planeCells, projectileCells};
    // Declared last and so destroyed first, since it enters and removes its projectiles in the
    // registry above.
    LIVE_PROJECTILES live{registry, projectileCells};
    live.Add(Drop(Body(false, false)));
    EXPECT_EQ(registry.torpedoes.Count(), 1);
    live.Clear();
    EXPECT_EQ(registry.torpedoes.Count(), 0);
}

}  // namespace
