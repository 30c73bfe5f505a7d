// Ordered ships in the running program as the player sees them: the
// destroyer and the cargo ship on terrain 1's west-coast sea, seen by the
// external camera (F7) behind the player's fighter, started again in the
// air over the coast heading out to sea; the probe places both afloat and
// level, and the picture is compared with its golden (see
// golden_pictures_test.cpp).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/d8/gl_device.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

class ShipPictureTest : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    ShipPictureTest() : GL_RUN_FOLDER_TEST("vexgame-ship-picture") {}
};

TEST_F(ShipPictureTest, TheDestroyerAndTheCargoShipLieDrawnOnTheSea) {
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\ntestbed_draws shots\r\n"
               "mission_plane \"Fighter_One ground player\"\r\n"
               "mission_unit \"Destroyer -3300 0\"\r\n"
               "mission_unit \"cargo1 -3450 -220\"\r\n"
               "testbed_at \"8 testbed_place -2600,150,0,250\"\r\n"
               "testbed_at \"40 testbed_probe ships.jsonl\"\r\n"
               "testbed_at \"40 screenshot 1\"\r\n");
    folder.Put("input.txt", "# frame event\n10 key 64\n11 keyup 64\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=41", "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("testbed_place:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Ship model: Destroyer shows AIUNITS/DESTROYER.O6\n"), std::string::npos);
    EXPECT_NE(run.output.find("Ship model: cargo1 shows AIUNITS/CARGO1.O6\n"), std::string::npos);
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/ships.jsonl");
    struct SHIP {
        const char* name;
        double x, y;
    };
    for (const SHIP& ship : {SHIP{"Destroyer", -3300, 0}, SHIP{"cargo1", -3450, -220}}) {
        SCOPED_TRACE(ship.name);
        const auto lines = APP_TEST::LinesWith(
            probe, {"\"kind\":\"unit\"", "\"class\":\"ship\"", std::string("\"") + ship.name});
        ASSERT_EQ(lines.size(), 1u) << probe;
        EXPECT_NEAR(APP_TEST::Field(lines[0], "position", 0), ship.x, 1.0) << "west of the coast at -3072";
        EXPECT_NEAR(APP_TEST::Field(lines[0], "position", 1), ship.y, 5.0);
        EXPECT_NEAR(APP_TEST::Field(lines[0], "position", 2), 0.0, 0.1) << "afloat at its draught";
        EXPECT_NEAR(APP_TEST::Field(lines[0], "upZ"), 1.0, 1e-3) << "level";
        EXPECT_EQ(APP_TEST::Field(lines[0], "health"), 100.0);
    }
    const auto player = APP_TEST::LinesWith(probe, {"\"kind\":\"plane\"", "\"player\":true"});
    ASSERT_EQ(player.size(), 1u) << probe;
    EXPECT_LT(APP_TEST::Field(player[0], "position", 0), -2600.0) << "heading out to sea";
    TESTBED_TESTING::GOLDEN_CHECK check;
    check.goldenFolder = OXLIN_GOLDEN_FOLDER;
    check.failureFolder = OXLIN_GOLDEN_FAILURES;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "ships-sea-40", folder.Path() + "/ss000000.png"))
        << run.output;
}

}  // namespace
