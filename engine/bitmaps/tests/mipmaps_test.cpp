/*
 * Checks the mip chain builder and the resampler on small images whose results can be worked out
 * by hand. Images go in as vectors of 32-bit pixels, and the levels come back in one vector,
 * largest first. Which averaging or interpolation path runs depends on the ratio of the sizes, the
 * filter flag and the fastmips setting, and the tests take these paths in turn.
 */
#include "bitmaps/mipmaps.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/runtime/settings.h"

namespace {

using PIXELS = std::vector<std::uint32_t>;

struct CHAIN {
    bool built = false;
    int levels = 0, width = 0, height = 0;
    PIXELS words;
};

CHAIN Build(int width, int height, const PIXELS& pixels, int filter) {
    CHAIN chain;
    CORE::ARRAY<std::uint32_t> out;
    // std::ssize hands over the true number of pixels, so a vector too short for width x height
    // can be refused.
    chain.built = BuildMipChain(width, height, BITMAPIO::PIXEL_BUFFER(pixels.data(), std::ssize(pixels)),
                                chain.levels, chain.width, chain.height, out, filter);
    chain.words.assign(out.begin(), out.end());
    return chain;
}

PIXELS Resample(int sw, int sh, const PIXELS& source, int dw, int dh, int filter) {
    PIXELS out(static_cast<size_t>(dw * dh));
    ResamplePixels(sw, sh, source.data(), dw, dh, out.data(), filter);
    return out;
}

// Distinct pixels: every byte differs from its neighbours.
PIXELS Gradient(int width, int height) {
    PIXELS pixels;
    // The factor is odd, so the products stay distinct even where they wrap past 32 bits.
    for (int i = 0; i < width * height; ++i)
        pixels.push_back(0x01030507u * static_cast<std::uint32_t>(i + 1));
    return pixels;
}

TEST(Mipmaps, PackedAverages) {
    EXPECT_EQ(PackedAverage2(0x01010101, 0x01010101), 0u);
    // Each byte is halved before the sum, so no carry crosses into the next: 0xFF and 0x01 give
    // 0x7F + 0 = 0x7F.
    EXPECT_EQ(PackedAverage2(0x10FF0002, 0x30010004), 0x207F0003u);
    EXPECT_EQ(PackedAverage4(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF), 0xFEFEFEFEu);
    // The diagonal pairs are halved first: avg2(avg2(a, d), avg2(b, c)).
    EXPECT_EQ(PackedAverage4(0x00000004, 0x00000000, 0x00000000, 0x00000002), 0x00000001u);
}

TEST(Mipmaps, ChainSizesAndLevels) {
    const struct {
        int width, height;
        int levels, outWidth, outHeight, words;
    } cases[] = {
        {100, 60, 8, 128, 64, 8192 + 2048 + 512 + 128 + 32 + 8 + 2 + 1},
        {96, 96, 8, 128, 128, 16384 + 4096 + 1024 + 256 + 64 + 16 + 4 + 1},
        {1, 1, 1, 1, 1, 1},
        {4, 1, 3, 4, 1, 4 + 2 + 1},
        {3, 5, 3, 4, 4, 16 + 4 + 1},
    };
    for (const auto& c : cases) {
        // Each side goes to a near power of two, so 3 x 5 becomes 4 x 4, and the tie at 96 goes up
        // to 128. The short side stays at 1 while the long one is still halved: 4 x 1 gives 4 + 2
        // + 1 words.
        const CHAIN chain = Build(c.width, c.height, Gradient(c.width, c.height), 0);
        ASSERT_TRUE(chain.built);
        EXPECT_EQ(chain.levels, c.levels) << c.width << "x" << c.height;
        EXPECT_EQ(chain.width, c.outWidth);
        EXPECT_EQ(chain.height, c.outHeight);
        EXPECT_EQ(static_cast<int>(chain.words.size()), c.words);
    }
}

TEST(Mipmaps, PowerOfTwoImageIsLevelZero) {
    const PIXELS source = Gradient(4, 4);
    const CHAIN chain = Build(4, 4, source, 0);
    ASSERT_TRUE(chain.built);
    EXPECT_EQ(PIXELS(chain.words.begin(), chain.words.begin() + 16), source);
    EXPECT_EQ(chain.words[16], PackedAverage4(source[0], source[1], source[4], source[5]));
    const CHAIN single = Build(1, 1, {0x12345678}, 1);
    EXPECT_EQ(single.words, PIXELS{0x12345678});
}

TEST(Mipmaps, HalvingUsesTheFilterFlag) {
    const PIXELS threes(4, 0x03030303);
    EXPECT_EQ(Resample(2, 2, threes, 1, 1, 0), PIXELS{0x02020202});  // packed: each half loses the odd bit
    EXPECT_EQ(Resample(2, 2, threes, 1, 1, 1), PIXELS{0x03030303});  // float mean
    EXPECT_EQ(Resample(2, 2, {0x00000000, 0x04000000, 0x00000008, 0x0000000C}, 1, 1, 1), PIXELS{0x01000005});
}

TEST(Mipmaps, QuarteringIsAlwaysPacked) {
    const PIXELS threes(256 * 256, 0x03030303);
    const PIXELS out = Resample(256, 256, threes, 64, 64, 1);
    // The flag asks for the float mean, which would give 3; a shrink to a quarter ignores it.
    EXPECT_EQ(out.front(), 0x02020202u);
    EXPECT_EQ(out.back(), 0x02020202u);
}

TEST(Mipmaps, GeneralPathNeighbours) {
    // 4 x 1 to 2 x 1: the step is 3; pixel 0 averages with pixel 1, pixel 3 stands alone.
    const PIXELS row = {0x00000010, 0x00000020, 0x00000030, 0x00000040};
    // The step comes from (4 - 1) / (2 - 1), which maps the last pixel to the last pixel; that one
    // has no right neighbour.
    EXPECT_EQ(Resample(4, 1, row, 2, 1, 0), (PIXELS{PackedAverage2(row[0], row[1]), row[3]}));
    EXPECT_EQ(Resample(4, 1, row, 2, 1, 1), (PIXELS{0x00000018, 0x00000040}));

    // 100 x 70 to 128 x 64 shrinks the height: the neighbourhood path, not
    // the bilinear one (which would give the source pixel itself at 0, 0).
    const PIXELS source = Gradient(100, 70);
    const CHAIN chain = Build(100, 70, source, 0);
    ASSERT_TRUE(chain.built);
    EXPECT_EQ(chain.width, 128);
    EXPECT_EQ(chain.height, 64);
    EXPECT_EQ(chain.words[0], PackedAverage4(source[0], source[1], source[100], source[101]));
}

TEST(Mipmaps, EnlargingBothWaysIsBilinear) {
    // 2 x 2 to 3 x 3: steps 0.5; the corners are the source pixels and the
    // middles the means of their neighbours.
    const PIXELS source = {0x00000000, 0x00000064, 0x00006400, 0x64000000};
    const PIXELS out = Resample(2, 2, source, 3, 3, 0);
    EXPECT_EQ(out[0], source[0]);
    EXPECT_EQ(out[1], 0x00000032u);
    EXPECT_EQ(out[2], source[1]);
    // The centre is the mean of all four pixels: 0x64 / 4 = 0x19 in the three bytes where one
    // pixel has 0x64.
    EXPECT_EQ(out[4], 0x19001919u);
    EXPECT_EQ(out[8], source[3]);
}

TEST(Mipmaps, FastMipsForcesPackedAverages) {
    const PIXELS threes(4, 0x03030303);
    CORE::SetSetting("fastmips", "1");
    RereadFastMipsSetting();
    const CHAIN fast = Build(2, 2, threes, 1);
    // The setting is put back before the second build, which shows that the filter flag counts
    // again.
    CORE::SetSetting("fastmips", "0");
    RereadFastMipsSetting();
    const CHAIN exact = Build(2, 2, threes, 1);
    EXPECT_EQ(fast.words.back(), 0x02020202u);
    EXPECT_EQ(exact.words.back(), 0x03030303u);
}

TEST(Mipmaps, RefusesBadSizes) {
    const PIXELS pixels(4, 0);
    EXPECT_FALSE(Build(0, 4, pixels, 0).built);
    EXPECT_FALSE(Build(4, 2, pixels, 0).built);  // buffer too short
    // 2^16 x 2^16 is 2^32 pixels, a product that would wrap to 0 in 32 bits and then seem to fit
    // the buffer.
    EXPECT_FALSE(Build(1 << 16, 1 << 16, pixels, 0).built);
}

}  // namespace
