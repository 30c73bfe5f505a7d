// Soldiers in the running program: a legion of five ordered by
// "mission_unit" marches 300 m over terrain 1 in two columns behind its
// leader, each man on the ground's height, and ends with its centre on the
// goal; the lines at the mission's end show their walk cycles played.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/tests/app_test_support.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

constexpr float kGoalX = 0.0f, kGoalY = 200.0f;

TEST(ProgramSoldiersTest, AnOrderedLegionMarchesToItsGoalOnTheGround) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TESTING::SCRATCH_FOLDER folder{"vexgame-soldiers"};
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put("legion.cfg", "mission_unit \"soldier-ge 0 -100 5 goto 0 200\"\r\n");
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    // One second a frame: the march of 300 m takes some six minutes.
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=1000", "-framelimit=450", "-exec=legion.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;

    const std::size_t legionAt = run.output.find("Legion ");
    ASSERT_NE(legionAt, std::string::npos) << run.output;
    int number = 0, count = 0, task = 0;
    float cx = 0, cy = 0, radius = 0;
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + legionAt, "Legion %d: %d soldiers centre (%f, %f) radius %f task %d",
                    &number, &count, &cx, &cy, &radius, &task),
        6)
        << run.output.substr(legionAt, 120);
    EXPECT_EQ(count, 5);
    EXPECT_GT(radius, 1.0f);
    EXPECT_LT(std::hypot(cx - kGoalX, cy - kGoalY), radius) << "centre (" << cx << ", " << cy << ")";

    int soldiers = 0;
    for (std::size_t at = run.output.find("Soldier: soldier "); at != std::string::npos;
         at = run.output.find("Soldier: soldier", at + 1)) {
        int index = -1, legion = -1, hitPoints = 0, state = 0, cycles = 0;
        float x = 0, y = 0, z = 0, ground = 0, time = 0;
        char walking[16] = {};
        ASSERT_EQ(std::sscanf(
                      run.output.c_str() + at,
                      "Soldier: soldier %d of legion %d at (%f, %f, %f) ground %f %15s hit points %d walk %d "
                      "time %f cycles %d",
                      &index, &legion, &x, &y, &z, &ground, walking, &hitPoints, &state, &time, &cycles),
                  11)
            << run.output.substr(at, 160);
        ++soldiers;
        EXPECT_EQ(legion, number);
        EXPECT_NEAR(z, ground, 0.01f) << "soldier " << index << " stands on the ground";
        EXPECT_GT(cycles, 20) << "soldier " << index << " walked";
        EXPECT_EQ(hitPoints, 20);
    }
    EXPECT_EQ(soldiers, 5) << run.output;
}

}  // namespace
