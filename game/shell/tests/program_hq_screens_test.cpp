// The arena's frames in the program: vexgame headless on OpenGL. Offline a
// new pilot (camp 0) plays "Channel" from the Arenas tab: the steps enter
// the arena on its strategic map (the arena frame), FLY opens the
// headquarters on its arming page, where the walk picks the bomber, a bomb
// load and less fuel, and the HQ's FLY closes the screens: the steps start
// the flight in that type as armed, and the pilot file keeps its entry.
// The arena's mission asks for the rockets loadout: every plane the page
// builds is armed with its type's rockets and its entry kept so.
// Online against the test session server: the arena "Channel" listed,
// its definition sent and the join answered; the strategic map asks for the
// last camp (61) and is enabled by the answer; a line typed on the arena
// frame's chat page goes out as 20; the arena frame's FLY sends 68 with the
// camp and 102, the HQ asks the counts of its types (58); its map page lists
// the camp's airfield and blinks the chosen one, and the HQ's FLY makes the
// step send 77.

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "mission/records/pilot_file.h"
#include "net/session/session.h"
#include "qlnknet/testing/session_server.h"
#include "shell/tests/arena_answers.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/later_archive.h"
#include "shell/tests/offline_flight_walk.h"
#include "shell/tests/pilot_login_answers.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "shell/tests/version_answer.h"
#include "testbed/testing/golden_pictures.h"

namespace {

class HqScreensProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    HqScreensProgram() : GL_RUN_FOLDER_TEST("vexgame-hq") {}
    // The program online against the server for the frames, fed the input
    // walk and the scenario's lines.
    APP_TEST::RUN RunOnline(const QLNK_TESTING::SESSION_SERVER& server, const std::string& input,
                            const std::string& scenario, int frames) {
        const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
        EXPECT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", address, "pilot7", "/Net"));
        folder.Put("input.txt", input);
        folder.Put("scenario.cfg", scenario);
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        APP_TEST::RUN run =
            APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                                 {"/Net", "-framelimit=" + std::to_string(frames), "-exec=scenario.cfg"});
        unsetenv("VEXGAME_INPUT_SCRIPT");
        return run;
    }
    // The server answers the pilot's login and the listing and join of
    // "Channel" with its definition; every other message goes to answer.
    static void ServeChannel(QLNK_TESTING::SESSION_SERVER& server,
                             const std::vector<std::uint8_t>& definition,
                             std::function<void(const std::vector<std::uint8_t>&)> answer) {
        server.SetApplicationHook(
            [&server, &definition, answer](std::uint16_t, const std::vector<std::uint8_t>& data) {
                if (data.empty() || APP_TEST::AnswerPilotLogin(server, data) ||
                    APP_TEST::AnswerChannelListing(server, data, definition) ||
                    APP_TEST::AnswerChannelJoin(server, data))
                    return;
                answer(data);
            });
    }
    // The probe's screen lines.
    std::vector<std::string> Screens() const {
        return APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"),
                                   {"\"kind\":\"screen\""});
    }
};

// A later archive whose "Channel" asks its missions for the loadout word.
std::string ChannelWithLoadout(const char* word) {
    const std::string source =
        APP_TEST::ReadFile(std::string(OXLIN_DATA_SOURCE) + "/GameDefs/Channel.cfg.txt");
    return APP_TEST::LaterArchiveWith("GameDefs/Channel.cfg.txt",
                                      source + "\n[ExtraParams]\nLoadout = " + word + "\n");
}

TEST_F(HqScreensProgram, OfflineTheArenaFrameLeadsIntoTheHqWhoseFlyStartsTheFlight) {
    // The chooser's walk makes and plays "Ace"; the lobby's Arenas button;
    // the list's second row (Channel, under its header); PLAY. Then the
    // arena frame's FLY; on the arming page the plane box's second row (the
    // bomber), the bombs box's second row, the fuel slider's left end; and
    // the HQ frame's FLY, both FLYs at the bottom right.
    folder.Put("input.txt", std::string(APP_TEST::kOfflineArenaWalk) +
                                "240 move 718 571\n241 press 0\n242 release 0\n"
                                "244 move 199 70\n245 press 0\n246 release 0\n"
                                "247 move 199 115\n248 press 0\n249 release 0\n"
                                "250 move 199 352\n251 press 0\n252 release 0\n"
                                "253 move 199 397\n254 press 0\n255 release 0\n"
                                "256 move 404 343\n257 press 0\n258 release 0\n"
                                "260 move 678 571\n261 press 0\n262 release 0\n");
    folder.Put("Data01.all", ChannelWithLoadout("rockets"));
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\n"
               "testbed_at \"235 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"236 screenshot 1\"\r\n"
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
    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "arena-map-236", folder.Path() + "/ss000000.png"));

    const std::vector<std::string> players =
        APP_TEST::LinesWith(probe, {"\"kind\":\"plane\"", "\"frame\":380", "\"player\":true"});
    ASSERT_EQ(players.size(), 1u) << run.output << probe;
    // The arming page's choice: the bomber with its bombs and less fuel
    // than the type's default, as the pilot's entry keeps them.
    EXPECT_NE(players[0].find("\"name\":\"Bomber One("), std::string::npos) << players[0];
    EXPECT_NE(players[0].find("\"side\":0"), std::string::npos) << players[0];
    EXPECT_EQ(players[0].find("\"storesMass\":0,"), std::string::npos) << players[0];

    const std::string file = folder.Get("pilots.cnf");
    std::vector<PILOT_FILE> records;
    ReadPilotFileBytes(reinterpret_cast<const unsigned char*>(file.data()), file.size(), records);
    ASSERT_EQ(records.size(), 1u);
    const PILOT_FILE_ENTRY* bomber = records[0].FindEntry(1);
    ASSERT_NE(bomber, nullptr) << "the bomber's entry kept";
    EXPECT_NE(bomber->loadout[3], 0u) << "its centre bombs";
    EXPECT_LT(bomber->fuel, 1800.0f);
    EXPECT_NE(players[0].find("\"fuel\":" + std::to_string(static_cast<int>(bomber->fuel))),
              std::string::npos)
        << players[0] << " " << bomber->fuel;
    // The fighter the page showed first: armed by the mission's word alone.
    const PILOT_FILE_ENTRY* fighter = records[0].FindEntry(0);
    ASSERT_NE(fighter, nullptr) << "the fighter's entry kept";
    EXPECT_NE(fighter->loadout[0] & 0x07fff000u, 0u) << "rockets under its left wing";
    EXPECT_NE(fighter->loadout[4] & 0x07fff000u, 0u) << "and its right wing";
}

TEST_F(HqScreensProgram, OnlineTheFramesAskTheServerAndTheHqFlySends77) {
    const std::vector<std::uint8_t> definition = APP_TEST::ChannelDefinitionAnswer(APP_TEST::kChannelArena);
    QLNK_TESTING::SESSION_SERVER server;
    ServeChannel(server, definition, [&server](const std::vector<std::uint8_t>& data) {
        // The pilot left camp 0 a minute ago: the other camps stay locked.
        if (data[0] == 61)
            server.SendApplication(0, {61, 0, 1, 0, 0, 0});
    });
    // Bob (the chooser's second row) played; the Arenas tab; Channel (the
    // list's second row); PLAY; the arena frame's CHAT tab, "hi" typed and
    // Enter, its map tab; the arena frame's FLY; the HQ's MAP tab; the HQ
    // frame's FLY.
    const APP_TEST::RUN run = RunOnline(server,
                                        std::string(APP_TEST::kOnlineArenaWalk) +
                                            "300 move 190 27\n301 press 0\n302 release 0\n"
                                            "305 char 104\n306 char 105\n307 char 13\n"
                                            "310 move 74 27\n311 press 0\n312 release 0\n"
                                            "320 move 718 571\n321 press 0\n322 release 0\n"
                                            "335 move 75 27\n336 press 0\n337 release 0\n"
                                            "360 move 678 571\n361 press 0\n362 release 0\n",
                                        "testbed_at \"308 testbed_probe probe.jsonl\"\r\n"
                                        "testbed_at \"315 testbed_probe probe.jsonl\"\r\n"
                                        "testbed_at \"355 testbed_probe probe.jsonl\"\r\n",
                                        400);
    const std::vector<std::string> screens = Screens();
    ASSERT_EQ(screens.size(), 3u) << run.output;
    EXPECT_NE(screens[0].find("\"stack\":\"MN_CHAT_DIALOG\""), std::string::npos) << screens[0];
    EXPECT_NE(screens[1].find("\"stack\":\"MAP_MN_DIALOG\""), std::string::npos) << screens[1];
    EXPECT_NE(screens[1].find("\"enabled\":1"), std::string::npos) << "the answer enables it: " << screens[1];
    EXPECT_NE(screens[2].find("\"stack\":\"MAP_HQ_DIALOG\""), std::string::npos) << screens[2];
    EXPECT_EQ(screens[2].find("\"blinkAirfield\":-1"), std::string::npos) << "the chosen airfield blinks";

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
    const int lastCamp = indexOf({61, 0, 0, 0, 0, 0});
    const int camp = indexOf({68, 0, 0});
    const int missions = indexOf({102});
    const int counts = indexOf({58, 1});
    const int flying = indexOf({77});
    // The line typed on the arena's chat page, to recipient 0.
    const int chat = indexOf({20, 0, 'h', 'i', 0});
    EXPECT_GE(arenaOpen, 0) << run.output;
    EXPECT_GT(lastCamp, arenaOpen);
    EXPECT_GT(chat, lastCamp);
    EXPECT_GT(camp, chat);
    EXPECT_GT(missions, camp);
    EXPECT_GT(counts, missions);
    EXPECT_GT(flying, counts);
}

// Online the server's scene states (42) come with its answer to the
// strategic map's question (61), after the map first drew: the airbase of
// terrain 1 (scene 0, camp 0 in the terrain's files) is GB's (camp 1) with
// the village and the depot. The map redraws them in GB's colour and the
// camps' box counts the base's field under GB.
TEST_F(HqScreensProgram, OnlineTheServersSceneStatesRecolourTheStrategicMap) {
    const std::vector<std::uint8_t> definition = APP_TEST::ChannelDefinitionAnswer(APP_TEST::kChannelArena);
    QLNK_TESTING::SESSION_SERVER server;
    ServeChannel(server, definition, [&server](const std::vector<std::uint8_t>& data) {
        if (data[0] == 61) {
            server.SendApplication(0, {61, 0, 1, 0, 0, 0});
            server.SendApplication(0, {42, 1, 1, 1});
        }
    });
    const APP_TEST::RUN run = RunOnline(server, APP_TEST::kOnlineArenaWalk,
                                        "screenshot_ext png\r\n"
                                        "testbed_at \"319 testbed_probe probe.jsonl\"\r\n"
                                        "testbed_at \"320 screenshot 1\"\r\n",
                                        325);
    const std::vector<std::string> screens = Screens();
    ASSERT_EQ(screens.size(), 1u) << run.output;
    EXPECT_NE(screens[0].find("\"stack\":\"MAP_MN_DIALOG\""), std::string::npos) << screens[0];
    TESTBED_TESTING::GOLDEN_CHECK check;
    check.goldenFolder = OXLIN_GOLDEN_FOLDER;
    check.failureFolder = OXLIN_GOLDEN_FAILURES;
    EXPECT_TRUE(
        TESTBED_TESTING::MatchesGolden(check, "arena-map-scene-states", folder.Path() + "/ss000000.png"));
}

}  // namespace
