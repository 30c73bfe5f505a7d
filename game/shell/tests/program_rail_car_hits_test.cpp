// A German train bombed by the player in the running program: a locomotive
// of four cars standing on terrain 1's railway at the depot, and the
// player's bomber placed south of it flying north along the line, letting
// its bombs go all the way. Before the bombs land the cars are whole and
// know no attacker; once the blasts strike them each car keeps the player's
// side as its last attacker (the probe's "attackerSide" and
// "attackerPlayer"), and each player's hit is logged with the rail car's
// word in the game's event log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kBeforeBombs = 10, kLastProbe = 20;

TEST(ProgramRailCarHitsTest, BombedRailCarsKeepThePlayerAsTheirLastAttacker) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TESTING::SCRATCH_FOLDER folder{"vexgame-rail-car-hits"};
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    // One second a frame: the bomber, placed at frame 7 some 450 m short of
    // the train, reaches it as its first bombs fall.
    folder.Put("train.cfg",
               "mission_plane \"Bomber_One air player bombs release\"\r\n"
               "testbed_at \"7 testbed_place -2898,-1150,0,0\"\r\n"
               "mission_unit \"loc-ge -2900 -700 4\"\r\n" +
                   APP_TEST::ProbesAt(kBeforeBombs, kLastProbe, 1));
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=1000", "-framelimit=" + std::to_string(kLastProbe + 2),
                              "-exec=train.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const auto cars = [&probe](int frame) {
        return APP_TEST::FrameLines(probe, frame, "unit", {"\"class\":\"train\""});
    };
    const std::vector<std::string> whole = cars(kBeforeBombs);
    ASSERT_EQ(whole.size(), 4u) << probe;
    for (const std::string& car : whole) {
        EXPECT_EQ(APP_TEST::Field(car, "side"), 3.0) << car;
        EXPECT_EQ(APP_TEST::Field(car, "health"), 100.0) << car;
        EXPECT_EQ(car.find("attackerSide"), std::string::npos) << "no attacker yet: " << car;
    }
    // The last probe that still lists the cars shows them struck, each by
    // the player's side.
    std::vector<std::string> struck;
    for (int frame = kBeforeBombs + 1; frame <= kLastProbe; ++frame)
        if (std::vector<std::string> listed = cars(frame); !listed.empty())
            struck = std::move(listed);
    ASSERT_EQ(struck.size(), 4u) << probe;
    for (const std::string& car : struck) {
        EXPECT_LT(APP_TEST::Field(car, "health"), 100.0) << car;
        EXPECT_EQ(APP_TEST::Field(car, "attackerSide"), 0.0) << car;
        EXPECT_NE(car.find("\"attackerPlayer\":true"), std::string::npos) << car;
    }
    // Each player's hit in the event log names the side and the rail car.
    EXPECT_NE(run.output.find("Event: Germany rail car hit\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Rail car: loc of side 3 hit by a blast of power "), std::string::npos)
        << run.output;
}

}  // namespace
