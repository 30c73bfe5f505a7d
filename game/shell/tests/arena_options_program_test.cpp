// The arena options screen in the program: vexgame headless on OpenGL,
// offline. A new pilot plays "Channel" from the Arenas tab; on the arena's
// strategic map the frame's OPTIONS opens the options screen, each of its
// five tabs is chosen and the current one once more, and the frame's
// strategic-map button leaves it again; on the way the frame's help button
// opens the help viewer over a picture of the screen, with the page's help
// text, and its close button ends it. The limits tab's choices reach the
// definition (the probe's definition line) and the flight.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/offline_flight_walk.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testing/golden_pictures.h"

namespace {

class ArenaOptionsProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    ArenaOptionsProgram() : GL_RUN_FOLDER_TEST("vexgame-arena-options") {}

    // The program run on the input walk and the scenario's lines to its
    // last frame; the probe's lines are read from "probe.jsonl".
    APP_TEST::RUN RunWalk(const std::string& input, const std::string& scenario, int frames) {
        folder.Put("input.txt", input);
        folder.Put("scenario.cfg", scenario);
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        APP_TEST::RUN run = APP_TEST::RunProgram(
            VEXGAME_PATH, folder.Path(), {"-framelimit=" + std::to_string(frames), "-exec=scenario.cfg"});
        unsetenv("VEXGAME_INPUT_SCRIPT");
        return run;
    }
    // Into Prokhorovka, the arena list's sixth row (under its header), as
    // the offline arena walk goes into Channel.
    static std::string ProkhorovkaWalk() {
        std::string walk = APP_TEST::kOfflineArenaWalk;
        walk.replace(walk.find("210 move 200 97"), 15, "210 move 200 177");
        return walk;
    }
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
               "screenshot_ext png\r\n"
               "testbed_at \"235 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"268 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"278 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"278 screenshot 1\"\r\n"
               "testbed_at \"283 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"283 screenshot 1\"\r\n"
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
    // Its header from the settings page's help file, read unscrambled; its
    // picture the screen as it was, texts included (its control, against
    // the screen's picture before the click reduced to that size).
    EXPECT_NE(screens[3].find("HEADER_STATIC_TEXT=The game settings page|"), std::string::npos) << screens[3];
    TESTING::PICTURE before, over;
    std::string why;
    ASSERT_TRUE(TESTING::ReadPng(folder.Path() + "/ss000000.png", before, &why)) << why;
    ASSERT_TRUE(TESTING::ReadPng(folder.Path() + "/ss000001.png", over, &why)) << why;
    ASSERT_EQ(over.width, 800);
    ASSERT_EQ(over.height, 600);
    constexpr int kLeft = 432, kTop = 92, kWidth = 312, kHeight = 234;
    TESTING::PICTURE shown;
    shown.width = kWidth;
    shown.height = kHeight;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* pixel = over.At(kLeft + x, kTop + y);
            shown.rgb.insert(shown.rgb.end(), pixel, pixel + 3);
        }
    // Compared at a quarter of that size, where the texts' filtering
    // counts little but missing labels do.
    const TESTING::COMPARISON picture =
        TESTING::Compare(TESTING::Reduce(shown, kWidth / 4, kHeight / 4),
                         TESTING::Reduce(before, kWidth / 4, kHeight / 4), 24);
    // (Without the screen's labels about 1.4 % of the pixels differ, with
    // them 0.4 %.)
    EXPECT_LT(picture.pixelsOverTolerance, kWidth * kHeight / 16 / 100) << "worst " << picture.worst;
    EXPECT_NE(screens[4].find("\"stack\":\"OPTIONS_MN_DIALOG\""), std::string::npos) << screens[4];
    EXPECT_NE(screens[5].find("\"stack\":\"MAP_MN_DIALOG\""), std::string::npos) << screens[5];
    EXPECT_EQ(run.output.find("SUBDIALOG"), std::string::npos) << run.output;
}

// The weather tab: the clouds box opened by its arrow and its third row (a
// layered deck; rows 20 high below the box) clicked, rain checked, a wind speed of 36 mph (the new pilot's
// units) typed and ended by Enter; back to the strategic map, then FLY and the HQ's FLY. The flight's world
// has the deck and its rain, and its wind model blows the new 16.09 m/s.
TEST_F(ArenaOptionsProgram, OfflineTheWeatherTabsCloudsRainAndWindReachTheFlight) {
    folder.Put("input.txt", std::string(APP_TEST::kOfflineArenaWalk) +
                                "240 move 306 27\n241 press 0\n242 release 0\n"
                                "250 move 320 60\n251 press 0\n252 release 0\n"
                                "256 move 736 345\n257 press 0\n258 release 0\n"
                                "261 move 650 410\n262 press 0\n263 release 0\n"
                                "266 move 591 500\n267 press 0\n268 release 0\n"
                                "271 move 650 189\n272 press 0\n273 release 0\n273 key 77\n"
                                "274 key 42\n274 char 8\n275 key 42\n275 char 8\n276 key 42\n276 char 8\n"
                                "277 key 42\n277 char 8\n278 char 51\n279 char 54\n280 key 40\n280 char 13\n"
                                "290 move 74 27\n291 press 0\n292 release 0\n"
                                "300 move 718 571\n301 press 0\n302 release 0\n"
                                "320 move 678 571\n321 press 0\n322 release 0\n");
    folder.Put("scenario.cfg",
               "testbed_at \"285 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"360 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=362", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> screens = APP_TEST::LinesWith(probe, {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 1u) << run.output << probe;
    EXPECT_NE(screens[0].find("\"stack\":\"OPTIONS_MN_DIALOG\""), std::string::npos) << screens[0];
    const std::vector<std::string> skies = APP_TEST::LinesWith(probe, {"\"kind\":\"sky\"", "\"frame\":360"});
    ASSERT_EQ(skies.size(), 1u) << run.output << probe;
    EXPECT_NE(skies[0].find("\"clouds\":2"), std::string::npos) << skies[0];
    EXPECT_NE(skies[0].find("\"rain\":true"), std::string::npos) << skies[0];
    EXPECT_NE(skies[0].find("\"windSpeed\":16.0934"), std::string::npos) << skies[0];
}

// The limits tab on Prokhorovka (intermediate, the list's sixth row): the
// flight-model choice above the page opened by its arrow and its third row
// (realistic) clicked, then the g-force damage choice's second row
// (moderate; the first, off, is refused at the realistic level). Back on
// the strategic map, the camp box's Germany (its camp translation gave
// Germany the airbase), FLY and the HQ's FLY. The choices stay in the
// edited sets while the screen is open and reach the definition when it is
// left; the player's plane flies under the realistic set.
TEST_F(ArenaOptionsProgram, OfflineTheLimitsTabsRealisticLevelAndGForceItemReachTheDefinitionAndTheFlight) {
    const APP_TEST::RUN run = RunWalk(ProkhorovkaWalk() +
                                          "240 move 306 27\n241 press 0\n242 release 0\n"
                                          "250 move 485 60\n251 press 0\n252 release 0\n"
                                          "256 move 490 122\n257 press 0\n258 release 0\n"
                                          "261 move 430 186\n262 press 0\n263 release 0\n"
                                          "266 move 410 248\n267 press 0\n268 release 0\n"
                                          "271 move 380 290\n272 press 0\n273 release 0\n"
                                          "280 move 74 27\n281 press 0\n282 release 0\n"
                                          "285 move 778 180\n286 press 0\n287 release 0\n"
                                          "290 move 600 221\n291 press 0\n292 release 0\n"
                                          "300 move 718 571\n301 press 0\n302 release 0\n"
                                          "320 move 678 571\n321 press 0\n322 release 0\n",
                                      "testbed_at \"276 testbed_probe probe.jsonl\"\r\n"
                                      "testbed_at \"284 testbed_probe probe.jsonl\"\r\n"
                                      "testbed_at \"360 testbed_probe probe.jsonl\"\r\n",
                                      362);

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> open =
        APP_TEST::LinesWith(probe, {"\"kind\":\"definition\"", "\"frame\":276"});
    ASSERT_EQ(open.size(), 1u) << run.output << probe;
    EXPECT_NE(open[0].find("\"physicsLevel\":1"), std::string::npos) << open[0];
    EXPECT_NE(open[0].find("\"gForceHullDamage\":[2,2,2]"), std::string::npos) << open[0];
    const std::vector<std::string> left =
        APP_TEST::LinesWith(probe, {"\"kind\":\"definition\"", "\"frame\":284"});
    ASSERT_EQ(left.size(), 1u) << probe;
    EXPECT_NE(left[0].find("\"name\":\"Prokhorovka\""), std::string::npos) << left[0];
    EXPECT_NE(left[0].find("\"physicsLevel\":2,\"setLevels\":[0,1,2]"), std::string::npos) << left[0];
    EXPECT_NE(left[0].find("\"gForceHullDamage\":[2,2,1]"), std::string::npos) << left[0];
    const std::vector<std::string> planes =
        APP_TEST::LinesWith(probe, {"\"kind\":\"plane\"", "\"frame\":360", "\"player\":true"});
    ASSERT_EQ(planes.size(), 1u) << run.output << probe;
    EXPECT_NE(planes[0].find("\"side\":3"), std::string::npos) << planes[0];
    EXPECT_NE(planes[0].find("\"realismLevel\":2,\"gForceHullDamage\":1"), std::string::npos) << planes[0];
}

// Prokhorovka's missions screen and a terrain change: MISSIONS, the camp
// box's second row (the Soviet Union), the strategic map's button; OPTIONS,
// the settings page's map box and its second row (terrain 2, "Steppe").
// Choosing the camp reloads the world with the Soviet Union on the United
// States' airbase (the arena's camp translation); the popup reloads it on
// terrain 2 and goes. Back on the map, FLY and the HQ's FLY start the
// flight for the chosen camp.
TEST_F(ArenaOptionsProgram, OfflineTheMissionsCampAndAnotherTerrainReachTheWorldAndTheFlight) {
    const APP_TEST::RUN run = RunWalk(ProkhorovkaWalk() +
                                          "240 move 538 27\n241 press 0\n242 release 0\n"
                                          "246 move 390 92\n247 press 0\n248 release 0\n"
                                          "251 move 300 134\n252 press 0\n253 release 0\n"
                                          "258 move 74 27\n259 press 0\n260 release 0\n"
                                          "265 move 306 27\n266 press 0\n267 release 0\n"
                                          "271 move 350 258\n272 press 0\n273 release 0\n"
                                          "276 move 250 302\n277 press 0\n278 release 0\n"
                                          "290 move 74 27\n291 press 0\n292 release 0\n"
                                          "300 move 718 571\n301 press 0\n302 release 0\n"
                                          "320 move 678 571\n321 press 0\n322 release 0\n",
                                      "testbed_at \"256 testbed_probe probe.jsonl\"\r\n"
                                      "testbed_at \"286 testbed_probe probe.jsonl\"\r\n"
                                      "testbed_at \"360 testbed_probe probe.jsonl\"\r\n",
                                      362);

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> screens = APP_TEST::LinesWith(probe, {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 2u) << run.output << probe;
    // The missions screen over the frame, its camps and groups from the arena's extra parameters.
    EXPECT_NE(screens[0].find("\"stack\":\"MN_MISS_DIALOG\""), std::string::npos) << screens[0];
    EXPECT_NE(screens[0].find(
                  "=GE|SU;OBJECT_TYPE_1_LIST_BOX=Tanks|Trucks;=2|3|4|5;OBJECT_TYPE_2_LIST_BOX=Ships|Trains"),
              std::string::npos)
        << screens[0];
    // The chosen camp took the airbase and the depot: its production is theirs.
    EXPECT_NE(
        run.output.find("camp 1 storage 0/1000/0 units 0 of 0 producers; camp 2 storage 1450/50/0 units 10"),
        std::string::npos)
        << run.output;
    // Terrain 2 loaded behind the popup, which is gone; the dialog is open.
    EXPECT_NE(run.output.find("dialog closed: OPT_MN_NEW_TERRAIN"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Terrain 2 loaded: 3 scenes, 1 airfields"), std::string::npos) << run.output;
    EXPECT_NE(screens[1].find("\"stack\":\"OPTIONS_MN_DIALOG\""), std::string::npos) << screens[1];
    const std::vector<std::string> definitions =
        APP_TEST::LinesWith(probe, {"\"kind\":\"definition\"", "\"frame\":286"});
    ASSERT_EQ(definitions.size(), 1u) << probe;
    EXPECT_NE(definitions[0].find("\"terrain\":2,\"loadedTerrain\":2"), std::string::npos) << definitions[0];
    EXPECT_NE(definitions[0].find("\"extraParams\":true,\"camp\":\"SU\",\"difficulty\":0"), std::string::npos)
        << definitions[0];
    const std::vector<std::string> planes =
        APP_TEST::LinesWith(probe, {"\"kind\":\"plane\"", "\"frame\":360", "\"player\":true"});
    ASSERT_EQ(planes.size(), 1u) << run.output << probe;
    EXPECT_NE(planes[0].find("\"side\":2"), std::string::npos) << planes[0];
}

}  // namespace
