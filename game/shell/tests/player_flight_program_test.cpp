// The player's flight in the whole program as a player meets it (vexgame
// headless on fixed frame times, fed an input script, read through the
// state probe and the debug log): how a flight that ends in the ground
// reads, the throttle an air start keeps under the steering keys and a wing
// break, the plane's gear, flap and rocket keys, an open console keeping
// its keys from the game, and the performance log's count of drawn frames.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "probe_lines.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

using APP_TEST::ReadFile;

// The probe's one line of the kind at the frame (empty when there is none).
std::string LineOf(const std::string& probe, int frame, const std::string& kind,
                   const std::string& more = "") {
    std::istringstream lines(probe);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"frame\":" + std::to_string(frame) + ",") != std::string::npos &&
            line.find("\"kind\":\"" + kind + "\"") != std::string::npos &&
            (more.empty() || line.find(more) != std::string::npos))
            return line;
    return {};
}

double Field(const std::string& line, const std::string& name) {
    const std::size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos)
        return std::nan("");
    return std::strtod(line.c_str() + at + name.size() + 3, nullptr);
}

struct SCENARIO_RUN {
    APP_TEST::RUN run;
    std::string probe;
    std::string perfLog;  // "perf.log" of the run's folder ("" when none)
};

// The scenario's console lines in a fresh folder with the AI host's team
// game, fed the input script's events, for the frames.
SCENARIO_RUN RunScenario(const std::string& scenario, int frames, const std::string& input,
                         const std::vector<std::string>& options = {}) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-player-flight");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put("scenario.cfg", scenario);
    folder.Put("input.txt", "# frame event\n" + input);
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    SCENARIO_RUN out;
    std::vector<std::string> arguments = {"-fixedframe=40", "-framelimit=" + std::to_string(frames),
                                          "-exec=scenario.cfg", "/AI:TeamCombat"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    out.run = APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(), arguments);
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    out.probe = ReadFile(folder.Path() + "/probe.jsonl");
    out.perfLog = ReadFile(folder.Path() + "/perf.log");
    return out;
}

constexpr int kUpArrow = 82;

// The first "Flight result:" line of the debug log ("" when none).
std::string FirstResult(const std::string& output) {
    const std::string head = "Flight result: ";
    const std::size_t at = output.find(head);
    if (at == std::string::npos)
        return {};
    return output.substr(at + head.size(), output.find('\n', at) - at - head.size());
}

// The nose held down from an air start 100 m up flies the fighter into the
// ground: a crash in flight without an attacker, flight-end code 8 and
// "You crashed.", never a landing. (The next fighter then stands on its
// spot until the run ends.)
TEST(PlayerFlightProgram, ACrashInFlightReadsAsACrash) {
    std::string scenario = "mission_plane \"Fighter_One air player\"\r\n";
    for (int frame = 100; frame <= 160; frame += 20)
        scenario += "testbed_at \"" + std::to_string(frame) + " testbed_probe probe.jsonl\"\r\n";
    const SCENARIO_RUN r = RunScenario(scenario, 170, "10 key " + std::to_string(kUpArrow) + "\n");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    EXPECT_EQ(FirstResult(r.run.output), "You crashed.") << r.run.output;
    bool settled = false;
    for (int frame = 100; frame <= 160; frame += 20) {
        const std::string mission = LineOf(r.probe, frame, "mission");
        if (mission.find("\"resultSettled\":true") == std::string::npos)
            continue;
        settled = true;
        EXPECT_EQ(Field(mission, "flightEndCode"), 8) << mission;
    }
    EXPECT_TRUE(settled) << r.probe;
}

// After an air start the throttle stays at full under the steering keys:
// the first key once dropped it to the ground throttle of the data.
TEST(PlayerFlightProgram, AnAirStartKeepsFullThrottleUnderTheSteeringKeys) {
    constexpr int kLeftArrow = 80;
    const SCENARIO_RUN r = RunScenario(
        "mission_plane \"Fighter_One air player\"\r\n"
        "testbed_at \"25 testbed_probe probe.jsonl\"\r\n"
        "testbed_at \"60 testbed_probe probe.jsonl\"\r\n",
        61,
        "30 key " + std::to_string(kLeftArrow) + "\n34 keyup " + std::to_string(kLeftArrow) + "\n40 key " +
            std::to_string(kUpArrow) + "\n44 keyup " + std::to_string(kUpArrow) + "\n");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    for (int frame : {25, 60}) {
        const std::string plane = LineOf(r.probe, frame, "plane", "\"player\":true");
        EXPECT_NEAR(Field(plane, "throttle"), 1.0, 1e-4) << frame << "\n" << plane;
    }
    // The keys steered: the nose-down key left the fighter descending.
    const std::string plane = LineOf(r.probe, 60, "plane", "\"player\":true");
    EXPECT_LT(Field(plane, "pitch"), -0.02) << plane;
}

// The plane's own keys in flight: G lowers the gear (at the fighter's
// 110 m/s the overspeed tears the legs off in the same frame), F lowers the
// flaps a stage and D raises them again, Ctrl+Space fires the fighter's
// rockets into the mission.
TEST(PlayerFlightProgram, ThePlanesKeysWorkTheGearFlapsAndRockets) {
    constexpr int kG = 10, kF = 9, kD = 7, kSpace = 44, kCtrl = 224;
    constexpr double kGearLegsLost = 0xe0000000u;
    std::string scenario = "mission_plane \"Fighter_One air player rockets\"\r\n";
    for (int frame : {39, 41, 70, 80, 110})
        scenario += "testbed_at \"" + std::to_string(frame) + " testbed_probe probe.jsonl\"\r\n";
    const auto tap = [](int frame, int key) {
        return std::to_string(frame) + " key " + std::to_string(key) + "\n" + std::to_string(frame + 1) +
               " keyup " + std::to_string(key) + "\n";
    };
    const SCENARIO_RUN r =
        RunScenario(scenario, 111,
                    tap(40, kG) + tap(44, kF) + "64 key " + std::to_string(kCtrl) + "\n65 key " +
                        std::to_string(kSpace) + "\n72 keyup " + std::to_string(kSpace) + "\n73 keyup " +
                        std::to_string(kCtrl) + "\n" + tap(82, kD));
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    const auto plane = [&r](int frame) { return LineOf(r.probe, frame, "plane", "\"player\":true"); };
    EXPECT_EQ(Field(plane(39), "gearMotion"), 0) << plane(39);
    EXPECT_EQ(Field(plane(39), "stateFlags"), 0) << plane(39);
    EXPECT_EQ(Field(plane(41), "gearMotion"), 1) << plane(41);
    EXPECT_EQ(Field(plane(41), "stateFlags"), kGearLegsLost) << plane(41);
    EXPECT_EQ(Field(plane(39), "flapStage"), 0);
    EXPECT_EQ(Field(plane(80), "flapStage"), 1) << plane(80);
    EXPECT_EQ(Field(plane(110), "flapStage"), 0) << plane(110);
    EXPECT_EQ(LineOf(r.probe, 39, "stores"), "") << "nothing fired before the key";
    EXPECT_GT(Field(LineOf(r.probe, 70, "stores"), "rockets"), 0) << r.probe;
}

// Keys as a window gives them: the press, then the typed character (none
// for Enter's own line end here), then the release.
std::string Typed(int frame, int scancode, int character) {
    std::string events = std::to_string(frame) + " key " + std::to_string(scancode) + "\n";
    if (character != 0)
        events += std::to_string(frame) + " char " + std::to_string(character) + "\n";
    return events + std::to_string(frame + 1) + " keyup " + std::to_string(scancode) + "\n";
}

// The line of the debug log that starts with the head ("" when none).
std::string LogLine(const std::string& output, const std::string& head) {
    const std::size_t at = output.find(head);
    return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

// While the console is open its keys stay out of the game: p does not
// pause, Enter does not open the chat line, m does not switch the map, and
// the grave accent that closes the console types nothing into the game.
// The same keys with the console closed do reach it.
TEST(PlayerFlightProgram, AnOpenConsoleKeepsItsKeysFromTheGame) {
    constexpr int kGrave = 53, kP = 19, kM = 16, kEnter = 40;
    const std::string keys = Typed(40, kP, 'p') + Typed(44, kEnter, 0) + Typed(48, kM, 'm');
    const struct {
        const char* name;
        bool console;
    } cases[] = {{"console open", true}, {"console closed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = c.console ? Typed(30, kGrave, '`') + keys + Typed(60, kGrave, '`') : keys;
        const SCENARIO_RUN r = RunScenario("mission_plane \"Fighter_One air player\"\r\n", 81, input);
        ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
        const std::string pause = LogLine(r.run.output, "Pause text at the mission's end:");
        const std::string hud = LogLine(r.run.output, "Flight HUD at the mission's end:");
        ASSERT_FALSE(pause.empty() || hud.empty()) << r.run.output;
        if (c.console) {
            EXPECT_NE(pause.find("asked in 0 frames"), std::string::npos) << pause;
            EXPECT_NE(hud.find("chat line drawn in 0 frames, last \"\";"), std::string::npos) << hud;
        } else {
            EXPECT_EQ(pause.find("asked in 0 frames"), std::string::npos) << "p paused the game\n" << pause;
            EXPECT_EQ(hud.find("chat line drawn in 0 frames"), std::string::npos) << "Enter opened the chat\n"
                                                                                  << hud;
        }
    }
}

// With "/PerfMon" the typed word "perfstart" starts the performance log
// in flight and "perfstop" ends it: the laps of a second (25 frames of 40
// ms) count the frames the flight drew, and so does the stop line.
TEST(PlayerFlightProgram, ThePerformanceLogCountsTheFlightsFrames) {
    std::string input;
    const auto type = [&input](int frame, const std::string& word) {
        for (char c : word) input += std::to_string(frame++) + " char " + std::to_string(c) + "\n";
    };
    type(30, "perfstart");
    type(100, "perfstop");
    const SCENARIO_RUN r =
        RunScenario("mission_plane \"Fighter_One air player\"\r\n", 120, input, {"/PerfMon"});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    ASSERT_NE(r.perfLog.find(";Start: "), std::string::npos) << r.run.output;
    std::istringstream lines(r.perfLog);
    std::vector<int> laps;
    int stopped = -1;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(";Stop: ", 0) == 0)
            stopped = std::atoi(line.c_str() + line.find("Frames=") + 7);
        else if (!line.empty() && line[0] != ';')
            laps.push_back(std::atoi(line.c_str()));
    }
    ASSERT_GE(laps.size(), 2u) << r.perfLog;
    for (int frames : laps) EXPECT_EQ(frames, 25) << r.perfLog;
    EXPECT_GE(stopped, 25 * static_cast<int>(laps.size())) << r.perfLog;
}

}  // namespace
