/*
 * Pins the colour arithmetic between float colours, 32-bit ARGB pixels and the 16-bit texture
 * formats. The table tests send every value through both the single-pixel function and the image
 * function, which must agree. A separate test covers row pitches, and the last one the fatal exit
 * for formats that are not 16-bit.
 */
#include "bitmaps/pixel_convert.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/maths/color.h"

namespace {

TEST(ColorToARGB, RoundsHalfToEvenAndClamps) {
    EXPECT_EQ(ColorToARGB(1.0f, 0.0f, 0.0f, 1.0f), 0xFFFF0000u);
    EXPECT_EQ(ColorToARGB(0.0f, 0.5f, 1.0f, 0.0f), 0x000080FFu);  // 127.5 -> 128
    // An exact half goes to the even neighbour, so 126.5 falls to 126 while 127.5 above rises to
    // 128.
    EXPECT_EQ(ColorChannelToByte(126.5f / 255.0f), 126u);         // 126.5 -> 126
    EXPECT_EQ(ColorChannelToByte(2.5f / 255.0f), 2u);
    EXPECT_EQ(ColorChannelToByte(2.6f / 255.0f), 3u);
    // -0.2 clamps to 0, 1.7 and the alpha 2.0 clamp to 255, and NaN becomes 0.
    EXPECT_EQ(ColorToARGB(-0.2f, 1.7f, std::nanf(""), 2.0f), 0xFF00FF00u);
}

TEST(PixelConvert, SixteenToThirtyTwo) {
    // Channels are shifted up and their low bits stay zero: 31 becomes 0xF8, 63 becomes 0xFC and
    // 15 becomes 0xF0, never 0xFF. Formats without alpha give alpha 0.
    const struct {
        ITF code;
        std::uint16_t value;
        std::uint32_t pixel;
    } cases[] = {
        {ITF_A1R5G5B5, 0xFFFF, 0x80F8F8F8},  // alpha 128, not 255
        {ITF_A1R5G5B5, 0x7C00, 0x00F80000}, {ITF_R5G6B5, 0xFFFF, 0x00F8FCF8},
        {ITF_R5G6B5, 0x07E0, 0x0000FC00},   {ITF_X4R4G4B4, 0xFFFF, 0x00F0F0F0},  // the top nibble is ignored
        {ITF_A4R4G4B4, 0x8421, 0x80402010},
    };
    for (const auto& c : cases) {
        std::uint32_t out = 0;
        // The last two arguments are the source and destination pitches in bytes.
        Convert16To32(c.code, &c.value, &out, 1, 1, 2, 4);
        EXPECT_EQ(out, c.pixel) << GetItfName(c.code).c_str() << " " << std::hex << c.value;
        EXPECT_EQ(Pixel16To32(c.code, c.value), c.pixel);
    }
}

TEST(PixelConvert, ThirtyTwoToSixteen) {
    // Low bits are cut, not rounded. For 0x80FF8040 in R5G6B5, red 0xFF gives 31, green 0x80 gives
    // 32 and blue 0x40 gives 8: 0xF800 + 0x0400 + 0x0008 = 0xFC08. The single alpha bit is the top
    // bit of the alpha byte, so 0x7F gives 0 and 0x80 gives 1.
    const struct {
        ITF code;
        std::uint32_t pixel;
        std::uint16_t value;
    } cases[] = {
        {ITF_R5G6B5, 0xFFFFFFFF, 0xFFFF},   {ITF_R5G6B5, 0x80FF8040, 0xFC08},
        {ITF_X4R4G4B4, 0xFFFFFFFF, 0x0FFF}, {ITF_A1R5G5B5, 0x7FFFFFFF, 0x7FFF},
        {ITF_A1R5G5B5, 0x80000000, 0x8000}, {ITF_A4R4G4B4, 0x80402010, 0x8421},
    };
    for (const auto& c : cases) {
        std::uint16_t out = 0;
        Convert32To16(c.code, &c.pixel, &out, 1, 1, 4, 2);
        EXPECT_EQ(out, c.value) << GetItfName(c.code).c_str() << " " << std::hex << c.pixel;
        EXPECT_EQ(Pixel32To16(c.code, c.pixel), c.value);
    }
}

TEST(PixelConvert, RowsFollowTheirPitches) {
    // Two rows of two pixels; each source row is padded by one pixel, each
    // destination row by one value, and the padding stays untouched.
    const std::uint32_t source[6] = {0xFFFFFFFF, 0x00000000, 0x12345678, 0xFF000000, 0x0000FF00, 0xABCDEF01};
    std::uint16_t destination[6] = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
    // Pitches of 12 and 6 bytes are three elements each, so the second row starts at index 3 on
    // both sides.
    Convert32To16(ITF_R5G6B5, source, destination, 2, 2, 12, 6);
    EXPECT_EQ(destination[0], 0xFFFF);
    EXPECT_EQ(destination[1], 0x0000);
    EXPECT_EQ(destination[2], 0xAAAA);
    EXPECT_EQ(destination[3], 0x0000);
    EXPECT_EQ(destination[4], 0x07E0);
    EXPECT_EQ(destination[5], 0xAAAA);

    std::uint32_t back[6] = {};
    Convert16To32(ITF_R5G6B5, destination, back, 2, 2, 6, 12);
    EXPECT_EQ(back[0], 0x00F8FCF8u);
    // Padding again: the 0xAAAA in the source gap must not be converted.
    EXPECT_EQ(back[2], 0u);
    // Green 255 returns as 0xFC, the loss of the trip through six bits.
    EXPECT_EQ(back[4], 0x0000FC00u);
}

TEST(PixelConvertDeathTest, UnknownFormatIsFatal) {
    std::uint32_t pixel = 0;
    std::uint16_t value = 0;
    // The call ends the process, so it runs in a child process that must exit with code 3. The
    // text is a regular expression, hence the escaped brackets.
    EXPECT_EXIT(Convert32To16(ITF_X8R8G8B8, &pixel, &value, 1, 1, 4, 2), ::testing::ExitedWithCode(3),
                "ITF_X8R8G8B8: unknown 16-bit texture format \\(Convert32To16 in nBitmapOX\\)");
    EXPECT_EXIT(Convert16To32(ITF_A8, &value, &pixel, 1, 1, 2, 4), ::testing::ExitedWithCode(3),
                "ITF_A8: unknown 16-bit texture format \\(Convert16To32 in nBitmapOX\\)");
}

}  // namespace
