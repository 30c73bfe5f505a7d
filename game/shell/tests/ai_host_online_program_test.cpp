// The AI host online in the program: vexgame headless on OpenGL against the
// test session server with "/Net", "/AI:TeamCombat" and "/DrawFPS". After
// the version check it offers its game definition (214); the server's
// answer (214 with a positive value) lets it past the wait into its
// mission, where the information text's status line shows the frame rate,
// the connection's quality and the host's traffic.

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "net/session/session.h"
#include "qlnknet/testing/session_server.h"
#include "shell/tests/arena_answers.h"
#include "shell/tests/cropped_picture.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/version_answer.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

class AiHostOnlineProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    AiHostOnlineProgram() : GL_RUN_FOLDER_TEST("vexgame-ai-host-online") {}
};

TEST_F(AiHostOnlineProgram, TheAcceptedGameDefinitionLeadsIntoTheMissionWithTheTrafficLine) {
    QLNK_TESTING::SESSION_SERVER server;
    std::atomic<int> offered{0};
    server.SetApplicationHook([&server, &offered](std::uint16_t, const BYTES& data) {
        switch (data.empty() ? 0 : data[0]) {
            case 222:
                server.SendApplication(0, APP_TEST::MatchingVersionAnswer());
                break;
            case 214:
                ++offered;
                server.SendApplication(0, {214, 1, 0, 0, 0});
                break;
            case 200:
                server.SendApplication(0, APP_TEST::JoinAnswer(3, 0));
                server.SendApplication(0, APP_TEST::EmptyCostTableAnswer());
                break;
            default:
                break;
        }
    });
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    ASSERT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", address, "aihost", "/Net"));
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\n"
               "testbed_at \"390 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"390 screenshot 1\"\r\n");
    const APP_TEST::RUN run = APP_TEST::RunProgram(
        VEXGAME_PATH, folder.Path(),
        {"/Net", "/AI:TeamCombat", "/DrawFPS", "-fixedframe=50", "-framelimit=400", "-exec=scenario.cfg"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(offered.load(), 1) << run.output;

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    EXPECT_FALSE(APP_TEST::FrameLines(probe, 390, "mission").empty()) << run.output << probe;
    // The join went as the AI host's, with no squadron (-1).
    bool joined = false;
    for (const BYTES& message : server.Applications())
        joined =
            joined || (message.size() == 40 && message[0] == 200 && message[6] == 0xFF && message[7] == 0xFF);
    EXPECT_TRUE(joined) << run.output;

    // The status line's band at full size: the frame rate, the connection's
    // round trip and loss, and the traffic of the last 16 s (one message of
    // 42 bytes and 40 of overhead sent, nothing counted received).
    std::string why;
    TESTING::PICTURE shot;
    ASSERT_TRUE(TESTING::ReadPng(folder.Path() + "/ss000000.png", shot, &why)) << why;
    const TESTING::PICTURE band = APP_TEST::Cropped(shot, 0, 62, shot.width / 2, 20);
    EXPECT_TRUE(TESTBED_TESTING::PictureMatchesGolden(APP_TEST::FullSizeCheck(band, 0.002),
                                                      "ai-host-traffic-390", band))
        << run.output;
}

}  // namespace
