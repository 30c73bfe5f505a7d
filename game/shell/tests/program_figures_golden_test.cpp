// A computer fighter's full roll in the running program, headless on OpenGL
// on fixed frame times: the fighter starts 150 m ahead of the player's
// plane and rolls, seen by the outside view of the target plane (E picks
// it, Shift+F5 views it); the pictures at fixed frames against their
// goldens, and the state probe's bank of the rolling plane at those frames.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/d8/gl_device.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kShots[] = {100, 175, 250};

class ProgramFiguresGolden : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    ProgramFiguresGolden() : GL_RUN_FOLDER_TEST("vexgame-figures-golden") {}
};

// The computer plane's probe line at the frame ("" when there is none).
std::string RollingPlane(const std::string& probe, int frame) {
    for (const std::string& line :
         APP_TEST::LinesWith(probe, {"\"frame\":" + std::to_string(frame) + ",", "\"kind\":\"plane\""}))
        if (line.find("\"player\":true") == std::string::npos)
            return line;
    return {};
}

TEST_F(ProgramFiguresGolden, FullRollAheadOfThePlayer) {
    std::string script =
        "screenshot_ext png\r\ntestbed_draws shots\r\n"
        "mission_plane \"Fighter_One air player\"\r\n"
        "mission_plane \"Fighter_One air ahead froll\"\r\n";
    for (int frame : kShots)
        script += "testbed_at \"" + std::to_string(frame) + " screenshot 1\"\r\ntestbed_at \"" +
                  std::to_string(frame) + " testbed_probe probe.jsonl\"\r\n";
    folder.Put("figures.cfg", script);
    folder.Put("input.txt",
               "# frame event\n10 key 8\n11 keyup 8\n14 key 225\n15 key 62\n16 keyup 62\n17 keyup 225\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=" + std::to_string(kShots[2] + 1),
                              "-exec=figures.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" froll answer 0\n"), std::string::npos) << run.output;

    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    double banks[std::size(kShots)] = {};
    for (std::size_t i = 0; i < std::size(kShots); ++i) {
        char shot[32];
        std::snprintf(shot, sizeof shot, "/ss%06d.png", static_cast<int>(i));
        EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "froll-" + std::to_string(kShots[i]),
                                                   folder.Path() + shot));
        const std::string line = RollingPlane(probe, kShots[i]);
        ASSERT_FALSE(line.empty()) << probe;
        banks[i] = APP_TEST::Field(line, "bank");
        EXPECT_LT(std::fabs(APP_TEST::Field(line, "pitch")), 0.35) << line;
        EXPECT_GT(APP_TEST::Field(line, "heightAboveGround"), 20.0) << line;
    }
    // Rolled to the left, through inverted and on round: the bank falls
    // past -90 degrees, past -150, and comes back from the other side.
    EXPECT_LT(banks[0], -0.6);
    EXPECT_GT(std::fabs(banks[1]), 2.6);
    EXPECT_GT(banks[2], 1.0);
    EXPECT_LT(banks[2], 2.9);
}

}  // namespace
