// A sailing ship's wake in the running program: the destroyer on terrain
// 1's west-coast sea ordered north with a go-to, seen from behind and above
// by the external camera of the player's fighter flying up its track.
// Foam lies on the water behind its stern and none ahead of it; the same
// frame with the destroyer lying still shows plain water behind it. Each
// picture is compared with its golden (see golden_pictures_test.cpp).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/d8/gl_device.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace SHIP_WAKE_PICTURE_TEST {

constexpr int kFrames = 750;  // 30 s of the fixed clock: the destroyer gathers way slowly

struct FOAM {
    int behind = -1, ahead = -1;
};

// Foam-white pixels (brighter than the horizon's haze, which reaches about
// 196) of the 800 x 600 shot on the water behind the
// destroyer's stern (toward the camera, below it in the picture) and
// ahead of its bow.
FOAM CountFoam(const std::string& shot) {
    TESTING::PICTURE picture;
    std::string why;
    FOAM foam;
    if (!TESTING::ReadPng(shot, picture, &why) || picture.width != 800 || picture.height != 600)
        return foam;
    const auto count = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 400; x < 520; ++x) {
                const std::uint8_t* p = picture.At(x, y);
                n += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
            }
        return n;
    };
    foam.behind = count(372, 420);
    foam.ahead = count(328, 350);
    return foam;
}

// The picture of the destroyer ordered by the unit line at the last frame.
FOAM ExpectPicture(const std::string& unit, const char* golden) {
    TESTING::SCRATCH_FOLDER folder{"vexgame-ship-wake"};
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    const std::string last = std::to_string(kFrames - 1);
    // The fighter starts again behind the destroyer's track late in the run,
    // and the external camera (F7) follows it.
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\n"
               "testbed_draws shots\r\n"
               "mission_plane \"Fighter_One ground player\"\r\n"
               "mission_unit \"" +
                   unit +
                   "\"\r\n"
                   "testbed_at \"258 testbed_place -3300,-3800,0,0\"\r\n"
                   "testbed_at \"" +
                   last + " screenshot 1\"\r\n");
    folder.Put("input.txt", "# frame event\n260 key 64\n261 keyup 64\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run = APP_TEST::RunProgram(
        VEXGAME_PATH, folder.Path(),
        {"-fixedframe=40", "-framelimit=" + std::to_string(kFrames), "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("testbed_place:"), std::string::npos) << run.output;
    TESTBED_TESTING::GOLDEN_CHECK check;
    check.goldenFolder = OXLIN_GOLDEN_FOLDER;
    check.failureFolder = OXLIN_GOLDEN_FAILURES;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, golden, folder.Path() + "/ss000000.png")) << run.output;
    return CountFoam(folder.Path() + "/ss000000.png");
}

TEST(ShipWakePictureTest, ASailingDestroyerDragsFoamAndAStillOneNone) {
    std::string why;
    if (!D8::CreateGlDirect3D(&why))
        GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    setenv("ALSOFT_DRIVERS", "null", 0);
    const FOAM sailing = ExpectPicture("Destroyer -3300 -700 1 goto -3300 3000", "ship-wake-750");
    EXPECT_GT(sailing.behind, 20) << "foam behind the stern";
    EXPECT_EQ(sailing.ahead, 0) << "none ahead of the bow";
    const FOAM still = ExpectPicture("Destroyer -3300 -700", "ship-still-750");
    EXPECT_EQ(still.behind, 0) << "plain water behind a ship lying still";
}

}  // namespace SHIP_WAKE_PICTURE_TEST
