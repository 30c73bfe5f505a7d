// The arena's preferences dialog in the program: vexgame headless on
// OpenGL. Offline a new pilot plays "Channel" into the arena frame; its
// PREFERENCES button opens the dialog (on the audio page), the walk drags the
// effects volume from 55 to 40 %, shows the other page and turns metric units off;
// the strategic map and PREFERENCES again reopen it on that page, where the
// log goes on screen; its Video page applies a texture quality, and the
// dialog is back after the restart. At exit the stored record holds what was set. In the
// lobby's preferences the keys and other pages keep their choices over a
// restart, and the arena frame's dialog shows them too; a scripted joystick
// is chosen, calibrated and kept. A flight's water follows the terrain
// details.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/layouts/layout_files.h"
#include "files/write_file_system.h"
#include "prefs/game_config.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/offline_flight_walk.h"
#include "shell/tests/preferences_record.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testing/golden_pictures.h"

namespace {

class PreferencesProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    PreferencesProgram() : GL_RUN_FOLDER_TEST("vexgame-prefs") {}

    // The record the run left in the folder's "Configs.cnf", and its bytes.
    GAME_CONFIG Stored(std::vector<unsigned char>* saved = nullptr) {
        return APP_TEST::StoredPreferencesRecord(folder.Path(), saved);
    }
};

TEST_F(PreferencesProgram, TheDialogKeepsItsPageAndTheRecordWhatWasSet) {
    // Into the arena as the arena frames' test goes (PLAY on Channel); then PREFERENCES, the
    // effects slider pressed at 55 % and dragged to 40 %, the Other tab, the metric box; the strategic
    // map, PREFERENCES again, the log-on-screen list's first item.
    GAME_CONFIG start;
    start.metric = 1;
    APP_TEST::WritePreferencesRecord(folder.Path(), start);
    folder.Put("input.txt", std::string(APP_TEST::kOfflineArenaWalk) +
                                "235 move 422 27\n236 press 0\n237 release 0\n"
                                "245 move 419 295\n246 press 0\n247 move 374 295\n248 release 0\n"
                                "250 move 473 60\n251 press 0\n252 release 0\n"
                                "255 move 350 280\n256 press 0\n257 release 0\n"
                                "262 move 74 27\n263 press 0\n264 release 0\n"
                                "272 move 422 27\n273 press 0\n274 release 0\n"
                                "282 move 490 247\n283 press 0\n284 release 0\n"
                                "287 move 490 272\n288 press 0\n289 release 0\n"
                                // The Video tab, texture quality from 4 to 0, Apply.
                                "295 move 197 60\n296 press 0\n297 release 0\n"
                                "302 move 606 181\n303 press 0\n304 move 405 181\n305 release 0\n"
                                "310 move 135 487\n311 press 0\n312 release 0\n");
    folder.Put("scenario.cfg",
               "testbed_at \"242 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"268 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"279 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"286 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"345 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=350", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> screens = APP_TEST::LinesWith(probe, {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 5u) << probe;
    EXPECT_NE(screens[0].find("\"stack\":\"PREF_MN_DIALOG\""), std::string::npos) << screens[0];
    EXPECT_NE(screens[1].find("\"stack\":\"MAP_MN_DIALOG\""), std::string::npos) << screens[1];
    EXPECT_NE(screens[2].find("\"stack\":\"PREF_MN_DIALOG\""), std::string::npos) << screens[2];
    EXPECT_NE(screens[4].find("\"stack\":\"PREF_MN_DIALOG\""), std::string::npos)
        << "the arena's dialog back after the restart and the world reload: " << screens[4];
    EXPECT_EQ(APP_TEST::LinesWith(run.output, {"Terrain 1 loaded"}).size(), 2u)
        << "the restart loaded the arena's world again: " << run.output;

    std::vector<unsigned char> bytes;
    const GAME_CONFIG stored = Stored(&bytes);
    EXPECT_EQ(stored.effectsVolume, 40) << run.output;
    constexpr std::size_t kEffectsVolumeAt = 2173;
    ASSERT_GE(bytes.size(), kEffectsVolumeAt + 4);
    std::uint32_t raw = 0;
    for (int i = 3; i >= 0; --i) raw = raw << 8 | bytes[kEffectsVolumeAt + static_cast<std::size_t>(i)];
    EXPECT_EQ(raw, 40u) << "the record's effects volume, little-endian";
    EXPECT_EQ(stored.metric, 0);
    EXPECT_EQ(stored.showLog, 1) << "the reopened dialog showed the other page";
    EXPECT_EQ(stored.textureQuality, 0) << "texture quality applied in the arena";
}

// The lobby's preferences: a scheme "Pilots" in the folder binds F11 to the
// map's zoom. The walk makes a pilot, opens PREFERENCES, Keys, chooses the
// map screen's category (the record saved at once) and the scheme (its chord
// in the list), then Other: save-log element 3 and the metric box. A second
// run with another pilot opens Keys on the map context with the scheme, in
// the lobby and then in Channel's arena frame.
TEST_F(PreferencesProgram, TheLobbysKeysAndOtherPagesKeepTheirChoicesOverARestart) {
    constexpr unsigned char kF11 = 87;
    for (const char* context : {"Kbd_Fly/", "Kbd_Map/", "Kbd_Film/"})
        folder.Put(std::string(context) + "Pilots",
                   "ver2,ac=165\r\n" + GAME::KEYBOARD_LAYOUT::RecordBytes(kF11, 1008));
    APP_TEST::WritePreferencesRecord(folder.Path(), GAME_CONFIG());
    const std::string intoPreferences =
        "195 move 422 27\n196 press 0\n197 release 0\n"
        "205 move 380 60\n206 press 0\n207 release 0\n";
    folder.Put("input.txt", std::string(APP_TEST::kOfflineArenaWalk)
                                    .substr(0, std::string(APP_TEST::kOfflineArenaWalk).find("195 ")) +
                                intoPreferences +
                                "212 move 319 109\n213 press 0\n214 release 0\n"
                                "218 move 230 372\n219 press 0\n220 release 0\n"
                                "225 move 785 109\n226 press 0\n227 release 0\n"
                                "231 move 700 152\n232 press 0\n233 release 0\n"
                                "240 move 472 60\n241 press 0\n242 release 0\n"
                                "246 move 486 213\n247 press 0\n248 release 0\n"
                                "252 move 420 296\n253 press 0\n254 release 0\n"
                                "258 move 350 280\n259 press 0\n260 release 0\n");
    folder.Put("scenario.cfg", "testbed_at \"237 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=266", "-exec=scenario.cfg"});
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> screens = APP_TEST::LinesWith(probe, {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 1u) << probe << run.output;
    EXPECT_NE(screens[0].find(" F11"), std::string::npos) << "the scheme's chord listed: " << screens[0];
    GAME_CONFIG stored = Stored();
    unsigned char bytes[GAME_CONFIG::kSize];
    stored.ToBytes(bytes);
    EXPECT_EQ(bytes[1064], 1) << "the map context";
    EXPECT_EQ(bytes[8], 3) << "both logs saved";
    EXPECT_EQ(bytes[0], 1) << "metric";
    EXPECT_STREQ(stored.layoutNames[1], "Pilots");

    // Again with another pilot: the Keys page opens on the map and the scheme.
    folder.Put("input.txt",
               std::string(APP_TEST::kOfflineArenaWalk)
                       .substr(0, std::string(APP_TEST::kOfflineArenaWalk).find("165 ")) +
                   "165 char 66\n166 char 111\n170 char 13\n175 move 580 490\n176 press 0\n177 release 0\n" +
                   intoPreferences +
                   // Then Channel's arena frame, its PREFERENCES and Keys.
                   "220 move 538 27\n221 press 0\n222 release 0\n"
                   "235 move 200 97\n236 press 0\n237 release 0\n"
                   "240 move 678 530\n241 press 0\n242 release 0\n"
                   "265 move 422 27\n266 press 0\n267 release 0\n"
                   "275 move 380 60\n276 press 0\n277 release 0\n");
    folder.Put(
        "scenario.cfg",
        "testbed_at \"215 testbed_probe again.jsonl\"\r\ntestbed_at \"282 testbed_probe again.jsonl\"\r\n");
    const APP_TEST::RUN again =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=284", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    const std::string seen = APP_TEST::ReadFile(folder.Path() + "/again.jsonl");
    const std::vector<std::string> keys = APP_TEST::LinesWith(seen, {"\"kind\":\"keys\""});
    ASSERT_EQ(keys.size(), 2u) << seen << again.output;
    EXPECT_NE(keys[0].find("\"mapScheme\":\"Pilots\""), std::string::npos) << keys[0];
    const std::vector<std::string> shown = APP_TEST::LinesWith(seen, {"\"kind\":\"screen\""});
    ASSERT_EQ(shown.size(), 2u) << seen;
    EXPECT_NE(shown[0].find(" F11"), std::string::npos) << "the map's commands listed: " << shown[0];
    EXPECT_NE(shown[1].find("\"stack\":\"PREF_MN_DIALOG"), std::string::npos) << shown[1];
    EXPECT_NE(shown[1].find("Map zoom in F11"), std::string::npos)
        << "the same page in the arena: " << shown[1];
    const GAME_CONFIG kept = Stored();
    EXPECT_EQ(kept.writeLogs, 3);
    EXPECT_EQ(kept.metric, 1);
}

// The keys popups in the program: a click on a key cell of the default
// scheme asks for a name, "mine" and Enter save it and open the key
// definition popup, Z with X binds the first flight command; Print with no
// printer shows text 2116; the Other tab with the key unsaved opens the save
// warning, whose Enter saves. The scheme's files are in the three folders
// and the record names it.
TEST_F(PreferencesProgram, AKeyOfTheDefaultSchemeIsBoundInASchemeOfItsOwn) {
    APP_TEST::WritePreferencesRecord(folder.Path(), GAME_CONFIG());
    const std::string walk = std::string(APP_TEST::kOfflineArenaWalk);
    folder.Put("input.txt", walk.substr(0, walk.find("195 ")) +
                                "195 move 422 27\n196 press 0\n197 release 0\n"
                                "205 move 380 60\n206 press 0\n207 release 0\n"
                                "212 move 400 185\n213 press 0\n214 release 0\n"
                                "218 char 109\n219 char 105\n220 char 110\n221 char 101\n222 char 13\n"
                                "230 key 29\n231 key 27\n232 keyup 27\n233 keyup 29\n"
                                "240 move 369 553\n241 press 0\n242 release 0\n"
                                "250 char 27\n"
                                "255 move 472 60\n256 press 0\n257 release 0\n"
                                "265 key 40\n266 keyup 40\n");
    folder.Put("scenario.cfg",
               "testbed_at \"216 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"226 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"236 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"246 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"262 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"270 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=273", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> screens = APP_TEST::LinesWith(probe, {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 6u) << probe << run.output;
    EXPECT_NE(screens[0].find("DEFAULT_KEYBOARD_EDIT_DIALOG"), std::string::npos) << screens[0];
    EXPECT_NE(screens[1].find("KEY_DEFINITION_DIALOG"), std::string::npos) << screens[1];
    EXPECT_NE(screens[2].find(" Z X"), std::string::npos) << "the new key listed: " << screens[2];
    EXPECT_NE(screens[3].find("\"stack\":\"PREF_MESSAGE_DIALOG,PREF_LB_DIALOG\""), std::string::npos)
        << "the print failed: " << screens[3];
    // The Other tab with the key unsaved: a fresh dialog under the warning;
    // Enter saves and closes both.
    EXPECT_NE(screens[4].find("\"stack\":\"SAVE_KEYBOARD_WARNING_DIALOG,PREF_LB_DIALOG,PREF_LB_DIALOG\""),
              std::string::npos)
        << screens[4];
    EXPECT_NE(screens[5].find("\"stack\":\"PREF_LB_DIALOG\""), std::string::npos) << screens[5];
    const std::vector<std::string> keys = APP_TEST::LinesWith(probe, {"\"kind\":\"keys\""});
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_NE(keys[2].find("\"clean\":false"), std::string::npos) << keys[2];
    EXPECT_NE(keys[5].find("\"clean\":true"), std::string::npos) << "saved: " << keys[5];
    for (const char* context : {"/Kbd_Fly/mine", "/Kbd_Map/mine", "/Kbd_Film/mine"})
        EXPECT_TRUE(std::filesystem::exists(folder.Path() + context)) << context;
    EXPECT_STREQ(Stored().layoutNames[0], "mine");
}

// The lobby's Video page: texture quality and the display mode changed and
// applied close the dialogs, re-open the renderer at 1024 x 768 (the
// screen and the picture at that size) and bring the preferences back;
// after a new start only the object details change, which applies at once
// (the light sources cannot: the headless renderer reports no vertex
// lights, so their slider stands disabled at 0).
TEST_F(PreferencesProgram, TheVideoPageRestartsForTextureQualityAndAppliesDetailsAtOnce) {
    APP_TEST::WritePreferencesRecord(folder.Path(), GAME_CONFIG());
    const std::string intoVideo = std::string(APP_TEST::kOfflineArenaWalk)
                                      .substr(0, std::string(APP_TEST::kOfflineArenaWalk).find("195 ")) +
                                  "195 move 422 27\n196 press 0\n197 release 0\n"
                                  "205 move 197 60\n206 press 0\n207 release 0\n";
    // Texture quality from 4 to 0 (its crawler dragged to the left end), the
    // screen size list's button and its third row, Apply.
    folder.Put("input.txt", intoVideo +
                                "212 move 606 181\n213 press 0\n214 move 405 181\n215 release 0\n"
                                "216 move 646 147\n217 press 0\n218 release 0\n"
                                "222 move 535 208\n223 press 0\n224 release 0\n"
                                "230 move 135 487\n231 press 0\n232 release 0\n");
    folder.Put("scenario.cfg",
               // Set before the change: the console's values outlive it.
               "screenshot_ext png\r\n"
               "testbed_at \"226 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"250 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"250 screenshot 1\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=252", "-exec=scenario.cfg"});
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> screens = APP_TEST::LinesWith(probe, {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 2u) << run.output;
    EXPECT_NE(screens[0].find("\"stack\":\"PREF_LB_DIALOG\""), std::string::npos) << screens[0];
    EXPECT_NE(screens[0].find(";=1024x768x32 (60 Hz);"), std::string::npos)
        << "the mode picked: " << screens[0];
    EXPECT_NE(screens[1].find("\"stack\":\"PREF_LB_DIALOG\""), std::string::npos)
        << "brought back after the restart: " << screens[1];
    const std::vector<std::string> displays = APP_TEST::LinesWith(probe, {"\"kind\":\"display\""});
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_NE(displays[0].find("\"width\":800,\"height\":600"), std::string::npos) << displays[0];
    EXPECT_NE(displays[1].find("\"mode\":2,\"width\":1024,\"height\":768"), std::string::npos)
        << displays[1] << run.output;
    // The console's start-up line is no notice over the lobby, before the
    // restart or after it (the restart keeps the console's lines).
    for (const std::string& display : displays)
        EXPECT_EQ(display.find("con: initialized"), std::string::npos) << display;
    TESTING::PICTURE picture;
    std::string why;
    ASSERT_TRUE(TESTING::ReadPng(folder.Path() + "/ss000000.png", picture, &why)) << why;
    EXPECT_EQ(picture.width, 1024) << "the frame buffer at the new mode's size";
    EXPECT_EQ(picture.height, 768);
    // The lobby's preferences after the restart, the News tab at the top left clear.
    const TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(TESTING::MatchesGolden(check, "lobby-video-restart-250", folder.Path() + "/ss000000.png"));
    std::vector<unsigned char> bytes;
    const GAME_CONFIG stored = Stored(&bytes);
    EXPECT_EQ(stored.textureQuality, 0) << run.output;
    ASSERT_GE(bytes.size(), 2843u);
    EXPECT_EQ(bytes[2839], 0) << "texture quality at 2839";
    EXPECT_NE(stored.renderDevice[0], '\0') << "the listed driver committed";
    EXPECT_STREQ(stored.screenMode, "1024x768x32 (60 Hz)");
    // The walk's clicks below are laid out for 800 x 600.
    GAME_CONFIG smaller = stored;
    std::snprintf(smaller.screenMode, sizeof smaller.screenMode, "%s", "800x600x32 (60 Hz)");
    APP_TEST::WritePreferencesRecord(folder.Path(), smaller);

    // Object details from 3 to 0 only: the dialog stays, nothing restarts
    // (another pilot, as the chooser now lists the first).
    const std::string againIntoVideo =
        std::string(APP_TEST::kOfflineArenaWalk)
            .substr(0, std::string(APP_TEST::kOfflineArenaWalk).find("165 ")) +
        "165 char 66\n166 char 111\n170 char 13\n175 move 580 490\n176 press 0\n177 release 0\n" +
        intoVideo.substr(intoVideo.find("195 "));
    folder.Put("input.txt", againIntoVideo +
                                "212 move 606 249\n213 press 0\n214 move 405 249\n215 release 0\n"
                                "220 move 135 487\n221 press 0\n222 release 0\n");
    folder.Put("scenario.cfg", "testbed_at \"226 testbed_probe again.jsonl\"\r\n");
    const APP_TEST::RUN again =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=230", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    const std::vector<std::string> shown =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/again.jsonl"), {"\"kind\":\"screen\""});
    ASSERT_EQ(shown.size(), 1u) << again.output;
    EXPECT_NE(shown[0].find("\"stack\":\"PREF_LB_DIALOG\""), std::string::npos) << shown[0];
    const GAME_CONFIG kept = Stored();
    EXPECT_EQ(kept.objectDetail, 0) << again.output;
    EXPECT_EQ(kept.textureLevelMax, 8) << "the renderer's vertex lights";
    EXPECT_EQ(kept.textureQuality, 0) << "the new start kept the level";
}

// The world loaded for a flight switches the renderer's water by the terrain
// details: on at the highest (the headless renderer has shaders), off below
// (a second pilot, "Bo", as the chooser now lists the first).
TEST_F(PreferencesProgram, TheFlightsWaterFollowsTheTerrainDetails) {
    folder.Put("scenario.cfg", "testbed_at \"300 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const std::string ace = "165 char 65\n166 char 99\n167 char 101\n";
    std::string bo = APP_TEST::kOfflineFlightWalk;
    bo.replace(bo.find(ace), ace.size(), "165 char 66\n166 char 111\n");
    for (const int details : {10, 9}) {
        folder.Put("input.txt", details == 10 ? APP_TEST::kOfflineFlightWalk : bo);
        GAME_CONFIG preferences;
        preferences.worldDetail = details;
        APP_TEST::WritePreferencesRecord(folder.Path(), preferences);
        std::filesystem::remove(folder.Path() + "/probe.jsonl");
        const APP_TEST::RUN run =
            APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=302", "-exec=scenario.cfg"});
        const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
        ASSERT_FALSE(APP_TEST::LinesWith(probe, {"\"kind\":\"plane\"", "\"player\":true"}).empty())
            << run.output << probe;
        const std::vector<std::string> displays = APP_TEST::LinesWith(probe, {"\"kind\":\"display\""});
        ASSERT_EQ(displays.size(), 1u);
        EXPECT_NE(displays[0].find(details == 10 ? "\"water\":1" : "\"water\":0"), std::string::npos)
            << details << ": " << displays[0];
    }
    unsetenv("VEXGAME_INPUT_SCRIPT");
}

TEST_F(PreferencesProgram, TheLobbyControlsPageCalibratesAScriptedJoystick) {
    // From the start into the lobby's preferences with a scripted joystick
    // attached: Controls lists it; the walk makes it the stick and its
    // third axis ('r') the throttle, calibrates the stick (the axes at one
    // corner, Calibrate clicked; at the other, a joystick button), and sets
    // the engine volume to 70 % on the audio page.
    const std::string lobby =
        "160 move 290 195\n161 press 0\n162 release 0\n"
        "165 char 65\n166 char 99\n167 char 101\n170 char 13\n"
        "175 move 580 490\n176 press 0\n177 release 0\n"
        "180 joystick 4 2 Script Stick\n"
        "185 move 370 27\n186 press 0\n187 release 0\n"
        "195 move 290 62\n196 press 0\n197 release 0\n";
    folder.Put("input.txt", lobby +
                                "200 move 690 113\n201 press 0\n202 release 0\n"
                                "205 move 400 140\n206 press 0\n207 release 0\n"
                                "210 move 690 289\n211 press 0\n212 release 0\n"
                                "215 move 400 336\n216 press 0\n217 release 0\n"
                                "220 move 210 567\n221 press 0\n222 release 0\n"
                                "225 move 400 264\n226 press 0\n227 release 0\n"
                                "230 axis 0 2000\n230 axis 1 3000\n"
                                "235 move 450 370\n236 press 0\n237 release 0\n"
                                "240 axis 0 60000\n240 axis 1 61000\n242 button 0 1\n246 button 0 0\n"
                                "250 move 400 384\n251 press 0\n252 release 0\n"
                                "255 move 114 62\n256 press 0\n257 release 0\n"
                                "260 move 464 322\n261 press 0\n262 release 0\n");
    folder.Put("scenario.cfg",
               "testbed_at \"190 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"232 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"248 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=270", "-exec=scenario.cfg"});
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> screens = APP_TEST::LinesWith(probe, {"\"kind\":\"screen\""});
    ASSERT_EQ(screens.size(), 3u) << probe;
    EXPECT_NE(screens[0].find("=Script Stick|No stick;"), std::string::npos) << screens[0];
    EXPECT_NE(
        screens[1].find("\"stack\":\"CALIBRATE_JOYSTICK_XY_DIALOG,CALIBRATE_JOYSTICK_DIALOG,PREF_LB_DIALOG"),
        std::string::npos)
        << screens[1].substr(0, 200);
    EXPECT_NE(screens[2].find("\"stack\":\"CALIBRATE_JOYSTICK_DIALOG,PREF_LB_DIALOG"), std::string::npos)
        << screens[2].substr(0, 200);

    GAME_CONFIG stored = Stored();
    EXPECT_STREQ(stored.stickName, "Script Stick") << run.output;
    EXPECT_STREQ(stored.throttleName, "Script Stick");
    EXPECT_EQ(stored.throttleAxis, 2);
    EXPECT_EQ(stored.engineVolume, 70);
    const std::string calibration = APP_TEST::ReadFile(folder.Path() + "/JoyCalib.txt");
    EXPECT_NE(calibration.find("Script Stick\r\nx:2000,60000; y:3000,61000"), std::string::npos)
        << calibration;

    // After a restart the page, shown with the joystick attached again,
    // keeps every choice.
    folder.Put("input.txt", lobby);
    run = APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=205"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    stored = Stored();
    EXPECT_STREQ(stored.stickName, "Script Stick") << run.output;
    EXPECT_STREQ(stored.throttleName, "Script Stick");
    EXPECT_EQ(stored.throttleAxis, 2);
    EXPECT_EQ(stored.engineVolume, 70);
}

}  // namespace
