// Loading pictures into device textures: strips for wide pictures, the
// conversions of 16-bit and alpha-only pictures, and the refusals.

#include <gtest/gtest.h>

#include "bitmaps/bitmap_exceptions.h"
#include "material_test_support.h"
#include "render/textures/texture_loading.h"

using SCENE_TESTING::PIXEL_TEXTURE;

namespace {

// The low limit of 256 lets small pictures reach the strip and refusal paths. It has to be in the
// configuration before the renderer starts.
class TextureLoadingTest : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        SCENE_TESTING::MATERIAL_RENDERER_CONFIG config;
        config.caps.maxTextureSize = 256;
        StartRenderer(config);
    }
};

// Pixel (x, y) of a picture: its column in the low bits, its row above.
std::vector<std::uint32_t> Numbered(int width, int height) {
    // The size is multiplied as size_t, not int. Each pixel is unique while x stays below 4096,
    // because the row starts at bit 12, so a misplaced one shows where it came from.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | y << 12 | x;
    return pixels;
}

// A power of two is its own answer, and everything below 1 gives 1, so the result can be used as a
// texture size.
TEST(TextureSizesTest, NextPowerOfTwo) {
    const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {256, 256}, {257, 512}};
    for (const auto& [n, expected] : cases) EXPECT_EQ(RENDER::NextPowerOfTwo(n), expected) << n;
}

// A 256-row texture has room for 256 / 100 = 2 whole strips, so columns 0 to 511 are stored and
// the rest of the 1000 are cut off. The 200 rows used round up to a height of 256.
TEST_F(TextureLoadingTest, AWidePictureIsCutIntoStacked256ColumnStrips) {
    const std::vector<std::uint32_t> pixels = Numbered(1000, 100);
    PIXEL_TEXTURE texture;
    int stripWidth = 0, stripCount = 0;
    RENDER::LoadBitmap(texture, ITF_X8R8G8B8, 1, 1000, 100, 0, pixels.data(), 1, &stripWidth, &stripCount);
    EXPECT_EQ(stripWidth, 256);
    EXPECT_EQ(stripCount, 2);
    EXPECT_EQ(texture.GetWidth(), 256);
    EXPECT_EQ(texture.GetHeight(), 256);
    // The strip layout has a single level; smaller levels would blend the rows of neighbouring
    // strips.
    EXPECT_EQ(texture.lastMip, 0);
    const std::vector<std::uint32_t> out = texture.Words();
    EXPECT_EQ(out[0], pixels[0]);
    EXPECT_EQ(out[255], pixels[255]);
    // Strip s begins at texture row s * 100, because strips are stacked at the picture's height.
    EXPECT_EQ(out[100 * 256 + 0], pixels[256]);                // strip 1 starts at column 256
    EXPECT_EQ(out[199 * 256 + 255], pixels[99 * 1000 + 511]);  // and ends at column 511
    EXPECT_EQ(out[200 * 256], 0u);                             // nothing below the strips
}

// The width 200 rounds up to 256 and the height 50 to 64; the padding to the right of column 199
// stays zero.
TEST_F(TextureLoadingTest, ANarrowPictureIsOneStripOfThePowerOfTwoWidth) {
    const std::vector<std::uint32_t> pixels = Numbered(200, 50);
    PIXEL_TEXTURE texture;
    int stripWidth = 0, stripCount = 0;
    RENDER::LoadBitmap(texture, ITF_A8R8G8B8, 1, 200, 50, 0, pixels.data(), 1, &stripWidth, &stripCount);
    EXPECT_EQ(stripWidth, 256);
    EXPECT_EQ(stripCount, 1);
    EXPECT_EQ(texture.GetHeight(), 64);
    EXPECT_EQ(texture.GetFormat(), ITF_A8R8G8B8);
    const std::vector<std::uint32_t> out = texture.Words();
    EXPECT_EQ(out[49 * 256 + 199], pixels[49 * 200 + 199]);
    EXPECT_EQ(out[49 * 256 + 200], 0u);
}

TEST_F(TextureLoadingTest, ConversionsForCodesTheDeviceLacks) {
    // 16-bit without device support: widened; strips as X8R8G8B8.
    const std::uint16_t red565[4] = {0xF800, 0xF800, 0xF800, 0xF800};
    PIXEL_TEXTURE strips;
    RENDER::LoadBitmap(strips, ITF_R5G6B5, 1, 2, 2, 0, red565, 1, nullptr, nullptr);
    EXPECT_EQ(strips.GetFormat(), ITF_X8R8G8B8);
    // Full 5-bit red becomes 0xF8, not 0xFF: the bits are shifted up and the low ones stay zero.
    // The mask drops the unused top byte.
    EXPECT_EQ(strips.Words()[0] & 0x00FFFFFFu, 0xF80000u);

    // A8 without device support: white with that alpha.
    const std::uint8_t alpha[4] = {0, 0x80, 0xFF, 0x10};
    PIXEL_TEXTURE plain;
    // Without the strip layout the texture keeps the requested code, and a 2 by 2 picture gets a
    // second level of 1 by 1. The widening is checked through AlphaToARGB directly.
    RENDER::LoadBitmap(plain, ITF_A8, 1, 2, 2, 0, alpha, 0, nullptr, nullptr);
    EXPECT_EQ(plain.GetFormat(), ITF_A8);
    EXPECT_EQ(plain.lastMip, 1);
    CORE::ARRAY<std::uint32_t> argb;
    RENDER::AlphaToARGB(2, 2, 2, alpha, argb);
    EXPECT_EQ(argb[1], 0x80FFFFFFu);
    PIXEL_TEXTURE laidOut;
    RENDER::LoadBitmap(laidOut, ITF_A8, 1, 2, 2, 0, alpha, 1, nullptr, nullptr);
    // The strip layout does change the code, so a caller has to read the format back from the
    // texture.
    EXPECT_EQ(laidOut.GetFormat(), ITF_A8R8G8B8);
    EXPECT_EQ(laidOut.Words()[2], 0xFFFFFFFFu);  // row 1, column 0 of a 2-wide strip
}

TEST_F(TextureLoadingTest, UnknownCodesAndUnfittablePicturesAreRefused) {
    PIXEL_TEXTURE texture;
    const std::uint32_t pixel = 0;
    EXPECT_EQ(RENDER_TEST::MessageOf<BITMAPIO::UnsupportedTextureInternalFormat>([&] {
                  RENDER::LoadBitmap(texture, ITF_X8B8G8R8, 1, 1, 1, 0, &pixel, 0, nullptr, nullptr);
              }),
              std::string("texture []: [") + GetItfName(ITF_X8B8G8R8).c_str() + "] is unsupported");
    // Wider and taller than 256: no strip fits.
    const std::vector<std::uint32_t> big(300 * 300);
    // At 300 columns the picture needs strips, but one strip of 300 rows is already taller than
    // 256.
    EXPECT_THROW(RENDER::LoadBitmap(texture, ITF_X8R8G8B8, 1, 300, 300, 0, big.data(), 1, nullptr, nullptr),
                 BITMAPIO::UnsupportedTextureInternalFormat);
    // An empty width is refused in the plain layout too.
    EXPECT_THROW(RENDER::LoadBitmap(texture, ITF_X8R8G8B8, 1, 0, 5, 0, big.data(), 0, nullptr, nullptr),
                 BITMAPIO::UnsupportedTextureInternalFormat);
    // The count of 0 shows that each refusal came before any pixels reached the texture.
    EXPECT_EQ(texture.loads, 0);
}

}  // namespace
