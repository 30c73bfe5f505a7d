// The in-flight map in the running program: the player's fighter parked on
// terrain 1 under the team-combat sky's cloud deck, M opens the map page
// (screen mode 2) over the flight at the small map, the world rendered from
// far above with the grid, airfields and scenes over it: the ground, not the
// deck's top; Ctrl and minus take it out to the big map's whole region, the
// terrain's map picture around the plane (each compared with its golden, see
// golden_pictures_test.cpp); the equals key steps it back to the small map,
// and M again leaves the page for the flight, as the probe sees. On the
// recording renderer, a left click on a carrier deck's mark of the player's
// camp moves the standing fighter's start there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kSmallShot = 12, kBigShot = 16;

// The mean spread of a pixel's channels (its colourfulness) over the middle
// of the picture, where the map square shows the ground around the plane: a
// cloud deck's top is grey (next to 0), the fields and the sea are not.
double MiddleColourSpread(const TESTBED_TESTING::PICTURE& picture) {
    double sum = 0.0;
    int count = 0;
    for (int y = picture.height * 3 / 10; y < picture.height * 7 / 10; ++y)
        for (int x = picture.width * 4 / 10; x < picture.width * 7 / 10; ++x, ++count) {
            const std::uint8_t* p = picture.At(x, y);
            sum += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
        }
    return count > 0 ? sum / count : 0.0;
}

class InFlightMapProgramTest : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    InFlightMapProgramTest() : GL_RUN_FOLDER_TEST("vexgame-in-flight-map") {}
};

TEST_F(InFlightMapProgramTest, TheMapKeyShowsTheMapAndItsZoomKeysStepIt) {
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\ntestbed_draws shots\r\n"
               "mission_plane \"Fighter_One ground player\"\r\n"
               "testbed_at \"9 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"12 screenshot 1\"\r\n"
               "testbed_at \"12 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"16 screenshot 1\"\r\n"
               "testbed_at \"16 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"19 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"22 testbed_probe probe.jsonl\"\r\n");
    // M (scancode 16) at frame 10, Ctrl (224) with minus (45) at 12, the
    // equals key (46) at 17, M again at 20.
    folder.Put("input.txt",
               "# frame event\n10 key 16\n11 keyup 16\n12 key 224\n13 key 45\n14 keyup 45\n"
               "15 keyup 224\n17 key 46\n18 keyup 46\n20 key 16\n21 keyup 16\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=23", "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "in-flight-map-small-" + std::to_string(kSmallShot),
                                               folder.Path() + "/ss000000.png"))
        << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "in-flight-map-" + std::to_string(kBigShot),
                                               folder.Path() + "/ss000001.png"))
        << run.output;
    TESTBED_TESTING::PICTURE small;
    std::string why;
    ASSERT_TRUE(TESTBED_TESTING::ReadPng(folder.Path() + "/ss000000.png", small, &why)) << why;
    EXPECT_GT(MiddleColourSpread(small), 25.0);

    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const auto view = [&](int frame) {
        const std::vector<std::string> lines =
            APP_TEST::LinesWith(probe, {"\"kind\":\"view\"", "\"frame\":" + std::to_string(frame) + ","});
        return lines.size() == 1 ? lines[0] : std::string();
    };
    const std::string before = view(9), opened = view(12), shown = view(16), stepped = view(19),
                      left = view(22);
    ASSERT_FALSE(before.empty()) << probe;
    EXPECT_EQ(APP_TEST::Field(before, "screenMode"), 1) << before;
    EXPECT_TRUE(std::isnan(APP_TEST::Field(before, "mapScale"))) << before;
    EXPECT_EQ(APP_TEST::Field(opened, "mapScale"), 24000) << opened;
    EXPECT_EQ(APP_TEST::Field(shown, "screenMode"), 2) << shown;
    // Terrain 1 is smaller than the closest zoom's margin: one zoom level,
    // the whole region; a step closer from it is the farthest small map.
    EXPECT_EQ(APP_TEST::Field(shown, "mapScale"), 36001) << shown;
    EXPECT_EQ(APP_TEST::Field(stepped, "mapScale"), 36000) << stepped;
    EXPECT_EQ(APP_TEST::Field(left, "screenMode"), 1) << left;
    EXPECT_TRUE(std::isnan(APP_TEST::Field(left, "mapScale"))) << left;
}

// The fighter stands on terrain 1's airfield 0, a carrier of its camp lies
// at sea as airfield 1; the fighter's type may use carriers. On the small
// map (24000) the deck's mark covers the picture's 271..292 x 219..240;
// the headless screen is the frame buffer's, so the script's client point
// is the picture's point.
TEST(InFlightMapClickProgramTest, ALeftClickOnAnotherAirfieldsMarkMovesTheStartThere) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-map-click");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put("scenario.cfg",
               "mission_unit \"Carrier -3500 0 1\"\r\n"
               "mission_plane \"Fighter_One ground player\"\r\n"
               "testbed_at \"13 testbed_probe probe.jsonl\"\r\n"
               "testbed_at \"16 testbed_probe probe.jsonl\"\r\n");
    // M (scancode 16) at frame 10; the pointer to the deck's mark (282, 230)
    // at 12, the left button down at 14 and up at 15.
    folder.Put("input.txt",
               "# frame event\n0 mouse\n10 key 16\n11 keyup 16\n12 move 282 230\n14 press 0\n15 release 0\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=17", "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    // The one probe line of the frame that has the given texts.
    const auto line = [&](int frame, std::vector<std::string> texts) {
        texts.push_back("\"frame\":" + std::to_string(frame) + ",");
        const std::vector<std::string> lines = APP_TEST::LinesWith(probe, texts);
        return lines.size() == 1 ? lines[0] : std::string();
    };
    const std::string opened = line(13, {"\"kind\":\"view\""}), clicked = line(16, {"\"kind\":\"view\""});
    const std::string before = line(13, {"\"kind\":\"plane\"", "\"player\":true"}),
                      after = line(16, {"\"kind\":\"plane\"", "\"player\":true"});
    ASSERT_FALSE(opened.empty()) << probe;
    EXPECT_EQ(APP_TEST::Field(opened, "screenMode"), 2) << opened;
    EXPECT_EQ(APP_TEST::Field(opened, "mapScale"), 24000) << opened;
    EXPECT_EQ(APP_TEST::Field(clicked, "mapAirfield"), 1) << clicked;
    EXPECT_EQ(APP_TEST::Field(before, "airfield"), 0) << probe;
    EXPECT_EQ(APP_TEST::Field(after, "airfield"), 1) << after;
    // Placed on the ground, on either airfield, it stands braked.
    EXPECT_EQ(APP_TEST::Field(before, "wheelBrake"), 1) << before;
    EXPECT_EQ(APP_TEST::Field(after, "wheelBrake"), 1) << after;
    EXPECT_NE(run.output.find("Start airfield: Fighter One(0) moved to airfield 1 spot "), std::string::npos)
        << run.output;
}

}  // namespace
