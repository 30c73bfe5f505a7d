// The in-flight menu in the program: vexgame headless on OpenGL, offline,
// the walk of the HQ screens' test into the flight (chooser, lobby, the
// data tool's arena "Channel", the arena frame's FLY, the HQ's FLY). In
// flight F12 opens the menu on the flight-data page, a click on the Tags
// tab switches pages, Escape closes the menu and, the flight keys attached
// again, F12 opens it once more; the Missions tab, a square typed into the
// new-mission form and Create add the offline mission to the defensive list
// (the form's first type); then letters in the row box open the notice. One run
// for all of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/offline_flight_walk.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"

namespace {

class InFlightMenuProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    InFlightMenuProgram() : GL_RUN_FOLDER_TEST("vexgame-menu") {}
};

TEST_F(InFlightMenuProgram, F12OpensTheMenuTabsSwitchAndEscapeGivesTheKeysBack) {
    // Into the flight as the HQ test walks; then in flight F12 (scan code
    // 69), the Tags tab, Escape (41 with its character) and F12 again.
    folder.Put("input.txt", std::string(APP_TEST::kOfflineFlightWalk) +
                                "390 key 69\n391 keyup 69\n"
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
                                "470 move 639 457\n471 press 0\n472 release 0\n");
    folder.Put("scenario.cfg",
               "testbed_at \"395 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"405 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"415 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"425 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"455 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"475 testbed_probe probe.jsonl\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=480", "-exec=scenario.cfg"});
    unsetenv("VEXGAME_INPUT_SCRIPT");

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const auto screenAt = [&probe](int frame) {
        const std::vector<std::string> lines =
            APP_TEST::LinesWith(probe, {"\"kind\":\"screen\"", "\"frame\":" + std::to_string(frame)});
        return lines.empty() ? std::string() : lines[0];
    };
    ASSERT_FALSE(APP_TEST::LinesWith(probe, {"\"kind\":\"plane\"", "\"player\":true"}).empty())
        << run.output << probe;
    EXPECT_NE(screenAt(395).find("\"stack\":\"FLIGHT_DATA_DIALOG\""), std::string::npos) << probe;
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
}

}  // namespace
