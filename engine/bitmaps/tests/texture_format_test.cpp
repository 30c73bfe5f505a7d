/*
 * Checks the texture format codes through tables of codes with their expected names, alpha answers
 * and pixel masks. The round-trip test feeds the masks of each known plain code back to the
 * encoder and expects the same code, so the two lookups must stay inverses. The death test covers
 * the one input that ends the process.
 */
#include "bitmaps/texture_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextureFormat, Names) {
    const struct {
        ITF code;
        const char* name;
    } cases[] = {
        {0x18283848, "ITF_A8R8G8B8"},
        {0x00253645, "ITF_R5G6B5"},
        {0xF0138888, "S3TC_DXT3_A8R8G8B8"},
        {S3TC_DXT1_A0R8G8B8, "S3TC_DXT1_A0R8G8B8"},
        {ITF_A8, "ITF_A8"},
        {ITF_X1R5G5B5, "ITF_X1R5G5B5"},
        {0xF0ABCDEF, "COMPRESSED_ABCDEF"},  // bits 20-23 are not 1: not S3TC
        {0x00007800, "ITF_?78"},            // tag 7 is unknown
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(GetItfName(c.code).c_str()), c.name) << std::hex << c.code;
}

TEST(TextureFormat, AlphaQueries) {
    const struct {
        ITF code;
        bool alpha;
        ITF without;
    } cases[] = {
        {S3TC_DXT1_A0R8G8B8, false, 0},     {S3TC_DXT3_A8R8G8B8, true, 0},
        {S3TC_DXT5_A8R8G8B8, true, 0},      {ITF_X8R8G8B8, false, ITF_X8R8G8B8},
        {ITF_A8R8G8B8, true, ITF_X8R8G8B8}, {ITF_A1R5G5B5, true, ITF_X1R5G5B5},
        {ITF_A4R4G4B4, true, ITF_X4R4G4B4}, {ITF_A8B8G8R8, true, ITF_X8B8G8R8},
        {ITF_R5G6B5, false, ITF_R5G6B5},    {ITF_A8, true, 0x08000000},
        {0x10283848, false, 0x00283848},  // an alpha byte of width 0 decides: no alpha
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItfHasAlpha(c.code), c.alpha) << GetItfName(c.code).c_str();
        EXPECT_EQ(ItfWithoutAlpha(c.code), c.without) << GetItfName(c.code).c_str();
    }
    EXPECT_TRUE(FirstItfHasAlpha(ITF_ARRAY{ITF_A8R8G8B8, ITF_X8R8G8B8}));
    // DXT1 comes first and has alpha width 0, so the DXT5 code behind it must not turn the answer
    // to true.
    EXPECT_FALSE(FirstItfHasAlpha(ITF_ARRAY{S3TC_DXT1_A0R8G8B8, S3TC_DXT5_A8R8G8B8}));
}

TEST(TextureFormat, PixelLayoutsRoundTripThroughEncode) {
    const ITF known[] = {ITF_R5G6B5,   ITF_X1R5G5B5, ITF_X4R4G4B4, ITF_X8R8G8B8, ITF_X8B8G8R8,
                         ITF_A1R5G5B5, ITF_A4R4G4B4, ITF_A8,       ITF_A8R8G8B8, ITF_A8B8G8R8};
    for (ITF code : known) {
        int bits = 0;
        std::uint32_t a = 0, r = 0, g = 0, b = 0;
        ASSERT_TRUE(GetItfPixelLayout(code, bits, a, r, g, b));
        EXPECT_EQ(EncodeITF(bits, a, r, g, b), code);
    }
    int bits = 0;
    std::uint32_t a = 0, r = 0, g = 0, b = 0;
    ASSERT_TRUE(GetItfPixelLayout(ITF_A1R5G5B5, bits, a, r, g, b));
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(a, 0x8000u);
    EXPECT_EQ(r, 0x7C00u);

    // No layout has 7 as its bit count, so the value shows whether a failed lookup wrote to the
    // output.
    int untouched = 7;
    EXPECT_FALSE(GetItfPixelLayout(S3TC_DXT5_A8R8G8B8, untouched, a, r, g, b));
    EXPECT_EQ(untouched, 7);
}

// No known layout has 24 bits, so the encoder must end the process with exit code 3 and print its
// arguments. The parentheses are escaped because the expected text is a regular expression.
TEST(TextureFormatDeathTest, EncodeOfUnknownLayoutIsFatal) {
    EXPECT_EXIT(EncodeITF(24, 0, 0xFF0000, 0xFF00, 0xFF), ::testing::ExitedWithCode(3),
                "EncodeITF\\(24,0x00000000,0x00FF0000,0x0000FF00,0x000000FF\\)");
}

}  // namespace
