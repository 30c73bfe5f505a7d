/*
 * Checks the haze along the horizon in three parts: the picture's alpha by row and column, the
 * rotation that turns it to the sun, and the band of faces it is drawn on. The sun's height gives
 * an intensity, and the intensity and a colour give the pixels, which the two helpers read back as
 * alphas and fade lengths. The parts must agree: the middle column carries the peak, and the
 * texture turns opaque where the band crosses the horizon.
 */
#include "sky/haze/horizon_haze.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "sky/haze/haze_band.h"

namespace {

using namespace SKY;

// Pixels lie row by row, with alpha in the top byte above 24 bits of colour.
std::uint32_t Alpha(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<std::size_t>(y) * kHazeWidth + static_cast<std::size_t>(x)] >> 24;
}

// The rows over which a column fades to nothing above the opaque band.
int FadeRows(const std::vector<std::uint32_t>& pixels, int x) {
    // Counts upward from row 56, the last above the opaque ones. With rows 39 to 56 visible that
    // is 18, and the row at zero makes 19.
    int rows = 0;
    for (int y = 56; y >= 0 && Alpha(pixels, x, y) > 0; --y) ++rows;
    return rows + 1;  // the row reaching alpha 0 ends the fade
}

TEST(HorizonHaze, TheSunAtTheHorizonRaisesTheFadeTowardIt) {
    std::vector<std::uint32_t> pixels;
    MakeHazePixels(HazeIntensity(0.0f), 0x123456u, pixels);
    ASSERT_EQ(pixels.size(), 256u * 64u);
    EXPECT_EQ(FadeRows(pixels, 128), 57);
    // One step down a 57-row fade: 255 * 56 / 57 rounds to 251. Over 19 rows the same step gives
    // 242.
    EXPECT_EQ(Alpha(pixels, 128, 56), 251u);
    EXPECT_EQ(FadeRows(pixels, 0), 19);
    EXPECT_EQ(pixels[0] & 0xFFFFFFu, 0x123456u);
}

TEST(HorizonHaze, AHighOrLowSunFadesEveryColumnOverNineteenRows) {
    for (float z : {0.3f, -0.3f, 0.9f, -1.0f}) {
        SCOPED_TRACE(z);
        EXPECT_NEAR(HazeIntensity(z), 0.0f, 1e-6f);
        std::vector<std::uint32_t> pixels;
        MakeHazePixels(HazeIntensity(z), 0x808080u, pixels);
        for (int x : {0, 64, 128, 255}) {
            EXPECT_EQ(FadeRows(pixels, x), 19);
            EXPECT_EQ(Alpha(pixels, x, 56), 242u);
            // A 19-row fade from row 56 reaches zero at row 38, and everything above stays clear.
            for (int y = 0; y <= 38; ++y) EXPECT_EQ(Alpha(pixels, x, y), 0u) << y;
        }
    }
}

TEST(HorizonHaze, TheBottomRowsAreOpaqueAtEveryStrength) {
    for (float intensity : {0.0f, 0.5f, 1.0f}) {
        std::vector<std::uint32_t> pixels;
        MakeHazePixels(intensity, 0xABCDEFu, pixels);
        for (int y = 57; y < 64; ++y)
            for (int x = 0; x < kHazeWidth; ++x)
                ASSERT_EQ(pixels[static_cast<std::size_t>(y) * kHazeWidth + x], 0xFFABCDEFu) << x << " " << y;
    }
}

TEST(HorizonHaze, TheTurnCarriesTheBandsPeakOntoTheSun) {
    const auto peakOf = [](const VECTOR3& sun) {
        // A row vector (0, -1, 0) picks out the matrix's second row negated.
        const MATRIX4 m = HazeSunRotation(sun);
        // The mesh's -y direction as a row vector through the rotation.
        return VECTOR3{-m.m[1][0], -m.m[1][1], 0.0f};
    };
    // Only the sun's heading counts: its height and length drop out, so (0, 3, 0.5) gives (0, 1,
    // 0).
    struct CASE {
        VECTOR3 sun;
        VECTOR3 peak;
    } cases[] = {{{0, -1, 0}, {0, -1, 0}},
                 {{1, 0, 0.2f}, {1, 0, 0}},
                 {{-1, 0, 0}, {-1, 0, 0}},
                 {{0, 3, 0.5f}, {0, 1, 0}}};
    for (const CASE& c : cases) {
        const VECTOR3 peak = peakOf(c.sun);
        EXPECT_NEAR(peak.x, c.peak.x, 1e-5f);
        EXPECT_NEAR(peak.y, c.peak.y, 1e-5f);
    }
    // Straight up: the angle is a quarter turn.
    const MATRIX4 up = HazeSunRotation({0, 0, 1});
    // With x and y both zero there is no heading, yet the result must be a definite rotation; a
    // NaN would fail these checks.
    EXPECT_NEAR(up.m[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(up.m[0][1], 1.0f, 1e-6f);
}

}  // namespace

namespace {

TEST(HorizonHaze, TheBandIsTwoRingsOfFacesRoundTheCamera) {
    const CORE::ARRAY<RENDER::VERTEX2D> band = SKY::HazeBandVertices();
    // Each segment of a ring is a quad of two triangles, hence six vertices.
    ASSERT_EQ(band.Count(), 2 * SKY::kHazeSegments * 6);
    for (const RENDER::VERTEX2D& v : band) {
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 1000.0f, 0.01f);
        EXPECT_TRUE(v.z == 500.0f || v.z == 0.0f || v.z == -200.0f) << v.z;
        // The horizon ring is where the texture turns opaque.
        if (v.z == 0.0f) {
            // 0.9 of 64 rows is 57.6, inside row 57, the first opaque one.
            EXPECT_EQ(v.v, 0.9f);
        }
        EXPECT_GE(v.u, 0.0f);
        EXPECT_LE(v.u, 1.0f);
    }
}

}  // namespace
