// The lobby's screens as the player sees them, drawn headless on OpenGL
// and compared with their goldens, each walked through by the input
// script: the pilot chooser with three names (type, create, select, rename
// in the rename box, delete with its question, play) and the lobby chat tab
// with lines of three senders and a notice (every tab button, the edit box
// and SEND, back).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/message_dialog.h"
#include "lobby/chooser/choose_player_dialog.h"
#include "lobby/chooser/edit_pilot_name_dialog.h"
#include "lobby/frame/lobby_dialog.h"
#include "lobby/state/lobby_state.h"
#include "mission/records/game_pilot_records.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "prefs/game_config.h"
#include "testing/fresh_process.h"
#include "testing/scratch_folder.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"
#include "ui/testing/screen_fixture.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

// The renderer's frames stop reaching the read-back once a screen test of the
// same process has ended: each runs alone.
OXLIN_FRESH_PROCESS("LobbyScreenPictures.*");

class LobbyScreenPictures : public UI_TESTING::SCREEN_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        if (IsSkipped())
            return;
        UI_TESTING::UseNumberedTexts();
        goldens.goldenFolder = OXLIN_LOBBY_GOLDENS;
        goldens.failureFolder = OXLIN_LOBBY_GOLDEN_FAILURES;
        goldens.width = 400;
        goldens.height = 300;
        GameConfig().SetPilotName("");
    }
    void TearDown() override {
        SCREEN_FIXTURE::TearDown();
        UI::DestroyLobbyInitPars();
        SetCurrentGameDef(nullptr);
        NET::VNET::StopClient();
        GameConfig().SetPilotName("");
    }
    // A click at the centre of a control of the top dialog.
    void Click(const UI::CONTROL& control) {
        const UI::DIALOG* dialog = UI::TopDialog();
        ClickAt(dialog->left + (control.left + control.right) / 2,
                dialog->top + (control.top + control.bottom) / 2);
    }
    // A click on a row of a list of the top dialog.
    void ClickRow(const UI::LIST_BOX& list, int row) {
        const UI::DIALOG* dialog = UI::TopDialog();
        ClickAt(dialog->left + (list.left + list.right) / 2,
                dialog->top + list.top + row * list.rowHeight + list.rowHeight / 2);
    }
    void Type(const std::string& text) {
        std::string script;
        for (std::size_t i = 0; i < text.size(); ++i)
            script +=
                std::to_string(i) + " char " + std::to_string(static_cast<unsigned char>(text[i])) + "\n";
        ASSERT_TRUE(Walk(script));
    }

    TESTING::SCRATCH_FOLDER folder{"chooser-pictures"};
    GAME_PILOT_RECORDS records{[this] { return folder.Path() + "/pilots.cnf"; },
                               [] { return std::string(GameConfig().pilotName); }};
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> recordsScope{records};
    // The chat tab's: the offline arenas' definitions and the connection.
    GAME_DEF_TESTING::DEFINITION_WORLD world;
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> terrainScope{terrains};
    NET_TESTING::FAKE_LIBRARY library;
};

TEST_F(LobbyScreenPictures, TheChooserCreatesRenamesDeletesAndPlays) {
    for (const char* name : {"Ace", "Bob", "Cat"}) records.AddPilot(name);
    GameConfig().SetPilotName("Bob");
    auto* chooser = new UI::CHOOSE_PLAYER_DIALOG(1);
    EXPECT_TRUE(FrameMatchesGolden("pilot-chooser"));

    Click(chooser->newNameEditBox);
    Type("Dan\r");
    ASSERT_EQ(chooser->Names(), (std::vector<std::string>{"Ace", "Bob", "Cat", "Dan"}));
    ClickRow(chooser->namesList, 0);
    EXPECT_EQ(chooser->namesList.selected, 0);
    Click(chooser->editButton);
    auto* box = dynamic_cast<UI::EDIT_PILOT_NAME_DIALOG*>(UI::TopDialog());
    ASSERT_NE(box, nullptr);
    Type("s");
    EXPECT_TRUE(FrameMatchesGolden("pilot-rename-box"));
    Click(box->okButton);
    ASSERT_EQ(UI::TopDialog(), chooser);
    EXPECT_EQ(chooser->Names(), (std::vector<std::string>{"Aces", "Bob", "Cat", "Dan"}));

    Click(chooser->deleteButton);
    auto* question = dynamic_cast<UI::BASE_VARIABLE_DIALOG*>(UI::TopDialog());
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->firstButton, nullptr);
    Click(*question->firstButton);
    ASSERT_EQ(UI::TopDialog(), chooser);
    EXPECT_EQ(chooser->Names(), (std::vector<std::string>{"Bob", "Cat", "Dan"}));
    EXPECT_EQ(chooser->playButton.enabled, 0);

    ClickRow(chooser->namesList, 1);
    Click(chooser->playButton);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
    EXPECT_STREQ(GameConfig().pilotName, "Cat");
}

TEST_F(LobbyScreenPictures, TheChatTabWalksEveryTabSendsALineAndGoesBack) {
    NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    client->Arena().pilotName = "Me";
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
        Click(static_cast<UI::ZAK2_DIALOG*>(UI::TopDialog())->TabButton(other));
        ASSERT_EQ(UI::DialogStack().Count(), 1);
        EXPECT_STREQ(UI::TopDialog()->name.c_str(), UI::LobbyTabName(other));
        Click(static_cast<UI::ZAK2_DIALOG*>(UI::TopDialog())->lobbyButton);
        tab = dynamic_cast<UI::LOBBY_DIALOG*>(UI::TopDialog());
        ASSERT_NE(tab, nullptr) << UI::LobbyTabName(other);
    }
    EXPECT_EQ(tab->chatList.Count(), 4) << "the stored lines shown again";

    library.sent.clear();
    Click(tab->editMessage);
    Type("hi");
    Click(tab->sendButton);
    ASSERT_EQ(library.sent.size(), 1u);
    EXPECT_EQ(library.sent[0].bytes[0], 205);
    EXPECT_STREQ(tab->editMessage.text.c_str(), "");
    EXPECT_EQ(tab->focused, &tab->editMessage);

    Click(tab->backButton);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 2);
    EXPECT_EQ(UI::LobbyInitPars(), nullptr);
}

}  // namespace
