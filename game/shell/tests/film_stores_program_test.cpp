// A film's bombs and rockets in playback: recorded while computer planes
// beside the player let their stores go, the film played in a second run
// carries each on its path, the bombs falling, as the state probe sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/film_plane_tracks.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

TEST(FilmStoresProgram, APlayedFilmsBombsAndRocketsFlyOnTheirRecordedPaths) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-film-stores");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    const APP_TEST::RUN recorded =
        APP_TEST::RunWithFilmKey(folder.Path(), "stores.cfg",
                                 "mission_plane \"Fighter_One air player\"\r\n"
                                 "mission_plane \"Bomber_One air bombs release\"\r\n"
                                 "mission_plane \"Fighter_One air rockets release\"\r\n",
                                 120);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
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
    int bombs = 0, rockets = 0;
    for (const std::string& line : lines) {
        bombs = std::max(bombs, static_cast<int>(APP_TEST::Field(line, "bombs")));
        rockets = std::max(rockets, static_cast<int>(APP_TEST::Field(line, "rockets")));
    }
    EXPECT_EQ(bombs, bombsReleased) << "every bomb the film saw fall\n" << probe;
    EXPECT_GT(rockets, 0) << probe;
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

}  // namespace
