#include <vector>
#include "d8_test_support.h"
#include "render_d8/d8_phong_textures.h"
#include "scene/geometry_backlog.h"

namespace {

TEST_F(D8Test, PhongTexturesOfOneEntryAreShared) {
    Open();
    RENDER::PHONG_TEXTURE_CACHE& cache = d8->GetPhongTextures();
    GCPTR<RENDER::TEXTURE> first = cache.Get(*d8, 0.50f, 0.5f, 0.5f, 12.0f);
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.Get(*d8, 0.55f, 0.5f, 0.5f, 12.0f).Get(), first.Get());
    EXPECT_NE(cache.Get(*d8, 0.50f, 0.5f, 0.5f, 40.0f).Get(), first.Get());
    EXPECT_EQ(Log().StartingWith("CreateTexture(128, 128,").size(), 2u) << "one texture per entry";
}

}  // namespace

namespace {

TEST_F(D8Test, PicturesBecomeFittedPowerOfTwoChains) {
    for (const auto& [maximum, expected] : {std::pair{2048u, "CreateTexture(256, 128, 9, 0, 22, 1)"},
                                            {64u, "CreateTexture(64, 32, 7, 0, 22, 1)"}}) {
        config.caps.maxTextureWidth = config.caps.maxTextureHeight = maximum;
        Open();
        std::vector<std::uint32_t> pixels(200 * 100, 0xFF336699u);
        GCPTR<RENDER::TEXTURE> texture(d8->CreateTexture());
        texture->Load32(pixels.data(), 200, 100);
        EXPECT_TRUE(Log().Contains(expected)) << maximum;
    }
}

}  // namespace

namespace {

TEST_F(D8Test, OutOfVideoMemorySwitchesTheBacklogToLoadOnUse) {
    Open();
    Adapter().Config().outOfVideoMemory = true;
    const int previous = RENDER::GetBacklogMode();
    RENDER::SetBacklogMode(0);
    std::vector<std::uint32_t> pixels(16 * 16, 0xFF000000u);
    GCPTR<RENDER::TEXTURE> texture(d8->CreateTexture());
    texture->Load32(pixels.data(), 16, 16);
    EXPECT_EQ(RENDER::GetBacklogMode(), 1);
    EXPECT_EQ(texture->GetDeviceSize(), 0) << "nothing to free: the texture stays unloaded";
    RENDER::SetBacklogMode(previous);
}

}  // namespace
