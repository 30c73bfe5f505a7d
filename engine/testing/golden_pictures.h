#pragma once

// Golden pictures: a screenshot of the program reduced to a small picture
// and compared with the golden PNG committed beside the tests, channel by
// channel within a tolerance. A failure writes the reduced picture and the
// difference (the channels' distance, scaled up) into a folder of the
// build, never beside the goldens; with VEXGAME_UPDATE_GOLDENS=1 in the
// environment the golden is written (or rewritten) instead and the check
// passes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TESTING {

// 8-bit red, green, blue, row by row from the top.
struct PICTURE {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::uint8_t* At(int x, int y) { return &rgb[static_cast<std::size_t>((y * width + x) * 3)]; }
    const std::uint8_t* At(int x, int y) const { return &rgb[static_cast<std::size_t>((y * width + x) * 3)]; }
};

// A PNG file (any colour type); false with the reason.
bool ReadPng(const std::string& path, PICTURE& out, std::string* why);
bool WritePng(const std::string& path, const PICTURE& picture);

// The picture reduced to the size by averaging the source pixels each
// target pixel covers (sizes that do not divide take the nearest share).
PICTURE Reduce(const PICTURE& picture, int width, int height);

struct COMPARISON {
    int worst = 0;                // the largest channel distance
    int pixelsOverTolerance = 0;  // pixels with a channel past the tolerance
    PICTURE difference;           // each channel's distance times 4, capped
};
// Both pictures of one size.
COMPARISON Compare(const PICTURE& actual, const PICTURE& golden, int tolerance);

struct GOLDEN_CHECK {
    std::string goldenFolder;   // the committed goldens (the source tree)
    std::string failureFolder;  // where a failure leaves its pictures (the build)
    int width = 200;
    int height = 150;
    int tolerance = 24;          // per channel, of 255
    double allowedShare = 0.01;  // of the pixels, past the tolerance
};

// The screenshot reduced and compared with goldenFolder/name.png.
::testing::AssertionResult MatchesGolden(const GOLDEN_CHECK& check, const std::string& name,
                                         const std::string& screenshot);

// The picture itself reduced and compared likewise.
::testing::AssertionResult PictureMatchesGolden(const GOLDEN_CHECK& check, const std::string& name,
                                                const PICTURE& shot);

// True when VEXGAME_UPDATE_GOLDENS asks for the goldens to be written.
bool UpdatingGoldens();

}  // namespace TESTING
