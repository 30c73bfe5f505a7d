// The manoeuvre words of "mission_plane" in the running program: each word
// that is a manoeuvre's short name starts it at the plane's first step, the
// next when the pilot is idle again, the answers in the debug log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/tests/app_test_support.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

std::string RunFolderBytes(const std::string& name) {
    std::ifstream in(std::string(OXLIN_RUN_FOLDER) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProgramManeuversTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        const std::string startupData = RunFolderBytes("Data.o6");
        ASSERT_FALSE(startupData.empty()) << "the build makes Data.o6 in " << OXLIN_RUN_FOLDER;
        folder.Put("Data.o6", startupData);
        APP_TEST::PlaceGameArchive(folder.Path());
        for (const char* model : {"FIGHTER1", "FIGHTER1_LO", "FIGHTER1_SH"})
            std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/" + model, folder.Path() + "/" + model,
                                  std::filesystem::copy_options::recursive);
    }

    APP_TEST::RUN Run(const std::string& commands, int frames) {
        folder.Put("pilot.cfg", commands);
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        const APP_TEST::RUN run = APP_TEST::RunProgram(
            VEXGAME_FAKE_PATH, folder.Path(),
            {"-framelimit=" + std::to_string(frames), "-exec=pilot.cfg", "/AI:TeamCombat"});
        unsetenv("VEXGAME_DEBUG_LOG");
        return run;
    }

    TESTING::SCRATCH_FOLDER folder{"vexgame-maneuvers"};
};

// Taxiing to the runway is refused in the air (3) and the next word starts
// on the next step: level flight flies it (0) to the end of the run; a hard turn
// starts on another plane.
TEST_F(ProgramManeuversTest, ManeuverWordsStartInTurn) {
    const APP_TEST::RUN run =
        Run("mission_plane \"Fighter_One air player\"\r\n"
            "mission_plane \"Fighter_One air taxi2r levelf\"\r\n"
            "mission_plane \"Fighter_One air hturn180\"\r\n",
            40);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t refused = run.output.find(" taxi2r answer 3\n");
    ASSERT_NE(refused, std::string::npos) << run.output;
    const std::size_t level = run.output.find(" levelf answer 0\n", refused);
    EXPECT_NE(level, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" hturn180 answer 0\n"), std::string::npos) << run.output;
}

}  // namespace
