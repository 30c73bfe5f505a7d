// A sailing ship's wake in the running program: the destroyer on terrain
// 1's west-coast sea ordered north with a go-to, seen from behind and above
// by the external camera of the player's fighter placed over its track.
// Foam lies on the water behind its stern and none ahead of it; the same
// frame with the destroyer lying still shows plain water behind it. Each
// picture is compared with its golden (see golden_pictures_test.cpp).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/d8/gl_device.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace SHIP_WAKE_PICTURE_TEST {

constexpr int kFrames = 500;  // 20 s of the fixed clock

// The picture of the destroyer ordered by the unit line at the last frame.
void ExpectPicture(const std::string& unit, const char* golden) {
    TESTING::SCRATCH_FOLDER folder{"vexgame-ship-wake"};
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    const std::string last = std::to_string(kFrames - 1);
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\n"
               "mission_plane \"Fighter_One air player\"\r\n"
               "mission_unit \"" +
                   unit +
                   "\"\r\n"
                   "testbed_at \"" +
                   std::to_string(kFrames - 3) +
                   " testbed_place -3300,-900,120,0\"\r\n"
                   "testbed_at \"" +
                   last + " screenshot 1\"\r\n");
    folder.Put("input.txt", "# frame event\n10 key 64\n11 keyup 64\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run = APP_TEST::RunProgram(
        VEXGAME_PATH, folder.Path(),
        {"-fixedframe=40", "-framelimit=" + std::to_string(kFrames), "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("testbed_place:"), std::string::npos) << run.output;
    TESTBED_TESTING::GOLDEN_CHECK check;
    check.goldenFolder = OXLIN_GOLDEN_FOLDER;
    check.failureFolder = OXLIN_GOLDEN_FAILURES;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, golden, folder.Path() + "/ss000000.png")) << run.output;
}

TEST(ShipWakePictureTest, ASailingDestroyerDragsFoamAndAStillOneNone) {
    std::string why;
    if (!D8::CreateGlDirect3D(&why))
        GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    setenv("ALSOFT_DRIVERS", "null", 0);
    struct CASE {
        const char* unit;
        const char* golden;
    };
    for (const CASE& c : {CASE{"Destroyer -3300 -700 1 goto -3300 3000", "ship-wake-500"},
                          CASE{"Destroyer -3300 -700", "ship-still-500"}}) {
        SCOPED_TRACE(c.golden);
        ExpectPicture(c.unit, c.golden);
    }
}

}  // namespace SHIP_WAKE_PICTURE_TEST
