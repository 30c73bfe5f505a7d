// The flight's pages in the running program: the player's fighter parked on
// terrain 1 under the welcome mission, whose script writes 62 event lines
// and a message to the mission's log. Ctrl+8 steps the colour scheme, its
// line a game event of the log too. F1 shows the key help's overview
// (screen mode 3), Ctrl+F1 its paged list (mode 4), turned to its second
// page by Page Down, and L the mission's message log (mode 5) over the
// world, on the pages' grey, with the newest lines and the events' scroll
// bar. Each page is compared with its golden (one run, see
// golden_pictures_test.cpp) and the probe tells the screen mode. With the
// input script's mouse, a press low on the log's right half makes the
// lower chat list the current one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/later_archive.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"

namespace {

class FlightPagesProgramTest : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    FlightPagesProgramTest() : GL_RUN_FOLDER_TEST("vexgame-flight-pages") {}
};

TEST_F(FlightPagesProgramTest, TheKeyHelpAndTheMessageLogShowInTheirScreenModes) {
    // More lines than the events' column holds (43 on 600 lines): it gets
    // its scroll bar.
    std::string lines;
    for (int i = 1; i <= 60; ++i) lines += "    PrintText(\"Tower: report " + std::to_string(i) + "\");\n";
    folder.Put("Data01.all",
               APP_TEST::LaterArchiveWith(
                   "SCRIPTS/welcome.scr",
                   "import void PrintText(string): 10;\n"
                   "import void ShowMessage(string): 54;\n"
                   "int main(int start) {\n"
                   "  lock {\n" +
                       lines +
                       "    PrintText(\"Tower: runway one is free\");\n"
                       "    PrintText(\"Tower: wind calm\"); ShowMessage(\"Climb to 1500\"); }\n"
                       "  return 0;\n"
                       "}\n"));
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\ntestbed_draws shots\r\n"
               "mission_plane \"Fighter_One ground player\"\r\n"
               "testbed_at \"7 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"11 screenshot 1\"\r\n"
               "testbed_at \"11 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"17 screenshot 1\"\r\n"
               "testbed_at \"17 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"21 screenshot 1\"\r\n"
               "testbed_at \"21 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"24 testbed_probe probe.jsonl\"\r\n");
    // F1 (scancode 58) at frame 8; Ctrl (224) with 8 (37) at 10, after the
    // script's lines; Ctrl with F1 at 12; Page Down (78) at 15; L (15) at 18;
    // the mouse low on the right half (600, 500) at 21, pressed at 22.
    folder.Put("input.txt",
               "# frame event\n0 mouse\n8 key 58\n9 keyup 58\n9 key 224\n10 key 37\n11 keyup 37\n"
               "11 keyup 224\n12 key 224\n13 key 58\n14 keyup 58\n"
               "14 keyup 224\n15 key 78\n16 keyup 78\n18 key 15\n19 keyup 15\n"
               "21 move 600 500\n22 press 0\n23 release 0\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=25", "-exec=scenario.cfg", "/AI:Welcome"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    const char* const goldens[] = {"flight-key-columns-11", "flight-key-page-17", "flight-message-log-21"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, goldens[i],
                                                   folder.Path() + "/ss00000" + std::to_string(i) + ".png"))
            << goldens[i] << run.output;

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const auto mode = [&](int frame) {
        const std::vector<std::string> lines =
            APP_TEST::LinesWith(probe, {"\"kind\":\"view\"", "\"frame\":" + std::to_string(frame) + ","});
        return lines.size() == 1 ? APP_TEST::Field(lines[0], "screenMode") : -1.0;
    };
    EXPECT_EQ(mode(7), 1) << probe;
    EXPECT_EQ(mode(11), 3) << probe;
    EXPECT_EQ(mode(17), 4) << probe;
    EXPECT_EQ(mode(21), 5) << probe;
    const std::vector<std::string> log = APP_TEST::LinesWith(probe, {"\"kind\":\"view\"", "\"logList\""});
    ASSERT_EQ(log.size(), 2u) << probe;
    EXPECT_EQ(APP_TEST::Field(log[0], "logList"), 0) << log[0];
    EXPECT_EQ(APP_TEST::Field(log[1], "logList"), 2) << log[1];
}

}  // namespace
