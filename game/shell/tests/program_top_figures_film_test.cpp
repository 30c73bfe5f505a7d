// The stall spin, a boot left and a hammerhead flown by three computer
// fighters in the running program, read back from the film the film key
// recorded.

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

using TOP_SAMPLE = APP_TEST::FILM_SAMPLE;
using TOP_FILM_PLANE = APP_TEST::FILM_PLANE;

float PitchDegrees(const TOP_SAMPLE& s) {
    return std::asin(std::clamp(s.forward[2], -1.0f, 1.0f)) / 0.017453292f;
}

// The heading in degrees, clockwise from north (scene y).
float HeadingDegrees(const TOP_SAMPLE& s) {
    return std::atan2(s.forward[0], s.forward[1]) / 0.017453292f;
}

float Turn(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

// The debug log's lines of the manoeuvres started and the planes placed.
std::string ManeuverLines(const std::string& output) {
    std::string lines;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = std::min(output.find('\n', at), output.size());
        const std::string line = output.substr(at, end - at);
        if (line.find("Plane manoeuvre") != std::string::npos ||
            line.find("Plane started") != std::string::npos)
            lines += "\n" + line;
        at = end + 1;
    }
    return lines;
}

class ProgramTopFiguresFilm : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        APP_TEST::CopyBuiltRunFiles(folder.Path());
    }

    // The player's plane and one computer fighter for each word list; the
    // film key (Shift+R) at frame 20.
    std::vector<TOP_FILM_PLANE> FlyAndFilm(const std::vector<std::string>& words, int frames) {
        std::string config = "mission_plane \"Fighter_One air player\"\r\n";
        for (const std::string& w : words) config += "mission_plane \"Fighter_One air " + w + "\"\r\n";
        run = APP_TEST::RunWithFilmKey(folder.Path(), "figures.cfg", config, frames);
        return APP_TEST::ComputerPlanesInFilm(APP_TEST::OnlyFilmIn(folder.Path()));
    }

    APP_TEST::RUN run;
    TESTING::SCRATCH_FOLDER folder{"vexgame-top-figures-film"};
};

// The figures start from their words (the boot and the hammerhead after a
// down roll for speed) and fly their climbs and dives: the boot leaves about
// a quarter turn to the left of the heading it pulled up on, the hammerhead
// reversed within 20 degrees; the spin turns about twice round as it falls
// and ends level; no plane touches the ground.
TEST_F(ProgramTopFiguresFilm, BootLeftHammerheadAndSpin) {
    const std::vector<TOP_FILM_PLANE> planes =
        FlyAndFilm({"droll bootl levelf", "droll hammer levelf", "spin:2 levelf"}, 3000);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* word : {"bootl", "hammer", "spin"})
        EXPECT_NE(run.output.find(std::string(" ") + word + " answer 0\n"), std::string::npos)
            << word << ManeuverLines(run.output);
    ASSERT_EQ(planes.size(), 3u) << run.output;
    for (const TOP_FILM_PLANE& plane : planes) {
        ASSERT_GT(plane.track.size(), 1000u);
        for (const TOP_SAMPLE& s : plane.track)
            ASSERT_TRUE(std::isfinite(s.position[2]) && std::isfinite(s.forward[2]));
    }

    // The boot and the hammerhead: up on end, then down the other side.
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p == 0 ? "boot left" : "hammerhead");
        const std::vector<TOP_SAMPLE>& track = planes[p].track;
        std::size_t i = 0;
        while (i < track.size() && PitchDegrees(track[i]) < 80.0f) ++i;
        ASSERT_LT(i, track.size()) << "never climbed vertically";
        const float climbHeading = HeadingDegrees(track[i]);
        while (i < track.size() && PitchDegrees(track[i]) > -55.0f) ++i;
        ASSERT_LT(i, track.size()) << "never dived";
        // Over the top the nose points back the way it came, less the pivot.
        const float back = std::fabs(Turn(climbHeading, HeadingDegrees(track[i])));
        EXPECT_GT(back, 60.0f);
        // The entry: the heading where the pull out of the down roll's dive
        // passes 30 degrees up; the exit: the level flight at the film's end.
        std::size_t entry = 0;
        while (entry < track.size() && PitchDegrees(track[entry]) > -30.0f) ++entry;
        while (entry < track.size() && PitchDegrees(track[entry]) < 30.0f) ++entry;
        ASSERT_LT(entry, track.size());
        const float exit = Turn(HeadingDegrees(track[entry]), HeadingDegrees(track.back()));
        if (p == 0)
            EXPECT_NEAR(exit, -90.0f, 30.0f) << "a quarter turn to the left";
        else
            EXPECT_GT(std::fabs(exit), 160.0f) << "reversed";
        EXPECT_LT(std::fabs(PitchDegrees(track.back())), 10.0f);
        float lowest = track.front().position[2];
        for (const TOP_SAMPLE& s : track) lowest = std::min(lowest, s.position[2]);
        EXPECT_GT(lowest, 100.0f);
    }

    // The spin: about two turns while falling, then level and upright, clear
    // of the ground but below 800 m (the flat test world's check from 3,000 m
    // ends above it): the air start is at most 2,000 m above the ground;
    // team combat flies the intermediate model ("Physics = i"), where the
    // flight model never enters its spin state, so the figure's simple-model
    // laws gyrate the plane on full aileron and recover with half aileron
    // still into it; both passes are counted by about 1,150 m, the recovery
    // turns on for some 650 m more and the dive-out levels near 330 m (the
    // test plane from 2,000 m: 629 m). On the realistic model it levels near
    // 1,420 m, but its nearly vertical spin turns the film's heading only
    // about 100 degrees, and the boot and hammerhead miss their exits there.
    const std::vector<TOP_SAMPLE>& track = planes[2].track;
    float turned = 0.0f, top = track.front().position[2], lowest = top;
    for (std::size_t k = 1; k < track.size(); ++k) {
        turned += Turn(HeadingDegrees(track[k - 1]), HeadingDegrees(track[k]));
        lowest = std::min(lowest, track[k].position[2]);
    }
    const TOP_SAMPLE& last = track.back();
    EXPECT_GT(std::fabs(turned), 1.25f * 360.0f);
    EXPECT_LT(std::fabs(turned), 3.2f * 360.0f);
    EXPECT_LT(last.position[2], top - 500.0f);
    EXPECT_GT(lowest, 100.0f) << "the spin touched the ground";
    EXPECT_LT(std::fabs(PitchDegrees(last)), 10.0f);
    EXPECT_GT(last.up[2], 0.95f);
}

}  // namespace
