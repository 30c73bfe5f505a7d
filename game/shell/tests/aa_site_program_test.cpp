// The terrain's light anti-aircraft site crewed by the computer units: with
// a hostile fighter ahead of the airbase's runway its gunner wakes within
// 10-15 s of the tick clock, turns its gun onto the plane and fires its
// shells into the mission; without a plane the site stays silent. Read from
// the state probe of a fixed-frame run, and from the film the film key
// (Shift+R) recorded in it, with its scene's siren sounding while the gun
// fires, live and in the played film, where the gun sounds at its muzzle
// and the sounds are heard from the film's camera. On OpenGL the site's model shows it:
// its barrels rest level, then stand raised towards the fighter with the
// muzzle fire at their ends in the frame of a shell.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "film/stream/record_stream.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/film_plane_tracks.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/later_archive.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kFrameMs = 40;
constexpr int kFrames = 600;  // 24 s of the fixed clock
constexpr int kLast = kFrames - 25;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The probe's line of the kind at the frame ("" when there is none).
std::string ProbeLine(const std::string& probe, int frame, const std::string& kind) {
    std::istringstream lines(probe);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"frame\":" + std::to_string(frame) + ",") != std::string::npos &&
            line.find("\"kind\":\"" + kind + "\"") != std::string::npos)
            return line;
    return {};
}

double Value(const std::string& line, const std::string& name) {
    const std::size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos)
        return std::nan("");
    return std::strtod(line.c_str() + at + name.size() + 3, nullptr);
}

using POINT = std::array<double, 3>;

// A probe line's "position" (NaN when it has none).
POINT Position(const std::string& line) {
    POINT out{std::nan(""), std::nan(""), std::nan("")};
    const std::size_t at = line.find("\"position\":[");
    if (at == std::string::npos)
        return out;
    const char* p = line.c_str() + at + 12;
    for (double& value : out) {
        char* end = nullptr;
        value = std::strtod(p, &end);
        p = end + 1;
    }
    return out;
}

// The position of the highest plane of the frame (the one in the air).
POINT HighestPlane(const std::string& probe, int frame) {
    POINT best{std::nan(""), std::nan(""), -1e30};
    std::istringstream lines(probe);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"frame\":" + std::to_string(frame) + ",") != std::string::npos &&
            line.find("\"kind\":\"plane\"") != std::string::npos && Position(line)[2] > best[2])
            best = Position(line);
    return best;
}

struct SITE_RUN {
    APP_TEST::RUN run;
    std::string probe;
    std::string film;      // the first film the run left ("" when none)
    APP_TEST::RUN played;  // the film played in a second run, when asked
    std::string playedProbe;
};

// The played film's frames, probed every 25th.
constexpr int kPlayedFrames = 400;

// The film key, Shift+R, at frame 20.
constexpr const char* kFilmKey = "20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n";

// A later archive whose team combat gives the light sites' crews the
// skill level given ("AAquality").
std::string CrewArchive(int quality) {
    const std::string source = ReadAll(std::string(OXLIN_DATA_SOURCE) + "/GameDefsAI/TeamCombat.cfg.txt") +
                               "\r\n[AI]\r\nAAquality = " + std::to_string(quality) + "\r\n";
    return APP_TEST::LaterArchiveWith("GameDefsAI/TeamCombat.cfg.txt", source);
}

// With film, the film key records the run (and with play the film is
// played in a second run); everyFrame probes each frame (to match shots
// to their frame), not every 25th; a crew of 0 or more plays the game with
// crews of that skill (else the team combat's own, 1).
SITE_RUN RunWith(const std::string& planes, bool film = false, bool everyFrame = false, bool play = false,
                 int crew = -1) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-aa-site");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    if (crew >= 0)
        folder.Put("Data01.all", CrewArchive(crew));
    std::string scenario = planes;
    for (int frame = 25; frame <= kFrames; frame += everyFrame ? 1 : 25)
        scenario += "testbed_at \"" + std::to_string(frame) + " testbed_probe probe.jsonl\"\r\n";
    folder.Put("aa.cfg", scenario);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    if (film) {
        folder.Put("input.txt", std::string("# frame event\n") + kFilmKey);
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    }
    SITE_RUN out;
    out.run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=" + std::to_string(kFrameMs),
                              "-framelimit=" + std::to_string(kFrames), "-exec=aa.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    out.probe = ReadAll(folder.Path() + "/probe.jsonl");
    const std::string name = APP_TEST::OnlyFilmNameIn(folder.Path());
    out.film = name.empty() ? std::string() : ReadAll(folder.Path() + "/FILM/" + name);
    if (play && !name.empty())
        out.played =
            APP_TEST::PlayFilmWithProbe(folder.Path(), name, kPlayedFrames, 25, out.playedProbe, kFrameMs);
    return out;
}

// What a film holds of one site's gun: its fire records (163-176 naming the
// site by its 16-bit number) and the directions they carry, in order.
struct SITE_FIRE {
    int fireRecords = 0;
    int fireBegins = 0;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> directions;  // elevation, azimuth bytes
};

SITE_FIRE ReadSiteFire(const std::string& film, int site) {
    SITE_FIRE fire;
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(film))
        return fire;
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next()) {
        const int op = r[0];
        const bool siteRecord =
            op == 163 || op == 164 || op == 165 || op == 169 || op == 170 || op == 171 || op == 175;
        if (!siteRecord || r.size() < 3 || (r[1] | (r[2] << 8)) != site)
            continue;
        ++fire.fireRecords;
        fire.fireBegins += op == 163 || op == 164 || op == 169 || op == 170 ? 1 : 0;
        if (r.size() >= 5)
            fire.directions.emplace_back(r[3], r[4]);
    }
    return fire;
}

// The film's siren records in order: 182 a scene's guns start, 183 they stop.
std::vector<int> SirenRecords(const std::string& film) {
    FILM::STREAM_READER reader;
    std::vector<int> opcodes;
    if (reader.OpenBytes(film))
        for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next())
            if (r[0] == 182 || r[0] == 183)
                opcodes.push_back(r[0]);
    return opcodes;
}

// The elevation's sine a direction's first byte holds (six bits of |s| x 63
// and 0x40 for a negative one).
double ElevationSine(std::uint8_t e) {
    const double size = (e & 0x3F) / 63.0;
    return (e & 0x40) != 0 ? -size : size;
}

// The run's crews are the best (skill 6): their shells hit the fighter,
// the hits noted at the mission's end as taken from no plane.
TEST(AaSiteProgram, TheSitesGunnerFiresAtAHostileFighterInReach) {
    const SITE_RUN r = RunWith("mission_plane \"Fighter_One air aarun\"\r\n", false, false, false, 6);
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    const std::string early = ProbeLine(r.probe, 100, "aaSite");
    const std::string late = ProbeLine(r.probe, kLast, "aaSite");
    ASSERT_FALSE(late.empty()) << r.probe;
    EXPECT_EQ(Value(early, "shells"), 0.0) << "the gunner sleeps its first 10 s" << early;
    EXPECT_GT(Value(late, "shells"), 0.0) << late << "\n"
                                          << ProbeLine(r.probe, kLast, "plane") << "\n"
                                          << ProbeLine(r.probe, 100, "plane");
    // The gun follows the plane: it turned from its rest and looks up at it.
    const std::string plane = ProbeLine(r.probe, kLast, "plane");
    ASSERT_FALSE(plane.empty()) << r.probe;
    EXPECT_GT(Value(late, "elevation"), 1.0) << late;
    EXPECT_NE(Value(late, "turn"), 0.0) << late;
    EXPECT_NE(r.run.output.find(" from nobody condition "), std::string::npos) << r.run.output;
}

// The film the player (on the ground at the airbase) recorded during the run
// holds the site's fire under its number, its aim moving as it follows the
// fighter on its run and ending where the probe saw the gun look last.
TEST(AaSiteProgram, TheFilmHoldsTheSitesFireWithItsAim) {
    const SITE_RUN r =
        RunWith("mission_plane \"Fighter_One ground player\"\r\nmission_plane \"Fighter_One air aarun\"\r\n",
                true, true, true);
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    ASSERT_FALSE(r.film.empty()) << "the film key recorded a film\n" << r.run.output;
    const std::string late = ProbeLine(r.probe, kLast, "aaSite");
    ASSERT_FALSE(late.empty()) << r.probe;
    const SITE_FIRE fire = ReadSiteFire(r.film, static_cast<int>(Value(late, "number")));
    EXPECT_GT(fire.fireBegins, 0) << "fire records " << fire.fireRecords << "\n" << late;
    ASSERT_FALSE(fire.directions.empty()) << "fire begins with its aim";
    // The frame of the first shell: the site's aim then, and the plane seen from the site.
    int first = 25;
    while (first < kFrames && Value(ProbeLine(r.probe, first, "aaSite"), "shells") == 0.0) ++first;
    ASSERT_LT(first, kFrames) << late;
    const std::string site = ProbeLine(r.probe, first, "aaSite");
    const double gunSine = std::sin(Value(site, "elevation") * 3.14159265358979 / 180.0);
    const double filmSine = ElevationSine(fire.directions.front().first);
    EXPECT_NEAR(filmSine, gunSine, 2.0 / 63.0) << site;
    const POINT from = Position(site), to = HighestPlane(r.probe, first);
    const double dx = to[0] - from[0], dy = to[1] - from[1], dz = to[2] - from[2];
    const double planeSine = dz / std::sqrt(dx * dx + dy * dy + dz * dz);
    EXPECT_GT(filmSine, 0.0) << "the gun looks up at the plane";
    EXPECT_NEAR(filmSine, planeSine, 0.15) << "the aim is on the plane (led, with its error)\n" << site;

    // The gunner's alarm sounds the scene's siren (its rise outlasts the
    // run's fast frames) and the film holds its start, record 182, and the
    // stop once the gunner lost the plane, record 183.
    int sounding = 0;
    for (int frame = 25; frame < kFrames; ++frame) {
        const std::string line = ProbeLine(r.probe, frame, "aaSite");
        sounding += Value(line, "sirenGuns") >= 1.0 && Value(line, "siren") != 0.0 ? 1 : 0;
    }
    EXPECT_GT(sounding, 0) << site;
    EXPECT_EQ(SirenRecords(r.film), (std::vector<int>{182, 183}));

    // Played, the film's world has the site (its header's ground rules)
    // and the film turns its gun as recorded, firing nothing live.
    ASSERT_EQ(r.played.exitCode, 0) << r.played.output;
    double highest = 0.0, playedSiren = 0.0;
    for (int frame = 25; frame <= kPlayedFrames; frame += 25) {
        const std::string played = ProbeLine(r.playedProbe, frame, "aaSite");
        ASSERT_FALSE(played.empty()) << frame << "\n" << r.playedProbe;
        EXPECT_EQ(Value(played, "shells"), 0.0) << played;
        highest = std::max(highest, Value(played, "elevation"));
        playedSiren = std::max(playedSiren, Value(played, "siren"));
    }
    EXPECT_GE(playedSiren, 4.0) << "record 182 sounds the siren in the film's world\n" << r.playedProbe;
    EXPECT_NE(
        r.played.output.find("Film site gun " + std::to_string(static_cast<int>(Value(late, "number")))),
        std::string::npos)
        << r.played.output;
    EXPECT_GT(highest, 10.0) << "the played site looks up at the plane\n" << r.playedProbe;
    // Its gun sounds at its muzzle as it fires, heard from the film's camera.
    EXPECT_NE(r.played.output.find("Film gun sound "), std::string::npos) << r.played.output;
    for (const int frame : {100, 300}) {
        const std::string view = ProbeLine(r.playedProbe, frame, "view");
        const std::string sound = ProbeLine(r.playedProbe, frame, "sound");
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(APP_TEST::Field(sound, "listener", axis), APP_TEST::Field(view, "camera", axis), 5.0)
                << frame << "\n"
                << sound << "\n"
                << view;
    }
}

TEST(AaSiteProgram, WithoutAPlaneTheSiteIsSilent) {
    const SITE_RUN r = RunWith("");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    const std::string late = ProbeLine(r.probe, kLast, "aaSite");
    ASSERT_FALSE(late.empty()) << r.probe;
    EXPECT_EQ(Value(late, "shells"), 0.0) << late;
    EXPECT_EQ(Value(late, "turn"), 0.0) << late;
}

// With the player's plane on the ground (no air target) the recorded film
// holds no fire of the site.
TEST(AaSiteProgram, WithoutAPlaneTheFilmHoldsNoSiteFire) {
    const SITE_RUN r = RunWith("mission_plane \"Fighter_One ground player\"\r\n", true);
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    ASSERT_FALSE(r.film.empty()) << r.run.output;
    const std::string late = ProbeLine(r.probe, kLast, "aaSite");
    ASSERT_FALSE(late.empty()) << r.probe;
    EXPECT_EQ(ReadSiteFire(r.film, static_cast<int>(Value(late, "number"))).fireRecords, 0);
}

// The site seen on OpenGL from beside the player's fighter on its spot
// (the external camera, F7, turned to look back at the plane, keypad 2,
// the site beyond it), its crews the best: at frame 250 the gun rests with
// its barrels level; at frame 350, in the frame of its third shell at the
// fighter passing to the north, they stand raised to the right with the
// muzzle fire's yellow at their ends. Both pictures are goldens.
class AaSitePicture : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    AaSitePicture() : GL_RUN_FOLDER_TEST("vexgame-aa-site-picture") {}
};

// Pixels of the shot (800 x 600) inside the box that the test accepts.
template <class ACCEPT>
int CountPixels(const TESTBED_TESTING::PICTURE& shot, int x0, int y0, int x1, int y1, const ACCEPT& accept) {
    int count = 0;
    for (int y = y0 * shot.height / 600; y < y1 * shot.height / 600; ++y)
        for (int x = x0 * shot.width / 800; x < x1 * shot.width / 800; ++x)
            count += accept(shot.At(x, y)) ? 1 : 0;
    return count;
}

TEST_F(AaSitePicture, TheSitesBarrelsRiseTowardsTheFighterAndItsMuzzleFireShowsAsItFires) {
    folder.Put("Data01.all", CrewArchive(6));
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\ntestbed_draws shots\r\n"
               "mission_plane \"Fighter_One ground player\"\r\nmission_plane \"Fighter_One air aarun\"\r\n"
               "testbed_at \"250 screenshot 1\"\r\ntestbed_at \"350 screenshot 1\"\r\n"
               "testbed_at \"350 testbed_probe probe.jsonl\"\r\n");
    folder.Put("input.txt", "# frame event\n10 key 64\n11 keyup 64\n30 key 90\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=351", "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" gun parts: 1 turning, 1 tilting, 1 muzzle fires\n"), std::string::npos)
        << run.output;
    const std::string site = ProbeLine(ReadAll(folder.Path() + "/probe.jsonl"), 350, "aaSite");
    EXPECT_EQ(Value(site, "shells"), 3.0) << site;
    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "aa-site-250", folder.Path() + "/ss000000.png"));
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "aa-site-350", folder.Path() + "/ss000001.png"));
    TESTBED_TESTING::PICTURE resting, firing;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(folder.Path() + "/ss000000.png", resting, &why)) << why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(folder.Path() + "/ss000001.png", firing, &why)) << why;
    // The raised barrels cross the box above the resting ones.
    const auto steel = [](const std::uint8_t* p) { return p[0] < 70 && p[1] < 70 && p[2] < 70; };
    EXPECT_EQ(CountPixels(resting, 265, 167, 290, 189, steel), 0);
    EXPECT_GT(CountPixels(firing, 265, 167, 290, 189, steel), 15);
    // The flame's yellow round the site, only while it fires.
    const auto flame = [](const std::uint8_t* p) {
        return p[0] > 180 && p[1] > 100 && p[2] < 140 && p[0] > p[2] + 60;
    };
    EXPECT_EQ(CountPixels(resting, 180, 127, 340, 247, flame), 0);
    EXPECT_GT(CountPixels(firing, 180, 127, 340, 247, flame), 12);
}

}  // namespace
