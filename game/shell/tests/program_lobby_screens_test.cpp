// The lobby's screens in the program: vexgame headless offline on OpenGL.
// The pilot chooser opens; a scripted walk types "Ace", creates it with
// Enter and plays; the lobby frame opens on its news page; its back button
// returns to the chooser, whose CANCEL ends the program with 0, the pilot
// file holding "Ace".

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mission/records/pilot_file.h"
#include "shell/tests/gl_run_folder_test.h"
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

    const std::string file = folder.Get("pilots.cnf");
    std::vector<PILOT_FILE> records;
    ASSERT_EQ(ReadPilotFileBytes(reinterpret_cast<const unsigned char*>(file.data()), file.size(), records),
              PILOT_FILE_READ::Whole);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Name(), "Ace");
}

}  // namespace
