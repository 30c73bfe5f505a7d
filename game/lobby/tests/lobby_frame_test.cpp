/*
 * Exercises the frame that the lobby tabs share: chat and player lists, the buttons that swap
 * tabs, the ways out by Back, Escape or a ban, and the return after a video restart. Input arrives
 * as simulated mouse and key events, as direct calls on a dialog or as events sent to receivers,
 * while a fake network library records what the client sends. The dialog stack, screen session,
 * client, command table and start options are global, so the fixture resets them after each test.
 * A click that swaps tabs closes the old dialog, so pointers to a tab must be fetched again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include <typeindex>
#include "base/command_table.h"
#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "lobby/frame/lobby_dialog.h"
#include "lobby/frame/pref_lb_dialog.h"
#include "lobby/lists/films_dialog.h"
#include "lobby/lobby_screens.h"
#include "lobby/lobby_tabs.h"
#include "lobby/news/news_dialog.h"
#include "lobby/state/lobby_state.h"
#include "net/client/arena_events.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "preferences/video_restart.h"
#include "prefs/start_options.h"
#include "ui/boxes/exit_game_dialog.h"
#include "ui/screen_session.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

class LobbyFrame : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests compare against real game texts, which LoadGameTexts can read only once an
        // archive is mounted. If none is found, the fatal failure keeps the test body from
        // running.
        ASSERT_GE(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
        UI::ResetScreenSession();
        // Counted before the lobby state is created, so that definitions held by that state are
        // not in the baseline. The Back test expects to return to exactly this number.
        aliveAtStart = GAME_DEF::AliveCount();
        UI::CreateLobbyInitPars();
    }
    void TearDown() override {
        // Dialogs close first, while the lobby state, client and texts they work with still exist;
        // the archives go last.
        UI::CloseAllDialogs();
        UI::DestroyLobbyInitPars();
        SetCurrentGameDef(nullptr);
        NET::VNET::StopClient();
        // The table is a local of the test that sets it, so this global pointer must not be left
        // for the next test.
        LOBBY::SetLobbyCommandTable(nullptr);
        StartOptions().quickStart = 0;
        UI::ResetScreenSession();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    // Connected as "Me", with the privilege flag of the lobby record.
    NET::VNET& Connect(bool privileged) {
        NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
        client->Arena().pilotName = "Me";
        // The first byte is the message code and byte 9 the privilege flag; the bytes not set here
        // are zero.
        std::uint8_t record[13] = {218};
        record[9] = privileged ? 1 : 0;
        client->StoreLobbyRecord(record, 13);
        // Drops whatever connecting sent, so SentCodes shows only what the test itself causes.
        library.sent.clear();
        return *client;
    }
    // The game messages sent, by their first byte.
    std::string SentCodes() const { return library.Codes(); }
    // A left click at the control's centre.
    void Click(const UI::CONTROL& control) {
        // Control coordinates are relative to their dialog: with the dialog at 100 and a control
        // from 20 to 60, the mouse goes to 140. The control must belong to the top dialog. Its
        // position is read before any event is processed, since a tab button's click can destroy
        // the dialog that holds it.
        const UI::DIALOG* dialog = UI::TopDialog();
        host.MoveMouse(dialog->left + (control.left + control.right) / 2,
                       dialog->top + (control.top + control.bottom) / 2);
        host.Key(250, 1);
        // Press and release are processed in separate rounds, so the dialog sees the button go
        // down and then up.
        UI::ProcessDialogs();
        host.Key(250, 0);
        UI::ProcessDialogs();
    }
    // A one-row line as the chat list wraps it: the paragraph's indent, blanks joined.
    static std::string Wrapped(const std::string& line) {
        // Starting with blanks means that row is never empty, so back() is valid, and that leading
        // blanks of the line are swallowed. "Bob:  hi" becomes three blanks followed by "Bob: hi".
        std::string row = "   ";
        for (char c : line)
            if (c != ' ' || row.back() != ' ')
                row += c;
        return row;
    }
    static std::string Row(const UI::LOBBY_DIALOG& tab, int index) {
        return tab.chatList.elements[index].texts[0].c_str();
    }

    int aliveAtStart = 0;
    GAME_DEF_TESTING::DEFINITION_WORLD world;
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> terrainScope{terrains};
    UI_TESTING::RECORDING_HOST host;
    // The client is started on this object, so it must be stopped before this is destroyed;
    // TearDown does that, as it runs before the members go.
    NET_TESTING::FAKE_LIBRARY library;
};

TEST_F(LobbyFrame, ChatLinesNameTheirSenderInTheSendersColour) {
    auto* tab = new UI::LOBBY_DIALOG();
    // Drops the rows the tab opened with, so that the counts below start from zero.
    tab->chatList.Clear();
    // The name that marks a line as the player's own while offline. Own lines use colour 14, other
    // senders 15 and notices without a sender 10. The string is kept in a variable because the
    // table below holds a pointer into it.
    const std::string own = GAME::GameText(1535);
    const struct {
        const char* sender;
        const char* text;
        std::string row;
        int colour;
    } lines[] = {{"Bob", "hi", "Bob:  hi", 15},
                 {"", "Ann joined", "Ann joined", 10},
                 {own.c_str(), "yo", own + ":  yo", 14}};
    for (const auto& c : lines) {
        EXPECT_EQ(UI::LOBBY_DIALOG::ChatLine(c.sender, c.text), c.row);
        tab->AddLine(c.text, 0, c.sender);
        const int last = tab->chatList.Count() - 1;
        EXPECT_EQ(Row(*tab, last), Wrapped(c.row));
        EXPECT_EQ(tab->chatList.elements[last].textColour, c.colour) << c.row;
    }
    // An empty text adds no row, so the three lines from the loop remain.
    tab->AddLine("", 1, "Bob");
    EXPECT_EQ(tab->chatList.Count(), 3);

    // Goes on adding after the list is full: it must stop at kMostRows, keep the newest line in
    // the last row and scroll to it.
    for (int i = 0; i < 300; ++i) tab->AddLine("line " + std::to_string(i), 1, "Bob");
    EXPECT_EQ(tab->chatList.Count(), UI::LOBBY_DIALOG::kMostRows);
    EXPECT_EQ(Row(*tab, UI::LOBBY_DIALOG::kMostRows - 1), Wrapped("Bob: line 299"));
    EXPECT_TRUE(tab->chatList.IsElemOnScreen(UI::LOBBY_DIALOG::kMostRows - 1));
}

TEST_F(LobbyFrame, OfflineTheChatAndSquadronsTabsAreShutAndLinesStayHere) {
    UI::LobbyInitPars()->messages.Reset();
    UI::LobbyInitPars()->messages.AddPlayer("zed", 0);
    UI::LobbyInitPars()->messages.AddPlayer("Amy", 0);
    // The 2 puts Max ahead of the players added with 0; within a group, names are sorted.
    UI::LobbyInitPars()->messages.AddPlayer("Max", 2);
    auto* tab = new UI::LOBBY_DIALOG();
    EXPECT_EQ(tab->lobbyButton.enabled, 0);
    EXPECT_EQ(tab->squadronsButton.enabled, 0);
    EXPECT_EQ(tab->newsButton.enabled, 1);
    ASSERT_EQ(tab->playersList.Count(), 3);
    const char* order[] = {"Max", "Amy", "zed"};
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(tab->playersList.elements[i].texts[0].c_str(), order[i]);
    // Entering takes the sorted place and tells its notice; leaving removes the row.
    const struct {
        // The fields are the name, whether the player enters, whether they belong to the leading
        // group, and the notice. bea lands before Max although a capital M precedes a small b in
        // character order, so the sort ignores case. Bob, outside that group, goes between Amy and
        // zed.
        UI::EVENT_CHAT_CHANGE_LOBBY_PLAYER change;
        const char* players;
    } changes[] = {{{"bea", true, true, "bea entered"}, "bea Max Amy zed "},
                   {{"Bob", true, false, ""}, "bea Max Amy Bob zed "},
                   {{"Max", false, false, "Max left"}, "bea Amy Bob zed "}};
    for (auto c : changes) {
        GAME::RECEIVER<UI::EVENT_CHAT_CHANGE_LOBBY_PLAYER>::Send(c.change);
        std::string listed;
        for (int i = 0; i < tab->playersList.Count(); ++i)
            listed += std::string(tab->playersList.elements[i].texts[0].c_str()) + " ";
        EXPECT_EQ(listed, c.players);
    }
    EXPECT_EQ(Row(*tab, tab->chatList.Count() - 1), Wrapped("Max left"));
    EXPECT_EQ(tab->chatList.elements[tab->chatList.Count() - 1].textColour, 10);

    const int rows = tab->chatList.Count();
    tab->editMessage.SetText("");
    // Enter on an empty line adds nothing and leaves the focus in the edit field.
    tab->editMessage.OnKeyDown(13, 0);
    EXPECT_EQ(tab->chatList.Count(), rows);
    EXPECT_EQ(tab->focused, &tab->editMessage);

    tab->editMessage.SetText("hello");
    tab->SendEdited();
    // With no server to send it back, the line appears at once under the player's own name. It is
    // also stored in the lobby state, which exists apart from the tab, and the edit field is
    // emptied.
    EXPECT_EQ(Row(*tab, tab->chatList.Count() - 1), Wrapped(std::string(GAME::GameText(1535)) + ": hello"));
    EXPECT_EQ(UI::LobbyInitPars()->messages.chat.back().text, "hello");
    EXPECT_STREQ(tab->editMessage.text.c_str(), "");
}

TEST_F(LobbyFrame, ConnectedLinesGoToTheServerUnlessAnAdministratorsCommandTakesThem) {
    // Counts its runs, which tells a command carried out here from a line merely sent as chat.
    struct KICK : GAME::CHAT_COMMAND {
        KICK() : CHAT_COMMAND("kick") {}
        void Run(const char*) override { ++runs; }
        int runs = 0;
    } kick;
    GAME::COMMAND_TABLE table;
    table.Add(&kick);
    LOBBY::SetLobbyCommandTable(&table);

    Connect(false);
    auto* tab = new UI::LOBBY_DIALOG();
    EXPECT_EQ(tab->lobbyButton.enabled, 0) << "its own tab";
    EXPECT_EQ(tab->squadronsButton.enabled, 1);
    const int rows = tab->chatList.Count();
    // Without the privilege flag, a command line is ordinary chat: one message with code 205 goes
    // out and the command does not run.
    tab->SendMessage("##kick x");
    EXPECT_EQ(SentCodes(), "205 ");
    EXPECT_EQ(kick.runs, 0);
    EXPECT_EQ(tab->chatList.Count(), rows) << "shown when the server sends it back";
    // Stands in for the server's reply. The sender equals the pilot name set in Connect, so the
    // row gets the colour of the player's own lines.
    NET::EVENT_LOBBY_CHAT_MESSAGE echo{"Me", "##kick x"};
    GAME::RECEIVER<NET::EVENT_LOBBY_CHAT_MESSAGE>::Send(echo);
    EXPECT_EQ(Row(*tab, tab->chatList.Count() - 1), Wrapped("Me: ##kick x"));
    EXPECT_EQ(tab->chatList.elements[tab->chatList.Count() - 1].textColour, 14);
    UI::CloseAllDialogs();
    // The second half needs a client whose lobby record carries the privilege flag, so both tab
    // and client are started anew.
    NET::VNET::StopClient();

    Connect(true);
    tab = new UI::LOBBY_DIALOG();
    tab->SendMessage("##kick x");
    // A command that is taken sends nothing, so no echo will come and the tab shows the line
    // itself.
    EXPECT_EQ(SentCodes(), "");
    EXPECT_EQ(kick.runs, 1);
    EXPECT_EQ(Row(*tab, tab->chatList.Count() - 1), Wrapped("Me: ##kick x"));
    // No such command is in the table, so the line goes to the server as chat even from a
    // privileged player.
    tab->SendMessage("##nothing");
    EXPECT_EQ(SentCodes(), "205 ");
    table.Remove(&kick);
}

TEST_F(LobbyFrame, EscapeAsksToQuitAndNoKeepsTheTab) {
    auto* tab = new UI::LOBBY_DIALOG();
    host.Char(27);
    UI::ProcessDialogs();
    auto* box = dynamic_cast<UI::EXIT_GAME_DIALOG*>(UI::TopDialog());
    ASSERT_NE(box, nullptr);
    Click(box->noButton);
    // The same pointer shows that the tab stayed open beneath the question and was not built
    // again.
    EXPECT_EQ(UI::TopDialog(), tab);
}

// Every tab is a lobby frame: a ban closes it and whatever lies over it and
// takes the player back to the chooser.
TEST_F(LobbyFrame, ABanClosesTheLobbyAndGoesBackToTheChooser) {
    Connect(false);
    new UI::LOBBY_DIALOG();
    host.Char(27);
    UI::ProcessDialogs();
    // Checked fatally because the ban is meant to meet two open dialogs; with one, the closing of
    // an overlay would go untested.
    ASSERT_EQ(UI::DialogStack().Count(), 2) << "the quit question over the tab";
    NET::EVENT_BANNED_PLAYER ban{90};
    GAME::RECEIVER<NET::EVENT_BANNED_PLAYER>::Send(ban);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 2);
}

TEST_F(LobbyFrame, TabButtonsSwapTheTabAndBackLeavesForTheChooser) {
    Connect(false);
    new UI::LOBBY_DIALOG();
    Click(static_cast<UI::ZAK2_DIALOG*>(UI::TopDialog())->newsButton);
    // The new tab replaces the old one; tabs are not stacked on each other.
    ASSERT_EQ(UI::DialogStack().Count(), 1);
    auto* news = static_cast<UI::ZAK2_DIALOG*>(UI::TopDialog());
    EXPECT_STREQ(news->name.c_str(), "NEWS_DIALOG");
    EXPECT_EQ(news->newsButton.enabled, 0);
    // What the game client asks of the tabs: the frame and the news on top.
    LOBBY::PROGRAM_LOBBY_TABS tabs;
    // The frame counts as on top for whichever tab is open, while kNewsDialog holds only for the
    // news tab, as the checks after the next click show.
    EXPECT_TRUE(tabs.IsOnTop(LOBBY_TABS::kLobbyTabFrame));
    EXPECT_TRUE(tabs.IsOnTop(LOBBY_TABS::kNewsDialog));
    EXPECT_FALSE(tabs.IsOnTop(LOBBY_TABS::kCreateSquadronDialog));
    Click(news->lobbyButton);
    EXPECT_TRUE(tabs.IsOnTop(LOBBY_TABS::kLobbyTabFrame));
    EXPECT_FALSE(tabs.IsOnTop(LOBBY_TABS::kNewsDialog));
    Click(static_cast<UI::ZAK2_DIALOG*>(UI::TopDialog())->newsButton);
    // The earlier news pointer went with its dialog when the lobby button was clicked, so it is
    // fetched again for the Back click.
    news = static_cast<UI::ZAK2_DIALOG*>(UI::TopDialog());

    // These three start out opposite to what Back must leave: quick start goes from 1 to 0, the
    // arena list request from 0 to 1, and the current definition is released.
    StartOptions().quickStart = 1;
    UI::ScreenSession().arenaListRequestPending = 0;
    SetCurrentGameDef(GAME_DEF_TESTING::ReadLines({"[Main]", "Name = Current"}));
    Click(news->backButton);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(StartOptions().quickStart, 0);
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 2);
    EXPECT_EQ(UI::ScreenSession().arenaListRequestPending, 1);
    EXPECT_EQ(UI::LobbyInitPars(), nullptr);
    EXPECT_EQ(CurrentGameDef(), nullptr);
    EXPECT_EQ(GAME_DEF::AliveCount(), aliveAtStart) << "the state's and the current definitions freed";
}

TEST_F(LobbyFrame, PreferencesOpensTheLobbyPlacementsDialogOnThePageShownLast) {
    // The remembered page is global and kept per placement. Both are emptied so that the first
    // opening shows the default page and the arena check below means something.
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::ARENA).reset();
    new UI::NEWS_DIALOG();
    Click(static_cast<UI::ZAK2_DIALOG*>(UI::TopDialog())->preferencesButton);
    ASSERT_EQ(UI::DialogStack().Count(), 1);
    auto* prefs = dynamic_cast<UI::PREF_LB_DIALOG*>(UI::TopDialog());
    ASSERT_NE(prefs, nullptr);
    EXPECT_STREQ(prefs->name.c_str(), "PREF_LB_DIALOG");
    EXPECT_EQ(prefs->preferencesButton.pressed, 1);
    EXPECT_EQ(prefs->preferencesButton.enabled, 0) << "cannot be pressed again while open";
    EXPECT_EQ(prefs->audio.hidden, 0) << "the first opening shows Audio";
    EXPECT_EQ(prefs->keys.hidden, 1);

    Click(prefs->tabs.KeysTabTYPE);
    EXPECT_EQ(prefs->keys.hidden, 0);
    EXPECT_EQ(prefs->audio.hidden, 1);
    Click(prefs->newsButton);
    ASSERT_NE(dynamic_cast<UI::NEWS_DIALOG*>(UI::TopDialog()), nullptr) << "the dialog let itself close";
    Click(static_cast<UI::ZAK2_DIALOG*>(UI::TopDialog())->preferencesButton);
    // A new dialog: the earlier one closed when News was clicked, so the Keys page can only come
    // from the remembered value.
    prefs = dynamic_cast<UI::PREF_LB_DIALOG*>(UI::TopDialog());
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->keys.hidden, 0) << "reopened on the page shown last";
    EXPECT_FALSE(UI::PrefRememberedPage(UI::PREF_PLACEMENT::ARENA).has_value()) << "the arena keeps its own";
    UI::CloseAllDialogs();
    // TearDown does not touch this value, so it is emptied here for the tests that follow.
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
}

// After a video restart the lobby brings back what the restart type names:
// a tab, the preferences on the page shown last, or a screen request.
TEST_F(LobbyFrame, TheVideoRestartRestoresTheRememberedTabOrRequest) {
    struct CASE {
        int type;
        const char* dialog;  // null: none
        // The exit code expected after the restore; 0 asks for no change of screen.
        int request;
    };
    // Type 6 brings back nothing and makes no request, and 7 and 8 only make a request. The
    // unknown type 42 falls back to the preferences, just as 0 does.
    const CASE cases[] = {
        {0, "PREF_LB_DIALOG", 0}, {1, "NEWS", 0},  {5, "FILMS", 0},           {6, nullptr, 0},
        {7, nullptr, 2},          {8, nullptr, 1}, {42, "PREF_LB_DIALOG", 0},
    };
    LOBBY::PROGRAM_LOBBY_SCREENS screens;
    // The page is remembered by its C++ type. Video is not the default page, so seeing it proves
    // that the value was used.
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY) = std::type_index(typeid(UI::PREF_VIDEO));
    for (const CASE& c : cases) {
        // No case expects 4, so each check shows that the restore overwrote the code.
        UI::ScreenSession().screenExitCode = 4;
        UI::VideoRestartState(UI::PREF_PLACEMENT::LOBBY).restartType = c.type;
        screens.RestoreLobbyAfterVideoRestart();
        if (c.dialog == nullptr) {
            EXPECT_FALSE(UI::IsDialogOpen()) << c.type;
        } else if (std::string(c.dialog) == "PREF_LB_DIALOG") {
            auto* prefs = dynamic_cast<UI::PREF_LB_DIALOG*>(UI::TopDialog());
            ASSERT_NE(prefs, nullptr) << c.type;
            EXPECT_EQ(prefs->video.hidden, 0) << "on the video page";
            // VideoRestartTypeOf works the other way round, from the open dialog to its type. The
            // preferences give 0 even when they were opened by type 42.
            EXPECT_EQ(screens.VideoRestartTypeOf(*prefs), 0);
        } else if (std::string(c.dialog) == "NEWS") {
            ASSERT_NE(dynamic_cast<UI::NEWS_DIALOG*>(UI::TopDialog()), nullptr);
            EXPECT_EQ(screens.VideoRestartTypeOf(*UI::TopDialog()), 1);
        } else {
            ASSERT_NE(dynamic_cast<UI::FILMS_DIALOG*>(UI::TopDialog()), nullptr);
            EXPECT_EQ(screens.VideoRestartTypeOf(*UI::TopDialog()), 5);
        }
        EXPECT_EQ(UI::ScreenSession().screenExitCode, c.request) << c.type;
        UI::CloseAllDialogs();
    }
    UI::DIALOG* other = new UI::DIALOG("OTHER");
    // A dialog that is none of the known tabs gives 6, the type that restores nothing.
    EXPECT_EQ(screens.VideoRestartTypeOf(*other), 6);
    UI::CloseAllDialogs();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
    // The restart state is global and not reset by TearDown, so the type left by the last case is
    // cleared here.
    UI::VideoRestartState(UI::PREF_PLACEMENT::LOBBY) = UI::VIDEO_RESTART_STATE();
}

}  // namespace
