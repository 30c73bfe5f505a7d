// Ordered tanks in the running program as the player sees them: a column of
// medium tanks on terrain 1's runway ahead of the player's fighter on the
// ground, seen by the external camera (F7) behind the fighter, compared with
// its golden picture (see golden_pictures_test.cpp).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/d8/gl_device.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/program_run.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

class TankPictureTest : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    TankPictureTest() : GL_RUN_FOLDER_TEST("vexgame-tank-picture") {}
};

TEST_F(TankPictureTest, AnOrderedTankStandsDrawnOnTheAirfield) {
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\ntestbed_draws shots\r\n"
               "mission_plane \"Fighter_One ground player\"\r\n"
               "mission_unit \"MediumTank -1990 -300 5\"\r\n"
               "testbed_at \"60 screenshot 1\"\r\n");
    folder.Put("input.txt", "# frame event\n10 key 64\n11 keyup 64\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=61", "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Tank model AIUNITS/MEDIUMTANK.O6 loaded with its turret"), std::string::npos)
        << run.output;
    TESTBED_TESTING::GOLDEN_CHECK check;
    check.goldenFolder = OXLIN_GOLDEN_FOLDER;
    check.failureFolder = OXLIN_GOLDEN_FAILURES;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "tank-airfield-60", folder.Path() + "/ss000000.png"))
        << run.output;
}

}  // namespace
