// A tank over terrain 1's bridge in the running program: a medium tank of
// side 0 ordered from the bridge's west end along it to a goal over the
// lake, and a German pair 900 m north of it ordered to attack it, which
// marches toward it until near enough for its attack. The film
// recorded by the film key holds the first tank's track on the deck's line,
// ending at its goal; its line at the mission's end stands it there on the
// deck's height with the hostile tank's hits taken (the shells fired into
// the mission strike it, its wreck left once it dies). The player's bomber
// meanwhile bombs three German tanks at the airfield: a player's hits log
// their hit lines, the blasts' hits on the bomber itself theirs, and the
// bombs' craters are placed with their models; with OpenGL (the program
// drawing only near its one picture) the run ends looking at them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "platform/d8/gl_device.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/film_plane_tracks.h"
#include "shell/tests/film_unit_tracks.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

constexpr float kBridgeLineY = -1280.0f;  // the bridge runs east along it, the deck 2 m up
constexpr float kDeckGoalX = 150.0f;
// With OpenGL the run takes a picture of the bombs' craters: the bomber,
// flown again from the ground at frame 50, placed 30 m up south of its
// bombs' line heading north along it, seen from behind (F7 after the
// placing) with its own model hidden, at frame 53 as it nears the craters.
constexpr const char* kCraterShot =
    "screenshot_ext png\r\ntestbed_draws shots\r\n"
    "testbed_at \"50 testbed_place -2045,-1420,30,0\"\r\ntestbed_at \"52 testbed_hide player\"\r\n"
    "testbed_at \"53 screenshot 1\"\r\n";

TEST(ProgramTankBridgeTest, ATankCrossesTheBridgeOnItsDeckWhileAHostilePairMarchesUpAndAttacksIt) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TESTING::SCRATCH_FOLDER folder{"vexgame-tank-bridge"};
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    std::string why;
    const bool drawn = D8::CreateGlDirect3D(&why) != nullptr;  // else no picture
    // The player's bomber flies north over the airfield releasing its bombs
    // onto three German tanks on its line while the film records; one
    // second a frame, the drive of 210 m takes some 20 s; the film key at
    // frame 6, as the mission starts.
    const APP_TEST::RUN run =
        APP_TEST::RunScripted(drawn ? VEXGAME_PATH : VEXGAME_FAKE_PATH, folder.Path(),
                              "mission_plane \"Bomber_One air player bombs release\"\r\n"
                              "testbed_at \"7 testbed_place -2030,-1500,0,0\"\r\n"
                              "mission_unit \"MediumTank-us -60 -1280 goto 150 -1280\"\r\n"
                              "mission_unit \"MediumTank-ge -60 -380 2 attack -60 -1280\"\r\n"
                              "mission_unit \"MediumTank-ge -2033 -1100\"\r\n"
                              "mission_unit \"MediumTank-ge -2033 -1060\"\r\n"
                              "mission_unit \"MediumTank-ge -2033 -1020\"\r\n" +
                                  std::string(drawn ? kCraterShot : ""),
                              std::string("6 key 225\n7 key 21\n8 keyup 21\n9 keyup 225\n") +
                                  (drawn ? "51 key 64\n52 keyup 64\n" : ""),
                              1000, 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The player's bombs strike the tanks under its line: each hit that
    // counts logs the hit line in the game's event log (text 150 with the
    // side's name and the kind's word: no weapon names reach tank hits),
    // and their wrecks name the player's side as their killer.
    EXPECT_NE(run.output.find("Event: Germany tank hit\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Tank: MediumTank of side 3 hit by a blast of power "), std::string::npos)
        << run.output;
    const std::size_t bombed = run.output.find("Tank wreck: MediumTank at (-2033.0, ");
    ASSERT_NE(bombed, std::string::npos) << run.output;
    const std::string wreck = run.output.substr(bombed, run.output.find('\n', bombed) - bombed);
    EXPECT_NE(wreck.find(") after the hits of side 0"), std::string::npos) << wreck;
    // The blasts near the player's own bomber report their hits on it in
    // the game data's words, none of them empty; each bomb's crater is
    // placed with its kind's model.
    EXPECT_EQ(run.output.find("Event: \n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(" not placed: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("mission_unit: a group of MediumTank attacks MediumTank: 0"), std::string::npos)
        << run.output;
    // The German pair, 900 m off, marches toward the tank first; the attack
    // below ends the march (asked with code 5) once its leader is within
    // 1.2 r + 800 of the tank, long before the target's place.
    EXPECT_NE(run.output.find("Tank march: MediumTank's group of 2 marches to (-60, -1280) for the Attack\n"),
              std::string::npos)
        << run.output;
    const std::size_t ended = run.output.find("Tank march: MediumTank's group ends its march at (");
    ASSERT_NE(ended, std::string::npos) << run.output;
    float endX = 0, endY = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + ended,
                          "Tank march: MediumTank's group ends its march at (%f, %f)", &endX, &endY),
              2);
    EXPECT_LT(endY, -400.0f) << "it drove";
    EXPECT_GT(std::hypot(endX + 60.0f, endY - kBridgeLineY), 600.0f) << "ended short of the target";
    EXPECT_NE(run.output.find(" for the Attack below\n", ended), std::string::npos) << run.output;
    // The ring attack followed: the pair attacks still at the end, or it
    // ended with the tank it killed (below).
    const bool attacking = run.output.find(") attacking hit points ") != std::string::npos;

    // Its line: at its goal, on the deck's height.
    const std::size_t line = run.output.find("Unit: MediumTank at (");
    ASSERT_NE(line, std::string::npos) << run.output;
    float x = 0, y = 0, z = 0;
    char state[16] = {};
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + line, "Unit: MediumTank at (%f, %f, %f) %15s", &x, &y, &z, state), 4)
        << run.output.substr(line, 100);
    EXPECT_NEAR(x, kDeckGoalX, 10.0f);
    EXPECT_NEAR(y, kBridgeLineY, 1.0f);
    EXPECT_FLOAT_EQ(z, 2.0f) << "on the deck";
    int hitPoints = 300;
    ASSERT_EQ(std::sscanf(run.output.c_str() + run.output.find(state, line), "%*s hit points %d", &hitPoints),
              1);
    EXPECT_LT(hitPoints, 300) << "the hostile tank's hits";
    EXPECT_NE(run.output.find("Tank: MediumTank of side 0 hit by a shot of power 80: hit points "),
              std::string::npos)
        << run.output;
    if (std::string(state) == "dead") {
        EXPECT_NE(
            run.output.find(") after the hits of side 3\n", run.output.find("Tank wreck: MediumTank at (")),
            std::string::npos)
            << "the German pair's credit\n"
            << run.output;
        EXPECT_FALSE(attacking) << "the attack on the dead tank ended";
    } else {
        EXPECT_STREQ(state, "arrived");
        EXPECT_TRUE(attacking) << "the ring attack followed";
    }
    int shells = 0;
    const std::size_t fired = run.output.find("Tank shells fired into the mission: ");
    ASSERT_NE(fired, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + fired, "Tank shells fired into the mission: %d", &shells), 1);
    EXPECT_GT(shells, 0);

    // The film: the American tank (camp 0) drives east along the bridge
    // line from its start to its goal; the German ones are filmed too.
    const std::map<int, APP_TEST::FILM_UNIT> tanks =
        APP_TEST::FilmUnits(APP_TEST::OnlyFilmIn(folder.Path()), FILM::UNIT_KIND::TANK);
    ASSERT_EQ(tanks.size(), 6u) << "the film's tanks";
    const APP_TEST::FILM_UNIT* crossing = nullptr;
    for (const auto& [number, tank] : tanks)
        if (tank.camp == 0)
            crossing = &tank;
    ASSERT_NE(crossing, nullptr);
    EXPECT_EQ(crossing->type, 1) << "the medium tank";
    ASSERT_GE(crossing->poses.size(), 2u);
    // Made facing its goal, it keeps to the deck's line (3 m either side).
    EXPECT_LT(crossing->poses.front()[0], 0.0f) << "filmed from the bridge's west end";
    float lastX = -100.0f;
    int overTheBridge = 0;
    for (const std::array<float, 3>& pose : crossing->poses) {
        EXPECT_GE(pose[0], lastX - 0.5f) << "eastward";
        EXPECT_NEAR(pose[1], kBridgeLineY, 3.0f) << "on the line at x " << pose[0];
        lastX = pose[0];
        if (pose[0] < -60.0f || pose[0] > 570.0f)
            continue;
        ++overTheBridge;
        EXPECT_NEAR(pose[1], kBridgeLineY, 3.0f) << "on the deck at x " << pose[0];
        EXPECT_NEAR(pose[2], 0.0f, 12.5f) << "at the deck's height in the film's steps";
    }
    EXPECT_GE(overTheBridge, 2) << "filmed over the bridge";
    EXPECT_NEAR(crossing->poses.back()[0], kDeckGoalX, 10.0f) << "its track ends at its goal";

    // The bombs' craters on the airfield's grass: a line of dark rings of
    // churned earth ahead, a bombed tank's wreck beside them.
    if (drawn) {
        TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
        EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "bomb-craters-53", folder.Path() + "/ss000000.png"))
            << run.output;
        // The rings themselves, too small for the golden's share of
        // differing pixels to miss: earth-coloured pixels (no more green
        // than red) on the grass along the line below the picture's middle.
        TESTBED_TESTING::PICTURE shot;
        ASSERT_TRUE(TESTBED_TESTING::ReadPng(folder.Path() + "/ss000000.png", shot, &why)) << why;
        int earth = 0;
        for (int y = shot.height * 8 / 10; y < shot.height; ++y)
            for (int x = shot.width * 45 / 100; x < shot.width * 56 / 100; ++x) {
                const std::uint8_t* p = shot.At(x, y);
                earth += p[1] <= p[0] + 10 && p[0] < 140 ? 1 : 0;
            }
        EXPECT_GT(earth, 200) << "the craters' earth";
    }
}

}  // namespace
