// A sailing ship's wake in the running program: the destroyer on terrain
// 1's west-coast sea ordered north with a go-to, seen from behind and above
// by the external camera of the player's fighter flying up its track.
// Foam lies on the water behind its stern and none ahead of it; the same
// frame with the destroyer lying still shows plain water behind it. A film
// recorded over the sailing run plays with the destroyer's hull and wake
// drawn, and with the ghost look (record 105) put into it, the player's
// fighter turns into the ghost. Each picture is compared with its golden
// (see golden_pictures_test.cpp).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"
#include "platform/d8/gl_device.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace SHIP_WAKE_PICTURE_TEST {

constexpr int kFrames = 750;  // 30 s of the fixed clock: the destroyer gathers way slowly

struct FOAM {
    int behind = -1, ahead = -1;
};

// Foam-white pixels (brighter than the horizon's haze, which reaches about
// 196) of the 800 x 600 shot on the water behind the
// destroyer's stern (toward the camera, below it in the picture) and
// ahead of its bow.
FOAM CountFoam(const std::string& shot) {
    TESTING::PICTURE picture;
    std::string why;
    FOAM foam;
    if (!TESTING::ReadPng(shot, picture, &why) || picture.width != 800 || picture.height != 600)
        return foam;
    const auto count = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 400; x < 520; ++x) {
                const std::uint8_t* p = picture.At(x, y);
                n += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
            }
        return n;
    };
    foam.behind = count(396, 460);
    foam.ahead = count(337, 367);
    return foam;
}

TESTBED_TESTING::GOLDEN_CHECK Check() {
    return ShellGoldenCheck();
}

// The picture of the destroyer ordered by the unit line at the last frame,
// in the folder given; with filmed, the film key pressed once the fighter
// flies behind the destroyer records the rest of the run.
FOAM ExpectPicture(const TESTING::SCRATCH_FOLDER& folder, const std::string& unit, const char* golden,
                   bool filmed) {
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    const std::string last = std::to_string(kFrames - 1);
    // The fighter starts again behind the destroyer's track late in the run,
    // and the external camera (F7) follows it.
    folder.Put("scenario.cfg",
               "screenshot_ext png\r\n"
               "testbed_draws shots\r\n"
               "mission_plane \"Fighter_One ground player\"\r\n"
               "mission_unit \"" +
                   unit +
                   "\"\r\n"
                   "testbed_at \"258 testbed_place -3300,-3800,0,0\"\r\n"
                   "testbed_at \"" +
                   last + " screenshot 1\"\r\n");
    folder.Put("input.txt", std::string("# frame event\n260 key 64\n261 keyup 64\n") +
                                (filmed ? "270 key 225\n271 key 21\n272 keyup 21\n273 keyup 225\n" : ""));
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run = APP_TEST::RunProgram(
        VEXGAME_PATH, folder.Path(),
        {"-fixedframe=40", "-framelimit=" + std::to_string(kFrames), "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("testbed_place:"), std::string::npos) << run.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), golden, folder.Path() + "/ss000000.png"))
        << run.output;
    return CountFoam(folder.Path() + "/ss000000.png");
}

// The one film the run left in the folder ("" for none or more).
std::string RecordedFilm(const TESTING::SCRATCH_FOLDER& folder) {
    std::vector<std::string> films;
    if (std::filesystem::exists(folder.Path() + "/FILM"))
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/FILM"))
            films.push_back(entry.path().string());
    EXPECT_EQ(films.size(), 1u);
    return films.size() == 1 ? films[0] : std::string();
}

// The film's records again with the ghost look (record 105) switched on
// after the given share of its frame ticks; "" for a film that does not read.
std::string WithGhostLookFrom(const std::string& bytes, double share) {
    std::vector<FILM::RECORD> records;
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(bytes))
        return {};
    int ticks = 0;
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next()) {
        records.push_back(r);
        ticks += r[0] == FILM::kFrameTick ? 1 : 0;
    }
    std::string out(FILM::kStreamHeaderSize, '\0');
    FILM::MakeStreamHeader(reinterpret_cast<std::uint8_t*>(out.data()), FILM::kStreamVersion,
                           static_cast<std::uint32_t>(records.size() + 1));
    const int ghostTick = static_cast<int>(ticks * share);
    int tick = 0;
    for (const FILM::RECORD& r : records) {
        out.append(reinterpret_cast<const char*>(r.data()), r.size());
        if (r[0] == FILM::kFrameTick && ++tick == ghostTick)
            out.push_back(static_cast<char>(105));
    }
    return out;
}

// The fighter's paint: green pixels of the 800 x 600 shot around the
// fighter the external camera keeps in the middle.
int FighterGreen(const std::string& shot) {
    TESTING::PICTURE picture;
    std::string why;
    if (!TESTING::ReadPng(shot, picture, &why))
        return -1;
    int n = 0;
    for (int y = 207; y < 340; ++y)
        for (int x = 180; x < 620; ++x) {
            const std::uint8_t* p = picture.At(x, y);
            n += p[1] > p[0] + 10 && p[1] > p[2] + 10 ? 1 : 0;
        }
    return n;
}

TEST(ShipWakePictureTest, ASailingDestroyerDragsFoamAndAStillOneNone) {
    std::string why;
    if (!D8::CreateGlDirect3D(&why))
        GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    setenv("ALSOFT_DRIVERS", "null", 0);
    const TESTING::SCRATCH_FOLDER sailingFolder{"vexgame-ship-wake"};
    const FOAM sailing =
        ExpectPicture(sailingFolder, "Destroyer -3300 -700 1 goto -3300 3000", "ship-wake-750", true);
    EXPECT_GT(sailing.behind, 20) << "foam behind the stern";
    EXPECT_EQ(sailing.ahead, 0) << "none ahead of the bow";
    const TESTING::SCRATCH_FOLDER stillFolder{"vexgame-ship-wake"};
    const FOAM still = ExpectPicture(stillFolder, "Destroyer -3300 -700", "ship-still-750", false);
    EXPECT_EQ(still.behind, 0) << "plain water behind a ship lying still";

    // The film recorded while the fighter flew up the destroyer's track
    // (about 19 s) plays with the destroyer's hull drawn and its wake laid
    // behind it as the film sails it; the ghost look switched on 60 % into
    // the film turns the player's fighter into the translucent ghost.
    const std::string film = RecordedFilm(sailingFolder);
    ASSERT_FALSE(film.empty());
    const std::string ghosted = WithGhostLookFrom(APP_TEST::ReadFile(film), 0.6);
    ASSERT_FALSE(ghosted.empty());
    std::filesystem::remove(film);
    sailingFolder.Put("FILM/sailing.Vex", ghosted);
    std::filesystem::remove(sailingFolder.Path() + "/ss000000.png");
    sailingFolder.Put("scenario.cfg",
                      "screenshot_ext png\r\ntestbed_draws shots\r\n"
                      "testbed_at \"250 screenshot 1\"\r\ntestbed_at \"470 screenshot 1\"\r\n");
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN played =
        APP_TEST::RunProgram(VEXGAME_PATH, sailingFolder.Path(),
                             {"-fixedframe=40", "-framelimit=471", "-exec=scenario.cfg", "sailing.Vex"});
    unsetenv("VEXGAME_DEBUG_LOG");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("Ship model: film ship 0 shows AIUNITS/DESTROYER.O6"), std::string::npos)
        << played.output;
    const std::string before = sailingFolder.Path() + "/ss000000.png";
    const std::string after = sailingFolder.Path() + "/ss000001.png";
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "film-ship-250", before)) << played.output;
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(Check(), "film-ship-ghost-470", after)) << played.output;
    EXPECT_GT(CountFoam(after).behind, 20) << "the played wake behind the stern";
    EXPECT_EQ(CountFoam(after).ahead, 0);
    const int paint = FighterGreen(before), ghostPaint = FighterGreen(after);
    EXPECT_GT(paint, 500) << "the fighter in its paint before the ghost look";
    EXPECT_LT(ghostPaint, paint / 4) << "the ghost's translucent grey";
}

}  // namespace SHIP_WAKE_PICTURE_TEST
