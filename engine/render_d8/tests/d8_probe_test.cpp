/*
 * Tests which adapters Probe accepts and how it describes them, then how Open turns a mode into
 * creation parameters and texture formats. A test edits the recording configuration, runs the step
 * that reads it, and looks at the device object's fields or at the logged CreateDevice calls.
 * Probe comes before Open, as it makes the device object that Open works on.
 */
#include "d8_test_support.h"
#include "render_d8/render_exception.h"

namespace {

using namespace D8;

TEST_F(D8Test, AdaptersThatCannotRenderAreRefused) {
    // One refusal: a label for the failure message and an edit that spoils a single property of
    // the configuration.
    struct CASE {
        const char* what;
        void (*spoil)(RECORDING_CONFIG&);
    } cases[] = {
        {"one texture unit", [](RECORDING_CONFIG& c) { c.caps.maxSimultaneousTextures = 1; }},
        {"square textures only", [](RECORDING_CONFIG& c) { c.caps.textureCaps |= PTEXTURECAPS_SQUAREONLY; }},
        {"separate texture memories",
         [](RECORDING_CONFIG& c) { c.caps.devCaps |= DEVCAPS_SEPARATETEXTUREMEMORIES; }},
        {"no alpha textures", [](RECORDING_CONFIG& c) { c.caps.textureCaps &= ~PTEXTURECAPS_ALPHA; }},
        {"no Gouraud alpha", [](RECORDING_CONFIG& c) { c.caps.shadeCaps &= ~PSHADECAPS_ALPHAGOURAUDBLEND; }},
        {"identifier fails", [](RECORDING_CONFIG& c) { c.identifierResult = D8ERR_INVALIDCALL; }},
        {"caps fail", [](RECORDING_CONFIG& c) { c.capsResult = D8ERR_INVALIDCALL; }},
        {"modes fail", [](RECORDING_CONFIG& c) { c.enumModesResult = D8ERR_INVALIDCALL; }},
    };
    for (const CASE& c : cases) {
        // Starting from a fresh configuration keeps the edits from adding up, so each refusal has
        // one cause.
        config = RECORDING_CONFIG();
        c.spoil(config);
        EXPECT_FALSE(Probe()) << c.what;
    }
    // The unspoiled configuration passes, which shows that the refusals above came from the edits.
    config = RECORDING_CONFIG();
    EXPECT_TRUE(Probe());
}

TEST_F(D8Test, ProbeNamesTheAdapterAndListsItsModes) {
    config.modes.push_back({320, 200, 70, FMT_A4R4G4B4});  // allowed format, but no back buffer of it
    config.modes.push_back({320, 240, 70, FMT_P8});        // not a mode format
    ASSERT_TRUE(Probe());
    EXPECT_STREQ(d8->name.c_str(), "DirectX 8.1 Recording adapter 4.13.1.2 (HAL, 0) PURE GPU");
    EXPECT_EQ(d8->GetCreationFlags(),
              CREATE_HARDWARE_VERTEXPROCESSING | CREATE_PUREDEVICE | CREATE_FPU_PRESERVE);
    // Neither of the two modes added above may appear among these three.
    ASSERT_EQ(d8->displayModes.Count(), 3);
    EXPECT_EQ(d8->displayModes[0].depth, 16);
    EXPECT_EQ(d8->displayModes[1].width, 800);
    EXPECT_EQ(d8->displayModes[2].depth, 32);
    EXPECT_EQ(d8->displayModes[2].refreshRate, 75);
    EXPECT_EQ(d8->displayModes[2].reserved, 2);

    const RENDER::CAPS& caps = d8->GetCapsRecord();
    EXPECT_EQ(caps.leading, 1);
    EXPECT_EQ(caps.s3tc, 1);
    EXPECT_EQ(caps.maxTextureSize, 2048);
    EXPECT_EQ(caps.maxTextureUnits, 4);
    EXPECT_EQ(caps.maxAnisotropy, 8.0f);
    EXPECT_EQ(caps.maxVertexLights, 8);
    ASSERT_EQ(caps.filters.Count(), 2);
    EXPECT_EQ(caps.filters[0], RENDER::TEXTUREFILTER_LINEAR_MIPMAP_LINEAR);
}

TEST_F(D8Test, SoftwareTransformAndLightCounts) {
    {
        SCOPED_SETTING soft("d8softtl", "1");
        ASSERT_TRUE(Probe());
        // Compared with the hardware case, the name loses its PURE GPU ending and the flags trade
        // hardware and pure for software. FPU_PRESERVE stays in both.
        EXPECT_STREQ(d8->name.c_str(), "DirectX 8.1 Recording adapter 4.13.1.2 (HAL, 0)");
        EXPECT_EQ(d8->GetCreationFlags(), CREATE_SOFTWARE_VERTEXPROCESSING | CREATE_FPU_PRESERVE);
    }
    // Unlimited lights: the setting plus the sun.
    config.caps.maxActiveLights = -1;
    {
        SCOPED_SETTING lights("d8softlightsnum", "5");
        ASSERT_TRUE(Probe());
        // The setting gives 5 and the sun adds one, so the count is 6, while the maximum is
        // reported without the sun.
        EXPECT_EQ(d8->GetVertexLightCount(), 6);
        EXPECT_EQ(d8->GetMaxVertexLights(), 5);
    }
    // More lights than the caches hold: as many as they hold.
    config.caps.maxActiveLights = 40;
    ASSERT_TRUE(Probe());
    EXPECT_EQ(d8->GetCapsRecord().maxVertexLights, 32);
}

TEST_F(D8Test, SixteenBitModeRetriesWithD16WithoutStencil) {
    // Only the first creation fails, so a second attempt can succeed.
    config.createFailures = 1;
    ASSERT_TRUE(Probe());
    RENDER::SETTINGS settings;
    d8->Open(ModeOf(640, 480, 16), nullptr, &settings);
    const auto creations = Log().StartingWith("CreateDevice(");
    ASSERT_EQ(creations.size(), 2u);
    // The flags 0x52 are hardware processing 0x40, pure device 0x10 and FPU preserve 0x02. The two
    // calls differ only in the last number, the depth format: 75 has stencil bits and 80 is D16,
    // which has none.
    EXPECT_EQ(creations[0], "CreateDevice(0, 1, 0x52, 640x480 23 75)");
    EXPECT_EQ(creations[1], "CreateDevice(0, 1, 0x52, 640x480 23 80)");
    EXPECT_EQ(d8->GetStencilBits(), 0);
    // 16-bit mode: 16-bit textures.
    EXPECT_EQ(d8->GetTextureFormat(false), FMT_R5G6B5);
    EXPECT_EQ(d8->GetTextureFormat(true), FMT_A4R4G4B4);
    EXPECT_EQ(d8->GetRenderTargetFormat(), FMT_R5G6B5);
}

TEST_F(D8Test, ThirtyTwoBitModeDoesNotFallBack) {
    // With a single failure set up, a second attempt would succeed. The exception and the one
    // logged call show that none is made.
    config.createFailures = 1;
    ASSERT_TRUE(Probe());
    RENDER::SETTINGS settings;
    // Caught by hand rather than with a throw check, because the message text is compared too.
    try {
        d8->Open(ModeOf(800, 600, 32), nullptr, &settings);
        FAIL() << "Open succeeded";
    } catch (const RENDER::RenderException& e) {
        EXPECT_STREQ(e.Message().c_str(),
                     "d8: failed to [pD3D->CreateDevice(Adapter, DevType, hWnd, dwDeviceCreationFlags, "
                     "&PresentationParameters, &pD3DDeviceA)]: D3DERR_NOTAVAILABLE\n");
    }
    EXPECT_EQ(Log().StartingWith("CreateDevice(").size(), 1u);
}

TEST_F(D8Test, BackBufferFormatsOutsideTheTableAreRefused) {
    // Windowed mode takes the desktop's format for the back buffer. Probe accepts this one, and
    // the refusal comes only in Open.
    config.desktop.format = FMT_A4R4G4B4;
    ASSERT_TRUE(Probe());
    RENDER::SETTINGS settings;
    try {
        d8->Open(-1, nullptr, &settings);
        FAIL() << "Open succeeded";
    } catch (const RENDER::RenderException& e) {
        EXPECT_STREQ(e.Message().c_str(), "d8: unknown BackBufferFormat [D3DFMT_A4R4G4B4]");
    }
}

TEST_F(D8Test, TextureFormatsFollowTheModeAndS3TC) {
    Open(-1);
    EXPECT_EQ(d8->GetTextureFormat(false), FMT_X8R8G8B8);
    EXPECT_EQ(d8->GetTextureFormat(true), FMT_A8R8G8B8);
    EXPECT_EQ(d8->GetRenderTargetFormat(), FMT_X8R8G8B8);
    EXPECT_EQ(d8->GetPresentParameters().backBufferFormat, FMT_X8R8G8B8);  // the desktop's
    EXPECT_EQ(d8->GetPresentParameters().windowed, 1u);

    // Losing DXT3 alone is enough to turn S3TC off, and the textures then drop to 16 bits although
    // the desktop stays at 32.
    config.textureFormats.erase(FMT_DXT3);  // no S3TC: 16-bit textures
    Open(-1);
    EXPECT_FALSE(d8->SupportsS3TC());
    EXPECT_EQ(d8->GetTextureFormat(false), FMT_R5G6B5);
    EXPECT_EQ(d8->GetTextureFormat(true), FMT_A4R4G4B4);
}

TEST_F(D8Test, FullScreenModeTakesItsSizeFormatAndRate) {
    Open(-1);
    // The windowed device is released first, so the full-screen parameters come from a newly
    // probed one.
    d8 = nullptr;
    ASSERT_TRUE(Probe());
    RENDER::SETTINGS settings;
    settings.stencilBuffer = 0;
    d8->Open(ModeOf(1024, 768, 32), nullptr, &settings);
    const PRESENT_PARAMETERS& p = d8->GetPresentParameters();
    EXPECT_EQ(p.windowed, 0u);
    EXPECT_EQ(p.backBufferWidth, 1024u);
    EXPECT_EQ(p.backBufferFormat, FMT_X8R8G8B8);
    EXPECT_EQ(p.fullScreenRefreshRateInHz, 75u);
    EXPECT_EQ(p.autoDepthStencilFormat, FMT_D24X8) << "no stencil asked: D32 is not offered, D24X8 is";
    EXPECT_EQ(p.flags, PRESENTFLAG_LOCKABLE_BACKBUFFER);
}

}  // namespace
