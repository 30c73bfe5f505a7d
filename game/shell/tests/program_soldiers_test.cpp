// Soldiers in the running program: a legion of five ordered by
// "mission_unit" marches 300 m over terrain 1 in two columns behind its
// leader, each man on the ground's height, and ends with its centre on the
// goal; the lines at the mission's end show their walk cycles played, and a
// film recorded by the film key holds the five walking in their columns.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "film/stream/record_stream.h"
#include "shell/tests/app_test_support.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/film_unit_tracks.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

constexpr float kGoalX = 0.0f, kGoalY = 200.0f;
constexpr const char* kFilmKey = "20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n";

std::string FirstFilm(const std::string& folder) {
    if (!std::filesystem::exists(folder + "/FILM"))
        return {};
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/FILM")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    return {};
}

TEST(ProgramSoldiersTest, AnOrderedLegionMarchesToItsGoalOnTheGround) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TESTING::SCRATCH_FOLDER folder{"vexgame-soldiers"};
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    // The player's fighter waits on the ground while the film records.
    folder.Put(
        "legion.cfg",
        "mission_plane \"Fighter_One ground player\"\r\nmission_unit \"soldier-ge 0 -100 5 goto 0 200\"\r\n"
        "mission_unit \"MediumTank-ge 60 -300 goto 60 200\"\r\n");
    folder.Put("input.txt", std::string("# frame event\n") + kFilmKey);
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    // One second a frame: the march of 300 m takes some six minutes.
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=1000", "-framelimit=450", "-exec=legion.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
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

    // The film: five German riflemen, the leader ahead and two columns
    // 1.6 m either side behind him, all on the ground, walking the whole way.
    const std::map<int, APP_TEST::FILM_UNIT> film =
        APP_TEST::FilmUnits(FirstFilm(folder.Path()), FILM::UNIT_KIND::SOLDIER);
    ASSERT_EQ(film.size(), 5u) << "the film's soldiers";
    const std::array<float, 3> leaderStart = film.begin()->second.poses.front();
    for (const auto& [number, soldier] : film) {
        EXPECT_EQ(soldier.type, 30) << number;
        EXPECT_EQ(soldier.camp, 3) << number;
        ASSERT_GE(soldier.poses.size(), 3u) << number;
        const std::array<float, 3>& first = soldier.poses.front();
        const std::array<float, 3>& last = soldier.poses.back();
        EXPECT_GT(last[1] - first[1], 250.0f) << number << " walked";
        EXPECT_NEAR(first[2], 0.0f, 12.5f) << number << " on the ground (coarse heights)";
        if (number == film.begin()->first)
            continue;
        EXPECT_NEAR(std::fabs(first[0] - leaderStart[0]), 1.6f, 0.3f) << number << " in a column";
        EXPECT_LT(first[1], leaderStart[1] - 2.0f) << number << " behind the leader";
        EXPECT_NEAR(std::fabs(last[0] - kGoalX), 1.6f, 0.5f) << number << " still in his column";
    }

    // The German tank ordered beside them is filmed driving north to its goal.
    const std::map<int, APP_TEST::FILM_UNIT> tanks =
        APP_TEST::FilmUnits(FirstFilm(folder.Path()), FILM::UNIT_KIND::TANK);
    ASSERT_EQ(tanks.size(), 1u) << "the film's tanks";
    const APP_TEST::FILM_UNIT& tank = tanks.begin()->second;
    EXPECT_EQ(tank.type, 1);
    EXPECT_EQ(tank.camp, 3);
    ASSERT_GE(tank.poses.size(), 2u);
    EXPECT_NEAR(tank.poses.front()[0], 60.0f, 1.0f);
    EXPECT_GT(tank.poses.back()[1] - tank.poses.front()[1], 200.0f) << "it drove";
    EXPECT_NE(run.output.find("Unit: MediumTank at ("), std::string::npos) << run.output;
}

}  // namespace
