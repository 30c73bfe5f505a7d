// The standard material's programs through the renderer on the OpenGL
// back-end, headless (EGL, Mesa's llvmpipe in CI).

#include <cmath>
#include <cstring>
#include <string>

#include "d8_test_support.h"
#include "platform/d8/gl_device.h"
#include "render/device/vertex_format.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/standard_material.h"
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

    // A square of two triangles from -half to half across the frame, at depth
    // 0.5, turning counter-clockwise on the screen: the side a one-sided
    // material shows.
    void AddSquare(float half) {
        GCPTR<RENDER::VERTEX_BUFFER4> buffer =
            RENDER::CreateD8VertexBuffer(*d8, 1, RENDER::MakeParticleLayout(), 6, true, true);
        const VERTEX quad[6] = {
            {-half, half, 0.5f, 0xFFFFFFFF, 0, 0},  {-half, -half, 0.5f, 0xFFFFFFFF, 0, 1},
            {half, half, 0.5f, 0xFFFFFFFF, 1, 0},   {half, half, 0.5f, 0xFFFFFFFF, 1, 0},
            {-half, -half, 0.5f, 0xFFFFFFFF, 0, 1}, {half, -half, 0.5f, 0xFFFFFFFF, 1, 1}};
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

// The sea as the world draws it: a one-sided water square lying on the
// ground, seen from 100 units up by a camera looking north and 30 degrees
// down through a perspective projection (the world's view mirrors, as its
// eye space is left-handed), inside the terrain pass. The square's corners
// turn counter-clockwise seen from above, as the ground's writer makes them:
// it covers the frame's centre; the same square turned over is seen from
// behind and culled.
TEST_F(D8GlStandardTest, OneSidedWaterOnTheGroundShowsFromAboveThroughTheWorldsCamera) {
    constexpr float kPi = 3.14159265f;
    const float tilt = 30.0f * kPi / 180.0f;
    const VECTOR3 camera{0.0f, -200.0f, 100.0f};
    const VECTOR3 right{1, 0, 0}, up{0, std::sin(tilt), std::cos(tilt)},
        forward{0, std::cos(tilt), -std::sin(tilt)};
    MATRIX4 view = MATRIX4::Identity;
    const VECTOR3 axes[3] = {right, up, forward};
    for (int c = 0; c < 3; ++c) {
        view.m[0][c] = axes[c].x;
        view.m[1][c] = axes[c].y;
        view.m[2][c] = axes[c].z;
        view.m[3][c] = -(camera.x * axes[c].x + camera.y * axes[c].y + camera.z * axes[c].z);
    }
    const float nearZ = 1.0f, farZ = 4000.0f, ys = 1.0f / std::tan(30.0f * kPi / 180.0f);
    MATRIX4 projection{};
    projection.m[0][0] = ys;
    projection.m[1][1] = ys;
    projection.m[2][2] = farZ / (farZ - nearZ);
    projection.m[2][3] = 1.0f;
    projection.m[3][2] = -nearZ * farZ / (farZ - nearZ);
    d8->SetViewMatrix(&view);
    d8->SetProjectionMatrix(&projection);
    d8->SetWorldMatrix(&MATRIX4::Identity);

    // The ground's vertices: position, normal, one coordinate pair.
    struct GROUND_VERTEX {
        float x, y, z, nx, ny, nz, u, v;
    };
    RENDER::VERTEX_FORMAT layout;
    layout.bytes[0] = sizeof(GROUND_VERTEX);
    layout.SetGroup(RENDER::VF_N, 12, 2);
    layout.SetGroup(RENDER::VF_T0, 24, 1);
    const auto centre = [&](bool turnedOver) {
        const GROUND_VERTEX sw{-500, -100, 0, 0, 0, 1, 0, 0}, se{500, -100, 0, 0, 0, 1, 1, 0},
            ne{500, 1000, 0, 0, 0, 1, 1, 1}, nw{-500, 1000, 0, 0, 0, 1, 0, 1};
        const GROUND_VERTEX above[6] = {sw, se, ne, sw, ne, nw}, below[6] = {sw, ne, se, sw, nw, ne};
        GCPTR<RENDER::VERTEX_BUFFER4> buffer = RENDER::CreateD8VertexBuffer(*d8, 1, layout, 6, true, true);
        std::memcpy(buffer->LockAll(), turnedOver ? below : above, sizeof above);
        buffer->UnlockAll();
        TEST_GEOMETRIC ground;
        ground.buffers.Add(buffer);
        GCPTR<RENDER::D8_SHADER_STANDARD> shader = WaterShader();
        EXPECT_EQ(shader->material.twoSided, 0);
        RENDER::CLEAR_PARAMS clear;
        clear.clearTarget = clear.clearDepth = 1;
        clear.color = 0xFF4080C0;
        clear.depth = 1.0f;
        d8->Clear(&clear);
        RENDER::SetTerrainPassFlag(1);
        shader->RenderWithLights(&ground, nullptr);
        RENDER::SetTerrainPassFlag(0);
        int w = 0, h = 0;
        CORE::ARRAY<std::uint32_t> pixels;
        d8->ReadFrameBuffer(w, h, pixels);
        return pixels[h / 2 * w + w / 2] & 0x00FFFFFFu;
    };
    EXPECT_NE(centre(false), 0x4080C0u) << "the sea seen from above is drawn";
    EXPECT_EQ(centre(true), 0x4080C0u) << "its back is culled";
}

}  // namespace
