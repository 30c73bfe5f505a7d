/*
 * Exercises the interface's view and frame state: viewport, projection with fog, sun light, scene
 * nesting, pixel format, clearing and frame buffer reading. Each test opens a mode, calls a setter
 * and compares the last logged device call or a cached render state with hand-worked values.
 * Several settings depend on one another: a new render target recomputes the viewport, and a new
 * projection recomputes the fog distances.
 */
#include "d8_test_support.h"
#include "render_d8/textures/d8_texture.h"

namespace {

using namespace D8;

TEST_F(D8Test, ViewportMapsNormalisedCornersToPixels) {
    ASSERT_TRUE(Probe());
    RENDER::SETTINGS settings;
    d8->Open(ModeOf(800, 600, 32), nullptr, &settings);
    Log().Clear();
    // Corners run from -1 to 1 with y upwards, while device pixels count downwards. In the third
    // row the top is (1 - 0) / 2 * 600 = 300 and the width (0 + 1) / 2 * 800 = 400. Depth passes
    // through unchanged.
    const struct {
        RENDER::VIEWPORT viewport;
        const char* device;
    } cases[] = {
        {{-1, -1, 0, 1, 1, 1}, "SetViewport(0, 0, 800, 600, 0, 1)"},
        {{0, 0, 0, 1, 1, 1}, "SetViewport(400, 0, 400, 300, 0, 1)"},
        {{-1, -1, 0.25f, 0, 0, 0.5f}, "SetViewport(0, 300, 400, 300, 0.25, 0.5)"},
    };
    for (const auto& c : cases) {
        d8->SetViewport(&c.viewport);
        EXPECT_EQ(Log().Lines().back(), c.device);
    }

    // A render-target texture's level 0 gives the size.
    RENDER::TEXTURE* texture = d8->CreateTexture();
    texture->LoadEmpty(64, 32);
    // The last viewport is kept in normalised form and applied again to the 64 x 32 target: top
    // 16, width 32, height 16.
    d8->SetRenderTarget(texture);
    EXPECT_EQ(Log().Lines().back(), "SetViewport(0, 16, 32, 16, 0.25, 0.5)");
    d8->SetRenderTarget(nullptr);
    EXPECT_EQ(Log().Lines().back(), "SetViewport(0, 300, 400, 300, 0.25, 0.5)");
    // Deleted only after the back buffer is the target again, so the device is not left drawing
    // into it.
    delete texture;
}

TEST_F(D8Test, ProjectionGivesTheFarDistance) {
    Open();
    EXPECT_EQ(d8->GetFarDistance(), 666666.0f);
    // Neither value yields a usable far plane: m43 / (1 - m33) divides by zero for 1 and gives -3
    // for 0, so the default distance stays.
    for (float m33 : {0.0f, 1.0f}) {
        MATRIX4 flat = MATRIX4::Identity;
        flat.m[2][2] = m33;
        flat.m[3][2] = -3.0f;
        d8->SetProjectionMatrix(&flat);
        EXPECT_EQ(d8->GetFarDistance(), 666666.0f) << m33;
    }

    RENDER::FOG fog;
    fog.start = 0.5f;
    fog.end = 1.0f;
    fog.mode = 0;
    // Fog is set before the perspective matrix on purpose, so the checks below show that changing
    // the projection updates it.
    d8->SetFog(&fog);
    d8->EnableFog(1);
    // A perspective matrix with near 1 and far 1000.
    const float n = 1.0f, f = 1000.0f;
    MATRIX4 perspective = MATRIX4::Zero;
    perspective.m[0][0] = perspective.m[1][1] = 1.0f;
    perspective.m[2][2] = f / (f - n);
    perspective.m[2][3] = 1.0f;
    perspective.m[3][2] = -n * f / (f - n);
    d8->SetProjectionMatrix(&perspective);
    // Here m33 is about 1.001001 and m43 about -1.001001, and -1.001001 / -0.001001 gives 1000,
    // within float rounding.
    EXPECT_NEAR(d8->GetFarDistance(), 1000.0f, 0.01f);
    // Fog start and end are fractions of the far distance: 0.5 * 1000 = 500. Render states hold
    // raw 32-bit values, so the float is recovered from its bits.
    EXPECT_NEAR(BitsToFloat(d8->GetRenderStateCached(RS_FOGSTART)), 500.0f, 0.01f);
    EXPECT_NEAR(BitsToFloat(d8->GetRenderStateCached(RS_FOGEND)), 1000.0f, 0.01f);
    EXPECT_EQ(d8->GetRenderStateCached(RS_FOGTABLEMODE), FOG_LINEAR);
}

TEST_F(D8Test, SunLightAndScenes) {
    Open();
    RENDER::SUN_LIGHT sun;
    sun.direction = {0.0f, -1.0f, 0.0f};
    sun.color = {0.5f, 0.25f, 1.0f};
    d8->SetSunLight(&sun);
    EXPECT_EQ(Log().Lines().back(),
              "SetLight(0, 3, 0.5 0.25 1 1 0 0 0 0 0 0 0 0 0 0 0 0 -1 0 0 0 0 0 0 0 0)");

    // Scenes nest by a count: only the outermost begin and end reach the device.
    d8->BeginScene();
    d8->BeginScene();
    EXPECT_EQ(Log().Count("BeginScene()"), 1);
    d8->EndScene();
    d8->EndScene();
    EXPECT_EQ(Log().Count("EndScene()"), 1);
    EXPECT_TRUE(Log().Contains("SetStreamSource(0, null, 0)"));
    EXPECT_EQ(d8->GetSceneDepth(), 0);

    Adapter().Config().beginSceneFails = true;
    d8->BeginScene();
    EXPECT_EQ(d8->GetSceneDepth(), 0) << "a failed BeginScene leaves the count";
}

TEST_F(D8Test, PixelFormatAndClearFlags) {
    ASSERT_TRUE(Probe());
    RENDER::SETTINGS settings;
    d8->Open(ModeOf(640, 480, 16), nullptr, &settings);
    RENDER::PIXEL_FORMAT format;
    d8->GetPixelFormat(format);
    EXPECT_EQ(format.redBits, 5);
    EXPECT_EQ(format.greenBits, 6);
    EXPECT_EQ(format.alphaBits, 0);
    EXPECT_EQ(format.stencilBits, 8);
    EXPECT_EQ(format.depthBits, 24);

    RENDER::CLEAR_PARAMS clear;
    clear.clearTarget = clear.clearDepth = clear.clearStencil = 1;
    clear.color = 0xFF102030;
    d8->Clear(&clear);
    // Flags 7 combine target 1, depth 2 and stencil 4.
    EXPECT_EQ(Log().Lines().back(), "Clear(0, 7, 0xFF102030, 1, 0)");
}

TEST_F(D8Test, ReadFrameBufferWithoutLockableBackBufferIsOneRedPixel) {
    ASSERT_TRUE(Probe());
    RENDER::SETTINGS settings;
    settings.lockableBackBuffer = 0;
    d8->Open(-1, nullptr, &settings);
    int width = 0, height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
    // When the back buffer cannot be locked, the caller still gets a valid picture, one opaque red
    // pixel, whereas the info and lock calls below report failure.
    d8->ReadFrameBuffer(width, height, pixels);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    ASSERT_EQ(pixels.Count(), 1);
    EXPECT_EQ(pixels[0], 0xFFFF0000u);
    RENDER::FRAMEBUFFER_INFO info;
    EXPECT_FALSE(d8->GetFrameBufferInfo(info));
    EXPECT_EQ(d8->LockFrameBuffer(info), nullptr);
}

}  // namespace
