// The arena's frames in the program: vexgame headless on OpenGL. Offline a
// new pilot (camp 0) plays "Channel" from the Arenas tab: the steps enter
// the arena on its strategic map (the arena frame), FLY opens the
// headquarters on its arming page with the camp's first plane type, and the
// HQ's FLY closes the screens: the steps start the flight in that type.
// Online against the test session server: the arena "Channel" listed,
// its definition sent and the join answered; the arena frame's FLY sends 68
// with the camp and 102, the HQ asks the counts of its types (58) and, once
// they are answered, its FLY makes the step send 77.

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "net/session/session.h"
#include "qlnknet/testing/session_server.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/offline_flight_walk.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/version_answer.h"

namespace {

class HqScreensProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    HqScreensProgram() : GL_RUN_FOLDER_TEST("vexgame-hq") {}
};

TEST_F(HqScreensProgram, OfflineTheArenaFrameLeadsIntoTheHqWhoseFlyStartsTheFlight) {
    folder.Put("input.txt", APP_TEST::kOfflineFlightWalk);
    folder.Put("scenario.cfg",
               "testbed_at \"235 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"255 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"380 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=390", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> screens = APP_TEST::LinesWith(probe, {"\"kind\":\"screen\""});
    ASSERT_GE(screens.size(), 2u) << run.output;
    EXPECT_NE(screens[0].find("\"stack\":\"MAP_MN_DIALOG\""), std::string::npos) << screens[0];
    EXPECT_NE(screens[1].find("\"stack\":\"PLANE_HQ_DIALOG\""), std::string::npos) << screens[1];
    EXPECT_NE(run.output.find("Entering the arena \"Channel\" on terrain 1"), std::string::npos)
        << run.output;

    const std::vector<std::string> players =
        APP_TEST::LinesWith(probe, {"\"kind\":\"plane\"", "\"frame\":380", "\"player\":true"});
    ASSERT_EQ(players.size(), 1u) << run.output << probe;
    // The HQ's choice: without one the mission's default type is no loaded type.
    EXPECT_NE(players[0].find("\"name\":\"Fighter One("), std::string::npos) << players[0];
    EXPECT_NE(players[0].find("\"side\":0"), std::string::npos) << players[0];
}

// The server's packed definition of "Channel": terrain 1, camps 0 and 3,
// the first plane type for camp 0.
std::vector<std::uint8_t> ChannelDefinition() {
    GAME_DEF_TESTING::DEFINITION_WORLD world;
    GAME_DEF definition;
    definition.name = "Channel";
    definition.terrain = 1;
    definition.camps->SetText("0-3");
    definition.camps->Parse();
    definition.planes[0].campMask = 1;
    definition.Pack();
    return std::vector<std::uint8_t>(definition.Packed().begin(), definition.Packed().end());
}

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
}

TEST_F(HqScreensProgram, OnlineTheFramesAskTheServerAndTheHqFlySends77) {
    constexpr std::uint32_t kArena = 1;
    const std::vector<std::uint8_t> definition = ChannelDefinition();
    QLNK_TESTING::SESSION_SERVER server;
    server.SetApplicationHook([&server, &definition](std::uint16_t, const std::vector<std::uint8_t>& data) {
        if (data.empty())
            return;
        switch (data[0]) {
            case 222:
                server.SendApplication(0, APP_TEST::MatchingVersionAnswer());
                server.SendApplication(0, {214, 7, 0, 0, 0});  // the account id
                break;
            case 225:
                server.SendApplication(0, {225, 'A', 'c', 'e', 0, 'B', 'o', 'b', 0});
                break;
            case 228: {
                std::vector<std::uint8_t> accepted{228, 0, 0, 0, 0, 0};
                accepted.insert(accepted.end(), data.begin() + 6, data.end());
                server.SendApplication(0, accepted);
                break;
            }
            case 210: {
                // Channel on terrain 1 (the flags' top byte), a dogfight arena.
                std::vector<std::uint8_t> games{210};
                PutU32(games, kArena);
                PutU32(games, 1u << 24);
                for (const char* text : {"Channel", "Dogfight"})
                    games.insert(games.end(), text, text + std::string(text).size() + 1);
                server.SendApplication(0, games);
                break;
            }
            case 212: {
                std::vector<std::uint8_t> answer{212};
                PutU32(answer, kArena);
                answer.insert(answer.end(), definition.begin(), definition.end());
                server.SendApplication(0, answer);
                break;
            }
            case 200: {
                // Accepted as arena player 3 with the client id 5.
                std::vector<std::uint8_t> joined{201};
                PutU32(joined, 3);
                PutU32(joined, 5);
                server.SendApplication(0, joined);
                break;
            }
            case 58: {
                // None of the asked types in use.
                std::vector<std::uint8_t> limits{58};
                for (std::size_t i = 1; i < data.size(); ++i) limits.insert(limits.end(), {data[i], 0, 0});
                server.SendApplication(0, limits);
                break;
            }
            default:
                break;
        }
    });
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    ASSERT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", address, "pilot7", "/Net"));
    // Bob (the chooser's second row) played; the Arenas tab; Channel (the
    // list's second row); PLAY; the arena frame's FLY; the HQ frame's FLY.
    folder.Put("input.txt",
               "# frame event\n"
               "160 move 290 276\n161 press 0\n162 release 0\n"
               "165 move 580 490\n166 press 0\n167 release 0\n"
               "200 move 538 27\n201 press 0\n202 release 0\n"
               "230 move 200 97\n231 press 0\n232 release 0\n"
               "260 move 678 530\n261 press 0\n262 release 0\n"
               "300 move 718 571\n301 press 0\n302 release 0\n"
               "340 move 678 571\n341 press 0\n342 release 0\n");
    folder.Put("scenario.cfg",
               "testbed_at \"295 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"335 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"/Net", "-framelimit=380", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::vector<std::string> screens =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"), {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 2u) << run.output;
    EXPECT_NE(screens[0].find("\"stack\":\"MAP_MN_DIALOG\""), std::string::npos) << screens[0];
    EXPECT_NE(screens[1].find("\"stack\":\"PLANE_HQ_DIALOG\""), std::string::npos) << screens[1];

    // The codes the game sent from the arena's entry (65) on, in order.
    std::vector<std::vector<std::uint8_t>> sent;
    bool entered = false;
    for (const std::vector<std::uint8_t>& message : server.Applications()) {
        entered = entered || (!message.empty() && message[0] == 65);
        if (entered && !message.empty() && message[0] != 67)
            sent.push_back(message);
    }
    auto indexOf = [&sent](const std::vector<std::uint8_t>& wanted) {
        for (std::size_t i = 0; i < sent.size(); ++i)
            if (sent[i] == wanted)
                return static_cast<int>(i);
        return -1;
    };
    const int arenaOpen = indexOf({46});
    const int camp = indexOf({68, 0, 0});
    const int missions = indexOf({102});
    const int counts = indexOf({58, 1});
    const int flying = indexOf({77});
    EXPECT_GE(arenaOpen, 0) << run.output;
    EXPECT_GT(camp, arenaOpen);
    EXPECT_GT(missions, camp);
    EXPECT_GT(counts, missions);
    EXPECT_GT(flying, counts);
}

}  // namespace
