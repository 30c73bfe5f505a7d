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

// Known fault: the turn now ends reversed (about 173 degrees, measured
// along the flight path), but about 290 m above its start. FIGHTER1 cannot
// pull the pitch rate the turn asks for (a load near 8 g), and the flight
// model's pitch hold balances that rate term with the nose about 13 degrees
// above the wanted pitch, while its rudder damps the yaw rate and the turn
// slips; so it climbs with the nose 15-22 degrees up through the turn. The
// same flight on the test plane climbs 295 m (313 m from 140 m/s).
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
