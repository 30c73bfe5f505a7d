// Memory bitmap sections: widths padded by pixel size, the grey palette,
// the colour encoding by layout, grow and resize, and the contents view.

#include <gtest/gtest.h>

#include "core/runtime/exception.h"
#include "screen2d/fonts/bitmap_sections.h"

namespace {

using SIZE = BITMAP_SECTION::SIZE;

TEST(BitmapSectionTest, WidthsArePaddedByPixelSize) {
    struct CASE {
        ITF format;
        int width;
        int madeWidth;
        int pitch;
    };
    // Rows are filled to a multiple of four bytes by widening the bitmap itself: 5 pixels of 16
    // bits become 6, a pitch of 12, while 32-bit widths need no padding.
    for (const CASE& c : {CASE{ITF_A8, 5, 8, 8}, CASE{ITF_A8, 8, 8, 8}, CASE{ITF_R5G6B5, 5, 6, 12},
                          CASE{ITF_X1R5G5B5, 1, 2, 4}, CASE{ITF_A8R8G8B8, 5, 5, 20}}) {
        BITMAP_SECTION section;
        ASSERT_TRUE(section.Create(c.format, {c.width, 3})) << c.width;
        EXPECT_TRUE(section.IsValid());
        EXPECT_EQ(section.GetSize(), (SIZE{c.madeWidth, 3})) << c.format;
        EXPECT_EQ(section.GetPitch(), c.pitch) << c.format;
        EXPECT_EQ(section.GetDescription().height, -3);  // top-down
    }
}

TEST(BitmapSectionTest, EightBitSectionsCarryTheGreyPaletteAndLayoutsTheirEncoding) {
    BITMAP_SECTION grey(ITF_A8, {5, 2});
    const BITMAP_SECTION::RGBQUAD* palette = grey.GetDescription().palette;
    // Compares addresses: the section points at the shared grey table and holds no copy of its
    // own.
    ASSERT_EQ(palette, BITMAP_SECTION::GreyPalette());
    EXPECT_EQ(palette[0].red, 0);
    EXPECT_EQ(palette[200].blue, 200);
    EXPECT_EQ(palette[200].green, 200);
    EXPECT_EQ(palette[200].red, 200);
    EXPECT_EQ(palette[255].reserved, 0);
    EXPECT_EQ(grey.GetDescription().compression, BITMAP_SECTION::kPlainRgb);

    struct CASE {
        ITF format;
        int compression;
    };
    // Plain RGB covers the 32-bit layouts with blue in the low byte. A plain 16-bit bitmap would
    // be read as 5-5-5, so R5G6B5 has to carry masks.
    for (const CASE& c :
         {CASE{ITF_A8R8G8B8, BITMAP_SECTION::kPlainRgb}, CASE{ITF_X8R8G8B8, BITMAP_SECTION::kPlainRgb},
          CASE{ITF_A8B8G8R8, BITMAP_SECTION::kBitFields}, CASE{ITF_R5G6B5, BITMAP_SECTION::kBitFields}}) {
        BITMAP_SECTION section(c.format, {4, 4});
        EXPECT_EQ(section.GetDescription().compression, c.compression) << c.format;
        EXPECT_EQ(section.GetDescription().palette, nullptr);
    }
    BITMAP_SECTION swapped(ITF_A8B8G8R8, {1, 1});
    // Red comes first in the masks and lies in the low byte here, blue in the third.
    EXPECT_EQ(swapped.GetDescription().masks[0], 0xFFu);
    EXPECT_EQ(swapped.GetDescription().masks[2], 0xFF0000u);
}

TEST(BitmapSectionTest, FailedCreationLeavesNoPixelsAndTheFormat) {
    BITMAP_SECTION section(ITF_A8R8G8B8, {4, 4});
    // An empty width, a negative height, and 100000 x 100000 pixels, which at four bytes each
    // would take 40,000,000,000 bytes.
    for (const SIZE size : {SIZE{0, 4}, SIZE{4, -1}, SIZE{100000, 100000}})
        EXPECT_FALSE(section.Create(ITF_A8R8G8B8, size));
    EXPECT_FALSE(section.Create(S3TC_DXT1_A0R8G8B8, {4, 4}));
    EXPECT_FALSE(section.IsValid());
    // The format survives all four failures, including the try with a compressed one, so a later
    // Create can still ask for it.
    EXPECT_EQ(section.GetFormat(), ITF_A8R8G8B8);
    // An unknown format throws from the constructor, where Create above answers false.
    EXPECT_THROW(BITMAP_SECTION(0x12345678, {4, 4}), CORE::Exception);

    BITMAP_SECTION empty;
    // Start values other than zero show that GetSize writes both outputs even without a bitmap.
    int pitch = -1;
    SIZE size{7, 7};
    empty.GetSize(size, pitch);
    EXPECT_EQ(size, (SIZE{0, 0}));
    EXPECT_EQ(pitch, 0);
    EXPECT_EQ(empty.GetFormat(), BITMAP_SECTION::kNoFormat);
}

TEST(BitmapSectionTest, GrowTakesTheLargerOfEachDimensionAndResizeKeepsAnEqualSize) {
    BITMAP_SECTION section(ITF_A8R8G8B8, {100, 20});
    section.GetPixels()[0] = 0x5A;
    const std::uint8_t* before = section.GetPixels();
    // The larger of each dimension is still 100 x 20, so the pixels must stay where they are; the
    // marker byte and the pointer prove it.
    EXPECT_TRUE(section.Grow({50, 10}));
    EXPECT_TRUE(section.Resize({100, 20}));
    EXPECT_EQ(section.GetPixels(), before);  // not made again
    EXPECT_EQ(section.GetPixels()[0], 0x5A);

    // Width stays at 100 and height rises to 30, though neither size asked for was 100 x 30.
    EXPECT_TRUE(section.Grow({80, 30}));
    EXPECT_EQ(section.GetSize(), (SIZE{100, 30}));
    EXPECT_EQ(section.GetFormat(), ITF_A8R8G8B8);

    // A size that cannot be made falls back to the old one.
    EXPECT_TRUE(section.Resize({100000, 100000}));
    // Resize answered true because the old size could be made again, so callers learn the real
    // size from GetSize.
    EXPECT_EQ(section.GetSize(), (SIZE{100, 30}));
    // Unlike a failed Create, Free drops the format as well.
    section.Free();
    EXPECT_FALSE(section.IsValid());
    EXPECT_EQ(section.GetFormat(), BITMAP_SECTION::kNoFormat);
}

TEST(BitmapSectionTest, ContentsViewEndsFourBytesPastTheRows) {
    BITMAP_SECTION section(ITF_R5G6B5, {3, 5});  // made 4 wide: 8-byte rows
    const auto view = section.GetContence<std::uint16_t>();
    EXPECT_EQ(view.pitch, 8);
    EXPECT_EQ(
        reinterpret_cast<const std::uint8_t*>(view.end) - reinterpret_cast<const std::uint8_t*>(view.first),
        5 * 8 + 4);
    // The last element starts at byte 42, behind the 40 bytes of rows, so the allocation has to
    // include the four extra bytes.
    view.end[-1] = 0xFFFF;  // inside the section
    EXPECT_EQ(BITMAP_SECTION().GetContence<std::uint32_t>().first, nullptr);
}

}  // namespace
