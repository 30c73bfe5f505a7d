// Textures from pictures: the spot-cut particle pictures and the PODLO noise
// texture.

#include <gtest/gtest.h>

#include "material_test_support.h"
#include "render/particles/particle_system.h"
#include "render/shaders/podlo_settings.h"

namespace {

// Checks the textures that particle systems and the PODLO shader get from picture names, by
// reading pixels back and comparing pointers. Each test starts with a running renderer and a solid
// 4 by 4 smoke.tga in its own memory folder. Pixels casts without a check, so it suits only
// textures made by the fixture's renderer.
class ParticleTextureTest : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        StartRenderer();
        SCENE_TESTING::WriteSolidPicture(In("smoke.tga"), 4, 4, 0xFFFF0000u);
    }
    static std::vector<std::uint32_t> Pixels(const TEXTURE_ANIMATION& animation) {
        return static_cast<SCENE_TESTING::PIXEL_TEXTURE*>(animation.container->textures[0].Get())->Words();
    }
};

}  // namespace

TEST_F(ParticleTextureTest, AColourNameAloneIsCutToASpotAndCachedByName) {
    GCPTR<RENDER::PARTICLE_SYSTEM> first(new RENDER::PARTICLE_SYSTEM());
    first->SetTexture("smoke.tga", nullptr);
    ASSERT_NE(first->texture, nullptr);
    const std::vector<std::uint32_t> pixels = Pixels(*first->texture);
    ASSERT_EQ(pixels.size(), 16u);
    // Pixels are indexed as row * width + column, here row 1, column 1 of a 4 by 4 picture.
    EXPECT_EQ(pixels[1 * 4 + 1], 0xFFFF0000u);  // centre: opaque, colour kept
    EXPECT_EQ(pixels[0], 0x00FF0000u);          // corner: clear
    EXPECT_EQ(GetSpotCacheCount(), 1);
    GCPTR<RENDER::PARTICLE_SYSTEM> second(new RENDER::PARTICLE_SYSTEM());
    second->SetTexture("smoke.tga", nullptr);
    // The second system adds no entry and shares the first one's container. A count of exactly 1
    // also needs the cache to be empty when the test starts.
    EXPECT_EQ(GetSpotCacheCount(), 1);
    EXPECT_EQ(second->texture->container.Get(), first->texture->container.Get());
}

TEST_F(ParticleTextureTest, WithoutNamesTheDefaultWhiteSpotIsUsed) {
    GCPTR<RENDER::PARTICLE_SYSTEM> system(new RENDER::PARTICLE_SYSTEM());
    system->SetTexture(nullptr, nullptr);
    const std::vector<std::uint32_t> pixels = Pixels(*system->texture);
    // The default spot is 16 by 16; its edge is clear but keeps white in the colour channels.
    ASSERT_EQ(pixels.size(), 256u);
    EXPECT_EQ(pixels[7 * 16 + 7], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[7 * 16 + 0], 0x00FFFFFFu);
}

TEST_F(ParticleTextureTest, ANoiseNameThatFailsKeepsTheCurrentTexture) {
    SetPodloShaderNoiseTexture("smoke.tga");
    TEXTURE_ANIMATION* noise = GetPodloShaderNoiseTexture();
    ASSERT_NE(noise, nullptr);
    // The pointer must stay the same, so a failed load may not drop the old texture first.
    SetPodloShaderNoiseTexture("missing.tga");
    EXPECT_EQ(GetPodloShaderNoiseTexture(), noise);
    UnregisterPodloShaderVariables();
    EXPECT_EQ(GetPodloShaderNoiseTexture(), nullptr);
}
