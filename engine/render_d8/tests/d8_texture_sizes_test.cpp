/*
 * Checks the pure arithmetic behind textures and cube maps, with no device opened: size rounding,
 * mip chain planning, bitmap format choice, Phong table indexing and the parsing of DDS cubes.
 * Each test calls a planning function with small numbers and compares the returned plan with
 * values worked out by hand. The DDS tests build files in memory with MakeDds, first well-formed
 * ones and then ones with a single field spoiled. Since a bad file ends the process through the
 * fatal handler, those run as death tests with ExitWithText installed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/base/fatal_error.h"
#include "d8_test_support.h"
#include "render_d8/textures/d8_cube_maps.h"
#include "render_d8/textures/d8_texture_sizes.h"

namespace {

TEST(TextureSizes, NearestPowerOfTwo) {
    // Halfway values go up: 96 lies midway between 64 and 128 and gives 128, while 95 gives 64.
    const int cases[][2] = {{1, 1}, {3, 4}, {5, 4}, {6, 8}, {100, 128}, {200, 256}, {96, 128}, {95, 64}};
    for (const auto& c : cases) EXPECT_EQ(RENDER::NearestPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST(TextureSizes, PictureIsRoundedChainedAndFitted) {
    RENDER::TEXTURE_PLAN plan = RENDER::PlanTexture(200, 100, 2048);
    EXPECT_EQ(plan.width, 256);
    EXPECT_EQ(plan.height, 128);
    // Nine levels run from 256 x 128 down to 1 x 1, counted along the longer edge: 256, 128, 64,
    // 32, 16, 8, 4, 2, 1.
    EXPECT_EQ(plan.levels, 9);
    EXPECT_EQ(plan.firstLevel, 0);
    plan = RENDER::PlanTexture(200, 100, 64);
    EXPECT_EQ(plan.chainLevels, 9);
    EXPECT_EQ(plan.width, 64);
    EXPECT_EQ(plan.height, 32);
    // Two halvings take 256 x 128 to 64 x 32, the first level within the limit of 64, while
    // chainLevels still counts the full chain.
    EXPECT_EQ(plan.firstLevel, 2) << "filled from the chain's 64 x 32 level";
}

TEST(TextureSizes, SmallDxtImagesAreNotTaken) {
    CORE::ARRAY<ITF> offered;
    offered.Add(0xF0110888);
    EXPECT_EQ(RENDER::ChooseBitmapFormat(offered, 2, 2, true), 0u);
    EXPECT_EQ(RENDER::ChooseBitmapFormat(offered, 4, 4, true), 0xF0110888u);
    EXPECT_EQ(RENDER::ChooseBitmapFormat(offered, 4, 4, false), 0u);
    offered.Add(0x18283848);
    // With a second format on offer, the 2 x 2 image refused above falls through to it instead of
    // getting 0.
    EXPECT_EQ(RENDER::ChooseBitmapFormat(offered, 2, 2, true), 0x18283848u);
}

TEST(TextureSizes, PhongColoursOfOneEighthShareAnEntry) {
    // In steps of one eighth, 0.50 and 0.55 scale to 4.0 and 4.4 and share step 4, while 0.63
    // scales to 5.04 and moves to step 5.
    EXPECT_EQ(RENDER::PhongCacheIndex(0.50f, 0.5f, 0.5f, 20.0f),
              RENDER::PhongCacheIndex(0.55f, 0.5f, 0.5f, 20.0f));
    EXPECT_NE(RENDER::PhongCacheIndex(0.50f, 0.5f, 0.5f, 20.0f),
              RENDER::PhongCacheIndex(0.63f, 0.5f, 0.5f, 20.0f));
    // Inputs far above the range must stay at the last index, or a lookup would run past the
    // table.
    EXPECT_EQ(RENDER::PhongCacheIndex(9.0f, 9.0f, 9.0f, 1000.0f), 4095);
    EXPECT_NEAR(RENDER::PhongIntensity(63, 63, 1.0f), 1.0f, 1e-3f);
    EXPECT_EQ(RENDER::PhongIntensity(0, 0, 1.0f), 0.0f);
}

TEST(CubeMaps, RenormalisationTexels) {
    // Channels are biased, so 0x80 stands for a zero component and 0xFE for nearly +1: the middle
    // of face 0 points along +x.
    EXPECT_EQ(RENDER::RenormalizeTexel(0, 63, 63), 0xFFFE8080u);
    // -X row 63 column 63 points to -x; +Z row 0 column 127 leans to +x and +y.
    EXPECT_EQ(RENDER::RenormalizeTexel(1, 63, 63) & 0xFF0000u, 0u);
    const std::uint32_t corner = RENDER::RenormalizeTexel(4, 127, 0);
    EXPECT_GT((corner >> 16) & 0xFF, 0x80u);
    EXPECT_GT((corner >> 8) & 0xFF, 0x80u);
}

// Stands in for the fatal handler inside a death test's child process. The text goes to stderr,
// where EXPECT_EXIT matches it, and _Exit leaves at once with code 3 without running static
// destructors.
void ExitWithText(const char* text) {
    std::fputs(text, stderr);
    std::_Exit(3);
}

TEST(CubeMaps, DdsLevelsAndCopies) {
    const std::vector<std::uint8_t> one = MakeDds(8, 0, 6 * 8 * 8 * 4);
    RENDER::DDS_CUBE_INFO info = RENDER::CheckDdsCube(one.data(), one.size(), "a.dds", 2048);
    // A mipmap count of 0 in the header is taken as one level.
    EXPECT_EQ(info.levels, 1);
    EXPECT_EQ(info.dataSize, 6u * 256u);

    const std::vector<std::uint8_t> chain = MakeDds(4, 3, 6 * (64 + 16 + 4));
    info = RENDER::CheckDdsCube(chain.data(), chain.size(), "b.dds", 2048);
    const std::vector<RENDER::DDS_LEVEL> base = RENDER::PlanDdsCubeCopy(info, false);
    ASSERT_EQ(base.size(), 6u);
    // One face holds 64 + 16 + 4 = 84 bytes, so face 1 starts there even when only the top levels
    // are copied.
    EXPECT_EQ(base[1].offset, 84u) << "the skipped levels still advance the data";
    EXPECT_EQ(RENDER::PlanDdsCubeCopy(info, true).size(), 18u);
}

TEST(CubeMapsDeathTest, EachDdsCheckHasItsMessage) {
    struct CASE {
        int offset;
        std::uint32_t value;
        const char* message;
    };
    // Offsets are bytes from the file's start: 0 is the magic, 12 the height, 16 the width and 28
    // the mipmap count. Each row spoils one field of a valid cube of edge 8.
    const CASE cases[] = {
        {0, 0x12345678, "x.dds: invalid DDS -- invalid magic"},
        {28, 14, "x.dds: invalid DDS -- too many miplevels"},
        {12, 16, "x.dds: invalid DDS -- width != height in cubemap"},
        {16, 0x40000000, "x.dds: invalid DDS -- width != height in cubemap"},
    };
    for (const CASE& c : cases) {
        std::vector<std::uint8_t> file = MakeDds(8, 1, 6 * 256);
        std::memcpy(&file[c.offset], &c.value, 4);
        EXPECT_EXIT(
            {
                CORE::SetFatalHandler(ExitWithText);
                RENDER::CheckDdsCube(file.data(), file.size(), "x.dds", 2048);
            },
            ::testing::ExitedWithCode(3), c.message);
    }
    // Edge 8 needs 6 * 8 * 8 * 4 = 1536 bytes, and only 100 follow the header.
    const std::vector<std::uint8_t> shortFile = MakeDds(8, 1, 100);
    EXPECT_EXIT(
        {
            CORE::SetFatalHandler(ExitWithText);
            RENDER::CheckDdsCube(shortFile.data(), shortFile.size(), "x.dds", 2048);
        },
        ::testing::ExitedWithCode(3), "too short file, 1536 bytes of image expected");
    // This file has no image data either, yet the message names the edge, so the edge range must
    // be checked before the length.
    std::vector<std::uint8_t> huge = MakeDds(1 << 20, 13, 0);
    EXPECT_EXIT(
        {
            CORE::SetFatalHandler(ExitWithText);
            RENDER::CheckDdsCube(huge.data(), huge.size(), "x.dds", 2048);
        },
        ::testing::ExitedWithCode(3), "cube edge 1048576 outside 1..2048");
}

}  // namespace
