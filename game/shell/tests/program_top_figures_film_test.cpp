// The stall spin, a boot left and a hammerhead flown by three computer
// fighters in the running program, read back from the film the film key
// recorded: the boot climbs vertically, pivots and leaves a quarter turn to
// the left of its entry, the hammerhead leaves reversed, and the spin's
// heading turns about twice round as it falls before it flies level, well
// above the ground.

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

TEST_F(ProgramTopFiguresFilm, BootLeftHammerheadAndSpin) {
    const std::vector<TOP_FILM_PLANE> planes = FlyAndFilm({"bootl", "hammer", "spin:2"}, 3000);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* word : {"bootl", "hammer", "spin"})
        EXPECT_NE(run.output.find(std::string(" ") + word + " answer 0\n"), std::string::npos) << word;
    ASSERT_EQ(planes.size(), 3u) << run.output;
    for (const TOP_FILM_PLANE& plane : planes) {
        ASSERT_GT(plane.track.size(), 1000u);
        for (const TOP_SAMPLE& s : plane.track) {
            ASSERT_TRUE(std::isfinite(s.position[2]) && std::isfinite(s.forward[2]));
            ASSERT_GT(s.position[2], 50.0f) << "touched the ground";
        }
    }
    const float bootEntry = HeadingDegrees(planes[0].track.front());
    const float hammerEntry = HeadingDegrees(planes[1].track.front());

    // The boot: vertical, then level again a quarter turn to the left.
    {
        const std::vector<TOP_SAMPLE>& track = planes[0].track;
        std::size_t i = 0;
        while (i < track.size() && PitchDegrees(track[i]) < 80.0f) ++i;
        ASSERT_LT(i, track.size()) << "the boot never climbed vertically";
        while (i < track.size() && PitchDegrees(track[i]) > -60.0f) ++i;
        ASSERT_LT(i, track.size()) << "the boot never dived";
        const TOP_SAMPLE& last = track.back();
        EXPECT_LT(std::fabs(PitchDegrees(last)), 15.0f);
        EXPECT_NEAR(Turn(bootEntry, HeadingDegrees(last)), -90.0f, 25.0f);
    }
    // The hammerhead: reversed within 20 degrees.
    {
        const TOP_SAMPLE& last = planes[1].track.back();
        EXPECT_LT(std::fabs(PitchDegrees(last)), 15.0f);
        EXPECT_LT(std::fabs(Turn(hammerEntry + 180.0f, HeadingDegrees(last))), 20.0f);
    }
    // The spin: about two turns while falling, then level above 800 m.
    {
        const std::vector<TOP_SAMPLE>& track = planes[2].track;
        float turned = 0.0f, top = track.front().position[2];
        for (std::size_t k = 1; k < track.size(); ++k)
            turned += Turn(HeadingDegrees(track[k - 1]), HeadingDegrees(track[k]));
        const TOP_SAMPLE& last = track.back();
        EXPECT_GT(std::fabs(turned), 1.5f * 360.0f);
        EXPECT_LT(std::fabs(turned), 3.2f * 360.0f);
        EXPECT_LT(last.position[2], top - 100.0f);
        EXPECT_GT(last.position[2], 800.0f);
        EXPECT_LT(std::fabs(PitchDegrees(last)), 15.0f);
        EXPECT_GT(last.up[2], 0.9f);
    }
}

}  // namespace
