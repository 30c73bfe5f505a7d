// A tank's wreck in the running program: an American medium tank on the
// grass south of terrain 1's airfield, and a German pair 300 m north of it
// ordered to attack it. Once their shells have killed it, the tank's wreck
// stands where it stood: the type's wreck model in the ring of wrecks,
// lying in the mission's object grid, where the pair's shells still in
// flight strike it and leave the marks of explosive rounds on it. The
// dead tank is no target any more: the pair's attack ends and its gunners
// fire no further shells at the place. With OpenGL the run ends looking
// at the wreck from the south, the dead tank's own model gone from the world.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/d8/gl_device.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

// The player's fighter, placed again south of the wreck at frame 30 and
// seen from behind (F7) with its own model hidden, takes the picture at
// frame 33 as it flies toward the wreck.
constexpr const char* kWreckShot =
    "screenshot_ext png\r\ntestbed_draws shots\r\n"
    "testbed_at \"30 testbed_place -2036,-1750,-25,0\"\r\ntestbed_at \"32 testbed_hide player\"\r\n"
    "testbed_at \"33 screenshot 1\"\r\n";

TEST(ProgramTankWreckTest, AKilledTanksWreckStandsInItsPlaceAndTakesOnlyTheShellsStillInFlight) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TESTING::SCRATCH_FOLDER folder{"vexgame-tank-wreck"};
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    std::string why;
    const bool drawn = D8::CreateGlDirect3D(&why) != nullptr;  // else no picture
    // One second a frame: the pair's shells kill the tank within some 20 s.
    const APP_TEST::RUN run =
        APP_TEST::RunScripted(drawn ? VEXGAME_PATH : VEXGAME_FAKE_PATH, folder.Path(),
                              "mission_plane \"Fighter_One air player\"\r\n"
                              "mission_unit \"MediumTank-us -2033 -1100\"\r\n"
                              "mission_unit \"MediumTank-ge -2033 -800 2 attack -2033 -1100\"\r\n" +
                                  std::string(drawn ? kWreckShot : ""),
                              drawn ? "31 key 64\n32 keyup 64\n" : "", 1000, 35);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The kill: the tank's explosion and its smoke for 30 s where it stood,
    // then its wreck of the type's wreck model in the first slot of the
    // ring, in the mission's object grid.
    const std::size_t killed = run.output.find(
        "Tank wreck: MediumTank at (-2033.0, -1100.0, 0.0) after the hits "
        "of side 3\n");
    ASSERT_NE(killed, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Wreck object effect 19 of size 43 at (-2033, -1100)\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Wreck point effect 36 for 30 s at (-2033, -1100)\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Vehicle wreck of type 1 in slot 0 (1 kept) at -2033.0 -1100.0 0.00, its model "
                              "AIUNITS/TANKWRECK.O6 in the object grid\n"),
              std::string::npos)
        << run.output;
    // The pair's high-explosive shells still in flight at the kill strike
    // the wreck, each leaving an explosive round's mark (9); it goes with
    // the mission's end.
    const std::size_t gone = run.output.find("Wreck in slot 0 goes: kind 2, type 1, ");
    ASSERT_NE(gone, std::string::npos) << run.output;
    int marks = 0, last = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + gone,
                          "Wreck in slot 0 goes: kind 2, type 1, %d hit marks (the last %d)", &marks, &last),
              2)
        << run.output.substr(gone, 100);
    EXPECT_GT(marks, 0);
    EXPECT_EQ(last, 9);
    EXPECT_NE(run.output.find("Unit: MediumTank at (-2033.0, -1100.0, 0.0) dead hit points "),
              std::string::npos)
        << run.output;
    // The dead tank left the ground targets: the pair's attack ended with
    // it and no gunner fired at it again (the shells fired after the kill
    // are at most those of the step it died in).
    EXPECT_EQ(run.output.find(" attacking hit points "), std::string::npos) << run.output;
    const std::size_t atKill = run.output.find("Tank shells fired into the mission by the kill: ", killed);
    const std::size_t atEnd = run.output.find("Tank shells fired into the mission: ");
    ASSERT_NE(atKill, std::string::npos) << run.output;
    ASSERT_NE(atEnd, std::string::npos) << run.output;
    int byKill = 0, all = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + atKill, "Tank shells fired into the mission by the kill: %d",
                          &byKill),
              1);
    ASSERT_EQ(std::sscanf(run.output.c_str() + atEnd, "Tank shells fired into the mission: %d", &all), 1);
    EXPECT_GT(byKill, 0);
    EXPECT_LE(all - byKill, 2) << "shells fired at the dead tank";

    // The wreck on the grass ahead, dark in the grey of its smoke, the
    // German pair's tags beyond it; no living tank's
    // model stands in its place.
    if (drawn) {
        TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
        EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "tank-wreck-33", folder.Path() + "/ss000000.png"))
            << run.output;
        // The wreck itself, too small for the golden's share of differing
        // pixels to miss: dark pixels in the box around its place.
        TESTBED_TESTING::PICTURE shot;
        ASSERT_TRUE(TESTBED_TESTING::ReadPng(folder.Path() + "/ss000000.png", shot, &why)) << why;
        int dark = 0;
        for (int y = shot.height * 78 / 100; y < shot.height * 85 / 100; ++y)
            for (int x = shot.width * 48 / 100; x < shot.width * 55 / 100; ++x) {
                const std::uint8_t* p = shot.At(x, y);
                dark += p[0] < 60 && p[1] < 60 && p[2] < 60 ? 1 : 0;
            }
        EXPECT_GT(dark, 10) << "the wreck's dark hull";
    }
}

}  // namespace
