#include <gtest/gtest.h>

#include "base/testing/scoped_interface.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "lobby/lobby_screens.h"
#include "lobby/state/lobby_state.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "ui/screen_session.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

// The game data and its texts, a recording host, definitions and terrains.
class ProgramLobbyScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
    }
    void TearDown() override { GAME::RFILE_SYSTEM::UnmountAll(); }

    UI_TESTING::RECORDING_HOST host;
    GAME_DEF_TESTING::DEFINITION_WORLD world;
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> terrainScope{terrains};
    LOBBY::PROGRAM_LOBBY_SCREENS screens;
};

// Offline: the lobby state lives from the lobby's opening to the player's
// leaving; entering an arena keeps the current definition. Each opening
// opens its tab.
TEST_F(ProgramLobbyScreens, TheLobbyStateLivesFromTheOpeningToTheLeaving) {
    const int alive = GAME_DEF::AliveCount();

    UI::ScreenSession().arenaListRequestPending = 0;
    screens.RequestArenaList();
    EXPECT_EQ(UI::ScreenSession().arenaListRequestPending, 1);

    screens.OpenLobby(0);
    ASSERT_NE(UI::LobbyInitPars(), nullptr);
    EXPECT_STREQ(UI::TopDialog()->name.c_str(), "NEWS_DIALOG");
    screens.OpenLobbyFilmsTab();
    EXPECT_STREQ(UI::TopDialog()->name.c_str(), "FILMS_DIALOG");
    UI::LOBBY_DIALOGS_INIT_PARS* state = UI::LobbyInitPars();
    ASSERT_NE(state, nullptr);
    UI::EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO made{3,
                                                     GAME_DEF_TESTING::ReadLines({"[Main]", "Name = Made"})};
    GAME::RECEIVER<UI::EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO>::Send(made);
    state->squadrons.table.push_back({"Aces", "ACE", {}, 21, 0, 0});
    state->squadrons.SetOwnSquadronName("Aces");
    UI::OwnSquadronId() = 0;

    screens.ReleaseLobbyState();
    EXPECT_EQ(UI::LobbyInitPars(), nullptr);
    EXPECT_EQ(UI::OwnSquadronId(), 21u);
    ASSERT_NE(CurrentGameDef(), nullptr);
    EXPECT_STREQ(CurrentGameDef()->name.c_str(), "Made");

    screens.OpenLobby(1);
    EXPECT_STREQ(UI::TopDialog()->name.c_str(), "ARENA_DIALOG");
    UI::CloseAllDialogs();
    screens.DestroyLobbyState();
    EXPECT_EQ(UI::LobbyInitPars(), nullptr);
    SetCurrentGameDef(nullptr);
    UI::OwnSquadronId() = 0;
    EXPECT_EQ(GAME_DEF::AliveCount(), alive);
}

// Connected, every new lobby state has the Arenas tab ask for the list
// again (after a ban nothing else asks) and asks for the lobby's players.
TEST_F(ProgramLobbyScreens, ConnectedANewLobbyAsksForTheArenasAgain) {
    NET_TESTING::FAKE_LIBRARY library;
    NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    UI::ScreenSession().arenaListRequestPending = 0;
    screens.OpenLobby(0);
    EXPECT_EQ(UI::ScreenSession().arenaListRequestPending, 1);
    EXPECT_NE(library.Codes().find("203"), std::string::npos) << library.Codes();
    UI::CloseAllDialogs();
    screens.DestroyLobbyState();
    NET::VNET::StopClient();
    UI::ResetScreenSession();
}

}  // namespace
