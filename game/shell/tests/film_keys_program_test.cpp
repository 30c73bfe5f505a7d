// The program playing a film under the viewer's keys: the film key layout
// is bound while the film plays, the scripted key presses reach the film
// player through the frame's input, and the film's caption, messages,
// message log and pointer are drawn on the played frames. A film named on
// the command line plays under the player's key scheme. A comment added on
// the film menu's comment page is written into the film.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "controls/layouts/layout_files.h"
#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"
#include "film/writer/film_writer.h"
#include "gamedata/archive_writer.h"
#include "gamedata/prepared_data.h"
#include "prefs/game_config.h"
#include "probe_lines.h"
#include "shell/tests/app_test_support.h"
#include "shell/tests/gl_run_folder_test.h"
#include "shell/tests/preferences_record.h"
#include "shell/tests/program_run.h"
#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"

namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A film of terrain 1, 60 s long, with a plane moving and a viewer's
// caption after its first tick.
bool WriteLongFilm(const std::string& path) {
    FILM::WRITER writer;
    if (!writer.Open(path, 1, 0))
        return false;
    writer.WriteWorldHeader(FILM::WORLD_VALUES{});
    writer.WriteRec11(true);
    FILM::PLANE_SAMPLE plane;
    plane.player = true;
    plane.ownerName = "keys";
    const int number = writer.WritePlaneBirth(plane);
    for (int frame = 0; frame < 3000; ++frame) {
        writer.NextFrame();
        if (frame == 0) {
            const auto caption = FILM::WRITER::MakeTextRecord(32, 0, 1, "Over the channel");
            if (!writer.WriteRecordBytes(caption.data(), caption[1] + 1u))
                return false;
        }
        plane.position[0] += 2.0f;
        plane.flightStep += 1;
        writer.WritePlaneState(number, plane, false, false);
    }
    writer.WritePlaneDeath(number, plane, true);
    return writer.Finish("keys");
}

// The program's start files, the game data and the film "keys.Vex".
void PrepareFilmFolder(TESTING::SCRATCH_FOLDER& folder) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::string startupData = FileBytes(std::string(OXLIN_RUN_FOLDER) + "/Data.o6");
    ASSERT_FALSE(startupData.empty()) << "the build makes Data.o6 in " << OXLIN_RUN_FOLDER;
    folder.Put("Data.o6", startupData);
    APP_TEST::PlaceGameArchive(folder.Path());
    std::filesystem::create_directories(folder.Path() + "/FILM");
    ASSERT_TRUE(WriteLongFilm(folder.Path() + "/FILM/keys.Vex"));
}

std::size_t After(const std::string& text, const std::string& what, std::size_t from) {
    return from == std::string::npos ? from : text.find(what, from);
}

// Fed keys drive the film. S holds it, Ctrl+F1 shows the help window and
// takes it away again, P plays on and End jumps to its end, where the
// playback ends; or R reverses it and Esc leaves it. The program leaves
// with 0 each time. Headless, the film plays one tick a frame, so each key
// lands at an exact film time.
TEST(FilmKeysProgramTest, FedFilmKeysDriveTheFilmInTheProgram) {
    TESTING::SCRATCH_FOLDER folder{"vexgame-film-keys"};
    ASSERT_NO_FATAL_FAILURE(PrepareFilmFolder(folder));
    // The world's settings of a later archive run as the film starts: only
    // the variable is set.
    GAMEDATA::ARCHIVE_WRITER archive;
    archive.AddFile(
        "TXT\\WorldSet.txt",
        GAMEDATA::Scrambled(GAMEDATA::PlainLines({"// the film's world", "  echomode 0", "exec other.cfg"})));
    folder.Put("Data01.all", archive.Write(1262304000));
    // The film's cursors the data tool drew.
    std::filesystem::create_directories(folder.Path() + "/JPG");
    for (const char* cursor : {"JPG/Camera.bmp", "JPG/CameraA.bmp", "JPG/Hand.bmp", "JPG/HandA.bmp"})
        folder.Put(cursor, FileBytes(std::string(OXLIN_RUN_FOLDER) + "/" + cursor));

    struct CASE {
        const char* name;
        const char* keys;                // scan codes: S 22, Ctrl 224, F1 58, P 19, End 77, R 21, Esc 41
        std::vector<std::string> lines;  // in this order after the start
        const char* never;
        bool captioned;  // played on past the caption's tick
        // What the frames drew: the caption (1 drawn, 0 not), the message
        // log view, and how often the film's pointer changed.
        int captionDrawn;
        bool logDrawn;
        int pointerChanges;
        // The transport of the last status line drawn (it is on from the start).
        const char* lastStatus;
        int helpFrames;  // the frames that drew the help window
        int mapFrames;   // and the film's map
        // The probe's view at frame 58 has the own free camera set to turn
        // towards the viewed plane (on the recording renderer the replayed
        // plane has no model to aim at).
        bool looksAtTarget = false;
        // The information level 2 and the heading display drawn.
        bool overlays = false;
    };
    const CASE cases[] = {
        {"hold, help, play, end",
         "40 key 22\n41 keyup 22\n"
         "50 key 224\n51 key 58\n52 keyup 58\n53 keyup 224\n"
         "60 key 224\n61 key 58\n62 keyup 58\n63 keyup 224\n"
         "70 key 19\n71 keyup 19\n"
         "80 key 77\n81 keyup 77\n",
         {"Film transport 1 at 1520 ms", "Film camera type 4", "Film camera type 1",
          "Film transport 2 at 1520 ms", "Film transport 9 at 60000 ms", "Film ended at 60000 ms"},
         "Film left by the viewer",
         true,
         1,
         false,
         0,
         "Play",
         10,
         0},
        // Alt 226 with A 4: the information level 2; Ctrl with R: the
        // heading display (nothing to draw them of: the recording
        // renderer's replayed plane has no object for the view to follow).
        {"reverse, overlays, leave",
         "40 key 21\n41 keyup 21\n"
         "42 key 226\n43 key 4\n44 keyup 4\n45 keyup 226\n46 key 224\n47 key 21\n48 keyup 21\n49 keyup 224\n"
         "50 key 41\n51 keyup 41\n",
         {"Film transport 3 at 1520 ms", "Film overlays: information level 2, heading display off",
          "Film overlays: information level 2, heading display on", "Film left by the viewer at 1120 ms"},
         "Film ended at",
         true,
         1,
         false,
         0,
         "Reverse",
         0,
         0},
        // Right 79, C 6, L 15: a tick on past the caption, the control panel
        // out and away (the key that opened it let go to the film; the
        // panel's own pointer over it, not the film's), the message log
        // view, back and out.
        {"a tick on, panel, log view, leave",
         "40 key 79\n41 keyup 79\n"
         "50 key 6\n51 keyup 6\n60 key 6\n61 keyup 6\n"
         "70 key 15\n71 keyup 15\n"
         "80 key 41\n81 keyup 41\n90 key 41\n91 keyup 41\n",
         {"Film transport 4 at 1560 ms", "Film control panel opened", "dialog closed: RECORD_DIALOG",
          "Film camera type 5", "Film pointer set: camera", "Film camera type 1", "Film pointer set: none",
          "Film left by the viewer at 1560 ms"},
         "Film ended at",
         true,
         1,
         true,
         2,
         "Pause",
         0,
         0},
        // M 16: the map view with the hand pointer, M again back; V 25, F2
        // 59 and T 23: the own view's free camera looks at the plane; then out.
        {"map view, back, own free camera at the plane, leave",
         "40 key 16\n41 keyup 16\n50 key 16\n51 keyup 16\n"
         "52 key 25\n53 keyup 25\n54 key 59\n55 keyup 59\n56 key 23\n57 keyup 23\n"
         "60 key 41\n61 keyup 41\n",
         {"Film camera type 2", "Film pointer set: hand", "Film camera type 1", "Film pointer set: none",
          "Film left by the viewer at 2360 ms"},
         "Film ended at",
         true,
         1,
         false,
         2,
         "Play",
         0,
         10,
         true},
    };
    for (const CASE& c : cases) {
        folder.Put("input.txt", std::string("# frame event\n") + c.keys);
        std::filesystem::remove(folder.Path() + "/view.txt");
        folder.Put("scenario.cfg", c.looksAtTarget ? "testbed_at \"58 testbed_probe view.txt\"\r\n" : "");
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        const APP_TEST::RUN run = APP_TEST::RunProgram(
            VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=5000", "-exec=scenario.cfg", "keys.Vex"});
        unsetenv("VEXGAME_DEBUG_LOG");
        unsetenv("VEXGAME_INPUT_SCRIPT");
        EXPECT_EQ(run.exitCode, 0) << c.name << run.output;
        const std::string& out = run.output;
        const std::size_t started = out.find("FILM/keys.Vex started");
        ASSERT_NE(started, std::string::npos) << c.name << out;
        if (c.captioned) {
            EXPECT_NE(After(out, "Film caption at 40 ms: Over the channel", started), std::string::npos)
                << out;
        }
        EXPECT_NE(out.rfind("Film world settings: 1 set", started), std::string::npos) << out;
        EXPECT_NE(out.rfind("Film cursors: camera loaded, hand loaded", started), std::string::npos) << out;
        std::size_t at = started;
        for (const std::string& line : c.lines) {
            at = After(out, line, at);
            EXPECT_NE(at, std::string::npos) << c.name << ": " << line << "\n" << out;
        }
        EXPECT_EQ(out.find(c.never), std::string::npos) << c.name << out;

        std::smatch drawn;
        ASSERT_TRUE(std::regex_search(out, drawn,
                                      std::regex("Film displays at the film's end: caption drawn in ([0-9]+) "
                                                 "frames, last \"([^\"]*)\"; messages drawn in ([0-9]+) "
                                                 "frames; message log drawn in ([0-9]+) frames; pointer "
                                                 "(\\w+), set ([0-9]+) times; screen drawing of ([0-9]+) "
                                                 "frames drawn")))
            << c.name << out;
        if (c.captionDrawn >= 0) {
            EXPECT_EQ(std::stoi(drawn[1]) > 0, c.captionDrawn == 1) << c.name << ": " << drawn[0];
        }
        if (c.captionDrawn == 1) {
            EXPECT_EQ(drawn[2], "Over the channel") << c.name;
            EXPECT_GT(std::stoi(drawn[3]), 0) << c.name << ": the caption's text is a message as well";
        }
        EXPECT_EQ(std::stoi(drawn[4]) > 0, c.logDrawn) << c.name << ": " << drawn[0];
        EXPECT_EQ(drawn[5], "none") << c.name << ": the pointer is put away at the end";
        EXPECT_EQ(std::stoi(drawn[6]), c.pointerChanges) << c.name << ": " << drawn[0];
        if (c.captionDrawn == 1 || c.logDrawn) {
            EXPECT_GT(std::stoi(drawn[7]), 0) << c.name << ": the frames' drawing reaches the renderer";
        }
        std::smatch status;
        ASSERT_TRUE(std::regex_search(
            out, status,
            std::regex("status line drawn in ([0-9]+) frames, last \"(\\w+) [0-9]{2}:[0-9]{2} / 01:00\"")))
            << c.name << out;
        EXPECT_GT(std::stoi(status[1]), 0) << c.name;
        EXPECT_EQ(status[2], c.lastStatus) << c.name << ": " << status[0];
        std::smatch help;
        ASSERT_TRUE(std::regex_search(out, help, std::regex("help window drawn in ([0-9]+) frames"))) << out;
        EXPECT_EQ(std::stoi(help[1]), c.helpFrames) << c.name << ": Ctrl+F1 shows it, again takes it away";
        std::smatch map;
        ASSERT_TRUE(std::regex_search(out, map, std::regex("map drawn in ([0-9]+) frames"))) << out;
        EXPECT_EQ(std::stoi(map[1]), c.mapFrames) << c.name << ": M shows it, again takes it away";
        std::smatch overlays;
        ASSERT_TRUE(std::regex_search(out, overlays,
                                      std::regex("information drawn in ([0-9]+) frames; heading drawn in "
                                                 "([0-9]+) frames, last \"([0-9]*)\"")))
            << out;
        EXPECT_EQ(std::stoi(overlays[1]) > 0, c.overlays) << c.name << ": " << overlays[0];
        EXPECT_EQ(std::stoi(overlays[2]) > 0, c.overlays) << c.name << ": " << overlays[0];
        EXPECT_EQ(overlays[3].length(), c.overlays ? 3u : 0u) << c.name << ": " << overlays[0];
        if (c.looksAtTarget) {
            const std::vector<std::string> views =
                APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/view.txt"), {"\"kind\":\"view\""});
            ASSERT_EQ(views.size(), 1u) << c.name << out;
            const std::string& view = views[0];
            EXPECT_EQ(APP_TEST::Field(view, "mode"), 16) << view;
            EXPECT_NE(view.find("\"lookAtTarget\":true"), std::string::npos) << view;
        }
    }
}

// The preferences name the scheme "pilot", whose film file binds F11 to the
// film's hold (S by default). The film of the command line never passes the
// entering step, where the schemes were loaded before: F11 now holds it.
TEST(FilmKeysProgramTest, AFilmOfTheCommandLinePlaysUnderThePlayersScheme) {
    TESTING::SCRATCH_FOLDER folder{"vexgame-film-scheme"};
    ASSERT_NO_FATAL_FAILURE(PrepareFilmFolder(folder));
    GAME_CONFIG preferences;
    for (char* name : preferences.layoutNames) std::strcpy(name, "pilot");
    APP_TEST::WritePreferencesRecord(folder.Path(), preferences);
    constexpr unsigned char kF11 = 87;
    constexpr int kHold = 9;
    folder.Put("Kbd_Film/pilot", "ver2,ac=1\r\n" + GAME::KEYBOARD_LAYOUT::RecordBytes(kF11, kHold));
    folder.Put("input.txt", "# frame event\n40 key 68\n41 keyup 68\n");  // F11's scan code
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=50", "keys.Vex"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t started = run.output.find("FILM/keys.Vex started");
    ASSERT_NE(started, std::string::npos) << run.output;
    EXPECT_NE(After(run.output, "Film transport 1 at 1520 ms", started), std::string::npos)
        << "the scheme's F11 held the film\n"
        << run.output;
}

// The texts of the film's records 32 (the viewer's comments and captions)
// with their list bits, in the film's order.
std::vector<std::pair<std::string, int>> FilmComments(const std::string& bytes) {
    std::vector<std::pair<std::string, int>> comments;
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(bytes))
        return comments;
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next())
        if (r[0] == 32 && r.size() >= 5)
            comments.emplace_back(std::string(reinterpret_cast<const char*>(r.data() + 3)), r[2] >> 6);
    return comments;
}

// The film menu's comment page over a playing film, headless on OpenGL:
// F12 opens the menu on it, "hi" is typed into its box and Add puts it in
// at the play position as a banner (no type chosen); OK closes the menu and
// End runs the film to its end, where the film is written again with the
// comment. Played once more, the film shows "hi" as its caption from the
// comment's time on; there C brings the control panel out over the
// playing film, its stop button holds the film and its close button puts
// it away.
class FilmCommentProgram : public APP_TEST::GL_RUN_FOLDER_TEST {
protected:
    FilmCommentProgram() : GL_RUN_FOLDER_TEST("vexgame-film-comment") {}
};

TEST_F(FilmCommentProgram, ACommentAddedOnTheCommentPageIsInTheFilmAndCaptionsItsNextPlaying) {
    std::filesystem::create_directories(folder.Path() + "/FILM");
    ASSERT_TRUE(WriteLongFilm(folder.Path() + "/FILM/keys.Vex"));
    // F12 69, the edit box, h and i, Add, OK, End 77; then the next playing
    // plays on past the comment and ends at End.
    const char* const walks[] = {
        "40 key 69\n41 keyup 69\n"
        "50 move 300 145\n51 press 0\n52 release 0\n53 char 104\n54 char 105\n"
        "56 move 160 267\n57 press 0\n58 release 0\n"
        "62 move 530 524\n63 press 0\n64 release 0\n"
        "70 key 77\n71 keyup 77\n",
        // C 6 (the mouse into the window over the film); the panel's stop
        // and close buttons.
        "102 key 6\n103 keyup 6\n104 move 300 200\n"
        "108 move 376 506\n109 press 0\n110 release 0\n"
        "114 move 616 506\n115 press 0\n116 release 0\n"
        "120 key 77\n121 keyup 77\n"};
    std::vector<std::string> outputs;
    for (const char* walk : walks) {
        // The second playing's pictures at frame 100 and with the panel out,
        // and the screen probed with the panel out and after it closed.
        folder.Put("scenario.cfg", outputs.empty()
                                       ? ""
                                       : "screenshot_ext png\r\ntestbed_at \"100 screenshot 1\"\r\n"
                                         "testbed_at \"106 screenshot 1\"\r\n"
                                         "testbed_at \"112 testbed_probe open.txt\"\r\n"
                                         "testbed_at \"118 testbed_probe closed.txt\"\r\n");
        folder.Put("input.txt", std::string("# frame event\n") + walk);
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        const APP_TEST::RUN run = APP_TEST::RunProgram(VEXGAME_PATH, folder.Path(),
                                                       {"-framelimit=400", "-exec=scenario.cfg", "keys.Vex"});
        unsetenv("VEXGAME_DEBUG_LOG");
        unsetenv("VEXGAME_INPUT_SCRIPT");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        outputs.push_back(run.output);
    }
    // The page closed by OK before End ended the film.
    const std::size_t closed = outputs[0].find("dialog closed: FLIGHT_FILM_COMMENT_DIALOG");
    EXPECT_NE(closed, std::string::npos) << outputs[0];
    EXPECT_NE(After(outputs[0], "Film ended at 60000 ms", closed), std::string::npos) << outputs[0];
    const std::vector<std::pair<std::string, int>> comments =
        FilmComments(FileBytes(folder.Path() + "/FILM/keys.Vex"));
    EXPECT_EQ(comments, (std::vector<std::pair<std::string, int>>{{"Over the channel", 1}, {"hi", 1}}));

    // The next playing meets it at its time and draws it as the caption.
    const std::size_t met = outputs[1].find("Film caption at 2240 ms: hi");
    EXPECT_NE(met, std::string::npos) << outputs[1];
    std::smatch drawn;
    ASSERT_TRUE(std::regex_search(outputs[1], drawn,
                                  std::regex("caption drawn in ([0-9]+) frames, last \"([^\"]*)\"")))
        << outputs[1];
    EXPECT_EQ(drawn[2], "hi") << drawn[0];
    TESTBED_TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    EXPECT_TRUE(
        TESTBED_TESTING::MatchesGolden(check, "film-comment-banner", folder.Path() + "/ss000000.png"));

    // The control panel: opened for C, its stop button held the film, its
    // close button put it away before End ended the film.
    const std::size_t opened = outputs[1].find("Film control panel opened");
    EXPECT_NE(opened, std::string::npos) << outputs[1];
    const std::size_t held = After(outputs[1], "Film transport 1 at", opened);
    EXPECT_NE(held, std::string::npos) << outputs[1];
    EXPECT_NE(After(outputs[1], "Film transport 9 at 60000 ms", held), std::string::npos) << outputs[1];
    const std::vector<std::string> open =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/open.txt"), {"\"kind\":\"screen\""});
    ASSERT_EQ(open.size(), 1u) << outputs[1];
    EXPECT_NE(open[0].find("RECORD_DIALOG"), std::string::npos) << open[0];
    EXPECT_NE(open[0].find("RECORD_PLAY"), std::string::npos) << open[0];
    EXPECT_EQ(APP_TEST::ReadFile(folder.Path() + "/closed.txt").find("RECORD_DIALOG"), std::string::npos);
    // One pointer over the panel, the dialogs' own: the film's camera
    // pointer stays put away.
    EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "film-control-panel", folder.Path() + "/ss000001.png"));
    EXPECT_EQ(outputs[1].find("Film pointer set: camera"), std::string::npos) << outputs[1];
}

}  // namespace
