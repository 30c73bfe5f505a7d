// The standard material's programs through the renderer on the OpenGL
// back-end, headless (EGL, Mesa's llvmpipe in CI).

#include <cstring>
#include <string>

#include "d8_test_support.h"
#include "platform/d8/gl_device.h"
#include "render/textures/texture_animation.h"
#include "render_d8/geometry/d8_vertex_buffer.h"
#include "render_d8/shaders/d8_shader_programs.h"
#include "render_d8/shaders/d8_standard_shader.h"
#include "setup/render_setup.h"

namespace {

class D8GlStandardTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        d8 = ProbeGlInterface(why);
        if (!d8)
            GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        RENDER::SETTINGS settings;
        d8->Open(-1, nullptr, &settings);
    }

    std::unique_ptr<RENDER::D8_INTERFACE> d8;
};

// Particle-layout vertices: position, colour, one coordinate pair.
struct VERTEX {
    float x, y, z;
    std::uint32_t color;
    float u, v;
};

TEST_F(D8GlStandardTest, WaterPairOfPs11DrawsASmallQuad) {
    ASSERT_FALSE(RENDER::IsRenormalizationNeeded());
    RENDER::CLEAR_PARAMS clear;
    clear.clearTarget = clear.clearDepth = 1;
    clear.color = 0xFF000000;
    clear.depth = 1.0f;
    d8->Clear(&clear);
    GCPTR<RENDER::VERTEX_BUFFER4> buffer =
        RENDER::CreateD8VertexBuffer(*d8, 1, RENDER::MakeParticleLayout(), 6, true, true);
    const VERTEX quad[6] = {{-0.5f, 0.5f, 0.5f, 0xFFFFFFFF, 0, 0},  {0.5f, 0.5f, 0.5f, 0xFFFFFFFF, 1, 0},
                            {-0.5f, -0.5f, 0.5f, 0xFFFFFFFF, 0, 1}, {0.5f, 0.5f, 0.5f, 0xFFFFFFFF, 1, 0},
                            {0.5f, -0.5f, 0.5f, 0xFFFFFFFF, 1, 1},  {-0.5f, -0.5f, 0.5f, 0xFFFFFFFF, 0, 1}};
    std::memcpy(buffer->LockAll(), quad, sizeof quad);
    buffer->UnlockAll();
    TEST_GEOMETRIC geometric;
    geometric.buffers.Add(buffer);

    GCPTR<RENDER::D8_SHADER_STANDARD> shader(new RENDER::D8_SHADER_STANDARD(*d8));
    shader->material.colors[1][0] = shader->material.colors[1][1] = shader->material.colors[1][2] = 1.0f;
    for (int slot : {1, 8}) {
        RENDER::TEXTURE* texture = d8->CreateTexture();
        texture->LoadEmpty(2, 2);
        auto* animation = new TEXTURE_ANIMATION;
        animation->AddFrameTexture(texture);
        shader->material.maps[slot].texture = animation;
    }
    D8::GL_PIPELINE_COUNTS before;
    ASSERT_TRUE(D8::GetGlPipelineCounts(*d8->GetDevice(), before));
    shader->RenderWithLights(&geometric, nullptr);
    D8::GL_PIPELINE_COUNTS after;
    ASSERT_TRUE(D8::GetGlPipelineCounts(*d8->GetDevice(), after));
    EXPECT_EQ(after.draws - before.draws, 2u);
    EXPECT_EQ(after.programsFailed, 0u);
    const RENDER::D8_PROGRAM_SET& water = RENDER::GetProgramSet(RENDER::D8_SET_WATER);
    EXPECT_EQ(water.created, 1);
    for (std::uint32_t handle : water.pixel) EXPECT_NE(handle, 0u);
    for (std::uint32_t handle : water.vertex) EXPECT_NE(handle, 0u);
}

}  // namespace
