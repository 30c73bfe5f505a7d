// The in-flight menu in the program: vexgame headless on OpenGL, offline,
// the walk of the HQ screens' test into the flight (chooser, lobby, the
// data tool's arena "Channel", the arena frame's FLY, the HQ's FLY). The
// preferences name the player's scheme "pilot", which binds F11 to the menu
// as well as F12: in the flight started from the screens F11 opens the menu
// on the flight-data page, a click on the Tags
// tab switches pages, Escape closes the menu and, the flight keys attached
// again, F12 opens it once more; the Missions tab, a square typed into the
// new-mission form and Create add the offline mission to the defensive list
// (the form's first type); then letters in the row box open the notice. After
// it the Sound tab: smoke length one notch left, the effects volume to 40 %,
// OK, and the record saved with both; F12, the Info tab and Show with the
// first screen: the menu closes and the screen mode is 3 from the next frame
// on. One run for all of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "controls/layouts/layout_files.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/offline_flight_walk.h"
#include "shell/tests/preferences_record.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"

namespace {

class InFlightMenuProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    InFlightMenuProgram() : GL_RUN_FOLDER_TEST("vexgame-menu") {}
};

TEST_F(InFlightMenuProgram, F12OpensTheMenuTabsSwitchAndEscapeGivesTheKeysBack) {
    // Into the flight as the HQ test walks; then in flight the scheme's F11
    // (scan code 68), the Tags tab, Escape (41 with its character) and F12 (69).
    GAME_CONFIG preferences;
    for (char* name : preferences.layoutNames) std::strcpy(name, "pilot");
    APP_TEST::WritePreferencesRecord(folder.Path(), preferences);
    constexpr int kOpenMenu = 300;
    folder.Put("Kbd_Fly/pilot", "ver2,ac=165\r\n" + GAME::KEYBOARD_LAYOUT::RecordBytes(87, kOpenMenu) +
                                    GAME::KEYBOARD_LAYOUT::RecordBytes(88, kOpenMenu));
    folder.Put("input.txt", std::string(APP_TEST::kOfflineFlightWalk) +
                                "390 key 68\n391 keyup 68\n"
                                "400 move 476 71\n401 press 0\n402 release 0\n"
                                "410 key 41\n410 char 27\n411 keyup 41\n"
                                "420 key 69\n421 keyup 69\n"
                                // The Missions tab; the row box has the focus: "2" (the arena's
                                // grid is 4 squares a side), Enter, then "C" in the column box.
                                "430 move 230 71\n431 press 0\n432 release 0\n"
                                "440 char 50\n442 key 40\n442 char 13\n443 keyup 40\n"
                                "444 move 567 428\n445 press 0\n446 release 0\n447 char 67\n"
                                "450 move 639 457\n451 press 0\n452 release 0\n"
                                // A row of letters: Create is offered, but opens the notice.
                                "460 move 524 428\n461 press 0\n462 release 0\n"
                                "463 key 42\n463 char 8\n464 keyup 42\n466 char 66\n"
                                "470 move 639 457\n471 press 0\n472 release 0\n"
                                // A press closes the notice; the Sound tab; the smoke thumb at
                                // the right end pressed and the keypad's left key; the effects
                                // slider pressed, Home and four steps right; OK.
                                "480 press 0\n481 release 0\n"
                                "490 move 312 71\n491 press 0\n492 release 0\n"
                                "500 move 504 173\n501 press 0\n502 release 0\n503 key 92\n504 keyup 92\n"
                                "510 move 410 293\n511 press 0\n512 release 0\n513 key 95\n514 keyup 95\n"
                                "515 key 94\n516 keyup 94\n517 key 94\n518 keyup 94\n"
                                "519 key 94\n520 keyup 94\n521 key 94\n522 keyup 94\n"
                                "530 move 530 523\n531 press 0\n532 release 0\n"
                                // F12, the Info tab, Show with the first screen.
                                "540 key 69\n541 keyup 69\n"
                                "550 move 640 71\n551 press 0\n552 release 0\n"
                                "560 move 403 398\n561 press 0\n562 release 0\n");
    folder.Put("scenario.cfg",
               "testbed_at \"395 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"405 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"415 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"425 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"455 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"475 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"495 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"525 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"535 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"555 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"561 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"565 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"575 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=580", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const auto screenAt = [&probe](int frame) {
        const std::vector<std::string> lines =
            APP_TEST::LinesWith(probe, {"\"kind\":\"screen\"", "\"frame\":" + std::to_string(frame)});
        return lines.empty() ? std::string() : lines[0];
    };
    ASSERT_FALSE(APP_TEST::LinesWith(probe, {"\"kind\":\"plane\"", "\"player\":true"}).empty())
        << run.output << probe;
    EXPECT_NE(screenAt(395).find("\"stack\":\"FLIGHT_DATA_DIALOG\""), std::string::npos)
        << "the scheme's F11 opened the menu: " << probe;
    EXPECT_NE(screenAt(405).find("\"stack\":\"FLIGHT_TAGS_DIALOG\""), std::string::npos) << probe;
    EXPECT_EQ(screenAt(415), "") << "Escape closed the menu: " << probe;
    EXPECT_NE(screenAt(425).find("\"stack\":\"FLIGHT_TAGS_DIALOG\""), std::string::npos)
        << "the keys attached again open it on the last tab: " << probe;
    EXPECT_NE(run.output.find("dialog opened: FLIGHT_DIALOG"), std::string::npos) << run.output;
    const std::string created = screenAt(455);
    EXPECT_NE(created.find("\"stack\":\"FLIGHT_FULL_MISSIONS_DIALOG\""), std::string::npos) << probe;
    EXPECT_NE(created.find("DEFENSIVE_MISSIONS_LIST=Cover"), std::string::npos) << created;
    EXPECT_NE(created.find("*,*"), std::string::npos) << created;
    EXPECT_NE(screenAt(475).find("\"stack\":\"NEW_MISSION_ERROR_DIALOG,FLIGHT_FULL_MISSIONS_DIALOG\""),
              std::string::npos)
        << probe;

    // The sound page stores each change at once; OK closed the menu and saved the record.
    EXPECT_NE(screenAt(495).find("\"stack\":\"FLIGHT_AV_DIALOG\""), std::string::npos) << probe;
    EXPECT_NE(screenAt(525).find("\"stack\":\"FLIGHT_AV_DIALOG\""), std::string::npos) << probe;
    EXPECT_EQ(screenAt(535), "") << probe;
    const GAME_CONFIG stored = APP_TEST::StoredPreferencesRecord(folder.Path());
    EXPECT_EQ(stored.smokeLength, 6);
    EXPECT_EQ(stored.effectsVolume, 40);
    // Show closes the menu; the next frame shows screen 3.
    EXPECT_NE(screenAt(555).find("\"stack\":\"FLIGHT_INFO_DIALOG\""), std::string::npos) << probe;
    const auto screenModeAt = [&probe](int frame) {
        const std::vector<std::string> lines =
            APP_TEST::LinesWith(probe, {"\"kind\":\"view\"", "\"frame\":" + std::to_string(frame)});
        return lines.empty() ? std::string() : lines[0];
    };
    EXPECT_NE(screenModeAt(561).find("\"screenMode\":1"), std::string::npos) << probe;
    EXPECT_EQ(screenAt(565), "") << probe;
    EXPECT_NE(screenModeAt(565).find("\"screenMode\":3"), std::string::npos) << probe;
    EXPECT_NE(screenModeAt(575).find("\"screenMode\":3"), std::string::npos) << probe;
}

}  // namespace
