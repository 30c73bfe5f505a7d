// "mission_unit" in the running program: the ordered tanks are made of the
// game data's types at the mission's first tick, drive toward their goal
// over terrain 1 and report their lines at the mission's end.

#include <gtest/gtest.h>

#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/tests/app_test_support.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

// Reads in binary so the bytes stay unchanged. A file that cannot be opened yields an empty
// string, not an error, so the caller has to check for emptiness before using the result.
std::string RunFolderBytes(const std::string& name) {
    std::ifstream in(std::string(OXLIN_RUN_FOLDER) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ProgramUnitsTest, OrderedTanksDriveAndReportTheirLines) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TESTING::SCRATCH_FOLDER folder{"vexgame-units"};
    const std::string startupData = RunFolderBytes("Data.o6");
    ASSERT_FALSE(startupData.empty()) << "the build makes Data.o6 in " << OXLIN_RUN_FOLDER;
    folder.Put("Data.o6", startupData);
    APP_TEST::PlaceGameArchive(folder.Path());
    // The five orders share one run: two tanks sent from (0, 0) to (0, 200), a tank without an
    // order, a type that does not exist, an attacker at (0, 600) aimed at (0, 0), where the column
    // starts, and the player's tank at x 100.
    folder.Put("tanks.cfg",
               "mission_unit \"MediumTank 0 0 2 goto 0 200\"\r\n"
               "mission_unit \"AntiAircraftTank 50 0\"\r\n"
               "mission_unit \"NoSuchTank 0 0\"\r\n"
               "mission_unit \"MediumTank-ge 0 600 attack 0 0\"\r\n"
               "mission_unit \"MediumTank 100 0 player\"\r\n");
    // Ctrl+Up held drives the player's tank forward.
    folder.Put("input.txt", "# frame event\n10 key 224\n11 key 82\n55 keyup 82\n56 keyup 224\n");
    // Both variables go into this process's own environment, so they are set before the run and
    // removed straight after it; otherwise a later test in the same process would inherit them.
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run = APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                                                   {"-framelimit=60", "-exec=tanks.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The unknown type is reported by name, and the exit code of 0 above shows that it does not
    // fail the run.
    EXPECT_NE(run.output.find("mission_unit: no unit type \"NoSuchTank\""), std::string::npos) << run.output;
    const std::size_t first = run.output.find("Unit: MediumTank at (");
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(") driving hit points 300", first), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Unit: MediumTank at (", first + 1), std::string::npos)
        << "the column's second";
    EXPECT_NE(run.output.find("Unit: AntiAircraftTank at (50.0, "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(") standing hit points 180"), std::string::npos) << run.output;
    // The hostile tank goes for the column's leader.
    EXPECT_NE(run.output.find("mission_unit: MediumTank attacks MediumTank: 0"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(") attacking hit points 300"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("mission_unit: the player drives MediumTank: 0"), std::string::npos)
        << run.output;
    // The x value picks out the player's tank: it was placed at x 100 and drives along y, so its
    // line still begins with 100.0.
    const std::size_t driven = run.output.find("Unit: MediumTank at (100.0, ");
    ASSERT_NE(driven, std::string::npos) << run.output;
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + driven, "Unit: MediumTank at (%f, %f, %f) player-driven", &x,
                          &y, &z),
              3)
        << run.output.substr(driven, 100);
    // The tank started at y 0, so a y above 0.5 means that the held keys moved it forward.
    EXPECT_GT(y, 0.5f) << "the forward key drove it";
}

}  // namespace
