// The player's fighter rolling from its spot on terrain 1's airfield in the
// whole program: started on the spot, its engine started and full throttle
// given by the input script, it rolls on its wheels at the angle the
// arena's "RunwayAngle" sets to the runway, over the airfield ground and
// onto the runway, well past the speed at which rough ground takes the
// gear. The test reads the debug log's start and end lines of the player's
// plane (to move to the state probe once the program has one).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/tests/app_test_support.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"
#include "vfs/file_interfaces.h"
#include "vfs/recognisers.h"
#include "vfs/tests/vfs_test_support.h"
#include "vfs/vfs.h"

namespace PROGRAM_TAKE_OFF {
namespace {

using APP_TEST::RUN;

struct PLACE {
    float x = 0, y = 0, z = 0;
    int state = -1;
};

// The place and state of the debug log's line that starts with the head.
::testing::AssertionResult ReadPlace(const std::string& output, const char* head, PLACE& place) {
    const std::size_t line = output.find(head);
    if (line == std::string::npos)
        return ::testing::AssertionFailure() << "no \"" << head << "\" in\n" << output;
    if (std::sscanf(output.c_str() + output.find(" at (", line), " at (%f, %f, %f) state %d", &place.x,
                    &place.y, &place.z, &place.state) != 4)
        return ::testing::AssertionFailure() << "no place after \"" << head << "\" in\n" << output;
    return ::testing::AssertionSuccess();
}

class ProgramTakeOff : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        ASSERT_FALSE(folder.Path().empty());
        // The build's start-up data: the ground's and the planes' pictures are in it.
        std::filesystem::copy_file(std::string(OXLIN_RUN_FOLDER) + "/Data.o6", folder.Path() + "/Data.o6",
                                   std::filesystem::copy_options::overwrite_existing);
        APP_TEST::PlaceGameArchive(folder.Path());
        // The fighter's models and the airbase's runway model the build drew.
        for (const char* model : {"FIGHTER1", "FIGHTER1_LO", "FIGHTER1_SH", "Runway.o6"})
            std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/" + model, folder.Path() + "/" + model,
                                  std::filesystem::copy_options::recursive);
        VFS::FlushFolderCaches();
    }

    // The AI host's welcome flight with the player's fighter on its spot, fed the input script.
    RUN Run(const std::string& input, int frames) {
        folder.Put("player.cfg", "mission_plane \"Fighter_One ground player\"\r\n");
        folder.Put("input.txt", "# frame event\n" + input);
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        const RUN run = APP_TEST::RunProgram(
            VEXGAME_FAKE_PATH, folder.Path(),
            {"-framelimit=" + std::to_string(frames), "-exec=player.cfg", "/AI:Welcome"});
        unsetenv("VEXGAME_DEBUG_LOG");
        unsetenv("VEXGAME_INPUT_SCRIPT");
        return run;
    }

    TESTING::SCRATCH_FOLDER folder{"vexgame-take-off"};
};

// Ctrl+E starts the engine, Shift + keypad plus gives full throttle; the
// brakes (F) are never pressed. Sixteen seconds later the fighter still
// rolls on its wheels, some 150 m on: it crossed the runway and runs on
// over the airfield ground at about 30 m/s, where the ground beside a
// runway of no area once took its gear at 15 m/s ("You crash-landed").
TEST_F(ProgramTakeOff, AtFullThrottleTheFighterRollsOnItsWheelsAcrossTheRunway) {
    const RUN run =
        Run("20 key 224\n21 key 8\n22 keyup 8\n23 keyup 224\n"
            "100 key 225\n101 key 87\n102 keyup 87\n103 keyup 225\n",
            900);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    PLACE start, end;
    ASSERT_TRUE(ReadPlace(run.output, "Player's plane started: Fighter One(0)", start));
    ASSERT_TRUE(ReadPlace(run.output, "Plane at the mission's end: Fighter One(0)", end));
    EXPECT_EQ(start.state, 0) << "on its spot";
    // Terrain 1's runway runs north-south through (-2000, 0), 40 m wide and
    // 1200 m long; the spots lie 30 m either side of its centre line.
    EXPECT_NEAR(std::fabs(start.x + 2000.0f), 30.0f, 0.5f);
    EXPECT_LE(std::fabs(start.y), 600.0f);
    EXPECT_EQ(end.state, 0) << "still rolling on its wheels\n" << run.output;
    EXPECT_EQ(run.output.find("You crash-landed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Plane wreck"), std::string::npos) << run.output;
    // Onto and over the runway at 60 degrees to it ("RunwayAngle" from the
    // runway's direction), towards its north end, the way it takes off.
    const float dx = end.x - start.x, dy = end.y - start.y;
    const float rolled = std::hypot(dx, dy);
    EXPECT_GT(rolled, 120.0f) << run.output;
    EXPECT_LT(rolled, 400.0f);
    EXPECT_GT(dy, 0.0f);
    EXPECT_GT(dx * (start.x < -2000.0f ? 1.0f : -1.0f), 0.0f) << "towards and over the runway";
    EXPECT_NEAR(std::atan2(std::fabs(dx), std::fabs(dy)) * 57.29578f, 60.0f, 4.0f);
}

}  // namespace
}  // namespace PROGRAM_TAKE_OFF
