/*
 * Checks how film names are built and how FILM_RECORDING starts, stops, renames and closes films
 * against a fake recorder. The name functions are tested alone with fixed times; the recording
 * tests work on real files in a scratch folder, because retry numbers and renames depend on which
 * files exist. The fake lists its begin, step and end calls in order and can be told to fail on
 * opening or writing. Failures are seen in the fake log, which the fixture installs for the length
 * of each test.
 */
#include "mission/records/film_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "mission/testing/fake_film_recorder.h"
#include "mission/testing/fake_game_log_sinks.h"
#include "testing/scratch_folder.h"

namespace {

using GAME_TESTING::FAKE_FILM_RECORDER;
using GAME_TESTING::FAKE_GAME_LOG_SINKS;
using MISSION_LOOP::FILM_RECORDING;

// Builds the time from local clock fields, so a film name made from local time comes out the same
// in every time zone.
std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // A negative value lets mktime work out whether summer time applies; 0 would claim that it
    // does not and could shift the hour.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// The film folder lies inside the scratch folder, so scratch must be constructed before its path
// is read. The clock stands at 14:05 on 7 March 2026, which appears in names as "260307 1405".
struct FilmRecordingTest : ::testing::Test {
    FilmRecordingTest() {
        GAME::Install<GAME_LOG_SINKS>(sinks);
        recorder.folder = scratch.Path() + "/FILM/";
        recorder.now = LocalTime(2026, 3, 7, 14, 5);
    }
    ~FilmRecordingTest() override { GAME::Remove<GAME_LOG_SINKS>(); }

    FAKE_GAME_LOG_SINKS sinks;
    TESTING::SCRATCH_FOLDER scratch{"film-recording"};
    FAKE_FILM_RECORDER recorder;
};

}  // namespace

// The year is cut to two digits and the month counts from 0: year 126 and month 2 give "2603", and
// year 99 gives "99". Under a parachute "Para" takes the place of the plane.
TEST(FilmName, IsBuiltFromThePlayerTheGameAndTheLocalTime) {
    std::tm local{};
    local.tm_year = 126;
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 9;
    local.tm_min = 5;
    const FILM_NAME_PARTS parts{"Axis", "Hans", "Bf109", false};
    EXPECT_EQ(MISSION_LOOP::FilmBaseName(parts, "Arena", local), "Axis Hans (Bf109,Arena,260307 0905)");
    local.tm_year = 99;
    EXPECT_EQ(MISSION_LOOP::FilmBaseName({"Axis", "Hans", "Bf109", true}, "Arena", local),
              "Axis Hans (Para,Arena,990307 0905)");
}

TEST(FilmName, KeepsOnlyCharactersSafeInAFileNameAndFitsItsRetryNumber) {
    struct CASE {
        std::string base;
        int retry;
        std::string name;
    };
    // Angle brackets become round ones, a double quote becomes a blank, and the other characters
    // shown become '-'. Replacement goes byte by byte: the last row has five such bytes, two of
    // them one accented letter, and with the "-2" of the retry that makes six dashes in a row.
    const CASE cases[] = {
        {"A (x,<Big?>,1)", 0, "A (x,(Big-),1)"},
        {"A (x,y,1)", 1, "A (x,y,1)-1"},
        {"a/b*c|d\"e\\f", 0, "a-b-c-d e-f"},
        {"..:;$\xc3\xa9", 2, "..------2"},
    };
    for (const CASE& c : cases) EXPECT_EQ(MISSION_LOOP::FilmFileName(c.base, c.retry), c.name) << c.base;
    // The limit of 120 includes the suffix: 117 characters are kept and "-12" takes the last
    // three.
    const std::string cut = MISSION_LOOP::FilmFileName(std::string(300, 'x'), 12);
    EXPECT_EQ(cut.size(), 120u);
    EXPECT_EQ(cut.substr(117), "-12") << "a cut name still takes its retry number";
}

// Both times are minutes of the day, and a negative difference gains a day: 10 - 1430 = -1420,
// plus 1440 is 20.
TEST(FilmName, StartIsCountedFromTheMissionsStartOverMidnight) {
    EXPECT_EQ(MISSION_LOOP::FilmStartMinutes(10, 23 * 60 + 50), 20);
    EXPECT_EQ(MISSION_LOOP::FilmStartMinutes(600, 540), 60);
}

TEST_F(FilmRecordingTest, TwoFilmsOfOneMinuteGetTheSecondARetryNumberAndNothingIsOverwritten) {
    FILM_RECORDING films(recorder);
    const std::string folder = recorder.folder;
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    // Starting while a film is recorded stops it instead, so the same call works as a switch. The
    // third call then begins a second film within the same minute.
    films.StartFilmRecording();
    EXPECT_FALSE(films.Recording());
    films.StartFilmRecording();
    films.StopFilmRecording();
    const std::string first = "Allies Pilot (Spit,Arena,260307 1405)";
    ASSERT_EQ(films.Films().size(), 2u);
    EXPECT_EQ(films.Films()[0].name, first);
    EXPECT_EQ(films.Films()[0].path, folder + first + ".Vex");
    EXPECT_EQ(films.Films()[1].name, first + "-1");
    // The number closing each "begin" entry is the parachute flag, 0 here. The retry number comes
    // from the first film's file already being there.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin " + folder + first + ".Vex 0", "end",
                                                        "begin " + folder + first + "-1.Vex 0", "end"}));
    EXPECT_TRUE(std::filesystem::exists(folder + first + "-1.Vex"));
    // The last film stays the current one after the recording stops, so it can still be renamed.
    EXPECT_EQ(films.CurrentFilm()->name, first + "-1");
}

TEST_F(FilmRecordingTest, TheStartIsTheMinutesSinceTheMissionBegan) {
    FILM_RECORDING films(recorder);
    // The mission began at 23:50 and the clock shows 00:10 the next day, so the start must be 20
    // minutes.
    films.SetMissionStart(23 * 60 + 50);
    recorder.now = LocalTime(2026, 3, 8, 0, 10);
    films.StartFilmRecording();
    ASSERT_EQ(films.Films().size(), 1u);
    EXPECT_EQ(films.Films()[0].start, 20);
}

TEST_F(FilmRecordingTest, UnderAParachuteTheFilmNamesParaAndTellsTheRecorder) {
    recorder.parts.parachutist = true;
    FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_EQ(films.Films().size(), 1u);
    EXPECT_NE(films.Films()[0].name.find("(Para,"), std::string::npos);
    EXPECT_EQ(recorder.calls.back().back(), '1');
}

// No player is not treated as a failure: the recorder is not called and nothing is logged.
TEST_F(FilmRecordingTest, WithoutAPlayerNothingStarts) {
    recorder.player = false;
    FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    EXPECT_FALSE(films.Recording());
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(sinks.window.empty());
}

TEST_F(FilmRecordingTest, AFilmThatDoesNotOpenLogsText250InColour12AndLeavesNoFile) {
    recorder.opens = false;
    FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    EXPECT_FALSE(films.Recording());
    EXPECT_TRUE(films.Films().empty());
    ASSERT_EQ(sinks.window.size(), 1u);
    EXPECT_EQ(sinks.window[0].substr(0, 5), "0 12 ");
    // The folder exists by now, so this shows that the failed attempt left no empty film file in
    // it.
    EXPECT_TRUE(std::filesystem::is_empty(recorder.folder));
    // A folder that cannot be made fails the same way.
    recorder.opens = true;
    recorder.folder = scratch.Path() + "/file/";
    // A plain file stands where the folder should be, so the folder cannot be created. The start
    // must then log a second line instead of throwing.
    scratch.Put("file", "x");
    films.StartFilmRecording();
    EXPECT_FALSE(films.Recording());
    EXPECT_EQ(sinks.window.size(), 2u);
}

TEST_F(FilmRecordingTest, AFailedWriteStopsTheRecordingWithText250) {
    FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    films.StepTicks(2);
    recorder.failed = true;
    // Of these three ticks just the first reaches the recorder: its step reports the failure, the
    // film is ended and the other two are skipped. That gives three steps in all before "end".
    films.StepTicks(3);
    EXPECT_FALSE(films.Recording());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{recorder.calls[0], "step", "step", "step", "end"}));
    ASSERT_EQ(sinks.window.size(), 1u);
    EXPECT_EQ(sinks.window[0].substr(0, 5), "0 12 ");
}

TEST_F(FilmRecordingTest, OnlyEnterRenamesTheCurrentFilmAndLeadingBlanksGo) {
    FILM_RECORDING films(recorder);
    // Renaming with no film at all must do nothing.
    films.RenameCurrentFilm("none yet", 13);
    films.StartFilmRecording();
    const std::string first = films.Films()[0].name;
    films.RenameCurrentFilm("  Dogfight", 27);
    EXPECT_EQ(films.Films()[0].renamed, 0);
    films.RenameCurrentFilm("   ", 13);
    // The film's own name counts as no change, so the renamed mark stays 0.
    films.RenameCurrentFilm(first, 13);
    EXPECT_EQ(films.Films()[0].renamed, 0);
    films.RenameCurrentFilm("  Dogfight", 13);
    EXPECT_EQ(films.Films()[0].name, "Dogfight");
    EXPECT_EQ(films.Films()[0].renamed, 1);
    films.ClearFilms();
    EXPECT_EQ(films.CurrentFilm(), nullptr);
}

// A typed name stays a plain file name of the film folder.
TEST(FilmName, ATypedNameStaysAPlainFileNameOfTheFolder) {
    struct CASE {
        std::string typed;
        std::string name;
    };
    // Outer blanks and dots are dropped, a run of dots shrinks to one, and separators become '-'.
    // So "../../etc/passwd" loses its leading dots, then "/../" turns into "-.-". A name of
    // nothing but dots and blanks ends up empty.
    const CASE cases[] = {
        {"  Dogfight ", "Dogfight"},
        {"../../etc/passwd", "-.-etc-passwd"},
        {"a\\b:c", "a-b-c"},
        {" .hidden..Vex.", "hidden.Vex"},
        {" . .. ", ""},
        {std::string(300, 'x'), std::string(120, 'x')},
    };
    for (const CASE& c : cases) EXPECT_EQ(MISSION_LOOP::TypedFilmName(c.typed), c.name) << c.typed;
}

// The rename moves the film's file while it is recorded; another film of
// the typed name is kept and the renamed one takes "-1"; Escape, the same
// name and nothing typed change nothing.
TEST_F(FilmRecordingTest, ARenameMovesTheFilmsFileAndNeverReplacesAnother) {
    FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_EQ(films.Films().size(), 1u);
    const std::string generated = films.Films()[0].path;
    const std::string folder = recorder.folder;
    scratch.Put("FILM/Dogfight.Vex", "another film");
    // These three calls must return false and leave the mark at 0: another key, a name that cleans
    // up to nothing, and the film's present name.
    EXPECT_FALSE(films.RenameCurrentFilm("Dogfight", 27));
    EXPECT_FALSE(films.RenameCurrentFilm(" . .. ", 13));
    EXPECT_FALSE(films.RenameCurrentFilm(films.Films()[0].name, 13));
    EXPECT_EQ(films.Films()[0].renamed, 0);
    ASSERT_TRUE(films.RenameCurrentFilm("  Dogfight", 13));
    // The reference stays valid because no film is added to the list after this point.
    const MISSION_LOOP::RECORDED_FILM& film = films.Films()[0];
    EXPECT_EQ(film.name, "Dogfight-1");
    EXPECT_EQ(film.path, folder + "Dogfight-1.Vex");
    EXPECT_EQ(film.renamed, 1);
    EXPECT_TRUE(std::filesystem::exists(film.path));
    EXPECT_FALSE(std::filesystem::exists(generated));
    EXPECT_EQ(scratch.Get("FILM/Dogfight.Vex"), "another film");
    EXPECT_TRUE(films.Recording());
    // Named again as the other film, it keeps its "-1" rather than moving on.
    EXPECT_FALSE(films.RenameCurrentFilm("Dogfight", 13));
    EXPECT_EQ(films.Films()[0].path, folder + "Dogfight-1.Vex");
    // A file that went from under it cannot be renamed: the name stays.
    std::filesystem::remove(film.path);
    EXPECT_FALSE(films.RenameCurrentFilm("Lost", 13));
    EXPECT_EQ(films.Films()[0].name, "Dogfight-1");
    EXPECT_FALSE(std::filesystem::exists(folder + "Lost.Vex"));
}

// The inner block destroys the recording while the recorder is still alive, because the destructor
// has to call it to end the film.
TEST_F(FilmRecordingTest, AFilmStillRecordedClosesWhenTheRecordingGoes) {
    {
        FILM_RECORDING films(recorder);
        films.StartFilmRecording();
    }
    EXPECT_EQ(recorder.calls.back(), "end");
}
