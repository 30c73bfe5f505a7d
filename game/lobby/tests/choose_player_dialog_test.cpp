/*
 * Runs the pilot chooser and its rename box in both modes: offline every change goes straight to
 * the pilot file, online it is a request to the server that takes effect when the answer comes. A
 * fake link stands for the connection and notes each request as a line of text, while the tests
 * play the server by sending the NET events. The recording host's clock drives the time-outs,
 * which are noticed in UI::ProcessDialogs(). The list in the dialog and the pilot records are
 * checked apart, since online they may differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/message_dialog.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "lobby/chooser/choose_player_dialog.h"
#include "lobby/chooser/chooser_link.h"
#include "lobby/chooser/edit_pilot_name_dialog.h"
#include "mission/records/game_pilot_records.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"
#include "testing/scratch_folder.h"
#include "ui/screen_session.h"

namespace {

// The connection as a test holds it: what was sent, one line a message.
struct FAKE_LINK : LOBBY::CHOOSER_LINK {
    bool online = false;
    int accountId = 0;
    int notices[2] = {};
    std::vector<std::string> sent;
    bool Online() override { return online; }
    int AccountId() override { return accountId; }
    // Returns a reference because the chooser writes 0 through it once the notice has been shown.
    int& NoticeSeconds(int which) override { return notices[which]; }
    void SendPilotRequest(int code, const char* name) override {
        // Code 225 asks for all names and carries none, so the name is not read for it.
        sent.push_back(std::to_string(code) + (code == 225 ? "" : std::string(" ") + name));
    }
    void SendRename(const char* oldName, const char* newName) override {
        sent.push_back(std::string("231 ") + oldName + " " + newName);
    }
    void PilotChosen(const char* name) override { chosen = name; }
    std::string chosen;
};

class ChoosePlayer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
        UI::ResetScreenSession();
        // The link has to be in place before a chooser is opened.
        LOBBY::SetChooserLink(&link);
        // The chooser selects the stored name, so one left by an earlier test would change what is
        // selected at the start.
        GameConfig().SetPilotName("");
        StartOptions().quickStart = 0;
        host.gameTime = 1000;
    }
    void TearDown() override {
        UI::CloseAllDialogs();
        // The link is a member of the fixture and must not stay registered after it.
        LOBBY::SetChooserLink(nullptr);
        GameConfig().SetPilotName("");
        StartOptions().quickStart = 0;
        UI::ResetScreenSession();
        GAME::RFILE_SYSTEM::UnmountAll();
    }

    // Files the pilots before making the dialog, because offline the chooser lists the records as
    // it opens. Calling it again without names shows those filed earlier.
    UI::CHOOSE_PLAYER_DIALOG& Open(std::vector<const char*> pilots = {}) {
        for (const char* name : pilots) records.AddPilot(name);
        return *new UI::CHOOSE_PLAYER_DIALOG(1);
    }
    // The message box on top: its first line, "" when none is open.
    static std::string Message() {
        auto* box = dynamic_cast<UI::BASE_VARIABLE_DIALOG*>(UI::TopDialog());
        return box != nullptr && box->lines.Count() > 0 ? box->lines[0].c_str() : "";
    }
    static std::string Text(int n) { return GAME::GameText(n); }
    // Closes the message box on top as its button would (answer 1 or 2).
    static void Answer(int number) {
        // The answer is set before the box closes, because the dialog beneath reads it on being
        // uncovered.
        UI::MessageDialogAnswer() = number;
        UI::CloseDialogsDownTo(0, UI::TopDialog());
    }
    static std::vector<std::string> Listed(const UI::CHOOSE_PLAYER_DIALOG& chooser) {
        return chooser.Names();
    }

    TESTING::SCRATCH_FOLDER folder{"chooser"};
    // The path comes from the folder through this, so the folder is declared first and outlives
    // the records.
    GAME_PILOT_RECORDS records{[this] { return folder.Path() + "/pilots.cnf"; },
                               [] { return std::string(GameConfig().pilotName); }};
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> recordsScope{records};
    FAKE_LINK link;
    UI_TESTING::RECORDING_HOST host;
};

// The program's link reads the durations the lobby record (218) brought and
// clears them there once shown; offline there are none.
TEST(ChooserLink, TheNoticeDurationsAreTheLobbyRecordsAndAreClearedThere) {
    // Null shows that no other link was registered, so ChooserLink() below gives the program's
    // own.
    ASSERT_EQ(LOBBY::SetChooserLink(nullptr), nullptr);
    LOBBY::CHOOSER_LINK& link = LOBBY::ChooserLink();
    EXPECT_EQ(link.NoticeSeconds(0), 0);
    NET_TESTING::FAKE_LIBRARY library;
    NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    std::uint8_t record[21] = {218};
    // The two durations are 32-bit numbers at bytes 13 and 17, which makes the record 21 bytes
    // long; only their lowest bytes are set here.
    record[13] = 90;
    record[17] = 5;
    client->StoreLobbyRecord(record, 21);
    EXPECT_EQ(link.NoticeSeconds(0), 90);
    EXPECT_EQ(link.NoticeSeconds(1), 5);
    // Writing through the reference changes the client's own record; the second duration is left
    // alone.
    link.NoticeSeconds(0) = 0;
    EXPECT_EQ(client->Lobby().noticeSeconds[0], 0);
    EXPECT_EQ(client->Lobby().noticeSeconds[1], 5);
    NET::VNET::StopClient();
}

TEST_F(ChoosePlayer, OfflineListsThePilotFileAndSelectsTheStoredName) {
    UI::CHOOSE_PLAYER_DIALOG& unselected = Open({"Ace", "Bob"});
    EXPECT_EQ(unselected.left, 100);  // laid out by "Ch_Pl_dlg.txt"
    EXPECT_GT(unselected.introText.Count(), 1);
    EXPECT_EQ(Listed(unselected), (std::vector<std::string>{"Ace", "Bob"}));
    EXPECT_EQ(unselected.namesList.selected, -1);
    EXPECT_EQ(unselected.playButton.enabled, 0);
    EXPECT_EQ(unselected.deleteButton.enabled, 0);
    EXPECT_EQ(unselected.editButton.enabled, 0);
    EXPECT_EQ(unselected.waitingText.visible, 0);
    UI::CloseAllDialogs();

    // The stored name is matched without regard to case, so "BOB" selects "Bob" in row 1.
    GameConfig().SetPilotName("BOB");
    UI::CHOOSE_PLAYER_DIALOG& chooser = Open();
    EXPECT_EQ(chooser.namesList.selected, 1);
    EXPECT_EQ(chooser.playButton.enabled, 1);
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(ChoosePlayer, CreatingRefusesEmptyAndListedNamesFoldingCaseAndBlanks) {
    UI::CHOOSE_PLAYER_DIALOG& chooser = Open({"Bob"});
    const struct {
        const char* typed;
        int text;
    } refused[] = {{"   ", 1622}, {"  bob ", 1623}, {"BOB", 1623}};
    // Blanks at the ends are cut before the checks: three blanks become an empty name, and "  bob
    // " becomes "bob", which is already listed as "Bob".
    for (const auto& c : refused) {
        chooser.newNameEditBox.SetText(c.typed);
        chooser.CreateName();
        EXPECT_EQ(Message(), Text(c.text)) << c.typed;
        Answer(1);
    }
    EXPECT_EQ(Listed(chooser), (std::vector<std::string>{"Bob"}));

    // Enter in the box creates; the name is listed, selected and filed.
    chooser.newNameEditBox.SetText("  Ace ");
    chooser.newNameEditBox.OnKeyDown(13, 0);
    EXPECT_EQ(Listed(chooser), (std::vector<std::string>{"Bob", "Ace"}));
    EXPECT_EQ(chooser.namesList.selected, 1);
    EXPECT_STREQ(chooser.newNameEditBox.text.c_str(), "");
    // The new name is filed trimmed and put at the end, not sorted in.
    EXPECT_EQ(records.PilotNames(), (std::vector<std::string>{"Bob", "Ace"}));
}

TEST_F(ChoosePlayer, OfflineRenameDeleteAndPlay) {
    UI::CHOOSE_PLAYER_DIALOG& chooser = Open({"Ace", "Bob", "Cat"});
    chooser.namesList.Select(1, 1);
    chooser.EditName();
    auto* box = dynamic_cast<UI::EDIT_PILOT_NAME_DIALOG*>(UI::TopDialog());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->nameEditBox.text.c_str(), "Bob");
    EXPECT_EQ(box->focused, &box->nameEditBox);
    // Its own name in other case, or another listed name, is refused.
    for (const char* typed : {"bOB", "cat"}) {
        box->nameEditBox.SetText(typed);
        // The 1 keeps the box open for another try, and the list and records stay as they were.
        EXPECT_EQ(box->Rename(), 1);
        EXPECT_EQ(Message(), Text(1623)) << typed;
        Answer(1);
    }
    box->nameEditBox.SetText(" Dan ");
    EXPECT_EQ(box->Rename(), 0);
    UI::CloseDialogsDownTo(0, box);
    // The new name takes the old one's place, both in the list and in the file.
    EXPECT_EQ(Listed(chooser), (std::vector<std::string>{"Ace", "Dan", "Cat"}));
    EXPECT_EQ(records.PilotNames(), (std::vector<std::string>{"Ace", "Dan", "Cat"}));

    // The question answered no keeps the pilot, yes deletes it.
    chooser.AskToDelete();
    EXPECT_EQ(Message(), Text(1557));
    Answer(2);
    EXPECT_EQ(Listed(chooser).size(), 3u);
    chooser.AskToDelete();
    Answer(1);
    EXPECT_EQ(Listed(chooser), (std::vector<std::string>{"Ace", "Cat"}));
    EXPECT_EQ(records.PilotNames(), (std::vector<std::string>{"Ace", "Cat"}));
    // Deleting leaves nothing selected, so Play is shut until another name is chosen.
    EXPECT_EQ(chooser.playButton.enabled, 0);

    chooser.namesList.Select(1, 1);
    // Offline there is no answer to wait for: the name is stored at once and 0 lets the chooser
    // close.
    EXPECT_EQ(chooser.Play(), 0);
    EXPECT_STREQ(GameConfig().pilotName, "Cat");
    UI::ProcessDialogs();
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
}

// The two ways out differ for the caller: 1 for Cancel and 2 for Escape, where a pilot chosen
// leaves 0.
TEST_F(ChoosePlayer, CancelAndEscapeSetTheirExitCodes) {
    EXPECT_EQ(Open().Cancel(), 0);
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 1);
    UI::CloseAllDialogs();
    EXPECT_EQ(Open().OnEscape(), 1);
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 2);
}

TEST_F(ChoosePlayer, OnlineAsksForTheNamesOnceTheAccountIdIsKnown) {
    link.online = true;
    UI::CHOOSE_PLAYER_DIALOG& chooser = Open();
    // Until the names arrive the chooser takes no input, and without an account id nothing is
    // asked yet.
    EXPECT_EQ(chooser.enabled, 0);
    EXPECT_TRUE(link.sent.empty());
    link.accountId = 7;
    link.notices[0] = 125;
    // The id is looked for in each pass, so this one finds 7 and sends the request. It also shows
    // the notice: 125 seconds are 2 minutes 5 seconds.
    UI::ProcessDialogs();
    EXPECT_EQ(link.sent, (std::vector<std::string>{"225"}));
    EXPECT_EQ(Message(), std::string(GAME::FillGameText(1681, {2, 5}).c_str()));
    // Cleared once shown, so the same notice does not come up again.
    EXPECT_EQ(link.notices[0], 0);
    Answer(1);

    // The empty name is left out and the one of 40 characters is cut to 31.
    NET::EVENT_TAKE_PILOT_NAMES names{{"Ace", "", std::string(40, 'x')}};
    GAME::RECEIVER<NET::EVENT_TAKE_PILOT_NAMES>::Send(names);
    EXPECT_EQ(chooser.enabled, 1);
    EXPECT_EQ(Listed(chooser), (std::vector<std::string>{"Ace", std::string(31, 'x')}));
    // A second answer with nothing pending is ignored.
    NET::EVENT_TAKE_PILOT_NAMES late{{"Late"}};
    GAME::RECEIVER<NET::EVENT_TAKE_PILOT_NAMES>::Send(late);
    EXPECT_EQ(Listed(chooser).size(), 2u);
}

// Here the request for names never went out, so the chooser gives up and closes with 3. Once the
// request has been sent, a missing answer leaves it open, as the next test shows.
TEST_F(ChoosePlayer, NoAccountIdWithinTenSecondsEndsWithThree) {
    link.online = true;
    Open();
    host.gameTime += UI::CHOOSE_PLAYER_DIALOG::kAnswerWaitMs + 1;
    UI::ProcessDialogs();
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 3);
}

TEST_F(ChoosePlayer, NamesAfterTheTimeOutAreIgnored) {
    link.online = true;
    link.accountId = 7;
    StartOptions().quickStart = 1;
    UI::CHOOSE_PLAYER_DIALOG& chooser = Open();
    EXPECT_EQ(chooser.waitingText.visible, 1);
    // The id was known when the chooser opened, so this wait is for the names. When it ends, the
    // chooser answers again with an empty list, and the quick start is given up.
    host.gameTime += UI::CHOOSE_PLAYER_DIALOG::kAnswerWaitMs + 1;
    UI::ProcessDialogs();
    EXPECT_EQ(Message(), Text(1521));
    EXPECT_EQ(chooser.enabled, 1);
    EXPECT_EQ(chooser.waitingText.visible, 0);
    EXPECT_EQ(StartOptions().quickStart, 0);
    Answer(1);
    NET::EVENT_TAKE_PILOT_NAMES names{{"Ace"}};
    GAME::RECEIVER<NET::EVENT_TAKE_PILOT_NAMES>::Send(names);
    EXPECT_TRUE(Listed(chooser).empty());
    UI::ProcessDialogs();
    // The request is not repeated after the time-out, although the account id is still known.
    EXPECT_EQ(link.sent, (std::vector<std::string>{"225"}));
}

TEST_F(ChoosePlayer, OnlineCreateSelectAndDelete) {
    link.online = true;
    link.accountId = 7;
    UI::CHOOSE_PLAYER_DIALOG& chooser = Open();
    NET::EVENT_TAKE_PILOT_NAMES names{{"Ace"}};
    GAME::RECEIVER<NET::EVENT_TAKE_PILOT_NAMES>::Send(names);

    // The name is cut to 31 characters before it is sent, not only when it is listed.
    chooser.newNameEditBox.SetText(std::string(40, 'n').c_str());
    chooser.CreateName();
    EXPECT_EQ(link.sent.back(), "226 " + std::string(31, 'n'));
    EXPECT_EQ(chooser.enabled, 0);
    const struct { int status, text; } refusals[] = {{3, 1640}, {5, 1654}, {9, 1624}, {4, 1641}};
    for (const auto& c : refusals) {
        // Each answer ends the pending request and one without a request is ignored, so the flag
        // is set again by hand for every status.
        chooser.createPending = 1;
        NET::EVENT_CREATE_NEW_PILOT_NAME answer{c.status, "x"};
        GAME::RECEIVER<NET::EVENT_CREATE_NEW_PILOT_NAME>::Send(answer);
        EXPECT_EQ(Message(), Text(c.text)) << c.status;
        Answer(1);
    }
    chooser.createPending = 1;
    // The name listed and filed is the one in the answer, not what was typed.
    NET::EVENT_CREATE_NEW_PILOT_NAME made{0, "Bee"};
    GAME::RECEIVER<NET::EVENT_CREATE_NEW_PILOT_NAME>::Send(made);
    EXPECT_EQ(Listed(chooser), (std::vector<std::string>{"Ace", "Bee"}));
    // "Ace" is listed because the server named it, but it is not in the pilot file until it is
    // chosen at the end of this test.
    EXPECT_EQ(records.PilotNames(), (std::vector<std::string>{"Bee"}));

    // Deleting does not wait: the entry and the record go at once.
    chooser.AskToDelete();
    Answer(1);
    EXPECT_EQ(link.sent.back(), "227 Bee");
    EXPECT_EQ(Listed(chooser), (std::vector<std::string>{"Ace"}));
    EXPECT_TRUE(records.PilotNames().empty());
    EXPECT_EQ(chooser.enabled, 1);

    chooser.namesList.Select(0, 1);
    // Online the 1 keeps the chooser open until the server has answered the request 228.
    EXPECT_EQ(chooser.Play(), 1);
    EXPECT_EQ(link.sent.back(), "228 Ace");
    NET::EVENT_SELECT_PILOT_NAME refused{1, "Ace"};
    GAME::RECEIVER<NET::EVENT_SELECT_PILOT_NAME>::Send(refused);
    EXPECT_EQ(Message(), Text(1625));
    EXPECT_EQ(chooser.enabled, 1);
    Answer(1);
    chooser.Play();
    // Status 0 accepts: the name goes to the configuration, to the link and into the pilot file,
    // and the chooser closes in the next pass.
    NET::EVENT_SELECT_PILOT_NAME chosen{0, "Ace"};
    GAME::RECEIVER<NET::EVENT_SELECT_PILOT_NAME>::Send(chosen);
    UI::ProcessDialogs();
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
    EXPECT_STREQ(GameConfig().pilotName, "Ace");
    EXPECT_EQ(link.chosen, "Ace");
    EXPECT_EQ(records.PilotNames(), (std::vector<std::string>{"Ace"}));
}

TEST_F(ChoosePlayer, OnlineRenameWaitsForTheServerAndClosesTheFrameAfter) {
    link.online = true;
    link.accountId = 7;
    UI::CHOOSE_PLAYER_DIALOG& chooser = Open();
    NET::EVENT_TAKE_PILOT_NAMES names{{"Ace"}};
    GAME::RECEIVER<NET::EVENT_TAKE_PILOT_NAMES>::Send(names);
    chooser.namesList.Select(0, 1);
    chooser.EditName();
    auto* box = dynamic_cast<UI::EDIT_PILOT_NAME_DIALOG*>(UI::TopDialog());
    ASSERT_NE(box, nullptr);
    box->nameEditBox.SetText("Ann");
    // Unlike offline, the 1 means waiting: the box stays open and takes no input until an answer
    // or the time-out.
    EXPECT_EQ(box->Rename(), 1);
    EXPECT_EQ(link.sent.back(), "231 Ace Ann");
    EXPECT_EQ(box->enabled, 0);
    host.gameTime += 10001;
    UI::ProcessDialogs();
    EXPECT_EQ(Message(), Text(1521));
    Answer(1);
    EXPECT_EQ(box->enabled, 1);

    // After the time-out the box can send the same rename again, as the typed name is still in it.
    box->Rename();
    NET::EVENT_EDIT_PILOT_NAME renamed{"Ace", "Ann", 0};
    GAME::RECEIVER<NET::EVENT_EDIT_PILOT_NAME>::Send(renamed);
    // The answer alone does not close the box; the next ProcessDialogs() does, and by then the
    // chooser lists the new name.
    EXPECT_EQ(UI::TopDialog(), box);
    UI::ProcessDialogs();
    EXPECT_EQ(UI::TopDialog(), &chooser);
    EXPECT_EQ(Listed(chooser), (std::vector<std::string>{"Ann"}));
}

}  // namespace
