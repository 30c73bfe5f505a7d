// The program as a player sees it: vexgame headless on OpenGL (llvmpipe) on
// fixed frame times runs a scenario (a console script and an input script),
// takes its own screenshots at fixed frames, and each is compared with its
// golden picture (game/shell/tests/goldens, reduced to 200 x 150). A failure
// leaves the picture taken and the difference in the build folder
// (golden-failures); VEXGAME_UPDATE_GOLDENS=1 rewrites the goldens.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "film/stream/record_stream.h"
#include "platform/d8/gl_device.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/runway_take_off.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

// The player's fighter in the air, seen from the cockpit.
constexpr const char* kCockpitScript = "mission_plane \"Fighter_One air player\"\r\n";

struct SCENARIO {
    const char* name;
    std::string script;                // the console script run at the first frame ("" none)
    std::string input;                 // the input script's events ("" none)
    std::vector<int> shots;            // frames whose pictures are compared, in order
    bool aiHost = true;                // as the offline AI host's team combat
    std::vector<std::string> program;  // further arguments
};

class GoldenPictures : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    GoldenPictures() : GL_RUN_FOLDER_TEST("vexgame-golden") {}

    TESTBED_TESTING::GOLDEN_CHECK Check() const { return ShellGoldenCheck(); }

    // Runs the scenario on fixed frame times up to its last shot, drawing
    // only the frames near its shots.
    APP_TEST::RUN Run(const SCENARIO& scenario) {
        std::string script = "screenshot_ext png\r\ntestbed_draws shots\r\n" + scenario.script;
        for (int frame : scenario.shots)
            script += "testbed_at \"" + std::to_string(frame) + " screenshot 1\"\r\n";
        folder.Put("scenario.cfg", script);
        std::vector<std::string> arguments{"-fixedframe=40",
                                           "-framelimit=" + std::to_string(scenario.shots.back() + 1),
                                           "-exec=scenario.cfg"};
        if (scenario.aiHost)
            arguments.push_back("/AI:TeamCombat");
        arguments.insert(arguments.end(), scenario.program.begin(), scenario.program.end());
        if (!scenario.input.empty()) {
            folder.Put("input.txt", "# frame event\n" + scenario.input);
            setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        }
        const APP_TEST::RUN run = APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), arguments);
        unsetenv("VEXGAME_INPUT_SCRIPT");
        return run;
    }

    // The scenario's shots (the program numbers them ss000000.png on).
    std::string Shot(std::size_t index) const {
        char shot[32];
        std::snprintf(shot, sizeof shot, "/ss%06d.png", static_cast<int>(index));
        return folder.Path() + shot;
    }

    // The film played with the debug log on, its one shot at the frame
    // taken afresh.
    APP_TEST::RUN PlayWithLog(const char* name, const std::string& film, int frame,
                              const std::string& script = "") {
        for (std::size_t i = 0; std::filesystem::remove(Shot(i)); ++i) {
        }
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        const APP_TEST::RUN run = Run({name, script, "", {frame}, false, {film}});
        unsetenv("VEXGAME_DEBUG_LOG");
        return run;
    }

    // The scenario's shots against their goldens "<name>-<frame>". The
    // shots of an earlier run in the same folder go first: the program
    // numbers its shots on from the last one it finds.
    void ExpectGoldens(const SCENARIO& scenario) {
        for (std::size_t i = 0; std::filesystem::remove(Shot(i)); ++i) {
        }
        const APP_TEST::RUN run = Run(scenario);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        for (std::size_t i = 0; i < scenario.shots.size(); ++i) {
            const std::string name = std::string(scenario.name) + "-" + std::to_string(scenario.shots[i]);
            EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), name, Shot(i))) << run.output;
        }
    }

    // Records a film in one run of the script (Shift+R at frame 20, after
    // the input's own events); the film's name, "" (reported) when the run
    // left not exactly one.
    std::string RecordFilm(const std::string& script, const std::string& input,
                           const char* arena = "/AI:TeamCombat") {
        folder.Put("film.cfg", "testbed_draws off\r\n" + script);
        folder.Put("input.txt",
                   "# frame event\n" + input + "20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n");
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        const APP_TEST::RUN recorded = APP_TEST::RunProgram(
            VEXGAME_PATH, folder.Path(), {"-fixedframe=40", "-framelimit=200", "-exec=film.cfg", arena});
        unsetenv("VEXGAME_INPUT_SCRIPT");
        EXPECT_EQ(recorded.exitCode, 0) << recorded.output;
        std::vector<std::string> films;
        if (std::filesystem::exists(folder.Path() + "/FILM"))
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/FILM"))
                films.push_back(entry.path().filename().string());
        EXPECT_EQ(films.size(), 1u) << recorded.output;
        return films.size() == 1 ? films[0] : std::string();
    }

    // The sky line the scenario's probe wrote ("" when there is not one).
    std::string SkyProbeLine() const {
        const std::vector<std::string> lines =
            APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"), {"\"kind\":\"sky\""});
        EXPECT_EQ(lines.size(), 1u);
        return lines.empty() ? std::string() : lines[0];
    }
};

// The program's start: offline it enters the arena, whose frame is the first screen.
TEST_F(GoldenPictures, TheStart) {
    ExpectGoldens({"start", "", "", {20}, false, {}});
}

// The network's failure notice (no ticket, no server): its line in the
// notice colour, the Cancel caption on its button. The scripted input keeps
// it open, as a person who has not pressed the button yet.
TEST_F(GoldenPictures, TheFailureNotice) {
    ExpectGoldens({"notice", "", "200 move 1 1\n", {40}, false, {"/Net"}});
}

// Terrain 1's airfield from outside: the player's fighter standing on it,
// seen by the external camera (F7) that stays behind it.
TEST_F(GoldenPictures, TheAirfieldFromOutside) {
    ExpectGoldens({"airfield",
                   "mission_plane \"Fighter_One ground player\"\r\n",
                   "10 key 64\n11 keyup 64\n",
                   {60},
                   true,
                   {}});
}

// The mean difference of horizontally neighbouring pixels' channels over
// the rows [top, bottom): how much fine pattern a picture's band holds.
double NeighbourDifference(const TESTBED_TESTING::PICTURE& picture, int top, int bottom) {
    double sum = 0.0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x + 1 < picture.width; ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(picture.At(x + 1, y)[c] - picture.At(x, y)[c]);
    return sum / (3.0 * (picture.width - 1) * (bottom - top));
}

// Terrain 1's ground close up from the parked fighter's cockpit, the
// cockpit and the plane hidden: the eye a metre and a half over the apron,
// the runway beyond it and the grass past that. The apron's concrete
// detail lays its slab joints over the ground picture's smooth colour; the
// bottom rows' fine pattern is that detail (about 0.67 of 255 between
// neighbouring pixels with it, 0.14 with the renderer's filter colour off).
TEST_F(GoldenPictures, TheGroundCloseUpShowsItsDetailTexture) {
    const SCENARIO close{
        "ground-close",
        "mission_plane \"Fighter_One ground player\"\r\n"
        "testbed_at \"20 testbed_hide cockpit\"\r\ntestbed_at \"20 testbed_hide player\"\r\n",
        "",
        {30},
        true,
        {}};
    ExpectGoldens(close);
    TESTBED_TESTING::PICTURE shot;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(Shot(0), shot, &why)) << why;
    const int top = shot.height * 9 / 10;
    EXPECT_GT(NeighbourDifference(shot, top, shot.height), 0.35);
}

// The fighter lifting off terrain 1's runway (the runway take-off's program
// test), seen by the external camera (F7) behind it.
TEST_F(GoldenPictures, TheTakeOffFromTheRunway) {
    ExpectGoldens({"takeoff",
                   APP_TEST::kRunwayTakeOffScript,
                   std::string("10 key 64\n11 keyup 64\n") + APP_TEST::kRunwayTakeOffInput,
                   {APP_TEST::kRunwayLiftOffFrame},
                   true,
                   {}});
}

// The later types' names as the mission words give them and as their
// goldens' names carry them.
constexpr const char* kLaterTypes[] = {"Bomber_One", "Torpedo_One", "Transport_One"};

std::string GoldenName(const char* what, const std::string& type) {
    std::string name = std::string(what) + "-" + type;
    for (char& c : name) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Each later type parked on terrain 1's airfield, seen by the external
// camera behind it as the fighter is: the bomber with its turrets and
// nacelles, the torpedo bomber with its long canopy, the transport with its
// cargo door open.
TEST_F(GoldenPictures, EachTypeOnTheAirfieldFromOutside) {
    for (const char* type : kLaterTypes) {
        SCOPED_TRACE(type);
        const std::string golden = GoldenName("airfield", type);
        ExpectGoldens({golden.c_str(),
                       "mission_plane \"" + std::string(type) + " ground player\"\r\n",
                       "10 key 64\n11 keyup 64\n",
                       {60},
                       true,
                       {}});
    }
}

// Each later type's cockpit in level flight from its pilot's eye: the
// panel before the eye its cockpit description gives, the world ahead.
TEST_F(GoldenPictures, EachTypesCockpitInLevelFlight) {
    for (const char* type : kLaterTypes) {
        SCOPED_TRACE(type);
        const std::string golden = GoldenName("cockpit", type);
        ExpectGoldens({golden.c_str(),
                       "mission_plane \"" + std::string(type) + " air player\"\r\n",
                       "",
                       {60},
                       true,
                       {}});
    }
}

// The bomber's turret view: Shift+F3 takes the nose gunner's position and
// the slash key steps to the dorsal turret's, whose gunner looks astern over
// the tail along his twin guns with the gunner's line at the top right.
TEST_F(GoldenPictures, TheBombersDorsalTurretView) {
    ExpectGoldens({"turret-bomber-one",
                   "mission_plane \"Bomber_One air player gunners\"\r\n",
                   "10 key 225\n11 key 60\n12 keyup 60\n13 keyup 225\n20 key 56\n21 keyup 56\n",
                   {40},
                   true,
                   {}});
}

// Pixels of the box [left, right) x [top, bottom) whose every channel is
// below the level.
int DarkPixels(const TESTBED_TESTING::PICTURE& picture, int left, int right, int top, int bottom, int level) {
    int dark = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint8_t* p = picture.At(x, y);
            dark += p[0] < level && p[1] < level && p[2] < level ? 1 : 0;
        }
    return dark;
}

// The player's bomber from outside (F7, behind it), placed 100 m to the
// right of a hostile bomber and a little above it. Its computer gunners
// wake 10-15 s into the flight (a run of 80 frames at 40 ms ends before
// that), and the dorsal gunner turns his turret to the hostile on the left:
// at frame 60 the twin guns rest astern, hidden by the fin; at frame 400
// they stand out over the left side of the fuselage.
TEST_F(GoldenPictures, TheBombersDorsalTurretTurnedByItsGunnerFromOutside) {
    ExpectGoldens({"turret-outside",
                   "mission_plane \"Bomber_One air player\"\r\nmission_plane \"Bomber_One air target\"\r\n"
                   "testbed_at \"8 testbed_place -1900,-448,55,0\"\r\n",
                   "10 key 64\n11 keyup 64\n",
                   {60, 400},
                   true,
                   {}});
    TESTBED_TESTING::PICTURE resting, turned;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(Shot(0), resting, &why)) << why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(Shot(1), turned, &why)) << why;
    // The sky left of the turret (at 800 x 600), above the tail plane.
    const auto guns = [](const TESTBED_TESTING::PICTURE& p) {
        const int w = p.width, h = p.height;
        return DarkPixels(p, w * 330 / 800, w * 372 / 800, h * 240 / 600, h * 250 / 600, 110);
    };
    EXPECT_LT(guns(resting), 4);
    EXPECT_GT(guns(turned), 8);
}

// Level flight in the cockpit view: the panel with its dials and needles,
// the world ahead over it, the flight information text; none of the own
// plane's outside.
TEST_F(GoldenPictures, TheCockpitInLevelFlight) {
    ExpectGoldens({"cockpit", kCockpitScript, "", {60}, true, {}});
}

// A broken draw fails its golden: the same flight with the cockpit model
// hidden differs from the cockpit's golden picture, and the failure leaves
// the picture taken and the difference in the folder named for failures.
TEST_F(GoldenPictures, TheCockpitsGoldenCatchesAHiddenCockpitModel) {
    if (TESTBED_TESTING::UpdatingGoldens())
        GTEST_SKIP() << "the goldens are being written";
    const APP_TEST::RUN run = Run({"cockpit",
                                   std::string(kCockpitScript) + "testbed_at \"30 testbed_hide cockpit\"\r\n",
                                   "",
                                   {60},
                                   true,
                                   {}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    TESTBED_TESTING::GOLDEN_CHECK check = Check();
    check.failureFolder = folder.Path() + "/failures";
    EXPECT_FALSE(TESTBED_TESTING::MatchesGolden(check, "cockpit-60", Shot(0))) << run.output;
    EXPECT_TRUE(std::filesystem::exists(check.failureFolder + "/cockpit-60.actual.png"));
    EXPECT_TRUE(std::filesystem::exists(check.failureFolder + "/cockpit-60.difference.png"));
}

// The mean of each channel over the rows [top, bottom) of a picture.
std::array<double, 3> MeanColour(const TESTBED_TESTING::PICTURE& picture, int top, int bottom) {
    std::array<double, 3> sum{0, 0, 0};
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += picture.At(x, y)[c];
    const double count = static_cast<double>(picture.width) * (bottom - top);
    for (double& value : sum) value /= count;
    return sum;
}

// Pixels of the rows [top, bottom) whose every channel is above the level.
int BrightPixels(const TESTBED_TESTING::PICTURE& picture, int top, int bottom, int level) {
    int bright = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.At(x, y);
            bright += p[0] > level && p[1] > level && p[2] > level ? 1 : 0;
        }
    return bright;
}

// TeamCombat's layered deck (1500-2500) over the fighter flying below it:
// the top rows of the cockpit's frame are the deck's underside, a light
// grey in the lower cloud colour, where the night game's open sky is black.
TEST_F(GoldenPictures, TheDeckOverTheCockpitIsTheLowerCloudColour) {
    const APP_TEST::RUN run = Run({"cockpit", kCockpitScript, "", {60}, true, {}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "cockpit-60", Shot(0))) << run.output;
    TESTBED_TESTING::PICTURE shot;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(Shot(0), shot, &why)) << why;
    // Right of the information text.
    const std::array<double, 3> top = MeanColour(shot, 0, shot.height / 60);
    EXPECT_GT(top[0], 150.0);
    EXPECT_NEAR(top[0], top[1], 12.0);
    EXPECT_NEAR(top[1], top[2], 12.0);
    // The deck's tiling texture, placed by the camera-space position through
    // the stage's matrix, makes lighter and darker patches along the top row.
    int lightest = 0, darkest = 255;
    for (int x = shot.width / 2; x < shot.width; ++x) {
        lightest = std::max<int>(lightest, shot.At(x, 0)[0]);
        darkest = std::min<int>(darkest, shot.At(x, 0)[0]);
    }
    EXPECT_GT(lightest - darkest, 8);
}

// Above TeamCombat's deck (its top at 2500) the fighter put 200 above it
// sees the deck's top, the Up layer's model, below the horizon: light grey
// in the upper cloud colour with the deck's tiling patches, where below the
// deck the ground lies.
TEST_F(GoldenPictures, AboveTheDeckItsTopLiesBelowTheHorizon) {
    const APP_TEST::RUN run =
        Run({"deck-top",
             std::string(kCockpitScript) + "testbed_at \"8 testbed_place 0,0,1200,0\"\r\n",
             "",
             {20},
             true,
             {}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "deck-top-20", Shot(0))) << run.output;
    TESTBED_TESTING::PICTURE shot;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(Shot(0), shot, &why)) << why;
    const int bottom = shot.height - 1;
    const std::array<double, 3> deck = MeanColour(shot, shot.height * 9 / 10, bottom);
    EXPECT_GT(deck[0], 150.0);
    EXPECT_NEAR(deck[0], deck[1], 12.0);
    EXPECT_NEAR(deck[1], deck[2], 12.0);
    int lightest = 0, darkest = 255;
    for (int x = 0; x < shot.width; ++x) {
        lightest = std::max<int>(lightest, shot.At(x, bottom)[0]);
        darkest = std::min<int>(darkest, shot.At(x, bottom)[0]);
    }
    EXPECT_GT(lightest - darkest, 8);
}

// The night game (22:30, clear sky) at the same frame: stars shine above
// the horizon in a sky far darker than the day's under its deck, and the
// lit ground is clearly darker than by day.
TEST_F(GoldenPictures, TheNightHasStarsOverADarkerGround) {
    const APP_TEST::RUN run = Run({"cockpit-night", kCockpitScript, "", {60}, false, {"/AI:Night"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "cockpit-night-60", Shot(0))) << run.output;
    TESTBED_TESTING::PICTURE shot, night, day;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(Shot(0), shot, &why)) << why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(OXLIN_GOLDEN_FOLDER "/cockpit-night-60.png", night, &why)) << why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(OXLIN_GOLDEN_FOLDER "/cockpit-60.png", day, &why)) << why;
    // Between the information text and the horizon (rows 0.27 to 0.5), and
    // the ground below the horizon (rows 0.55 to 0.65).
    const auto rows = [](const TESTBED_TESTING::PICTURE& p, double from) {
        return static_cast<int>(from * p.height);
    };
    EXPECT_GE(BrightPixels(shot, rows(shot, 0.27), rows(shot, 0.5), 110), 3);
    // The day's sky there is lit in the colour of the hour, the night's dark
    // round its stars.
    const auto skyLight = [&](const TESTBED_TESTING::PICTURE& p) {
        const std::array<double, 3> c = MeanColour(p, rows(p, 0.27), rows(p, 0.5));
        return c[0] + c[1] + c[2];
    };
    EXPECT_LT(skyLight(night), skyLight(day) * 0.6);
    const auto brightness = [&](const TESTBED_TESTING::PICTURE& p) {
        const std::array<double, 3> c = MeanColour(p, rows(p, 0.55), rows(p, 0.65));
        return c[0] + c[1] + c[2];
    };
    EXPECT_LT(brightness(night), brightness(day) * 0.7);
}

// The cumulus game: the field's clouds stand over the fighter within its
// first hundred frames, and a second run shows the same sky (every
// computer derives the same clouds from clock and place).
TEST_F(GoldenPictures, TheCumulusFieldIsTheSameOnEveryRun) {
    const SCENARIO cumulus{"cumulus", kCockpitScript, "", {100}, false, {"/AI:Cumulus"}};
    ExpectGoldens(cumulus);
    ExpectGoldens(cumulus);
    TESTBED_TESTING::PICTURE shot;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(Shot(0), shot, &why)) << why;
    // Above the horizon, right of the information text, the day's open sky
    // is blue (its red channel near 145): the clouds are the whiter pixels
    // there. The fog fades toward the haze, so the far clouds stay light.
    int light = 0;
    for (int y = 0; y < shot.height / 2; ++y)
        for (int x = shot.width / 2; x < shot.width; ++x) light += shot.At(x, y)[0] > 170 ? 1 : 0;
    EXPECT_GT(light, 500);
    // The horizon haze: just above the horizon the sky turns toward the
    // haze colour, far whiter than the open sky higher up.
    const auto rows = [&shot](double from) { return static_cast<int>(from * shot.height); };
    const std::array<double, 3> haze = MeanColour(shot, rows(0.48), rows(0.5));
    const std::array<double, 3> sky = MeanColour(shot, rows(0.28), rows(0.3));
    EXPECT_GT(haze[0], sky[0] + 40.0);
    EXPECT_GT(sky[2], sky[0] + 60.0);  // the day's sky is blue
}

// The outside view (F7) with the on-screen instruments (Ctrl+1 twice: the
// altimeter, then the variometer in the first slot) and the information text.
TEST_F(GoldenPictures, TheOutsideViewWithItsInstruments) {
    ExpectGoldens({"outside",
                   kCockpitScript,
                   "10 key 64\n11 keyup 64\n20 key 224\n21 key 30\n22 keyup 30\n25 key 30\n26 keyup 30\n"
                   "27 keyup 224\n",
                   {60},
                   true,
                   {}});
}

// The player's fighter loses its left wing tip, seen from outside: the wing
// falling away, then the plane under power rolling to the broken side; the
// hits on the wing reported in the event lines over the view.
TEST_F(GoldenPictures, AFighterBreakingUp) {
    ExpectGoldens({"breakup",
                   "mission_plane \"Fighter_One air player breakwing\"\r\n",
                   "10 key 64\n11 keyup 64\n",
                   {40, 100},
                   true,
                   {}});
}

// The crew of the player's crippled fighter bails out: the view follows the
// parachutist under his canopy.
TEST_F(GoldenPictures, AParachutist) {
    ExpectGoldens(
        {"parachutist", "mission_plane \"Fighter_One air player crippled\"\r\n", "", {150}, true, {}});
}

// The same bail-out in the night game (22:30, clear sky): the sun below the
// horizon leaves the canopy in the night's light, clearly darker than by day.
TEST_F(GoldenPictures, AParachutistByNight) {
    const std::string script = "mission_plane \"Fighter_One air player crippled\"\r\n";
    ExpectGoldens({"parachutist-night", script, "", {150}, false, {"/AI:Night"}});
    TESTBED_TESTING::PICTURE night, day;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(OXLIN_GOLDEN_FOLDER "/parachutist-night-150.png", night, &why))
        << why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(OXLIN_GOLDEN_FOLDER "/parachutist-150.png", day, &why)) << why;
    const auto brightness = [](const TESTBED_TESTING::PICTURE& picture) {
        double sum = 0.0;
        for (const std::uint8_t channel : picture.rgb) sum += channel;
        return sum / static_cast<double>(picture.rgb.size());
    };
    EXPECT_LT(brightness(night), brightness(day) * 0.9);
}

// A film recorded in one run (Shift+R in the outside view, beside a
// computer fighter whose crew bails out) plays in the next: a frame from
// the film's camera, the replayed fighter in the view it was recorded in.
TEST_F(GoldenPictures, AFilmPlaying) {
    const std::string film = RecordFilm(
        "mission_plane \"Fighter_One air player\"\r\nmission_plane \"Fighter_One air crippled\"\r\n",
        "10 key 64\n11 keyup 64\n");
    ASSERT_FALSE(film.empty());
    ExpectGoldens({"film", "", "", {60}, false, {film}});
}

// A film recorded in the cockpit view (the flight's own view) plays in it:
// the film's cockpit of the player's fighter around the pilot's eye, the
// world ahead through its windscreen; its needles are set by the recorded
// flight: the airspeed needle by the film plane's speed (in mph, the
// default settings' units; the indicated airspeed is within a few per cent
// of the true one this low), the altimeter's first needle by its height
// in feet.
TEST_F(GoldenPictures, AFilmInTheCockpitView) {
    const std::string film = RecordFilm(kCockpitScript, "");
    ASSERT_FALSE(film.empty());
    const APP_TEST::RUN run = PlayWithLog("film-cockpit", film, 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "film-cockpit-60", Shot(0))) << run.output;
    const std::size_t gauges = run.output.find("Film cockpit gauges at frame 10: airspeed ");
    ASSERT_NE(gauges, std::string::npos) << run.output;
    double airspeed = 0, altimeter = 0, speed = 0, height = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + gauges,
                          "Film cockpit gauges at frame 10: airspeed %lf altimeter %lf for %lf m/s at %lf m",
                          &airspeed, &altimeter, &speed, &height),
              4);
    EXPECT_GT(speed, 50.0) << "the fighter flies";
    EXPECT_GT(height, 50.0) << "the air start over the ground under its first place: "
                            << run.output.substr(gauges, 100);
    EXPECT_NEAR(airspeed, speed * 2.236936, speed * 2.236936 * 0.05);
    EXPECT_NEAR(altimeter, std::fmod(std::round(height * 3.28084), 1000.0), 1.0);
}

// A film recorded in the bomber's dorsal turret view (Shift+F3 takes the
// nose gunner's position, the slash key steps to the dorsal turret's, as
// in the live turret view's golden) plays from that turret: the camera at
// the dorsal gunner's eye on the turret's parts, looking astern over the
// tail along his twin guns as the live view does.
TEST_F(GoldenPictures, AFilmFromTheBombersDorsalTurret) {
    const std::string film =
        RecordFilm("mission_plane \"Bomber_One air player gunners\"\r\n",
                   "10 key 225\n11 key 60\n12 keyup 60\n13 keyup 225\n14 key 56\n15 keyup 56\n");
    ASSERT_FALSE(film.empty());
    const APP_TEST::RUN run = PlayWithLog("film-turret", film, 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "film-turret-60", Shot(0))) << run.output;
    EXPECT_NE(run.output.find("Film view mode 18 on film plane 0\n"), std::string::npos) << run.output;
}

// A film recorded while the player hangs under his canopy (his crippled
// fighter's crew bailed out at once) plays with the player's parachuter
// drawn where the film puts him, seen from outside as in flight.
TEST_F(GoldenPictures, AFilmOfTheBailOut) {
    const std::string film = RecordFilm("mission_plane \"Fighter_One air player crippled\"\r\n", "");
    ASSERT_FALSE(film.empty());
    ExpectGoldens({"film-bail-out", "", "", {60}, false, {film}});
}

// A film in which the player's fighter holds its triggers, seen from
// outside with the view turned to its right front (keypad 9 while the film
// records), plays in that view: the film's shots move on their recorded
// paths ahead of the replayed fighter and the tracer passes streak them
// through the film's camera, as the probe sees. The film plays under the
// sky it was recorded in: TeamCombat's 10:30, its layered deck and its
// wind of 3 m/s.
TEST_F(GoldenPictures, AFilmOfThePlayerFiringShowsItsTracers) {
    const std::string film = RecordFilm("mission_plane \"Fighter_One air player fire\"\r\n",
                                        "10 key 64\n11 keyup 64\n31 key 97\n");
    ASSERT_FALSE(film.empty());
    const APP_TEST::RUN run =
        Run({"film-fire", "testbed_at \"60 testbed_probe probe.jsonl\"\r\n", "", {60}, false, {film}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "film-fire-60", Shot(0))) << run.output;
    const std::vector<std::string> shots =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"), {"\"kind\":\"filmShots\""});
    ASSERT_EQ(shots.size(), 1u) << run.output;
    EXPECT_GT(APP_TEST::Field(shots[0], "shots"), 10.0) << shots[0];
    EXPECT_GT(APP_TEST::Field(shots[0], "streaks"), 0.0) << shots[0];
    const std::string sky = SkyProbeLine();
    EXPECT_EQ(APP_TEST::Field(sky, "hour"), 10.0) << sky;
    EXPECT_EQ(APP_TEST::Field(sky, "clouds"), 2.0) << sky;
    EXPECT_EQ(APP_TEST::Field(sky, "windSpeed"), 3.0) << sky;
    EXPECT_NE(sky.find("\"sunUp\":true"), std::string::npos) << sky;
}

// A film recorded beside a legion marching ahead of the player's fighter on
// the ground, a tank driving north beyond the runway and a truck standing by it
// plays with the soldiers, the tank and the truck drawn where the film puts
// them, seen from outside as the film recorded it.
TEST_F(GoldenPictures, AFilmOfGroundUnitsDrawsThem) {
    const std::string film = RecordFilm(
        "mission_plane \"Fighter_One ground player\"\r\nmission_unit \"soldier-ge -2000 -350 5 goto -1960 "
        "-300\"\r\nmission_unit \"MediumTank -1915 -335 1 goto -1915 -200\"\r\n"
        "mission_unit \"truck-us -1950 -320\"\r\n",
        "10 key 64\n11 keyup 64\n");
    ASSERT_FALSE(film.empty());
    const APP_TEST::RUN run = PlayWithLog("film-ground-units", film, 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Film unit 4 of kind 1 born: type 30 camp 3"), std::string::npos)
        << "the five German riflemen born in the played film\n"
        << run.output;
    EXPECT_NE(run.output.find("Tank model AIUNITS/MEDIUMTANK.O6 loaded\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Film unit 0 of kind 2 born"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Road car model"), std::string::npos) << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "film-ground-units-60", Shot(0))) << run.output;
}

// A film recorded while the player's fighter flies west towards a train
// standing on the railway plays with the train's cars drawn on the line.
TEST_F(GoldenPictures, AFilmOfATrainDrawsItOnTheRailway) {
    const std::string film = RecordFilm(
        "mission_plane \"Fighter_One ground player\"\r\nmission_unit \"loc-us -2900 0 4\"\r\n"
        "testbed_at \"8 testbed_place -2355,60,0,270\"\r\n",
        "10 key 64\n11 keyup 64\n");
    ASSERT_FALSE(film.empty());
    const APP_TEST::RUN run = PlayWithLog("film-train", film, 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Film train 0 born: locomotive "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no model"), std::string::npos) << "every car's model loaded\n" << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "film-train-60", Shot(0))) << run.output;
}

// The film's stream written again by the stream writer with a record put
// after the first record of the opcode; false when the film has none.
bool InsertFilmRecord(const std::string& path, std::uint8_t after, const std::vector<std::uint8_t>& record) {
    std::ifstream in(path, std::ios::binary);
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(std::string(std::istreambuf_iterator<char>(in), {})))
        return false;
    FILM::STREAM_WRITER writer;
    if (!writer.Open(path))
        return false;
    bool inserted = false;
    for (FILM::RECORD next = reader.Next(); !next.empty(); next = reader.Next()) {
        writer.WriteRecord(next.data());
        if (!inserted && next[0] == after) {
            writer.WriteRecord(record.data());
            inserted = true;
        }
    }
    return writer.Close() && inserted;
}

// A film recorded while a computer bomber lets its bombs go over the
// airbase's hangar, the player's fighter flying towards it from the south
// and seen from outside: played, the hangar lies in ruins (its low ruin
// model smoking where the tall hangar stood, the probe's ground object
// destroyed) and the bombs' line of craters lies on the grass beside it.
// The terrain has no building that burns: the film, given a record 44 after
// the hangar's destruction, plays the hangar's burning sound from where it
// stands.
TEST_F(GoldenPictures, AFilmOfABombedHangarShowsItsRuinAndCraters) {
    const std::string film = RecordFilm(
        "mission_plane \"Fighter_One ground player\"\r\n"
        "mission_plane \"Bomber_One air bombs release over -2200 300 100 90\"\r\n"
        "testbed_at \"8 testbed_place -1800,-760,40,0\"\r\n",
        "10 key 64\n11 keyup 64\n");
    ASSERT_FALSE(film.empty());
    ASSERT_TRUE(InsertFilmRecord(folder.Path() + "/FILM/" + film, 43, {44, 1, 0x80}));
    const APP_TEST::RUN run =
        PlayWithLog("film-ruin", film, 160, "testbed_at \"160 testbed_probe probe.jsonl\"\r\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "film-ruin-160", Shot(0))) << run.output;
    EXPECT_NE(run.output.find("Film ground object 1 destroyed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Film crater of kind 2 added"), std::string::npos) << run.output;
    const std::vector<std::string> hangar = APP_TEST::LinesWith(
        APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"), {"\"kind\":\"groundObject\""});
    ASSERT_EQ(hangar.size(), 1u) << run.output;
    EXPECT_EQ(APP_TEST::Field(hangar[0], "number"), 1.0) << hangar[0];
    EXPECT_NE(hangar[0].find("\"destroyed\":true"), std::string::npos) << hangar[0];
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    EXPECT_EQ(APP_TEST::LinesWith(probe, {"\"kind\":\"soundSource\"", "[-1850,300,0]"}).size(), 1u) << probe;
}

// Pixels of the shot inside the box [x0, x1) x [y0, y1) (fractions of the
// picture) that the test accepts.
template <class ACCEPT>
int CountPixels(const std::string& shot, float x0, float y0, float x1, float y1, const ACCEPT& accept) {
    TESTBED_TESTING::PICTURE picture;
    std::string why;
    EXPECT_TRUE(TESTBED_TESTING::ReadPng(shot, picture, &why)) << why;
    int count = 0;
    for (int y = static_cast<int>(y0 * picture.height); y < static_cast<int>(y1 * picture.height); ++y)
        for (int x = static_cast<int>(x0 * picture.width); x < static_cast<int>(x1 * picture.width); ++x)
            count += accept(picture.At(x, y)) ? 1 : 0;
    return count;
}

// An effect sprite started 20 ahead of the cockpit view stands over the
// sights against the sky in its frame's yellow: drawn before the cloud
// layers, it was covered by them.
TEST_F(GoldenPictures, AnEffectSpriteAheadOfTheCockpit) {
    const std::string script = std::string(kCockpitScript) + "testbed_at \"25 start_effect 1 20\"\r\n";
    ExpectGoldens({"sprite", script, "", {30}, true, {}});
    const int yellow = CountPixels(Shot(0), 0.45f, 0.42f, 0.55f, 0.53f, [](const std::uint8_t* p) {
        return p[0] > 200 && p[1] > 150 && p[2] < 120;
    });
    EXPECT_GT(yellow, 100);
}

// The player's fighter holds its triggers while three bullets fired across
// the view from its left pass ahead of it: the flat tracer pass streaks
// them across the sky in the streak colour (255, 200, 100), and the
// player's own shots show as dots by the sights.
TEST_F(GoldenPictures, ThePlayerFiringWithTracerStreaks) {
    const std::string script =
        "mission_plane \"Fighter_One air player fire\"\r\n"
        "mission_fire \"-2460 -100 112 1 0 0 300\"\r\nmission_fire \"-2460 -60 104 1 0 0 300\"\r\n"
        "mission_fire \"-2440 -140 118 1 0 0 300\"\r\n";
    ExpectGoldens({"tracers", script, "", {30}, true, {}});
    const auto streak = [](const std::uint8_t* p) { return p[0] == 255 && p[1] == 200 && p[2] == 100; };
    EXPECT_GT(CountPixels(Shot(0), 0.1f, 0.45f, 0.2f, 0.52f, streak), 40);   // the crossing shots
    EXPECT_GT(CountPixels(Shot(0), 0.48f, 0.48f, 0.52f, 0.52f, streak), 3);  // the player's
}

// The probe's sky line at the sky goldens' frame.
constexpr const char* kSkyProbe = "testbed_at \"60 testbed_probe probe.jsonl\"\r\n";

// The southern winter's noon: the low sun stands ahead in the north. Its
// disc is bright in the sky's blue, its lens flare's glow round it and the
// flare's sprites down towards the screen's centre, and its glare washes
// the cockpit; the band of haze along the horizon is lighter than the
// ground below it.
TEST_F(GoldenPictures, TheLowSunAheadGlaresOverTheCockpit) {
    const APP_TEST::RUN run =
        Run({"sky-sun", std::string(kCockpitScript) + kSkyProbe, "", {60}, false, {"/AI:Southern"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "sky-sun-60", Shot(0))) << run.output;
    // The stack drew its six scenes with the sun's disc; the glare is the
    // strength the view's angle to the sun and its height give.
    const std::string probe = SkyProbeLine();
    EXPECT_EQ(APP_TEST::Field(probe, "skyLayers"), 6) << probe;
    EXPECT_NE(probe.find("\"sunShown\":true"), std::string::npos) << probe;
    EXPECT_GT(APP_TEST::Field(probe, "glare"), 0.3) << probe;
    TESTBED_TESTING::PICTURE shot, day;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(Shot(0), shot, &why)) << why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(OXLIN_GOLDEN_FOLDER "/cockpit-60.png", day, &why)) << why;
    const int w = shot.width, h = shot.height;
    const std::uint8_t* sun = shot.At(w * 404 / 800, h * 113 / 600);
    EXPECT_GT(sun[0] + sun[1] + sun[2], 3 * 235);
    // The flare measured the open sky round the sun against the sky's own
    // colour there: its glow lights a wide patch, not the disc's few pixels.
    const int glow = CountPixels(Shot(0), 0.45f, 0.12f, 0.57f, 0.26f,
                                 [](const std::uint8_t* p) { return p[0] + p[1] + p[2] > 3 * 235; });
    EXPECT_GT(glow, 1000);
    // The glow's middle (below the texts at the top) is the sky's disc: the
    // flare sees the sun in its direction from the camera, as the sky draws it.
    double brightX = 0;
    int bright = 0;
    for (int y = h * 85 / 600; y < h * 280 / 600; ++y)
        for (int x = 0; x < w; ++x)
            if (const std::uint8_t* p = shot.At(x, y); p[0] + p[1] + p[2] >= 3 * 250)
                brightX += x, ++bright;
    ASSERT_GT(bright, 0);
    EXPECT_NEAR(brightX / bright, w * 404.0 / 800, w * 8.0 / 800);
    const std::uint8_t* sky = shot.At(w * 700 / 800, h * 100 / 600);
    EXPECT_GT(sky[2], sky[0] + 20) << "the sky's blue at noon";
    const std::array<double, 3> haze = MeanColour(shot, h * 318 / 600, h * 324 / 600);
    const std::array<double, 3> ground = MeanColour(shot, h * 360 / 600, h * 380 / 600);
    EXPECT_GT(haze[0] + haze[1] + haze[2], ground[0] + ground[1] + ground[2]);
    // The glare greys the cockpit's dark panel against the same frame of
    // the team combat's day under its deck.
    const std::array<double, 3> panel = MeanColour(shot, h * 560 / 600, h);
    const std::array<double, 3> darkPanel = MeanColour(day, day.height * 560 / 600, day.height);
    EXPECT_GT(panel[0], darkPanel[0] + 40.0);
}

// The night game from outside, the camera turned back and right over the
// fighter's tail: the moon, nearly full, shines over the horizon in the
// night's dark sky.
TEST_F(GoldenPictures, TheMoonByNight) {
    const APP_TEST::RUN run = Run({"sky-moon",
                                   std::string(kCockpitScript) + kSkyProbe,
                                   "10 key 64\n11 keyup 64\n31 key 91\n",
                                   {60},
                                   false,
                                   {"/AI:Night"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "sky-moon-60", Shot(0))) << run.output;
    // The moon's picture shows its phase (nearly full, 165 to 180 degrees)
    // with no eclipse; the sun's disc is hidden below the horizon.
    const std::string probe = SkyProbeLine();
    EXPECT_NE(probe.find("\"moonShown\":true"), std::string::npos) << probe;
    EXPECT_NE(probe.find("\"sunShown\":false"), std::string::npos) << probe;
    EXPECT_EQ(APP_TEST::Field(probe, "moonPhase"), 11) << probe;
    EXPECT_EQ(APP_TEST::Field(probe, "eclipse"), 0) << probe;
    TESTBED_TESTING::PICTURE shot;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(Shot(0), shot, &why)) << why;
    const int w = shot.width, h = shot.height;
    const std::uint8_t* moon = shot.At(w * 497 / 800, h * 178 / 600);
    const std::uint8_t* beside = shot.At(w * 460 / 800, h * 178 / 600);
    EXPECT_GT(moon[0] + moon[1] + moon[2], 3 * 180);
    EXPECT_LT(beside[0] + beside[1] + beside[2], 3 * 110);
    const std::array<double, 3> sky = MeanColour(shot, 0, h / 3);
    EXPECT_LT(sky[0] + sky[1] + sky[2], 3 * 110.0);
    // The fighter's tag stands over it as drawn, centred above its middle
    // (where the outside camera aims, the screen's centre), not where the
    // frame's ticks moved it after the picture was drawn.
    const auto tag = [](const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 0; };
    EXPECT_GT(CountPixels(Shot(0), 0.42f, 0.12f, 0.58f, 0.2f, tag), 150);
    EXPECT_EQ(CountPixels(Shot(0), 0.0f, 0.0f, 0.4f, 0.5f, tag), 0);
}

// The overcast game's rain below its deck: the streaks fall round the
// camera in every frame (the probe counts the drops drawn), where team
// combat's dry deck draws none.
TEST_F(GoldenPictures, RainFallsBelowTheOvercast) {
    ExpectGoldens({"rain", std::string(kCockpitScript) + kSkyProbe, "", {40, 60}, false, {"/AI:Overcast"}});
    const std::string rain = SkyProbeLine();
    EXPECT_NE(rain.find("\"aboveClouds\":false"), std::string::npos) << rain;
    EXPECT_EQ(APP_TEST::Field(rain, "rainStreaks"), 300) << rain;
    std::filesystem::remove(folder.Path() + "/probe.jsonl");
    const APP_TEST::RUN dry = Run({"dry", std::string(kCockpitScript) + kSkyProbe, "", {60}, true, {}});
    ASSERT_EQ(dry.exitCode, 0) << dry.output;
    EXPECT_EQ(APP_TEST::Field(SkyProbeLine(), "rainStreaks"), 0);
}

// A film recorded in the cockpit view under the overcast game's rain plays
// under it: the film's world draws the rain's streaks round the film's
// camera, between the world and the film's cockpit, as the flight does.
TEST_F(GoldenPictures, AFilmRecordedInTheRainPlaysInIt) {
    const std::string film = RecordFilm(kCockpitScript, "", "/AI:Overcast");
    ASSERT_FALSE(film.empty());
    const APP_TEST::RUN run = PlayWithLog("film-rain", film, 60, kSkyProbe);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "film-rain-60", Shot(0))) << run.output;
    const std::string rain = SkyProbeLine();
    EXPECT_EQ(APP_TEST::Field(rain, "rainStreaks"), 300) << rain;
}

}  // namespace
