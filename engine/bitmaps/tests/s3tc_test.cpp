/*
 * Checks the S3TC decoder from its parts up to whole images. The colour and alpha palettes of a
 * block are tested directly, then DXT1, DXT3 and DXT5 data are decoded to 32-bit pixels through
 * the Decode helper. Expected values are worked out by hand because the rounding is part of what
 * is pinned. The last tests cover images that do not fill their blocks, size calculation and
 * refused input.
 */
#include "bitmaps/s3tc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "bitmap_test_support.h"

namespace {

using BITMAPS_TEST::BYTES;
using BITMAPS_TEST::Dxt1Block;
using BITMAPS_TEST::Dxt5Block;

// Expects success and exactly four bytes per pixel, then returns the bytes as 0xAARRGGBB words on
// a little-endian machine.
std::vector<std::uint32_t> Decode(int width, int height, ITF code, const BYTES& data) {
    CORE::ARRAY<unsigned char> out;
    EXPECT_TRUE(DecodeS3TCToARGB(width, height, code, data.data(), static_cast<int>(data.size()), out));
    EXPECT_EQ(out.Count(), width * height * 4);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(out.Count() / 4));
    // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
    if (!pixels.empty())
        std::memcpy(pixels.data(), out.data(), static_cast<size_t>(out.Count()));
    return pixels;
}

TEST(S3TC, FourColorPalette) {
    // Red 0xF800 above blue 0x001F: blue expands to 251, the middle entries
    // are the rounded thirds: (2*255 + 0 + 1) / 3 = 170, (255 + 2*0 + 1) / 3 = 85.
    std::uint32_t colors[4];
    const BYTES block = Dxt1Block(0xF800, 0x001F, 0);
    DecodeS3TCColorPalette(block.data(), colors);
    EXPECT_EQ(colors[0], 0xFFFF0000u);
    EXPECT_EQ(colors[1], 0xFF0000FBu);
    EXPECT_EQ(colors[2], 0xFFAA0054u);  // blue (0 + 251 + 1) / 3 = 84
    EXPECT_EQ(colors[3], 0xFF5500A7u);  // blue (0 + 502 + 1) / 3 = 167
}

TEST(S3TC, ThreeColorPaletteEndsWithMagenta) {
    std::uint32_t colors[4];
    // Equal colours already select the three-colour palette; the four-colour one needs the first
    // to be greater.
    const BYTES equal = Dxt1Block(0x07E0, 0x07E0, 0);
    DecodeS3TCColorPalette(equal.data(), colors);
    EXPECT_EQ(colors[2], 0xFF00FF00u);
    // The mask leaves the alpha of the magenta entry open.
    EXPECT_EQ(colors[3] & 0x00FFFFFF, 0xFF00FFu);

    const BYTES below = Dxt1Block(0x0000, 0xFFFF, 0);  // middle rounds down: (0 + 255) / 2
    DecodeS3TCColorPalette(below.data(), colors);
    EXPECT_EQ(colors[2], 0xFF7F7F7Du);  // blue (0 + 251) / 2 = 125

    // The whole block with index 3 decodes to magenta.
    for (std::uint32_t p : Decode(4, 4, S3TC_DXT1_A0R8G8B8, Dxt1Block(0x1234, 0x1234, 3)))
        EXPECT_EQ(p & 0x00FFFFFF, 0xFF00FFu);
}

TEST(S3TC, Dxt5AlphaTables) {
    // With a0 above a1, six steps lie between them: entry 2 is (6*255 + 3) / 7 = 219 and entry 7
    // is (255 + 3) / 7 = 36. Otherwise there are four steps of a fifth, such as 51, and the last
    // two entries are fixed at 0 and 255. Equal ends belong to this second kind.
    const struct {
        unsigned char a0, a1;
        std::uint32_t table[8];
    } cases[] = {
        {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},
        {255, 0, {255, 0, 219, 182, 146, 109, 73, 36}},  // ((7-i)*255 + 3) / 7
        {10, 10, {10, 10, 10, 10, 10, 10, 0, 255}},
    };
    for (const auto& c : cases) {
        // The six index bytes stay zero, as the table depends on the two end values alone.
        const unsigned char part[8] = {c.a0, c.a1};
        std::uint32_t table[8];
        DecodeDXT5AlphaPalette(part, table);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(table[i], c.table[i]) << int(c.a0) << "," << int(c.a1) << " #" << i;
    }
}

TEST(S3TC, Dxt5BlockTakesAlphaPerPixel) {
    // Alpha indices 1 for the first pixel (bits 0-2), 7 for the last (bits 45-47).
    BYTES block = Dxt5Block(0, 255, Dxt1Block(0xF800, 0xF800, 0));
    // Bytes 2 to 7 hold 48 index bits, three per pixel, lowest first. 0x01 gives pixel 0 index 1,
    // and 0xE0 in the last byte fills bits 45 to 47 for pixel 15.
    block[2] = 0x01;
    block[7] = 0xE0;
    const auto pixels = Decode(4, 4, S3TC_DXT5_A8R8G8B8, block);
    EXPECT_EQ(pixels[0], 0xFFFF0000u);   // table[1] = 255
    EXPECT_EQ(pixels[1], 0x00FF0000u);   // table[0] = 0
    EXPECT_EQ(pixels[15], 0xFFFF0000u);  // table[7] = 255
}

TEST(S3TC, Dxt3NibblesScaleBy17) {
    // The first 8 bytes are alpha, four bits per pixel with the low nibble first; the colour block
    // follows. 15 * 17 = 255 and 1 * 17 = 0x11.
    BYTES block(8, 0);
    block[0] = 0x1F;  // row 0: pixel 0 nibble 15, pixel 1 nibble 1
    const BYTES color = Dxt1Block(0x001F, 0x001F, 0);
    block.insert(block.end(), color.begin(), color.end());
    const auto pixels = Decode(4, 4, S3TC_DXT3_A8R8G8B8, block);
    EXPECT_EQ(pixels[0], 0xFF0000FBu);
    EXPECT_EQ(pixels[1], 0x110000FBu);
    EXPECT_EQ(pixels[2], 0x000000FBu);
}

TEST(S3TC, PartialBlocksWriteOnlyTheImage) {
    // 5 x 3: two blocks in one block row; only 15 pixels are written and the
    // blocks are laid out left to right.
    BYTES data = Dxt1Block(0xF800, 0xF800, 0);
    const BYTES second = Dxt1Block(0x001F, 0x001F, 0);
    data.insert(data.end(), second.begin(), second.end());
    // Sides round up to blocks: 2 x 1 blocks of 8 bytes.
    EXPECT_EQ(S3TCDataSize(S3TC_KIND::DXT1, 5, 3), 16);
    const auto pixels = Decode(5, 3, S3TC_DXT1_A0R8G8B8, data);
    ASSERT_EQ(pixels.size(), 15u);
    for (int row = 0; row < 3; ++row) {
        // Rows are packed at 5 pixels, and column 4 is the first column of the second block.
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(pixels[static_cast<size_t>(row * 5 + column)], column < 4 ? 0xFFFF0000u : 0xFF0000FBu);
    }
}

TEST(S3TC, SizesAndRefusals) {
    EXPECT_EQ(S3TCDataSize(S3TC_KIND::DXT5, 1024, 1024), 1024 * 1024);
    // Even a single pixel takes a whole block.
    EXPECT_EQ(S3TCDataSize(S3TC_KIND::DXT3, 1, 1), 16);
    // An empty image has the valid size 0, while -1 is kept for sizes that cannot be computed.
    EXPECT_EQ(S3TCDataSize(S3TC_KIND::DXT1, 0, 7), 0);
    EXPECT_EQ(S3TCDataSize(S3TC_KIND::DXT1, -4, 4), -1);
    EXPECT_EQ(S3TCDataSize(S3TC_KIND::DXT1, 65536, 65536), -1);  // pixels overflow an int
    EXPECT_EQ(S3TCDecodedFormat(S3TC_DXT1_A0R8G8B8), ITF_X8R8G8B8);
    EXPECT_EQ(S3TCDecodedFormat(S3TC_DXT5_A8R8G8B8), ITF_A8R8G8B8);

    const BYTES block = Dxt1Block(1, 2, 0);
    CORE::ARRAY<unsigned char> out;
    EXPECT_FALSE(DecodeS3TCToARGB(8, 4, S3TC_DXT1_A0R8G8B8, block.data(), 8, out));  // needs two blocks
    // The length claims far more than the 8 bytes present, so the call must refuse the width
    // before it reads any block.
    EXPECT_FALSE(DecodeS3TCToARGB(INT_MAX, 4, S3TC_DXT1_A0R8G8B8, block.data(), INT_MAX, out));
    // A refused call leaves the output empty.
    EXPECT_EQ(out.Count(), 0);
}

}  // namespace
