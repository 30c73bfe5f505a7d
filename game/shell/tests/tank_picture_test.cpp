// Ordered ground units in the running program as the player sees them: a
// column of medium tanks, or a convoy of trucks with their trailers, on
// terrain 1's runway ahead of the player's fighter on the ground, and a
// train standing on the railway west of the airfield with the fighter
// placed in the air east of it (an anti-aircraft tank ordered far behind
// the camera loads its model); each seen by the external camera (F7)
// behind the fighter and compared with its golden picture (see
// golden_pictures_test.cpp).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/d8/gl_device.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

class UnitPictureTest : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    UnitPictureTest() : GL_RUN_FOLDER_TEST("vexgame-unit-picture") {}
    // The player's fighter on the ground with the scenario's words, the
    // external camera from frame 10 and a screenshot at the frame given.
    APP_TEST::RUN Run(const std::string& words, int shotFrame) {
        folder.Put("scenario.cfg",
                   "screenshot_ext png\r\ntestbed_draws shots\r\n"
                   "mission_plane \"Fighter_One ground player\"\r\n" +
                       words + "testbed_at \"" + std::to_string(shotFrame) + " screenshot 1\"\r\n");
        folder.Put("input.txt", "# frame event\n10 key 64\n11 keyup 64\n");
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        APP_TEST::RUN run =
            APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                                 {"-fixedframe=40", "-framelimit=" + std::to_string(shotFrame + 1),
                                  "-exec=scenario.cfg", "/AI:TeamCombat"});
        unsetenv("VEXGAME_DEBUG_LOG");
        unsetenv("VEXGAME_INPUT_SCRIPT");
        return run;
    }
    ::testing::AssertionResult Matches(const char* golden) {
        TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
        return TESTBED_TESTING::MatchesGolden(check, golden, folder.Path() + "/ss000000.png");
    }
};

TEST_F(UnitPictureTest, AnOrderedTankStandsDrawnOnTheAirfield) {
    const APP_TEST::RUN run = Run("mission_unit \"MediumTank -1990 -300 5\"\r\n", 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The gun records name the main and hull guns' barrels and muzzles.
    EXPECT_NE(
        run.output.find("Tank model AIUNITS/MEDIUMTANK.O6 loaded with its turret: gun parts 0 turning, 2 "
                        "tilting, 2 fires"),
        std::string::npos)
        << run.output;
    EXPECT_TRUE(Matches("tank-airfield-60")) << run.output;
}

TEST_F(UnitPictureTest, AnOrderedConvoyStandsDrawnOnTheAirfield) {
    const APP_TEST::RUN run = Run("mission_unit \"truck-us -1950 -310 3\"\r\n", 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Road car model"), std::string::npos) << "every model loaded\n" << run.output;
    EXPECT_TRUE(Matches("convoy-airfield-60")) << run.output;
}

// The run also orders an anti-aircraft tank far behind the camera (out of
// the picture and of its guns' reach of the fighter): its built model
// loads with its turret and its twin cannon's barrels and muzzle fire.
TEST_F(UnitPictureTest, AnOrderedTrainStandsDrawnOnTheRailway) {
    const APP_TEST::RUN run =
        Run("mission_unit \"loc-us -2900 0 4\"\r\nmission_unit \"AntiAircraftTank -1000 600\"\r\n"
            "testbed_at \"8 testbed_place -2355,60,0,270\"\r\n",
            40);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Tank model AIUNITS/AATANK.O6 loaded with its turret: gun parts 0 turning, 1 "
                              "tilting, 1 fires"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("testbed_place:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no model"), std::string::npos) << "every car's model loaded\n" << run.output;
    EXPECT_TRUE(Matches("train-railway-40")) << run.output;
}

}  // namespace
