// The renderer on the OpenGL back-end, headless (EGL, Mesa's llvmpipe in CI).

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "d8_test_support.h"
#include "platform/d8/gl_device.h"
#include "render_d8/textures/d8_cube_maps.h"
#include "render_d8/textures/d8_texture.h"

namespace {

class D8GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // Only the interface is made here; tests that need a device call Open themselves. Skipping
        // in SetUp also keeps the test body from running with a null d8.
        d8 = ProbeGlInterface(why);
        if (!d8)
            GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    }
    // Opens 800 x 600 A8R8G8B8 with D24S8.
    void Open(RENDER::SETTINGS settings = RENDER::SETTINGS()) {
        for (int i = 0; i < d8->displayModes.Count(); ++i)
            if (d8->displayModes[i].width == 800 && d8->displayModes[i].depth == 32) {
                d8->Open(i, nullptr, &settings);
                return;
            }
        FAIL() << "no 800 x 600 mode";
    }
    // The clear is limited to the current viewport, which lets tests paint one part of the frame
    // differently from the rest.
    void ClearTo(std::uint32_t color, float depth = 1.0f) {
        RENDER::CLEAR_PARAMS clear;
        clear.clearTarget = clear.clearDepth = 1;
        clear.color = color;
        clear.depth = depth;
        d8->Clear(&clear);
    }
    // The colour and depth at the pixels.
    struct READ_BACK {
        // Entry i of both arrays belongs to the i-th point asked for.
        CORE::ARRAY<std::uint32_t> colors;
        CORE::ARRAY<float> depths;
    };
    READ_BACK Query(std::initializer_list<RENDER::SCREEN_POINT> at) {
        CORE::ARRAY<RENDER::SCREEN_POINT> points;
        for (const RENDER::SCREEN_POINT& point : at) points.Add(point);
        READ_BACK back;
        d8->QueryBuffers(points, back.colors, back.depths, 1, 1);
        return back;
    }
    // Corners are normalised, from -1 to 1 with y up, so (-1, 0, 0, 1) is the top-left 400 x 300
    // pixels of an 800 x 600 frame.
    void SetViewport(float x1, float y1, float x2, float y2) {
        const RENDER::VIEWPORT viewport{x1, y1, 0, x2, y2, 1};
        d8->SetViewport(&viewport);
    }

    std::unique_ptr<RENDER::D8_INTERFACE> d8;
};

TEST_F(D8GlTest, AdapterKeepsTheRendererNamePattern) {
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(std::string(d8->name.c_str()).rfind("DirectX 8.1 ", 0), 0u) << d8->name.c_str();
    EXPECT_EQ(d8->GetVendorId(), 0u);
    EXPECT_EQ(d8->GetDeviceId(), 0u);
    EXPECT_EQ(d8->GetCapsRecord().maxVertexLights, 8);
    EXPECT_GE(d8->GetCapsRecord().maxTextureUnits, 2);
}

TEST_F(D8GlTest, ClearsAndReadsTheFrameBufferTopRowFirst) {
    Open();
    ClearTo(0xFF336699);
    SetViewport(-1, 0, 0, 1);  // the top-left quarter
    ClearTo(0xFFFF0000);
    int width = 0, height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
    d8->ReadFrameBuffer(width, height, pixels);
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
    ASSERT_EQ(pixels.Count(), 800 * 600);
    EXPECT_EQ(pixels[0], 0xFFFF0000u);
    // The quarter spans columns 0 to 399 and rows 0 to 299. This is its last pixel; the next two
    // checks take the first pixel to its right and the first one below it, so an edge off by one
    // shows.
    EXPECT_EQ(pixels[299 * 800 + 399], 0xFFFF0000u);
    EXPECT_EQ(pixels[299 * 800 + 400], 0xFF336699u);
    EXPECT_EQ(pixels[300 * 800], 0xFF336699u);
    EXPECT_EQ(pixels[800 * 600 - 1], 0xFF336699u);

    RENDER::PIXEL_FORMAT format;
    d8->GetPixelFormat(format);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<int>{format.redBits, format.greenBits, format.blueBits, format.alphaBits}),
              (std::vector<int>{8, 8, 8, 8}));
    EXPECT_EQ(format.stencilBits, 8);
    EXPECT_EQ(format.depthBits, 24);
}

TEST_F(D8GlTest, QueryBuffersGivesColourAndDepthAtPoints) {
    Open();
    ClearTo(0xFF0000FF, 1.0f);
    SetViewport(-1, 0, 0, 1);
    ClearTo(0xFF00FF00, 0.25f);
    // The first point lies inside the small viewport and the second outside. Counting rows from
    // the bottom would put (10, 10) in the other clear's area and fail.
    const READ_BACK back = Query({{10, 10}, {700, 500}});
    const CORE::ARRAY<std::uint32_t>& colors = back.colors;
    const CORE::ARRAY<float>& depths = back.depths;
    ASSERT_EQ(colors.Count(), 2);
    ASSERT_EQ(depths.Count(), 2);
    EXPECT_EQ(colors[0], 0xFF00FF00u);
    EXPECT_EQ(colors[1], 0xFF0000FFu);
    EXPECT_NEAR(depths[0], 0.25f, 0.0001f);
    EXPECT_NEAR(depths[1], 1.0f, 0.0001f);
}

// Drawn depths are Direct3D's, 0 at the near plane and 1 at the far one
// (z_view f / (f - n) - n f / (f - n) over z_view): what the lens flare's
// read-back limits are measured in. With the world camera's near 1 and far
// 4000, lens_cabz (0.00389) is a surface just past the near plane and
// lens_skyz2 (0.934) one about 15 away; the cleared depth stays 1 (lens_skyz).
TEST_F(D8GlTest, DrawnDepthsAreDirect3DsFromTheNearPlaneToTheFarOne) {
    Open();
    D8::DEVICE* device = d8->GetDevice();
    SetUpTexelDraw(*device);
    // The vertex colour replaces the texture, so white marks the pixels the triangle covered.
    device->SetTexture(0, nullptr);
    device->SetTextureStageState(0, D8::TSS_COLORARG1, D8::TA_DIFFUSE);
    device->SetTextureStageState(0, D8::TSS_ALPHAARG1, D8::TA_DIFFUSE);
    // Depth is written only while the depth test is enabled, so it stays on and the comparison is
    // set to pass always.
    device->SetRenderState(D8::RS_ZENABLE, 1u);
    device->SetRenderState(D8::RS_ZWRITEENABLE, 1u);
    device->SetRenderState(D8::RS_ZFUNC, D8::CMP_ALWAYS);
    constexpr float kNear = 1.0f, kFar = 4000.0f;
    D8::MATRIX projection{};
    projection.m[0] = projection.m[5] = 1.0f;
    projection.m[10] = kFar / (kFar - kNear);
    // Element 11 copies the view depth into w, and the division by w then yields the depth formula
    // above.
    projection.m[11] = 1.0f;
    projection.m[14] = -kNear * kFar / (kFar - kNear);
    device->SetTransform(D8::TS_PROJECTION, projection);
    struct VERTEX {
        float x, y, z;
        std::uint32_t color;
    };
    // The expected depths are about 0.00389, 0.9340 and 0.99975.
    for (const float distance : {1.0039f, 15.1f, 2000.0f}) {
        ClearTo(0xFF000000u, 1.0f);
        const float d = distance;
        // Scaling the corners by the distance cancels the division by w, so the triangle covers
        // the same pixels each time: the centre is inside and pixel (2, 2) outside.
        const VERTEX v[3] = {
            {-2 * d, -2 * d, d, 0xFFFFFFFF}, {2 * d, -2 * d, d, 0xFFFFFFFF}, {0, 2 * d, d, 0xFFFFFFFF}};
        // 0x42 is the vertex format of a position (0x002) with a diffuse colour (0x040), matching
        // VERTEX.
        ASSERT_EQ(device->DrawPrimitive(D8::PT_TRIANGLELIST, 0, 1, v, sizeof(VERTEX), 0x42u), D8::D8_OK);
        const READ_BACK back = Query({{400, 300}, {2, 2}});
        ASSERT_EQ(back.depths.Count(), 2);
        EXPECT_EQ(back.colors[0], 0xFFFFFFFFu) << distance;
        EXPECT_NEAR(back.depths[0], kFar / (kFar - kNear) * (1.0f - kNear / distance), 2e-5f) << distance;
        EXPECT_NEAR(back.depths[1], 1.0f, 1e-6f) << "cleared, outside the triangle";
    }
}

TEST_F(D8GlTest, RenderTargetTextureTakesTheTopLeftBlock) {
    Open();
    ClearTo(0xFF204060);
    RENDER::TEXTURE* texture = d8->CreateTexture();
    texture->LoadEmpty(64, 32);
    d8->SetRenderTarget(texture);
    RENDER::CLEAR_PARAMS corner;
    corner.clearTarget = 1;
    corner.color = 0xFFFF8000;
    d8->Clear(&corner);
    // The texture must hold the block once the target is set back, and it is read only after that.
    d8->SetRenderTarget(nullptr);

    auto* d8Texture = static_cast<RENDER::D8_TEXTURE*>(texture);
    ASSERT_TRUE(d8Texture->IsRenderTarget());
    D8::LOCKED_RECT locked;
    ASSERT_FALSE(D8::Failed(d8Texture->GetDeviceTexture()->LockRect(0, locked, nullptr, D8::LOCK_READONLY)));
    const auto* rows = static_cast<const std::uint8_t*>(locked.bits);
    const auto pixel = [&](int x, int y) {
        // The pitch is in bytes and may exceed 64 * 4, so rows are stepped on the byte pointer
        // before the cast.
        return reinterpret_cast<const std::uint32_t*>(rows + y * locked.pitch)[x];
    };
    EXPECT_EQ(pixel(0, 0), 0xFFFF8000u);
    EXPECT_EQ(pixel(63, 31), 0xFFFF8000u);
    d8Texture->GetDeviceTexture()->UnlockRect(0);

    // The rest of the back buffer kept its colour.
    int width = 0, height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
    d8->ReadFrameBuffer(width, height, pixels);
    // The clear also shows in the back buffer, whose top-left 64 x 32 pixels serve as the drawing
    // area; row 32 is the first one below it.
    EXPECT_EQ(pixels[0], 0xFFFF8000u);
    EXPECT_EQ(pixels[32 * 800], 0xFF204060u);
    delete texture;
}

TEST_F(D8GlTest, FrameBufferLocksDescribeTheBackBuffer) {
    Open();
    RENDER::FRAMEBUFFER_INFO info;
    ASSERT_TRUE(d8->GetFrameBufferInfo(info));
    EXPECT_EQ(info.width, 800);
    EXPECT_EQ(info.format, ITF_A8R8G8B8);
    // 800 pixels of 4 bytes each.
    EXPECT_EQ(info.pitch, 3200);
    std::uint8_t* bits = d8->LockFrameBuffer(info);
    ASSERT_NE(bits, nullptr);
    // The pointer is used only between the lock and the unlock; the read-back has to come after
    // the unlock to see the change.
    reinterpret_cast<std::uint32_t*>(bits)[0] = 0xFF010203;  // written back on unlock
    d8->UnlockFrameBuffer();
    int width = 0, height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
    d8->ReadFrameBuffer(width, height, pixels);
    EXPECT_EQ(pixels[0], 0xFF010203u);
    d8->Present();
}

}  // namespace

namespace {

// The renormalisation cube's texels, put on a GL cube map face by face as
// they are, give back the looked-up direction: the texel formula and the
// left-handed lookup agree without any axis flip.
TEST_F(D8GlTest, RenormalisationCubeGivesBackTheLookedUpDirection) {
    Open();
    D8::DEVICE* device = d8->GetDevice();
    std::shared_ptr<D8::CUBE_TEXTURE> cube;
    ASSERT_EQ(device->CreateCubeTexture(128, 1, 0, D8::FMT_X8R8G8B8, D8::POOL_MANAGED, cube), D8::D8_OK);
    for (int face = 0; face < 6; ++face) {
        D8::LOCKED_RECT locked;
        ASSERT_EQ(cube->LockRect(static_cast<D8::CUBEMAP_FACE>(face), 0, locked, nullptr, 0), D8::D8_OK);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const std::uint32_t texel = RENDER::RenormalizeTexel(face, x, y);
                // Texels are 4 bytes wide, but rows advance by the pitch the lock returned.
                std::memcpy(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &texel, 4);
            }
        cube->UnlockRect(static_cast<D8::CUBEMAP_FACE>(face), 0);
    }
    SetUpTexelDraw(*device);
    device->SetTexture(0, cube.get());
    struct VERTEX {
        float x, y, z;
        std::uint32_t color;
        float u, v, w;
    };
    // The largest component changes in axis and sign, so the lookups land on several faces. The
    // lengths need not be 1, since a cube lookup depends on direction alone.
    const float directions[][3] = {{0.3f, 0.8f, -0.5f}, {-0.9f, 0.2f, 0.4f},  {0.1f, -0.7f, 0.7f},
                                   {0.5f, 0.5f, 0.7f},  {-0.2f, 0.3f, -0.9f}, {0.6f, 0.7f, 0.2f}};
    for (const auto& d : directions) {
        // One oversized triangle covers the whole square from -1 to 1. All three corners carry the
        // same direction, so interpolation leaves it unchanged at the centre pixel.
        const VERTEX v[3] = {{-1, -1, 0.5f, 0xFFFFFFFF, d[0], d[1], d[2]},
                             {3, -1, 0.5f, 0xFFFFFFFF, d[0], d[1], d[2]},
                             {-1, 3, 0.5f, 0xFFFFFFFF, d[0], d[1], d[2]}};
        // 0x142 is position, diffuse colour and one coordinate set; 0x10000 gives that set three
        // components, as a cube lookup needs.
        ASSERT_EQ(device->DrawPrimitive(D8::PT_TRIANGLELIST, 0, 1, v, sizeof(VERTEX), 0x142u | 0x10000u),
                  D8::D8_OK);
        int width = 0, height = 0;
        CORE::ARRAY<std::uint32_t> pixels;
        d8->ReadFrameBuffer(width, height, pixels);
        ASSERT_GT(pixels.Count(), 0);
        const std::uint32_t pixel = pixels[(height / 2) * width + width / 2];
        const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int c = 0; c < 3; ++c) {
            // Shifts of 16, 8 and 0 take red, green and blue as x, y and z. A byte of 0 decodes to
            // -1 and 255 to 1, in steps of about 0.008, so the tolerance of 0.05 allows roughly
            // six steps.
            const float decoded = static_cast<float>((pixel >> (16 - 8 * c)) & 0xFF) / 255.0f * 2.0f - 1.0f;
            EXPECT_NEAR(decoded, d[c] / length, 0.05f) << "channel " << c << " of " << std::hex << pixel;
        }
    }
    // The device was given a raw pointer, so the cube is unbound before its owner goes out of
    // scope.
    device->SetTexture(0, nullptr);
}

}  // namespace
