#include <gtest/gtest.h>

#include <cstring>

#include "ai/framework/unit_tree.h"
#include "ai/ground/scene_unit.h"
#include "base/interfaces.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"

namespace {

struct INSTALLED {
    AI::SCENE_UNIT_REGISTRY registry;
    INSTALLED() { GAME::Install<SCENE_UNITS>(registry); }
    ~INSTALLED() { GAME::Remove<SCENE_UNITS>(); }
};

struct OTHER_UNIT : AI::UNITI {
    const char* GetName() const override { return "Other"; }
    const char* GetClassName() const override { return "SCENE"; }
    int GetSide() const override { return 0; }
    VECTOR3 GetPosition() const override { return {0, 0, 0}; }
};

// A scene is a unit from its making to its deletion: found by handle with
// the type's name, its camp and centre, and gone (its handle stale) after.
TEST(SceneUnit, AScenesUnitLivesAsLongAsTheScene) {
    INSTALLED installed;
    TERRAIN_WORLD::SCENE_TYPE type;
    std::memset(type.name, 'N', sizeof(type.name));  // a full field without its zero
    type.kind = 2;
    TERRAIN_WORLD::SCENE_INSTANCE record;
    record.centre = VECTOR3{100, -200, 5};
    auto scene = std::make_unique<TERRAIN_WORLD::TRN_SCENE>(0, record, &type);
    const std::uint32_t handle = scene->unitHandle;
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(installed.registry.Count(), 1);

    AI::UNITI* unit = AI::UNIT_TREE::Find(handle);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(std::strlen(unit->GetName()), 32u);
    EXPECT_STREQ(unit->GetClassName(), "SCENE");
    EXPECT_EQ(unit->GetPosition().y, -200.0f);
    scene->SetCamp(3);
    EXPECT_EQ(unit->GetSide(), 3);
    EXPECT_EQ(AI::AsTrnScene(unit), scene.get());

    scene.reset();
    EXPECT_EQ(AI::UNIT_TREE::Find(handle), nullptr);
    EXPECT_EQ(installed.registry.Count(), 0);
}

// Cleared, the registry's units go while their scenes stay; a scene going
// afterwards changes nothing.
TEST(SceneUnit, AClearedRegistryLeavesNoUnitBehind) {
    INSTALLED installed;
    TERRAIN_WORLD::SCENE_INSTANCE record;
    auto scene = std::make_unique<TERRAIN_WORLD::TRN_SCENE>(0, record, nullptr);
    const std::uint32_t handle = scene->unitHandle;
    ASSERT_NE(AI::UNIT_TREE::Find(handle), nullptr);
    installed.registry.Clear();
    EXPECT_EQ(AI::UNIT_TREE::Find(handle), nullptr);
    scene.reset();
    EXPECT_EQ(installed.registry.Count(), 0);
}

// Only a scene's own unit is a scene: another unit of the same class name
// and none at all are not; without the registry a scene has no unit.
TEST(SceneUnit, OnlyAScenesUnitIsAScene) {
    OTHER_UNIT other;
    EXPECT_EQ(AI::AsTrnScene(&other), nullptr);
    EXPECT_EQ(AI::AsTrnScene(nullptr), nullptr);
    TERRAIN_WORLD::SCENE_INSTANCE record;
    const TERRAIN_WORLD::TRN_SCENE scene(0, record, nullptr);
    EXPECT_EQ(scene.unitHandle, 0u);
}

}  // namespace
