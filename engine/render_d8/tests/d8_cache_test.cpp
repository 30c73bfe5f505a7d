/*
 * Checks the renderer's cached state setters by reading the log of calls that reach the test
 * device. A log line spells a call with its numeric arguments, so a test counts whole lines or
 * searches by prefix. The fixture's Open leaves the log empty, so a test that opens through it
 * sees only its own calls. The tests on opening itself call the interface's Open directly and read
 * what it sent.
 */
#include "d8_test_support.h"

namespace {

using namespace D8;

TEST_F(D8Test, OpenCachesTheDefaultStates) {
    Open();
    EXPECT_EQ(d8->GetRenderStateCached(RS_ZFUNC), CMP_LESSEQUAL);
    EXPECT_EQ(d8->GetRenderStateCached(RS_CULLMODE), CULL_CCW);
    EXPECT_EQ(d8->GetRenderStateCached(RS_FOGCOLOR), 0xFF0000u);
    EXPECT_EQ(d8->GetRenderStateCached(RS_STENCILMASK), 0xFFFFFFFFu);
    EXPECT_TRUE(Log().StartingWith("GetRenderState(").empty()) << "defaults are valid without asking";
}

TEST_F(D8Test, OpenSendsStageDefaultsForFourStages) {
    ASSERT_TRUE(Probe());
    RENDER::SETTINGS settings;
    d8->Open(-1, nullptr, &settings);
    for (int stage = 0; stage < 4; ++stage) {
        // The value must follow the stage, so stage 2 has to log SetTextureStageState(2, 11, 2).
        EXPECT_TRUE(Log().Contains("SetTextureStageState(" + std::to_string(stage) + ", 11, " +
                                   std::to_string(stage) + ")"));
        // Operation 4 belongs to stage 0 alone; stages 1 to 3 get 1.
        const std::string op = stage == 0 ? "4" : "1";
        EXPECT_TRUE(Log().Contains("SetTextureStageState(" + std::to_string(stage) + ", 1, " + op + ")"));
        EXPECT_TRUE(Log().Contains("SetTextureStageState(" + std::to_string(stage) + ", 4, " + op + ")"));
    }
    EXPECT_TRUE(Log().StartingWith("SetTextureStageState(4,").empty());
    // Eight default lights, each set and switched off.
    EXPECT_EQ(Log().StartingWith("SetLight(").size(), 8u);
    EXPECT_TRUE(Log().Contains("LightEnable(7, 0)"));
}

TEST_F(D8Test, CachedSettersReachTheDeviceOnlyOnChange) {
    Open();
    d8->SetRenderStateCached(RS_TEXTUREFACTOR, 5);
    d8->SetRenderStateCached(RS_TEXTUREFACTOR, 5);
    EXPECT_EQ(Log().Count("SetRenderState(60, 5)"), 1);

    d8->SetTextureStageStateCached(2, TSS_COLOROP, TOP_SELECTARG1);
    d8->SetTextureStageStateCached(2, TSS_COLOROP, TOP_SELECTARG1);
    EXPECT_EQ(Log().Count("SetTextureStageState(2, 1, 2)"), 1);

    // A state nobody set is asked once.
    Device().renderStates[RS_SPECULARENABLE + 1] = 77;
    // The 77 planted in the device proves that the first read goes there; the second must come
    // from the cache, so the log holds one GetRenderState(30).
    const auto never = static_cast<RENDERSTATE>(RS_SPECULARENABLE + 1);
    EXPECT_EQ(d8->GetRenderStateCached(never), 77u);
    EXPECT_EQ(d8->GetRenderStateCached(never), 77u);
    EXPECT_EQ(Log().Count("GetRenderState(30)"), 1);

    D8::MATRIX matrix;
    matrix.m[0] = 2.0f;
    d8->SetTextureMatrixCached(1, matrix);
    d8->SetTextureMatrixCached(1, matrix);
    // Texture transforms start at 16 for stage 0, which makes stage 1 number 17.
    EXPECT_EQ(Log().StartingWith("SetTransform(17,").size(), 1u);
}

TEST_F(D8Test, MaterialsWithinTheToleranceAreNotResent) {
    Open();
    D8::MATERIAL material;
    material.diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
    d8->SetMaterialCached(material);
    // Floats near 0.5 lie about 0.00000006 apart, so this step really changes the value and only a
    // tolerant comparison drops the second call.
    material.diffuse.r += 0.000001f;
    d8->SetMaterialCached(material);
    EXPECT_EQ(Log().StartingWith("SetMaterial(").size(), 1u);
    material.power += 0.001f;
    d8->SetMaterialCached(material);
    EXPECT_EQ(Log().StartingWith("SetMaterial(").size(), 2u);
}

TEST_F(D8Test, LightIndicesOutsideTheCacheAreIgnored) {
    Open();
    D8::LIGHT light;
    // 32 and 40 probe the upper bound, -1 the lower.
    for (int index : {32, 40, -1}) {
        d8->SetLightCached(index, light);
        d8->LightEnableCached(index, 1);
        EXPECT_EQ(d8->IsLightEnabled(index), 0);
    }
    EXPECT_TRUE(Log().Lines().empty());

    d8->LightEnableCached(3, 1);
    d8->LightEnableCached(3, 5);  // the same truth value
    EXPECT_EQ(Log().Count("LightEnable(3, 1)"), 1);
    // The flag must read 1, not the 5 passed last.
    EXPECT_EQ(d8->IsLightEnabled(3), 1);
}

TEST_F(D8Test, SwitchesAndTheWorldMatrix) {
    Open();
    d8->SetWireframe(1);
    EXPECT_EQ(d8->GetRenderStateCached(RS_FILLMODE), FILL_WIREFRAME);
    d8->SetWireframe(0);
    EXPECT_EQ(d8->GetRenderStateCached(RS_FILLMODE), FILL_SOLID);
    d8->EnableSunLight(1);
    EXPECT_TRUE(Log().Contains("LightEnable(0, 1)"));
    EXPECT_EQ(d8->IsLightEnabled(0), 0) << "the sun switch bypasses the cache";

    MATRIX4 mirrored = MATRIX4::Identity;
    // One negative axis makes the determinant -1, which reverses the winding of triangles.
    mirrored.m[1][1] = -1.0f;
    d8->SetWorldMatrix(&mirrored);
    EXPECT_EQ(d8->IsWorldNotMirrored(), 0);
    d8->SetWorldMatrix(&MATRIX4::Identity);
    EXPECT_EQ(d8->IsWorldNotMirrored(), 1);

    CORE::STRING text;
    d8->GetStateStatistics(text);
    EXPECT_STREQ(text.c_str(), "RS(0/0) TSS(0/0) TEX(0/0) MAT(0/0) TXMX(0/0)");
}

}  // namespace

namespace {

TEST_F(D8Test, TextureFormatsAskTheDeviceWithWf16) {
    // With these two removed, a true answer for either would not have come from the device's
    // formats.
    config.textureFormats.erase(FMT_DXT5);
    config.textureFormats.erase(FMT_A8);
    SCOPED_SETTING wf16("wf16", "1");
    Open();
    EXPECT_TRUE(d8->IsTextureFormatSupported(ITF_R5G6B5));
    EXPECT_TRUE(d8->IsTextureFormatSupported(S3TC_DXT1_A0R8G8B8));
    EXPECT_FALSE(d8->IsTextureFormatSupported(S3TC_DXT5_A8R8G8B8));
    EXPECT_FALSE(d8->IsTextureFormatSupported(ITF_A8));
    EXPECT_FALSE(d8->IsTextureFormatSupported(ITF_X8B8G8R8));
    EXPECT_EQ(d8->GetMaxTextureAspect(), 2048);
    // 64 << 20 is 67108864 bytes, or 64 MiB.
    EXPECT_EQ(d8->GetAvailableTextureMemory(), 64 << 20);
}

}  // namespace

namespace {

TEST_F(D8Test, ReopenedDeviceGetsEveryDefaultAgain) {
    Open();
    const auto pointSize = static_cast<RENDERSTATE>(154);  // no default
    // If the cache kept this 7 across the second opening, the read below would return it in place
    // of the new device's 0.
    d8->SetRenderStateCached(pointSize, 7);
    RENDER::SETTINGS settings;
    d8->Open(-1, nullptr, &settings);
    // This is RS_ZFUNC with CMP_LESSEQUAL, which the cache already held; entries left valid would
    // drop the call as unchanged.
    EXPECT_TRUE(Log().Contains("SetRenderState(23, 4)")) << "the new device needs ZFUNC too";
    EXPECT_EQ(Log().Count("SetTextureStageState(0, 1, 4)"), 1);
    Log().Clear();
    EXPECT_EQ(d8->GetRenderStateCached(pointSize), 0u) << "asked from the new device";
    EXPECT_EQ(Log().Count("GetRenderState(154)"), 1);
}

}  // namespace
