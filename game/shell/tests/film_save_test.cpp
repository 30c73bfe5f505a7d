/*
 * Checks that saving an edited film either replaces the original completely or leaves it
 * untouched, and that the end of playback reacts to a failed save. The fake film player's
 * saveEditedFilm callback stands for the writer: it gets the path of a separate copy, which
 * SaveEditedFilm then renames over the original. The tests make the writer or the rename fail and
 * compare the folder's contents afterwards. The last test drives EndFilmPlayback and the game's
 * step after it, with the fakes noting their calls in one list so that the order can be compared.
 */
#include "film/stream/film_save.h"
#include "probe_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/game_texts.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/transitions.h"
#include "shell/tests/app_test_support.h"
#include "testing/scratch_folder.h"

namespace {

using APP_TEST::ReadFile;

// The stream is a temporary, so the file is flushed and closed before the function returns and can
// be read back at once.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The order of a directory listing is unspecified, so the result is compared here only where a
// single file is expected; a leftover temporary file would show up as a second name.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class FilmSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With its trailing slash, because file names are appended to it directly.
        folder = scratch.Path() + "/";
        original = folder + "raid.trk";
        WriteFile(original, "ORIGINAL FILM");
    }
    void TearDown() override { ResetTransitionState(); }

    TESTING::SCRATCH_FOLDER scratch{"vexgame-films"};
    std::string folder;
    std::string original;
};

TEST_F(FilmSaveTest, TheEditedCopyReplacesTheOriginalOnlyWhenFullyWritten) {
    std::string seenDuringWrite;
    APP_TEST::FilmPlayer().saveEditedFilm = [&](const char* path) {
        // Runs in the middle of the save, the one moment when both the original and the unfinished
        // copy exist.
        seenDuringWrite = ReadFile(original);
        WriteFile(path, "EDITED FILM, LONGER THAN BEFORE");
        return true;
    };
    // Set explicitly, so the expected value does not depend on the umask of the user running the
    // test.
    std::filesystem::permissions(original, std::filesystem::perms(0644));
    ASSERT_TRUE(SaveEditedFilm(folder, "raid.trk"));
    EXPECT_EQ(seenDuringWrite, "ORIGINAL FILM") << "the original stays while the copy is written";
    EXPECT_EQ(std::filesystem::status(original).permissions(), std::filesystem::perms(0644))
        << "the replaced film keeps its permissions";
    EXPECT_EQ(ReadFile(original), "EDITED FILM, LONGER THAN BEFORE");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"raid.trk"});
}

TEST_F(FilmSaveTest, AFailedWriteOrRenameLeavesTheOriginalAndNoTemporaryFile) {
    struct CASE {
        bool writeOk;
        int renameResult;
    };
    // First the writer reports failure after leaving half a file, then the writing succeeds and
    // the rename fails. Both must end with the original bytes and one name in the folder.
    for (const CASE c : {CASE{false, 0}, CASE{true, -1}}) {
        APP_TEST::FilmPlayer().saveEditedFilm = [&](const char* path) {
            WriteFile(path, "HALF");
            return c.writeOk;
        };
        // Static because the lambda below captures nothing and could not use a local variable. The
        // value is assigned separately, since a static's initialiser runs just once and the second
        // pass would keep the first result.
        static int renameResult;
        renameResult = c.renameResult;
        const FILM_RENAME previous = SetFilmRename([](const char*, const char*) { return renameResult; });
        EXPECT_FALSE(SaveEditedFilm(folder, "raid.trk"));
        // Restored before the checks, so the failing rename does not last beyond this pass.
        SetFilmRename(previous);
        EXPECT_EQ(ReadFile(original), "ORIGINAL FILM");
        EXPECT_EQ(Names(folder), std::vector<std::string>{"raid.trk"});
    }
}

TEST_F(FilmSaveTest, NamesWithFoldersAreRefused) {
    bool asked = false;
    // The assignment also serves as the return value: a name that got through would count as saved
    // and set the flag.
    APP_TEST::FilmPlayer().saveEditedFilm = [&](const char*) { return asked = true; };
    for (const char* name : {"../raid.trk", "a/raid.trk", "a\\raid.trk", "C:raid.trk", "!raid.trk", ""})
        EXPECT_FALSE(SaveEditedFilm(folder, name)) << name;
    EXPECT_FALSE(asked);
    EXPECT_EQ(ReadFile(original), "ORIGINAL FILM");
}

TEST(FilmPlaybackEnd, AFailedSaveStopsThePlayerAndShowsTheNotice) {
    APP_TEST::GAME_FOLDER game;
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll("Data%02i.all", 20), 1);
    // The notice's text is looked up by number, so the archive has to be mounted and the texts
    // loaded first.
    GAME::LoadGameTexts();
    std::filesystem::create_directory(FilmFolder());
    WriteFile(FilmFolder() + "raid.trk", "ORIGINAL FILM");
    std::vector<std::string> calls;
    bool open = false;
    APP_TEST::Dialogs().isDialogOpen = [&] { return open; };
    APP_TEST::FilmPlayer().saveEditedFilm = [](const char*) { return false; };
    APP_TEST::FilmPlayer().stopFilmPlayback = [&] { calls.push_back("stop"); };
    APP_TEST::Dialogs().openSimpleCancelDialog = [&](const char* first, const char*, std::uint32_t colour) {
        calls.push_back(std::string(first) + " " + std::to_string(colour));
        // Keeps the fake dialog open, so the notice step has something to wait for until the test
        // closes it.
        open = true;
    };
    APP_TEST::LobbyScreens().openLobbyFilmsTab = [&] { calls.push_back("films tab"); };
    FilmName() = "raid.trk";
    FilmEdited() = true;
    EndFilmPlayback();
    EXPECT_FALSE(FilmEdited());
    // The colour is written in decimal: 4282384384 is 0xFF400000. The films tab is not in the list
    // yet, as it has to wait for the notice.
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", std::string(GAME::GameText(1707)) + " 4282384384"}));
    EXPECT_EQ(currentStep, &StepFilmNotice);
    EXPECT_EQ(ReadFile(FilmFolder() + "raid.trk"), "ORIGINAL FILM");
    open = false;
    // With the dialog closed, one run of the notice step goes on to the films tab.
    RunCurrentStep();
    EXPECT_EQ(calls.back(), "films tab");
    // An unedited film just stops.
    calls.clear();
    // The edited flag was cleared by the first call, so this one saves nothing, shows no notice
    // and opens the films tab directly.
    EndFilmPlayback();
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "films tab"}));
    GAME::FreeGameTexts();
}

}  // namespace
