// The connecting box as the player sees it: vexgame headless on OpenGL with
// "/Net" against a session server that holds back its version answer. The
// wait box opens after two seconds with its counter; its picture at a fixed
// frame is compared with its golden; a scripted Escape cancels the wait and
// the program ends the attempt and itself with 0.

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "net/session/session.h"
#include "platform/d8/gl_device.h"
#include "qlnknet/testing/session_server.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

class ConnectingBoxProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    ConnectingBoxProgram() : GL_RUN_FOLDER_TEST("vexgame-connecting") {}
};

TEST_F(ConnectingBoxProgram, ShowsTheCountingBoxAndEscapeEndsTheAttempt) {
    QLNK_TESTING::SESSION_SERVER server;  // never answers the version message
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    ASSERT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", address, "pilot7", "/Net"));
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\ntestbed_draws shots\r\ntestbed_at \"100 screenshot 1\"\r\n"
               "testbed_at \"100 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"300 testbed_probe probe.jsonl\"\r\n");
    // Escape types its character as the window's key press does.
    folder.Put("input.txt", "# frame event\n1 move 1 1\n140 key 41\n140 char 27\n141 keyup 41\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run = APP_TEST::RunProgram(
        VEXGAME_PATH, folder.Path(), {"-fixedframe=40", "-framelimit=2000", "-exec=scenario.cfg", "/Net"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t opened = run.output.find("dialog opened: SIMPLE_CANCEL_DIALOG");
    ASSERT_NE(opened, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("dialog closed: SIMPLE_CANCEL_DIALOG", opened), std::string::npos)
        << run.output;
    // Cancelled: no notice of a failure and no game entered.
    EXPECT_EQ(run.output.find("Notice: "), std::string::npos) << run.output;

    // The probe at the picture's frame (the wait box alone, nothing focused)
    // and none at frame 300: the Escape ended the attempt and the program.
    const std::vector<std::string> screens =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"), {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 1u) << run.output;
    EXPECT_NE(screens[0].find("\"stack\":\"SIMPLE_CANCEL_DIALOG\",\"focused\":\"\""), std::string::npos)
        << screens[0];

    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "connecting-100", folder.Path() + "/ss000000.png"))
        << run.output;
}

}  // namespace
