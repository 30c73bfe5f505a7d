// The save-films dialog after a mission: each film just recorded is a row
// with its name, its start and its mark; the buttons mark one row or all,
// a double click turns a mark over, and closing it, however it closes,
// deletes the films marked to go, never a file outside the film folder; a
// film that cannot be deleted is kept and said so over the dialog.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "testing/scratch_folder.h"
#include "ui/boxes/save_films_dialog.h"
#include "ui/game_box_screens.h"
#include "ui/tests/built_texts_fixture.h"
#include "ui/widgets/lobby_variable_dialog.h"

namespace {

using UI_TESTING::RECORDING_HOST;

TEST(SaveFilmsText, StartIsHoursAndMinutesOfTheDay) {
    const struct {
        int minutes;
        const char* text;
    } cases[] = {{0, "00:00"},    {65, "01:05"}, {1439, "23:59"},
                 {1440, "00:00"}, {-1, "23:59"}, {3000, "02:00"}};
    for (const auto& c : cases) EXPECT_EQ(UI::FilmStartText(c.minutes), c.text) << c.minutes;
}

TEST(SaveFilmsText, OnlyFilmsRightInsideTheFilmFolderCount) {
    const struct {
        const char* path;
        const char* folder;
        bool inside;
    } cases[] = {
        {"/run/FILM/a b (x).Vex", "/run/FILM/", true},
        {"/run/FILM/a.Vex", "/run/FILM", true},
        {"/run/FILMS/a.Vex", "/run/FILM", false},
        {"/run/FILM/sub/a.Vex", "/run/FILM/", false},
        {"/run/FILM/../a.Vex", "/run/FILM/", false},
        {"/run/FILM/..\\a.Vex", "/run/FILM/", false},
        {"/run/other/a.Vex", "/run/FILM/", false},
        {"/run/FILM/a.txt", "/run/FILM/", false},
        {"/run/FILM/.Vex", "/run/FILM/", false},
        {"/run/FILM/", "/run/FILM/", false},
        {"/a.Vex", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UI::FilmInFolder(c.path, c.folder), c.inside) << c.path;
}

class SaveFilmsDialog : public UI_TESTS::BUILT_TEXTS {
protected:
    void SetUp() override {
        UI_TESTS::BUILT_TEXTS::SetUp();
        std::filesystem::create_directories(folder);
        for (const char* name : {"first", "second", "third"}) {
            const std::string path = folder + name + ".Vex";
            std::ofstream(path) << "film";
            films.push_back(UI::JUST_RECORDED_FILM{name, path, 61 * static_cast<int>(films.size())});
        }
    }
    // The dialog the box screens opened, or null.
    static UI::SAVE_FILMS_DIALOG* Open() { return dynamic_cast<UI::SAVE_FILMS_DIALOG*>(UI::TopDialog()); }
    void Click(const UI::CONTROL& control) {
        const UI::DIALOG* dialog = Open();
        host.Click(dialog->left + (control.left + control.right) / 2,
                   dialog->top + (control.top + control.bottom) / 2);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder + name + ".Vex"); }

    TESTING::SCRATCH_FOLDER scratch{"save-films"};
    const std::string folder = scratch.Path() + "/FILM/";
    std::vector<UI::JUST_RECORDED_FILM> films;
    RECORDING_HOST host;
};

TEST_F(SaveFilmsDialog, RowsShowEachFilmKeptAndOkDeletesOnlyTheMarkedOne) {
    UI::GAME_BOX_SCREENS().OpenSaveFilms(films, folder);
    UI::ProcessDialogs();
    UI::SAVE_FILMS_DIALOG* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->name.c_str()), "SAVE_FILMS_DIALOG");
    EXPECT_GE(dialog->left, 0);
    EXPECT_LE(dialog->right, 800);
    EXPECT_LE(dialog->bottom, 600);
    ASSERT_EQ(dialog->list.Count(), 3);
    const char* starts[] = {"00:00", "01:01", "02:02"};
    for (int row = 0; row < 3; ++row) {
        const auto& texts = dialog->list.elements[row].texts;
        ASSERT_EQ(texts.Count(), 3) << row;
        EXPECT_EQ(std::string(texts[0].c_str()), films[static_cast<std::size_t>(row)].name);
        EXPECT_EQ(std::string(texts[1].c_str()), starts[row]);
        EXPECT_EQ(std::string(texts[2].c_str()), "Save") << "every film starts kept";
    }
    EXPECT_EQ(std::string(dialog->saveAllButton.text.c_str()), "Save All");
    EXPECT_EQ(std::string(dialog->deleteAllButton.text.c_str()), "Delete All");

    dialog->list.Select(1, 1);
    Click(dialog->deleteButton);
    EXPECT_TRUE(dialog->MarkedToDelete(1));
    EXPECT_EQ(std::string(dialog->list.elements[1].texts[2].c_str()), "Delete");
    // Marked, then kept again, then marked by a double click.
    dialog->list.Select(2, 1);
    Click(dialog->deleteButton);
    Click(dialog->saveButton);
    EXPECT_FALSE(dialog->MarkedToDelete(2));
    dialog->list.Select(0, 1);
    dialog->list.OnElemDoubleClick(0);
    dialog->list.OnElemDoubleClick(0);
    EXPECT_FALSE(dialog->MarkedToDelete(0)) << "a second double click keeps it again";
    EXPECT_TRUE(Exists("second")) << "nothing goes while the dialog is open";

    Click(dialog->okButton);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_TRUE(Exists("first"));
    EXPECT_FALSE(Exists("second"));
    EXPECT_TRUE(Exists("third"));
}

// Delete All then Save All keeps everything; Delete All and the dialogs
// closed by the steps delete the films, but a listed path outside the film
// folder stays.
TEST_F(SaveFilmsDialog, AllMarksEveryRowAndAnyClosingDeletesOnlyInsideTheFolder) {
    const std::string outside = scratch.Path() + "/outside.Vex";
    std::ofstream(outside) << "not ours";
    films.push_back(UI::JUST_RECORDED_FILM{"outside", outside, 0});
    films.push_back(UI::JUST_RECORDED_FILM{"sneaky", folder + "../outside.Vex", 0});
    for (const bool deleteAll : {false, true}) {
        UI::GAME_BOX_SCREENS().OpenSaveFilms(films, folder);
        UI::ProcessDialogs();
        UI::SAVE_FILMS_DIALOG* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        Click(dialog->deleteAllButton);
        for (int row = 0; row < dialog->list.Count(); ++row) EXPECT_TRUE(dialog->MarkedToDelete(row)) << row;
        if (!deleteAll)
            Click(dialog->saveAllButton);
        UI::CloseAllDialogs();
        EXPECT_FALSE(UI::IsDialogOpen());
        for (const char* name : {"first", "second", "third"})
            EXPECT_EQ(Exists(name), !deleteAll) << name << deleteAll;
        EXPECT_TRUE(std::filesystem::exists(outside)) << deleteAll;
    }
}

// A film that cannot be deleted: OK and Escape delete the others, mark it
// kept and open the box with text 1530 over the dialog, which stays open;
// once the box is put away the next OK closes it and the film is still
// there. Without the right to change the folder (not for the superuser,
// who has it anyway) the folder's films cannot go; a folder in a film's
// place cannot go for anyone.
TEST_F(SaveFilmsDialog, AFilmThatCannotBeDeletedIsKeptAndTheBoxSaysSo) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        bool readOnlyFolder;
        bool escape;
    } cases[] = {{"a folder in the film's place, OK", false, false},
                 {"a folder in the film's place, Escape", false, true},
                 {"a read-only film folder", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readOnlyFolder && ::geteuid() == 0)
            continue;
        for (const char* name : {"first", "second", "third"}) {
            fs::remove_all(folder + name + ".Vex");
            std::ofstream(folder + name + ".Vex") << "film";
        }
        if (!c.readOnlyFolder) {
            fs::remove(folder + "second.Vex");
            fs::create_directories(folder + "second.Vex/inside");
        }
        UI::GAME_BOX_SCREENS().OpenSaveFilms(films, folder);
        UI::ProcessDialogs();
        UI::SAVE_FILMS_DIALOG* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        for (int row : {1, 2}) {
            dialog->list.Select(row, 1);
            Click(dialog->deleteButton);
        }
        if (c.readOnlyFolder)
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
        if (c.escape) {
            host.Char(27);
            UI::ProcessDialogs();
        } else {
            Click(dialog->okButton);
        }
        if (c.readOnlyFolder)
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
        auto* box = dynamic_cast<UI::LOBBY_VARIABLE_DIALOG*>(UI::TopDialog());
        ASSERT_NE(box, nullptr) << "the failure's box over the dialog";
        ASSERT_GT(box->lines.Count(), 0);
        EXPECT_EQ(std::string(box->lines[0].c_str()),
                  GAME::GameText(UI::SAVE_FILMS_DIALOG::kDeleteFailedText));
        ASSERT_EQ(UI::DialogStack().Count(), 2);
        EXPECT_TRUE(fs::exists(folder + "second.Vex"));
        EXPECT_EQ(Exists("third"), c.readOnlyFolder);
        EXPECT_FALSE(dialog->MarkedToDelete(1));
        EXPECT_EQ(std::string(dialog->list.elements[1].texts[2].c_str()), "Save") << "the film stays";
        UI::CloseDialogsDownTo(0, box);
        ASSERT_EQ(UI::TopDialog(), dialog);
        Click(dialog->okButton);
        EXPECT_FALSE(UI::IsDialogOpen());
        EXPECT_TRUE(Exists("first"));
        EXPECT_TRUE(fs::exists(folder + "second.Vex"));
        fs::remove_all(folder + "second.Vex");
    }
}

TEST_F(SaveFilmsDialog, AnEmptyListOpensAndClosesWithNothingToDo) {
    UI::GAME_BOX_SCREENS().OpenSaveFilms({}, folder);
    UI::ProcessDialogs();
    UI::SAVE_FILMS_DIALOG* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->list.Count(), 0);
    Click(dialog->deleteButton);
    Click(dialog->deleteAllButton);
    Click(dialog->okButton);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_TRUE(Exists("first"));
}

}  // namespace
