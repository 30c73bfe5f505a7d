/*
 * Steps ejected cases and checks what ends them: their type's life, the floor, or distance from
 * the camera. The throw is given in body axes and comes out in world axes with z up, scaled by
 * 0.02 for a step. The last test runs cases through LIVE_PROJECTILES and follows their count in
 * the registry.
 */
#include <gtest/gtest.h>

#include <memory>

#include "mission/core/mission_registry.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/weapons/cartridge.h"
#include "mission/weapons/live_projectiles.h"

namespace {

// Cases fall from 2 m beside the camera at the origin (body axes: y up).
class Cartridge : public testing::Test {
protected:
    std::unique_ptr<CARTRIDGE> Eject(int type, VECTOR3 velocity = {1, 0, 0}, float ground = -100.0f) {
        return std::make_unique<CARTRIDGE>(world, VECTOR3{0, 2, 0}, VECTOR3{1, 0, 0}, velocity, type, ground,
                                           nullptr);
    }
    static int Steps(CARTRIDGE& c) {
        // Starts at 1 to count the Update that returns false, so a life of 50 means the 50th call
        // ends it.
        int steps = 1;
        while (c.Update()) ++steps;
        return steps;
    }
    FAKE_PROJECTILE_WORLD world;
};

TEST_F(Cartridge, LivesItsTypesStepsAtMost) {
    const struct {
        int type;
        int steps;
    } cases[] = {{0, 50}, {4, 90}, {7, 120}};  // the life takes the type as given
    for (const auto& c : cases) {
        auto cartridge = Eject(c.type, {0, 5, 0});
        EXPECT_EQ(Steps(*cartridge), c.steps) << c.type;
    }
    // The model type is held within 0 to 4 here, while the life above still tells 7 from 4.
    EXPECT_EQ(CARTRIDGE::ModelType(7), 4);
    EXPECT_EQ(CARTRIDGE::ModelType(-1), 0);
}

TEST_F(Cartridge, SpreadsItsThrowAndEndsAtTheFloorOrOutOfTheCamerasRange) {
    world.random = 5;  // scale 0.96, push -0.1
    auto c = Eject(4, {10, 1, -20}, 1.0f);
    EXPECT_FLOAT_EQ(c->FloorHeight(), 1.05f);
    // x is (9.6 - 0.1) * 0.02 = 0.19; world y comes from body z, (-19.2 - 0.1) * 0.02 = -0.386.
    EXPECT_NEAR(c->Velocity().x, (0.96f * 10 - 0.1f) * 0.02f, 1e-6f);
    EXPECT_NEAR(c->Velocity().y, (0.96f * -20 - 0.1f) * 0.02f, 1e-6f);
    EXPECT_NEAR(c->Velocity().z, 0.02f, 1e-6f) << "the vertical part is kept";
    const int steps = Steps(*c);
    EXPECT_LT(steps, 90);
    EXPECT_GE(c->Position().z, 1.0f);
    world.camera = {100, 0, 0};
    c = Eject(4);
    EXPECT_FALSE(c->Update()) << "more than 30 units from the camera";
}

TEST_F(Cartridge, CasesJoinTheMovingBodiesAndStepInTheTicks) {
    NO_REGISTRY_SERVICES services;
    CELL_TABLE planeCells{17}, projectileCells{17};
    MISSION_REGISTRY registry{services, planeCells, projectileCells};
    LIVE_PROJECTILES live{registry, projectileCells};
    live.AddCartridge(Eject(0, {0, 5, 0}));
    live.AddCartridge(Eject(4, {0, 5, 0}));
    EXPECT_EQ(registry.movingBodies.Count(), 2);
    // The type 0 case ends on the 50th tick, while type 4 has 90 and stays.
    for (int tick = 0; tick < 50; ++tick) live.StepTick();
    EXPECT_EQ(live.CartridgeCount(), 1);
    EXPECT_EQ(registry.movingBodies.Count(), 1);
    live.Clear();
    EXPECT_EQ(registry.movingBodies.Count(), 0);
}

}  // namespace
