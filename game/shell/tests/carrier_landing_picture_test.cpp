// The fighter that landed on the sailing carrier in the running program,
// as the player sees it: "clanding" has brought the computer fighter down
// onto the deck, its hook's cable has stopped it and it stands there with
// its engine off when the player's fighter, started again in the air
// behind the ship, 100 m up and a little to its right, looks ahead past
// the deck with the external camera (F7; pressed after the new start,
// which the camera follows). The picture is compared with its golden (see
// golden_pictures_test.cpp); the landing itself is ProgramLanding's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"

namespace {

class CarrierLandingPictureTest : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    CarrierLandingPictureTest() : GL_RUN_FOLDER_TEST("vexgame-carrier-landing-picture") {}
};

TEST_F(CarrierLandingPictureTest, TheLandedFighterStandsOnTheSailingCarriersDeck) {
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\ntestbed_draws shots\r\n"
               "mission_plane \"Fighter_One air player\"\r\n"
               "mission_unit \"Carrier -3500 0 1 goto -3500 30000\"\r\n"
               "testbed_at \"20 mission_plane \\\"Fighter_One deckair cfly2\\\"\"\r\n"
               "testbed_at \"6385 testbed_place -3465,1700,40,0\"\r\n"
               "testbed_at \"6400 testbed_probe deck.jsonl\"\r\n"
               "testbed_at \"6400 screenshot 1\"\r\n");
    folder.Put("input.txt", "# frame event\n6388 key 64\n6389 keyup 64\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=6401", "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("testbed_place:"), std::string::npos) << run.output;
    ASSERT_NE(run.output.find("Plane hook: Fighter One(1) let the cable go at 0.0 m/s"), std::string::npos)
        << run.output;
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/deck.jsonl");
    const std::vector<std::string> fighter = APP_TEST::LinesWith(probe, {"\"name\":\"Fighter One(1)\""});
    const std::vector<std::string> carrier = APP_TEST::LinesWith(probe, {"\"name\":\"Carrier\""});
    ASSERT_EQ(fighter.size(), 1u) << probe;
    ASSERT_EQ(carrier.size(), 1u) << probe;
    EXPECT_EQ(APP_TEST::Field(fighter[0], "flightState"), 0.0) << fighter[0];
    EXPECT_LT(
        std::fabs(APP_TEST::Field(fighter[0], "position", 0) - APP_TEST::Field(carrier[0], "position", 0)),
        12.0);
    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "carrier-landed-6400", folder.Path() + "/ss000000.png"))
        << run.output;
}

}  // namespace
