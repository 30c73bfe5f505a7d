// The stall spin, a boot left and a hammerhead flown by three computer
// fighters in the running program, read back from the film the film key
// recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "film/replay/film_plane_track.h"
#include "film/stream/record_stream.h"
#include "shell/tests/app_test_support.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

// A plane's samples in its film (scene frame, third component up).
struct TOP_SAMPLE {
    std::array<float, 3> position, forward, up;
};
struct TOP_FILM_PLANE {
    bool player = false;
    std::vector<TOP_SAMPLE> track;
};

// The planes of the film in the order they first appear.
std::vector<TOP_FILM_PLANE> TopFiguresFilmPlanes(const std::string& bytes) {
    std::vector<TOP_FILM_PLANE> planes;
    std::map<int, FILM::PLANE_TRACK> tracks;
    std::map<int, std::size_t> index;
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(bytes))
        return planes;
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next()) {
        const int op = r[0];
        if (op == 12 && r.size() > 13) {
            const int number = r[2];
            if (index.count(number) == 0) {
                index[number] = planes.size();
                planes.push_back(TOP_FILM_PLANE{(r[3] & 0x80) != 0, {}});
            }
            GAME::UnpackPositionFine(r.data() + 4, tracks[number].position.data());
        } else if (op != 55 && op != 118 && r.size() > 1 && index.count(r[1]) != 0) {
            FILM::PLANE_TRACK& track = tracks[r[1]];
            if (FILM::ApplyPlaneTrackRecord(track, r, true, 0))
                planes[index[r[1]]].track.push_back(TOP_SAMPLE{track.position, track.forward, track.up});
        }
    }
    return planes;
}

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
        folder.Put("figures.cfg", config);
        folder.Put("input.txt", "# frame event\n20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n");
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        run = APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                                   {"-fixedframe=40", "-framelimit=" + std::to_string(frames),
                                    "-exec=figures.cfg", "/AI:TeamCombat"});
        unsetenv("VEXGAME_INPUT_SCRIPT");
        unsetenv("VEXGAME_DEBUG_LOG");
        std::vector<std::string> films;
        if (std::filesystem::exists(folder.Path() + "/FILM"))
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/FILM"))
                films.push_back(entry.path().string());
        if (films.size() != 1)
            return {};
        std::vector<TOP_FILM_PLANE> planes = TopFiguresFilmPlanes(APP_TEST::ReadFile(films[0]));
        planes.erase(
            std::remove_if(planes.begin(), planes.end(), [](const TOP_FILM_PLANE& p) { return p.player; }),
            planes.end());
        return planes;
    }

    APP_TEST::RUN run;
    TESTING::SCRATCH_FOLDER folder{"vexgame-top-figures-film"};
};

// The figures start from their words (the boot and the hammerhead after a
// down roll for speed) and fly their climbs and dives; the spin turns about
// twice round as it falls and ends level without touching the ground. (The
// full-power dives overrun the fighter's engine, whose loss makes the crew of
// the boot and the hammerhead bail out near the top: their exits are shown
// by the pilots' tests on the flight model without engine damage.)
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
    }

    // The spin: about two turns while falling, then level and upright.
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
