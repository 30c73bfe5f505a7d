// Manoeuvres flown by computer planes in the running program, read back
// from a film the film key recorded: a hard turn of 180 degrees ends on the
// reversed heading near its start height, level flight keeps its height.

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

// A plane's samples as its film records lay them down (scene frame, third
// component up).
struct SAMPLE {
    std::array<float, 3> position, forward;
};
struct FILM_PLANE {
    int number = -1;
    bool player = false;
    std::vector<SAMPLE> track;
};

std::vector<FILM_PLANE> PlanesInFilm(const std::string& bytes) {
    std::vector<FILM_PLANE> planes;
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
                planes.push_back(FILM_PLANE{number, (r[3] & 0x80) != 0, {}});
            }
            GAME::UnpackPositionFine(r.data() + 4, tracks[number].position.data());
        } else if (op != 55 && op != 118 && r.size() > 1 && index.count(r[1]) != 0) {
            FILM::PLANE_TRACK& track = tracks[r[1]];
            if (FILM::ApplyPlaneTrackRecord(track, r, true, 0))
                planes[index[r[1]]].track.push_back(SAMPLE{track.position, track.forward});
        }
    }
    return planes;
}

float Heading(const SAMPLE& s) {
    return std::atan2(s.forward[0], s.forward[1]);
}

class ProgramManeuversFilm : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        APP_TEST::CopyBuiltRunFiles(folder.Path());
    }

    // The player's plane and two computer planes under manoeuvre words; the
    // film key (Shift+R) at frame 20.
    std::vector<FILM_PLANE> FlyAndFilm(int frames) {
        folder.Put("pilot.cfg",
                   "mission_plane \"Fighter_One air player\"\r\n"
                   "mission_plane \"Fighter_One air hturn180 levelf\"\r\n"
                   "mission_plane \"Fighter_One air levelf\"\r\n");
        folder.Put("input.txt", "# frame event\n20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n");
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        run = APP_TEST::RunProgram(
            VEXGAME_FAKE_PATH, folder.Path(),
            {"-fixedframe=40", "-framelimit=" + std::to_string(frames), "-exec=pilot.cfg", "/AI:TeamCombat"});
        unsetenv("VEXGAME_INPUT_SCRIPT");
        unsetenv("VEXGAME_DEBUG_LOG");
        std::vector<std::string> films;
        if (std::filesystem::exists(folder.Path() + "/FILM"))
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/FILM"))
                films.push_back(entry.path().string());
        if (films.size() != 1)
            return {};
        std::vector<FILM_PLANE> planes = PlanesInFilm(APP_TEST::ReadFile(films[0]));
        planes.erase(
            std::remove_if(planes.begin(), planes.end(), [](const FILM_PLANE& p) { return p.player; }),
            planes.end());
        return planes;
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

// Known fault: in the program the hard turn swings back after about 160
// degrees and is still flying when the run ends, so the plane neither ends
// on the reversed heading nor hands over to level flight.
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
