// The new-arena wizard in the program: vexgame headless on OpenGL, offline.
// A new pilot reaches the lobby's Arenas tab; NEW opens the chooser, whose
// first lobby arena (Channel) opens the wizard's main tab; the name gains a
// "2", the arena type becomes free-for-all (terrain 1 holds one camp, too
// few for teams); the advanced tab turns the tournament on, the first
// physics tab chooses the realistic model, the second the moderate g-force
// damage; SAVE_AS writes it as "Mine" with all of these, CREATE hands it to
// the lobby, whose list then holds it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arena_setup/wizard/saved_arenas.h"
#include "defs/game_def.h"
#include "flight/data/realism_options.h"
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
    // type's first item; ADVANCED and its tournament box; PHYSICS, the
    // flight model's box and its last entry (keypad End, Enter); PHYSICS2,
    // the g-force box and the entry above "full" (keypad Up, Enter);
    // SAVE_AS with "Mine" and its OK, CREATE.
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
        "242 move 250 27\n243 press 0\n244 release 0\n"
        "247 move 359 403\n248 press 0\n249 release 0\n"
        "251 move 406 27\n252 press 0\n253 release 0\n"
        "256 move 289 72\n257 press 0\n258 release 0\n"
        "260 key 89\n261 keyup 89\n262 char 13\n"
        "264 move 562 27\n265 press 0\n266 release 0\n"
        "269 move 304 130\n270 press 0\n271 release 0\n"
        "273 key 96\n274 keyup 96\n275 char 13\n"
        "278 move 180 571\n279 press 0\n280 release 0\n"
        "284 char 77\n285 char 105\n286 char 110\n287 char 101\n"
        "290 move 330 335\n291 press 0\n292 release 0\n"
        "296 move 620 571\n297 press 0\n298 release 0\n";
    folder.Put("input.txt", walk);
    folder.Put("scenario.cfg",
               "testbed_at \"224 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"305 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=310", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> screens = APP_TEST::LinesWith(probe, {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 2u) << probe << run.output;
    EXPECT_NE(screens[0].find("\"stack\":\"MAIN_NA_DIALOG"), std::string::npos) << screens[0];
    EXPECT_NE(screens[1].find("\"stack\":\"ARENA_DIALOG"), std::string::npos) << screens[1];
    EXPECT_NE(screens[1].find("Channel2"), std::string::npos)
        << "the lobby lists the new arena: " << screens[1];
    const std::string saved = APP_TEST::ReadFile(folder.Path() + "/NewArenas/Mine.gdf");
    const UI::SAVED_ARENAS::READ_RESULT read = UI::SAVED_ARENAS::FromFileBytes(
        reinterpret_cast<const std::uint8_t*>(saved.data()), static_cast<int>(saved.size()));
    ASSERT_NE(read.definition, nullptr) << run.output;
    EXPECT_EQ(read.definition->tournamentActive, 1);
    EXPECT_EQ(read.definition->physicsLevel, 2);
    PLN_PHYS_OPTIONS realistic;
    realistic.Unpack(read.definition->physics[2]);
    EXPECT_EQ(realistic.level, 2);
    EXPECT_EQ(realistic.gForceHullDamage, 1);
}

}  // namespace
