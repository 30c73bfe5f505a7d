/*
 * Runs the dialog that saves an arena under a typed name, checking its return values, the message
 * box it raises, the file it writes and the event it sends. Ok gives 0 when the dialog is done and
 * 1 when it stays open, either for an error or for the question about replacing a file. Answer
 * then passes the chosen button to the dialog. The fixture is itself a receiver of the save event
 * and collects the names in savedAs, so an empty list means that nothing was reported as saved.
 */
#include "arena_setup/wizard/save_name_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "arena_setup/tests/wizard_fixture.h"
#include "arena_setup/wizard/na_message_box.h"
#include "arena_setup/wizard/saved_arenas.h"
#include "base/events/receivers.h"
#include "dialogs/dialog_stack.h"

namespace {

class SaveNameDialog : public ARENA_SETUP_TESTS::WIZARD_FIXTURE,
                       public GAME::RECEIVER<UI::EVENT_LOBBY_GAME_DEF_SAVE_AS> {
protected:
    void SetUp() override {
        WIZARD_FIXTURE::SetUp();
        definition = GAME_DEF_TESTING::ReadLines({"[Main]", "Name = Saved"});
    }
    using WIZARD_FIXTURE::Receive;
    // The using declaration above keeps the base's other Receive overloads visible, which this
    // override would otherwise hide.
    void Receive(UI::EVENT_LOBBY_GAME_DEF_SAVE_AS& event) override { savedAs.push_back(event.name); }
    UI::ARENA_SAVE_FILE_NAME_DIALOG* Open(const char* typed) {
        auto* dialog = new UI::ARENA_SAVE_FILE_NAME_DIALOG("", definition.get());
        dialog->nameEdit.SetText(typed);
        return dialog;
    }

    // The dialogs get only a raw pointer to this, so it has to stay alive while one of them is
    // open.
    std::unique_ptr<GAME_DEF> definition;
    std::vector<std::string> savedAs;
};

TEST_F(SaveNameDialog, OkWritesTheTrimmedNameAndRaisesTheEvent) {
    UI::ARENA_SAVE_FILE_NAME_DIALOG* dialog = Open("  My Arena ");
    EXPECT_EQ(dialog->Ok(), 0);
    EXPECT_EQ(folder.Get("NewArenas/My Arena.gdf").substr(0, 12), "Custom Arena");
    EXPECT_EQ(savedAs, std::vector<std::string>{"My Arena"});
    EXPECT_EQ(dialog->Cancel(), 0);
}

TEST_F(SaveNameDialog, InvalidNamesShowTheErrorWithTheName) {
    for (const char* typed : {"", "   ", "a.b", "a:b", "a/b", "a\\b"}) {
        UI::ARENA_SAVE_FILE_NAME_DIALOG* dialog = Open(typed);
        EXPECT_EQ(dialog->Ok(), 1) << typed;
        const std::string trimmed = UI::SAVED_ARENAS::TrimmedName(typed);
        // A name that is blank after trimming adds no part of its own: "   " gives "T1520|", while
        // "a.b" gives "T1520|a.b|".
        EXPECT_EQ(BoxText(), "T1520|" + (trimmed.empty() ? "" : trimmed + "|")) << typed;
        EXPECT_EQ(Answer(*dialog, 1), 1) << "the dialog stays";
        UI::CloseAllDialogs();
    }
    EXPECT_TRUE(savedAs.empty());
}

TEST_F(SaveNameDialog, AnExistingFileIsReplacedOnlyAfterButtonOne) {
    ASSERT_EQ(UI::SAVED_ARENAS::Save("Old", *definition), 0);
    // The file on disk says "Saved" and the definition now says "New", so reading the file back
    // tells whether it was replaced.
    definition->name = "New";
    UI::ARENA_SAVE_FILE_NAME_DIALOG* dialog = Open("Old");
    EXPECT_EQ(dialog->Ok(), 1);
    EXPECT_EQ(BoxText(), "T1594 Old|T1595|");
    EXPECT_EQ(Answer(*dialog, 2), 1) << "2 keeps the dialog";
    EXPECT_STREQ(UI::SAVED_ARENAS::Read("Old").definition->name.c_str(), "Saved");
    EXPECT_TRUE(savedAs.empty());
    // Button 2 left the dialog open with its name, so Ok asks the same question again.
    EXPECT_EQ(dialog->Ok(), 1);
    EXPECT_EQ(Answer(*dialog, 1), 0) << "1 overwrites and closes";
    EXPECT_STREQ(UI::SAVED_ARENAS::Read("Old").definition->name.c_str(), "New");
    EXPECT_EQ(savedAs, std::vector<std::string>{"Old"});
}

}  // namespace
