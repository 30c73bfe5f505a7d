// The version notice as the player sees it: vexgame headless on OpenGL with
// "/Net" against a session server whose version answer names another
// product. The steps open the notice with the server's numbers; its picture
// is compared with its golden; Escape closes it and the program quits.

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstdint>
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

void PutInt(std::vector<std::uint8_t>& record, int offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        record[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

class VersionNoticeProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    VersionNoticeProgram() : GL_RUN_FOLDER_TEST("vexgame-version") {}
};

TEST_F(VersionNoticeProgram, AnotherProductsServerShowsTheNoticeWithItsNumbers) {
    QLNK_TESTING::SESSION_SERVER server;
    // The answer: product 108, protocols 150 to 157, data 0 to 100000.
    server.SetApplicationHook([&server](std::uint16_t, const std::vector<std::uint8_t>& data) {
        if (data.empty() || data[0] != 222)
            return;
        std::vector<std::uint8_t> answer(33, 0);
        answer[0] = 222;
        PutInt(answer, 1, 108);
        PutInt(answer, 5, 157);
        PutInt(answer, 9, 100000);
        PutInt(answer, 17, 150);
        PutInt(answer, 21, 0);
        server.SendApplication(0, answer);
    });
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
    EXPECT_NE(run.output.find("dialog opened: BAD_VERSION_DIALOG"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("dialog closed: BAD_VERSION_DIALOG"), std::string::npos) << run.output;
    // The steps quit after the notice of a failure.
    EXPECT_EQ(run.exitCode, 1) << run.output;

    // One probe: the Escape closed the notice and the program ended before
    // frame 300.
    const std::vector<std::string> screens =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"), {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 1u) << run.output;
    EXPECT_NE(screens[0].find("\"stack\":\"BAD_VERSION_DIALOG\""), std::string::npos) << screens[0];

    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "version-notice-100", folder.Path() + "/ss000000.png"))
        << run.output;
}

}  // namespace
