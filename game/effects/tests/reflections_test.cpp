// The shared reflection picture and the ghost material: the frame by cover
// and day phase, the module's start making each once and its stop releasing
// them, the reflection copy given only to materials with a reflection map,
// and the ghost taking the place of opaque materials only.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/ghost_material.h"
#include "effects/reflections.h"
#include "files/read_file_system.h"
#include "gamedata/tests/archive_fixture.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "render/textures/texture_animation.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"

namespace {

using MATERIAL = RENDER::SHADER_STANDARD::MATERIAL;

TEST(ReflectionFrame, FollowsTheCoverAndTheDayPhase) {
    const struct {
        bool world, layered;
        float base, camera;
        int phase, frame;
    } cases[] = {
        {true, false, 0, 500, 3, 3},      // clear dusk
        {true, true, 1200, 800, 1, 5},    // morning under the deck
        {true, true, 1200, 1500, 1, 9},   // morning over it
        {true, true, 1200, 1200, 2, 6},   // at the base is not above it
        {false, true, 1200, 1500, 7, 2},  // no world: the phase is not asked
    };
    for (const auto& c : cases)
        EXPECT_EQ(VEX_REFLECTIONS::ReflectionFrame(c.world, c.layered, c.base, c.camera, c.phase), c.frame)
            << c.layered << " " << c.camera << " " << c.phase;
}

TEST(ReflectionFrameDeathTest, ADayPhaseOutsideTheFourIsFatal) {
    EXPECT_DEATH(VEX_REFLECTIONS::ReflectionFrame(true, false, 0, 0, 4), "invalid DayPhase");
    EXPECT_DEATH(VEX_REFLECTIONS::ReflectionFrame(true, true, 1000, 0, -1), "invalid DayPhase");
}

// The run folder mounted (the built "refl.ifl") and a recording renderer.
class Reflections : public SERVICES_TESTING::IN_RUN_FOLDER {
protected:
    void SetUp() override {
        SERVICES_TESTING::IN_RUN_FOLDER::SetUp();
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.name = "Reflections' renderer";
        factory_ = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
            std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    }
    void TearDown() override {
        EFFECTS::DestroyReflectionTexture();
        EFFECTS::DestroyGhostShader();
        RENDER::Shutdown();
        factory_.reset();
        SERVICES_TESTING::IN_RUN_FOLDER::TearDown();
    }

    static GCPTR<RENDER::SHADER> Standard(float alpha, bool reflectionTexture, bool reflectionMapping) {
        GCPTR<RENDER::SHADER> shader = RENDER::GetInterface()->CreateShader("STANDARD", nullptr);
        auto& material = dynamic_cast<RENDER::SHADER_STANDARD&>(*shader).material;
        material.colors[1][3] = alpha;
        MATERIAL::MAP& map = material.maps[9];
        map.texture = reflectionTexture ? new TEXTURE_ANIMATION() : nullptr;
        map.mapping = reflectionMapping ? MATERIAL::MAPPING::GetDefault() : GCPTR<MATERIAL::MAPPING>();
        return shader;
    }

    // A model of one mesh with a group per shader.
    static OBJECT* Model(const std::vector<GCPTR<RENDER::SHADER>>& shaders) {
        auto* object = new OBJECT();
        auto* mesh = new RMESH("mesh");
        GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> groups(new RMESH::MATERIAL_GEOMS_CONTAINER());
        for (const GCPTR<RENDER::SHADER>& shader : shaders) {
            RMESH::MATERIAL_GEOM group;
            group.shader = shader;
            groups->groups.Add(group);
        }
        mesh->SetGroups(groups.Get());
        object->SetRenderObject(mesh);
        return object;
    }

    static RMESH& Mesh(OBJECT& model) { return *static_cast<RMESH*>(model.robject); }
    static const MATERIAL& Material(OBJECT& model, int group) {
        return dynamic_cast<RENDER::SHADER_STANDARD&>(*Mesh(model).Group(group).shader).material;
    }

private:
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory_;
};

TEST_F(Reflections, TheStartMakesTheTextureAndTheGhostOnceAndTheStopReleasesThem) {
    EFFECTS::CreateReflectionController();
    EFFECTS::CreateGhostShader();
    TEXTURE_ANIMATION* texture = EFFECTS::ReflectionTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->frameCount, 12);
    ASSERT_EQ(texture->controllers.Count(), 1);
    EXPECT_EQ(texture->controllers.First()->value->GetTypeName(), "VEX_REFL");
    const RENDER::SHADER_STANDARD* ghost = EFFECTS::GhostShader();
    ASSERT_NE(ghost, nullptr);
    EXPECT_FLOAT_EQ(ghost->material.colors[1][0], 0.5f);
    EXPECT_FLOAT_EQ(ghost->material.colors[1][3], 0.25f);
    EXPECT_EQ(ghost->material.twoSided, 1);
    EXPECT_EQ(ghost->material.shadingLetter, 80);
    EXPECT_EQ(ghost->material.secondShading, 2);
    EXPECT_FLOAT_EQ(ghost->material.power, 1.0f);
    EXPECT_FLOAT_EQ(ghost->material.alphaReference, 0.5f);
    EXPECT_TRUE(ghost->IsTransparent());
    // Made again, each is replaced, not doubled.
    EFFECTS::CreateReflectionController();
    EFFECTS::CreateGhostShader();
    EXPECT_NE(EFFECTS::ReflectionTexture(), nullptr);
    EXPECT_EQ(EFFECTS::ReflectionTexture()->controllers.Count(), 1);
    EFFECTS::DestroyReflectionTexture();
    EFFECTS::DestroyGhostShader();
    EXPECT_EQ(EFFECTS::ReflectionTexture(), nullptr);
    EXPECT_EQ(EFFECTS::GhostShader(), nullptr);
}

TEST_F(Reflections, OnlyMaterialsWithAReflectionTextureAndMappingGetTheSharedPicture) {
    EFFECTS::CreateReflectionController();
    ASSERT_NE(EFFECTS::ReflectionTexture(), nullptr);
    OBJECT_HOLDER model(
        Model({Standard(1.0f, true, true), Standard(1.0f, true, false), Standard(1.0f, false, true)}));
    RMESH::MATERIAL_GEOMS_CONTAINER* before = Mesh(*model).groups.Get();
    // The name is kept, not the texture: the copy replaces the groups and
    // the old ones go with their last holder.
    const CORE::STRING untouchedName = Material(*model, 1).maps[9].texture->desc.colorName;
    EFFECTS::ApplyReflectionsToModel(*model);
    EXPECT_NE(Mesh(*model).groups.Get(), before);  // a copy of its own
    const TEXTURE_ANIMATION* given = Material(*model, 0).maps[9].texture;
    ASSERT_NE(given, nullptr);
    EXPECT_NE(given, EFFECTS::ReflectionTexture());
    EXPECT_EQ(given->desc.colorName, EFFECTS::ReflectionTexture()->desc.colorName);
    ASSERT_EQ(given->controllers.Count(), 1);
    EXPECT_EQ(given->controllers.First()->value->GetTypeName(), "VEX_REFL");
    // The other two keep theirs (the copy cloned the texture, same picture).
    EXPECT_EQ(Material(*model, 1).maps[9].texture->desc.colorName, untouchedName);
    EXPECT_EQ(Material(*model, 1).maps[9].texture->controllers.Count(), 0);
    EXPECT_EQ(Material(*model, 2).maps[9].texture, nullptr);
}

TEST_F(Reflections, TheGhostReplacesOpaqueMaterialsOnceAndLeavesGlassAlone) {
    EFFECTS::CreateGhostShader();
    OBJECT_HOLDER model(Model({Standard(1.0f, false, false), Standard(0.5f, false, false)}));
    EFFECTS::ApplyGhostMaterial(*model);
    EXPECT_FLOAT_EQ(Material(*model, 0).colors[1][3], 0.25f);
    EXPECT_FLOAT_EQ(Material(*model, 0).colors[1][0], 0.5f);
    EXPECT_NE(Mesh(*model).Group(0).shader.Get(), EFFECTS::GhostShader());  // a clone
    EXPECT_FLOAT_EQ(Material(*model, 1).colors[1][3], 0.5f);
    RMESH::MATERIAL_GEOMS_CONTAINER* once = Mesh(*model).groups.Get();
    EFFECTS::ApplyGhostMaterial(*model);
    EXPECT_EQ(Mesh(*model).groups.Get(), once);  // nothing left to replace
    // Without a ghost shader nothing changes.
    EFFECTS::DestroyGhostShader();
    OBJECT_HOLDER plain(Model({Standard(1.0f, false, false)}));
    EFFECTS::ApplyGhostMaterial(*plain);
    EXPECT_FLOAT_EQ(Material(*plain, 0).colors[1][3], 1.0f);
}

}  // namespace
