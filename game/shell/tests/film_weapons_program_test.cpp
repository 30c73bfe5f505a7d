// A film's weapons in playback, each film recorded in one run and played
// in the next: the bombs, rockets and torpedo computer planes beside the player let
// go carried on their paths, the bombs falling, as the state probe sees;
// a computer plane's gunners' fire reaching guns on its film plane; the
// player's hits on a film plane showing, sounding and throwing debris.
// Their models show, live and played: the stores' where they fly, the
// gunners' muzzle fire, the debris in a picture on OpenGL.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/d8/gl_device.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/cropped_picture.h"
#include "shell/tests/film_plane_tracks.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

TEST(FilmWeaponsProgram, APlayedFilmsBombsAndRocketsFlyOnTheirRecordedPaths) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-film-stores");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    const APP_TEST::RUN recorded =
        APP_TEST::RunWithFilmKey(folder.Path(), "stores.cfg",
                                 "mission_plane \"Fighter_One air player\"\r\n"
                                 "mission_plane \"Bomber_One air bombs release\"\r\n"
                                 "mission_plane \"Fighter_One air rockets release\"\r\n"
                                 "mission_plane \"Torpedo_One air release torpedo\"\r\n"
                                 "testbed_at \"100 testbed_probe recorded.jsonl\"\r\n",
                                 120);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    // Live, the stores in flight show their models.
    const std::vector<std::string> live =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/recorded.jsonl"), {"\"kind\":\"stores\""});
    ASSERT_EQ(live.size(), 1u) << recorded.output;
    EXPECT_GT(APP_TEST::Field(live[0], "bombs"), 0.0) << live[0];
    EXPECT_EQ(APP_TEST::Field(live[0], "shown"), APP_TEST::Field(live[0], "rockets") +
                                                     APP_TEST::Field(live[0], "bombs") +
                                                     APP_TEST::Field(live[0], "torpedoes"))
        << live[0];
    int bombsReleased = 0;
    const std::size_t at = recorded.output.find("Plane released: Bomber One");
    ASSERT_NE(at, std::string::npos) << recorded.output;
    ASSERT_EQ(std::sscanf(recorded.output.c_str() + recorded.output.find(" bombs ", at), " bombs %d",
                          &bombsReleased),
              1);
    const std::string name = APP_TEST::OnlyFilmNameIn(folder.Path());
    ASSERT_FALSE(name.empty()) << recorded.output;

    std::string probe;
    const APP_TEST::RUN played = APP_TEST::PlayFilmWithProbe(folder.Path(), name, 100, 10, probe);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::vector<std::string> lines = APP_TEST::LinesWith(probe, {"\"kind\":\"filmStores\""});
    ASSERT_GE(lines.size(), 5u) << probe;
    int bombs = 0, rockets = 0, torpedoes = 0;
    for (const std::string& line : lines) {
        bombs = std::max(bombs, static_cast<int>(APP_TEST::Field(line, "bombs")));
        rockets = std::max(rockets, static_cast<int>(APP_TEST::Field(line, "rockets")));
        torpedoes = std::max(torpedoes, static_cast<int>(APP_TEST::Field(line, "torpedoes")));
    }
    EXPECT_EQ(bombs, bombsReleased) << "every bomb the film saw fall\n" << probe;
    EXPECT_GT(rockets, 0) << probe;
    EXPECT_EQ(torpedoes, 1) << probe;
    // Each store shows its model where its path puts it.
    for (const std::string& line : lines) {
        EXPECT_EQ(APP_TEST::Field(line, "shown"), APP_TEST::Field(line, "bombs") +
                                                      APP_TEST::Field(line, "rockets") +
                                                      APP_TEST::Field(line, "torpedoes"))
            << line;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(APP_TEST::Field(line, "lowestModel", axis), APP_TEST::Field(line, "lowest", axis),
                        0.01)
                << line;
    }
    // The lowest store (a bomb) falls ever faster, and moves on with its plane's speed.
    const double z0 = APP_TEST::Field(lines.front(), "lowest", 2),
                 z1 = APP_TEST::Field(lines[lines.size() / 2], "lowest", 2),
                 z2 = APP_TEST::Field(lines.back(), "lowest", 2);
    EXPECT_GT(z1 - z2, z0 - z1) << probe;
    EXPECT_GT(
        std::abs(APP_TEST::Field(lines.back(), "lowest", 1) - APP_TEST::Field(lines.front(), "lowest", 1)),
        100.0)
        << probe;
}

// Past their first wake (10-15 s) the turret gunners of the bomber flying
// beside the player fire at the hostile fighter; played, their records man
// guns on the bomber's film plane, and their turrets' muzzle fire shows
// while they fire.
TEST(FilmWeaponsProgram, APlayedFilmsPlaneGunnersFireFromTheirFilmPlane) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-film-gunners");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    const APP_TEST::RUN recorded = APP_TEST::RunWithFilmKey(folder.Path(), "gunners.cfg",
                                                            "mission_plane \"Fighter_One air player\"\r\n"
                                                            "mission_plane \"Bomber_One air\"\r\n"
                                                            "mission_plane \"Fighter_One air target\"\r\n",
                                                            500);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_NE(recorded.output.find("Plane gunners: Bomber One(0)'s "), std::string::npos) << recorded.output;
    const std::string name = APP_TEST::OnlyFilmNameIn(folder.Path());
    ASSERT_FALSE(name.empty()) << recorded.output;
    std::string probe;
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN played = APP_TEST::PlayFilmWithProbe(folder.Path(), name, 500, 100, probe);
    unsetenv("VEXGAME_DEBUG_LOG");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::size_t manned = played.output.find(" gunner ");
    ASSERT_NE(manned, std::string::npos) << played.output;
    int plane = -1, gun = -1;
    ASSERT_EQ(std::sscanf(played.output.c_str() + played.output.rfind("Film plane ", manned),
                          "Film plane %d gunner %d manned", &plane, &gun),
              2);
    EXPECT_GE(gun, 0);
    EXPECT_NE(played.output.find("Film plane " + std::to_string(plane) + " born: Bomber One(0)"),
              std::string::npos)
        << "the gunners' plane\n"
        << played.output;
    // The gunner's fire hangs on its turret's muzzle and shows while it fires.
    EXPECT_NE(played.output.find("Film plane " + std::to_string(plane) + " gunners' fire on "),
              std::string::npos)
        << played.output;
    EXPECT_NE(played.output.find("Film plane " + std::to_string(plane) + " gunner " + std::to_string(gun) +
                                 " fire shown"),
              std::string::npos)
        << played.output;
}

// The player's rounds (Space held from frame 30) hitting the hostile
// fighter 40 m ahead while the film records: live, the strikes throw its
// debris; played back on OpenGL, each recorded hit (record 33) shows its
// effect on the film plane hit, sounds there and throws its debris, whose
// fragments the picture shows around it (behind the player's fighter, seen
// through its airscrew's disc), and the jump back to the film's start
// (Home) clears every fragment of it.
TEST(FilmWeaponsProgram, APlayedFilmsHitsThrowDebrisThatAJumpBackClears) {
    std::string why;
    if (!D8::CreateGlDirect3D(&why))
        GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    const TESTING::SCRATCH_FOLDER folder("vexgame-film-debris");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    // The player's fighter started again 40 m behind the hostile's tail,
    // seen by the external camera (F7) from frame 24.
    const APP_TEST::RUN recorded =
        APP_TEST::RunWithFilmKey(folder.Path(), "debris.cfg",
                                 "mission_plane \"Fighter_One air player\"\r\n"
                                 "mission_plane \"Fighter_One air ahead\"\r\n"
                                 "testbed_at \"25 testbed_place -2002.4,-395,0,0\"\r\n",
                                 80, "24 key 64\n25 keyup 64\n30 key 44\n");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_NE(recorded.output.find("Plane hits: Fighter One(1) took "), std::string::npos) << recorded.output;
    EXPECT_NE(recorded.output.find("Plane debris: Fighter One(1) "), std::string::npos)
        << "the rounds' strikes throw its debris live\n"
        << recorded.output;
    // Each strike sounds on the plane hit: one of the random hit sounds, as
    // the program's rounds carry no section.
    const std::size_t heard = recorded.output.find("Hit sound ");
    ASSERT_NE(heard, std::string::npos) << recorded.output;
    int liveSound = -1;
    ASSERT_EQ(std::sscanf(recorded.output.c_str() + heard, "Hit sound %d started on ", &liveSound), 1);
    EXPECT_TRUE(liveSound >= 46 && liveSound <= 53) << recorded.output.substr(heard, 80);
    const std::string name = APP_TEST::OnlyFilmNameIn(folder.Path());
    ASSERT_FALSE(name.empty()) << recorded.output;
    // The program on OpenGL in place of the recording renderer's, and
    // without its settings.
    std::filesystem::remove(folder.Path() + "/vexgame");
    std::filesystem::remove(folder.Path() + "/Configs.cnf");
    folder.Put("input.txt", "# frame event\n50 key 74\n51 keyup 74\n");  // Home: the film's start
    folder.Put("play.cfg", "screenshot_ext png\r\ntestbed_draws shots\r\ntestbed_at \"35 screenshot 1\"\r\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN played = APP_TEST::RunProgram(
        VEXGAME_PATH, folder.Path(), {"-fixedframe=40", "-framelimit=60", "-exec=play.cfg", name});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::size_t hit = played.output.find("Film plane ");
    const std::size_t thrown = played.output.find(" hit: debris on 1 planes\n");
    ASSERT_NE(thrown, std::string::npos) << played.output;
    int plane = -1;
    ASSERT_EQ(std::sscanf(played.output.c_str() + played.output.rfind("Film plane ", thrown),
                          "Film plane %d hit", &plane),
              1);
    EXPECT_NE(played.output.find("Film plane " + std::to_string(plane) + " born: Fighter One(1)"),
              std::string::npos)
        << "the hostile fighter's film plane\n"
        << played.output.substr(hit == std::string::npos ? 0 : hit);
    // Each hit's effect is a round's (8 plain, 9 explosive), shown on the
    // film plane (its model's parts do not hold it off), and the hit sounds
    // at the plane: the random hit sound the live hit filmed.
    const std::string effect = "Film plane " + std::to_string(plane) + " hit effect ";
    const std::size_t at = played.output.find(effect);
    ASSERT_NE(at, std::string::npos) << played.output;
    int kind = -1;
    ASSERT_EQ(std::sscanf(played.output.c_str() + at + effect.size(), "%d", &kind), 1);
    EXPECT_TRUE(kind == 8 || kind == 9) << played.output.substr(at, 80);
    int sound = -1;
    char shown[16] = {};
    ASSERT_EQ(
        std::sscanf(played.output.c_str() + at + effect.size(), "%*d %15[a-z ], sound %d", shown, &sound), 2)
        << played.output.substr(at, 80);
    EXPECT_STREQ(shown, "shown") << played.output.substr(at, 80);
    EXPECT_TRUE(sound >= 46 && sound <= 53) << played.output.substr(at, 80);
    const std::size_t cleared = played.output.find("Film debris of 1 planes cleared at a jump to ", thrown);
    EXPECT_NE(cleared, std::string::npos) << played.output;

    // The fragments are a few pixels each (about 30 in all): the middle of
    // the picture is compared at full size, with room for 9 pixels that
    // differ.
    TESTING::PICTURE shot;
    ASSERT_TRUE(TESTING::ReadPng(folder.Path() + "/ss000000.png", shot, &why)) << why;
    const TESTING::PICTURE middle =
        APP_TEST::Cropped(shot, shot.width * 35 / 100, shot.height / 3, shot.width * 3 / 10, shot.height / 3);
    EXPECT_TRUE(TESTBED_TESTING::PictureMatchesGolden(APP_TEST::FullSizeCheck(middle, 0.0002),
                                                      "film-debris-35", middle))
        << played.output;
}

}  // namespace
