// The arena's screens online in the program: vexgame headless on OpenGL
// against the test session server. The first run: the pilot joins "Channel"; the
// server sends the pilot's statistics twice (the first is the baseline) and
// the records of camps 0 and 3. On the strategic map OPTIONS opens the
// options screen as a read-only view: no control of its pages takes input,
// the difficulty tab's included. The HQ's SCORES page shows the counters
// with their change since the baseline and the rank's text. A line typed
// on the HQ's chat page makes the server announce its shut-down (87): the
// screens close and the arena-reset notice shows the announcement and the
// camps' results; its OK goes on, and the lobby's initial data (206) opens
// the lobby again on its Arenas tab.

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "net/session/net_objects.h"
#include "net/session/session.h"
#include "planes/replication/plane_replication.h"
#include "qlnknet/testing/session_server.h"
#include "shell/tests/arena_answers.h"
#include "shell/tests/film_plane_tracks.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/offline_flight_walk.h"
#include "shell/tests/pilot_login_answers.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "units/ships/ship_net.h"

namespace {

class ArenaOnlineProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    ArenaOnlineProgram() : GL_RUN_FOLDER_TEST("vexgame-arena-online") {}
};

using APP_TEST::PutU32;
using BYTES = std::vector<std::uint8_t>;

void PutU16(BYTES& bytes, std::uint32_t value) {
    for (int b = 0; b < 2; ++b) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
}

void PutDouble(BYTES& bytes, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    PutU32(bytes, static_cast<std::uint32_t>(bits));
    PutU32(bytes, static_cast<std::uint32_t>(bits >> 32));
}

// The frame states the server received, as it reads them: a flying frame's
// bundle (15) gives its entries ([u16 length][message] each), any other
// message stands as it came. bundles (when given) counts the bundles.
std::vector<BYTES> FrameStates(const std::vector<BYTES>& received, int* bundles = nullptr) {
    std::vector<BYTES> states;
    for (const BYTES& message : received) {
        if (message.empty() || message[0] != 15) {
            states.push_back(message);
            continue;
        }
        if (bundles != nullptr)
            ++*bundles;
        for (std::size_t at = 1; at + 2 <= message.size();) {
            const std::size_t length = message[at] | static_cast<std::size_t>(message[at + 1]) << 8;
            if (length == 0 || at + 2 + length > message.size())
                break;
            states.emplace_back(message.begin() + static_cast<std::ptrdiff_t>(at + 2),
                                message.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
            at += 2 + length;
        }
    }
    return states;
}

// Message 25 for client 5: rank 3, the fighter kills, aces, the fighter
// score 12.9 and the buildings destroyed as given, every other counter 0.
BYTES Statistics(int fighterKills, int aces, float fighterScore, int buildings) {
    BYTES message{25};
    PutU32(message, 5);
    message.push_back(3);
    for (int word = 2; word <= 7; ++word)
        PutU16(message, word == 3 ? static_cast<std::uint32_t>(fighterKills) : 0);
    message.push_back(0);
    message.push_back(static_cast<std::uint8_t>(aces));
    PutU32(message, std::bit_cast<std::uint32_t>(fighterScore));
    PutU32(message, 0);
    for (int word = 12; word <= 20; ++word)
        PutU16(message, word == 20 ? static_cast<std::uint32_t>(buildings) : 0);
    return message;
}

// Message 43, a camp's state: its first words 1, 2, 3 ... (the places the
// notice reads as whole numbers), 12.7 and -3.2 in the doubles at bytes 24
// and 80.
BYTES CampState(std::uint8_t camp) {
    BYTES message{43, camp};
    for (int word = 0; word < 22; ++word) {
        if (word == 6) {
            PutDouble(message, 12.7);
            ++word;
        } else if (word == 20) {
            PutDouble(message, -3.2);
            ++word;
        } else {
            PutU32(message, static_cast<std::uint32_t>(10 * camp + word + 1));
        }
    }
    PutU32(message, 77);  // word 22, the notice's last row
    PutU32(message, 0);
    message.resize(102, 0);
    return message;
}

// Message 5 confirming every registration entry of a type-4 block
// ([registration][record of its kind's length][2 bytes]; the record's low
// four bits name the kind) under numbers from `next` on, in order; the
// number a road car's entry (kind 5) took goes to `car`, the number of the
// plane tied to the client (kind 1 or 8 with bit 7 of the record's first
// byte) to `plane`.
// The player's plane's number: the first registered, and the plane the
// relocation made afresh (registered after it).
BYTES Confirmations(const BYTES& block, int& next, std::atomic<int>& car, std::atomic<int>& plane,
                    std::atomic<int>& remade) {
    BYTES message{5};
    for (std::size_t at = 1; at + 3 <= block.size();) {
        const int kind = block[at + 2] & 15;
        if (kind >= NET::kKindCount)
            break;
        if (kind == 5)
            car = next;
        if ((kind == 1 || kind == 8) && (block[at + 2] & 0x80) != 0)
            (plane.load() < 0 ? plane : remade) = next;
        PutU16(message, static_cast<std::uint32_t>(next++));
        message.push_back(block[at]);
        message.push_back(block[at + 1]);
        at += 4 + static_cast<std::size_t>(NET::kFullStateLength[kind]);
    }
    return message;
}

// The server's answers on the way into a flight: the pilot's login, the
// channel's listing and join, the mission start's cost table (61) and the
// registrations (4) confirmed; true for a registration.
bool AnswerIntoFlight(QLNK_TESTING::SESSION_SERVER& server, const BYTES& data, const BYTES& definition,
                      int& next, std::atomic<int>& car, std::atomic<int>& plane, std::atomic<int>& remade) {
    if (data.empty() || APP_TEST::AnswerPilotLogin(server, data) ||
        APP_TEST::AnswerChannelListing(server, data, definition) || APP_TEST::AnswerChannelJoin(server, data))
        return false;
    if (data[0] == 61)
        server.SendApplication(0, {61, 0, 1, 0, 0, 0});
    if (data[0] != 4)
        return false;
    server.SendApplication(0, Confirmations(data, next, car, plane, remade));
    return true;
}

TEST_F(ArenaOnlineProgram, TheOptionsAreReadOnlyTheScoresShowTheStatisticsAndTheShutDownShowsTheNotice) {
    const BYTES definition = APP_TEST::ChannelDefinitionAnswer(APP_TEST::kChannelArena);
    QLNK_TESTING::SESSION_SERVER server;
    server.SetApplicationHook([&server, &definition](std::uint16_t, const BYTES& data) {
        if (data.empty() || APP_TEST::AnswerPilotLogin(server, data) ||
            APP_TEST::AnswerChannelListing(server, data, definition) ||
            APP_TEST::AnswerChannelJoin(server, data))
            return;
        switch (data[0]) {
            case 61:
                server.SendApplication(0, {61, 0, 1, 0, 0, 0});
                server.SendApplication(0, Statistics(4, 1, 10.5f, 2));
                server.SendApplication(0, Statistics(7, 2, 12.9f, 5));
                server.SendApplication(0, CampState(0));
                server.SendApplication(0, CampState(3));
                break;
            case 20:
                // The chat line: the server shuts down.
                server.SendApplication(0, {87});
                break;
            case 64:
                // Back in the lobby: its initial data, no squadron.
                server.SendApplication(0, {206});
                break;
            default:
                break;
        }
    });
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    ASSERT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", address, "pilot7", "/Net"));
    // Bob played; the Arenas tab; Channel; PLAY. OPTIONS; the difficulty
    // tab; the strategic map's button; FLY; the HQ's SCORES tab; its CHAT
    // tab, "x" and Enter; the notice's OK.
    folder.Put("input.txt", std::string(APP_TEST::kOnlineArenaWalk) +
                                "300 move 306 27\n301 press 0\n302 release 0\n"
                                "310 move 406 60\n311 press 0\n312 release 0\n"
                                "320 move 74 27\n321 press 0\n322 release 0\n"
                                "330 move 718 571\n331 press 0\n332 release 0\n"
                                "345 move 422 27\n346 press 0\n347 release 0\n"
                                "360 move 306 27\n361 press 0\n362 release 0\n"
                                "366 char 120\n367 char 13\n"
                                "400 move 399 565\n401 press 0\n402 release 0\n");
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\n"
               "testbed_at \"308 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"316 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"352 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"390 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"391 screenshot 1\"\r\n"
               "testbed_at \"410 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"/Net", "-framelimit=412", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> screens = APP_TEST::LinesWith(probe, {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 5u) << run.output << probe;

    // The options screen, read-only: its settings page and the difficulty
    // tab's pages show their controls, none of which is enabled; only the
    // frame's buttons and the tabs are.
    const std::vector<std::string> kFrame = {"ART_HELP_BUTTON",     "ART_CLOSE_BUTTON",
                                             "ART_MINIMIZE_BUTTON", "ART_MN_BACK_BUTTON",
                                             "ART_MN_FLY_BUTTON",   "STRATEGIC_BUTTON",
                                             "CHAT_BUTTON",         "PREFERENCES_BUTTON",
                                             "INSIGNIA_PICTURE",    "",
                                             "SettingsTabTYPE",     "VisibleTabTYPE",
                                             "WeatherTabTYPE",      "DifficultyTabTYPE",
                                             "LimitsTabTYPE"};
    std::string live;
    for (const std::string& name : kFrame) live += (live.empty() ? "" : "|") + name;
    for (int page = 0; page < 2; ++page) {
        const std::string& line = screens[static_cast<std::size_t>(page)];
        EXPECT_NE(line.find("\"stack\":\"OPTIONS_MN_DIALOG\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"live\":\"" + live + "\""), std::string::npos) << line;
    }
    EXPECT_NE(screens[0].find("=Game name:|=Channel|"), std::string::npos) << "the settings page shown";
    EXPECT_NE(screens[1].find("=Flight model:|=Arcade|"), std::string::npos) << "the flight-model page shown";
    EXPECT_NE(screens[1].find("=Torque|"), std::string::npos) << "under the difficulty page";

    // The server's definition, unchanged by the read-only screen: the same
    // while the screen is open (frame 308) as after it closed (352).
    const std::vector<std::string> definitions = APP_TEST::LinesWith(probe, {"\"kind\":\"definition\""});
    ASSERT_GE(definitions.size(), 3u) << probe;
    const auto body = [](const std::string& line) { return line.substr(line.find("\"kind\"")); };
    EXPECT_NE(definitions[0].find("\"name\":\"Channel\""), std::string::npos) << definitions[0];
    EXPECT_EQ(body(definitions[0]), body(definitions[2]));

    // The scores page: the counters with their change since the first
    // statistics, the rank's text and the fighter score cut to 12.
    EXPECT_NE(screens[2].find("\"stack\":\"HQ_SCORE\""), std::string::npos) << screens[2];
    for (const char* shown :
         {"|FIGHTERS_KILLS_VALUE=7|", "|ACES_VALUE=2|", "|AI_BUILDINGS_KILLS_VALUE=5|",
          "|RANK_VALUE=Corporal|", "|FIGHTER_SCORE_VALUE=12|", "|TOTAL_KILLS_LATEST_VALUE=3|",
          "|FIGHTERS_KILLS_LATEST_VALUE=3|", "|ACES_LATEST_VALUE=1|", "|AI_BUILDINGS_KILLS_LATEST_VALUE=3|",
          "|DEATHS_VALUE=0|"})
        EXPECT_NE(screens[2].find(shown), std::string::npos) << shown << " in " << screens[2];

    // The shut-down's notice, in place of every screen of the arena, with
    // the announcement and the camps' results; after its OK the lobby.
    EXPECT_NE(screens[3].find("\"stack\":\"GAME_RESET_DIALOG\""), std::string::npos) << screens[3];
    EXPECT_NE(screens[3].find("MAIN_HEADER_STATIC_TEXT_1=The arena is being reset.|"), std::string::npos)
        << screens[3];
    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "arena-reset-notice", folder.Path() + "/ss000000.png"));
    EXPECT_NE(screens[4].find("\"stack\":\"ARENA_DIALOG\""), std::string::npos) << screens[4];
    EXPECT_NE(screens[4].find("ARENA_LIST_BOX=Dogfight arenas|Channel (0);"), std::string::npos)
        << screens[4];
}

// Online into the flight, on fixed frame times so that the online waits
// count frames: the mission start's cost table request answered, the flight
// runs; the restart key (Ctrl+Tab) asks the server for a spot at the
// plane's airfield (93), whose answer moves the standing plane to the next
// spot; F12 opens the in-flight menu, its chat page sends a typed line as 20
// and shows the server's echo of it, which the flight's message lines show
// too. The server answers the line with a camp's news (79), shown as a
// score message when statistics follow (they raise the player's level,
// which is announced), and a
// player's entry (62), logged but kept off the message lines by the chat
// page's player-events box; two Escapes close the menu, a third on the
// ground ends the flight, and back in the HQ the SCORES page lists the
// flight's score message. A truck "mission_unit" orders on terrain 1's road
// registers with the server (which confirms every registration) and a rocket
// fired into it in flight destroys it: its loss reaches the server in the
// deletion of its record. The server's ship places and map marks of the
// flight's start reach the world and the maps.
TEST_F(ArenaOnlineProgram,
       TheOnlineFlightRunsItsChatPageSendsTheLineAndADestroyedTrucksLossReachesTheServer) {
    const BYTES definition = APP_TEST::ChannelDefinitionAnswer(APP_TEST::kChannelArena);
    QLNK_TESTING::SESSION_SERVER server;
    int next = 300;
    std::atomic<int> car{-1};
    std::atomic<int> plane{-1};
    std::atomic<int> remade{-1};
    std::atomic<bool> shipsPlaced{false};
    server.SetApplicationHook(
        [&server, &definition, &next, &car, &plane, &remade, &shipsPlaced](std::uint16_t, const BYTES& data) {
            if (data.empty() || APP_TEST::AnswerPilotLogin(server, data) ||
                APP_TEST::AnswerChannelListing(server, data, definition) ||
                APP_TEST::AnswerChannelJoin(server, data))
                return;
            switch (data[0]) {
                case 61:
                    server.SendApplication(0, {61, 0, 1, 0, 0, 0});
                    break;
                case 4:
                    server.SendApplication(0, Confirmations(data, next, car, plane, remade));
                    // Once in the world: a carrier (type code 42) out of it,
                    // its deck under id 200, open, at (1600, 3200).
                    // With them the map's marks: a contact around (1000,
                    // 2000) and two object marks.
                    if (!shipsPlaced.exchange(true)) {
                        server.SendApplication(0, {65, 42, 200, 0x10 | 1, 0, 0x84, 0x03, 100, 0, 200, 0});
                        BYTES contacts{57};
                        PutU32(contacts, std::bit_cast<std::uint32_t>(1000.0f));
                        PutU32(contacts, std::bit_cast<std::uint32_t>(2000.0f));
                        PutU32(contacts, 1u << 29 | 1u << 28 | 3u << 18 | 5u << 8 | 10u);
                        server.SendApplication(0, contacts);
                        BYTES marks{70};
                        PutU32(marks, 50u << 18 | 100u << 4 | 1u << 1);
                        marks.insert(marks.end(), {9, 60});
                        PutU32(marks, 60u << 18 | 100u << 4 | 2u << 1);
                        marks.insert(marks.end(), {9, 60});
                        server.SendApplication(0, marks);
                    }
                    break;
                case 20: {
                    // The line back from client 5 on channel 0, no squadron.
                    BYTES echo{20, 0};
                    PutU32(echo, 5);
                    PutU32(echo, 0);
                    echo.insert(echo.end(), data.begin() + 2, data.end());
                    server.SendApplication(0, echo);
                    // A camp's news (79 without a scene), shown as a score
                    // message when the statistics that follow arrive.
                    server.SendApplication(0, {79, 1});
                    server.SendApplication(0, Statistics(1, 0, 1.0f, 0));
                    // Cid enters the arena: a player event on the flight's log.
                    server.SendApplication(0, {62, 9, 0, 0, 0, 0, 'C', 'i', 'd', 0});
                    break;
                }
                default:
                    break;
            }
        });
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    ASSERT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", address, "pilot7", "/Net"));
    // Bob played; the Arenas tab; Channel; PLAY; the arena frame's FLY; the
    // HQ's FLY; in flight (from frame 435) Ctrl+Tab, F12 (69), the chat tab, the
    // player-events box, the typed line's box, "hi" and Enter; Escape for the edit box, Escape for the menu,
    // Escape for the flight; the HQ's SCORES tab.
    folder.Put("input.txt", std::string(APP_TEST::kOnlineArenaWalk) +
                                "300 move 718 571\n301 press 0\n302 release 0\n"
                                "330 move 678 571\n331 press 0\n332 release 0\n"
                                "450 key 224\n451 key 43\n452 keyup 43\n453 keyup 224\n"
                                "480 key 69\n481 keyup 69\n"
                                "490 move 148 71\n491 press 0\n492 release 0\n"
                                "494 move 117 503\n495 press 0\n496 release 0\n"
                                "497 move 200 377\n498 press 0\n499 release 0\n"
                                "500 char 104\n501 char 105\n502 char 13\n"
                                "510 key 41\n510 char 27\n511 keyup 41\n"
                                "520 key 41\n520 char 27\n521 keyup 41\n"
                                "530 key 41\n531 keyup 41\n"
                                "550 move 422 27\n551 press 0\n552 release 0\n");
    folder.Put("scenario.cfg",
               "mission_unit \"truck-us 1285 60\"\r\n"
               "testbed_at \"440 mission_fire_rocket \\\"1285 -40 1.5 0 1 0 300\\\"\"\r\n"
               "testbed_at \"475 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"485 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"515 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"545 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"560 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run = APP_TEST::RunProgram(
        VEXGAME_PATH, folder.Path(), {"/Net", "-fixedframe=20", "-framelimit=562", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> flying =
        APP_TEST::LinesWith(probe, {"\"kind\":\"plane\"", "\"frame\":475", "\"player\":true"});
    ASSERT_EQ(flying.size(), 1u) << run.output << probe;
    EXPECT_EQ(flying[0].find("\"steps\":5,"), std::string::npos) << "the flight runs: " << flying[0];
    // The restart key's request answered with the next spot: the plane
    // stands there.
    EXPECT_NE(flying[0].find("\"position\":[-2030,-555,"), std::string::npos) << flying[0];
    // The server's ship places made the absent carrier's deck and radar.
    const std::vector<std::string> decks =
        APP_TEST::LinesWith(probe, {"\"kind\":\"floatAirfield\"", "\"frame\":545", "\"id\":200,"});
    ASSERT_EQ(decks.size(), 1u) << probe;
    EXPECT_NE(decks[0].find("\"camp\":1,\"state\":1,\"position\":[1600,3200,"), std::string::npos)
        << decks[0];
    EXPECT_NE(decks[0].find("\"serverPlaced\":true"), std::string::npos) << decks[0];
    const std::vector<std::string> radars =
        APP_TEST::LinesWith(probe, {"\"kind\":\"shipRadar\"", "\"frame\":545", "\"owner\":900,"});
    ASSERT_EQ(radars.size(), 1u) << probe;
    EXPECT_NE(radars[0].find("\"x\":1600,\"y\":3200,"), std::string::npos) << radars[0];
    // The server's contact and object marks fill the in-flight maps' arrays.
    const std::vector<std::string> views =
        APP_TEST::LinesWith(probe, {"\"kind\":\"view\"", "\"frame\":515,"});
    ASSERT_EQ(views.size(), 1u) << probe;
    EXPECT_NE(views[0].find("\"mapContacts\":1,\"mapMarks\":2"), std::string::npos) << views[0];
    const std::vector<std::string> menu =
        APP_TEST::LinesWith(probe, {"\"kind\":\"screen\"", "\"frame\":485"});
    ASSERT_EQ(menu.size(), 1u) << "F12 opened the menu: " << probe;
    EXPECT_NE(menu[0].find("\"stack\":\"FLIGHT_DATA_DIALOG\""), std::string::npos) << menu[0];
    const std::vector<std::string> chat =
        APP_TEST::LinesWith(probe, {"\"kind\":\"screen\"", "\"frame\":515"});
    ASSERT_EQ(chat.size(), 1u) << probe;
    EXPECT_NE(chat[0].find("\"stack\":\"FLIGHT_CHAT_DIALOG\""), std::string::npos) << chat[0];
    // The page shows no line of its own: the one listed is the server's echo.
    EXPECT_NE(chat[0].find(": hi;PLAYERS_LIST_BOX="), std::string::npos) << chat[0];

    // The flight's log takes the arena's lines; the player-events box
    // switched on the chat page keeps Cid's entry off the message lines.
    EXPECT_NE(run.output.find("Event: USA Cid has joined the arena."), std::string::npos) << run.output;
    const std::size_t shown = run.output.find("Screen messages at the mission's end: ");
    ASSERT_NE(shown, std::string::npos) << run.output;
    const std::string lines = run.output.substr(shown, run.output.find('\n', shown) - shown);
    EXPECT_NE(lines.find("\"News from the front: your camp has lost a scene.\""), std::string::npos) << lines;
    EXPECT_EQ(lines.find("Cid"), std::string::npos) << lines;
    // The echoed chat line is the game log's too: the flight's message lines
    // show it. The statistics are the flying player's own (his plane has a
    // camp): the level they raise is announced.
    EXPECT_NE(lines.find(": hi\""), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"Your level has risen.\""), std::string::npos) << lines;

    // The flight's score message on the HQ's SCORES page, stamped with the
    // fixed-frame run's local clock by its time text (a second line).
    const std::vector<std::string> scores =
        APP_TEST::LinesWith(probe, {"\"kind\":\"screen\"", "\"frame\":560"});
    ASSERT_EQ(scores.size(), 1u) << probe;
    EXPECT_NE(scores[0].find("\"stack\":\"HQ_SCORE\""), std::string::npos) << scores[0];
    EXPECT_NE(scores[0].find("\"lists\":\"List=   News from the front: your camp has lost a scene.|(12:00pm) "
                             "(score change 1)\""),
              std::string::npos)
        << scores[0];

    // After the HQ's 77 the mission start asks for the cost table; the
    // typed line goes to every recipient (row 0, "All").
    const std::vector<BYTES> sent = server.Applications();
    const auto at = [&sent](const BYTES& wanted) {
        return std::find(sent.begin(), sent.end(), wanted) - sent.begin();
    };
    const auto none = static_cast<std::ptrdiff_t>(sent.size());
    EXPECT_LT(at({77}), none);
    EXPECT_LT(at({77}), at({96}));
    EXPECT_LT(at({96}), none);
    EXPECT_LT(at({20, 0, 'h', 'i', 0}), none);

    // The restart in place asked for a spot at airfield 0 by 93 with the
    // spot held (1); once answered, the old spot went back by 24 and the
    // relocation's notice 'T' carried the airfield's position.
    const auto first = [&sent](std::uint8_t code) {
        return std::find_if(sent.begin(), sent.end(),
                            [code](const BYTES& m) { return !m.empty() && m[0] == code; }) -
               sent.begin();
    };
    ASSERT_LT(first(93), none);
    const BYTES& restart = sent[static_cast<std::size_t>(first(93))];
    ASSERT_EQ(restart.size(), 4u);
    EXPECT_EQ(restart[1], 0);
    EXPECT_EQ(restart[3], 1);
    ASSERT_LT(first(24), none);
    EXPECT_EQ(sent[static_cast<std::size_t>(first(24))], (BYTES{24, 0, restart[2], 1}));
    ASSERT_LT(first(84), none);
    const BYTES& notice = sent[static_cast<std::size_t>(first(84))];
    ASSERT_EQ(notice.size(), 8u);
    float airfield[3];
    GAME::UnpackPositionCoarse(notice.data() + 1, airfield);
    EXPECT_NEAR(airfield[0], -2000.0f, 0.1f);
    EXPECT_NEAR(airfield[1], 0.0f, 0.1f);
    EXPECT_LT(first(93), first(24));
    EXPECT_LT(first(24), first(84));
    // The relocation's next plane kept the spot answered: it asked for none
    // afresh (no message 23 after the restart's request).
    EXPECT_EQ(std::find_if(sent.begin() + first(93), sent.end(),
                           [](const BYTES& m) { return !m.empty() && m[0] == 23; }),
              sent.end());

    // The truck the rocket destroyed leaves the game at the flight's end:
    // the deletion of its record (a type-3 entry) carries its loss, score
    // 8 (a car) and reason 5, no killer named (the console's rocket has none).
    ASSERT_GE(car.load(), 0) << "the truck was registered";
    const BYTES loss{static_cast<std::uint8_t>(car.load()),
                     static_cast<std::uint8_t>(car.load() >> 8),
                     8 | 5 << 4,
                     0xFF,
                     0xFF,
                     0xFF,
                     0xFF,
                     0xFF,
                     0xFF,
                     0xFF,
                     0xFF,
                     0xFF};
    const bool deleted = std::any_of(sent.begin(), sent.end(), [&loss](const BYTES& block) {
        return !block.empty() && block[0] == 3 &&
               std::search(block.begin() + 1, block.end(), loss.begin(), loss.end()) != block.end();
    });
    EXPECT_TRUE(deleted) << run.output;
    EXPECT_NE(run.output.find("Road car: truck of side 0 hit by a shot of power 500"), std::string::npos);

    // The frame states the server received unacknowledged: while the game
    // clock settles the no-plane state (type 9: the tick, the player's
    // position packed fine), then in flight, in each frame's bundle (15),
    // the player's plane's state records (type 10 entries under its number) as the session's pacer
    // lengthens its interval (four in the flight's hundred frames), each
    // where the plane stands: at the runway's start while its first spot
    // request waits, on the spot answered once the answer is carried out,
    // then (the plane the relocation made afresh, under its own number) on
    // the next spot.
    ASSERT_GE(plane.load(), 0) << "the player's plane was registered";
    // The relocation made the player's plane afresh: the next plane came
    // with a registration of its own.
    ASSERT_GE(remade.load(), 0) << "the relocation's plane was registered";
    const auto players = [&plane, &remade](int number) {
        return number == plane.load() || number == remade.load();
    };
    const float spots[3][3] = {
        {-2000.0f, -600.0f, 1.46f}, {-1970.0f, -585.0f, 1.46f}, {-2030.0f, -555.0f, 1.46f}};
    const auto on = [&spots](int spot, const float at[3]) {
        const float* standing = spots[spot];
        return std::fabs(at[0] - standing[0]) < 1.0f && std::fabs(at[1] - standing[1]) < 1.0f &&
               std::fabs(at[2] - standing[2]) < 1.0f;
    };
    const auto near = [&on](const float at[3]) { return on(0, at) || on(1, at) || on(2, at); };
    bool onFirstSpot = false, lastOnNextSpot = false;
    std::ptrdiff_t firstNoPlane = -1, firstState = -1;
    std::vector<int> stateTicks;
    int bundles = 0;
    const std::vector<BYTES> frames = FrameStates(server.Unacknowledged(), &bundles);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const BYTES& message = frames[i];
        if (message.size() == 12 && message[0] == 9) {
            float at[3];
            GAME::UnpackPositionFine(message.data() + 3, at);
            EXPECT_TRUE(near(at)) << at[0] << " " << at[1] << " " << at[2];
            if (firstNoPlane < 0)
                firstNoPlane = static_cast<std::ptrdiff_t>(i);
        }
        if (message[0] != 10)
            continue;
        // The entries: the player's plane's (74 bytes) and the truck's (22).
        for (std::size_t at = 3; at + 2 <= message.size();) {
            const int number = message[at] | message[at + 1] << 8;
            const std::size_t length = players(number)        ? PLANES::kPlaneStateRecordSize
                                       : number == car.load() ? 22u
                                                              : message.size();
            if (at + 2 + length > message.size())
                break;
            if (players(number)) {
                PLANES::PLANE_STATE_RECORD state;
                ASSERT_TRUE(
                    PLANES::ReadPlaneState(message.data() + at + 2, static_cast<int>(length), false, state));
                EXPECT_TRUE(near(state.position))
                    << state.position[0] << " " << state.position[1] << " " << state.position[2];
                onFirstSpot = onFirstSpot || on(1, state.position);
                lastOnNextSpot = on(2, state.position);
                stateTicks.push_back(message[1] | message[2] << 8);
                if (firstState < 0)
                    firstState = static_cast<std::ptrdiff_t>(i);
            }
            at += 2 + length;
        }
    }
    ASSERT_GE(firstNoPlane, 0) << frames.size() << " frame states";
    ASSERT_GE(stateTicks.size(), 3u);
    // In flight each frame's states leave in one bundle.
    EXPECT_GE(bundles, static_cast<int>(stateTicks.size()));
    EXPECT_TRUE(onFirstSpot) << "the first answer's spot";
    EXPECT_TRUE(lastOnNextSpot);
    EXPECT_LT(firstNoPlane, firstState);
    // Sent at the session's pace alone: about 400 ms (20 ticks) apart and
    // more, never at a plane's own 250 ms besides.
    for (std::size_t k = 1; k < stateTicks.size(); ++k)
        EXPECT_GE(stateTicks[k] - stateTicks[k - 1], 18)
            << "states at ticks " << stateTicks[k - 1] << ", " << stateTicks[k];
}

// The copies of another client's planes (Wing, client 9) the server
// announces once the player's plane registers: they stand on the airfield
// from their first states. The server keeps the first copy updated (its
// coordinates with each of the client's frame states), stops updating the
// others until the clock moves on, 35 s in five steps from frame 580: then
// the third goes by message 80 at once, and the stale sweep drops the
// silent second and keeps the updated first. With message 80 comes Wing's
// damage record (29) of the updated copy's hit on the player's plane.
TEST_F(ArenaOnlineProgram, ACopyTheServerStopsUpdatingIsDroppedAndMessage80RemovesAnother) {
    const BYTES definition = APP_TEST::ChannelDefinitionAnswer(APP_TEST::kChannelArena);
    // What the server's hooks keep outlives the server's thread.
    int next = 300;
    std::atomic<int> car{-1};
    std::atomic<int> plane{-1};
    std::atomic<int> remade{-1};
    std::atomic<bool> announced{false};
    std::size_t states = 0;
    int lastTick = -1;
    std::atomic<bool> stepped{false};
    QLNK_TESTING::SESSION_SERVER server;
    constexpr int kUpdated = 900, kSilent = 901, kRemoved = 902;
    const auto coordinates = [](int number, float x) {
        PLANES::PLANE_STATE_RECORD state;
        state.position[0] = x;
        state.position[1] = -700.0f;
        state.position[2] = 1.46f;
        state.forward[0] = 0.0f;
        state.forward[1] = 1.0f;
        state.forward[2] = 0.0f;
        state.up[1] = 0.0f;
        state.up[2] = 1.0f;
        state.gear = PLANES::NET_GEAR::kDown;
        BYTES message{7, 0, 0};
        PutU16(message, static_cast<std::uint32_t>(number));
        const std::size_t at = message.size();
        message.resize(at + PLANES::kPlaneStateRecordSize);
        PLANES::WritePlaneState(state, false, message.data() + at);
        return message;
    };
    server.SetApplicationHook([&](std::uint16_t, const BYTES& data) {
        if (!AnswerIntoFlight(server, data, definition, next, car, plane, remade) || announced.exchange(true))
            return;
        // Wing's client record, then three copies of the player's own plane
        // record made his (the first tied to his client).
        BYTES created{2, 0, 0, 0, 'W', 'i', 'n', 'g'};
        created.resize(1 + 35, 0);
        PutU16(created, 9);
        PutU32(created, 19);
        for (std::size_t at = 1; at + 3 <= data.size();) {
            const int kind = data[at + 2] & 15;
            if (kind >= NET::kKindCount)
                break;
            const std::size_t full = static_cast<std::size_t>(NET::kFullStateLength[kind]);
            if ((kind == 1 || kind == 8) && (data[at + 2] & 0x80) != 0 && at + 2 + full <= data.size()) {
                for (const int number : {kUpdated, kSilent, kRemoved}) {
                    created.insert(created.end(), data.begin() + static_cast<std::ptrdiff_t>(at + 2),
                                   data.begin() + static_cast<std::ptrdiff_t>(at + 2 + full));
                    // The updated copy is Wing's own plane and flies for
                    // camp 3, hostile to the player's: its damage counts.
                    if (number == kUpdated)
                        created[created.size() - full] =
                            static_cast<std::uint8_t>((created[created.size() - full] & 0x8F) | 3 << 4);
                    else
                        created[created.size() - full] &= 0x7F;
                    PutU16(created, 9);
                    PutU16(created, static_cast<std::uint32_t>(number));
                    const float position[3] = {-1900.0f + 50.0f * static_cast<float>(number - kUpdated),
                                               -700.0f, 1.46f};
                    const std::size_t place = created.size();
                    created.resize(place + 9);
                    GAME::PackPositionFine(created.data() + place, position);
                }
            }
            at += 4 + full;
        }
        server.SendApplication(0, created);
    });
    // Each frame state of the client's: the updated copy's coordinates; the
    // others' until the clock's first step (the tick of the plane's states,
    // 10, leaps), when the third copy is removed.
    server.SetPacketHook([&](const QLNK_TESTING::SERVER_PACKET&) {
        const std::vector<BYTES> frames = FrameStates(server.Unacknowledged());
        if (!announced || frames.size() == states)
            return;
        states = frames.size();
        const BYTES& last = frames.back();
        if (last.size() >= 3 && last[0] == 10) {
            const int tick = last[1] | last[2] << 8;
            if (lastTick >= 0 && static_cast<std::uint16_t>(tick - lastTick) > 300 &&
                !stepped.exchange(true)) {
                server.SendApplication(0, {80, 0, static_cast<std::uint8_t>(kRemoved), kRemoved >> 8});
                // Wing's damage records: his copy's blast on the player's
                // wings, fuselage and tail (a blast strikes a part by chance).
                const int own = remade.load() >= 0 ? remade.load() : plane.load();
                BYTES damage{29};
                for (const std::uint8_t section : {31, 21, 1, 41}) {
                    const BYTES record{static_cast<std::uint8_t>(own),
                                       static_cast<std::uint8_t>(own >> 8),
                                       static_cast<std::uint8_t>(kUpdated),
                                       kUpdated >> 8,
                                       7,
                                       section,
                                       40,
                                       0};
                    damage.insert(damage.end(), record.begin(), record.end());
                }
                if (own >= 0)
                    server.SendApplication(0, damage);
            }
            lastTick = tick;
        }
        server.SendApplication(0, coordinates(kUpdated, -1900.0f));
        if (!stepped) {
            server.SendApplication(0, coordinates(kSilent, -1850.0f));
            server.SendApplication(0, coordinates(kRemoved, -1800.0f));
        }
    });
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    ASSERT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", address, "pilot7", "/Net"));
    folder.Put("input.txt", std::string(APP_TEST::kOnlineArenaWalk) +
                                "300 move 718 571\n301 press 0\n302 release 0\n"
                                "330 move 678 571\n331 press 0\n332 release 0\n");
    folder.Put("scenario.cfg",
               "testbed_draws off\r\n"
               "testbed_at \"560 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"580 testbed_clock_skip 7000\"\r\n"
               "testbed_at \"600 testbed_clock_skip 7000\"\r\n"
               "testbed_at \"620 testbed_clock_skip 7000\"\r\n"
               "testbed_at \"640 testbed_clock_skip 7000\"\r\n"
               "testbed_at \"660 testbed_clock_skip 7000\"\r\n"
               "testbed_at \"690 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run = APP_TEST::RunProgram(
        VEXGAME_PATH, folder.Path(), {"/Net", "-fixedframe=20", "-framelimit=692", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const auto copies = [&probe](int frame) {
        return APP_TEST::LinesWith(
            probe, {"\"kind\":\"plane\"", "\"frame\":" + std::to_string(frame), "\"player\":false"});
    };
    const std::vector<std::string> before = copies(560);
    ASSERT_EQ(before.size(), 3u) << run.output << probe;
    const std::vector<std::string> after = copies(690);
    ASSERT_EQ(after.size(), 1u) << run.output << probe;
    EXPECT_NE(after[0].find("\"position\":[-1900,-700,"), std::string::npos) << after[0];
    EXPECT_NE(run.output.find("Stale network object 901 dropped"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Network copy 902 removed"), std::string::npos) << run.output;
    for (const char* kept : {"Stale network object 900", "Stale network object 902"})
        EXPECT_EQ(run.output.find(kept), std::string::npos) << kept << "\n" << run.output;
    // The damage record reached the player's plane: Wing's copy is its attacker.
    const auto player = [&probe](int frame) {
        return APP_TEST::LinesWith(
            probe, {"\"kind\":\"plane\"", "\"frame\":" + std::to_string(frame), "\"player\":true"});
    };
    ASSERT_EQ(player(560).size(), 1u) << probe;
    EXPECT_NE(player(560)[0].find("\"attackers\":0,"), std::string::npos) << player(560)[0];
    ASSERT_EQ(player(690).size(), 1u) << probe;
    EXPECT_NE(player(690)[0].find("\"attackers\":1,"), std::string::npos) << player(690)[0] << run.output;
}

// A film recorded online with the film key (Shift+R) in flight keeps the
// carrier copy's deck: the server's copy of a carrier (type code 42, its
// deck airfield 200) lies at (1600, 3200); the film holds the deck on its
// own (93) before the carrier's birth binds it (91).
TEST_F(ArenaOnlineProgram, AnOnlineFilmRecordsTheCarrierCopysDeckAndBindsItToTheShip) {
    const BYTES definition = APP_TEST::ChannelDefinitionAnswer(APP_TEST::kChannelArena);
    int next = 300;
    std::atomic<int> car{-1};
    std::atomic<int> plane{-1};
    std::atomic<int> remade{-1};
    std::atomic<bool> announced{false};
    QLNK_TESTING::SESSION_SERVER server;
    constexpr int kCarrier = 905;
    server.SetApplicationHook([&](std::uint16_t, const BYTES& data) {
        if (!AnswerIntoFlight(server, data, definition, next, car, plane, remade) || announced.exchange(true))
            return;
        // The host's client record, then its carrier.
        BYTES created{2, 0, 0, 0, 'H', 'o', 's', 't'};
        created.resize(1 + 35, 0);
        PutU16(created, 9);
        PutU32(created, 19);
        AI::SHIP_CREATION carrier;
        carrier.side = 1;
        carrier.typeCode = 42;
        carrier.airfield = 200;
        std::uint8_t record[AI::SHIP_CREATION::kBytes];
        AI::WriteShipCreation(carrier, record);
        created.insert(created.end(), record, record + sizeof record);
        PutU16(created, 9);
        PutU16(created, kCarrier);
        const float position[3] = {1600.0f, 3200.0f, 0.0f};
        const std::size_t place = created.size();
        created.resize(place + 9);
        GAME::PackPositionFine(created.data() + place, position);
        server.SendApplication(0, created);
    });
    // The carrier's state with each of the client's frame states once it is
    // made (not with every packet: the acknowledgements would answer it).
    std::size_t states = 0;
    server.SetPacketHook([&](const QLNK_TESTING::SERVER_PACKET&) {
        const std::vector<BYTES> frames = server.Unacknowledged();
        if (!announced || frames.size() == states)
            return;
        states = frames.size();
        AI::SHIP_STATE state;
        state.position = VECTOR3{1600.0f, 3200.0f, 0.0f};
        BYTES message{7, 0, 0};
        PutU16(message, kCarrier);
        const std::size_t at = message.size();
        message.resize(at + AI::SHIP_STATE::kBytes);
        AI::WriteShipState(state, message.data() + at);
        server.SendApplication(0, message);
    });
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    ASSERT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", address, "pilot7", "/Net"));
    // The arena frame's FLY, the HQ's FLY; in flight the film key twice.
    folder.Put("input.txt", std::string(APP_TEST::kOnlineArenaWalk) +
                                "300 move 718 571\n301 press 0\n302 release 0\n"
                                "330 move 678 571\n331 press 0\n332 release 0\n"
                                "460 key 225\n461 key 21\n462 keyup 21\n463 keyup 225\n"
                                "490 key 225\n491 key 21\n492 keyup 21\n493 keyup 225\n");
    folder.Put("scenario.cfg", "testbed_draws off\r\ntestbed_at \"455 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run = APP_TEST::RunProgram(
        VEXGAME_PATH, folder.Path(), {"/Net", "-fixedframe=20", "-framelimit=500", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> decks =
        APP_TEST::LinesWith(probe, {"\"kind\":\"floatAirfield\"", "\"id\":200,"});
    ASSERT_EQ(decks.size(), 1u) << "the copy's deck before the film: " << run.output << probe;
    const std::string film = APP_TEST::OnlyFilmIn(folder.Path());
    ASSERT_FALSE(film.empty()) << run.output;
    FILM::STREAM_READER reader;
    ASSERT_TRUE(reader.OpenBytes(film));
    std::vector<BYTES> decksAndShips;
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next())
        if (r[0] == 71 || r[0] == 91 || r[0] == 93)
            decksAndShips.emplace_back(r.begin(), r.end());
    ASSERT_GE(decksAndShips.size(), 3u);
    // The deck on its own, open, of camp 1 (where the copy's first state
    // put it, if one came before the film).
    ASSERT_EQ(decksAndShips[0].size(), 9u);
    EXPECT_EQ(BYTES(decksAndShips[0].begin(), decksAndShips[0].begin() + 4), (BYTES{93, 200, 42, 0x08 | 1}));
    EXPECT_EQ(decksAndShips[1][0], 71);
    EXPECT_EQ(decksAndShips[1][2], 42) << "the carrier's birth";
    EXPECT_EQ(decksAndShips[2], (BYTES{91, decksAndShips[1][1], 200})) << "its deck bound to it";
}

}  // namespace
