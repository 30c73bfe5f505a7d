// The lobby's screens in the program: vexgame headless on OpenGL. Offline
// the pilot chooser opens; a scripted walk types "Ace", creates it with
// Enter and plays; the lobby frame opens on its news page; its back button
// returns to the chooser, whose CANCEL ends the program with 0, the pilot
// file holding "Ace"; the news page shows the data's welcome, offline news
// and first tip, and a second start the next tip. Online against the test session server: the names
// are asked for (225) once the account id came, the chosen one sent (228),
// the accepted choice opens the lobby (203), a typed line goes out (205)
// and shows when the server sends it back; a ban closes the lobby for the
// chooser, the new lobby's Arenas tab asks for its list again, a refused
// join shows its message box, and the join sends 200 then
// the ping 67, whose confirmation takes the program into the arena; a
// shut-down announced before the arena's screens opened closes them once
// they do, and the reset notice tells it. Offline the Arenas tab lists
// the data's two arenas by lobby type; the locked one asks its password, and
// the right one closes the lobby: the steps enter that arena on terrain 1.
// The Films tab lists a film an earlier run recorded; PLAY plays it and at
// its end the lobby opens again on the Films tab.

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "mission/records/pilot_file.h"
#include "net/session/session.h"
#include "qlnknet/testing/session_server.h"
#include "shell/tests/arena_answers.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/pilot_login_answers.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"

namespace {

class LobbyScreensProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    LobbyScreensProgram() : GL_RUN_FOLDER_TEST("vexgame-lobby") {}
};

TEST_F(LobbyScreensProgram, AWalkCreatesAPilotVisitsTheLobbyAndCancelsFromTheChooser) {
    // The chooser at (100, 60): its name box, PLAY and CANCEL; the frame's
    // back button at the bottom left.
    folder.Put("input.txt",
               "# frame event\n"
               "160 move 290 195\n161 press 0\n162 release 0\n"
               "165 char 65\n166 char 99\n167 char 101\n170 char 13\n"
               "175 move 580 490\n176 press 0\n177 release 0\n"
               "200 move 80 567\n201 press 0\n202 release 0\n"
               "220 move 220 490\n221 press 0\n222 release 0\n");
    folder.Put("scenario.cfg",
               "testbed_at \"150 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"190 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"215 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"300 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=400", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;

    // The frame after CANCEL (300) is never reached.
    const std::vector<std::string> screens =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"), {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 3u) << run.output;
    const char* stacks[] = {"CHOOSE_PLAYER_DIALOG", "NEWS_DIALOG", "CHOOSE_PLAYER_DIALOG"};
    for (std::size_t i = 0; i < screens.size(); ++i)
        EXPECT_NE(screens[i].find(std::string("\"stack\":\"") + stacks[i] + "\""), std::string::npos)
            << screens[i];
    // The news page: the data's welcome, its offline news and the first tip.
    EXPECT_NE(screens[1].find("WELCOME_TEXT_BOX=   Welcome to the lobby, pilot."), std::string::npos)
        << screens[1];
    EXPECT_NE(screens[1].find("NEWS_TEXT_BOX=   You are flying offline"), std::string::npos) << screens[1];
    EXPECT_NE(screens[1].find("TIP_TEXT_BOX=   Keep your speed up"), std::string::npos) << screens[1];

    // A second start shows the next tip: the first one's name moved on in
    // the saved preferences. Ace, chosen again as the last pilot, played.
    folder.Put("input.txt", "# frame event\n165 move 580 490\n166 press 0\n167 release 0\n");
    folder.Put("scenario.cfg", "testbed_at \"190 testbed_probe again.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN again =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=191", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    const std::vector<std::string> second =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/again.jsonl"), {"\"kind\":\"screen\""});
    ASSERT_EQ(second.size(), 1u) << again.output;
    EXPECT_NE(second[0].find("\"stack\":\"NEWS_DIALOG\""), std::string::npos) << second[0];
    EXPECT_NE(second[0].find("TIP_TEXT_BOX=   Throttle back before a steep dive."), std::string::npos)
        << second[0];

    const std::string file = folder.Get("pilots.cnf");
    std::vector<PILOT_FILE> records;
    ASSERT_EQ(ReadPilotFileBytes(reinterpret_cast<const unsigned char*>(file.data()), file.size(), records),
              PILOT_FILE_READ::Whole);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Name(), "Ace");
}

TEST_F(LobbyScreensProgram, OfflineTheArenasTabPlaysTheLockedArenaAfterItsPassword) {
    // The chooser's walk as above; the frame's Arenas button; the list's
    // fourth row (Kursk, under its header); PLAY; "Falcon" and OK.
    folder.Put("input.txt",
               "# frame event\n"
               "160 move 290 195\n161 press 0\n162 release 0\n"
               "165 char 65\n166 char 99\n167 char 101\n170 char 13\n"
               "175 move 580 490\n176 press 0\n177 release 0\n"
               "195 move 538 27\n196 press 0\n197 release 0\n"
               "210 move 200 137\n211 press 0\n212 release 0\n"
               "215 move 678 530\n216 press 0\n217 release 0\n"
               "225 char 70\n226 char 97\n227 char 108\n228 char 99\n229 char 111\n230 char 110\n"
               "235 move 330 345\n236 press 0\n237 release 0\n");
    folder.Put("scenario.cfg",
               "testbed_at \"205 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"222 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"260 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=270", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::vector<std::string> screens =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"), {"\"kind\":\"screen\""});
    ASSERT_GE(screens.size(), 2u) << run.output;
    EXPECT_NE(screens[0].find("\"stack\":\"ARENA_DIALOG\""), std::string::npos) << screens[0];
    EXPECT_NE(screens[0].find("ARENA_LIST_BOX=Dogfight arenas|Channel|Training arenas|Kursk"),
              std::string::npos)
        << screens[0];
    EXPECT_NE(screens[1].find("\"stack\":\"ARENA_PASSWORD_DIALOG,ARENA_DIALOG\""), std::string::npos)
        << screens[1];
    EXPECT_NE(screens[1].find("\"focused\":\"PASSWORD_EDIT_BOX\""), std::string::npos) << screens[1];
    for (std::size_t i = 2; i < screens.size(); ++i)
        EXPECT_EQ(screens[i].find("ARENA_DIALOG"), std::string::npos) << screens[i];
    EXPECT_NE(run.output.find("Entering the arena \"Kursk\" on terrain 1"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Falcon"), std::string::npos) << "the password is never logged";
}

TEST_F(LobbyScreensProgram, OnlineTheServersNamesAreChosenTheChatGoesOutASquadronIsJoinedAndAnArenaEntered) {
    const std::vector<std::uint8_t> definition = APP_TEST::ChannelDefinitionAnswer(APP_TEST::kChannelArena);
    // The first list asked for is answered with a ban from the lobby; the
    // join: the first 200 refused, the second confirmed once the ping (67)
    // that follows it came, and at once the server's shut-down (87).
    std::mutex joinLock;
    bool banned = false;
    int joinAsks = 0;
    bool confirmed = false;
    QLNK_TESTING::SESSION_SERVER server;
    server.SetApplicationHook([&](std::uint16_t, const std::vector<std::uint8_t>& data) {
        if (data.empty() || APP_TEST::AnswerPilotLogin(server, data))
            return;
        const std::lock_guard<std::mutex> hold(joinLock);
        if (data[0] == 210 && !banned) {
            banned = true;
            server.SendApplication(0, {85, 90, 0, 0, 0});  // 90 s
            return;
        }
        if (APP_TEST::AnswerChannelListing(server, data, definition))
            return;
        switch (data[0]) {
            case 205:
                server.SendApplication(0, data);  // the line echoed to the lobby
                break;
            case 206:  // Echo (open) and Fox (locked)
                server.SendApplication(0, {206, 4, 0, 0, 0, 5, 0, 0, 0, 'E', 'c', 'h', 'o', 0, 0,
                                           0,   6, 0, 0, 0, 7, 0, 0, 0, 'F', 'o', 'x', 0,   0, 1});
                break;
            case 209:  // the join accepted: its squadron id back
                if (data.size() >= 5)
                    server.SendApplication(0, {209, data[1], data[2], data[3], data[4]});
                break;
            case 200:
                if (++joinAsks == 1)
                    server.SendApplication(0, APP_TEST::JoinAnswer(-125, -4));  // banned 125 s
                break;
            case 67:
                if (joinAsks == 2 && !confirmed) {
                    confirmed = true;
                    server.SendApplication(0, APP_TEST::JoinAnswer(3, 5));
                    server.SendApplication(0, {87});  // the arena shuts down before its screens open
                }
                break;
            default:
                break;
        }
    });
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
    ASSERT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", address, "pilot7", "/Net"));
    // Bob (the chooser's second row) played; the chat tab; "hi" and Enter;
    // the Squadrons tab, Fox (row 1) joined with its password, then QUIT,
    // which opens only for an own squadron, answered NO; the Arenas tab,
    // which the ban closes with the lobby; Bob played again, the Arenas tab,
    // Channel (the list's second row), PLAY refused; Escape closes the
    // refusal, PLAY again. The lobby's frames are not paced: the ping comes
    // 300 ms after the join, and 350 frames leave that time at up to a
    // thousand frames a second (the list's poll a second on is left to the
    // tab's own tests).
    folder.Put("input.txt",
               "# frame event\n"
               "160 move 290 276\n161 press 0\n162 release 0\n"
               "165 move 580 490\n166 press 0\n167 release 0\n"
               "200 move 190 27\n201 press 0\n202 release 0\n"
               "210 move 240 525\n211 press 0\n212 release 0\n"
               "215 char 104\n216 char 105\n217 char 13\n"
               "250 move 306 27\n251 press 0\n252 release 0\n"
               "260 move 200 115\n261 press 0\n262 release 0\n"
               "270 move 260 440\n271 press 0\n272 release 0\n"
               "275 char 113\n276 char 122\n"
               "280 move 250 340\n281 press 0\n282 release 0\n"
               "300 move 470 440\n301 press 0\n302 release 0\n"
               "315 move 500 340\n316 press 0\n317 release 0\n"
               "325 move 538 27\n326 press 0\n327 release 0\n"
               "360 move 290 276\n361 press 0\n362 release 0\n"
               "365 move 580 490\n366 press 0\n367 release 0\n"
               "390 move 538 27\n391 press 0\n392 release 0\n"
               "420 move 200 97\n421 press 0\n422 release 0\n"
               "450 move 678 530\n451 press 0\n452 release 0\n"
               "490 char 27\n"
               "510 move 678 530\n511 press 0\n512 release 0\n");
    folder.Put("scenario.cfg",
               "testbed_at \"150 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"190 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"240 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"265 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"278 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"295 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"310 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"355 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"410 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"480 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"860 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"/Net", "-framelimit=870", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;

    const std::vector<std::string> screens =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"), {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 11u) << run.output;
    const char* stacks[] = {"CHOOSE_PLAYER_DIALOG",
                            "NEWS_DIALOG",
                            "LOBBY_CHAT_DIALOG",
                            "SQUADRONS_DIALOG",
                            "ENTER_PASSWORD_DIALOG,SQUADRONS_DIALOG",
                            "SQUADRONS_DIALOG",
                            "QUIT_SQUADRON_DIALOG,SQUADRONS_DIALOG",
                            "CHOOSE_PLAYER_DIALOG",
                            "ARENA_DIALOG",
                            "LOBBY_VARIABLE_DIALOG,ARENA_DIALOG",
                            "GAME_RESET_DIALOG"};
    for (std::size_t i = 0; i < screens.size(); ++i)
        EXPECT_NE(screens[i].find(std::string("\"stack\":\"") + stacks[i] + "\""), std::string::npos)
            << screens[i];

    // The server's echo of the typed line in the chat list.
    EXPECT_NE(screens[2].find("Bob: hi"), std::string::npos) << screens[2];
    EXPECT_NE(screens[3].find("ACTIVE_SQUADRONS_LIST_BOX=Echo|Fox"), std::string::npos) << screens[3];
    // The ban closed the lobby (the chooser again); the new lobby's Arenas
    // tab asked for the list anew.
    EXPECT_NE(screens[8].find("ARENA_LIST_BOX=Dogfight arenas|Channel"), std::string::npos) << screens[8];

    const std::vector<std::vector<std::uint8_t>> messages = server.Applications();
    auto sentWith = [&messages](std::uint8_t code, const std::string& piece) {
        for (const std::vector<std::uint8_t>& message : messages)
            if (!message.empty() && message[0] == code &&
                std::string(message.begin(), message.end()).find(piece) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(sentWith(225, "")) << "the names asked for";
    EXPECT_TRUE(sentWith(228, "Bob")) << "the choice sent";
    EXPECT_TRUE(sentWith(203, "")) << "the lobby's players asked for";
    EXPECT_TRUE(sentWith(205, std::string("Bob\0hi", 6))) << "the line under the chosen pilot";
    EXPECT_TRUE(sentWith(209, std::string("\x06\0\0\0qz\0", 7))) << "Fox joined with its password";
    EXPECT_EQ(run.output.find("qz"), std::string::npos) << "the password is never logged";

    // The join: 200, then the ping 67 (300 ms on, before the keep-alive a
    // second on); its confirmation closed the lobby and the arena step
    // entered the arena (65); the shut-down the client kept meanwhile was
    // raised again once the arena's map was open, which closed it: the
    // arena left, the reset notice tells the announcement.
    const std::lock_guard<std::mutex> hold(joinLock);
    EXPECT_EQ(joinAsks, 2);
    EXPECT_TRUE(confirmed);
    auto firstAfter = [&messages](std::size_t from, std::uint8_t code) {
        for (std::size_t i = from; i < messages.size(); ++i)
            if (!messages[i].empty() && messages[i][0] == code)
                return i;
        return messages.size();
    };
    const std::size_t secondJoin = firstAfter(firstAfter(0, 200) + 1, 200);
    const std::size_t ping = firstAfter(secondJoin, 67);
    ASSERT_LT(secondJoin, messages.size());
    EXPECT_LT(ping, firstAfter(secondJoin, 65)) << "the arena entered after the ping";
    EXPECT_TRUE(sentWith(65, "")) << "the arena entered";
    const std::size_t entered = run.output.find("Entering the arena \"Channel\" on terrain 1");
    ASSERT_NE(entered, std::string::npos) << run.output;
    // The map (traced under its frame's name while it is built) opened and closed.
    const std::size_t map = run.output.find("dialog opened: ART_MN_DIALOG", entered);
    EXPECT_NE(map, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("dialog closed: MAP_MN_DIALOG", map), std::string::npos) << run.output;
}

TEST_F(LobbyScreensProgram, TheFilmsTabPlaysAFilmTheProgramRecordedAndReopensAfterIt) {
    // An earlier run, in a folder of its own, records a film: the AI host's
    // fighter with the film key (Shift+R) at frame 20, closed when the
    // mission ends. The film is then the player's.
    {
        TESTING::SCRATCH_FOLDER recording("vexgame-recording");
        APP_TEST::CopyBuiltRunFiles(recording.Path());
        recording.Put("player.cfg", "mission_plane \"Fighter_One air player\"\r\n");
        recording.Put("input.txt", "# frame event\n20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n");
        setenv("VEXGAME_INPUT_SCRIPT", (recording.Path() + "/input.txt").c_str(), 1);
        const APP_TEST::RUN recorded = APP_TEST::RunProgram(
            VEXGAME_FAKE_PATH, recording.Path(), {"-framelimit=120", "-exec=player.cfg", "/AI:TeamCombat"});
        unsetenv("VEXGAME_INPUT_SCRIPT");
        ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
        std::filesystem::create_directory(folder.Path() + "/FILM");
        for (const auto& entry : std::filesystem::directory_iterator(recording.Path() + "/FILM"))
            std::filesystem::copy_file(entry.path(),
                                       folder.Path() + "/FILM/" + entry.path().filename().string());
    }

    // The chooser's walk ("Ace", Enter, PLAY), the frame's Films button,
    // the first row, PLAY.
    folder.Put("input.txt",
               "# frame event\n"
               "160 move 290 195\n161 press 0\n162 release 0\n"
               "165 char 65\n166 char 99\n167 char 101\n170 char 13\n"
               "175 move 580 490\n176 press 0\n177 release 0\n"
               "195 move 654 27\n196 press 0\n197 release 0\n"
               "205 move 200 71\n206 press 0\n207 release 0\n"
               "215 move 678 515\n216 press 0\n217 release 0\n");
    folder.Put("scenario.cfg",
               "testbed_at \"210 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"320 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=321", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;

    const std::vector<std::string> screens =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"), {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 2u) << run.output;
    EXPECT_NE(screens[0].find("\"stack\":\"FILMS_DIALOG\""), std::string::npos) << screens[0];
    EXPECT_NE(screens[0].find("FILMS_LIST_BOX=US Fighter One(0) (Ftr1,Team Combat,"), std::string::npos)
        << screens[0];
    // PLAY started the film player on it, which played it to its end.
    const std::size_t started = run.output.find("/FILM/US Fighter One(0) (Ftr1,Team Combat,");
    ASSERT_NE(started, std::string::npos) << run.output;
    const std::size_t ended = run.output.find("Film ended at", started);
    ASSERT_NE(ended, std::string::npos) << run.output;
    // After the film the lobby is there again, on the Films tab.
    EXPECT_NE(screens[1].find("\"stack\":\"FILMS_DIALOG\""), std::string::npos) << screens[1];
    EXPECT_NE(run.output.find("dialog opened: ZAK2_DIALOG", ended), std::string::npos) << "a tab made anew";
}

}  // namespace
