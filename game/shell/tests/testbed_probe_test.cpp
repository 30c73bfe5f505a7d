// The state probe of the whole program (vexgame on the recording renderer,
// headless on fixed frame times): two runs of one scenario write the same
// bytes, and the lines of the player's fighter in level flight agree with
// its flight model and with the cockpit's needles read through the gauge
// records.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

// The player's fighter in the air beside a crippled computer fighter whose
// crew bails out (the random draws of hits, fires and the jump), probed
// twice.
constexpr const char* kScenario =
    "mission_plane \"Fighter_One air player\"\r\n"
    "mission_plane \"Fighter_One air crippled\"\r\n"
    "testbed_at \"40 testbed_probe probe.jsonl\"\r\n"
    "testbed_at \"90 testbed_probe probe.jsonl\"\r\n";

using APP_TEST::Field;
using APP_TEST::LinesWith;
using APP_TEST::ReadFile;

class TestbedProbe : public ::testing::Test {
protected:
    // The scenario in a fresh folder, fed the input script's events; its
    // probe file's bytes.
    std::string RunScenario(APP_TEST::RUN& run, const std::string& scenario = kScenario, int frames = 91,
                            const std::string& input = "", const std::string& game = "TeamCombat") {
        const TESTING::SCRATCH_FOLDER folder("vexgame-probe");
        setenv("ALSOFT_DRIVERS", "null", 0);
        APP_TEST::CopyBuiltRunFiles(folder.Path());
        folder.Put("scenario.cfg", scenario);
        if (!input.empty()) {
            folder.Put("input.txt", "# frame event\n" + input);
            setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        }
        run = APP_TEST::RunProgram(
            VEXGAME_FAKE_PATH, folder.Path(),
            {"-fixedframe=40", "-framelimit=" + std::to_string(frames), "-exec=scenario.cfg", "/AI:" + game});
        unsetenv("VEXGAME_INPUT_SCRIPT");
        return ReadFile(folder.Path() + "/probe.jsonl");
    }
    // The one line of the kind at the frame.
    static std::string LineOf(const std::string& probe, int frame, const char* kind,
                              const std::string& more = "") {
        std::vector<std::string> pieces{"\"frame\":" + std::to_string(frame) + ",",
                                        std::string("\"kind\":\"") + kind + "\""};
        if (!more.empty())
            pieces.push_back(more);
        const std::vector<std::string> lines = LinesWith(probe, pieces);
        EXPECT_EQ(lines.size(), 1u) << frame << " " << kind << "\n" << probe;
        return lines.empty() ? std::string() : lines[0];
    }
};

TEST_F(TestbedProbe, TwoRunsOfOneScenarioWriteTheSameBytes) {
    APP_TEST::RUN first, second;
    const std::string a = RunScenario(first);
    const std::string b = RunScenario(second);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(LinesWith(a, {"\"frame\":90,", "\"kind\":\"plane\""}).size(), 2u) << a;
    EXPECT_FALSE(LinesWith(a, {"\"frame\":40,", "\"kind\":\"gauge\""}).empty()) << a;
    EXPECT_EQ(a, b);
}

TEST_F(TestbedProbe, TheLevelFlightsLinesAgreeWithTheFlightModelAndTheNeedles) {
    APP_TEST::RUN run;
    const std::string probe = RunScenario(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> planes = LinesWith(probe, {"\"frame\":90,", "\"player\":true"});
    ASSERT_EQ(planes.size(), 1u) << probe;
    const std::string& plane = planes[0];
    EXPECT_EQ(Field(plane, "flightState"), 1) << "flying" << plane;
    const double ias = Field(plane, "indicatedAirspeed");
    const double height = Field(plane, "height");
    EXPECT_NEAR(Field(plane, "trueAirspeed"), 110.0, 5.0) << "the air start's speed" << plane;
    EXPECT_NEAR(height, Field(plane, "position", 2), 0.01)
        << "the flight model's height is the world's" << plane;
    EXPECT_LT(std::fabs(Field(plane, "velocity", 2)), 1.0) << "level" << plane;
    // A needle's width on each dial (8 mm on a 51 mm needle: 0.16 rad) in the
    // dial's units, through the fighter's gauge records.
    constexpr double kNeedle = 0.16;
    struct GAUGE {
        int id;
        double expected;
        double perRadian;  // units per radian of the gauge record
    };
    const double feet = height * 3.28084;
    const GAUGE gauges[] = {
        {200, ias * 2.236936, 500.0 / 5.5},                         // mph, the imperial default
        {203, std::fmod(feet, 1000.0), 1000.0 / 6.2831853},         // the long hand
        {204, std::fmod(feet / 10.0, 1000.0), 1000.0 / 6.2831853},  // the short hand, a tenth
        {206, Field(plane, "velocity", 2) * 196.72131, 6000.0 / 5.2},
        {214, Field(plane, "fuelShare"), 1.0 / 2.8},
    };
    for (const GAUGE& g : gauges) {
        SCOPED_TRACE(g.id);
        const std::vector<std::string> lines =
            LinesWith(probe, {"\"frame\":90,", "\"kind\":\"gauge\"", "\"id\":" + std::to_string(g.id) + ","});
        ASSERT_EQ(lines.size(), 1u) << probe;
        EXPECT_NEAR(Field(lines[0], "reads"), g.expected, kNeedle * g.perRadian) << lines[0] << "\n" << plane;
        EXPECT_NEAR(Field(lines[0], "reads"), Field(lines[0], "value"), 1e-3 * g.perRadian) << lines[0];
        EXPECT_GT(Field(lines[0], "frames"), 30) << "the needles moved every frame in the cockpit view";
    }
    const std::vector<std::string> views = LinesWith(probe, {"\"frame\":90,", "\"kind\":\"view\""});
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(Field(views[0], "mode"), 2) << "the cockpit view";
    EXPECT_NEAR(Field(views[0], "camera", 2), height + 0.9, 0.3) << "at the pilot's eye" << views[0];
}

// The view keys as the probe sees them: F7 takes the outside view along the
// plane's axes (7) and F3 the pilot's eye without the cockpit (1), the
// camera then within a frame's flight of the plane's place; the sound
// listener follows the camera.
TEST_F(TestbedProbe, TheViewKeysChangeTheModeAndTheCamera) {
    APP_TEST::RUN run;
    const std::string probe = RunScenario(run,
                                          "mission_plane \"Fighter_One air player\"\r\n"
                                          "testbed_at \"5 testbed_probe probe.jsonl\"\r\n"
                                          "testbed_at \"25 testbed_probe probe.jsonl\"\r\n"
                                          "testbed_at \"38 testbed_probe probe.jsonl\"\r\n",
                                          40, "20 key 64\n21 keyup 64\n30 key 60\n31 keyup 60\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Field(LineOf(probe, 5, "view"), "mode"), 2) << "the flight starts in the cockpit";
    const std::string outside = LineOf(probe, 25, "view");
    EXPECT_EQ(Field(outside, "mode"), 7) << outside;
    EXPECT_NE(outside.find("\"onPlayer\":true"), std::string::npos) << outside;
    const std::string eye = LineOf(probe, 38, "view");
    const std::string plane = LineOf(probe, 38, "plane", "\"player\":true");
    EXPECT_EQ(Field(eye, "mode"), 1) << eye;
    double distance = 0.0;
    for (int axis = 0; axis < 3; ++axis)
        distance += std::pow(Field(eye, "camera", axis) - Field(plane, "position", axis), 2.0);
    EXPECT_LT(std::sqrt(distance), 0.04 * 115.0 + 1.0) << "at the pilot's eye, a frame's flight at most\n"
                                                       << eye << "\n"
                                                       << plane;
    // The sounds are heard from the camera: the listener stands and looks
    // as the view camera does, and the nearest engine, the player's own, is
    // heard at the camera's distance from the plane, outside as at the eye.
    for (const int frame : {25, 38}) {
        SCOPED_TRACE(frame);
        const std::string view = LineOf(probe, frame, "view");
        const std::string sound = LineOf(probe, frame, "sound");
        const std::string own = LineOf(probe, frame, "plane", "\"player\":true");
        double away = 0.0;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(Field(sound, "listener", axis), Field(view, "camera", axis), 0.01) << sound << "\n"
                                                                                           << view;
            away += std::pow(Field(view, "camera", axis) - Field(own, "position", axis), 2.0);
        }
        EXPECT_NEAR(Field(sound, "nearest"), std::sqrt(away), 8.0) << sound << "\n" << own;
        EXPECT_GT(Field(sound, "volume"), -10000.0) << "heard" << sound;
    }
}

// The scripted wing break ("breakwing") breaks the left wing of the
// player's fighter and leaves its pilot flying under power: alive, nothing
// out of control, the engine at the air start's full throttle.
TEST_F(TestbedProbe, AWingBreakLeavesThePilotFlyingUnderPower) {
    APP_TEST::RUN run;
    const std::string probe = RunScenario(run,
                                          "mission_plane \"Fighter_One air player breakwing\"\r\n"
                                          "testbed_at \"20 testbed_probe probe.jsonl\"\r\n"
                                          "testbed_at \"60 testbed_probe probe.jsonl\"\r\n",
                                          61);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string before = LineOf(probe, 20, "plane", "\"player\":true");
    EXPECT_EQ(Field(before, "brokenSections"), 0) << before;
    const std::string after = LineOf(probe, 60, "plane", "\"player\":true");
    EXPECT_EQ(static_cast<int>(Field(after, "brokenSections")) & 0x1, 0x1) << "the left wing went\n" << after;
    EXPECT_EQ(static_cast<int>(Field(after, "stateFlags")) & 0x5, 0) << "neither dead nor out of control\n"
                                                                     << after;
    EXPECT_GT(Field(after, "pilotHealth"), 0.0) << after;
    EXPECT_EQ(Field(after, "throttle"), 1.0) << after;
    EXPECT_NE(after.find("\"engineRunning\":true"), std::string::npos) << after;
    EXPECT_EQ(Field(after, "flightState"), 1) << after;
}

// The crew of the player's crippled fighter bails out: the outside view
// follows the parachutist, below the fighter flying on.
TEST_F(TestbedProbe, TheViewFollowsThePlayersParachutist) {
    APP_TEST::RUN run;
    const std::string probe = RunScenario(run,
                                          "mission_plane \"Fighter_One air player crippled\"\r\n"
                                          "testbed_at \"119 testbed_probe probe.jsonl\"\r\n",
                                          120);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string view = LineOf(probe, 119, "view");
    EXPECT_EQ(Field(view, "mode"), 8) << view;
    EXPECT_NE(view.find("\"onParachutist\":true"), std::string::npos) << view;
    const std::string plane = LineOf(probe, 119, "plane");
    EXPECT_LT(Field(view, "camera", 2), Field(plane, "position", 2) - 10.0) << view << "\n" << plane;
}

// The mission's conditions and the scripts' player hosts read the player's
// real plane: in the air start's flight at about 100 m and 110 m/s, started
// at frame 10, the conditions that hold count their polls (every fourth
// frame) and those that do not stay at 0; the hosts give the height above
// the ground and the speed the probe's plane line shows.
TEST_F(TestbedProbe, TheMissionsConditionsReadThePlayersFlight) {
    struct CASE {
        int id;
        int argument;
        bool holds;
    };
    const CASE cases[] = {
        {7, 0, true},     // flaps up
        {10, 0, true},    // every engine runs
        {12, 50, true},   // at least 50 m/s
        {26, 50, false},  // at most 50 m/s
        {13, 50, true},   // at least 50 m above the ground
        {22, 50, false},  // at most 50 m above it
        {21, 0, false},   // rolling slowly on the ground
        {23, 90, false},  // upside down
        {24, 30, true},   // within 30 degrees of level
    };
    std::string scenario = "mission_plane \"Fighter_One air player\"\r\n";
    for (const CASE& c : cases)
        scenario += "testbed_at \"10 testbed_condition \\\"" + std::to_string(c.id) + " " +
                    std::to_string(c.argument) + "\\\"\"\r\n";
    scenario +=
        "testbed_at \"100 testbed_probe probe.jsonl\"\r\ntestbed_at \"200 testbed_probe probe.jsonl\"\r\n";
    APP_TEST::RUN run;
    const std::string probe = RunScenario(run, scenario, 201);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string early = LineOf(probe, 100, "mission");
    const std::string late = LineOf(probe, 200, "mission");
    for (const CASE& c : cases) {
        const double before = Field(early, "conditionCounts", c.id - 1);
        const double after = Field(late, "conditionCounts", c.id - 1);
        if (c.holds) {
            EXPECT_GT(before, 5.0) << "condition " << c.id << "\n" << early;
            EXPECT_GT(after, before) << "condition " << c.id << "\n" << late;
        } else {
            EXPECT_EQ(after, 0.0) << "condition " << c.id << "\n" << late;
        }
    }
    const std::string plane = LineOf(probe, 200, "plane", "\"player\":true");
    const double height = Field(plane, "heightAboveGround");
    EXPECT_GT(height, 50.0) << plane;
    EXPECT_EQ(Field(late, "scriptPlayerAltitude"), std::floor(height)) << late << "\n" << plane;
    EXPECT_NEAR(Field(late, "playerAltitudeAboveGround"), height, 0.01) << late;
    const double speed = Field(plane, "indicatedAirspeed");
    EXPECT_NEAR(Field(late, "scriptPlayerSpeed"), speed, 0.05 * speed + 1.0) << late << "\n" << plane;
}

// The player's kill tally: the player fires (Space held) at the hostile
// fighter flying ahead of him at his height; it falls and crashes with the
// player's rounds the last that hit it, so the mission counts it as the
// player's kill: the probe's planes counter goes from 0 to 1 and the
// condition "one more plane shot" (id 30), started before, holds from then.
TEST_F(TestbedProbe, APlaneThePlayerShotDownCountsAsHisKill) {
    APP_TEST::RUN run;
    const std::string probe = RunScenario(run,
                                          "mission_plane \"Fighter_One air player\"\r\n"
                                          "mission_plane \"Fighter_One air ahead\"\r\n"
                                          "testbed_at \"10 testbed_condition \\\"30 1\\\"\"\r\n"
                                          "testbed_at \"20 testbed_probe probe.jsonl\"\r\n"
                                          "testbed_at \"400 testbed_probe probe.jsonl\"\r\n",
                                          401, "20 key 44\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Player's kill: Fighter One(1), 1 planes and 0 tanks now"), std::string::npos)
        << run.output;
    const std::string early = LineOf(probe, 20, "mission");
    EXPECT_EQ(Field(early, "planesDestroyed"), 0) << early;
    EXPECT_EQ(Field(early, "conditionCounts", 29), 0) << early;
    const std::string late = LineOf(probe, 400, "mission");
    EXPECT_EQ(Field(late, "planesDestroyed"), 1) << late;
    EXPECT_EQ(Field(late, "tanksDestroyed"), 0) << late;
    EXPECT_GT(Field(late, "conditionCounts", 29), 0) << late;
}

// The target keys step by the target rules: E (the next hostile plane)
// finds none while the only hostile one flies 1900 m above, in range but
// outside the view cone; W (the next friendly plane) padlocks the friendly
// fighter coming head-on, inside it.
TEST_F(TestbedProbe, TheTargetKeysPadlockOnlyAPlaneInsideTheViewCone) {
    APP_TEST::RUN run;
    const std::string probe = RunScenario(run,
                                          "mission_plane \"Fighter_One air player\"\r\n"
                                          "mission_plane \"Fighter_One air ram\"\r\n"
                                          "mission_plane \"Fighter_One air target\"\r\n"
                                          "testbed_at \"8 testbed_probe probe.jsonl\"\r\n"
                                          "testbed_at \"12 testbed_probe probe.jsonl\"\r\n",
                                          14, "5 key 8\n6 keyup 8\n9 key 26\n10 keyup 26\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string afterE = LineOf(probe, 8, "view");
    EXPECT_NE(afterE.find("\"padlocked\":false"), std::string::npos) << afterE;
    EXPECT_EQ(afterE.find("\"second\""), std::string::npos) << afterE;
    const std::string hostile = LineOf(probe, 8, "plane", "\"side\":3");
    EXPECT_GT(Field(hostile, "position", 2), 1500.0) << hostile;
    const std::string afterW = LineOf(probe, 12, "view");
    EXPECT_NE(afterW.find("\"padlocked\":true"), std::string::npos) << afterW;
    const std::string friendly = LineOf(probe, 12, "plane", "\"name\":\"Fighter One(1)\"");
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(Field(afterW, "second", axis), Field(friendly, "position", axis), 0.01) << afterW << "\n"
                                                                                            << friendly;
}

}  // namespace

namespace {

// The sky as the player flies under it: TeamCombat's layered deck over the
// fighter (its underside and band shown, the camera out of it, the view
// shortened to 4.5 times its range) by day with no star; the night game's
// open sky with the sun down and its stars drawn; the cumulus game's
// particle clouds at the open sky's range.
TEST_F(TestbedProbe, TheSkyLineFollowsTheDefinitionsWeatherAndTheHour) {
    const std::string scenario =
        "mission_plane \"Fighter_One air player\"\r\n"
        "testbed_at \"30 testbed_probe probe.jsonl\"\r\n";
    const struct {
        const char* game;
        int clouds, layers;
        double viewFactor;
        bool sunUp, stars;
    } cases[] = {
        {"TeamCombat", 2, 6, 4.5, true, false},
        {"Night", 0, 0, 6.0, false, true},
        {"Cumulus", 1, 0, 6.0, true, false},
    };
    for (const auto& c : cases) {
        APP_TEST::RUN run;
        const std::string probe = RunScenario(run, scenario, 31, "", c.game);
        ASSERT_EQ(run.exitCode, 0) << c.game << "\n" << run.output;
        const std::string line = LineOf(probe, 30, "sky");
        EXPECT_EQ(Field(line, "clouds"), c.clouds) << c.game << " " << line;
        EXPECT_EQ(Field(line, "layers"), c.layers) << c.game << " " << line;
        EXPECT_EQ(Field(line, "viewFactor"), c.viewFactor) << c.game << " " << line;
        EXPECT_EQ(Field(line, "immersion"), 0.0) << c.game << " " << line;
        EXPECT_EQ(line.find("\"sunUp\":true") != std::string::npos, c.sunUp) << c.game << " " << line;
        EXPECT_EQ(Field(line, "stars") > 0.0, c.stars) << c.game << " " << line;
        EXPECT_NE(line.find("\"playerInClouds\":false"), std::string::npos) << line;
        EXPECT_EQ(Field(line, "cloudsShown") > 0.0, c.clouds == 1) << c.game << " " << line;
        // The horizon haze stands round the camera by day and night; the
        // cockpit looks away from the sun, so nothing glares.
        EXPECT_NE(line.find("\"hazeDrawn\":true"), std::string::npos) << c.game << " " << line;
        EXPECT_GE(Field(line, "hazeTextures"), 1.0) << c.game << " " << line;
        EXPECT_EQ(Field(line, "glare"), 0.0) << c.game << " " << line;
    }
}

// The probe's line has its vector at the place of one of the tanks.
bool OnATank(const std::string& probe, int frame, const std::string& line, const char* field) {
    for (const std::string& tank :
         LinesWith(probe, {"\"frame\":" + std::to_string(frame) + ",", "\"class\":\"tank\""})) {
        bool same = true;
        for (int axis = 0; axis < 3; ++axis)
            same = same && std::fabs(Field(line, field, axis) - Field(tank, "position", axis)) < 0.01;
        if (same)
            return true;
    }
    return false;
}

// Shift+F7 (key command 221) shows the tank group: the object view (8) on
// a computer tank over terrain 1, "." (464) moves it to the next tank; the
// next view key (F3) takes the pending reset back to the player's plane.
// F5 (223) then padlocks the hostile tank near the plane in the cockpit
// view, and "." the next one. Ctrl+Z (99) asks to leave: the leave
// countdown runs.
TEST_F(TestbedProbe, TheTankKeysMoveTheViewToTheTanks) {
    APP_TEST::RUN run;
    const std::string probe =
        RunScenario(run,
                    "mission_plane \"Fighter_One air player\"\r\n"
                    "mission_unit \"MediumTank -2000 -400\"\r\n"
                    "mission_unit \"MediumTank-ge -1950 -450\"\r\n"
                    "mission_unit \"MediumTank-ge -1900 -300\"\r\n"
                    "testbed_at \"24 testbed_probe probe.jsonl\"\r\n"
                    "testbed_at \"28 testbed_probe probe.jsonl\"\r\n"
                    "testbed_at \"34 testbed_probe probe.jsonl\"\r\n"
                    "testbed_at \"44 testbed_probe probe.jsonl\"\r\n"
                    "testbed_at \"54 testbed_probe probe.jsonl\"\r\n",
                    55,
                    "20 key 225\n20 key 64\n21 keyup 64\n21 keyup 225\n25 key 55\n26 keyup 55\n"
                    "30 key 60\n31 keyup 60\n40 key 62\n41 keyup 62\n50 key 55\n51 keyup 55\n"
                    "52 key 224\n52 key 29\n53 keyup 29\n53 keyup 224\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string view = LineOf(probe, 24, "view");
    EXPECT_EQ(Field(view, "mode"), 8) << view;
    EXPECT_NE(view.find("\"onPlayer\":false"), std::string::npos) << view;
    EXPECT_TRUE(OnATank(probe, 24, view, "target")) << view << "\n" << probe;
    const std::string next = LineOf(probe, 28, "view");
    EXPECT_EQ(Field(next, "mode"), 8) << next;
    EXPECT_TRUE(OnATank(probe, 28, next, "target")) << next << "\n" << probe;
    EXPECT_GT(std::fabs(Field(next, "target", 0) - Field(view, "target", 0)), 20.0) << view << "\n" << next;
    const std::string back = LineOf(probe, 34, "view");
    EXPECT_EQ(Field(back, "mode"), 1) << back;
    EXPECT_NE(back.find("\"onPlayer\":true"), std::string::npos) << back;
    const std::string padlock = LineOf(probe, 44, "view");
    EXPECT_EQ(Field(padlock, "mode"), 2) << padlock;
    EXPECT_NE(padlock.find("\"padlocked\":true"), std::string::npos) << padlock;
    EXPECT_TRUE(OnATank(probe, 44, padlock, "second")) << padlock << "\n" << probe;
    // The next target key (".") steps the padlock to the other hostile tank.
    const std::string stepped = LineOf(probe, 54, "view");
    EXPECT_NE(stepped.find("\"padlocked\":true"), std::string::npos) << stepped;
    EXPECT_TRUE(OnATank(probe, 54, stepped, "second")) << stepped << "\n" << probe;
    EXPECT_GT(std::fabs(Field(stepped, "second", 0) - Field(padlock, "second", 0)), 20.0) << padlock << "\n"
                                                                                          << stepped;
    const std::string mission = LineOf(probe, 54, "mission");
    EXPECT_GT(Field(mission, "leaveCountdown"), 2800.0) << mission;
    EXPECT_EQ(Field(LineOf(probe, 44, "mission"), "leaveCountdown"), 0.0) << probe;
}

// The engine's sound manager starts on the system's device (the library's
// null output in these runs), the one the game's own channels opened, and
// the airbase's hangar hums through it, louder on the side of the listener
// (the player's cockpit on the runway) it stands on.
TEST_F(TestbedProbe, TheHangarHumsThroughTheEnginesSoundOnTheGamesDevice) {
    APP_TEST::RUN run;
    const std::string probe = RunScenario(run,
                                          "mission_plane \"Fighter_One ground player\"\r\n"
                                          "testbed_at \"30 testbed_probe probe.jsonl\"\r\n",
                                          31);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string engine = LineOf(probe, 30, "engineSound");
    EXPECT_NE(engine.find("\"device\":\"No Output\""), std::string::npos) << engine;
    EXPECT_NE(engine.find("\"sharedWithGame\":true"), std::string::npos) << engine;
    EXPECT_GE(Field(engine, "playing"), 1.0) << engine;
    EXPECT_NE(engine.find("\"nearest\":\"sounds\\\\Hangar.wav\""), std::string::npos) << engine;
    // The hum hangs 8 m behind the hangar's middle (-1850, 300), 3 m up.
    const double hangar[3] = {-1850.0, 292.0, 3.0};
    double side = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(Field(engine, "at", axis), hangar[axis], 0.5) << engine;
        side += (hangar[axis] - Field(engine, "listener", axis)) * Field(engine, "listenerRight", axis);
    }
    const double left = Field(engine, "leftGain"), right = Field(engine, "rightGain");
    EXPECT_GT(left + right, 0.0) << engine;
    EXPECT_EQ(side<0.0, left> right) << "louder on the hangar's side\n" << engine;
}

}  // namespace
