// Ordered ships in the running program as the player sees them: the
// destroyer and the cargo ship on terrain 1's west-coast sea, seen by the
// external camera (F7) behind the player's fighter, started again in the
// air over the coast heading out to sea; the probe places both afloat and
// level, and the picture is compared with its golden (see
// golden_pictures_test.cpp). Then the scenario's word sinks the destroyer
// at once: water and fire bursts and boiling smoke rise along its
// waterline in the next picture while the probe shows it doomed. A film
// recorded from then on until the destroyer has gone under plays its
// sinking again: the bursts on its hull in the film's first second, the
// waterline gone once the film's poses put the hull under, and the
// sinking's dummy going by itself once its last burst, boil and jet are
// over (before its ship's object goes), as in the live sinking.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/d8/gl_device.h"
#include "shell/tests/film_plane_tracks.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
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
               "testbed_at \"40 screenshot 1\"\r\n"
               "testbed_at \"40 mission_unit_sink Destroyer\"\r\n"
               "testbed_at \"41 mission_unit_sink Nowhere\"\r\n"
               "testbed_at \"60 testbed_probe sinking.jsonl\"\r\n"
               "testbed_at \"60 screenshot 1\"\r\n");
    // F7 at frame 10; the film key (Shift+R) at 62 films the sinking on
    // until the destroyer is gone (about 70 s in).
    folder.Put("input.txt",
               "# frame event\n10 key 64\n11 keyup 64\n62 key 225\n63 key 21\n64 keyup 21\n65 keyup 225\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=1800", "-exec=scenario.cfg", "/AI:TeamCombat"});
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
    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "ships-sea-40", folder.Path() + "/ss000000.png"))
        << run.output;

    // The destroyer sinks from frame 40: its sinking starts on its hull's
    // object with its hull's top above the water, the probe gives it no
    // health left, and the picture 0.8 s on shows the bursts and smoke
    // along it (the bursts come in the sinking's first 2 s).
    EXPECT_NE(run.output.find("Ship sinking 666: started\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("mission_unit_sink: no afloat unit named \"Nowhere\""), std::string::npos);
    const std::string sinking = APP_TEST::ReadFile(folder.Path() + "/sinking.jsonl");
    const auto destroyer =
        APP_TEST::LinesWith(sinking, {"\"kind\":\"unit\"", "\"class\":\"ship\"", "\"Destroyer"});
    ASSERT_EQ(destroyer.size(), 1u) << sinking;
    EXPECT_EQ(APP_TEST::Field(destroyer[0], "health"), 0.0);
    const std::size_t cut = run.output.find("Ship sinking 666: the hull's box from ");
    ASSERT_NE(cut, std::string::npos) << run.output;
    const std::size_t to = run.output.find(" to ", cut);
    const std::size_t water = run.output.find(" over the water at ", cut);
    ASSERT_NE(water, std::string::npos);
    EXPECT_GT(std::strtod(run.output.c_str() + to + 4, nullptr),
              std::strtod(run.output.c_str() + water + 19, nullptr))
        << "its top above the water";
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "ship-sinking-60", folder.Path() + "/ss000001.png"))
        << run.output;
    const std::size_t vanished = run.output.find("Ship sinking 666: the waterline vanished after ");
    EXPECT_NE(vanished, std::string::npos) << "the destroyer gone under\n" << run.output;
    EXPECT_NE(run.output.find("Ship sinking 666: over, the dummy goes\n", vanished), std::string::npos)
        << "its bursts, boils and jets over after it went under\n"
        << run.output;

    // Played back: the film opens with the destroyer doomed, so its
    // sinking starts on its hull afloat and the bursts show in the film's
    // first second; the film's periodic poses take the hull under, where
    // its waterline vanishes, and the dummy goes once its effects are over.
    const std::string film = APP_TEST::OnlyFilmNameIn(folder.Path());
    ASSERT_FALSE(film.empty()) << run.output;
    std::filesystem::rename(folder.Path() + "/FILM/" + film, folder.Path() + "/FILM/sinking.Vex");
    folder.Put("play.cfg", "screenshot_ext png\r\ntestbed_draws shots\r\ntestbed_at \"20 screenshot 1\"\r\n");
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN played = APP_TEST::RunProgram(
        VEXGAME_PATH, folder.Path(), {"-fixedframe=40", "-framelimit=1800", "-exec=play.cfg", "sinking.Vex"});
    unsetenv("VEXGAME_DEBUG_LOG");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::size_t destroyed = played.output.find("Film ship 0 destroyed\n");
    ASSERT_NE(destroyed, std::string::npos) << played.output;
    const std::string serial = "Ship sinking 900";  // film ship 0's: numbered from 900
    std::size_t at = destroyed;
    for (const std::string& step :
         {serial + ": started\n", serial + ": the hull's box from -4.0 to 24.0 over the water at 0.0\n",
          serial + ": the waterline vanished after ", serial + ": over, the dummy goes\n"}) {
        const std::size_t next = played.output.find(step, at);
        EXPECT_NE(next, std::string::npos) << step << " after the line before\n" << played.output.substr(at);
        at = next != std::string::npos ? next : at;
    }
    EXPECT_TRUE(
        TESTBED_TESTING::MatchesGolden(check, "film-ship-sinking-20", folder.Path() + "/ss000002.png"))
        << played.output;
}

}  // namespace
