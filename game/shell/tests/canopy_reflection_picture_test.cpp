// The shared reflection picture in the running program: the parked
// fighter's canopy, seen by the external camera, is brighter with
// reflections on than with "r_norefl 1", and nothing else in the picture
// changes; by day under TeamCombat's deck (the grey deck's day frame) the
// reflection adds clearly more than by night under a clear sky (the night
// frame), so the picture follows the day phase and the cover. The day frame
// is compared with its golden (see golden_pictures_test.cpp).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kShot = 16;

class CanopyReflectionPictureTest : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    CanopyReflectionPictureTest() : GL_RUN_FOLDER_TEST("vexgame-canopy-reflection") {}

    // The shot of the parked fighter from behind, reflections switched on or
    // off after the preferences have set theirs.
    TESTBED_TESTING::PICTURE Shot(const char* game, bool reflections) {
        folder.Put("scenario.cfg", std::string("screenshot_ext png\r\ntestbed_draws shots\r\n"
                                               "mission_plane \"Fighter_One ground player\"\r\n"
                                               "testbed_at \"12 r_norefl ") +
                                       (reflections ? "0" : "1") + "\"\r\ntestbed_at \"" +
                                       std::to_string(kShot) + " screenshot 1\"\r\n");
        folder.Put("input.txt", "# frame event\n10 key 64\n11 keyup 64\n");
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        run = APP_TEST::RunProgram(
            VEXGAME_PATH, folder.Path(),
            {"-fixedframe=40", "-framelimit=" + std::to_string(kShot + 1), "-exec=scenario.cfg", game});
        unsetenv("VEXGAME_INPUT_SCRIPT");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        TESTBED_TESTING::PICTURE picture;
        std::string why;
        EXPECT_TRUE(TESTBED_TESTING::ReadPng(folder.Path() + "/ss000000.png", picture, &why)) << why;
        if (!reflections)
            std::filesystem::remove(folder.Path() + "/ss000000.png");
        return picture;
    }

    // What the reflection adds: the summed brightening on the canopy (about
    // x 385..415, y 247..289 of 800 x 600) and the pixels changed elsewhere.
    struct ADDED {
        long onCanopy = 0;
        int canopyPixels = 0, elsewhere = 0;
    };
    static ADDED Added(const TESTBED_TESTING::PICTURE& with, const TESTBED_TESTING::PICTURE& without) {
        ADDED added;
        if (with.width != without.width || with.height != without.height)
            return added;
        const int w = with.width, h = with.height;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* a = with.At(x, y);
                const std::uint8_t* b = without.At(x, y);
                const int change = (a[0] + a[1] + a[2]) - (b[0] + b[1] + b[2]);
                const bool canopy =
                    x >= w * 380 / 800 && x < w * 420 / 800 && y >= h * 240 / 600 && y < h * 294 / 600;
                if (canopy && change > 0) {
                    added.onCanopy += change;
                    ++added.canopyPixels;
                }
                added.elsewhere += !canopy && change != 0 ? 1 : 0;
            }
        return added;
    }

    APP_TEST::RUN run;
};

TEST_F(CanopyReflectionPictureTest, TheCanopyShowsTheReflectionOfTheDayPhaseAndTheDeck) {
    const TESTBED_TESTING::PICTURE dayPlain = Shot("/AI:TeamCombat", false);
    const TESTBED_TESTING::PICTURE day = Shot("/AI:TeamCombat", true);
    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(
        TESTBED_TESTING::MatchesGolden(check, "canopy-reflection-16", folder.Path() + "/ss000000.png"))
        << run.output;
    std::filesystem::remove(folder.Path() + "/ss000000.png");
    const TESTBED_TESTING::PICTURE nightPlain = Shot("/AI:Night", false);
    const TESTBED_TESTING::PICTURE night = Shot("/AI:Night", true);
    const ADDED byDay = Added(day, dayPlain), byNight = Added(night, nightPlain);
    EXPECT_GT(byDay.canopyPixels, 200) << byDay.canopyPixels;
    EXPECT_EQ(byDay.elsewhere, 0);
    EXPECT_EQ(byNight.elsewhere, 0);
    EXPECT_GT(byNight.canopyPixels, 200) << byNight.canopyPixels;
    EXPECT_GT(4 * byDay.onCanopy, 5 * byNight.onCanopy) << byDay.onCanopy << " by day, " << byNight.onCanopy;
}

}  // namespace
