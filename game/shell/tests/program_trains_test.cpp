// Trains in the running program: "mission_unit" makes a train of the game
// data's locomotive type at terrain 1's depot; it is serviced there, runs
// north along the railway, brakes to a stop at the airbase's station,
// stands through its service round and runs on; its lines at the mission's
// end show the cars spaced along the line and the cargo the stations changed.
// The cars show the drawn models of the run folder. 4200 frames of 20 ms: about 5 s at the depot, 55 s on the
// way, 5 s at the airbase.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

TEST(ProgramTrainsTest, ATrainRunsFromTheDepotToTheAirbaseStationAndIsServicedThere) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TESTING::SCRATCH_FOLDER folder{"vexgame-trains"};
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put("train.cfg", "mission_unit \"loc-us -2900 -700 4 goto\"\r\n");
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run = APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                                                   {"-framelimit=4200", "-exec=train.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find(": no model"), std::string::npos)
        << "every car shows its model: " << run.output;
    // The depot (point 28 of the railway) loads the train's free capacity,
    // the airbase (point 35) takes half of it.
    const std::size_t depot = run.output.find("Train stops at the station of point 28: supply (80:0:0)");
    ASSERT_NE(depot, std::string::npos) << run.output;
    const std::size_t left = run.output.find("Train leaves the station of point 28: cargo (80:0:0)", depot);
    ASSERT_NE(left, std::string::npos) << run.output;
    const std::size_t airbase =
        run.output.find("Train stops at the station of point 35: supply (-40:0:0)", left);
    ASSERT_NE(airbase, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Train leaves the station of point 35: cargo (40:0:0)", airbase),
              std::string::npos)
        << run.output;
    const std::size_t end = run.output.find("Train: loc side 0 at (");
    ASSERT_NE(end, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("mode 3 speed", end), std::string::npos) << "running on: " << run.output;
    EXPECT_NE(run.output.find("cars 4 cargo (40:0:0) capacity (80:0:0)", end), std::string::npos)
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
}

}  // namespace
