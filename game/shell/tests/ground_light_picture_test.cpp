// An explosion's lights in the running program. The ground light: a rocket
// fired into terrain 1's runway 800 m ahead of the player's fighter makes
// the rocket's ground-hit effect with its glow; 10 frames on (the flame is
// still a dot) the ground round the impact is brighter than in the same run
// without the rocket, across the glow's width. The flash's point light: by
// night a rocket bursting on the ground beside the parked fighter, seen by
// the external camera, lights the plane (drawn in the world's objects
// scene) where the same run without vertex lights leaves it dark, and
// nothing else changes (the ground is lit by the sun alone). Each picture is
// compared with its golden (see golden_pictures_test.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/d8/gl_device.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kShot = 10;  // frames: the glow's first half second

APP_TEST::RUN RunWith(TESTING::SCRATCH_FOLDER& folder, const std::string& extra) {
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\ntestbed_draws shots\r\nmission_plane \"Fighter_One air player\"\r\n" +
                   extra + "testbed_at \"" + std::to_string(kShot) + " screenshot 1\"\r\n");
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=" + std::to_string(kShot + 1),
                              "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    return run;
}

class GroundLightPictureTest : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    GroundLightPictureTest() : GL_RUN_FOLDER_TEST("vexgame-ground-light") {}
};

TEST_F(GroundLightPictureTest, ARocketsGroundLightBrightensTheGroundRoundTheImpact) {
    std::string why;
    const APP_TEST::RUN plain = RunWith(folder, "");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    TESTBED_TESTING::PICTURE before, after;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(folder.Path() + "/ss000000.png", before, &why)) << why;
    std::filesystem::remove(folder.Path() + "/ss000000.png");
    const APP_TEST::RUN hit = RunWith(folder, "mission_fire_rocket \"-2000 200 20 0 0.3 -1 300\"\r\n");
    ASSERT_EQ(hit.exitCode, 0) << hit.output;
    EXPECT_NE(hit.output.find("Ground light 30 for 2000 ms at (-2000.0, 20"), std::string::npos)
        << hit.output;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(folder.Path() + "/ss000000.png", after, &why)) << why;
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    // The ground round the impact, below the horizon and above the panel.
    const int w = after.width, h = after.height;
    int brighter = 0, darker = 0, left = w, right = -1;
    for (int y = h * 340 / 600; y < h * 395 / 600; ++y)
        for (int x = w * 340 / 800; x < w * 460 / 800; ++x) {
            const std::uint8_t* a = after.At(x, y);
            const std::uint8_t* b = before.At(x, y);
            const int change = (a[0] + a[1] + a[2]) - (b[0] + b[1] + b[2]);
            if (change > 6) {
                ++brighter;
                left = std::min(left, x), right = std::max(right, x);
            }
            darker += change < -6 ? 1 : 0;
        }
    EXPECT_GT(brighter, 30 * w / 800) << brighter;
    EXPECT_LT(darker, brighter / 4) << darker << " darker, " << brighter << " brighter";
    // The glow lies 60 across: wider than the flame's spot of its first frames.
    EXPECT_GE(right - left, 30 * w / 800) << left << ".." << right;
    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "ground-light-10", folder.Path() + "/ss000000.png"))
        << hit.output;
}

// The parked fighter at its spot (-2030, -375) 10 frames after the burst
// 8 m east and 10 m south of it, with vertex lights for the effects'
// lights or none (r_maxvertexlights after the preferences have set theirs).
APP_TEST::RUN RunParkedByNight(TESTING::SCRATCH_FOLDER& folder, int vertexLights) {
    constexpr int kFlashShot = 24;
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\ntestbed_draws shots\r\n"
               "mission_plane \"Fighter_One ground player\"\r\n"
               "testbed_at \"12 r_maxvertexlights " +
                   std::to_string(vertexLights) +
                   "\"\r\n"
                   "testbed_at \"14 mission_fire_rocket \\\"-2022 -385 4 0 0 -1 30\\\"\"\r\n"
                   "testbed_at \"" +
                   std::to_string(kFlashShot) + " screenshot 1\"\r\n");
    folder.Put("input.txt", "# frame event\n10 key 64\n11 keyup 64\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=" + std::to_string(kFlashShot + 1),
                              "-exec=scenario.cfg", "/AI:Night"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    return run;
}

TEST_F(GroundLightPictureTest, AFlashsPointLightLightsTheParkedPlaneByNight) {
    std::string why;
    const APP_TEST::RUN dark = RunParkedByNight(folder, 0);
    ASSERT_EQ(dark.exitCode, 0) << dark.output;
    TESTBED_TESTING::PICTURE before, after;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(folder.Path() + "/ss000000.png", before, &why)) << why;
    std::filesystem::remove(folder.Path() + "/ss000000.png");
    const APP_TEST::RUN lit = RunParkedByNight(folder, 4);
    ASSERT_EQ(lit.exitCode, 0) << lit.output;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(folder.Path() + "/ss000000.png", after, &why)) << why;
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    // The plane fills about x 180..620, y 230..390 of the 800 x 600 shot.
    const int w = after.width, h = after.height;
    int onPlane = 0, elsewhere = 0, darker = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* a = after.At(x, y);
            const std::uint8_t* b = before.At(x, y);
            const int change = (a[0] + a[1] + a[2]) - (b[0] + b[1] + b[2]);
            const bool plane =
                x >= w * 170 / 800 && x < w * 630 / 800 && y >= h * 193 / 600 && y < h * 433 / 600;
            onPlane += change > 6 && plane ? 1 : 0;
            elsewhere += change > 6 && !plane ? 1 : 0;
            darker += change < -6 ? 1 : 0;
        }
    EXPECT_GT(onPlane, 2000 * w / 800) << onPlane;
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(darker, 0);
    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "point-light-24", folder.Path() + "/ss000000.png"))
        << lit.output;
}

}  // namespace
