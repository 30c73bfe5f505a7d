// Terrain 1's ground picture the build wrote beside the models decodes
// through the engine's codecs and shows each surface where it lies.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "bitmaps/bitmap.h"
#include "bitmaps/codec_registry.h"
#include "bitmaps/texture_format.h"
#include "core/text/path.h"

namespace {

// Terrain 1's ground picture (four units a pixel over the 8192-unit world,
// rows from the north), as the build drew it beside the models: the sea
// blue in the west, the runway's concrete grey and its centre line white at
// the airbase, the fields, the forest and the lake each in their colours.
TEST(GroundPictureData, TerrainOnesShowsTheSeaTheRunwayAndTheFields) {
    GCPTR<BITMAPIO::BITMAPI3> picture =
        BITMAPIO::OpenBitmapFile3(VFS::FromWin32Path(OXLIN_RUN_FOLDER "/trn01ground.jpg"));
    ASSERT_TRUE(picture->Succeeded());
    GCPTR<BITMAPIO::ONE_FRAME3> frame = picture->GetFrame(0);
    ASSERT_EQ(frame->GetWidth(), 2048);
    ASSERT_EQ(frame->GetHeight(), 2048);
    const BITMAPIO::PIXEL_BUFFER pixels = frame->GetPixels(ITF_A8R8G8B8);
    ASSERT_EQ(pixels.PixelCount(), 2048 * 2048);
    // The mean colour over a square of 5 x 5 pixels about the world's (x, y).
    const auto at = [&pixels](float x, float y) {
        const int column = static_cast<int>((x + 4096.0f) / 4.0f),
                  row = static_cast<int>((4096.0f - y) / 4.0f);
        int rgb[3] = {};
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const std::uint32_t p = pixels.Pixels()[(row + dy) * 2048 + column + dx];
                for (int c = 0; c < 3; ++c) rgb[c] += static_cast<int>((p >> (16 - 8 * c)) & 0xFFu);
            }
        for (int& c : rgb) c /= 25;
        return std::array<int, 3>{rgb[0], rgb[1], rgb[2]};
    };
    const auto sea = at(-3800.0f, 0.0f), lake = at(250.0f, -1300.0f);
    EXPECT_GT(sea[2], sea[0] + 30) << "blue";
    EXPECT_GT(lake[2], lake[0] + 30) << "blue";
    const auto runway = at(-2012.0f, 100.0f), line = at(-2000.0f, 15.0f);
    EXPECT_LT(std::abs(runway[0] - runway[2]), 20) << "grey";
    EXPECT_GT(runway[0], 110);
    EXPECT_GT(line[0], runway[0] + 30) << "the centre line is whiter than the concrete";
    const auto forest = at(2000.0f, 2800.0f), fields = at(600.0f, -2600.0f);
    EXPECT_GT(forest[1], forest[0] + 15) << "green";
    EXPECT_LT(forest[1], fields[1] + 10) << "darker than the fields";
    EXPECT_GT(fields[0] + fields[1] + fields[2], forest[0] + forest[1] + forest[2]);
}

}  // namespace
