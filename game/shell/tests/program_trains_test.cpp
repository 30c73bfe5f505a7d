// Trains in the running program: "mission_unit" makes a train of the game
// data's locomotive type at terrain 1's depot; it is serviced there, runs
// north along the railway, brakes to a stop at the airbase's station,
// stands through its service round and runs on; its lines at the mission's
// end show the cars spaced along the line and the cargo the stations left
// (the depot loads its goods, the airbase unloads them).
// The cars show the drawn models of the run folder. 4200 frames of 20 ms: about 5 s at the depot, 55 s on the
// way, 5 s at the airbase. A film recorded by the film key from frame 20
// (the player's fighter waiting on the ground) holds the train: born with
// its make-up, its motion changes followed, and its death at the stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/film_plane_tracks.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

TEST(ProgramTrainsTest, ATrainRunsFromTheDepotToTheAirbaseStationAndIsServicedThere) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TESTING::SCRATCH_FOLDER folder{"vexgame-trains"};
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put(
        "train.cfg",
        "mission_plane \"Fighter_One ground player\"\r\nmission_unit \"loc-us -2900 -700 4 goto\"\r\n");
    folder.Put("input.txt", "# frame event\n20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run = APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                                                   {"-framelimit=4200", "-exec=train.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find(": no model"), std::string::npos)
        << "every car shows its model: " << run.output;
    // The stations exchange through their scenes' production: the depot
    // (point 28 of the railway) reaches some 1450 goods through its vehicle
    // yard, beyond the 1000 it keeps, and fills the train's 80; the airbase
    // (point 35) reaches only its goods store's 195, wants the rest of 1000
    // and takes the 80 into the store.
    const std::size_t depot = run.output.find("Train stops at the station of point 28: supply (80:0:0)");
    ASSERT_NE(depot, std::string::npos) << run.output;
    const std::size_t left = run.output.find("Train leaves the station of point 28: cargo (80:0:0)", depot);
    ASSERT_NE(left, std::string::npos) << run.output;
    const std::size_t airbase =
        run.output.find("Train stops at the station of point 35: supply (-80:0:0)", left);
    ASSERT_NE(airbase, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Train leaves the station of point 35: cargo (0:0:0)", airbase),
              std::string::npos)
        << run.output;
    const std::size_t end = run.output.find("Train: loc side 0 at (");
    ASSERT_NE(end, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("mode 3 speed", end), std::string::npos) << "running on: " << run.output;
    EXPECT_NE(run.output.find("cars 4 cargo (0:0:0) capacity (80:0:0)", end), std::string::npos)
        << run.output;
    // Every car on the railway, 12 units behind the one before it.
    const std::regex car(R"(Rail car: loc place (\d) at \((-?[\d.]+), (-?[\d.]+), [-\d.]+\) hit points 400)");
    std::vector<float> ys;
    for (auto it = std::sregex_iterator(run.output.begin() + static_cast<long>(end), run.output.end(), car);
         it != std::sregex_iterator(); ++it) {
        EXPECT_NEAR(std::stof((*it)[2].str()), -2898.5f, 0.1f) << "on the forward lane";
        ys.push_back(std::stof((*it)[3].str()));
    }
    ASSERT_EQ(ys.size(), 4u) << run.output;
    EXPECT_NEAR(ys[0], -25.0f, 10.0f) << "stopped before the airbase's point, braking at v^2 / 2a + 25";
    for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_NEAR(ys[i - 1] - ys[i], 12.0f, 0.1f) << i;

    // The film: train 0 born with the locomotive (object 5) and three more
    // of its type behind it, accelerating and braking as it ran, dying at the stop.
    FILM::STREAM_READER reader;
    ASSERT_TRUE(reader.OpenBytes(APP_TEST::OnlyFilmIn(folder.Path())));
    std::vector<FILM::RECORD> makeUps;
    std::vector<int> motions;
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next()) {
        if (r[0] == 193 && r.size() == 35 && r[1] == 0)
            makeUps.push_back(r);
        if (r[0] == 194 && r.size() == 13 && r[1] == 0)
            motions.push_back((r[2] >> 1) & 7);
    }
    ASSERT_EQ(makeUps.size(), 2u) << "born once and dead once";
    EXPECT_EQ(makeUps[0][22], 5);
    EXPECT_EQ(makeUps[0][23], 5);
    EXPECT_EQ(makeUps[0][29], 3);
    EXPECT_EQ(FILM::GetU32(makeUps[0].data() + 6), FILM::GetU32(makeUps[1].data() + 6)) << "on its line";
    EXPECT_NE(std::find(motions.begin(), motions.end(), 3), motions.end()) << "accelerating";
    EXPECT_NE(std::find(motions.begin(), motions.end(), 1), motions.end()) << "braking";
}

}  // namespace
