/*
 * Checks the dialog in which the player picks the arena a new one is based on, either from the
 * lobby or from a saved file. Ok takes a definition for the selected row and opens the wizard's
 * main page on it, with the row's name kept for the way back. A lobby arena may lack its
 * definition; online the chooser then asks for it, disables itself and tries again when one
 * arrives. Failures show a box and leave the chooser open.
 */
#include "arena_setup/wizard/new_sel_arena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena_setup/tests/wizard_fixture.h"
#include "arena_setup/wizard/saved_arenas.h"
#include "dialogs/dialog_stack.h"

namespace {

class Chooser : public ARENA_SETUP_TESTS::WIZARD_FIXTURE {
protected:
    // Takes the headings along too, so a case sees the whole list in order.
    static std::vector<std::string> Texts(UI::NEW_SEL_ARENA& chooser) {
        std::vector<std::string> texts;
        for (const UI::LIST_BOX_ELEM& e : chooser.arenasList.elements) texts.emplace_back(e.texts[0].c_str());
        return texts;
    }
    // Rows are looked up by text because headings and sorting shift their numbers.
    static int Row(UI::NEW_SEL_ARENA& chooser, const char* text) {
        return chooser.arenasList.FindElemByText(text, 0);
    }
    static void SaveFile(const char* name) { ARENA_SETUP_TESTS::WIZARD_WORLD::SaveFile(name); }
};

TEST_F(Chooser, ListsBothGroupsAndEnablesDeleteOnFilesOnly) {
    lobby.Add("b", 1, {});
    lobby.Add("A", 2, {});
    lobby.Add("c", 3, {});
    auto* bare = new UI::NEW_SEL_ARENA("");
    EXPECT_EQ(Texts(*bare), (std::vector<std::string>{"T1528", "A", "b", "c"})) << "no file heading";
    UI::CloseAllDialogs();
    SaveFile("z");
    SaveFile("Y");
    // The argument names the row to select on opening. A heading's text is given on purpose, as it
    // matches a row that must not be selected.
    auto* chooser = new UI::NEW_SEL_ARENA("T1528");
    EXPECT_EQ(Texts(*chooser), (std::vector<std::string>{"T1528", "A", "b", "c", "T1529", "Y", "z"}));
    EXPECT_EQ(chooser->arenasList.selected, -1) << "a heading's text selects nothing";
    EXPECT_EQ(chooser->okButton.enabled, 0);
    chooser->arenasList.Select(Row(*chooser, "b"), 1);
    EXPECT_EQ(chooser->okButton.enabled, 1);
    EXPECT_EQ(chooser->deleteButton.enabled, 0);
    chooser->arenasList.Select(Row(*chooser, "z"), 1);
    EXPECT_EQ(chooser->deleteButton.enabled, 1);
    // Returns 1 because the chooser stays open; its list is built anew without the file.
    EXPECT_EQ(chooser->Delete(), 1);
    EXPECT_FALSE(UI::SAVED_ARENAS::Exists("z"));
    EXPECT_EQ(Texts(*chooser).back(), "Y");
    // The selection went with the deleted row, so there is nothing left for the button to act on.
    EXPECT_EQ(chooser->deleteButton.enabled, 0);
    chooser->arenasList.Select(Row(*chooser, "Y"), 1);
    // Removes the file behind the chooser's back, so the selected row no longer has one.
    ASSERT_EQ(UI::SAVED_ARENAS::Delete("Y"), 0);
    EXPECT_EQ(chooser->Delete(), 1);
    EXPECT_EQ(BoxText(), "T1530|") << "gone already: the row stays";
    EXPECT_EQ(Texts(*chooser).back(), "Y");
}

// The wizard edits its definition, so it must work on a copy or the lobby's own arena would change
// with every entry.
TEST_F(Chooser, ALobbyArenaOpensTheWizardOnACopyWithThePlayerMadeRules) {
    lobby.Add("Locked", 4, {"Name = Locked", "Password = pw", "Terrain = 4"});
    auto* chooser = new UI::NEW_SEL_ARENA("Locked");
    EXPECT_EQ(chooser->Ok(), 0);
    auto* page = dynamic_cast<UI::MAIN_NA_DIALOG*>(UI::TopDialog());
    ASSERT_NE(page, nullptr);
    const GAME_DEF& d = *page->gameDef;
    EXPECT_NE(&d, lobby.Definition(4)) << "a copy";
    EXPECT_EQ(d.type, 2);
    EXPECT_EQ(d.lobbyIndex, 1000);
    EXPECT_EQ(d.maxClients, 256);
    EXPECT_EQ(d.maxObjects, 256);
    EXPECT_EQ(d.ai, 0);
    EXPECT_EQ(d.startDelay, 5);
    EXPECT_EQ(d.shootDelay, 2);
    EXPECT_STREQ(d.scoreTableName.c_str(), "Default");
    EXPECT_EQ(page->sourceRowName, "Locked");
    // An arena from the lobby has no file, so the file name stays empty.
    EXPECT_EQ(page->arenaFileName, "");
    EXPECT_STREQ(page->passwordEdit.GetText().c_str(), "") << "opened with the password cleared";
}

TEST_F(Chooser, ASavedFileOpensUnderItsNameAndABadOneSaysWhy) {
    SaveFile("Mine");
    // Put into the folder directly, since saving an arena would write a readable file.
    folder.Put("NewArenas/Bad.gdf", "custom arena....and more");
    auto* chooser = new UI::NEW_SEL_ARENA("Bad");
    EXPECT_EQ(chooser->Ok(), 1);
    EXPECT_EQ(BoxText(), "T1675|");
    UI::CloseDialogsDownTo(1, UI::TopDialog());
    chooser->arenasList.Select(Row(*chooser, "Mine"), 1);
    // A double click on a row does what Ok does, and its 0 closes the chooser.
    EXPECT_EQ(chooser->arenasList.OnElemDoubleClick(chooser->arenasList.selected), 0);
    auto* page = dynamic_cast<UI::MAIN_NA_DIALOG*>(UI::TopDialog());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->arenaFileName, "Mine");
    EXPECT_EQ(page->saveButton.enabled, 1);
}

TEST_F(Chooser, AnArenaWithoutItsDefinitionIsAskedForOnlineAndWaitedFor) {
    // The last argument leaves the entry without a definition, so the lobby knows the arena's name
    // and key but not its contents.
    lobby.Add("Far", 21, {}, false);
    auto* offline = new UI::NEW_SEL_ARENA("Far");
    EXPECT_EQ(offline->Ok(), 1);
    EXPECT_TRUE(lobby.requested.empty()) << "offline nothing happens";
    UI::CloseAllDialogs();
    Connect();
    auto* chooser = new UI::NEW_SEL_ARENA("Far");
    EXPECT_EQ(chooser->Ok(), 1);
    // Asked for by the entry's key. The chooser is disabled until an answer or the time-out.
    EXPECT_EQ(lobby.requested, std::vector<int>{21});
    EXPECT_EQ(chooser->enabled, 0);
    EXPECT_EQ(chooser->OnTimeOut(), 1);
    EXPECT_EQ(BoxText(), "T1521|");
    EXPECT_EQ(chooser->enabled, 1);
    UI::CloseDialogsDownTo(1, UI::TopDialog());
    // Another arena's definition while it waits: the row is tried again.
    chooser->Ok();
    // The definition is in place before the event is sent, and the event names key 99 instead of
    // 21. The page still opens, since the chooser looks at its own row again on any arrival.
    lobby.definitions[21] = GAME_DEF_TESTING::ReadLines({"[Main]", "Name = Far", "Terrain = 4"});
    UI::EVENT_LOBBY_NEW_GAME_DEF arrived{99};
    GAME::RECEIVER<UI::EVENT_LOBBY_NEW_GAME_DEF>::Send(arrived);
    auto* page = dynamic_cast<UI::MAIN_NA_DIALOG*>(UI::TopDialog());
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->gameDef->name.c_str(), "Far");
    // Not waiting, a chooser lets definitions pass.
    UI::CloseAllDialogs();
    // The definition for this row is there by now, but Ok was not pressed, so the event must not
    // open the wizard unasked.
    auto* idle = new UI::NEW_SEL_ARENA("Far");
    GAME::RECEIVER<UI::EVENT_LOBBY_NEW_GAME_DEF>::Send(arrived);
    EXPECT_EQ(UI::TopDialog(), idle);
}

}  // namespace
