// Films of the whole program (vexgame on the recording renderer, headless on
// fixed frame times) hold the player: the player's plane recorded every
// frame along the flight the state probe saw, the player's parachutist as
// number 0 with record 11 saying so, and a film played in a second run
// shows the replayed plane following the recorded flight.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "film/replay/film_plane_track.h"
#include "film/stream/record_stream.h"
#include "probe_lines.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

using POINT = std::array<double, 3>;

// The player's fighter in the air beside a crippled computer fighter; the
// film key (Shift+R) at frame 20, in the outside view (F7 at frame 10).
constexpr const char* kFlight =
    "mission_plane \"Fighter_One air player\"\r\nmission_plane \"Fighter_One air crippled\"\r\n";
constexpr const char* kFilmKeys =
    "10 key 64\n11 keyup 64\n20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n";

using APP_TEST::ReadFile;

// The numbers of a probe line's array field.
bool ArrayField(const std::string& line, const std::string& name, POINT& out) {
    const std::size_t at = line.find("\"" + name + "\":[");
    if (at == std::string::npos)
        return false;
    const char* p = line.c_str() + at + name.size() + 4;
    for (double& value : out) {
        char* end = nullptr;
        value = std::strtod(p, &end);
        p = end + 1;
    }
    return true;
}

// The field of the probe's lines that hold every piece, in their order.
std::vector<POINT> Points(const std::string& probe, const std::vector<std::string>& pieces,
                          const std::string& field) {
    std::vector<POINT> points;
    std::istringstream lines(probe);
    for (std::string line; std::getline(lines, line);) {
        bool all = true;
        for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
        if (POINT point; all && ArrayField(line, field, point))
            points.push_back(point);
    }
    return points;
}

// A whole-number field of the probe's lines of a kind, in their order.
std::vector<int> WholeFields(const std::string& probe, const std::string& kind, const std::string& field) {
    std::vector<int> values;
    std::istringstream lines(probe);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("\"" + field + "\":");
        if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos && at != std::string::npos)
            values.push_back(std::atoi(line.c_str() + at + field.size() + 3));
    }
    return values;
}

double Distance(const POINT& a, const POINT& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// How far the point lies from the path through the points (segments between
// neighbours).
double DistanceFromPath(const POINT& p, const std::vector<POINT>& path) {
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const POINT& a = path[i];
        const POINT& b = path[i + 1];
        double along = 0.0, length = 0.0;
        for (int k = 0; k < 3; ++k) {
            along += (p[k] - a[k]) * (b[k] - a[k]);
            length += (b[k] - a[k]) * (b[k] - a[k]);
        }
        const double t = length > 0.0 ? std::fmax(0.0, std::fmin(1.0, along / length)) : 0.0;
        const POINT on{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
        nearest = std::fmin(nearest, Distance(p, on));
    }
    return nearest;
}

// What a film says of the player: read straight from its record stream.
struct PLAYER_IN_FILM {
    std::vector<int> rec11;             // record 11's values, in order
    int planeNumber = -1;               // the plane born with the player's bit
    std::vector<POINT> track;           // the player's plane after each of its position records
    int ticks = 0;                      // ticks after the player's birth
    int ticksWithoutPosition = 0;       // of those, ticks that moved it by no record
    std::vector<int> parachuterBirths;  // the numbers of record 55 met the first time
    bool parachuterFirst = false;       // a parachuter was the first object born after record 11
};

PLAYER_IN_FILM ReadPlayer(const std::string& bytes) {
    PLAYER_IN_FILM film;
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(bytes))
        return film;
    FILM::PLANE_TRACK track;
    bool seenBirthAfter11 = false, positionThisTick = true;
    std::vector<bool> parachuters(255, false);
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next()) {
        const int op = r[0];
        if (op == 11 && r.size() >= 2) {
            film.rec11.push_back(r[1]);
            seenBirthAfter11 = false;
        } else if (op == 12 && r.size() > 13 && film.planeNumber < 0 && (r[3] & 0x80) != 0) {
            film.planeNumber = r[2];
            // The state records move the plane on from where it was born.
            GAME::UnpackPositionFine(r.data() + 4, track.position.data());
            seenBirthAfter11 = true;
        } else if (op == 12 || op == 55) {
            if (op == 55 && r.size() > 2 && !parachuters[r[2]]) {
                parachuters[r[2]] = true;
                film.parachuterBirths.push_back(r[2]);
                film.parachuterFirst = film.parachuterFirst || !seenBirthAfter11;
            }
            seenBirthAfter11 = true;
        } else if (op == 1 && film.planeNumber >= 0) {
            ++film.ticks;
            film.ticksWithoutPosition += positionThisTick ? 0 : 1;
            positionThisTick = false;
        } else if (r.size() > 1 && r[1] == film.planeNumber && film.planeNumber >= 0 && op != 12 &&
                   op != 55 && FILM::ApplyPlaneTrackRecord(track, r, true, 0) && op != 118) {
            film.track.push_back({track.position[0], track.position[1], track.position[2]});
            positionThisTick = true;
        }
    }
    return film;
}

class FilmProgram : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        APP_TEST::CopyBuiltRunFiles(folder.Path());
    }

    // The scenario's run fed the input script's events; false when it failed.
    APP_TEST::RUN Run(const std::string& script, const std::string& input, int frames,
                      const std::vector<std::string>& more) {
        folder.Put("scenario.cfg", script);
        folder.Put("input.txt", "# frame event\n" + input);
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        std::vector<std::string> arguments{"-fixedframe=40", "-framelimit=" + std::to_string(frames),
                                           "-exec=scenario.cfg"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const APP_TEST::RUN run = APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(), arguments);
        unsetenv("VEXGAME_INPUT_SCRIPT");
        return run;
    }

    // The films the run left, by name.
    std::vector<std::string> Films() const {
        std::vector<std::string> films;
        if (std::filesystem::exists(folder.Path() + "/FILM"))
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/FILM"))
                films.push_back(entry.path().filename().string());
        std::sort(films.begin(), films.end());
        return films;
    }

    static std::string ProbeEveryFrame(int from, int to, const char* file) {
        std::string lines;
        for (int frame = from; frame <= to; ++frame)
            lines += "testbed_at \"" + std::to_string(frame) + " testbed_probe " + file + "\"\r\n";
        return lines;
    }

    TESTING::SCRATCH_FOLDER folder{"vexgame-film"};
};

// The film of a flight holds the player's plane from its birth on: a
// position record on every tick, each on the flight the probe saw frame by
// frame (within the packing's precision: the film's deltas are whole
// centimetres), from where the recording started to where it ended.
TEST_F(FilmProgram, ThePlayersPlaneIsRecordedAlongItsFlight) {
    const APP_TEST::RUN run = Run(std::string(kFlight) + ProbeEveryFrame(18, 125, "flight.jsonl"), kFilmKeys,
                                  122, {"/AI:TeamCombat"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> films = Films();
    ASSERT_EQ(films.size(), 1u) << run.output;
    const PLAYER_IN_FILM film = ReadPlayer(ReadFile(folder.Path() + "/FILM/" + films[0]));
    EXPECT_EQ(film.rec11, std::vector<int>{1});
    ASSERT_GE(film.planeNumber, 0);
    EXPECT_GT(film.ticks, 40);
    EXPECT_EQ(film.ticksWithoutPosition, 0);
    const std::vector<POINT> flight = Points(ReadFile(folder.Path() + "/flight.jsonl"),
                                             {"\"kind\":\"plane\"", "\"player\":true"}, "position");
    ASSERT_GT(flight.size(), 90u);
    ASSERT_GT(film.track.size(), 40u);
    // Not at the origin, where the film used to keep the player.
    EXPECT_GT(Distance(film.track.front(), {0, 0, 0}), 1000.0);
    // The film's records fall between the frames' ends the probe saw (the
    // plane flies about 4.4 m a frame).
    for (const POINT& recorded : film.track)
        EXPECT_LT(DistanceFromPath(recorded, flight), 0.5)
            << recorded[0] << " " << recorded[1] << " " << recorded[2];
    // The recording starts at the film key and follows the flight to its end.
    EXPECT_LT(Distance(film.track.front(), flight[2]), 10.0);
    EXPECT_LT(Distance(film.track.back(), flight.back()), 10.0);
}

// The crew of the player's crippled fighter bails out while a film records
// (Shift+R at frame 20): the player's parachutist is born as number 0. A
// second film started under the canopy (Shift+R twice, frames 160 and 165)
// says record 11 = 0 and opens with the parachutist, number 0 again.
TEST_F(FilmProgram, ThePlayersParachutistIsNumberZero) {
    const APP_TEST::RUN run = Run("mission_plane \"Fighter_One air player crippled\"\r\n",
                                  "20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n"
                                  "160 key 225\n161 key 21\n162 keyup 21\n163 keyup 225\n"
                                  "165 key 225\n166 key 21\n167 keyup 21\n168 keyup 225\n",
                                  200, {"/AI:TeamCombat"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> films = Films();
    ASSERT_EQ(films.size(), 2u) << run.output;
    // The second one is named for the parachutist.
    const std::string& underCanopy = films[0].find("Para") != std::string::npos ? films[0] : films[1];
    const std::string& inPlane = &underCanopy == &films[0] ? films[1] : films[0];
    EXPECT_NE(underCanopy.find("Para"), std::string::npos) << underCanopy;

    const PLAYER_IN_FILM first = ReadPlayer(ReadFile(folder.Path() + "/FILM/" + inPlane));
    EXPECT_EQ(first.rec11, std::vector<int>{1});
    ASSERT_FALSE(first.parachuterBirths.empty()) << run.output;
    EXPECT_EQ(first.parachuterBirths[0], 0);

    const PLAYER_IN_FILM second = ReadPlayer(ReadFile(folder.Path() + "/FILM/" + underCanopy));
    EXPECT_EQ(second.rec11, std::vector<int>{0});
    ASSERT_FALSE(second.parachuterBirths.empty());
    EXPECT_EQ(second.parachuterBirths[0], 0);
    EXPECT_TRUE(second.parachuterFirst);
}

// A film played in a second run shows the replayed plane: the view's target
// is drawn on the flight the first run's probe saw, and moves along it; the
// viewer's next-object key steps the view through the film's planes and
// parachutists, and the cockpit view looks from the plane.
TEST_F(FilmProgram, ThePlayedFilmsPlaneFollowsTheRecordedFlight) {
    const APP_TEST::RUN recorded = Run(std::string(kFlight) + ProbeEveryFrame(18, 125, "flight.jsonl"),
                                       kFilmKeys, 122, {"/AI:TeamCombat"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::vector<std::string> films = Films();
    ASSERT_EQ(films.size(), 1u) << recorded.output;
    // The viewer's keys: V the own view at frame 40, N the next film object
    // at 45 (the crippled plane), 52 (its pilot under his canopy) and 58
    // (round to the player's plane), Ctrl+F4 the cockpit view at 62; after
    // the probes F3 view mode 1 at 71, Ctrl+R the heading display at 73,
    // Alt+A the information level 2 at 77 and Esc out at 82.
    const APP_TEST::RUN played =
        Run(ProbeEveryFrame(30, 70, "played.jsonl"),
            "40 key 25\n41 keyup 25\n45 key 17\n46 keyup 17\n52 key 17\n53 keyup 17\n58 key 17\n59 keyup 17\n"
            "62 key 224\n63 key 61\n64 keyup 61\n65 keyup 224\n"
            "71 key 60\n72 keyup 60\n73 key 224\n74 key 21\n75 keyup 21\n76 keyup 224\n"
            "77 key 226\n78 key 4\n79 keyup 4\n80 keyup 226\n82 key 41\n83 keyup 41\n",
            86, {films[0]});
    ASSERT_EQ(played.exitCode, 0) << played.output;

    const std::vector<POINT> flight = Points(ReadFile(folder.Path() + "/flight.jsonl"),
                                             {"\"kind\":\"plane\"", "\"player\":true"}, "position");
    const std::vector<POINT> other = Points(ReadFile(folder.Path() + "/flight.jsonl"),
                                            {"\"kind\":\"plane\"", "\"player\":false"}, "position");
    const std::string probe = ReadFile(folder.Path() + "/played.jsonl");
    const std::vector<POINT> shown = Points(probe, {"\"kind\":\"view\""}, "target");
    const std::vector<POINT> camera = Points(probe, {"\"kind\":\"view\""}, "camera");
    ASSERT_EQ(shown.size(), 41u) << played.output;
    ASSERT_EQ(camera.size(), 41u);
    const auto at = [&](const std::vector<POINT>& points, int frame) { return points[frame - 30]; };
    // Between records the replayed plane flies on at its velocity in whole
    // metres a second, so it may stray a little from the recorded path.
    for (int frame = 30; frame < 45; ++frame)
        EXPECT_LT(DistanceFromPath(at(shown, frame), flight), 2.0) << frame;
    // It flies: 15 frames of 40 ms at about 110 m/s.
    EXPECT_GT(Distance(at(shown, 30), at(shown, 44)), 50.0);
    // N moves the view to the other film plane, its parachutist, then back
    // to the player's plane.
    for (int frame = 47; frame < 52; ++frame) {
        EXPECT_LT(DistanceFromPath(at(shown, frame), other), 2.0) << frame;
        EXPECT_GT(DistanceFromPath(at(shown, frame), flight), 10.0) << frame;
    }
    for (int frame = 54; frame < 58; ++frame) {
        EXPECT_GT(DistanceFromPath(at(shown, frame), other), 10.0) << frame;
        EXPECT_GT(DistanceFromPath(at(shown, frame), flight), 10.0) << frame;
    }
    for (int frame = 60; frame <= 70; ++frame)
        EXPECT_LT(DistanceFromPath(at(shown, frame), flight), 2.0) << frame;
    // The cockpit view of the player's film plane shows the film's cockpit
    // of its type around the pilot's eye: the camera sits in the plane.
    const std::vector<int> modes = WholeFields(probe, "view", "mode");
    ASSERT_EQ(modes.size(), 41u);
    EXPECT_NE(modes[44 - 30], 1) << "the film's recorded outside view";
    for (int frame = 66; frame <= 70; ++frame) {
        EXPECT_EQ(modes[frame - 30], 2) << frame;
        EXPECT_LT(Distance(at(camera, frame), at(shown, frame)), 5.0) << frame;
    }
    // The overlays of the viewed plane: its heading from frame 74 on, its
    // flight data from 78 on.
    std::smatch overlays;
    ASSERT_TRUE(
        std::regex_search(played.output, overlays,
                          std::regex("information drawn in ([0-9]+) frames; heading drawn in ([0-9]+) "
                                     "frames, last \"([0-9]{3})\"")))
        << played.output;
    EXPECT_GE(std::stoi(overlays[1]), 4) << overlays[0];
    EXPECT_GE(std::stoi(overlays[2]), 8) << overlays[0];
}

}  // namespace
