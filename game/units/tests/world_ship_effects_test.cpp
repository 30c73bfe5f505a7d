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
#include "scene/view/scene.h"
#include "units/ships/ship_unit.h"
#include "units/ships/world_ship_effects.h"
#include "units/tests/ship_fixture.h"
#include "world/objects/interface_object.h"
#include "world/testing/fake_world_queries.h"

namespace {

using SHIP_TEST::FIXTURE;

// Stands in for the world and records the camera-dependent objects handed to it, so that a test
// can count wakes and sinking objects and reach them. The list holds plain pointers and owns
// nothing; the second scene's calls are ignored.
class LISTING_WORLD : public OBJECT_WORLD {
public:
    std::vector<OBJECT*> listed;
    void AddCamDependedObject(OBJECT* model) override { listed.push_back(model); }
    void DeleteCamDependedObject(OBJECT* model, bool) override { std::erase(listed, model); }
    void AddSecondSceneObject(OBJECT*) override {}
    void DeleteSecondSceneObject(OBJECT*, bool) override {}
};

// Installs the queries, the world and the effects before a test makes its first ship. Ships local
// to a test body are destroyed before this destructor runs, so they still find the effects and the
// world when they take their wakes out.
class WorldShipEffectsTest : public ::testing::Test {
protected:
    WorldShipEffectsTest() {
        queries.worldLoaded = [] { return true; };
        // The wake height of 0.3 expected in the first test counts on this low camera.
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
    // Row 1 of the matrix is the forward direction and row 3 the position, so a ship heading along
    // x gives 1 in the first column of row 1.
    EXPECT_FLOAT_EQ(wake->localMatrix.m[1][0], 1.0f) << "turned to the ship's heading";
    EXPECT_FLOAT_EQ(wake->localMatrix.m[3][0], 10.0f);
    EXPECT_FLOAT_EQ(wake->localMatrix.m[3][2], 0.3f) << "just above the water, the camera low";
    ship->Motion().position = VECTOR3{30, 20, 0};
    // Changing the motion's position alone is not enough: the wake is checked after a step of the
    // ship, which carries it to x = 30.
    ship->Step(0.1f);
    EXPECT_FLOAT_EQ(wake->localMatrix.m[3][0], 30.0f);
    ship.reset();
    EXPECT_TRUE(world.listed.empty());
}

TEST_F(WorldShipEffectsTest, AWakeFileOfAnotherSizeMakesNoWake) {
    const std::uint8_t shorter[16] = {};
    EXPECT_EQ(effects.MakeWake(shorter, sizeof shorter, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}), -1);
    EXPECT_TRUE(world.listed.empty());
    // A ship without a wake keeps -1 as its number, so every wake call must accept -1 and do
    // nothing. The test passes here simply by getting through the calls.
    effects.FadeWake(-1), effects.RestartWake(-1), effects.ResetWake(-1);
    effects.PlaceWake(-1, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
}

// A played film jumping in time collapses the wake and holds it until the
// next restart.
TEST_F(WorldShipEffectsTest, AResetWakeStaysCollapsedUntilRestarted) {
    ASSERT_TRUE(fixture.Add("cargo1", FIXTURE::Plain(), 100));
    const AI::SHIPINFO& type = fixture.types.Type(0);
    const int wake = effects.MakeWake(type.wake, type.wakeBytes, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    ASSERT_NE(effects.Wake(wake), nullptr);
    EFFECTS::SHIP_TRAIL* trail = effects.Wake(wake)->Trail();
    ASSERT_NE(trail, nullptr);
    effects.ResetWake(wake);
    EXPECT_TRUE(trail->Frozen());
    effects.RestartWake(wake);
    EXPECT_FALSE(trail->Frozen());
}

TEST_F(WorldShipEffectsTest, ASinkingShipsObjectCarriesItsDemiseAndAShipWithoutOneNone) {
    ASSERT_TRUE(fixture.Add("cargo1", FIXTURE::Plain(), 100));
    auto ship = std::make_unique<AI::SHIP>(fixture.types.Type(0), VECTOR3{10, 20, 0}, VECTOR3{1, 0, 0});
    // Counted after the ship has made its own wake, so that a later difference can come only from
    // the sinking.
    const std::size_t wakes = world.listed.size();
    ship->StartSinking();  // not drawn: nothing to sink
    EXPECT_EQ(world.listed.size(), wakes);
    auto other = std::make_unique<AI::SHIP>(fixture.types.Type(0), VECTOR3{10, 90, 0}, VECTOR3{1, 0, 0});
    OBJECT_HOLDER hull(NewSceneObject(OBJECT()));
    other->sceneObject = hull.get();
    // Counted again because the second ship has added a wake of its own since the first count.
    const std::size_t before = world.listed.size();
    other->StartSinking();
    ASSERT_EQ(world.listed.size(), before + 1);
    OBJECT* dummy = world.listed.back();
    EXPECT_EQ(dummy->robject->GetTypeName(), CORE::STRING("VEX_SPDUMMY"));
    OBJECT::CONTROLLERS found;
    hull->CollectControllers(AI::SHIP_EFFECTS::kModelDemiseController, found);
    EXPECT_EQ(found.Count(), 1);
    // The same collection is passed again without being emptied, so the expected 2 is the hull's
    // one controller plus the dummy's one.
    dummy->CollectControllers(AI::SHIP_EFFECTS::kDemiseController, found);
    EXPECT_EQ(found.Count(), 2);
    // The hull going takes the dummy with it at the scene's next changes.
    world.DeleteCamDependedObject(dummy, false);
    hull.reset();
    SCENE scene;
    SCENE::FlushPendingChanges(scene);
}

TEST_F(WorldShipEffectsTest, WithoutSmokeSourcesOrSoundTheBurningShowsNothing) {
    EXPECT_EQ(effects.AddSmoke(14, VECTOR3{0, 0, 0}), -1);
    effects.StartSound(7, 7, 144, VECTOR3{0, 0, 0});  // no sound device: no source
    EXPECT_EQ(effects.SoundCount(), 0);
    // These numbers were never given out by the effects; stopping or releasing them must leave the
    // counts at zero.
    effects.StopSmoke(3), effects.ReleaseSmoke(3), effects.StopSound(7);
    EXPECT_EQ(effects.SmokeCount(), 0);
}

}  // namespace
