/*
 * Drives a main page of the arena wizard through its ways out: creating the arena offline and
 * online, saving it to a file, moving to another tab, cancelling, and being closed from outside.
 * The cases call the page's methods directly and read the outcome from madeIds, the fake lobby's
 * records and the texts of the box on top. Such a box stays on the dialog stack until a case takes
 * it off, so a case that goes on with its page does that first. Counts of living definitions show
 * whether one was handed on, copied or freed.
 */
#include "arena_setup/wizard/art_na_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena_setup/tests/wizard_fixture.h"
#include "arena_setup/wizard/new_sel_arena.h"
#include "arena_setup/wizard/saved_arenas.h"
#include "dialogs/dialog_stack.h"

namespace {

class WizardFrame : public ARENA_SETUP_TESTS::WIZARD_FIXTURE {
protected:
    // A team arena of camps 0 and 1 on the five-camp terrain, named so.
    UI::MAIN_NA_DIALOG* OpenNamed(const char* name) {
        // The name is put in as it stands, outer spaces included, so a case can check what the
        // wizard trims.
        return OpenMain({std::string("Name = ") + name, "Camps = 0-1", "Terrain = 4"});
    }
    // A positive result accepts the arena and is its key; a negative one refuses it, and extra
    // then fills in the text for -4.
    static NET::EVENT_CREATE_NEW_ARENA Answer220(int result, int extra = 0) { return {result, extra}; }
};

// The free key is one above the highest in use: with 3 and 9 taken the arena gets 10. The entry
// with key 9 has no definition, yet its key counts.
TEST_F(WizardFrame, CreateOfflineChecksTheNameThenHandsTheArenaToTheLobbyWithAFreeKey) {
    // The stored name ends in a space and the typed one below begins with one. They clash just
    // because both sides are trimmed before they are compared.
    lobby.Add("Arena", 3, {"Name = Arena "});
    lobby.Add("Waiting", 9, {}, false);
    UI::MAIN_NA_DIALOG* page = OpenNamed("x");
    const struct {
        const char* typed;
        const char* box;
    } refused[] = {{"   ", "T1516|"}, {" Arena", "T1517|T1518|"}};
    // Create returns 1 to keep the page open and 0 to close it, so the same page can be tried
    // again once its box is gone.
    for (const auto& r : refused) {
        page->nameEdit.SetText(r.typed);
        EXPECT_EQ(page->Create(), 1) << r.typed;
        EXPECT_EQ(BoxText(), r.box) << r.typed;
        UI::CloseDialogsDownTo(1, UI::TopDialog());
    }
    // Checked before the good name is typed, as the key of a refused arena would otherwise be
    // mixed up with the accepted one.
    EXPECT_TRUE(madeIds.empty());
    page->nameEdit.SetText("arena");
    EXPECT_EQ(page->Create(), 0) << "letter case counts: the page closes";
    EXPECT_EQ(madeIds, std::vector<std::uint32_t>{10});
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name.c_str(), "arena");
    EXPECT_STREQ(made->lobbyType.c_str(), "T1515");
    EXPECT_EQ(made->type, 2);
    EXPECT_EQ(page->gameDef, nullptr) << "the lobby owns it now";
}

TEST_F(WizardFrame, CreateRefusesOneAllianceInATeamArenaAndNoTerrain) {
    UI::MAIN_NA_DIALOG* page = OpenNamed("Small");
    // Camps 0 and 1 share alliance 0 while the value 5 leaves camps 2 to 4 out. That makes two
    // camps but a single alliance, which is no team arena.
    for (int camp = 0; camp < 5; ++camp) page->teamRows[camp].Select(camp < 2 ? 0 : 5, 1);
    EXPECT_EQ(page->Create(), 1);
    EXPECT_EQ(BoxText(), "T1634|T1632|T1633|");
    UI::CloseDialogsDownTo(1, UI::TopDialog());
    // Splitting the two camps into alliances 0 and 1 cures the first refusal, so the next one can
    // come from the missing terrain alone.
    page->teamRows[1].Select(1, 1);
    page->terrainCombo.ClearSelection();
    EXPECT_EQ(page->Create(), 1);
    EXPECT_EQ(BoxText(), "T1631 0|T1632|T1633|") << "no terrain";
    EXPECT_TRUE(madeIds.empty());
}

// Online, Create does not finish the arena: it sends the packed definition, disables the page and
// returns 1. The page then waits for the server's event, which either closes it or shows a box and
// enables it again.
TEST_F(WizardFrame, CreateOnlineSendsTheArenaAndTakesTheServersAnswer) {
    Connect();
    lobby.squadron = 12;
    // For -4 the extra value is split at sixty: 75 is shown as 1 and 15, while 59 is below sixty
    // and is shown whole under another text. A -2 gives the same two lines as a name found taken
    // offline.
    const struct {
        int result, extra;
        const char* box;
    } answers[] = {
        {-4, 75, "T1650 1 15|"}, {-4, 59, "T1651 59|"}, {-2, 0, "T1517|T1518|"}, {-1, 0, "T1519|"}};
    for (const auto& a : answers) {
        // A new page for each answer, since the end of the loop closes every dialog. The outer
        // spaces must be gone from the name that is sent.
        UI::MAIN_NA_DIALOG* page = OpenNamed("  Online ");
        EXPECT_EQ(page->Create(), 1);
        ASSERT_FALSE(lobby.created.empty());
        EXPECT_EQ(lobby.created.back().squadron, 12);
        EXPECT_EQ(lobby.created.back().name, "Online");
        const std::vector<std::uint8_t>& bytes = lobby.created.back().bytes;
        // Unpacking the sent bytes proves that the definition survives the packing and that the
        // lobby type was filled in before it was packed.
        const std::unique_ptr<GAME_DEF> sent =
            GAME_DEF::SetFromPacked(bytes.data(), static_cast<int>(bytes.size()));
        ASSERT_NE(sent, nullptr);
        EXPECT_STREQ(sent->lobbyType.c_str(), "T1515");
        // Disabled while the answer is on its way, so the player cannot change or send the arena a
        // second time.
        EXPECT_EQ(page->enabled, 0);
        NET::EVENT_CREATE_NEW_ARENA answer = Answer220(a.result, a.extra);
        GAME::RECEIVER<NET::EVENT_CREATE_NEW_ARENA>::Send(answer);
        EXPECT_EQ(BoxText(), a.box) << a.result << " " << a.extra;
        EXPECT_EQ(page->enabled, 1);
        UI::CloseAllDialogs();
    }
    // None of the four refusals may have made an arena, or the key checked below would not stand
    // alone in the list.
    EXPECT_TRUE(madeIds.empty());
    UI::MAIN_NA_DIALOG* page = OpenNamed("Made");
    page->Create();
    // Here the key is the server's 77 and not one worked out from the lobby's entries, as it is
    // offline.
    NET::EVENT_CREATE_NEW_ARENA accepted = Answer220(77);
    GAME::RECEIVER<NET::EVENT_CREATE_NEW_ARENA>::Send(accepted);
    EXPECT_EQ(madeIds, std::vector<std::uint32_t>{77});
    EXPECT_NE(UI::TopDialog(), page) << "the page closed";
}

// The time-out handler is called by hand, so the case needs no real waiting.
TEST_F(WizardFrame, WithoutAnAnswerInTimeTheWizardSaysSoAndIgnoresALateOne) {
    Connect();
    UI::MAIN_NA_DIALOG* page = OpenNamed("Late");
    page->Create();
    EXPECT_EQ(page->timeoutDuration, UI::ART_NA_DIALOG::kCreateWaitMs);
    // A return of 1 keeps the page open with the player's entries, ready for another try.
    EXPECT_EQ(page->OnTimeOut(), 1);
    EXPECT_EQ(BoxText(), "T1521|");
    EXPECT_EQ(page->enabled, 1);
    UI::CloseDialogsDownTo(1, UI::TopDialog());
    // A result of 5 would be an acceptance if the page were still waiting. After the time-out it
    // must neither make an arena nor close the page.
    NET::EVENT_CREATE_NEW_ARENA late = Answer220(5);
    GAME::RECEIVER<NET::EVENT_CREATE_NEW_ARENA>::Send(late);
    EXPECT_TRUE(madeIds.empty());
    EXPECT_EQ(UI::TopDialog(), page);
}

TEST_F(WizardFrame, SaveWaitsForAFileNameAndWritesOnlyAfterYes) {
    UI::MAIN_NA_DIALOG* page = OpenNamed("Kept");
    EXPECT_EQ(page->saveButton.enabled, 0) << "a lobby definition has no file yet";
    // The page learns its file name from this event, and having one is what enables the Save
    // button.
    UI::EVENT_LOBBY_GAME_DEF_SAVE_AS saved{"Mine"};
    GAME::RECEIVER<UI::EVENT_LOBBY_GAME_DEF_SAVE_AS>::Send(saved);
    EXPECT_EQ(page->arenaFileName, "Mine");
    EXPECT_EQ(page->saveButton.enabled, 1);
    page->nameEdit.SetText("Changed");
    // Save itself writes nothing; it asks about the file by name and leaves the writing to the
    // answer.
    EXPECT_EQ(page->Save(), 1);
    EXPECT_EQ(BoxText(), "T1514 Mine|");
    // 2 is the box's second button, the refusal, and 1 its first. After a refusal Save has to be
    // called again to bring the question back.
    EXPECT_EQ(Answer(*page, 2), 1);
    EXPECT_FALSE(UI::SAVED_ARENAS::Exists("Mine"));
    page->Save();
    EXPECT_EQ(Answer(*page, 1), 1);
    // The file holds the name from the edit box, so the page's entries are stored in the
    // definition before it is written.
    EXPECT_STREQ(UI::SAVED_ARENAS::Read("Mine").definition->name.c_str(), "Changed");
    EXPECT_EQ(page->SaveAs(), 1);
    EXPECT_NE(dynamic_cast<UI::ARENA_SAVE_FILE_NAME_DIALOG*>(UI::TopDialog()), nullptr);
}

TEST_F(WizardFrame, TabsHandTheDefinitionOnAndCancelFreesItForTheChooser) {
    lobby.Add("Source", 1, {});
    // Counted after the lobby entry is added and before the page opens, so that the page's own
    // definition is the one extra.
    const int alive = GAME_DEF::AliveCount();
    UI::MAIN_NA_DIALOG* page = OpenNamed("Tabs");
    // Typed but not stored by hand: the name can reach the next tab only if OpenTab stores the
    // page first.
    page->nameEdit.SetText("Edited");
    EXPECT_EQ(page->OpenTab(UI::NA_PAGE::kPhysics), 0);
    // Takes the old page off the stack, which leaves the new tab on top.
    UI::CloseDialogsDownTo(1, page);
    auto* physics = dynamic_cast<UI::ART_NA_DIALOG*>(UI::TopDialog());
    ASSERT_NE(physics, nullptr);
    EXPECT_STREQ(physics->name.c_str(), "PHYS_NA_DIALOG");
    EXPECT_EQ(physics->physicsTabButton.enabled, 0);
    EXPECT_STREQ(physics->gameDef->name.c_str(), "Edited");
    // One more than before and not two: the definition moved to the new tab, and closing the old
    // page freed nothing that the tab uses.
    EXPECT_EQ(GAME_DEF::AliveCount(), alive + 1);
    EXPECT_EQ(physics->Cancel(), 0);
    UI::CloseDialogsDownTo(1, physics);
    // Cancel hands the definition to nobody, so it has to be gone once the tab is closed.
    EXPECT_EQ(GAME_DEF::AliveCount(), alive);
    auto* chooser = dynamic_cast<UI::NEW_SEL_ARENA*>(UI::TopDialog());
    ASSERT_NE(chooser, nullptr);
    EXPECT_STREQ(chooser->arenasList.GetSelectedText().c_str(), "Source") << "the source row again";
}

// Here no button is pressed, so the definition must be freed by the page's own destruction.
TEST_F(WizardFrame, APageClosedByTheStackFreesItsDefinition) {
    const int alive = GAME_DEF::AliveCount();
    OpenNamed("Dropped");
    UI::CloseAllDialogs();
    EXPECT_EQ(GAME_DEF::AliveCount(), alive);
}

}  // namespace
