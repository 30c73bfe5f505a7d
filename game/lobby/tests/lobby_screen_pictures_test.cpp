// The lobby's screens as the player sees them, drawn headless on OpenGL
// and compared with their goldens, each walked through by the input
// script: the pilot chooser with three names (type, create, select, rename
// in the rename box, delete with its question, play) and the lobby chat tab
// with lines of three senders and a notice (every tab button, the edit box
// and SEND, back); the Arenas tab with two groups, its icons, a camp panel
// and missions (each row, the start-on-Arenas check box, SHOW_PILOTS, PLAY),
// the pilots list and the password prompt (type, OK, Cancel); the Squadrons
// tab with its lock pictures and motto (each row, JOIN with the password
// popup, QUIT's question, the password, motto, members and remove popups);
// the News tab with the server's news and a tip (PRINT, then the Films
// button), and the Films tab with three films (each row, DELETE answered
// No, PLAY).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstring>
#include <typeindex>
#include "base/testing/scoped_interface.h"
#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "core/runtime/settings.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/message_dialog.h"
#include "film/player/film_key_table.h"
#include "lobby/chooser/choose_player_dialog.h"
#include "lobby/chooser/edit_pilot_name_dialog.h"
#include "lobby/frame/lobby_dialog.h"
#include "lobby/frame/pref_lb_dialog.h"
#include "lobby/lists/arena_dialog.h"
#include "lobby/lists/arena_info.h"
#include "lobby/lists/arena_password_dialog.h"
#include "lobby/lists/display_members_arena_dialog.h"
#include "lobby/lists/films_dialog.h"
#include "lobby/lobby_screens.h"
#include "lobby/lobby_tabs.h"
#include "lobby/news/news_dialog.h"
#include "lobby/squadrons/change_motto_dialog.h"
#include "lobby/squadrons/change_password_dialog.h"
#include "lobby/squadrons/squadron_join_dialogs.h"
#include "lobby/squadrons/squadron_members_dialogs.h"
#include "lobby/squadrons/squadrons_dialog.h"
#include "lobby/state/lobby_state.h"
#include "lobby/tests/test_films.h"
#include "mission/records/game_pilot_records.h"
#include "net/client/game_client.h"
#include "net/testing/fake_hooks.h"
#include "net/testing/fake_library.h"
#include "platform/devices/key_map.h"
#include "platform/testing/recording_printer.h"
#include "preferences/key_definition_popup.h"
#include "preferences/keys_leave_check.h"
#include "preferences/scheme_popups.h"
#include "preferences/testing/fixed_pref_devices.h"
#include "preferences/video_popups.h"
#include "prefs/game_config.h"
#include "sound/sound_sources.h"
#include "testing/fresh_process.h"
#include "testing/scratch_folder.h"
#include "ui/screen_session.h"
#include "ui/testing/screen_fixture.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

// The renderer's frames stop reaching the read-back once a screen test of the
// same process has ended: each runs alone.
OXLIN_FRESH_PROCESS("LobbyScreenPictures.*");

// Each test fills the lobby state or the config first, then creates a dialog with new. The dialog
// becomes the top of the dialog stack, and the test never deletes it. Clicks and typed text go
// through the fixture's helpers to whatever dialog is on top, so a test fetches and checks the top
// dialog after each step that may open or close one. The server's side is played by calling the
// lobby's receivers directly, while the fake library keeps what the client sends.
class LobbyScreenPictures : public UI_TESTING::SCREEN_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        // GTEST_SKIP in the base SetUp returns only from that function, so the skip has to be
        // tested here again before anything else is prepared.
        if (IsSkipped())
            return;
        UsePictureGoldens(OXLIN_LOBBY_GOLDENS, OXLIN_LOBBY_GOLDEN_FAILURES);
        GameConfig().SetPilotName("");
    }
    // Undoes the process-wide state that the tests touch: settings, tips, lobby state, current
    // definition, client and pilot name. The client was started over the library member, so it is
    // stopped here, while the fixture's members are still alive; googletest destroys them only
    // after TearDown.
    void TearDown() override {
        SCREEN_FIXTURE::TearDown();
        CORE::SetSetting("writefolder", "");
        UI::TIP::ForgetTipList();
        GameConfig().lobbyTips[0] = '\0';
        UI::DestroyLobbyInitPars();
        SetCurrentGameDef(nullptr);
        NET::VNET::StopClient();
        GameConfig().SetPilotName("");
    }
    // A click at the centre of a control of the top dialog.
    void Click(const UI::CONTROL& control) {
        // Control coordinates are relative to their dialog, so the dialog's origin is added. With
        // a dialog at left 100 and a control from 20 to 60, the click falls at 100 + 40 = 140. The
        // control must belong to the dialog that is on top at this moment, or the point is
        // computed from the wrong origin.
        const UI::DIALOG* dialog = UI::TopDialog();
        ClickAt(dialog->left + (control.left + control.right) / 2,
                dialog->top + (control.top + control.bottom) / 2);
    }
    // A click on a row of a list of the top dialog.
    void ClickRow(const UI::LIST_BOX& list, int row) {
        // Rows count from 0 at the top edge of the list, and no scroll position is taken into
        // account, so the row must be in view on an unscrolled list. With top 50 and a row height
        // of 20, row 2 is clicked at 50 + 40 + 10 = 100 below the dialog's top, the middle of the
        // row.
        const UI::DIALOG* dialog = UI::TopDialog();
        ClickAt(dialog->left + (list.left + list.right) / 2,
                dialog->top + list.top + row * list.rowHeight + list.rowHeight / 2);
    }
    // The store over the folder with the film's keys saved as "Pilots" (the
    // film's first command gaining a chord when one is given), and the
    // lobby's dialog on its keys page showing the film context.
    UI::PREF_LB_DIALOG* OpenFilmKeys(std::uint32_t extraChord) {
        namespace KL = GAME::KEYBOARD_LAYOUT;
        // The order matters: the store is emptied, receives the film's commands, and only then is
        // initialised over the scratch folder, with the trailing slash that Path() is given here.
        // The chord is added to the live layout before the save, so the saved scheme already
        // contains it and the page starts without unsaved changes.
        KL::ResetStore();
        FILM::HandFilmKeysToStore();
        KL::Init(folder.Path() + "/");
        // Zero stands for no extra chord; other values go to the first command of the film
        // context.
        if (extraChord != 0)
            KL::AddKey(KL::LiveLayout(KL::kFilmContext), KL::ContextDefs(KL::kFilmContext)[0].id, extraChord);
        EXPECT_EQ(KL::SaveSchemeAs("Pilots"), 1);
        // The context and its category are read from the config by the page, so they are set
        // before the dialog is created.
        GameConfig().keyLayoutContext = KL::kFilmContext;
        GameConfig().KeyCategory(KL::kFilmContext) = 0;
        // With no remembered page the dialog opens on Audio, which makes the click on the Keys tab
        // below a real page change.
        UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
        auto* prefs = new UI::PREF_LB_DIALOG();
        Click(prefs->tabs.KeysTabTYPE);
        return prefs;
    }
    // Builds one script line per character, numbered from 0: "hi" becomes "0 char 104" and "1 char
    // 105". The characters go to whichever control has the focus. The ASSERT inside returns only
    // from this helper, so after a failed walk the calling test still goes on.
    void Type(const std::string& text) {
        std::string script;
        // The cast to unsigned char keeps bytes above 127 positive; a signed char would print a
        // negative code into the script.
        for (std::size_t i = 0; i < text.size(); ++i)
            script +=
                std::to_string(i) + " char " + std::to_string(static_cast<unsigned char>(text[i])) + "\n";
        ASSERT_TRUE(Walk(script));
    }

    TESTING::SCRATCH_FOLDER folder{"chooser-pictures"};
    // Both the file path and the current pilot's name are given as functions, so a later
    // SetPilotName is seen without rebuilding the records. The path function uses folder, which is
    // declared earlier and therefore outlives the records.
    GAME_PILOT_RECORDS records{[this] { return folder.Path() + "/pilots.cnf"; },
                               [] { return std::string(GameConfig().pilotName); }};
    // Must follow records: members are destroyed in reverse order, so the registration as
    // PILOT_RECORDS ends before the object it refers to does. The terrain pair below keeps the
    // same order.
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> recordsScope{records};
    // The chat tab's: the offline arenas' definitions and the connection.
    GAME_DEF_TESTING::DEFINITION_WORLD world;
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> terrainScope{terrains};
    NET_TESTING::FAKE_HOOKS hooks;
    // Records outgoing messages in sent. Tests clear it just before the click they examine, so
    // that sent[0] is that click's message.
    NET_TESTING::FAKE_LIBRARY library;
};

TEST_F(LobbyScreenPictures, TheChooserCreatesRenamesDeletesAndPlays) {
    for (const char* name : {"Ace", "Bob", "Cat"}) records.AddPilot(name);
    // Set before the chooser is created, so the dialog starts with a current pilot who is in the
    // list.
    GameConfig().SetPilotName("Bob");
    auto* chooser = new UI::CHOOSE_PLAYER_DIALOG(1);
    EXPECT_TRUE(FrameMatchesGolden("pilot-chooser"));

    Click(chooser->newNameEditBox);
    // The carriage return acts as Enter in the edit box and creates the pilot; no button is
    // clicked for it.
    Type("Dan\r");
    ASSERT_EQ(chooser->Names(), (std::vector<std::string>{"Ace", "Bob", "Cat", "Dan"}));
    ClickRow(chooser->namesList, 0);
    EXPECT_EQ(chooser->namesList.selected, 0);
    Click(chooser->editButton);
    auto* box = dynamic_cast<UI::EDIT_PILOT_NAME_DIALOG*>(UI::TopDialog());
    ASSERT_NE(box, nullptr);
    // The rename box takes typing without a click and appends to the name it was opened with, so
    // "Ace" becomes "Aces" once OK is clicked.
    Type("s");
    EXPECT_TRUE(FrameMatchesGolden("pilot-rename-box"));
    Click(box->okButton);
    ASSERT_EQ(UI::TopDialog(), chooser);
    EXPECT_EQ(chooser->Names(), (std::vector<std::string>{"Aces", "Bob", "Cat", "Dan"}));

    // The renamed pilot is still the selected one, so the question concerns "Aces". Its first
    // button confirms, and the name disappears from the list.
    Click(chooser->deleteButton);
    auto* question = dynamic_cast<UI::BASE_VARIABLE_DIALOG*>(UI::TopDialog());
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->firstButton, nullptr);
    Click(*question->firstButton);
    ASSERT_EQ(UI::TopDialog(), chooser);
    EXPECT_EQ(chooser->Names(), (std::vector<std::string>{"Bob", "Cat", "Dan"}));
    // Deleting the selected pilot leaves nothing to play with, so PLAY stays disabled until the
    // next row click.
    EXPECT_EQ(chooser->playButton.enabled, 0);

    // The list is now Bob, Cat, Dan, so row 1 is Cat, the name expected in the config after PLAY.
    ClickRow(chooser->namesList, 1);
    Click(chooser->playButton);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
    EXPECT_STREQ(GameConfig().pilotName, "Cat");
}

TEST_F(LobbyScreenPictures, TheChatTabWalksEveryTabSendsALineAndGoesBack) {
    NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    client->Arena().pilotName = "Me";
    // The lobby state is created and filled before the dialog, which shows the stored messages and
    // players when it opens.
    UI::LOBBY_MESSAGES& messages = UI::CreateLobbyInitPars().messages;
    messages.Reset();
    // Connected, the player himself is listed first.
    for (const char* name : {"Bob", "Ann", "Max"}) messages.AddPlayer(name, name[0] == 'M' ? 2 : 0);
    messages.AddChatMessage("Bob", "Anyone up for a sortie over the river?");
    messages.AddChatMessage("Ann", "Give me a minute, refuelling.");
    messages.AddChatMessage("", "Max entered the lobby.");
    messages.AddChatMessage("Me", "Meet you over the bridge at three thousand.");
    auto* tab = new UI::LOBBY_DIALOG();
    EXPECT_TRUE(FrameMatchesGolden("lobby-chat"));

    for (UI::LOBBY_TAB other : {UI::LOBBY_TAB::News, UI::LOBBY_TAB::Squadrons, UI::LOBBY_TAB::Preferences,
                                UI::LOBBY_TAB::Arenas, UI::LOBBY_TAB::Films}) {
        // A tab button replaces the current dialog instead of stacking a new one, hence the count
        // of 1 after each click. The way back builds another chat dialog, so tab is fetched again
        // on each round and the pointer from the round before must not be used.
        Click(static_cast<UI::ZAK2_DIALOG*>(UI::TopDialog())->TabButton(other));
        ASSERT_EQ(UI::DialogStack().Count(), 1);
        EXPECT_STREQ(UI::TopDialog()->name.c_str(), UI::LobbyTabName(other));
        Click(static_cast<UI::ZAK2_DIALOG*>(UI::TopDialog())->lobbyButton);
        tab = dynamic_cast<UI::LOBBY_DIALOG*>(UI::TopDialog());
        ASSERT_NE(tab, nullptr) << UI::LobbyTabName(other);
    }
    EXPECT_EQ(tab->chatList.Count(), 4) << "the stored lines shown again";

    // Drops what the walk through the tabs sent, so that exactly one message is expected from
    // SEND.
    library.sent.clear();
    Click(tab->editMessage);
    Type("hi");
    Click(tab->sendButton);
    ASSERT_EQ(library.sent.size(), 1u);
    EXPECT_EQ(library.sent[0].bytes[0], 205);
    // After sending, the box is emptied and keeps the focus, so the player can type the next line
    // at once.
    EXPECT_STREQ(tab->editMessage.text.c_str(), "");
    EXPECT_EQ(tab->focused, &tab->editMessage);

    Click(tab->backButton);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 2);
    // Leaving by the back button also destroys the lobby state; pointers or references into it,
    // such as messages, are dead from here on.
    EXPECT_EQ(UI::LobbyInitPars(), nullptr);
}

TEST_F(LobbyScreenPictures, TheArenasTabShowsItsGroupsAndWalksToThePromptAndThePilots) {
    NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    client->Arena().pilotName = "Me";
    // A lobby record of 13 bytes, the bytes not set here being zero. It is stored before the tab
    // is created, so the player's rights are known when the arenas are shown.
    std::uint8_t record[13] = {218};
    record[5] = 1;  // may join pay arenas
    client->StoreLobbyRecord(record, 13);
    // With no request pending the tab does not ask the server for the list, and the arenas entered
    // by hand below are what it shows.
    UI::ScreenSession().arenaListRequestPending = 0;
    UI::LOBBY_ARENAS& arenas = UI::CreateLobbyInitPars().arenas;
    arenas.Clear();
    struct ARENA {
        std::uint32_t id;
        const char* name;
        const char* type;
        const char* password;
        int pay, disabled, players;
    };
    for (const ARENA& a :
         {ARENA{1, "Channel", "Dogfight", "", 0, 0, 12}, ARENA{2, "Kursk", "Training", "secret", 1, 0, 3},
          ARENA{3, "Midway", "Dogfight", "", 0, 1, 0}}) {
        auto d = std::make_unique<GAME_DEF>();
        d->name = a.name;
        d->comment = "Two camps over the sea; the airfields close at dusk.";
        d->password = a.password;
        d->lobbyType = a.type;
        d->camps = std::make_unique<CAMP_ALLIANCES>();
        d->camps->SetText("01-3");
        d->camps->Parse();
        // Hands the definition over, so d is empty afterwards. The new entry is the last one,
        // which is why the fields that the list shows are then set through back().
        ASSERT_TRUE(arenas.AddFromDefinition(a.id, std::move(d)));
        UI::ARENA_STRUCT& arena = arenas.arenas.back();
        arena.name = a.name;
        arena.lobbyType = a.type;
        arena.hasPassword = a.password[0] != '\0';
        arena.pay = a.pay;
        arena.disabled = a.disabled;
        arena.playerCount = a.players;
    }
    SetCurrentGameDef(nullptr);
    // Starts with no arena chosen and no current definition, so both come from the row clicks
    // below.
    arenas.currentIndex = -1;
    auto* tab = new UI::ARENA_DIALOG();
    // Three arenas plus one heading row for each of the two lobby types: 3 + 2 = 5. Rows 0 and 3
    // are the headings, so the walk clicks only 4, 2 and 1.
    ASSERT_EQ(tab->arenaList.Count(), 5);
    for (int row : {4, 2, 1}) {
        ClickRow(tab->arenaList, row);
        EXPECT_EQ(tab->arenaList.selected, row);
    }
    // The first value is the arena's id, here Channel, which the walk left selected on row 1. The
    // counts add up to its 12 players: 5 + 4 + 0 + 3 + 0. Events for the selected arena arrive
    // after the selection, as they would from a server.
    NET::EVENT_PLAYERS_CAMPS_COUNT counts{1, {5, 4, 0, 3, 0}};
    GAME::RECEIVER<NET::EVENT_PLAYERS_CAMPS_COUNT>::Send(counts);
    NET::EVENT_ARENAS_MISSION missions{{"Escort the bombers to the harbour.", "Hold the northern airfield."}};
    GAME::RECEIVER<NET::EVENT_ARENAS_MISSION>::Send(missions);
    EXPECT_EQ(UI::ArenaCampPanel(*CurrentGameDef(), counts.counts).names[0], "US");
    EXPECT_TRUE(FrameMatchesGolden("arenas-tab"));

    const int checked = tab->startOnArenas.checked;
    Click(tab->startOnArenas);
    // Compared with the state before the click, so the check holds whichever way the remembered
    // setting stood.
    EXPECT_NE(tab->startOnArenas.checked, checked);

    library.sent.clear();
    Click(tab->showPilotsButton);
    auto* pilots = dynamic_cast<UI::DISPLAY_MEMBERS_ARENA_DIALOG*>(UI::TopDialog());
    ASSERT_NE(pilots, nullptr);
    // The popup opens first and is filled when this event arrives. The names come unsorted and in
    // mixed case, so the golden also fixes the order in which they are listed.
    NET::EVENT_ARENA_PILOTS names{1, {"zed", "Bob", "amy", "Carl"}};
    GAME::RECEIVER<NET::EVENT_ARENA_PILOTS>::Send(names);
    EXPECT_TRUE(FrameMatchesGolden("arena-pilots"));
    Click(pilots->cancelButton);
    ASSERT_EQ(UI::TopDialog(), tab);

    // Row 4 is Kursk, the arena with the password "secret", so PLAY opens the prompt instead of
    // sending a request straight away.
    ClickRow(tab->arenaList, 4);
    Click(tab->playButton);
    auto* prompt = dynamic_cast<UI::ARENA_PASSWORD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(prompt, nullptr);
    Click(prompt->cancelButton);
    ASSERT_EQ(UI::TopDialog(), tab);
    // Cancelling the prompt must not leave the lobby: the tab is on top again and no exit code has
    // been set.
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);

    Click(tab->playButton);
    // The second PLAY opens a new prompt, so the pointer is fetched again; the cancelled one is
    // gone.
    prompt = dynamic_cast<UI::ARENA_PASSWORD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(prompt, nullptr);
    Type("secret");
    EXPECT_TRUE(FrameMatchesGolden("arena-password"));
    library.sent.clear();
    Click(prompt->okButton);
    // OK only sends the request and closes the prompt. The tab stays open, since entering the
    // arena waits for the server's answer.
    ASSERT_EQ(UI::TopDialog(), tab);
    ASSERT_FALSE(library.sent.empty());
    EXPECT_EQ(library.sent[0].bytes[0], 200);
}

TEST_F(LobbyScreenPictures, TheSquadronsTabJoinsQuitsAndWalksEveryPopup) {
    NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    client->Arena().pilotName = "Me";
    // The 5 in the second byte matches the fifth value of Alpha and Charlie in the table below,
    // which lets the player use the owner's buttons on Alpha later in the test.
    std::uint8_t record[13] = {218, 5};
    client->StoreLobbyRecord(record, 13);
    UI::LOBBY_SQUADRONS& squadrons = UI::CreateLobbyInitPars().squadrons;
    // The fourth value is the squadron's id, which the server's answers refer to, and the last is
    // the locked flag: Alpha starts open, Bravo and Charlie locked.
    squadrons.table = {{"Alpha", "", "First up, last down.\n\nWe fly at dawn.", 1, 5, 0},
                       {"Bravo", "", "Quiet skies.", 2, 7, 1},
                       {"Charlie", "", "Over the hills.", 3, 5, 1}};
    // Used to play the server's answers by calling its methods directly, without a network
    // message.
    LOBBY::PROGRAM_LOBBY_TABS tabs;
    auto* tab = new UI::SQUADRONS_DIALOG();
    // The order ends on row 1, so Bravo is the selected squadron when JOIN is clicked.
    for (int row : {2, 0, 1}) {
        ClickRow(tab->squadronsList, row);
        EXPECT_EQ(tab->squadronsList.selected, row);
    }

    // JOIN on the locked Bravo: the password popup, Cancel, then OK.
    Click(tab->joinButton);
    auto* join = dynamic_cast<UI::ENTER_PASSWORD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(join, nullptr);
    Type("wing");
    EXPECT_TRUE(FrameMatchesGolden("squadrons-join"));
    Click(join->cancelButton);
    ASSERT_EQ(UI::TopDialog(), tab);
    Click(tab->joinButton);
    join = dynamic_cast<UI::ENTER_PASSWORD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(join, nullptr);
    Type("wing");
    library.sent.clear();
    Click(join->okButton);
    ASSERT_EQ(library.sent.size(), 1u);
    EXPECT_EQ(library.sent[0].bytes[0], 209);
    // Sending the password does not make the player a member. The answer naming id 2, Bravo,
    // closes the popup and sets the own squadron.
    tabs.PasswordAnswer(2);
    ASSERT_EQ(UI::TopDialog(), tab);
    EXPECT_STREQ(tab->ownSquadronName.text.c_str(), "Bravo");

    // QUIT: No keeps the squadron, Yes leaves it.
    Click(tab->quitButton);
    auto* quit = dynamic_cast<UI::QUIT_SQUADRON_DIALOG*>(UI::TopDialog());
    ASSERT_NE(quit, nullptr);
    Click(quit->noButton);
    EXPECT_EQ(squadrons.ownName, "Bravo");
    Click(tab->quitButton);
    quit = dynamic_cast<UI::QUIT_SQUADRON_DIALOG*>(UI::TopDialog());
    ASSERT_NE(quit, nullptr);
    Click(quit->yesButton);
    ASSERT_EQ(UI::TopDialog(), tab);
    // Unlike joining, leaving takes effect with the click on Yes; no answer from the server is
    // played here.
    EXPECT_EQ(squadrons.ownName, "");

    // The owner's popups on Alpha: password, motto, members, remove.
    ClickRow(tab->squadronsList, 0);
    Click(tab->changePasswordButton);
    auto* password = dynamic_cast<UI::CHANGE_PASSWORD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(password, nullptr);
    // The new and the repeated password have to agree, so the same text goes into all the fields.
    // The casts give the list one pointer type, which the loop needs.
    for (UI::CONTROL* field : {static_cast<UI::CONTROL*>(&password->oldPassword),
                               static_cast<UI::CONTROL*>(&password->newPassword),
                               static_cast<UI::CONTROL*>(&password->repeatedPassword)}) {
        Click(*field);
        Type("k1");
    }
    library.sent.clear();
    Click(password->okButton);
    ASSERT_EQ(library.sent.size(), 1u);
    EXPECT_EQ(library.sent[0].bytes[0], 216);
    // An answer of 1 means accepted: it closes the popup and turns Alpha's locked flag from 0 to
    // 1.
    NET::EVENT_CHANGE_SQUADRON_PASSWORD accepted{1};
    GAME::RECEIVER<NET::EVENT_CHANGE_SQUADRON_PASSWORD>::Send(accepted);
    ASSERT_EQ(UI::TopDialog(), tab);
    EXPECT_EQ(squadrons.table[0].locked, 1);

    Click(tab->changeMottoButton);
    auto* motto = dynamic_cast<UI::CHANGE_MOTTO_DIALOG*>(UI::TopDialog());
    ASSERT_NE(motto, nullptr);
    // Typed and then cancelled, so nothing is sent; the step only walks the popup.
    Type(" Always.");
    Click(motto->cancelButton);
    ASSERT_EQ(UI::TopDialog(), tab);

    Click(tab->displayMembersButton);
    auto* members = dynamic_cast<UI::DISPLAY_MEMBERS_SQUADRON_DIALOG*>(UI::TopDialog());
    ASSERT_NE(members, nullptr);
    // The popup opens before its members are known, and the list for squadron id 1 fills it. The
    // remove popup below is filled in the same way.
    tabs.SquadronMembers(1, {"Me", "Ann"});
    EXPECT_EQ(members->membersList.Count(), 2);
    Click(members->cancelButton);

    Click(tab->removeMemberButton);
    auto* remove = dynamic_cast<UI::LAST_REMOVE_MEMBERS_SQUADRON_DIALOG*>(UI::TopDialog());
    ASSERT_NE(remove, nullptr);
    tabs.SquadronMembers(1, {"Me", "Ann"});
    ClickRow(remove->membersList, 0);
    Click(remove->removeButton);
    auto* question = dynamic_cast<UI::BASE_VARIABLE_DIALOG*>(UI::TopDialog());
    ASSERT_NE(question, nullptr);
    // Cleared after the question is open, so the single message counted is the one sent by its
    // first button.
    library.sent.clear();
    Click(*question->firstButton);
    ASSERT_EQ(library.sent.size(), 1u);
    EXPECT_EQ(library.sent[0].bytes[0], 219);
    // The member leaves the list only with this answer, taking it from 2 names to 1. The constant
    // says which of the popups the answer is meant for.
    tabs.MemberRemovalAnswer(LOBBY_TABS::kLastRemoveMembersDialog, 1);
    EXPECT_EQ(remove->membersList.Count(), 1);
    Click(remove->cancelButton);
    EXPECT_EQ(UI::TopDialog(), tab);
}

TEST_F(LobbyScreenPictures, TheNewsTabPrintsAndTheFilmsTabPlaysAFilm) {
    // The Films tab looks for films under the write folder, so this is set before any dialog is
    // opened.
    CORE::SetSetting("writefolder", folder.Path().c_str());
    // Only terrain 1 exists, so the film written with 7 belongs to a terrain the game lacks. It is
    // still listed, as the count of 3 below shows.
    terrains.terrainExists = [](int terrain) { return terrain == 1; };
    const std::string films = folder.Path() + "/FILM/";
    LOBBY_TESTING::WriteFile(films + "Harbour raid.Vex",
                             LOBBY_TESTING::FilmBytes({1, 754000, "Six bombers, one back"}));
    LOBBY_TESTING::WriteFile(films + "bridge.Vex", LOBBY_TESTING::FilmBytes({1, 59999, "Low pass"}));
    LOBBY_TESTING::WriteFile(films + "Old world.Vex", LOBBY_TESTING::FilmBytes({7, 1000, "Elsewhere"}));
    UI::TIP::ForgetTipList();
    GameConfig().lobbyTips[0] = '\0';
    NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    UI::CreateLobbyInitPars();

    auto* news = new UI::NEWS_DIALOG();
    // The payload holds two texts parted by a zero byte: 80 bytes, the zero, then 38 more, 119 in
    // all. The length is given because a string built from the literal alone would stop at the
    // zero; it must be changed together with the text.
    const std::string payload(
        "Arena \"Channel\" opens at 20:00.\r\n\r\nSquadron night on Friday: "
        "bring your wingmen.\0Welcome back, pilot. The server is up.",
        119);
    LOBBY::PROGRAM_LOBBY_TABS().ShowNews(payload.data(), static_cast<int>(payload.size()));
    // The first text makes three rows: the arena line, the empty line between the two line breaks,
    // and the squadron line.
    ASSERT_EQ(news->newsList.Count(), 3);
    EXPECT_TRUE(FrameMatchesGolden("news-tab"));
    // Print jobs are collected while this object lives, so it has to exist before PRINT is
    // clicked.
    platform_testing::RECORDING_PRINTER printer;
    Click(news->printButton);
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_NE(printer.jobs[0].text.find("Squadron night"), std::string::npos);
    ASSERT_EQ(UI::TopDialog(), news);

    Click(news->filmsButton);
    auto* tab = dynamic_cast<UI::FILMS_DIALOG*>(UI::TopDialog());
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->filmsList.Count(), 3);
    // Walks upwards to end on row 0, the film that the DELETE and PLAY steps act on.
    for (int row : {2, 1, 0}) {
        ClickRow(tab->filmsList, row);
        EXPECT_EQ(tab->filmsList.selected, row);
    }
    // The first row is the lower-case name, though in plain byte order "Harbour" and "Old" would
    // come before "bridge": the list is not sorted by raw character codes.
    EXPECT_EQ(tab->GetSelectedFileName(), "bridge.Vex");
    EXPECT_TRUE(FrameMatchesGolden("films-tab"));

    Click(tab->deleteButton);
    auto* question = dynamic_cast<UI::BASE_VARIABLE_DIALOG*>(UI::TopDialog());
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->secondButton, nullptr);
    // The second button is No, so the film count must stay at 3.
    Click(*question->secondButton);
    ASSERT_EQ(UI::TopDialog(), tab);
    EXPECT_EQ(tab->filmsList.Count(), 3);

    Click(tab->playButton);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 3);
    // Playing closes the lobby and leaves the bare file name, without its folder, for whoever runs
    // the next screen.
    EXPECT_EQ(UI::ScreenSession().filmToPlay, "bridge.Vex");
}

TEST_F(LobbyScreenPictures, ThePreferencesTabOpensOnAudioAndEveryTabShowsItsPage) {
    PREFS_TESTING::FIXED_PREF_DEVICES fixed;
    fixed.inputs.devices = {{"Lobby stick", {0, 1}}, {"Lobby pedals", {0, 2, 3}}};
    // A full copy taken before any change, since clicks on the pages write into the live config.
    // It is put back only after the dialogs are closed.
    const GAME_CONFIG kept = GameConfig();
    GameConfig().effectsVolume = 40;
    // The listed driver and mode: passing the Video page asks nothing.
    std::strcpy(GameConfig().renderDevice, "OpenGL 3.3");
    std::strcpy(GameConfig().screenMode, "800x600x32 (60 Hz)");
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
    auto* prefs = new UI::PREF_LB_DIALOG();
    EXPECT_TRUE(FrameMatchesGolden("preferences-audio"));

    // Holds references to the dialog's own tabs and pages, so it is valid only while prefs is
    // open. Audio, the page the dialog opened on, comes last, so each click really changes the
    // page.
    const struct {
        UI::TAB_::TAB_BUTTON& tab;
        UI::SUBDIALOG& page;
    } walk[] = {{prefs->tabs.VideoTabTYPE, prefs->video},
                {prefs->tabs.ControlsTabTYPE, prefs->controls},
                {prefs->tabs.KeysTabTYPE, prefs->keys},
                {prefs->tabs.MiscellaneousTabTYPE, prefs->miscellaneous},
                {prefs->tabs.AudioTabTYPE, prefs->audio}};
    for (const auto& step : walk) {
        Click(step.tab);
        EXPECT_EQ(step.page.hidden, 0) << step.tab.SetCaption(nullptr).c_str();
        // The Audio page is the one shown at first, so it must be hidden at each step except the
        // last, which returns to it.
        EXPECT_EQ(prefs->tabs.AudioTabTYPE.page->hidden, &step.page == &prefs->audio ? 0 : 1);
        // The controls page in the lobby's look, its test area without force feedback.
        if (&step.page == &prefs->controls) {
            EXPECT_TRUE(FrameMatchesGolden("preferences-controls"));
        }
    }
    UI::CloseAllDialogs();
    GAME::SOUND::Done();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
    GameConfig() = kept;
}

// The Video page on a fixed driver list, its advanced popup and the
// confirmation over unapplied changes (Esc drops them).
TEST_F(LobbyScreenPictures, TheVideoPageItsAdvancedPopupAndTheConfirmation) {
    PREFS_TESTING::FIXED_PREF_DEVICES fixed;
    LOBBY::PROGRAM_LOBBY_SCREENS screens;
    // Makes the program's screens available through the LOBBY_SCREENS interface for the length of
    // this test.
    GAME_TESTING::SCOPED_INTERFACE<LOBBY_SCREENS> screensScope{screens};
    const GAME_CONFIG kept = GameConfig();
    std::strcpy(GameConfig().renderDevice, "OpenGL 3.3");
    std::strcpy(GameConfig().screenMode, "800x600x32 (60 Hz)");
    // The remembered page is kept as the type of its class. Setting it by hand opens the dialog on
    // Video without a tab click.
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY) = std::type_index(typeid(UI::PREF_VIDEO));
    auto* prefs = new UI::PREF_LB_DIALOG();
    ASSERT_EQ(prefs->video.hidden, 0);
    EXPECT_TRUE(FrameMatchesGolden("preferences-video"));
    Click(prefs->video.screenSize);
    Click(prefs->video.screenSize);
    Click(prefs->video.propeller);
    // The click changes only the pending settings. The second click turns the propeller back on,
    // so that the texture quality is the one change left for the confirmation later.
    EXPECT_EQ(prefs->context.pending.propeller, 0);
    Click(prefs->video.propeller);

    Click(prefs->video.advanced);
    // The name is checked first because the cast below is static and would not notice another
    // dialog.
    ASSERT_STREQ(UI::TopDialog()->name.c_str(), "VIDEO_ADVANCED_DIALOG");
    auto* advanced = static_cast<UI::VIDEO_ADVANCED_DIALOG*>(UI::TopDialog());
    EXPECT_TRUE(FrameMatchesGolden("video-advanced"));
    Click(advanced->Disable32bitTYPE);
    EXPECT_EQ(advanced->Disable32bitTYPE.checked, 1);
    Click(advanced->Cancel);
    ASSERT_EQ(UI::TopDialog(), prefs) << "Cancel closes";
    // Ticks in the popup stay its own until accepted, so Cancel leaves the pending settings as
    // they were.
    EXPECT_EQ(prefs->context.pending.disable32Bit, 0);

    // Moves the slider from code and then runs its change handler by hand, which passes the new
    // level on as an unapplied change.
    prefs->video.textureQuality.SetLevel(1);
    prefs->video.textureQuality.OnChanged();
    Click(prefs->tabs.AudioTabTYPE);
    ASSERT_STREQ(UI::TopDialog()->name.c_str(), "APPLY_VIDEO_SETTINGS_DIALOG_");
    // The three are the first dialog, the re-created one on the Video page and the question on top
    // of it. Esc takes away the upper two, and prefs is on top again.
    EXPECT_EQ(UI::DialogStack().Count(), 3) << "over a re-created dialog on the Video page";
    EXPECT_TRUE(FrameMatchesGolden("video-confirmation"));
    Click(static_cast<UI::APPLY_VIDEO_SETTINGS_DIALOG*>(UI::TopDialog())->EscTYPE);
    ASSERT_EQ(UI::TopDialog(), prefs);
    EXPECT_EQ(UI::DialogStack().Count(), 1);
    EXPECT_EQ(prefs->context.pending.textureQuality.level, kept.textureQuality) << "dropped";
    UI::CloseAllDialogs();
    GAME::SOUND::Done();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
    GameConfig() = kept;
}

TEST_F(LobbyScreenPictures, TheKeysPageShowsTheFilmContextOfAScheme) {
    namespace KL = GAME::KEYBOARD_LAYOUT;
    PREFS_TESTING::FIXED_PREF_DEVICES fixed;
    const GAME_CONFIG kept = GameConfig();
    // The scheme "Pilots": the film's first command gains a second chord.
    auto* prefs = OpenFilmKeys(0x3Bu);
    const int first = KL::ContextDefs(KL::kFilmContext)[0].id;
    UI::PREF_KEYS& keys = prefs->keys;
    ASSERT_EQ(keys.hidden, 0);
    EXPECT_EQ(KL::CurrentContext(), KL::kFilmContext);
    EXPECT_STREQ(keys.scheme.GetText().c_str(), "Pilots");
    EXPECT_TRUE(FrameMatchesGolden("preferences-keys"));

    // The walks: both combos open and close, every category is shown.
    for (UI::COMBO_BOX* combo :
         {static_cast<UI::COMBO_BOX*>(&keys.category), static_cast<UI::COMBO_BOX*>(&keys.scheme)}) {
        // One click opens the list and the next closes it, so the selection stays unchanged.
        Click(*combo->button);
        Click(*combo->button);
    }
    const int categories = keys.category.list->Count();
    for (int i = 0; i < categories; ++i) {
        // A frame is drawn after each selection before comparing the commands held by the list
        // with its rows; the two must match because a row number is used as an index into
        // commands.
        keys.category.Select(i, 1);
        DrawFrame();
        EXPECT_EQ(static_cast<int>(keys.mainBox.commands.size()), keys.mainBox.Count()) << i;
    }
    EXPECT_EQ(KL::CurrentContext(), KL::kFilmContext) << "the last category is every film command";
    ClickRow(keys.mainBox, 0);
    ASSERT_FALSE(fixed.popups.calls.empty());
    // rfind with position 0 tests for a prefix: the call must begin with "key", the id of the
    // command on the first row and the key column 1. The rest of the text is left open.
    EXPECT_EQ(fixed.popups.calls.back().rfind("key " + std::to_string(first) + " 1 ", 0), 0u)
        << fixed.popups.calls.back();
    {
        platform_testing::RECORDING_PRINTER printer;
        // The type is spelled out because the buttons have different classes and the list could
        // not be deduced from their addresses. newScheme comes last, which the check for "new" as
        // the latest call relies on.
        for (UI::CONTROL* c :
             std::initializer_list<UI::CONTROL*>{&keys.check, &keys.print, &keys.save, &keys.undo,
                                                 &keys.deleteScheme, &keys.saveAs, &keys.newScheme})
            Click(*c);
        EXPECT_EQ(printer.jobs.size(), 1u);
    }
    EXPECT_EQ(fixed.popups.calls.back(), "new");
    EXPECT_EQ(KL::SchemeName(KL::kFilmContext), KL::DefaultSchemeName()) << "new starts from the defaults";

    Click(prefs->tabs.MiscellaneousTabTYPE);
    ASSERT_EQ(prefs->miscellaneous.hidden, 0);
    for (UI::COMBO_BOX* combo : {static_cast<UI::COMBO_BOX*>(&prefs->miscellaneous.saveLog),
                                 static_cast<UI::COMBO_BOX*>(&prefs->miscellaneous.logScreen)}) {
        Click(*combo->button);
        Click(*combo->button);
    }
    const int metric = GameConfig().metric;
    Click(prefs->miscellaneous.metricSystem);
    // This setting goes straight to the live config without an apply step. The expected value is
    // worked out from the old one: 0 becomes 1, anything else becomes 0.
    EXPECT_EQ(GameConfig().metric, metric != 0 ? 0 : 1);
    UI::CloseAllDialogs();
    GAME::SOUND::Done();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
    KL::ResetStore();
    GameConfig() = kept;
}

// The keys page's own popups over the lobby placement, each shown and
// walked: the key definition over its cell, the shared chord, save as with
// a refused character, delete, the check, the load error, the save warning.
TEST_F(LobbyScreenPictures, TheKeysPopupsShowOverTheKeysPage) {
    namespace KL = GAME::KEYBOARD_LAYOUT;
    PREFS_TESTING::FIXED_PREF_DEVICES fixed;
    // Takes the recording popups out again, so the page opens its real dialogs. It has to come
    // after fixed is constructed, which puts them in.
    UI::SetPrefPopups(nullptr);
    const GAME_CONFIG kept = GameConfig();
    auto* prefs = OpenFilmKeys(0);
    UI::PREF_KEYS& keys = prefs->keys;
    ASSERT_EQ(keys.hidden, 0);

    // The first row's first key, given the second row's chord.
    const int first = keys.mainBox.commands[0];
    // Needs a second command with exactly one chord for this key column; with none there would be
    // no conflict to provoke.
    const CORE::ARRAY<int> taken =
        KL::ChordsOf(KL::LiveLayout(KL::kFilmContext), keys.mainBox.commands[1], 1);
    ASSERT_EQ(taken.Count(), 1);
    ClickRow(keys.mainBox, 0);
    ASSERT_NE(dynamic_cast<UI::KEY_DEFINITION_DIALOG*>(UI::TopDialog()), nullptr);
    EXPECT_TRUE(FrameMatchesGolden("keys-key-definition"));
    const std::uint32_t chord = static_cast<std::uint32_t>(taken[0]);
    // A chord packs up to four key codes, one per byte, lowest byte first. For 0x3B1D the loop
    // presses 0x1D, then 0x3B, and stops when the rest is zero; the line after the loop releases
    // 0x1D, which completes the chord. The limit of 32 avoids a shift by the full width, which is
    // undefined.
    for (int shift = 0; shift < 32 && (chord >> shift) != 0; shift += 8)
        GAME::KEYBOARD::QueueKey(static_cast<int>((chord >> shift) & 0xFF), 1);
    GAME::KEYBOARD::QueueKey(static_cast<int>(chord & 0xFF), 0);
    // Queued keys are handled when a frame is drawn, so the warning appears only after this call.
    DrawFrame();
    auto* shared = dynamic_cast<UI::MULTI_ACTION_WARNING_DIALOG*>(UI::TopDialog());
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(FrameMatchesGolden("keys-shared-chord"));
    Click(shared->CancelTYPE);
    // Cancel closes the warning and the key definition beneath it together, and the command keeps
    // the number of chords it has by default.
    ASSERT_EQ(UI::TopDialog(), prefs);
    EXPECT_EQ(KL::ChordsOf(KL::LiveLayout(KL::kFilmContext), first, 0).Count(),
              KL::ChordsOf(KL::DefaultLayout(KL::kFilmContext), first, 0).Count())
        << "cancelled";

    Click(keys.saveAs);
    auto* saveAs = dynamic_cast<UI::SAVE_KEYBOARD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(saveAs, nullptr);
    // The comma is refused and named in the status line, while the letters on either side are
    // kept, giving "ab".
    Type("a,b");
    EXPECT_STREQ(saveAs->typedName.c_str(), "ab");
    EXPECT_STREQ(saveAs->StatusTYPE.text.c_str(), "T2100 ','");
    EXPECT_TRUE(FrameMatchesGolden("keys-save-as"));
    Type("\x1b");
    ASSERT_EQ(UI::TopDialog(), prefs) << "Escape closes it";

    Click(keys.deleteScheme);
    auto* remove = dynamic_cast<UI::DELETE_KEYBOARD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(FrameMatchesGolden("keys-delete"));
    Click(remove->EscTYPE);
    ASSERT_EQ(UI::TopDialog(), prefs);

    Click(keys.check);
    ASSERT_NE(dynamic_cast<UI::CHECK_KEYBOARD_DIALOG*>(UI::TopDialog()), nullptr);
    EXPECT_TRUE(FrameMatchesGolden("keys-check"));
    Type("x");
    ASSERT_EQ(UI::TopDialog(), prefs) << "a typed character closes it";

    // Called directly through the popups' interface, so no broken scheme file is needed to show
    // the error.
    UI::PrefPopups().ShowSchemeLoadError("Gone");
    auto* error = dynamic_cast<UI::LOAD_KEYBOARD_ERROR_DIALOG*>(UI::TopDialog());
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(FrameMatchesGolden("keys-load-error"));
    Click(error->OkTYPE);
    ASSERT_EQ(UI::TopDialog(), prefs);

    // Leaving the page with an unsaved key: a fresh dialog on the keys page
    // under the warning; Tab twice and Enter save, and the fresh one closes.
    KL::AddKey(KL::LiveLayout(KL::kFilmContext), first, 0x3Bu);
    Click(prefs->tabs.MiscellaneousTabTYPE);
    ASSERT_NE(dynamic_cast<UI::SAVE_KEYBOARD_WARNING_DIALOG*>(UI::TopDialog()), nullptr);
    EXPECT_EQ(UI::DialogStack().Count(), 3);
    EXPECT_TRUE(FrameMatchesGolden("keys-save-warning"));
    const std::string tab = std::to_string(platform::SCANCODE_TAB);
    const std::string enter = std::to_string(platform::SCANCODE_RETURN);
    // Each key is pressed and released on its own step, so the second Tab counts as a new press.
    // Enter then triggers the button that has the focus.
    ASSERT_TRUE(Walk("0 key " + tab + "\n1 keyup " + tab + "\n2 key " + tab + "\n3 keyup " + tab +
                     "\n4 key " + enter + "\n5 keyup " + enter + "\n"));
    // Clean means the live layout matches the saved one again, which shows that the answer saved
    // the added chord and did not just close the warning.
    EXPECT_TRUE(KL::IsClean());
    EXPECT_EQ(UI::TopDialog(), prefs);
    UI::CloseAllDialogs();
    GAME::SOUND::Done();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY).reset();
    // The key store is global and still holds the film's schemes from the scratch folder. It is
    // emptied after the dialogs that show it are closed.
    KL::ResetStore();
    GameConfig() = kept;
}

}  // namespace
