// The player's plane coming to rest in the sea in the running program: a
// crippled fighter (its pilot bails out at once) placed over terrain 1's
// west sea flies on unmanned, falls and ends in the water (flight state 4),
// and the small splash (effect 13) starts where it lies, its particles
// drawn; none runs while it flies. With OpenGL (the program drawing only
// near its one picture) the run looks at the plane from behind (F7) as the
// spray bursts up round it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/d8/gl_device.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kFirstProbe = 300, kLastProbe = 420, kProbeStep = 10;
// Three frames after the plane comes to rest, the outside view chosen two
// frames before.
constexpr const char* kSplashShot =
    "screenshot_ext png\r\ntestbed_draws shots\r\ntestbed_at \"373 screenshot 1\"\r\n";
constexpr const char* kOutsideView = "# frame event\n371 key 64\n372 keyup 64\n";

TEST(ProgramWaterSplashTest, ThePlayersPlaneComingToRestInTheSeaSplashesWhereItLies) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TESTING::SCRATCH_FOLDER folder{"vexgame-water-splash"};
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    std::string why;
    const bool drawn = D8::CreateGlDirect3D(&why) != nullptr;  // else no picture
    folder.Put("splash.cfg",
               "mission_plane \"Fighter_One air player crippled\"\r\n"
               "testbed_at \"7 testbed_place -3700,0,0,0\"\r\n" +
                   APP_TEST::ProbesAt(kFirstProbe, kLastProbe, kProbeStep) + (drawn ? kSplashShot : ""));
    folder.Put("input.txt", drawn ? kOutsideView : "# frame event\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(drawn ? VEXGAME_PATH : VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=" + std::to_string(kLastProbe + 2),
                              "-exec=splash.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("Plane crew bails out: Fighter One(0) crew 1"), std::string::npos)
        << run.output;
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const auto lines = [&probe](int frame, const char* kind) {
        return APP_TEST::FrameLines(probe, frame, kind);
    };
    // Flying until it falls into the sea, no splash; at rest from then on,
    // the splash beside it.
    int rest = 0;
    for (int frame = kFirstProbe; frame <= kLastProbe && rest == 0; frame += kProbeStep) {
        const std::vector<std::string> plane = lines(frame, "plane");
        ASSERT_EQ(plane.size(), 1u) << frame << "\n" << probe;
        if (APP_TEST::Field(plane[0], "flightState") == 4.0)
            rest = frame;
        else
            EXPECT_TRUE(lines(frame, "effect").empty()) << frame << "\n" << probe;
    }
    ASSERT_GT(rest, kFirstProbe) << "at rest within the run, after flying\n" << probe;
    const std::string plane = lines(rest, "plane")[0];
    EXPECT_LT(APP_TEST::Field(plane, "position", 0), -3072.0) << "over the sea's cells: " << plane;
    for (int frame = rest; frame <= kLastProbe; frame += kProbeStep) {
        const std::vector<std::string> effects = lines(frame, "effect");
        ASSERT_EQ(effects.size(), 1u) << frame << "\n" << probe;
        const std::string& splash = effects[0];
        EXPECT_EQ(APP_TEST::Field(splash, "id"), 13.0) << "the small splash of a fighter: " << splash;
        for (int axis = 0; axis < 2; ++axis)
            EXPECT_NEAR(APP_TEST::Field(splash, "position", axis), APP_TEST::Field(plane, "position", axis),
                        1.0)
                << splash;
        EXPECT_GT(APP_TEST::Field(splash, "particles"), 0.0) << splash;
        EXPECT_EQ(APP_TEST::Field(splash, "drawnVertices"), 6.0 * APP_TEST::Field(splash, "particles"))
            << "each particle drawn: " << splash;
    }
    // The spray round the plane lying in the sea, seen from behind it.
    if (drawn) {
        TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
        EXPECT_TRUE(
            TESTBED_TESTING::MatchesGolden(check, "water-splash-373", folder.Path() + "/ss000000.png"))
            << run.output;
    }
}

}  // namespace
