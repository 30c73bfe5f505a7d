// The player's fighter taking off from terrain 1's runway in the whole
// program (vexgame on the recording renderer, headless on fixed frames of
// 40 ms), read through the state probe: asked for on the runway it stands
// at the runway's start facing along it, rolls down the runway on the
// input script's full throttle, lifts off between 50 and 56 m/s and is
// more than 100 m up a minute later.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/runway_take_off.h"
#include "testing/scratch_folder.h"

namespace {

using APP_TEST::Field;

// Terrain 1's runway: 40 m wide and 1200 m long, north (+y) through (-2000, 0).
constexpr double kRunwayX = -2000.0;
constexpr double kHalfWidth = 20.0;
constexpr double kHalfLength = 600.0;
constexpr int kProbeEvery = 5;
constexpr int kLastFrame = 2400;
constexpr int kFramesAMinute = 1500;

// The player's plane line of each probe, in frame order.
std::vector<std::string> TakeOff(APP_TEST::RUN& run) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-runway");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    // One file a probe: each probe rewrites its whole file.
    std::string script = APP_TEST::kRunwayTakeOffScript;
    for (int frame = kProbeEvery; frame <= kLastFrame; frame += kProbeEvery)
        script += "testbed_at \"" + std::to_string(frame) + " testbed_probe p" + std::to_string(frame) +
                  ".jsonl\"\r\n";
    folder.Put("scenario.cfg", script);
    folder.Put("input.txt", std::string("# frame event\n") + APP_TEST::kRunwayTakeOffInput);
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    run = APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                               {"-fixedframe=40", "-framelimit=" + std::to_string(kLastFrame + 1),
                                "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    std::vector<std::string> lines;
    for (int frame = kProbeEvery; frame <= kLastFrame; frame += kProbeEvery) {
        const std::string probe = APP_TEST::ReadFile(folder.Path() + "/p" + std::to_string(frame) + ".jsonl");
        for (const std::string& line : APP_TEST::LinesWith(probe, {"\"kind\":\"plane\"", "\"player\":true"}))
            lines.push_back(line);
    }
    return lines;
}

TEST(RunwayTakeOff, TheFighterRollsDownTheRunwayLiftsOffAndClimbs) {
    APP_TEST::RUN run;
    const std::vector<std::string> lines = TakeOff(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLastFrame / kProbeEvery)) << run.output;

    // At the runway's south end on its centre line, facing north along it.
    const std::string& start = lines.front();
    EXPECT_EQ(Field(start, "flightState"), 0) << start;
    EXPECT_NEAR(Field(start, "position", 0), kRunwayX, 0.5) << start;
    EXPECT_NEAR(Field(start, "position", 1), -kHalfLength, 0.5) << start;
    EXPECT_LT(std::fabs(std::sin(Field(start, "heading"))), 0.01) << start;

    // On the runway all the roll, moving along it; off at 50 to 56 m/s.
    std::size_t liftOff = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (Field(line, "flightState") != 0) {
            liftOff = i;
            break;
        }
        EXPECT_LT(std::fabs(Field(line, "position", 0) - kRunwayX), kHalfWidth) << line;
        EXPECT_LE(std::fabs(Field(line, "position", 1)), kHalfLength + 0.5) << line;
        const double vx = Field(line, "velocity", 0), vy = Field(line, "velocity", 1);
        if (std::hypot(vx, vy) > 5.0) {
            EXPECT_LT(std::fabs(std::atan2(vx, vy)), 0.09) << "along the runway (5 degrees)\n" << line;
        }
    }
    ASSERT_GT(liftOff, 0u) << "never off the ground\n" << lines.back();
    const std::string& off = lines[liftOff];
    EXPECT_EQ(Field(off, "flightState"), 1) << off;
    EXPECT_GE(Field(off, "trueAirspeed"), 50.0) << off;
    EXPECT_LE(Field(off, "trueAirspeed"), 56.0) << off;
    EXPECT_EQ(Field(off, "frame"), APP_TEST::kRunwayLiftOffFrame) << "the golden picture's frame\n" << off;

    const std::size_t minute = liftOff + kFramesAMinute / kProbeEvery;
    ASSERT_LT(minute, lines.size());
    const std::string& climbed = lines[minute];
    EXPECT_EQ(Field(climbed, "flightState"), 1) << climbed;
    EXPECT_GT(Field(climbed, "heightAboveGround"), 100.0) << climbed;
    EXPECT_EQ(Field(climbed, "stateFlags"), 0) << climbed;
    EXPECT_EQ(run.output.find("You crash-landed"), std::string::npos) << run.output;
}

// Without the touch of rudder the propeller's swing takes the fighter off
// the runway's edge at 50 m/s: the grass takes its gear ("You
// crash-landed"), the wreck keeps the plane's model as it stands, and the
// program draws it on after the plane is gone (it once drew the wreck
// through the deleted plane's draw controller and fell).
TEST(RunwayTakeOff, AFighterRunningOffTheRunwayLeavesAWreckTheProgramDrawsOn) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-runway");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put("scenario.cfg", APP_TEST::kRunwayTakeOffScript);
    folder.Put("input.txt",
               "# frame event\n20 key 224\n21 key 8\n22 keyup 8\n23 keyup 224\n"
               "100 key 225\n101 key 87\n102 keyup 87\n103 keyup 225\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=1200", "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("You crash-landed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the plane's model shown"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Terrain 1 unloaded"), std::string::npos) << "the run's end\n" << run.output;
}

}  // namespace
