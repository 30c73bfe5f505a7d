// The arena options screen in the program: vexgame headless on OpenGL,
// offline. A new pilot plays "Channel" from the Arenas tab; on the arena's
// strategic map the frame's OPTIONS opens the options screen, each of its
// five tabs is chosen and the current one once more, and the frame's
// strategic-map button leaves it again; on the way the frame's help button
// opens the help viewer, whose close button ends it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/offline_flight_walk.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"

namespace {

class ArenaOptionsProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    ArenaOptionsProgram() : GL_RUN_FOLDER_TEST("vexgame-arena-options") {}
};

TEST_F(ArenaOptionsProgram, OfflineTheOptionsButtonOpensTheScreenWhoseTabsAnswerUntilItIsLeft) {
    // The chooser makes and plays "Ace"; the Arenas button; Channel; PLAY.
    // Then OPTIONS (the frame's fourth button), the tabs at y 60 from
    // left to right, SETTINGS again, and the strategic map's button.
    folder.Put("input.txt", std::string(APP_TEST::kOfflineArenaWalk) +
                                "240 move 306 27\n241 press 0\n242 release 0\n"
                                "250 move 228 60\n251 press 0\n252 release 0\n"
                                "255 move 320 60\n256 press 0\n257 release 0\n"
                                "260 move 406 60\n261 press 0\n262 release 0\n"
                                "265 move 485 60\n266 press 0\n267 release 0\n"
                                "270 move 118 60\n271 press 0\n272 release 0\n"
                                "275 move 118 60\n276 press 0\n277 release 0\n"
                                "279 move 727 23\n280 press 0\n281 release 0\n"
                                "284 move 693 531\n285 press 0\n286 release 0\n"
                                "290 move 74 27\n291 press 0\n292 release 0\n");
    folder.Put("scenario.cfg",
               "testbed_at \"235 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"268 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"278 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"283 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"288 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"300 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=305", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> screens = APP_TEST::LinesWith(probe, {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 6u) << run.output << probe;
    EXPECT_NE(screens[0].find("\"stack\":\"MAP_MN_DIALOG\""), std::string::npos) << screens[0];
    // One options screen through the walk, its tabs taking the clicks.
    EXPECT_NE(screens[1].find("\"stack\":\"OPTIONS_MN_DIALOG\",\"focused\":\"LimitsTabTYPE\""),
              std::string::npos)
        << screens[1];
    EXPECT_NE(screens[2].find("\"stack\":\"OPTIONS_MN_DIALOG\",\"focused\":\"SettingsTabTYPE\""),
              std::string::npos)
        << screens[2];
    // The frame's help button opens the help viewer over the screen; its
    // close button ends it.
    EXPECT_NE(screens[3].find("\"stack\":\"HELP_DIALOG,OPTIONS_MN_DIALOG\""), std::string::npos)
        << screens[3];
    EXPECT_NE(run.output.find("dialog opened: HELP_DIALOG"), std::string::npos) << run.output;
    EXPECT_NE(screens[4].find("\"stack\":\"OPTIONS_MN_DIALOG\""), std::string::npos) << screens[4];
    EXPECT_NE(screens[5].find("\"stack\":\"MAP_MN_DIALOG\""), std::string::npos) << screens[5];
    EXPECT_EQ(run.output.find("SUBDIALOG"), std::string::npos) << run.output;
}

}  // namespace
