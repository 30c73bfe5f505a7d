// A computer fighter flying a loop and then a full roll in the running
// program, read back from the film the film key recorded: the loop's nose
// passes the vertical and the inverted and comes back level, the roll then
// banks the plane through inverted, and the plane ends upright and high.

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
using SAMPLE = APP_TEST::FILM_SAMPLE;

float Pitch(const SAMPLE& s) {
    return std::asin(std::clamp(s.forward[2], -1.0f, 1.0f)) / 0.017453292f;
}

class ProgramFiguresFilm : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        APP_TEST::CopyBuiltRunFiles(folder.Path());
    }

    // The player's plane and a computer fighter under the figure words; the
    // film key (Shift+R) at frame 20.
    std::vector<FILM_PLANE> FlyAndFilm(const std::string& words, int frames) {
        run = APP_TEST::RunWithFilmKey(folder.Path(), "figures.cfg",
                                       "mission_plane \"Fighter_One air player\"\r\n"
                                       "mission_plane \"Fighter_One air " +
                                           words + "\"\r\n",
                                       frames);
        return APP_TEST::ComputerPlanesInFilm(APP_TEST::OnlyFilmIn(folder.Path()));
    }

    APP_TEST::RUN run;
    TESTING::SCRATCH_FOLDER folder{"vexgame-figures-film"};
};

// The wing's lean: the angle of the right wing below the horizon, from the
// nose and the up axis.
float Bank(const SAMPLE& s) {
    const std::array<float, 3>& f = s.forward;
    const std::array<float, 3>& u = s.up;
    const float rightZ = f[0] * u[1] - f[1] * u[0];
    return std::atan2(-rightZ, u[2]) / 0.017453292f;
}

// The air start is too slow for the loop's check (2.8 x stall speed): a
// down roll dives for speed first; after the roll three climbs and level
// flight bring the plane back above 1000 m.
TEST_F(ProgramFiguresFilm, LoopThenFullRoll) {
    const std::vector<FILM_PLANE> planes = FlyAndFilm("droll loop froll climb climb climb levelf", 2400);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* word : {"droll", "loop", "froll"})
        EXPECT_NE(run.output.find(std::string(" ") + word + " answer 0\n"), std::string::npos) << word;
    ASSERT_EQ(planes.size(), 1u) << run.output;
    const std::vector<SAMPLE>& track = planes[0].track;
    ASSERT_GT(track.size(), 1000u);
    for (const SAMPLE& s : track)
        ASSERT_TRUE(std::isfinite(s.position[2]) && std::isfinite(s.forward[2]) && std::isfinite(s.up[2]));

    // The loop: pulled through the vertical, over the top inverted, down
    // through the vertical and level again, upright.
    std::size_t i = 0;
    auto next = [&](auto holds) {
        while (i < track.size() && !holds(track[i])) ++i;
        return i < track.size();
    };
    ASSERT_TRUE(next([](const SAMPLE& s) { return s.up[2] > 0.9f && std::fabs(Pitch(s)) < 20.0f; }));
    ASSERT_TRUE(next([](const SAMPLE& s) { return Pitch(s) > 80.0f; })) << "never vertical";
    ASSERT_TRUE(next([](const SAMPLE& s) { return s.up[2] < -0.9f && std::fabs(Pitch(s)) < 15.0f; }))
        << "never inverted over the top";
    ASSERT_TRUE(next([](const SAMPLE& s) { return Pitch(s) < -70.0f; })) << "never down the back";
    ASSERT_TRUE(next([](const SAMPLE& s) { return s.up[2] > 0.95f && std::fabs(Pitch(s)) < 10.0f; }))
        << "never level again";

    // The roll: the bank goes once round while the nose stays near the horizon.
    const std::size_t rollStart = i;
    float turned = 0.0f;
    for (std::size_t k = rollStart + 1; k < track.size() && std::fabs(turned) < 350.0f; ++k) {
        turned += std::remainder(Bank(track[k]) - Bank(track[k - 1]), 360.0f);
        EXPECT_LT(std::fabs(Pitch(track[k])), 35.0f) << k;
    }
    EXPECT_GE(std::fabs(turned), 350.0f);

    const SAMPLE& last = track.back();
    EXPECT_GT(last.up[2], 0.95f);
    EXPECT_GT(last.position[2], 1000.0f);
}

// A ship attack word takes the nearest hostile ship: with none in the world
// the bombed-up fighter's run has no target (8); a fighter without bombs
// is refused first (9).
TEST_F(ProgramFiguresFilm, ShipAttackWordsWantAShipAndBombs) {
    folder.Put("ships.cfg",
               "mission_plane \"Fighter_One air bombs bship\"\r\n"
               "mission_plane \"Fighter_One air bship\"\r\n");
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    run = APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                               {"-fixedframe=40", "-framelimit=30", "-exec=ships.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" bship answer 8\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" bship answer 9\n"), std::string::npos) << run.output;
}

}  // namespace
