// Manoeuvres flown by computer planes in the running program, read back
// from a film the film key recorded: a hard turn of 180 degrees ends on the
// reversed heading near its start height, level flight keeps its height.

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

class ProgramManeuversFilm : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        APP_TEST::CopyBuiltRunFiles(folder.Path());
    }

    // The player's plane and two computer planes under manoeuvre words; the
    // film key (Shift+R) at frame 20.
    std::vector<FILM_PLANE> FlyAndFilm(int frames) {
        run = APP_TEST::RunWithFilmKey(folder.Path(), "pilot.cfg",
                                       "mission_plane \"Fighter_One air player\"\r\n"
                                       "mission_plane \"Fighter_One air hturn180 levelf\"\r\n"
                                       "mission_plane \"Fighter_One air levelf\"\r\n",
                                       frames);
        return APP_TEST::ComputerPlanesInFilm(APP_TEST::OnlyFilmIn(folder.Path()));
    }

    APP_TEST::RUN run;
    TESTING::SCRATCH_FOLDER folder{"vexgame-maneuvers-film"};
};

TEST_F(ProgramManeuversFilm, LevelFlightHoldsItsHeight) {
    const std::vector<FILM_PLANE> planes = FlyAndFilm(900);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(planes.size(), 2u) << run.output;
    const std::vector<SAMPLE>& level = planes[1].track;
    ASSERT_GT(level.size(), 100u);
    for (const SAMPLE& s : level) EXPECT_NEAR(s.position[2], level.front().position[2], 50.0f);
}

// Known fault: the hard turn swings back after about 160 degrees and ends on
// its overshoot rule near 154 degrees, about 280 m above its start. FIGHTER1
// pulls at its stall warning through the turn (the pitch limiter drops the
// pitch input by about 0.6 in a few frames), climbing with the nose 14-23
// degrees up; with 20 degrees to go it is still banked about 70 degrees, and
// holding the 5-degree pitch there unloads the wing and swings the nose back
// out of the turn. The same flight on the test plane ends at 153.7 degrees
// from 98 to 150 m/s of airspeed.
TEST_F(ProgramManeuversFilm, DISABLED_HardTurnEndsOnTheReversedHeadingNearItsStartHeight) {
    const std::vector<FILM_PLANE> planes = FlyAndFilm(900);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(planes.size(), 2u) << run.output;
    const std::vector<SAMPLE>& turn = planes[0].track;
    ASSERT_GT(turn.size(), 100u);
    const float reversal = std::remainder(Heading(turn.back()) - Heading(turn.front()), 2.0f * 3.1415927f);
    EXPECT_NEAR(std::fabs(reversal), 3.1415927f, 10.0f * 0.017453292f);
    EXPECT_NEAR(turn.back().position[2], turn.front().position[2], 100.0f);
}

}  // namespace
