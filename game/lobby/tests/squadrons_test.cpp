/*
 * Tests the squadrons tab and its popups for joining, quitting, password, motto and members. Most
 * tests put a table into the lobby state, open the tab, press its buttons by calling the methods
 * behind them and then read the labels, the table and the bytes handed to a fake network library.
 * Server answers arrive through PROGRAM_LOBBY_TABS or as NET events, and a popup stays disabled
 * until its answer or the time-out comes. Offline the same actions take effect at once and send
 * nothing. The last test runs a list and a join through a test session server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/message_dialog.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "lobby/lobby_tabs.h"
#include "lobby/squadrons/change_motto_dialog.h"
#include "lobby/squadrons/change_password_dialog.h"
#include "lobby/squadrons/squadron_join_dialogs.h"
#include "lobby/squadrons/squadron_members_dialogs.h"
#include "lobby/squadrons/squadrons_dialog.h"
#include "lobby/state/lobby_state.h"
#include "net/client/game_client.h"
#include "net/testing/fake_hooks.h"
#include "net/testing/fake_library.h"
#include "prefs/game_config.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"
#include "ui/testing/online_session.h"
#include "ui/widgets/lobby_variable_dialog.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// Alpha (open) and Bravo, bravo2 (locked) belong to player 5, Charlie to 7.
const std::vector<UI::SQUADRON_STRUCT> kTable = {
    {"Charlie", "", "", 3, 7, 0},
    {"bravo2", "", "known motto", 4, 5, 1},
    {"Alpha", "", "", 1, 5, 0},
    {"Bravo", "", "", 2, 5, 1},
};

class Squadrons : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::FreeGameTexts();
        GAME::LoadGameTexts();
        UI_TESTING::UseNumberedTexts();
        UI::ResetScreenSession();
        // The tab reads its squadrons from the lobby state, so the state has to exist before any
        // dialog opens.
        UI::CreateLobbyInitPars();
        UI::OwnSquadronId() = 0;
        // The config is shared by the whole program, so the pilot name is put back in TearDown.
        savedPilot = GameConfig().pilotName;
        GameConfig().SetPilotName("Me");
    }
    void TearDown() override {
        // The dialogs go first, while the lobby state and the client they use still exist.
        UI::CloseAllDialogs();
        UI::DestroyLobbyInitPars();
        NET::VNET::StopClient();
        UI::OwnSquadronId() = 0;
        GameConfig().SetPilotName(savedPilot.c_str());
        UI::ResetScreenSession();
        GAME::FreeGameTexts();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    // Connected as "Me"; the player index as message 218 gives it (none: -2).
    NET::VNET& Connect(int playerIndex = -2) {
        NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
        client->Arena().pilotName = "Me";
        if (playerIndex != -2) {
            // A 13-byte record with the code 218 in front and the index in the second byte; the
            // rest stays zero.
            std::uint8_t record[13] = {218, static_cast<std::uint8_t>(playerIndex)};
            client->StoreLobbyRecord(record, 13);
        }
        // Forgets what connecting sent, so the tests count only their own messages.
        library.sent.clear();
        return *client;
    }
    static UI::LOBBY_SQUADRONS& Table() { return UI::LobbyInitPars()->squadrons; }
    UI::SQUADRONS_DIALOG& Open(const std::vector<UI::SQUADRON_STRUCT>& table = kTable,
                               const std::string& own = "") {
        // Table and own name are set before the dialog is built, because it fills its list and
        // picks its selection from them.
        Table().table = table;
        Table().ownName = own;
        auto* tab = new UI::SQUADRONS_DIALOG();
        // Building the tab may already ask the server for something, such as the motto of the
        // selected squadron. Clearing here leaves only what the test triggers.
        library.sent.clear();
        return *tab;
    }
    static void SelectName(UI::SQUADRONS_DIALOG& tab, const char* name) {
        // Names stand in column 1, and the row depends on the sorting, so tests select by name and
        // not by number.
        const int row = tab.squadronsList.FindElemByText(name, 1);
        ASSERT_GE(row, 0) << name;
        tab.squadronsList.Select(row, 1);
    }
    // Picks the messages whose first byte is the given code, in the order sent, so that other
    // traffic does not disturb a count.
    std::vector<BYTES> SentWith(std::uint8_t code) const {
        std::vector<BYTES> out;
        for (const NET_TESTING::SENT& s : library.sent)
            if (!s.bytes.empty() && s.bytes[0] == code)
                out.push_back(s.bytes);
        return out;
    }
    // The message box on top, its lines joined by line feeds ("" when none).
    static std::string TopMessage() {
        // The cast gives null for any other kind of dialog on top, and a test then sees an empty
        // text.
        auto* box = dynamic_cast<UI::LOBBY_VARIABLE_DIALOG*>(UI::TopDialog());
        if (box == nullptr)
            return "";
        std::string text;
        for (int i = 0; i < box->lines.Count(); ++i)
            text += (i > 0 ? "\n" : "") + std::string(box->lines[i].c_str());
        return text;
    }
    // Closes the box on top as its button of that number would.
    static void Answer(int button) {
        // The answer is set before the box closes, so that the action waiting for it finds the
        // right button: 1 for Yes and 2 for No in the removal question.
        UI::MessageDialogAnswer() = button;
        UI::CloseDialogsDownTo(0, UI::TopDialog());
    }
    static void Type(UI::CONTROL& field, const std::string& text) {
        // The cast keeps characters above 127 from turning into negative key codes.
        for (char c : text) field.OnKeyDown(static_cast<unsigned char>(c), 0);
    }
    static std::vector<std::string> Column(const UI::LIST_BOX& list, int column) {
        std::vector<std::string> out;
        for (int r = 0; r < list.Count(); ++r) out.emplace_back(list.elements[r].texts[column].c_str());
        return out;
    }
    // A formatted list's rows without their paragraph indent.
    static std::vector<std::string> Paragraphs(const UI::LIST_BOX& list) {
        std::vector<std::string> out = Column(list, 0);
        // A row of nothing but blanks becomes empty, as the search then returns npos and erase
        // takes the whole text.
        for (std::string& row : out) row.erase(0, row.find_first_not_of(' '));
        return out;
    }
    static std::vector<int> Enabled(const UI::SQUADRONS_DIALOG& tab) {
        // The order matches the enabled lists in the tests: join, quit, password, motto, members,
        // remove.
        return {tab.joinButton.enabled,           tab.quitButton.enabled,
                tab.changePasswordButton.enabled, tab.changeMottoButton.enabled,
                tab.displayMembersButton.enabled, tab.removeMemberButton.enabled};
    }

    std::string savedPilot;
    GAME_DEF_TESTING::DEFINITION_WORLD world;
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> terrainScope{terrains};
    UI_TESTING::RECORDING_HOST host;
    NET_TESTING::FAKE_HOOKS hooks;
    LOBBY::PROGRAM_LOBBY_TABS tabs;
    // Makes tabs the program's LOBBY_TABS for the length of a test; it is declared after tabs, so
    // it lets go first.
    GAME_TESTING::SCOPED_INTERFACE<LOBBY_TABS> tabsScope{tabs};
    NET_TESTING::FAKE_LIBRARY library;
};

TEST_F(Squadrons, TheListSortsByNameFoldingCaseAndShowsTheOwnSquadronAndTheInfo) {
    UI::SQUADRONS_DIALOG& tab = Open(kTable, "Bravo");
    // A plain byte order would put "bravo2" after "Charlie", since small letters follow capitals.
    EXPECT_EQ(Column(tab.squadronsList, 1),
              (std::vector<std::string>{"Alpha", "Bravo", "bravo2", "Charlie"}));
    EXPECT_EQ(Column(tab.squadronsList, 0), (std::vector<std::string>(4, "")));
    EXPECT_EQ(tab.GetSelectedName(), "Bravo") << "exact match picks the own squadron";
    EXPECT_STREQ(tab.ownSquadronName.text.c_str(), "Bravo");
    EXPECT_STREQ(tab.pilotName.text.c_str(), "Me");
    EXPECT_EQ(tab.id, 1);
    EXPECT_EQ(Paragraphs(tab.infoList), (std::vector<std::string>{"T1724"}));
    EXPECT_EQ(UI::FindDialogById(1), &tab);

    // A squadron announced later goes to its place; the selection stays on Bravo.
    Table().table.push_back({"alpha0", "", "", 9, 9, 0});
    // The row goes into the table first and the tab is then told the name. "Bravo" moves from row
    // 1 to row 2, and the selection has to move along.
    tab.AddSquadron("alpha0");
    EXPECT_EQ(Column(tab.squadronsList, 1),
              (std::vector<std::string>{"Alpha", "alpha0", "Bravo", "bravo2", "Charlie"}));
    EXPECT_EQ(tab.GetSelectedName(), "Bravo");
}

TEST_F(Squadrons, AnEmptyTableShutsEveryButtonButQuitWhichFollowsTheOwnName) {
    UI::SQUADRONS_DIALOG& tab = Open({});
    EXPECT_EQ(tab.squadronsList.Count(), 0);
    EXPECT_EQ(tab.squadronsList.selected, -1);
    EXPECT_EQ(tab.mottoList.Count(), 0);
    // Without a selected squadron there is nothing to join, change or look at.
    EXPECT_EQ(Enabled(tab), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    Table().ownName = "Gone";
    tab.UpdateButtons();
    // Quit asks only for a non-empty own name, even one that is not in the table.
    EXPECT_EQ(tab.quitButton.enabled, 1);
    tab.UpdateTexts();
    EXPECT_STREQ(tab.ownSquadronName.text.c_str(), "") << "an own name the table lacks shows nothing";
}

TEST_F(Squadrons, OwnerButtonsFollowThePlayerIndexOnlineAndTheSelectionOffline) {
    struct CASE {
        bool online;
        int playerIndex;
        const char* selected;
        std::vector<int> enabled;  // join, quit, password, motto, members, remove
    };
    // Offline the selected squadron's owner buttons are all open. Online they need a player index
    // equal to the owner: index 5 owns Alpha but not Charlie, which belongs to 7. Displaying the
    // members needs no ownership, only a known index.
    const CASE cases[] = {
        {false, -2, "Charlie", {1, 0, 1, 1, 1, 1}},
        {true, -2, "Alpha", {1, 0, 0, 0, 0, 0}},
        {true, 5, "Alpha", {1, 0, 1, 1, 1, 1}},
        {true, 5, "Charlie", {1, 0, 0, 0, 1, 0}},
    };
    for (const CASE& c : cases) {
        if (c.online)
            Connect(c.playerIndex);
        UI::SQUADRONS_DIALOG& tab = Open();
        SelectName(tab, c.selected);
        EXPECT_EQ(Enabled(tab), c.enabled) << c.online << " " << c.playerIndex << " " << c.selected;
        // Closes the tab and the connection, so the next case starts from nothing.
        UI::CloseAllDialogs();
        NET::VNET::StopClient();
    }
}

TEST_F(Squadrons, ARefillSelectsTheOwnSquadronAndScrollsItToTheTop) {
    std::vector<UI::SQUADRON_STRUCT> many;
    for (int i = 0; i < 30; ++i) {
        // The zero in front of single digits makes name order equal number order, so "S15" stands
        // in row 15.
        const std::string name = "S" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        many.push_back({name, "", "m", static_cast<std::uint32_t>(i + 1), 1, 0});
    }
    UI::SQUADRONS_DIALOG& tab = Open(many, "S15");
    // Were row 15 visible without scrolling, the check of the top row would prove nothing.
    ASSERT_LT(tab.squadronsList.visibleRows, 15);
    EXPECT_EQ(tab.GetSelectedName(), "S15");
    EXPECT_EQ(tab.squadronsList.topIndex, 15);

    // No own squadron: row 0.
    Table().ownName.clear();
    UI::EVENT_LOBBY_TAKE_SQUADRONS taken;
    // The event makes the tab fill its list again from the table changed above.
    GAME::RECEIVER<UI::EVENT_LOBBY_TAKE_SQUADRONS>::Send(taken);
    EXPECT_EQ(tab.squadronsList.selected, 0);
}

TEST_F(Squadrons, AnEmptyMottoIsAskedOncePerSelectionOnlineAndNeverOffline) {
    {
        UI::SQUADRONS_DIALOG& tab = Open();
        SelectName(tab, "Charlie");
        EXPECT_TRUE(library.sent.empty());
        UI::CloseAllDialogs();
    }
    Connect(5);
    UI::SQUADRONS_DIALOG& tab = Open();
    SelectName(tab, "Charlie");
    // Selecting the same squadron again is not a new selection and must not ask twice.
    SelectName(tab, "Charlie");
    SelectName(tab, "bravo2");  // its motto is known
    ASSERT_EQ(SentWith(215).size(), 1u);
    // The code 215 and then the id in four bytes, lowest first, here 3 for Charlie.
    EXPECT_EQ(SentWith(215)[0], (BYTES{215, 3, 0, 0, 0}));
    SelectName(tab, "Charlie");
    // Coming back after another selection asks again, because the motto is still empty.
    EXPECT_EQ(SentWith(215).size(), 2u);

    // The answer stores the motto and the tab shows it.
    tabs.SquadronText(3, "Fly high");
    EXPECT_EQ(Paragraphs(tab.mottoList), (std::vector<std::string>{"Fly high"}));
}

TEST_F(Squadrons, AMottoShowsOneParagraphPerNonEmptyLineWithoutCarriageReturns) {
    UI::SQUADRONS_DIALOG& tab = Open();
    struct CASE {
        const char* motto;
        std::vector<std::string> rows;
    };
    // Carriage returns vanish and empty lines make no row, so "l1\r\n\r\nl2\r\n" gives two rows
    // and an empty motto gives none.
    for (const CASE& c : {CASE{"l1\r\n\r\nl2\r\n", {"l1", "l2"}}, CASE{"one line", {"one line"}},
                          CASE{"\nx\n\ny", {"x", "y"}}, CASE{"", {}}}) {
        tab.mottoList.SetMotto(c.motto);
        EXPECT_EQ(Paragraphs(tab.mottoList), c.rows) << c.motto;
    }
}

TEST_F(Squadrons, JoiningSendsTheIdWithAZeroFilledPasswordAndTheAnswerDecides) {
    Connect(5);
    UI::SQUADRONS_DIALOG& tab = Open();
    SelectName(tab, "Alpha");
    ASSERT_EQ(tab.Join(), 1);
    auto* join = dynamic_cast<UI::ENTER_PASSWORD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(join, nullptr);
    EXPECT_STREQ(join->header.text.c_str(), "T1542 \"Alpha\" ?");
    EXPECT_EQ(join->passwordEdit.visible, 0) << "an open squadron asks no password";
    EXPECT_TRUE(tabs.IsOnTop(LOBBY_TABS::kEnterPasswordDialog));
    EXPECT_EQ(join->Submit(), 1);
    ASSERT_EQ(SentWith(209).size(), 1u);
    // Message 209 has 21 bytes: the code, four of id and 16 of password. With no password the 16
    // stay zero, but they are sent all the same.
    BYTES expected(21, 0);
    expected[0] = 209;
    expected[1] = 1;
    EXPECT_EQ(SentWith(209)[0], expected);
    // Disabled while the answer is awaited, so the join cannot be sent twice.
    EXPECT_EQ(join->enabled, 0);

    // Refused: the refusal popup names the squadron; the join popup answers again.
    tabs.PasswordAnswer(0);
    auto* refusal = dynamic_cast<UI::ERROR_SQUADRON_DIALOG*>(UI::TopDialog());
    ASSERT_NE(refusal, nullptr);
    EXPECT_STREQ(refusal->squadronNameLine.text.c_str(), "T1543 \"Alpha\"");
    // The extra line is for locked squadrons; an open one has no password to be wrong.
    EXPECT_STREQ(refusal->infoLine.text.c_str(), "");
    EXPECT_EQ(join->enabled, 1);
    UI::CloseDialogsDownTo(0, refusal);

    // Accepted: the squadron is the own one and the popup goes.
    join->Submit();
    // The answer carries the id of the joined squadron, 1 for Alpha, while 0 means refused.
    tabs.PasswordAnswer(1);
    EXPECT_EQ(UI::TopDialog(), &tab);
    EXPECT_EQ(Table().ownName, "Alpha");
    EXPECT_STREQ(tab.ownSquadronName.text.c_str(), "Alpha");
    // Join shuts because the selected squadron is now the player's own.
    EXPECT_EQ(tab.joinButton.enabled, 0);
    EXPECT_EQ(tab.quitButton.enabled, 1);
}

TEST_F(Squadrons, ALockedJoinTakesFifteenCharactersEnterSubmitsAndALateAnswerStillCloses) {
    Connect(5);
    UI::SQUADRONS_DIALOG& tab = Open();
    SelectName(tab, "Bravo");
    tab.Join();
    auto* join = dynamic_cast<UI::ENTER_PASSWORD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(join, nullptr);
    ASSERT_EQ(join->passwordEdit.visible, 1);
    // 19 characters are typed and the last four are ignored.
    Type(join->passwordEdit, "0123456789abcdefXYZ");
    EXPECT_EQ(join->passwordEdit.Typed(), "0123456789abcde");
    // Key 13 is Enter, which submits just as the button does.
    EXPECT_EQ(join->passwordEdit.OnKeyDown(13, 0), 1);
    ASSERT_EQ(SentWith(209).size(), 1u);
    const BYTES sent = SentWith(209)[0];
    // The password fills bytes 5 to 19. Byte 20 stays zero, so even the longest password is ended.
    EXPECT_EQ(std::string(sent.begin() + 5, sent.begin() + 20), "0123456789abcde");
    EXPECT_EQ(sent[20], 0);
    EXPECT_EQ(join->passwordEdit.Typed(), "") << "emptied once sent";

    tabs.PasswordAnswer(0);
    auto* refusal = dynamic_cast<UI::ERROR_SQUADRON_DIALOG*>(UI::TopDialog());
    ASSERT_NE(refusal, nullptr);
    EXPECT_STREQ(refusal->infoLine.text.c_str(), "T1544");
    UI::CloseDialogsDownTo(0, refusal);

    // No answer in 10 s: the time-out's box; a late answer after it closed still joins.
    join->Submit();
    // One millisecond past the limit; the time-out is noticed in the next ProcessDialogs.
    host.gameTime += UI::SQUADRONS::kRequestWaitMs + 1;
    UI::ProcessDialogs();
    EXPECT_EQ(TopMessage(), "T1521");
    EXPECT_EQ(join->enabled, 1);
    EXPECT_FALSE(tabs.IsOnTop(LOBBY_TABS::kEnterPasswordDialog)) << "dropped while the box covers it";
    Answer(1);
    // The popup was enabled again by the time-out, yet an answer with Bravo's id still completes
    // the join.
    tabs.PasswordAnswer(2);
    EXPECT_EQ(UI::TopDialog(), &tab);
    EXPECT_EQ(Table().ownName, "Bravo");
}

TEST_F(Squadrons, OfflineJoinAndQuitChangeTheOwnSquadronAtOnce) {
    UI::SQUADRONS_DIALOG& tab = Open();
    SelectName(tab, "Charlie");
    tab.Join();
    auto* join = dynamic_cast<UI::ENTER_PASSWORD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->Submit(), 0);
    // Submit is called directly here, not through the popup's button, so the test closes the popup
    // itself.
    UI::CloseDialogsDownTo(0, join);
    EXPECT_EQ(Table().ownName, "Charlie");

    tab.Quit();
    auto* quit = dynamic_cast<UI::QUIT_SQUADRON_DIALOG*>(UI::TopDialog());
    ASSERT_NE(quit, nullptr);
    EXPECT_STREQ(quit->firstLine.text.c_str(), "T1546 \"Charlie\" ?");
    EXPECT_EQ(quit->Yes(), 0);
    // Yes clears the own name before the popup has closed, and the tab's buttons follow at once.
    EXPECT_EQ(Table().ownName, "");
    EXPECT_EQ(tab.quitButton.enabled, 0);
    EXPECT_EQ(tab.joinButton.enabled, 1);
    EXPECT_TRUE(library.sent.empty());
}

TEST_F(Squadrons, QuittingOnlineSendsTheLeaveAndEmptiesTheOwnNameWithoutWaiting) {
    Connect(5);
    UI::SQUADRONS_DIALOG& tab = Open(kTable, "Alpha");
    // The own id has to match "Alpha" in the table, so that quitting has an id to reset.
    UI::OwnSquadronId() = 1;
    tab.Quit();
    auto* quit = dynamic_cast<UI::QUIT_SQUADRON_DIALOG*>(UI::TopDialog());
    ASSERT_NE(quit, nullptr);
    quit->Yes();
    // Leaving uses the join message with id 0 and an empty password.
    BYTES leave(21, 0);
    leave[0] = 209;
    ASSERT_EQ(SentWith(209).size(), 1u);
    EXPECT_EQ(SentWith(209)[0], leave);
    // No answer has been sent, so the name is emptied by the request alone.
    EXPECT_EQ(Table().ownName, "");
    EXPECT_EQ(UI::OwnSquadronId(), 0u);
    EXPECT_STREQ(tab.ownSquadronName.text.c_str(), "");
}

TEST_F(Squadrons, APasswordChangeChecksTheRepetitionSendsOnceAndTellsTheRefusals) {
    Connect(5);
    UI::SQUADRONS_DIALOG& tab = Open();
    SelectName(tab, "Bravo");
    tab.ChangePassword();
    auto* popup = dynamic_cast<UI::CHANGE_PASSWORD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(popup->squadronNameText.text.c_str(), "\"Bravo\"");
    popup->oldPassword.SetText("old");
    popup->newPassword.SetText("new");
    // Differs from the new password only in the case of one letter, which has to count as a
    // mismatch.
    popup->repeatedPassword.SetText("New");
    EXPECT_EQ(popup->Submit(), 1);
    EXPECT_EQ(TopMessage(), "T1547\nT1548\nT1549\nT1550\nT1551");
    // The mismatch is found before anything goes out.
    EXPECT_TRUE(SentWith(216).empty());
    Answer(1);

    popup->repeatedPassword.SetText("new");
    EXPECT_EQ(popup->Submit(), 1);
    ASSERT_EQ(SentWith(216).size(), 1u);
    // The code 216, four bytes of id, then the old and the new password, each ended by a zero
    // byte.
    EXPECT_EQ(SentWith(216)[0], (BYTES{216, 2, 0, 0, 0, 'o', 'l', 'd', 0, 'n', 'e', 'w', 0}));
    EXPECT_EQ(popup->newPassword.Typed(), "") << "emptied once sent";
    EXPECT_EQ(popup->enabled, 0);

    struct CASE {
        int reason, text;
    };
    // Reason 9 is none of the four with a text of their own and gets 1556.
    for (const CASE& c : {CASE{1, 1552}, CASE{2, 1554}, CASE{3, 1553}, CASE{4, 1555}, CASE{9, 1556}})
        EXPECT_EQ(UI::PasswordRefusalText(c.reason), c.text) << c.reason;
    NET::EVENT_CANT_CHANGE_SQUADRON_PASSWORD refused{3};
    GAME::RECEIVER<NET::EVENT_CANT_CHANGE_SQUADRON_PASSWORD>::Send(refused);
    EXPECT_EQ(TopMessage(), "T1553");
    // A refusal opens the popup for another try instead of closing it.
    EXPECT_EQ(popup->enabled, 1);
    Answer(1);

    // An accepted empty password removes the lock and closes the popup.
    popup->Submit();
    // The fields were emptied by the earlier sending, so the password just submitted is empty.
    NET::EVENT_CHANGE_SQUADRON_PASSWORD accepted{1};
    GAME::RECEIVER<NET::EVENT_CHANGE_SQUADRON_PASSWORD>::Send(accepted);
    EXPECT_EQ(UI::TopDialog(), &tab);
    // Row 3 of the table is Bravo, locked until now.
    EXPECT_EQ(Table().table[3].locked, 0);
}

TEST_F(Squadrons, OfflineMembersAreThePlaceholdersInTextOrderAndTheOwnerCannotRemoveHimself) {
    UI::SQUADRONS_DIALOG& tab = Open();
    SelectName(tab, "Alpha");
    tab.DisplayMembers();
    auto* members = dynamic_cast<UI::DISPLAY_MEMBERS_SQUADRON_DIALOG*>(UI::TopDialog());
    ASSERT_NE(members, nullptr);
    ASSERT_EQ(members->membersList.Count(), 35);
    const std::vector<std::string> rows = Column(members->membersList, 0);
    // The order is by text and not by number, so "10" follows "1" at once and "9" comes last of
    // the 35.
    EXPECT_EQ(rows[0], "member member member member 1");
    EXPECT_EQ(rows[1], "member member member member 10");
    EXPECT_EQ(rows[34], "member member member member 9");
    EXPECT_STREQ(members->squadronNameText.text.c_str(), "\"Alpha\"");
    UI::CloseDialogsDownTo(0, members);

    tab.RemoveMembers();
    auto* remove = dynamic_cast<UI::LAST_REMOVE_MEMBERS_SQUADRON_DIALOG*>(UI::TopDialog());
    ASSERT_NE(remove, nullptr);
    // Hands over a short list in place of the placeholders, with the pilot's own name in it.
    remove->TakeMembers({"zed", "Me", "amy"});
    // Case is ignored in the sorting; a byte order would put "Me" first.
    EXPECT_EQ(Column(remove->membersList, 0), (std::vector<std::string>{"amy", "Me", "zed"}));
    EXPECT_EQ(remove->removeButton.enabled, 0) << "nothing selected";
    // Row 1 is "Me", the pilot name set in SetUp.
    remove->membersList.Select(1, 1);
    EXPECT_EQ(remove->removeButton.enabled, 0) << "his own name";
    remove->membersList.Select(2, 1);
    EXPECT_EQ(remove->removeButton.enabled, 1);

    // The question: No keeps the member, Yes removes it.
    remove->AskRemove();
    EXPECT_EQ(TopMessage(), "T1557");
    Answer(2);
    EXPECT_EQ(remove->membersList.Count(), 3);
    remove->AskRemove();
    Answer(1);
    EXPECT_EQ(Column(remove->membersList, 0), (std::vector<std::string>{"amy", "Me"}));
    // The removed member was the selected one, and the button must not stay open for a row that is
    // gone.
    EXPECT_EQ(remove->removeButton.enabled, 0);
}

TEST_F(Squadrons, OnlineMembersComeForThePopupsSquadronAndARemovalWaitsForItsAnswer) {
    Connect(5);
    UI::SQUADRONS_DIALOG& tab = Open();
    SelectName(tab, "Alpha");
    library.sent.clear();
    tab.RemoveMembers();
    ASSERT_EQ(SentWith(217).size(), 1u);
    // The code 217 and Alpha's id in four bytes.
    EXPECT_EQ(SentWith(217)[0], (BYTES{217, 1, 0, 0, 0}));
    auto* remove = dynamic_cast<UI::LAST_REMOVE_MEMBERS_SQUADRON_DIALOG*>(UI::TopDialog());
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->membersList.Count(), 0) << "nothing until the answer";
    // The removal popup answers to both names, so a member list can reach it by the one and a
    // removal's answer by the other.
    EXPECT_TRUE(tabs.IsOnTop(LOBBY_TABS::kDisplayMembersDialog));
    EXPECT_TRUE(tabs.IsOnTop(LOBBY_TABS::kLastRemoveMembersDialog));
    // Id 3 is not the popup's squadron, as when an answer to an earlier request comes in late.
    tabs.SquadronMembers(3, {"other"});
    EXPECT_EQ(remove->membersList.Count(), 0) << "another squadron's members are dropped";
    tabs.SquadronMembers(1, {"solo"});
    ASSERT_EQ(remove->membersList.Count(), 1);

    remove->membersList.Select(0, 1);
    ASSERT_EQ(remove->removeButton.enabled, 1);
    remove->AskRemove();
    Answer(1);
    ASSERT_EQ(SentWith(219).size(), 1u);
    // The code 219, the squadron's id and the member's name with its ending zero.
    EXPECT_EQ(SentWith(219)[0], (BYTES{219, 1, 0, 0, 0, 's', 'o', 'l', 'o', 0}));
    EXPECT_EQ(remove->enabled, 0);
    tabs.MemberRemovalAnswer(LOBBY_TABS::kLastRemoveMembersDialog, 0);
    EXPECT_EQ(TopMessage(), "T1649");
    // The row stays until the server agrees, unlike offline, where Yes removes it at once.
    EXPECT_EQ(remove->membersList.Count(), 1);
    Answer(1);

    // The last member removed leaves no selection and the button shut.
    remove->AskRemove();
    Answer(1);
    // The last argument is the server's verdict: 1 removes the row, while 0 above left it there.
    tabs.MemberRemovalAnswer(LOBBY_TABS::kLastRemoveMembersDialog, 1);
    EXPECT_EQ(remove->membersList.Count(), 0);
    EXPECT_EQ(remove->membersList.selected, -1);
    EXPECT_EQ(remove->removeButton.enabled, 0);
}

TEST_F(Squadrons, TheMottoTakes1020CharactersAndItsRefusalsHaveTheirOwnTexts) {
    Connect(5);
    UI::SQUADRONS_DIALOG& tab = Open();
    SelectName(tab, "Bravo");
    tab.ChangeMotto();
    auto* popup = dynamic_cast<UI::CHANGE_MOTTO_DIALOG*>(UI::TopDialog());
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(popup->squadronNameText.text.c_str(), "\"Bravo\"");
    EXPECT_EQ(popup->passwordEdit.visible, 1) << "a locked squadron asks its password";
    Type(popup->mottoEdit, std::string(1021, 'm'));
    // One character more than the limit was typed and the last one was ignored.
    EXPECT_EQ(popup->mottoEdit.CharCount(), 1020);

    // A motto that would not fit message 223 is refused before sending.
    popup->mottoEdit.text = std::string(2100, 'x').c_str();
    // Setting the text directly goes round the typing limit, so Submit has to check the length by
    // itself.
    EXPECT_EQ(popup->Submit(), 1);
    EXPECT_EQ(TopMessage(), "T1541");
    EXPECT_TRUE(SentWith(223).empty());
    Answer(1);

    popup->mottoEdit.text = "l1\nl2";
    popup->passwordEdit.SetText("pw");
    EXPECT_EQ(popup->Submit(), 1);
    ASSERT_EQ(SentWith(223).size(), 1u);
    // The code 223, the id, the password with its zero and then the motto with its own. The line
    // feed inside the motto is sent as it is.
    EXPECT_EQ(SentWith(223)[0], (BYTES{223, 2, 0, 0, 0, 'p', 'w', 0, 'l', '1', '\n', 'l', '2', 0}));

    struct CASE {
        int reason, text;
    };
    // Reason 0 is outside the four with their own texts and gets 1559. Reason 2 reads 1558 here
    // but 1554 for a password.
    for (const CASE& c : {CASE{1, 1552}, CASE{2, 1558}, CASE{3, 1553}, CASE{4, 1555}, CASE{0, 1559}})
        EXPECT_EQ(UI::MottoRefusalText(c.reason), c.text) << c.reason;
    NET::EVENT_CANT_CHANGE_SQUADRON_MOTTO refused{2};
    GAME::RECEIVER<NET::EVENT_CANT_CHANGE_SQUADRON_MOTTO>::Send(refused);
    EXPECT_EQ(TopMessage(), "T1558");
    // The typed motto must not reach the table before the server accepts it.
    EXPECT_EQ(Table().table[3].motto, "");
    Answer(1);

    // Accepted: stored, shown on the tab, and the popup closes at its next idle step.
    popup->Submit();
    NET::EVENT_CHANGE_SQUADRON_MOTTO accepted{1};
    GAME::RECEIVER<NET::EVENT_CHANGE_SQUADRON_MOTTO>::Send(accepted);
    EXPECT_EQ(Table().table[3].motto, "l1\nl2");
    EXPECT_EQ(Paragraphs(tab.mottoList), (std::vector<std::string>{"l1", "l2"}));
    // Runs the idle step in which the popup closes; until then it is still the top dialog.
    UI::ProcessDialogs();
    EXPECT_EQ(UI::TopDialog(), &tab);
}

TEST_F(Squadrons, ANewSquadronListDoesNotRedirectAnOpenPopup) {
    Connect(5);
    UI::SQUADRONS_DIALOG& tab = Open();
    SelectName(tab, "Alpha");
    tab.Join();
    auto* join = dynamic_cast<UI::ENTER_PASSWORD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(join, nullptr);
    // The list shrinks and reorders: "Alpha" is now another squadron's name.
    Table().table = {{"Alpha", "", "", 8, 5, 0}};
    UI::EVENT_LOBBY_TAKE_SQUADRONS taken;
    GAME::RECEIVER<UI::EVENT_LOBBY_TAKE_SQUADRONS>::Send(taken);
    // The popup remembers the id 1 it was opened for. The name "Alpha" still exists but now has id
    // 8, so nothing is sent and a message tells so.
    EXPECT_EQ(join->Submit(), 0);
    EXPECT_TRUE(SentWith(209).empty());
    EXPECT_EQ(TopMessage(), "T1545");
    UI::CloseDialogsDownTo(0, join);
    Answer(1);

    // The motto popup writes to its own squadron wherever the table moved it.
    Table().table = kTable;
    // The table was replaced behind the tab's back, so the list has to be filled again before a
    // name can be selected.
    tab.squadronsList.Refill(0);
    SelectName(tab, "Alpha");
    tab.ChangeMotto();
    auto* motto = dynamic_cast<UI::CHANGE_MOTTO_DIALOG*>(UI::TopDialog());
    ASSERT_NE(motto, nullptr);
    // Moves the first row to the end: Alpha goes from index 2 to 1, and Bravo now stands where
    // Alpha was. A popup that remembered the index would write to the wrong squadron.
    std::rotate(Table().table.begin(), Table().table.begin() + 1, Table().table.end());
    motto->mottoEdit.text = "ours";
    motto->Submit();
    NET::EVENT_CHANGE_SQUADRON_MOTTO accepted{1};
    GAME::RECEIVER<NET::EVENT_CHANGE_SQUADRON_MOTTO>::Send(accepted);
    EXPECT_EQ(UI::SQUADRONS::FindById(1)->motto, "ours");
    EXPECT_EQ(UI::SQUADRONS::FindById(3)->motto, "");
}

TEST_F(Squadrons, AListedSquadronIsAddedOnceAndAKnownOneOnlyTakesItsLock) {
    Connect(5);
    UI::SQUADRONS_DIALOG& tab = Open();
    tabs.SquadronListed(12, "Delta", "tag", true);
    // Id 1 is already in the table, so the count grows by Delta alone, from 4 to 5, and Alpha just
    // becomes locked.
    tabs.SquadronListed(1, "Alpha", "", true);
    ASSERT_EQ(Table().table.size(), 5u);
    EXPECT_EQ(Table().table[4].name, "Delta");
    EXPECT_EQ(Table().table[4].ownerIndex, 12);
    EXPECT_EQ(Table().table[4].locked, 1);
    EXPECT_EQ(UI::SQUADRONS::FindById(1)->locked, 1);
    EXPECT_EQ(Column(tab.squadronsList, 1).back(), "Delta");
}

// A refused squadron: its texts in a message box; the text asking for a
// reason keeps its blank when the server names none.
TEST_F(Squadrons, ARefusedSquadronShowsItsTextsInAMessageBox) {
    struct CASE {
        int first, second;
        const char* shown;
    };
    // A second text is joined on with a blank, and -1 means that there is none. Text 1643 keeps
    // that blank even when alone, while 1647 and 1648 do not.
    for (const CASE& c : {CASE{1648, -1, "T1648"}, CASE{1643, 1645, "T1643 T1645"}, CASE{1643, -1, "T1643 "},
                          CASE{1647, -1, "T1647"}}) {
        tabs.SquadronRefused(c.first, c.second);
        EXPECT_EQ(TopMessage(), c.shown) << c.first << " " << c.second;
        Answer(0);
        // No tab was opened here, so closing the box leaves the stack empty.
        EXPECT_EQ(UI::TopDialog(), nullptr);
    }
}

// Online over the game client and the test session server: the server's
// squadron list fills the tab, a join goes out as 209 and the answer makes
// the squadron the player's own.
TEST(SquadronsOnline, TheServersListAndJoinAnswerReachTheTab) {
    ASSERT_GE(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    GAME::FreeGameTexts();
    GAME::LoadGameTexts();
    UI_TESTING::UseNumberedTexts();
    UI_TESTING::RECORDING_HOST host;
    UI::OwnSquadronId() = 0;
    {
        // The block ends the session and takes back the tabs interface before the texts and the
        // data are released below.
        UI_TESTING::ONLINE_SESSION online;
        ASSERT_TRUE(online.Started());
        LOBBY::PROGRAM_LOBBY_TABS tabs;
        GAME_TESTING::SCOPED_INTERFACE<LOBBY_TABS> program{tabs};
        // Each squadron in the list is a four-byte id, a four-byte owner index, two texts ended by
        // zero and a lock byte. Here that is Echo with id 4 and open, then Fox with id 6 and
        // locked, both with an empty second text.
        online.Answer(206, [](const BYTES&) {
            return std::vector<BYTES>{{206, 4, 0, 0, 0, 5, 0, 0, 0, 'E', 'c', 'h', 'o', 0, 0,
                                       0,   6, 0, 0, 0, 7, 0, 0, 0, 'F', 'o', 'x', 0,   0, 1}};
        });
        // Accepts any join by sending the requested id back.
        online.Answer(209, [](const BYTES& message) {
            return std::vector<BYTES>{{209, message[1], message[2], message[3], message[4]}};
        });
        UI::CreateLobbyInitPars();  // connected: asks the list (206)
        auto* tab = new UI::SQUADRONS_DIALOG();
        // The answer arrives over the connection, so messages are pumped until both rows are
        // there.
        EXPECT_TRUE(online.PumpUntil([&] { return tab->squadronsList.Count() == 2; }));
        const int fox = tab->squadronsList.FindElemByText("Fox", 1);
        EXPECT_EQ(fox, 1);
        tab->squadronsList.Select(fox, 1);
        tab->Join();
        auto* join = dynamic_cast<UI::ENTER_PASSWORD_DIALOG*>(UI::TopDialog());
        EXPECT_NE(join, nullptr);
        // A missing popup skips this part only, so the dialogs and the lobby state are still taken
        // down below.
        if (join != nullptr) {
            join->passwordEdit.SetText("pw");
            join->Submit();
            // The popup closes once the answer has come in, which leaves the tab on top.
            EXPECT_TRUE(online.PumpUntil([&] { return UI::TopDialog() == tab; }));
            ASSERT_EQ(online.SentWith(209).size(), 1u);
            // The byte after the code is the lowest of the id, 6 for Fox.
            EXPECT_EQ(online.SentWith(209)[0][1], 6);
            EXPECT_EQ(UI::LobbyInitPars()->squadrons.ownName, "Fox");
            EXPECT_STREQ(tab->ownSquadronName.text.c_str(), "Fox");
        }
        // The dialogs use the lobby state, so they are closed before it is destroyed.
        UI::CloseAllDialogs();
        UI::DestroyLobbyInitPars();
    }
    UI::OwnSquadronId() = 0;
    GAME::FreeGameTexts();
    GAME::RFILE_SYSTEM::UnmountAll();
}

}  // namespace
