// Where the running program starts the player in an offline mission (the
// game type "t") whose extra parameters say so: at the "CreationPlace" in
// the air, "CreationHeight" above the ground, and with "StartOnShip" on the
// deck of the sailing carrier, the deck its airfield. The Welcome flight is
// read from a later archive with those parameters; the player's fighter is
// asked to start on the ground at its airfield, as every test flight is.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/later_archive.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"

namespace {

class CreationPointProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    CreationPointProgram() : GL_RUN_FOLDER_TEST("vexgame-creation-point") {}

    // The Welcome flight with the extra text after its own, flown with the
    // scenario's lines; the probe's player's plane lines come back.
    APP_TEST::RUN Fly(const std::string& extra, const std::string& scenario, int frames) {
        const std::string source =
            APP_TEST::ReadFile(std::string(OXLIN_DATA_SOURCE) + "/GameDefsAI/Welcome.cfg.txt");
        folder.Put("Data01.all", APP_TEST::LaterArchiveWith("GameDefsAI/Welcome.cfg.txt", source + extra));
        folder.Put("scenario.cfg", "screenshot_ext png\r\ntestbed_draws shots\r\n" + scenario +
                                       "mission_plane \"Fighter_One ground player\"\r\n");
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        APP_TEST::RUN run = APP_TEST::RunProgram(
            VEXGAME_PATH, folder.Path(),
            {"-fixedframe=40", "-framelimit=" + std::to_string(frames), "-exec=scenario.cfg", "/AI:Welcome"});
        unsetenv("VEXGAME_DEBUG_LOG");
        return run;
    }
    std::vector<std::string> PlayerLines() {
        return APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"),
                                   {"\"kind\":\"plane\"", "\"player\":true"});
    }
};

// Terrain 1 is 8192 units wide: the cell "2,B" (centred at (-1024, 1024))
// cannot be kept 5000 inside the world's edges, so the place becomes the
// world's middle, far from the airfield near (-2000, 0) the fighter would
// stand on. The height there is the ground's plus "CreationHeight"; an air
// start rises 250 above the point it is given (the oxygen height lies
// below it), so the fighter starts 1450 above the ground, heading north.
TEST_F(CreationPointProgram, TheCreationPlaceStartsThePlayerInTheAirAboveIt) {
    const APP_TEST::RUN run =
        Fly("\n[ExtraParams]\nCreationPlace = 2,B\nCreationHeight = 1200\n"
            "[Misc]\nOxygenLevel1 = 500\n",
            "testbed_at \"6 testbed_probe probe.jsonl\"\r\n", 8);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> player = PlayerLines();
    ASSERT_EQ(player.size(), 1u) << run.output;
    const std::string& line = player[0];
    EXPECT_NEAR(APP_TEST::Field(line, "position", 0), 0.0, 1.0) << line;
    EXPECT_NEAR(APP_TEST::Field(line, "position", 1), 0.0, 60.0) << line;
    EXPECT_GT(APP_TEST::Field(line, "velocity", 1), 50.0) << line;
    EXPECT_NEAR(APP_TEST::Field(line, "heightAboveGround"), 1450.0, 30.0) << line;
    EXPECT_GT(APP_TEST::Field(line, "flightState"), 0.0) << "in flight\n" << line;
    EXPECT_EQ(run.output.find("Player's plane started: Fighter One(0)"),
              run.output.rfind("Player's plane started: Fighter One(0)"))
        << "placed once\n"
        << run.output;
}

// The carrier sails north at x -3500; the fighter, first on its land
// airfield (the carrier's deck is made with the ship's first step), is moved
// to the deck on the frame after: it stands there, the deck its airfield,
// seen from behind with the ship's island to its right and the sea beyond.
TEST_F(CreationPointProgram, StartOnShipPutsThePlayerOnTheCarriersDeck) {
    const APP_TEST::RUN run = Fly("\n[ExtraParams]\nStartOnShip = 1\n",
                                  "mission_unit \"Carrier -3500 0 1 goto -3500 30000\"\r\n"
                                  "testbed_at \"60 testbed_probe probe.jsonl\"\r\n"
                                  "testbed_at \"60 screenshot 1\"\r\n",
                                  61);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> player = PlayerLines();
    const std::vector<std::string> deck = APP_TEST::LinesWith(probe, {"\"kind\":\"floatAirfield\""});
    ASSERT_EQ(player.size(), 1u) << run.output;
    ASSERT_EQ(deck.size(), 1u) << probe;
    EXPECT_EQ(APP_TEST::Field(player[0], "airfield"), APP_TEST::Field(deck[0], "id")) << player[0];
    EXPECT_EQ(APP_TEST::Field(player[0], "flightState"), 0.0) << player[0];
    EXPECT_LT(std::fabs(APP_TEST::Field(player[0], "position", 0) - APP_TEST::Field(deck[0], "position", 0)),
              15.0)
        << player[0] << "\n"
        << deck[0];
    EXPECT_LT(std::fabs(APP_TEST::Field(player[0], "position", 1) - APP_TEST::Field(deck[0], "position", 1)),
              150.0)
        << player[0] << "\n"
        << deck[0];
    EXPECT_NEAR(APP_TEST::Field(player[0], "position", 2), APP_TEST::Field(deck[0], "position", 2), 5.0)
        << player[0] << "\n"
        << deck[0];
    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(
        TESTBED_TESTING::MatchesGolden(check, "ship-start-on-deck-60", folder.Path() + "/ss000000.png"))
        << run.output;
}

}  // namespace
