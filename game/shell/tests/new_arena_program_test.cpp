// The new-arena wizard in the program: vexgame headless on OpenGL, offline.
// A new pilot reaches the lobby's Arenas tab; NEW opens the chooser, whose
// first lobby arena (Channel) opens the wizard's main tab; the name gains a
// "2", the arena type becomes free-for-all (terrain 1 holds one camp, too
// few for teams), SAVE_AS writes it as "Mine", CREATE hands it to the
// lobby, whose list then holds it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/offline_flight_walk.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"

namespace {

class NewArenaProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    NewArenaProgram() : GL_RUN_FOLDER_TEST("vexgame-new-arena") {}
};

TEST_F(NewArenaProgram, TheWizardSavesTheArenaAndCreateAddsItToTheLobby) {
    // The offline walk as far as the Arenas tab (frame 197), then NEW, the
    // chooser's first lobby row and OK, the name box, End and "2", the arena
    // type's first item, SAVE_AS with "Mine" and its OK, CREATE.
    std::string walk = APP_TEST::kOfflineArenaWalk;
    walk = walk.substr(0, walk.find("210 "));
    walk +=
        "205 move 120 445\n206 press 0\n207 release 0\n"
        "212 move 300 143\n213 press 0\n214 release 0\n"
        "218 move 530 475\n219 press 0\n220 release 0\n"
        "226 move 264 71\n227 press 0\n228 release 0\n"
        "230 key 77\n231 keyup 77\n232 char 50\n"
        "234 move 264 191\n235 press 0\n236 release 0\n"
        "238 move 264 215\n239 press 0\n240 release 0\n"
        "243 move 180 571\n244 press 0\n245 release 0\n"
        "249 char 77\n250 char 105\n251 char 110\n252 char 101\n"
        "255 move 330 335\n256 press 0\n257 release 0\n"
        "261 move 620 571\n262 press 0\n263 release 0\n";
    folder.Put("input.txt", walk);
    folder.Put("scenario.cfg",
               "testbed_at \"224 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"270 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=275", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> screens = APP_TEST::LinesWith(probe, {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 2u) << probe << run.output;
    EXPECT_NE(screens[0].find("\"stack\":\"MAIN_NA_DIALOG"), std::string::npos) << screens[0];
    EXPECT_NE(screens[1].find("\"stack\":\"ARENA_DIALOG"), std::string::npos) << screens[1];
    EXPECT_NE(screens[1].find("Channel2"), std::string::npos)
        << "the lobby lists the new arena: " << screens[1];
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() + "/NewArenas/Mine.gdf")) << run.output;
}

}  // namespace
