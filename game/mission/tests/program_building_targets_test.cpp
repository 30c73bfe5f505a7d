// The program's building target over the loaded world: the nearest
// standing object of the nearest scene of another side, kept while it
// stands in range, picked again when it falls.

#include "mission/hosts/program_building_targets.h"

#include <gtest/gtest.h>

#include <memory>

#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace {

// Fills the global world tables with two scenes and four objects. The picker finds them there by
// itself, so the tests pass in only a position and a mask of sides.
class ProgramBuildingTargetsTest : public ::testing::Test {
protected:
    ProgramBuildingTargetsTest() {
        TERRAIN_WORLD::WORLD_TABLES& tables = TERRAIN_WORLD::WorldTables();
        // Scene 0 of side 0 (the player's) near, scene 1 of side 2 farther.
        for (int i = 0; i < 2; ++i) {
            sceneRecords_[i].centre = VECTOR3{i == 0 ? 100.0f : 2000.0f, 0.0f, 0.0f};
            tables.scenes.push_back(std::make_unique<TERRAIN_WORLD::TRN_SCENE>(i, sceneRecords_[i], nullptr));
        }
        // Side 2 answers to the value 4 in the masks, 1 << 2, just as side 0 answers to 1.
        tables.scenes[1]->camp = 2;
        // With a strength of 10 a single hit of 100 destroys an object.
        type_.strength = 10;
        // Object 0 belongs to scene 0, the others to scene 1. Their list order is not their order
        // along x, so stepping and picking the nearest give different answers.
        const float xs[] = {120.0f, 2400.0f, 1900.0f, 2100.0f};
        const int scenes[] = {0, 1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            objectRecords_[i].position = VECTOR3{xs[i], 0.0f, 0.0f};
            tables.groundObjects.push_back(std::make_unique<TERRAIN_WORLD::TRN_OBJECT>(
                i, objectRecords_[i], type_, tables.scenes[static_cast<std::size_t>(scenes[i])].get()));
        }
    }
    ~ProgramBuildingTargetsTest() override {
        // The objects go before the scenes because they were given plain pointers to them. This
        // body also runs before the records, which are members, are destroyed.
        TERRAIN_WORLD::WorldTables().groundObjects.clear();
        TERRAIN_WORLD::WorldTables().scenes.clear();
    }
    INTERFACE_OBJECT* Object(int i) {
        return TERRAIN_WORLD::WorldTables().groundObjects[static_cast<std::size_t>(i)].get();
    }

    TERRAIN_WORLD::SCENE_INSTANCE sceneRecords_[2];
    TERRAIN_WORLD::TRN_OBJECT_RECORD objectRecords_[4];
    TERRAIN_WORLD::TRN_OBJECT_TYPE type_;
    MISSION_LOOP::PROGRAM_BUILDING_TARGETS targets_;
};

}  // namespace

TEST_F(ProgramBuildingTargetsTest, TheNearestStandingObjectOfTheNearestHostileScene) {
    const VECTOR3 player{0.0f, 0.0f, 500.0f};
    // Scene 0 is closer, at 100 against 2000, but mask 1 rules it out. In scene 1 object 2 at 1900
    // is the nearest.
    EXPECT_EQ(targets_.Target(player, 1), Object(2)) << "the own side's scene is never a target";
    const VECTOR3 nearer{2050.0f, 0.0f, 500.0f};
    // Seen from 2050, object 3 is 50 away along x and object 2 is 150, so a fresh pick would
    // change the target.
    EXPECT_EQ(targets_.Target(nearer, 1), Object(2)) << "kept while it stands in range";
    TERRAIN_WORLD::WorldTables().groundObjects[2]->ApplyDamage(100, 0, 0);
    ASSERT_TRUE(TERRAIN_WORLD::WorldTables().groundObjects[2]->IsDestroyed());
    EXPECT_EQ(targets_.Target(nearer, 1), Object(3)) << "fallen: the nearest standing one";
    // The mask 1 | 4 covers sides 0 and 2, so even the target held until now is given up.
    EXPECT_EQ(targets_.Target(player, 1 | 4), nullptr) << "no hostile scene";
}

// In the hostile scene's list order: 1 (2400), 2 (1900), 3 (2100); the
// player at 2050 reaches all three within the default 5000.
TEST_F(ProgramBuildingTargetsTest, TheTargetKeysStepThroughTheSceneWrappingOnce) {
    const VECTOR3 player{2050.0f, 0.0f, 500.0f};
    // Along x object 3 is 50 away, object 2 is 150 and object 1 is 350.
    EXPECT_EQ(targets_.Step(player, 1, nullptr, true), Object(3)) << "without one: the pick, the nearest";
    EXPECT_EQ(targets_.Step(player, 1, Object(2), true), Object(3));
    EXPECT_EQ(targets_.Step(player, 1, Object(3), true), Object(1)) << "wrapped";
    EXPECT_EQ(targets_.Step(player, 1, Object(1), false), Object(3)) << "backwards, wrapped";
    TERRAIN_WORLD::WorldTables().groundObjects[3]->ApplyDamage(100, 0, 0);
    // After object 2 comes the fallen object 3, so the step runs on past the end of the list to
    // object 1.
    EXPECT_EQ(targets_.Step(player, 1, Object(2), true), Object(1)) << "the fallen one skipped";
    EXPECT_EQ(targets_.Step(player, 1 | 4, Object(2), true), nullptr) << "the scene no longer hostile";
}
