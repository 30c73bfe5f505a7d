// "mission_unit" ordering a ship in the running program: the destroyer of
// the game data's types is made on terrain 1's west-coast sea, floats level
// at its draught through a fixed-frame run, its anti-aircraft guns fire
// their rounds into the mission at the hostile fighter passing within their
// reach, and its line at the mission's end tells where it lies. Both ships'
// hull models are loaded into the world. Rockets fired into the destroyer's
// stern strike its hull, wreck its rear box and doom it. The carrier's deck
// is a floating airfield of its side that sails with it, and a computer
// fighter asked for on a deck starts on it and sails with it. A doomed
// ship's sinking starts on its hull's object 90 s after the doom and ends
// with its dummy gone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kFrameMs = 40;
constexpr int kFrames = 600;  // 24 s of the fixed clock
// The doomed ship's sinking starts 90 s after it was doomed.
constexpr int kSinkingFrames = 2400;

APP_TEST::RUN RunShips(const std::string& scenario, int frames = kFrames) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-ships");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put("ship.cfg", scenario);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=" + std::to_string(kFrameMs),
                              "-framelimit=" + std::to_string(frames), "-exec=ship.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    return run;
}

// The number after the text in the output (NaN when the text is missing).
double After(const std::string& output, const std::string& text, std::size_t from = 0) {
    const std::size_t at = output.find(text, from);
    return at == std::string::npos ? std::nan("") : std::strtod(output.c_str() + at + text.size(), nullptr);
}

TEST(ProgramShipsTest, TheOrderedDestroyerFloatsAtSeaAndFiresAtTheHostileFighter) {
    const APP_TEST::RUN run = RunShips(
        "mission_unit \"Destroyer -3400 0\"\r\n"
        "mission_unit \"cargo1 -3600 -2000\"\r\n"
        "mission_plane \"Fighter_One air target\"\r\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t line = run.output.find("Ship: Destroyer at (-3400.0, ");
    ASSERT_NE(line, std::string::npos) << run.output;
    const std::size_t z = run.output.find(", ", line + 29);
    EXPECT_NEAR(After(run.output, ", ", z), 0.0, 0.05) << "at its draught: the origin on the waterline";
    EXPECT_NEAR(After(run.output, "pitch ", line), 0.0, 0.1);
    EXPECT_NEAR(After(run.output, "roll ", line), 0.0, 0.1);
    EXPECT_NE(run.output.find(" afloat\n", line), std::string::npos) << run.output.substr(line, 120);
    EXPECT_NE(run.output.find("Ship: cargo1 at (-3600.0, -2000.0, "), std::string::npos) << run.output;
    EXPECT_GT(After(run.output, "Ship rounds fired into the mission: "), 0.0) << run.output;
    EXPECT_NE(run.output.find("Ship model: Destroyer shows AIUNITS/DESTROYER.O6\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Ship model: cargo1 shows AIUNITS/CARGO1.O6\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Ship model AIUNITS"), std::string::npos) << "none refused or failed to load";
}

TEST(ProgramShipsTest, RocketsFiredIntoTheDestroyersSternDoomIt) {
    std::string scenario = "mission_unit \"Destroyer -3400 0\"\r\n";
    for (int i = 0; i < 4; ++i) scenario += "mission_fire_rocket \"-3402 -150 2 0 1 0 300\"\r\n";
    const APP_TEST::RUN run = RunShips(scenario, kSinkingFrames);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::size_t hits = 0;
    for (std::size_t at = run.output.find("Ship: Destroyer hit by a shot of kind 8 and power 500 at (-2.0, ");
         at != std::string::npos; at = run.output.find("Ship: Destroyer hit by a shot of kind 8", at + 1)) {
        EXPECT_NE(run.output.find("): box 2 at ", at), std::string::npos) << "the rear left box";
        ++hits;
    }
    EXPECT_EQ(hits, 4u) << run.output;
    EXPECT_NE(run.output.find("Shot hit an object of type 15\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Ship is damaged\n"), std::string::npos) << "the box at its last state";
    const std::size_t line = run.output.find("Ship: Destroyer at (");
    ASSERT_NE(line, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" sunk\n", line), std::string::npos) << run.output.substr(line, 120);
    const std::size_t y = run.output.find(", ", line + 20);
    EXPECT_LT(After(run.output, ", ", run.output.find(", ", y + 2)), -0.1) << "it settles as it floods";
    // 90 s after it was doomed it sinks: the hull's object carries the
    // sinking, whose dummy goes once the waterline has vanished (the
    // flooded hull lies under the water by then, so nothing bursts).
    const std::size_t started = run.output.find("Ship sinking 666: started\n");
    ASSERT_NE(started, std::string::npos) << run.output;
    const std::size_t cut = run.output.find("Ship sinking 666: the hull's box from ", started);
    ASSERT_NE(cut, std::string::npos) << run.output.substr(started);
    EXPECT_LT(After(run.output, " to ", cut), 0.0) << "its top under the water";
    const std::size_t vanished = run.output.find("Ship sinking 666: the waterline vanished after ", cut);
    EXPECT_NE(vanished, std::string::npos) << run.output.substr(started);
    EXPECT_NE(run.output.find("Ship sinking 666: over, the dummy goes\n", vanished), std::string::npos)
        << run.output.substr(started);
}

TEST(ProgramShipsTest, TheCarriersDeckSailsWithItAndAFighterStartsOnIt) {
    const APP_TEST::RUN run = RunShips(
        "mission_unit \"Carrier -3500 0 1 goto -3500 3000\"\r\n"
        "testbed_at \"20 mission_plane \\\"Fighter_One deck\\\"\"\r\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Ship deck: airfield 1 of camp 0, 11 spots, at (-3500.0, 0.0, 16.0)\n"),
              std::string::npos)
        << run.output;
    const std::size_t started = run.output.find("Plane started: Fighter One(0) at (-3500.0, ");
    ASSERT_NE(started, std::string::npos) << run.output;
    const double y = After(run.output, "at (-3500.0, ", started);
    EXPECT_GT(y, -75.0) << "on the deck's 150 m";
    EXPECT_LT(y, 75.0);
    const std::size_t z = run.output.find(", ", started + 44);
    EXPECT_GT(After(run.output, ", ", z), 16.0) << "on the deck, 16 m above the water";
    const std::size_t line = run.output.find("Ship: Carrier at (-3500.0, ");
    ASSERT_NE(line, std::string::npos) << run.output;
    const double shipY = After(run.output, "Ship: Carrier at (-3500.0, ");
    EXPECT_GT(shipY, 10.0) << "it sailed north";
    EXPECT_NE(run.output.find(" sailing\n", line), std::string::npos);
    // The fighter sailed with the deck, standing where it started on it.
    const std::size_t end = run.output.find("Plane at the mission's end: Fighter One(0) at (-3500.0, ");
    ASSERT_NE(end, std::string::npos) << run.output;
    EXPECT_NEAR(After(run.output, "at (-3500.0, ", end) - shipY, y, 1.0) << run.output.substr(end, 120);
    EXPECT_NE(run.output.find(" state 0 ", end), std::string::npos) << run.output.substr(end, 120);
    const std::size_t endZ = run.output.find(", ", run.output.find("at (-3500.0, ", end) + 13);
    EXPECT_GT(After(run.output, ", ", endZ), 16.0) << "on the deck";
}

}  // namespace
