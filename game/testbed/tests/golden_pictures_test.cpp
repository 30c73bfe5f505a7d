// The golden pictures' support: reading and writing PNG, reducing by
// averages, comparing channel by channel, and what a check leaves where.

#include "testbed/testing/golden_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "testing/scratch_folder.h"

namespace {

using TESTBED_TESTING::PICTURE;

// Appends one triple of bytes a pixel, so rgb ends with width * height * 3 entries; Plain(4, 2,
// ...) gives 24.
PICTURE Plain(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    PICTURE p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < width * height; ++i) p.rgb.insert(p.rgb.end(), {r, g, b});
    return p;
}

// The numbers are chosen so that averaging shows: taking one source pixel for each target would
// give 0 or 100 where the mean of the block is 50.
TEST(GoldenPictureSupport, ReductionAveragesTheSourcePixelsEachTargetPixelCovers) {
    PICTURE p = Plain(4, 2, 0, 0, 0);
    // The left half 0 and 100 in turn, the right half all 255 in red only.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // The left half is a chequerboard: row 0 holds 0 and 100, row 1 holds 100 and 0, so
            // the 2 x 2 block sums to 200 and averages 50.
            p.At(x, y)[0] = x < 2 ? static_cast<std::uint8_t>((x + y) % 2 * 100) : 255;
            p.At(x, y)[2] = 7;
        }
    const PICTURE half = TESTBED_TESTING::Reduce(p, 2, 1);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.At(0, 0)[0], 50);
    EXPECT_EQ(half.At(1, 0)[0], 255);
    EXPECT_EQ(half.At(1, 0)[1], 0);
    EXPECT_EQ(half.At(0, 0)[2], 7);
    // Sizes that do not divide still cover every target pixel.
    const PICTURE odd = TESTBED_TESTING::Reduce(Plain(5, 3, 9, 9, 9), 2, 2);
    // From 5 x 3 to 2 x 2 each target pixel spans 2.5 x 1.5 source pixels. The source is all 9, so
    // whatever the weighting the mean must be 9, and a target left unfilled or divided by a wrong
    // count shows up.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(odd.At(x, y)[1], 9);
}

// Each pixel differs in one channel only, and in a different one, so a comparison that skipped a
// channel would miss its pixel.
TEST(GoldenPictureSupport, TheComparisonCountsPixelsPastTheTolerance) {
    const PICTURE golden = Plain(3, 1, 100, 100, 100);
    PICTURE actual = golden;
    // A difference equal to the tolerance still passes: 124 - 100 = 24 is not counted, 25 is.
    actual.At(0, 0)[1] = 124;  // within 24
    actual.At(1, 0)[2] = 125;  // past it
    actual.At(2, 0)[0] = 40;   // far past it
    const TESTBED_TESTING::COMPARISON c = TESTBED_TESTING::Compare(actual, golden, 24);
    EXPECT_EQ(c.pixelsOverTolerance, 2);
    // The worst is the largest difference of a single channel, here 100 - 40 = 60, without regard
    // to its sign.
    EXPECT_EQ(c.worst, 60);
    // The difference picture holds four times the absolute difference, so that small ones can be
    // seen: 24 becomes 96 and 60 becomes 240. An equal channel stays 0.
    EXPECT_EQ(c.difference.At(0, 0)[1], 96);
    EXPECT_EQ(c.difference.At(2, 0)[0], 240);
    EXPECT_EQ(c.difference.At(1, 0)[0], 0);
}

class GoldenCheck : public ::testing::Test {
protected:
    // Only the golden folder is made here; the failure folder is left for the check to create. The
    // variable is cleared so that a value from the surrounding environment cannot turn the checks
    // into updates.
    void SetUp() override {
        check.goldenFolder = folder.Path() + "/goldens";
        check.failureFolder = folder.Path() + "/build/failures";
        check.width = 4;
        check.height = 3;
        std::filesystem::create_directories(check.goldenFolder);
        unsetenv("VEXGAME_UPDATE_GOLDENS");
    }
    // Runs even when an ASSERT leaves a test early with the variable still set, so the next test
    // in the process does not inherit it.
    void TearDown() override { unsetenv("VEXGAME_UPDATE_GOLDENS"); }
    // A screenshot of 8 x 6, all one colour.
    std::string Shot(std::uint8_t grey) {
        // Each call writes over the shot before it, so a path returned earlier then names the
        // newer picture. The write is tested with EXPECT because ASSERT can't be used in a
        // function that returns a value.
        const std::string path = folder.Path() + "/shot.png";
        EXPECT_TRUE(TESTBED_TESTING::WritePng(path, Plain(8, 6, grey, grey, grey)));
        return path;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(name); }

    TESTING::SCRATCH_FOLDER folder{"golden-check"};
    TESTBED_TESTING::GOLDEN_CHECK check;
};

TEST_F(GoldenCheck, GoldensAreWrittenOnlyWhenAskedAndThenMatch) {
    EXPECT_FALSE(TESTBED_TESTING::MatchesGolden(check, "view", Shot(80))) << "no golden yet";
    EXPECT_TRUE(Exists(check.failureFolder + "/view.actual.png"));
    EXPECT_FALSE(Exists(check.goldenFolder + "/view.png")) << "a check never writes a golden by itself";
    setenv("VEXGAME_UPDATE_GOLDENS", "1", 1);
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "view", Shot(80)));
    unsetenv("VEXGAME_UPDATE_GOLDENS");
    PICTURE golden;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(check.goldenFolder + "/view.png", golden, &why)) << why;
    // The golden is kept at the check's 4 x 3, not at the shot's 8 x 6.
    EXPECT_EQ(golden.width, 4);
    EXPECT_EQ(golden.height, 3);
    EXPECT_EQ(golden.At(3, 2)[1], 80);
    setenv("VEXGAME_UPDATE_GOLDENS", "0", 1);
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "view", Shot(90))) << "within the tolerance";
}

TEST_F(GoldenCheck, AMismatchLeavesThePictureAndTheDifferenceInTheFailureFolder) {
    setenv("VEXGAME_UPDATE_GOLDENS", "1", 1);
    ASSERT_TRUE(TESTBED_TESTING::MatchesGolden(check, "view", Shot(80)));
    unsetenv("VEXGAME_UPDATE_GOLDENS");
    const ::testing::AssertionResult result = TESTBED_TESTING::MatchesGolden(check, "view", Shot(200));
    EXPECT_FALSE(result);
    // Pixels are counted after the reduction and once each, though all three channels are off by
    // 120: 4 x 3 = 12, not 48 or 36.
    EXPECT_NE(std::string(result.message()).find("12 pixels differ"), std::string::npos) << result.message();
    EXPECT_TRUE(Exists(check.failureFolder + "/view.actual.png"));
    EXPECT_TRUE(Exists(check.failureFolder + "/view.difference.png"));
    std::size_t goldens = 0;
    for (const auto& entry : std::filesystem::directory_iterator(check.goldenFolder))
        goldens += entry.is_regular_file();
    EXPECT_EQ(goldens, 1u) << "nothing beside the goldens";
    PICTURE golden;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(check.goldenFolder + "/view.png", golden, &why)) << why;
    EXPECT_EQ(golden.At(0, 0)[0], 80) << "the golden kept";
    // A few pixels past the tolerance are allowed by the share.
    check.allowedShare = 1.0;
    // A share of 1.0 lets all 12 pixels differ, so the same shot that failed above now passes.
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "view", Shot(200)));
}

TEST(GoldenPictureSupport, AFileThatIsNoPngIsRefusedWithItsName) {
    const TESTING::SCRATCH_FOLDER folder("golden-bad");
    folder.Put("bad.png", "not a picture");
    PICTURE p;
    std::string why;
    // The reason must name the file, since a failing run may read several pictures.
    EXPECT_FALSE(TESTBED_TESTING::ReadPng(folder.Path() + "/bad.png", p, &why));
    EXPECT_NE(why.find("bad.png"), std::string::npos) << why;
    EXPECT_FALSE(TESTBED_TESTING::ReadPng(folder.Path() + "/missing.png", p, &why));
}

}  // namespace
