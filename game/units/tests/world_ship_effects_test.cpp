// The program's ship effects: a ship made with a wake file gets a wake
// object in the world, which follows it at the stern, fades while the ship
// is almost stopped, and goes with the ship; a wake file that is not the
// wake record makes none.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/interfaces.h"
#include "effects/ship_trail.h"
#include "scene/objects/scene_object.h"
#include "units/ships/ship_unit.h"
#include "units/ships/world_ship_effects.h"
#include "units/tests/ship_fixture.h"
#include "world/objects/interface_object.h"
#include "world/testing/fake_world_queries.h"

namespace {

using SHIP_TEST::FIXTURE;

class LISTING_WORLD : public OBJECT_WORLD {
public:
    std::vector<OBJECT*> listed;
    void AddCamDependedObject(OBJECT* model) override { listed.push_back(model); }
    void DeleteCamDependedObject(OBJECT* model, bool) override { std::erase(listed, model); }
    void AddSecondSceneObject(OBJECT*) override {}
    void DeleteSecondSceneObject(OBJECT*, bool) override {}
};

class WorldShipEffectsTest : public ::testing::Test {
protected:
    WorldShipEffectsTest() {
        queries.worldLoaded = [] { return true; };
        queries.cameraPosition = [] { return VECTOR3{0, 0, 50}; };
        GAME::Install<WORLD_QUERIES>(queries);
        OBJECT_WORLD::SetCurrent(&world);
        AI::InstallShipEffects(&effects);
    }
    ~WorldShipEffectsTest() override {
        AI::InstallShipEffects(nullptr);
        OBJECT_WORLD::SetCurrent(nullptr);
        GAME::Remove<WORLD_QUERIES>();
    }
    GAME_TESTING::FAKE_WORLD_QUERIES queries;
    LISTING_WORLD world;
    AI::WORLD_SHIP_EFFECTS effects;
    FIXTURE fixture;
};

TEST_F(WorldShipEffectsTest, AShipsWakeFollowsItAndGoesWithIt) {
    ASSERT_TRUE(fixture.Add("cargo1", FIXTURE::Plain(), 100));
    auto ship = std::make_unique<AI::SHIP>(fixture.types.Type(0), VECTOR3{10, 20, 0}, VECTOR3{1, 0, 0});
    ASSERT_EQ(world.listed.size(), 1u);
    OBJECT* wake = world.listed[0];
    EXPECT_FLOAT_EQ(wake->localMatrix.m[1][0], 1.0f) << "turned to the ship's heading";
    EXPECT_FLOAT_EQ(wake->localMatrix.m[3][0], 10.0f);
    EXPECT_FLOAT_EQ(wake->localMatrix.m[3][2], 0.3f) << "just above the water, the camera low";
    ship->Motion().position = VECTOR3{30, 20, 0};
    ship->Step(0.1f);
    EXPECT_FLOAT_EQ(wake->localMatrix.m[3][0], 30.0f);
    ship.reset();
    EXPECT_TRUE(world.listed.empty());
}

TEST_F(WorldShipEffectsTest, AWakeFileOfAnotherSizeMakesNoWake) {
    const std::uint8_t shorter[16] = {};
    EXPECT_EQ(effects.MakeWake(shorter, sizeof shorter, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}), -1);
    EXPECT_TRUE(world.listed.empty());
    effects.FadeWake(-1), effects.RestartWake(-1), effects.PlaceWake(-1, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
}

}  // namespace
