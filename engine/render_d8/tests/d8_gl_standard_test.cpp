// The standard material's programs through the renderer on the OpenGL
// back-end, headless (EGL, Mesa's llvmpipe in CI).

#include <cstring>
#include <string>

#include "d8_test_support.h"
#include "platform/d8/gl_device.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "render_d8/geometry/d8_vertex_buffer.h"
#include "render_d8/shaders/d8_shader_programs.h"
#include "render_d8/shaders/d8_standard_shader.h"
#include "setup/render_setup.h"

namespace {

// Particle-layout vertices: position, colour, one coordinate pair.
struct VERTEX {
    float x, y, z;
    std::uint32_t color;
    float u, v;
};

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

    // A square of two triangles from -half to half across the frame, at depth 0.5.
    void AddSquare(float half) {
        GCPTR<RENDER::VERTEX_BUFFER4> buffer =
            RENDER::CreateD8VertexBuffer(*d8, 1, RENDER::MakeParticleLayout(), 6, true, true);
        const VERTEX quad[6] = {
            {-half, half, 0.5f, 0xFFFFFFFF, 0, 0},  {half, half, 0.5f, 0xFFFFFFFF, 1, 0},
            {-half, -half, 0.5f, 0xFFFFFFFF, 0, 1}, {half, half, 0.5f, 0xFFFFFFFF, 1, 0},
            {half, -half, 0.5f, 0xFFFFFFFF, 1, 1},  {-half, -half, 0.5f, 0xFFFFFFFF, 0, 1}};
        std::memcpy(buffer->LockAll(), quad, sizeof quad);
        buffer->UnlockAll();
        geometric.buffers.Add(buffer);
    }
    // A standard shader with the sea's two maps (1 and 8), blank 2 x 2 pictures.
    GCPTR<RENDER::D8_SHADER_STANDARD> WaterShader() {
        GCPTR<RENDER::D8_SHADER_STANDARD> shader(new RENDER::D8_SHADER_STANDARD(*d8));
        for (int slot : {1, 8}) {
            RENDER::TEXTURE* texture = d8->CreateTexture();
            texture->LoadEmpty(2, 2);
            auto* animation = new TEXTURE_ANIMATION;
            animation->AddFrameTexture(texture);
            shader->material.maps[slot].texture = animation;
        }
        return shader;
    }

    std::unique_ptr<RENDER::D8_INTERFACE> d8;
    TEST_GEOMETRIC geometric;
};

TEST_F(D8GlStandardTest, WaterPairOfPs11DrawsASmallQuad) {
    ASSERT_FALSE(RENDER::IsRenormalizationNeeded());
    RENDER::CLEAR_PARAMS clear;
    clear.clearTarget = clear.clearDepth = 1;
    clear.color = 0xFF000000;
    clear.depth = 1.0f;
    d8->Clear(&clear);
    AddSquare(0.5f);
    GCPTR<RENDER::D8_SHADER_STANDARD> shader = WaterShader();
    shader->material.colors[1][0] = shader->material.colors[1][1] = shader->material.colors[1][2] = 1.0f;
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

// The water's reflection pass: it scales with the sky's SunSpecularFactor
// (none at 0) and samples the reflection cube turned by the shader matrix
// (a half turn about z shows other faces). A cube with one colour a face,
// a quad of flat water seen from above.
TEST_F(D8GlStandardTest, TheWaterReflectionFollowsTheSunFactorAndTheShaderMatrix) {
    SCOPED_SETTING water("enablewater", "1");
    RENDER::SETTINGS settings;
    d8->Open(-1, nullptr, &settings);
    constexpr int kEdge = 4;
    std::vector<std::uint8_t> cube = MakeDds(kEdge, 1, 6 * kEdge * kEdge * 4);
    const std::uint32_t faces[6] = {0xFF400000u, 0xFF004000u, 0xFF000040u,
                                    0xFF404000u, 0xFF004040u, 0xFF400040u};
    for (int face = 0; face < 6; ++face)
        for (int t = 0; t < kEdge * kEdge; ++t)
            std::memcpy(&cube[128 + static_cast<std::size_t>((face * kEdge * kEdge + t) * 4)], &faces[face],
                        4);
    d8->LoadReflectionCubeData(cube.data(), cube.size(), "faces.dds");
    ASSERT_TRUE(d8->GetReflectionCube());

    AddSquare(1.0f);
    GCPTR<RENDER::D8_SHADER_STANDARD> shader = WaterShader();

    const auto centre = [&](float factor, const MATRIX4& turn) {
        RENDER::SunSpecularFactor() = factor;
        d8->SetShaderMatrix(&turn);
        RENDER::CLEAR_PARAMS clear;
        clear.clearTarget = clear.clearDepth = 1;
        clear.color = 0xFF000000;
        clear.depth = 1.0f;
        d8->Clear(&clear);
        shader->RenderWithLights(&geometric, nullptr);
        int width = 0, height = 0;
        CORE::ARRAY<std::uint32_t> pixels;
        d8->ReadFrameBuffer(width, height, pixels);
        return pixels[height / 2 * width + width / 2] & 0x00FFFFFFu;
    };
    const MATRIX4 mirror{{{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}}};
    const MATRIX4 halfTurn{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}}};
    const std::uint32_t lit = centre(1.0f, mirror);
    const std::uint32_t dark = centre(0.0f, mirror);
    const std::uint32_t half = centre(0.5f, mirror);
    const std::uint32_t turned = centre(1.0f, halfTurn);
    RENDER::SunSpecularFactor() = 1.0f;
    RENDER::SetWaterEnabled(false);
    EXPECT_NE(lit, dark) << std::hex << lit;
    EXPECT_NE(half, lit) << std::hex << half;
    EXPECT_NE(half, dark) << std::hex << half;
    EXPECT_NE(turned, lit) << std::hex << turned;
}

}  // namespace
