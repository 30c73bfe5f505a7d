// Manoeuvres flown by computer planes in the running program, read back
// from a film the film key recorded: a hard turn of 180 degrees ends on the
// reversed heading near its start height, level flight keeps its height, a
// dive pulls out high above the ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/tests/app_test_support.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/film_plane_tracks.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

using APP_TEST::FILM_PLANE;
using APP_TEST::Heading;
using SAMPLE = APP_TEST::FILM_SAMPLE;

// The player's plane and three computer planes under manoeuvre words, one
// run shared by the suite's tests in a process; the film key (Shift+R) at
// frame 20. The film's
// computer planes in order: the hard turn, the level flight, the dive.
class ProgramManeuversFilm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("ALSOFT_DRIVERS", "null", 0);
        folder = new TESTING::SCRATCH_FOLDER("vexgame-maneuvers-film");
        APP_TEST::CopyBuiltRunFiles(folder->Path());
        run = new APP_TEST::RUN(
            APP_TEST::RunWithFilmKey(folder->Path(), "pilot.cfg",
                                     "mission_plane \"Fighter_One air player\"\r\n"
                                     "mission_plane \"Fighter_One air hturn180 levelf\"\r\n"
                                     "mission_plane \"Fighter_One air levelf\"\r\n"
                                     "mission_plane \"Fighter_One air dive:H=-1 levelf\"\r\n",
                                     900));
        planes =
            new std::vector<FILM_PLANE>(APP_TEST::ComputerPlanesInFilm(APP_TEST::OnlyFilmIn(folder->Path())));
    }
    static void TearDownTestSuite() {
        delete planes;
        delete run;
        delete folder;
        planes = nullptr;
        run = nullptr;
        folder = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(run->exitCode, 0) << run->output;
        ASSERT_EQ(planes->size(), 3u) << run->output;
    }

    static TESTING::SCRATCH_FOLDER* folder;
    static APP_TEST::RUN* run;
    static std::vector<FILM_PLANE>* planes;
};

TESTING::SCRATCH_FOLDER* ProgramManeuversFilm::folder = nullptr;
APP_TEST::RUN* ProgramManeuversFilm::run = nullptr;
std::vector<FILM_PLANE>* ProgramManeuversFilm::planes = nullptr;

// Level flight keeps its height within 50 m. "dive" with the height left to
// it (H = -1) pulls out 300 m above the ground under it: its lowest point
// stays 250 m above terrain 1's highest ground (the hill's top, 160 m), after
// diving at least 300 m. One test, so that ctest's process per test runs
// the program once.
TEST_F(ProgramManeuversFilm, LevelFlightHoldsItsHeightAndTheDiveStaysHighAboveTheGround) {
    {
        SCOPED_TRACE("level flight");
        const std::vector<SAMPLE>& level = (*planes)[1].track;
        ASSERT_GT(level.size(), 100u);
        for (const SAMPLE& s : level) EXPECT_NEAR(s.position[2], level.front().position[2], 50.0f);
    }
    SCOPED_TRACE("dive");
    EXPECT_NE(run->output.find(" dive answer 0\n"), std::string::npos) << run->output;
    const std::vector<SAMPLE>& dive = (*planes)[2].track;
    ASSERT_GT(dive.size(), 100u);
    constexpr float kHighestGround = 160.0f;
    float lowest = dive.front().position[2];
    for (const SAMPLE& s : dive) lowest = std::min(lowest, s.position[2]);
    EXPECT_GT(lowest, kHighestGround + 250.0f);
    EXPECT_LT(lowest, dive.front().position[2] - 300.0f) << "never dived";
}

// The turn ends reversed (about 173 degrees, measured along the flight path)
// and climbs on the way, about 290 m here and on the test plane: its laws
// pull at the pitch rate of an 8 g turn while at the most capable pilot's
// 75 degrees of bank only 1 / cos 75 = 3.9 g stays level, and the flight
// model's pitch-angle-and-rate hold settles where its angle term balances the
// unmet rate, about 6 degrees above the wanted pitch (itself the default 5).
// That balance depends on the speed and the bank only, not on the type's
// data (FIGHTER1 pulls about 3.5 g at 130 m/s, short of its stall warning).
// Measured on the test plane (air-start speed / 140 m/s): +295 / +313 m; with
// ailerons tripled +206 / +253 m; with the level turn's rate target at 5
// degrees of pitch +151 / +177 m; only that rate at 0 degrees of pitch stays
// within 15 m. So the check holds the reversal and bounds the climb the laws
// give, and that the turn never sinks.
TEST_F(ProgramManeuversFilm, HardTurnEndsOnTheReversedHeadingAndClimbsNoMoreThanItsLawsGive) {
    const std::vector<SAMPLE>& turn = (*planes)[0].track;
    ASSERT_GT(turn.size(), 100u);
    const float reversal = std::remainder(Heading(turn.back()) - Heading(turn.front()), 2.0f * 3.1415927f);
    EXPECT_NEAR(std::fabs(reversal), 3.1415927f, 10.0f * 0.017453292f);
    const float start = turn.front().position[2];
    for (const SAMPLE& s : turn) EXPECT_GT(s.position[2], start - 100.0f);
    EXPECT_LT(turn.back().position[2], start + 350.0f);
}

}  // namespace
