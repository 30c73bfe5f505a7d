// The arena's frames in the program: vexgame headless on OpenGL. Offline a
// new pilot (camp 0) plays "Channel" from the Arenas tab: the steps enter
// the arena on its strategic map (the arena frame), FLY opens the
// headquarters on its arming page with the camp's first plane type, and the
// HQ's FLY closes the screens: the steps start the flight in that type.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"

namespace {

class HqScreensProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    HqScreensProgram() : GL_RUN_FOLDER_TEST("vexgame-hq") {}
};

TEST_F(HqScreensProgram, OfflineTheArenaFrameLeadsIntoTheHqWhoseFlyStartsTheFlight) {
    // The chooser's walk makes and plays "Ace"; the lobby's Arenas button;
    // the list's second row (Channel, under its header); PLAY. Then the
    // arena frame's FLY and the HQ frame's FLY, both at the bottom right.
    folder.Put("input.txt",
               "# frame event\n"
               "160 move 290 195\n161 press 0\n162 release 0\n"
               "165 char 65\n166 char 99\n167 char 101\n170 char 13\n"
               "175 move 580 490\n176 press 0\n177 release 0\n"
               "195 move 538 27\n196 press 0\n197 release 0\n"
               "210 move 200 97\n211 press 0\n212 release 0\n"
               "215 move 678 530\n216 press 0\n217 release 0\n"
               "240 move 718 571\n241 press 0\n242 release 0\n"
               "260 move 678 571\n261 press 0\n262 release 0\n");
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

}  // namespace
