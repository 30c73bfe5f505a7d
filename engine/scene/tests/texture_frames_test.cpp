#include <gtest/gtest.h>

#include <memory>

#include "render/shaders/render_pass.h"
#include "render/shaders/standard_material.h"
#include "render/testing/fake_renderer_resources.h"
#include "render/textures/texture_animation.h"
#include "scene/meshes/mesh.h"
#include "scene/meshes/texture_frames.h"
#include "scene/objects/scene_object.h"

namespace {

// A pass of one stage showing a texture of the name with five frames
// played by a frame clock.
GCPTR<RENDER::PASS> PassOf(const char* name) {
    GCPTR<RENDER::PASS> pass(new RENDER::PASS);
    RENDER::PASS::STAGE stage;
    stage.texture = new TEXTURE_ANIMATION;
    stage.texture->desc.colorName = name;
    stage.texture->frameCount = 5;
    stage.texture->AddController(TA_STDCONTROLLER(10.0f), false);
    pass->stages.Add(stage);
    return pass;
}

// A mesh of one group whose shader has a flag pass and a wall pass.
RMESH* FlagMesh() {
    auto* mesh = new RMESH("flag");
    auto* groups = new RMESH::MATERIAL_GEOMS_CONTAINER;
    RMESH::MATERIAL_GEOM group;
    auto* shader = new RENDER_TESTING::FAKE_UNIVERSAL_SHADER;
    shader->passes.Add(PassOf("Maps\\Flag.IFL"));
    shader->passes.Add(PassOf("Maps\\wall.tga"));
    group.shader = shader;
    groups->groups.Add(group);
    mesh->SetGroups(groups);
    return mesh;
}

TEXTURE_ANIMATION& Texture(const OBJECT& object, int pass) {
    auto* mesh = dynamic_cast<RMESH*>(object.robject);
    auto* shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(mesh->Group(0).shader.Get());
    return *shader->passes[pass]->stages[0].texture;
}

// The copy of a model shows its own frame; the original and the textures
// of other names keep theirs and their clocks.
TEST(TextureFrames, SwitchesOnlyTheSubtreeAskedFor) {
    OBJECT original;
    original.AdoptChild(new OBJECT())->SetRenderObject(FlagMesh());
    std::unique_ptr<OBJECT> copy(new OBJECT(original));
    const OBJECT& copyPart = **copy->children.begin();
    const OBJECT& originalPart = **original.children.begin();

    EXPECT_EQ(SCENE_TEXTURES::SetTextureFrames(*copy, "*flag.ifl*", 2), 1);
    EXPECT_EQ(Texture(copyPart, 0).frameIndex, 2);
    EXPECT_EQ(Texture(copyPart, 0).controllers.Count(), 0) << "the frame stays";
    EXPECT_EQ(Texture(originalPart, 0).frameIndex, 0);
    EXPECT_EQ(Texture(originalPart, 0).controllers.Count(), 1);
    EXPECT_EQ(Texture(copyPart, 1).controllers.Count(), 1) << "other names keep their clocks";

    // Frames are held to the texture's; no match switches nothing.
    const struct { int frame, shown; } cases[] = {{7, 4}, {-1, 0}, {3, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(SCENE_TEXTURES::SetTextureFrames(original, "*FLAG.ifl*", c.frame), 1);
        EXPECT_EQ(Texture(originalPart, 0).frameIndex, c.shown) << c.frame;
    }
    EXPECT_EQ(Texture(copyPart, 0).frameIndex, 2);
    EXPECT_EQ(SCENE_TEXTURES::SetTextureFrames(original, "*flagumer.ifl*", 1), 0);
}

// A model's mesh whose standard shader's map 1 is a paint of five frames:
// its copy shows the frame asked for, the original keeps frame 0.
TEST(TextureFrames, SwitchesAStandardShadersMapsInTheCopyOnly) {
    auto* mesh = new RMESH("paint");
    auto* groups = new RMESH::MATERIAL_GEOMS_CONTAINER;
    RMESH::MATERIAL_GEOM group;
    auto* shader = new RENDER_TESTING::FAKE_STANDARD_SHADER;
    shader->material.maps[1].texture = new TEXTURE_ANIMATION;
    shader->material.maps[1].texture->desc.colorName = "Maps\\Plane_SKIN.ifl";
    shader->material.maps[1].texture->frameCount = 5;
    group.shader = shader;
    groups->groups.Add(group);
    mesh->SetGroups(groups);
    OBJECT original;
    original.AdoptChild(new OBJECT())->SetRenderObject(mesh);
    std::unique_ptr<OBJECT> copy(new OBJECT(original));
    const auto map = [](const OBJECT& root) -> const TEXTURE_ANIMATION& {
        auto* part = dynamic_cast<RMESH*>((*root.children.begin())->robject);
        return *dynamic_cast<RENDER::SHADER_STANDARD*>(part->Group(0).shader.Get())->material.maps[1].texture;
    };
    EXPECT_EQ(SCENE_TEXTURES::SetTextureFrames(*copy, "*_skin.ifl*", 3), 1);
    EXPECT_EQ(map(*copy).frameIndex, 3);
    EXPECT_EQ(map(original).frameIndex, 0);
    EXPECT_EQ(SCENE_TEXTURES::SetTextureFrames(*copy, "*flag.ifl*", 1), 0);
}

}  // namespace
