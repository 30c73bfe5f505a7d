// The behaviour every renderer shares (the interface's base) and the
// recording renderer's resources as later tests rely on them.

#include "render/device/render_interface.h"

#include <gtest/gtest.h>

#include <string>

#include "core/runtime/exception.h"
#include "render/shaders/render_pass.h"
#include "render/testing/fake_renderer_resources.h"
#include "render_test_support.h"

namespace {

using RENDER_TESTING::FAKE_RENDERER_CONFIG;

// Checks the behaviour renderers share through RENDER::INTERFACE, using the recording renderer:
// format queries, access to the locked frame buffer, creation by class name, device lights and
// lost buffers. Apart from the vertex layout check, which needs no device, each test starts a
// renderer with SetUpRenderer before it touches the interface. Results come from return values,
// from the call lines in Log(), or from casting a resource to its FAKE_ class. The S3TC formats
// depend on the capability, so the format table runs once with it and once without.
TEST_F(RenderTest, TextureFormatsThatEveryRendererAnswers) {
    const struct {
        ITF format;
        bool withS3tc;
        bool withoutS3tc;
    } cases[] = {{ITF_X8R8G8B8, true, true},        {ITF_A8R8G8B8, true, true},
                 {S3TC_DXT1_A0R8G8B8, true, false}, {S3TC_DXT5_A8R8G8B8, true, false},
                 {ITF_R5G6B5, false, false},        {0, false, false}};
    for (int s3tc : {1, 0}) {
        FAKE_RENDERER_CONFIG config = Named("T");
        config.caps.s3tc = s3tc;
        SetUpRenderer(config);
        for (const auto& c : cases)
            EXPECT_EQ(RENDER::IsTextureFormatSupported(c.format), s3tc ? c.withS3tc : c.withoutS3tc)
                << c.format;
        RENDER::Shutdown();
    }
}

TEST_F(RenderTest, DirectAccessAddressesPixelsInsideTheLockedBufferOnly) {
    SetUpRenderer();
    RENDER::INTERFACE& renderer = *RENDER::GetInterface();
    RENDER::DIRECT_ACCESS_INFO out;
    EXPECT_EQ(renderer.GetDirectAccessPointer(0, 0, 1, 1, out), nullptr);  // not locked

    RENDER::FRAMEBUFFER_INFO info;
    ASSERT_TRUE(renderer.BeginDirectAccess(info));
    EXPECT_EQ(info.pitch, 2560);
    std::uint8_t* pixel = renderer.GetDirectAccessPointer(2, 3, 4, 4, out);
    // Row 3 at 2560 bytes plus 2 pixels of 4 bytes is an offset of 7688 from the start of the
    // buffer.
    EXPECT_EQ(pixel, renderer.lockedBase + 3 * 2560 + 2 * 4);
    EXPECT_EQ(out.pitch, 2560);
    EXPECT_EQ(out.format, ITF_X8R8G8B8);
    // The whole rectangle has to fit, not just its first pixel: 638 + 4 is 642, beyond the 640
    // pixels of a row.
    EXPECT_EQ(renderer.GetDirectAccessPointer(638, 0, 4, 1, out), nullptr);
    EXPECT_EQ(renderer.GetDirectAccessPointer(0, -1, 1, 1, out), nullptr);
    renderer.EndDirectAccess();
    // The base address is cleared with the unlock, so no address into the buffer stays behind.
    EXPECT_EQ(renderer.lockedBase, nullptr);
    EXPECT_TRUE(Log().Contains("UnlockFrameBuffer()"));
}

TEST_F(RenderTest, ScreenRectNormalizedConvertsWithThePixelScale) {
    SetUpRenderer();
    RENDER::Resize(RENDER::SCREEN_RECT{0, 0, 800, 600});
    // The first two arguments are points and the third is a size. (1, -1) is the lower right
    // corner and becomes (800, 600), while (0.2, 0.5) is only scaled, by 400 and 300, to 80 by
    // 150.
    RENDER::GetInterface()->ScreenRectNormalized(VECTOR3{0, 0, 0}, VECTOR3{1, -1, 0}, VECTOR3{0.2f, 0.5f, 0},
                                                 7, 8);
    EXPECT_TRUE(Log().Contains("ScreenRectPixels(400, 300, 800, 600, 80, 150, 7, 8)"));
}

TEST_F(RenderTest, AnEmptyTextureLoadsZeroPixelsInTheFormatOfItsAlpha) {
    SetUpRenderer();
    GCPTR<RENDER::TEXTURE> texture = RENDER::GetInterface()->CreateTexture();
    texture->LoadEmpty(4, 2);
    // The format is chosen when pixels are loaded, so the flag has to be set before LoadEmpty and
    // does not affect the load above.
    texture->hasAlpha = 1;
    texture->LoadEmpty(8, 8);
    texture->LoadEmpty(0, 8);              // nothing to load
    // 65536 * 65536 * 4 is 2 to the power of 34, so the size has to be tested before it is
    // computed as an int.
    texture->LoadEmpty(0x10000, 0x10000);  // beyond an int byte count
    EXPECT_EQ(
        Log().StartingWith("Texture.Load"),
        (std::vector<std::string>{"Texture.Load(0x08283848, 4, 2, 1)", "Texture.Load(0x18283848, 8, 8, 1)"}));

    RENDER::ENGINE_ENUMERATE_RESOURCES_EVENT census;
    // The census counts one texture of 256 bytes: the 8 by 8 load replaced the 4 by 2 one, and the
    // two refused calls left it alone.
    subscriber2<RENDER::ENGINE_ENUMERATE_RESOURCES_EVENT>::Send(census);
    EXPECT_EQ(census.count, 1);
    EXPECT_EQ(census.bytes, 8 * 8 * 4);
}

TEST_F(RenderTest, ShadersAndLightsAreMadeByClassName) {
    SetUpRenderer();
    RENDER::INTERFACE& renderer = *RENDER::GetInterface();
    for (const char* name : {"UNIVERSAL", "STANDARD", "STANDARD10", "STANDARD11", "TERRAIN_BLEND_STANDARD11",
                             "TERRAIN_FILTERBLEND_STANDARD11", "PODLO"}) {
        GCPTR<RENDER::SHADER> shader = renderer.CreateShader(name, nullptr);
        EXPECT_NE(shader, nullptr) << name;
    }
    // The temporary GCPTR holds the shader until the whole expression ends, so the cast pointer is
    // compared while the object still exists.
    EXPECT_NE(dynamic_cast<RENDER::SHADER_UNIVERSAL*>(
                  GCPTR<RENDER::SHADER>(renderer.CreateShader("UNIVERSAL", nullptr)).Get()),
              nullptr);
    // An unknown class name raises an exception, so callers get no null pointer to test for.
    EXPECT_THROW(renderer.CreateShader("PHONG", nullptr), CORE::ClassNotFoundException);

    // The standard kinds are the engine's standard shader on the fake's device path.
    for (const char* name : {"STANDARD", "STANDARD10", "STANDARD11", "TERRAIN_BLEND_STANDARD11",
                             "TERRAIN_FILTERBLEND_STANDARD11"}) {
        GCPTR<RENDER::SHADER> shader = renderer.CreateShader(name, nullptr);
        auto* standard = dynamic_cast<RENDER_TESTING::FAKE_STANDARD_SHADER*>(shader.Get());
        ASSERT_NE(standard, nullptr) << name;
        // Both TERRAIN_ names turn on terrainBlend, but only the FILTERBLEND one turns on
        // filterBlend as well.
        EXPECT_EQ(standard->terrainBlend, std::string(name).starts_with("TERRAIN_") ? 1 : 0) << name;
        EXPECT_EQ(standard->filterBlend, std::string(name) == "TERRAIN_FILTERBLEND_STANDARD11" ? 1 : 0);
        // The clone must be of the device's own class and not just of the shared standard shader.
        GCPTR<RENDER::SHADER> clone(standard->Clone());
        EXPECT_NE(dynamic_cast<RENDER_TESTING::FAKE_STANDARD_SHADER*>(clone.Get()), nullptr);
    }

    RENDER::LIGHT_DESC desc;
    desc.lightClass = "LMSPOT";
    EXPECT_THROW(renderer.CreateLight(desc), CORE::ClassNotFoundException);
}

TEST_F(RenderTest, TheUniversalShaderIsTransparentWhenItsFirstPassBlends) {
    SetUpRenderer();
    GCPTR<RENDER::SHADER> made(RENDER::GetInterface()->CreateShader("UNIVERSAL", nullptr));
    auto* shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(made.Get());
    ASSERT_NE(shader, nullptr);
    shader->passes.Clear();
    // With no passes there is no first pass to look at, and the answer is false.
    EXPECT_FALSE(shader->IsTransparent());

    GCPTR<RENDER::PASS> blended(new RENDER::PASS);
    GCPTR<RENDER::PASS> opaque(new RENDER::PASS);
    // Source times one plus destination times zero replaces what is there, so this pass counts as
    // opaque. A new PASS counts as blended, which is why both factors are set here.
    opaque->destinationBlend = RENDER::PASS::kBlendZero;
    opaque->sourceBlend = RENDER::PASS::kBlendOne;
    shader->passes.Add(blended);
    EXPECT_TRUE(shader->IsTransparent());
    // The same shader now has an opaque pass in front of a blended one, so the answer must change
    // with the order.
    shader->passes[0] = opaque;
    shader->passes.Add(blended);  // only the first pass counts
    EXPECT_FALSE(shader->IsTransparent());
    shader->OnPassesChanged(shader->passes, 1);
    EXPECT_TRUE(Log().Contains("Universal.OnPassesChanged(2, 2, 1, 1)"));
}

TEST_F(RenderTest, VertexLightsClaimDeviceLightsUpToTheActiveLimit) {
    FAKE_RENDERER_CONFIG config = Named("V");
    config.caps.maxVertexLights = 4;
    SetUpRenderer(config);
    RENDER::BeginScene();  // r_maxvertexlights 0: one active vertex light
    RENDER::LIGHT_DESC desc;
    desc.lightClass = "VERTEX";
    GCPTR<RENDER::LIGHT> first = RENDER::GetInterface()->CreateLight(desc);
    // Both lights exist at once, although the active limit is 1 and the device could take 4.
    GCPTR<RENDER::LIGHT> second = RENDER::GetInterface()->CreateLight(desc);
    first->Place();
    second->Place();
    EXPECT_EQ(static_cast<RENDER_TESTING::FAKE_LIGHT&>(*first).GetDeviceIndex(), 0);
    EXPECT_EQ(static_cast<RENDER_TESTING::FAKE_LIGHT&>(*second).GetDeviceIndex(), -1);  // stays dark
    // Switching the first light off frees its index but does not hand it on: the second has to be
    // placed again to claim 0.
    first->SwitchOff();
    second->Place();
    EXPECT_EQ(static_cast<RENDER_TESTING::FAKE_LIGHT&>(*second).GetDeviceIndex(), 0);
    RENDER::EndScene();
}

TEST_F(RenderTest, ALostDeviceLeavesVertexBuffersInvalidUntilRestored) {
    SetUpRenderer();
    GCPTR<RENDER::VERTEX_BUFFER4> buffer =
        RENDER::GetInterface()->CreateVertexBuffer4(1, RENDER::MakeVertex2DFormat(), 3072, 1, 0);
    // 3072 vertices of 24 bytes, 73728 bytes in all.
    EXPECT_EQ(buffer->GetSize(), 3072 * 24);
    ASSERT_NE(buffer->Lock(1), nullptr);
    buffer->Unlock();
    // The buffer is unlocked before the device is lost. From then on Lock returns null until
    // Restore is called, so a caller has to test the pointer before writing.
    RENDER_TESTING::LoseDevice();
    EXPECT_FALSE(buffer->IsValid());
    EXPECT_EQ(buffer->Lock(0), nullptr);
    buffer->Restore();
    EXPECT_NE(buffer->Lock(0), nullptr);
    buffer->Unlock();
}

TEST(Vertex2DTest, TheVertexFormatDescribesThe24ByteLayout) {
    const RENDER::VERTEX_FORMAT format = RENDER::MakeVertex2DFormat();
    EXPECT_EQ(format.GetStride(), 24);
    // These entries hold byte offsets: the colour follows three floats of position at 12, and the
    // texture coordinates follow the 4-byte colour at 16. Their two floats end the vertex at 24.
    EXPECT_EQ(format.bytes[RENDER::VERTEX_FORMAT::kColor0 + 1], 12);
    EXPECT_EQ(format.bytes[RENDER::VERTEX_FORMAT::kTexture0 + 1], 16);
    EXPECT_EQ(format.bytes[16], 0);  // no normal
}

}  // namespace
