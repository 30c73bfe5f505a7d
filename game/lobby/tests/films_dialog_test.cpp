/*
 * Drives the lobby's films tab through its list, buttons and file handling, with film files
 * written to a scratch folder and a fake terrain service deciding which terrains exist. Each test
 * writes its films before it constructs the dialog, because the rows checked afterwards come from
 * the folder as it stood at that moment. Dialogs are created with a bare new and left to the
 * dialog stack, so tests close them through the stack and never delete them. The write folder, the
 * lobby parameters, the current game definition and the dialog stack are global, so the fixture
 * clears them after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "core/runtime/settings.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/message_dialog.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "film/stream/film_folder.h"
#include "lobby/lists/films_dialog.h"
#include "lobby/state/lobby_state.h"
#include "lobby/tests/run_data_test.h"
#include "lobby/tests/test_films.h"
#include "testing/scratch_folder.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"
#include "ui/widgets/lobby_variable_dialog.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

using LOBBY_TESTING::TEST_FILM;

class FilmsTab : public LOBBY_TESTING::RUN_DATA_TEST {
protected:
    void SetUp() override {
        RUN_DATA_TEST::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure has to
        // be checked here before the setup goes on.
        if (HasFatalFailure())
            return;
        CORE::SetSetting("writefolder", folder.Path().c_str());
        // Only terrains 1 and 40 exist. A film on 0, 2 or 41 can therefore be listed but not
        // played.
        terrains.terrainExists = [](int terrain) { return terrain == 1 || terrain == 40; };
    }
    void TearDown() override {
        // Dialogs go first, while the lobby parameters and game definition still exist. The base
        // class comes last, in the reverse order of SetUp.
        UI::CloseAllDialogs();
        UI::DestroyLobbyInitPars();
        SetCurrentGameDef(nullptr);
        CORE::SetSetting("writefolder", "");
        RUN_DATA_TEST::TearDown();
    }
    void Film(const std::string& name, const TEST_FILM& film) {
        LOBBY_TESTING::WriteFile(FilmFolder() + name, LOBBY_TESTING::FilmBytes(film));
    }
    // Column 0 is the file name, 1 the comment and 2 the length. A row may hold fewer texts than
    // there are columns, and a missing one reads as blank. The row itself is not checked, so it
    // must be in range.
    static std::string Cell(const UI::FILMS_DIALOG& tab, int row, int column) {
        const UI::LIST_BOX_ELEM& e = tab.filmsList.elements[row];
        return column < e.texts.Count() ? e.texts[column].c_str() : "";
    }
    static std::vector<std::string> Names(const UI::FILMS_DIALOG& tab) {
        std::vector<std::string> names;
        for (int row = 0; row < tab.filmsList.Count(); ++row) names.push_back(Cell(tab, row, 0));
        return names;
    }
    static int Row(const UI::FILMS_DIALOG& tab, const std::string& name) {
        const int row = tab.filmsList.FindElemByText(name.c_str(), 0);
        EXPECT_GE(row, 0) << name;
        return row;
    }
    // Answers the open message box without a click. The number has to be stored before the box
    // closes, because what follows from the answer, such as the deletion, has already happened
    // when this returns.
    static void Answer(int number) {
        UI::MessageDialogAnswer() = number;
        UI::CloseDialogsDownTo(0, UI::TopDialog());
    }
    // Gives the first line of the top dialog, or a blank if that is no message box or has no
    // lines, so a box that did not open fails the comparison instead of crashing the test.
    static std::string TopMessage() {
        auto* box = dynamic_cast<UI::LOBBY_VARIABLE_DIALOG*>(UI::TopDialog());
        return box != nullptr && box->lines.Count() > 0 ? box->lines[0].c_str() : "";
    }

    TESTING::SCRATCH_FOLDER folder{"films-tab"};
    GAME_DEF_TESTING::DEFINITION_WORLD world;
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    // Must be declared after terrains: it is built from that object and is destroyed before it.
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> terrainScope{terrains};
    UI_TESTING::RECORDING_HOST host;
};

TEST_F(FilmsTab, EachFilmShowsItsCommentAndLengthOrWhyItCannotPlay) {
    // Lengths are in milliseconds and are cut to whole seconds: 59999 gives 0:59 and 60000 gives
    // 1:00. Minutes do not roll over into hours, so 3600000 gives 60:00. The comment column holds
    // at most 31 characters, which is where the text of d.Vex ends. h.Vex lies on an existing
    // terrain and is refused only for its fourth field.
    struct CASE {
        const char* name;
        TEST_FILM film;
        const char* comment;
        const char* length;
        bool playable;
    } cases[] = {
        {"a.Vex", {1, 59999, "Dawn raid"}, "Dawn raid", "0:59", true},
        {"b.Vex", {1, 60000, "Escort"}, "Escort", "1:00", true},
        {"c.Vex", {40, 3600000, "A long one"}, "A long one", "60:00", true},
        {"d.Vex",
         {1, 0, "A comment of more than thirty-one characters"},
         "A comment of more than thirty-o",
         "0:00",
         true},
        {"e.Vex", {0, 1000, "x"}, "T1694", "", false},
        {"f.Vex", {41, 1000, "x"}, "T1694", "", false},
        {"g.Vex", {2, 1000, "x"}, "T1694", "", false},  // terrain not installed
        {"h.Vex", {1, 1000, "x", false}, "T1694", "", false},
    };
    for (const CASE& c : cases) Film(c.name, c.film);
    // Has the film extension but no film inside, so it still gets a row. With the eight cases
    // above that makes nine; notes.txt is left out for its extension.
    LOBBY_TESTING::WriteFile(FilmFolder() + "i.Vex", "not a film at all");
    LOBBY_TESTING::WriteFile(FilmFolder() + "notes.txt", "no film");

    auto* tab = new UI::FILMS_DIALOG();
    EXPECT_STREQ(tab->name.c_str(), "FILMS_DIALOG");
    EXPECT_EQ(tab->filmsButton.enabled, 0);
    ASSERT_EQ(tab->filmsList.Count(), 9);
    // Nothing is selected yet, so neither button has a film to act on.
    EXPECT_EQ(tab->playButton.enabled, 0);
    EXPECT_EQ(tab->deleteButton.enabled, 0);
    for (const CASE& c : cases) {
        const int row = Row(*tab, c.name);
        EXPECT_EQ(Cell(*tab, row, 1), c.comment) << c.name;
        EXPECT_EQ(Cell(*tab, row, 2), c.length) << c.name;
        // Selecting is what updates the buttons, so it has to come before the checks on them.
        tab->filmsList.Select(row, 1);
        EXPECT_EQ(tab->playButton.enabled, c.playable ? 1 : 0) << c.name;
        // Deleting stays possible for a film that cannot play.
        EXPECT_EQ(tab->deleteButton.enabled, 1) << c.name;
        EXPECT_EQ(tab->GetSelectedFileName(), c.name);
        if (!c.playable) {
            EXPECT_EQ(tab->filmsList.OnElemDoubleClick(row), 1) << "a film that cannot play stays";
            EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
        }
    }
    const int unreadable = Row(*tab, "i.Vex");
    // Unreadable content gives another text than a readable film that cannot play, which shows
    // T1694.
    EXPECT_EQ(Cell(*tab, unreadable, 1), "T1693");
    tab->filmsList.Select(unreadable, 1);
    EXPECT_EQ(tab->playButton.enabled, 0);
    // Calling Play directly goes round the disabled button; it still refuses, and 1 means that the
    // dialog stays open.
    EXPECT_EQ(tab->Play(), 1);
}

TEST_F(FilmsTab, RowsSortByNameIgnoringCaseAndAMissingFolderListsNothing) {
    auto* empty = new UI::FILMS_DIALOG();
    EXPECT_EQ(empty->filmsList.Count(), 0);
    UI::CloseAllDialogs();

    // A case-sensitive sort would put Alpha2.Vex and Bravo.vex ahead of alpha.VEX. Ignoring case,
    // alpha.VEX precedes Alpha2.Vex because the dot sorts before the digit 2. The extension is
    // accepted in any case too. Each film's comment repeats its file name so that rows can be
    // matched to films below.
    for (const char* name : {"delta.Vex", "Bravo.vex", "alpha.VEX", "charlie.Vex", "Alpha2.Vex"})
        Film(name, {1, 1000, name});
    auto* tab = new UI::FILMS_DIALOG();
    EXPECT_EQ(Names(*tab),
              (std::vector<std::string>{"alpha.VEX", "Alpha2.Vex", "Bravo.vex", "charlie.Vex", "delta.Vex"}));
    // Each row still names its own film, whatever the sort did to the order.
    for (int row = 0; row < tab->filmsList.Count(); ++row) {
        tab->filmsList.Select(row, 1);
        EXPECT_EQ(tab->GetSelectedFileName(), Cell(*tab, row, 0));
        EXPECT_EQ(Cell(*tab, row, 1), Cell(*tab, row, 0)) << "the comment is the film's own";
    }
}

TEST_F(FilmsTab, PlayStoresTheFilmAndClosesTheLobbyForTheFilmPlayer) {
    Film("raid.Vex", {1, 5000, "Raid"});
    // Both objects exist beforehand, so the null checks in the first pass show that Play released
    // them. The second pass starts with both already gone.
    UI::CreateLobbyInitPars();
    SetCurrentGameDef(std::make_unique<GAME_DEF>());
    UI::ScreenSession().arenaListRequestPending = 0;
    for (const bool doubleClick : {false, true}) {
        auto* tab = new UI::FILMS_DIALOG();
        tab->filmsList.Select(0, 1);
        EXPECT_EQ(doubleClick ? tab->filmsList.OnElemDoubleClick(0) : tab->Play(), 0);
        EXPECT_EQ(UI::ScreenSession().filmToPlay, "raid.Vex");
        EXPECT_EQ(UI::ScreenSession().screenExitCode, 3);
        EXPECT_EQ(UI::ScreenSession().arenaListRequestPending, 1);
        EXPECT_EQ(UI::LobbyInitPars(), nullptr);
        EXPECT_EQ(CurrentGameDef(), nullptr);
        UI::CloseAllDialogs();
        // Clears the film and exit code, so the double click cannot pass on what Play left behind.
        UI::ResetScreenSession();
    }
}

TEST_F(FilmsTab, DeleteAsksFirstAndTellsWhenTheFileCannotGo) {
    Film("keep.Vex", {1, 1000, "Keep"});
    Film("gone.Vex", {1, 1000, "Gone"});
    auto* tab = new UI::FILMS_DIALOG();
    tab->filmsList.Select(Row(*tab, "keep.Vex"), 1);

    // The second button keeps the file.
    EXPECT_EQ(tab->AskToDelete(), 1);
    EXPECT_EQ(TopMessage(), "T1557");
    Answer(2);
    EXPECT_TRUE(std::filesystem::exists(FilmFolder() + "keep.Vex"));
    EXPECT_EQ(tab->filmsList.Count(), 2);

    // A file that went meanwhile: the message, and the row stays.
    tab->filmsList.Select(Row(*tab, "gone.Vex"), 1);
    // Removed behind the dialog's back, so that the deletion confirmed below fails.
    std::filesystem::remove(FilmFolder() + "gone.Vex");
    tab->AskToDelete();
    Answer(1);
    EXPECT_EQ(TopMessage(), "T1530");
    // Dismisses the failure message; the answer before it confirmed the deletion.
    Answer(1);
    ASSERT_EQ(UI::TopDialog(), tab);
    EXPECT_EQ(tab->filmsList.Count(), 2);

    // The first button deletes; after the last film both buttons are off.
    for (const char* name : {"keep.Vex", "gone.Vex"}) {
        // Puts back the file removed above, so that the second pass has something to delete.
        Film("gone.Vex", {1, 1000, "Back again"});
        tab->filmsList.Select(Row(*tab, name), 1);
        tab->AskToDelete();
        Answer(1);
        EXPECT_FALSE(std::filesystem::exists(FilmFolder() + name));
        EXPECT_EQ(tab->filmsList.FindElemByText(name, 0), -1);
    }
    EXPECT_EQ(tab->filmsList.Count(), 0);
    EXPECT_EQ(tab->playButton.enabled, 0);
    EXPECT_EQ(tab->deleteButton.enabled, 0);
}

}  // namespace
