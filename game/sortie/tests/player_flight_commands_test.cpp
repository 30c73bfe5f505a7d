// The player's flight commands' answers below the flight keys: a session
// while the game client exists and the owner once the client has its own
// gamer record, the mission's numbered menus for the exit key, the key
// help's pages, the lists of the message screens and the mouse's buttons;
// the film-name key over a running mission's film.

#include "sortie/player/player_flight_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/command_table.h"
#include "base/testing/scoped_interface.h"
#include "controls/flight_commands.h"
#include "controls/key_tables.h"
#include "files/game_texts.h"
#include "hud/chat_line.h"
#include "hud/chat_log.h"
#include "hud/choice_menus.h"
#include "hud/hosts/mission_chat_log.h"
#include "hud/hosts/program_message_screens.h"
#include "hud/map_view.h"
#include "hud/message_screens.h"
#include "input/peripherals.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_runtime.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_entry.h"
#include "mission/player/view_commands.h"
#include "mission/records/film_recording.h"
#include "mission/records/game_log.h"
#include "mission/testing/fake_film_recorder.h"
#include "mission/testing/fake_game_log_sinks.h"
#include "mission/testing/fake_mission_runtime.h"
#include "mission/testing/fake_view_command_host.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "prefs/game_config.h"
#include "render/device/backlog.h"
#include "screen2d/keys/keyboard.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "screen2d/testing/recording_screen_manager.h"
#include "sortie/tests/mission_world_fakes.h"
#include "testing/scratch_folder.h"

namespace {

class PlayerFlightCommands : public ::testing::Test {
protected:
    void TearDown() override {
        if (NET::VNET::Instance() != nullptr)
            NET::VNET::StopClient();
    }
    MISSION_LOOP::GAME_MISSION_RUNTIME mission_{nullptr};
    GAME::COMMAND_TABLE table_;
    MISSION_LOOP::ADMIN_COMMANDS admin_{table_};
    MISSION_LOOP::CHAT_ENTRY chat_{admin_};
    GAME_TESTING::FAKE_VIEW_COMMAND_HOST host_;
    MISSION_LOOP::VIEW_COMMANDS viewCommands_{host_};
    SORTIE::PLAYER_FLIGHT_COMMANDS commands_{mission_, chat_, viewCommands_};
};

// Offline there is neither; a started client is a session, and its own
// gamer record, made when the server confirms the join, the owner.
TEST_F(PlayerFlightCommands, ASessionRunsWhileTheGameClientExistsAndOwnsOnceJoined) {
    EXPECT_FALSE(commands_.SessionRuns());
    EXPECT_FALSE(commands_.HasOwner());
    NET_TESTING::FAKE_LIBRARY library;
    NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(commands_.SessionRuns());
    EXPECT_FALSE(commands_.HasOwner());
    const std::uint8_t joined[9] = {0, 3, 0, 0, 0, 5, 0, 0, 0};  // own index 3, client 5
    client->OnJoinConfirm(joined, 9);
    EXPECT_TRUE(commands_.HasOwner());
    NET::VNET::StopClient();
    EXPECT_FALSE(commands_.SessionRuns());
    EXPECT_FALSE(commands_.HasOwner());
}

// The exit key's choice menu is the mission's open numbered menu, closed
// without a choice.
TEST_F(PlayerFlightCommands, TheOpenChoiceMenuClosesWithoutAChoice) {
    CHOICE_MENUS& menus = ChoiceMenus();
    menus.Init(2, 15, 9, 14);
    menus.AddItem(1, "Follow me", 7, 0);
    EXPECT_FALSE(commands_.ChoiceMenuOpen());
    std::string chosen = "-";
    menus.Open(1, [&chosen](int, const char* text, int, int) {
        chosen = text != nullptr ? text : "none";
        return 0;
    });
    EXPECT_TRUE(commands_.ChoiceMenuOpen());
    commands_.CloseChoiceMenu();
    EXPECT_FALSE(commands_.ChoiceMenuOpen());
    EXPECT_EQ(chosen, "none");
    menus.Free();
}

// The key help's page: the first exists always, the others only where the
// key help laid them out (none without flight keys attached).
TEST_F(PlayerFlightCommands, TheKeyPageIsKeptAndPagesExistWhereLaidOut) {
    EXPECT_EQ(commands_.KeyPage(), 0);
    EXPECT_TRUE(commands_.KeyPageExists(0));
    for (const int page : {-1, 1, 19, 20}) EXPECT_FALSE(commands_.KeyPageExists(page)) << page;
    commands_.SetKeyPage(2);
    EXPECT_EQ(commands_.KeyPage(), 2);
}

// The map's range and link-line keys redraw the maps, whose textures hold
// what those switches show; the contact key (drawn each frame) and the
// other display switches leave them as they are.
TEST_F(PlayerFlightCommands, TheMapSwitchKeysRedrawTheMapsThatShowThem) {
    GAME_TESTING::SCOPED_INTERFACE<FLIGHT_COMMANDS> installed{commands_};
    const GAME_CONFIG saved = GameConfig();
    MAPI::MAP map(1, 0);
    struct CASE {
        int command;
        bool redrawn;
    };
    for (const CASE c : {CASE{319, true}, CASE{323, true}, CASE{324, false}, CASE{314, false}}) {
        map.dirty = 0;
        const GAME::KEY_COMMAND* command = GAME::FindFlightCommand(c.command);
        ASSERT_NE(command, nullptr) << c.command;
        command->handler(GAME::KEY_EVENT_PRESS);
        EXPECT_EQ(map.dirty != 0, c.redrawn) << c.command;
    }
    GameConfig() = saved;
}

// Alt+F3 switches the maps' airfield highlight on and off and redraws them
// (the neutral map world's rules allow it).
TEST_F(PlayerFlightCommands, TheAirfieldHighlightKeyTogglesTheMapsHighlight) {
    GAME_TESTING::SCOPED_INTERFACE<FLIGHT_COMMANDS> installed{commands_};
    MAPI::MAP map(1, 0);
    const GAME::KEY_COMMAND* command = GAME::FindFlightCommand(302);
    ASSERT_NE(command, nullptr);
    const int highlight = MAPI::MapState().highlightAirfields;
    for (const int expected : {highlight != 0 ? 0 : 1, highlight}) {
        map.dirty = 0;
        command->handler(GAME::KEY_EVENT_PRESS);
        EXPECT_EQ(MAPI::MapState().highlightAirfields, expected);
        EXPECT_NE(map.dirty, 0);
    }
}

TEST_F(PlayerFlightCommands, TheCursorLeavingThePictureLetsTheMouseButtonsUp) {
    PERIPHERALS::g_MouseButtons = 3;
    commands_.ReleaseMouseButtons();
    EXPECT_EQ(PERIPHERALS::g_MouseButtons, 0);
}

// The map's backlog unload: every backlogged resource drops its device data.
TEST_F(PlayerFlightCommands, UnloadingTheBacklogDropsEveryResourcesDeviceData) {
    struct RESOURCE : RENDER::BACKLOGGED_RESOURCE {
        RESOURCE() : BACKLOGGED_RESOURCE(nullptr) {}
        void Unload() override { ++unloads; }
        bool Recreate() override { return true; }
        int GetDeviceSize() const override { return 0; }
        int unloads = 0;
    } first, second;
    commands_.UnloadRenderBacklog();
    EXPECT_EQ(first.unloads, 1);
    EXPECT_EQ(second.unloads, 1);
}

// The paged list is the pilot list of its screen: its start from 1 is the
// list's first line, its page the lines its last drawing fitted. Outside
// that screen the lists have no entries.
TEST_F(PlayerFlightCommands, ThePagedListIsThePilotListOfItsScreen) {
    HUD::PILOT_LIST& list = HUD::ProgramPilotList();
    std::vector<HUD::PILOT> pilots;
    for (int i = 0; i < 200; ++i) pilots.push_back(HUD::PILOT{"pilot" + std::to_string(i), i % 2, 10, 0});
    const std::string sides[5] = {"Red", "Blue", "", "", ""};
    list.Rebuild(pilots, sides, "Flying");
    SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER recorder;
    list.Draw(HUD::MESSAGE_SCREEN{recorder, 800, 600, 2, 3, [](int) { return std::string(); }}, "");
    ASSERT_GT(list.LinesPerPage(), 0);
    ASSERT_LT(list.LinesPerPage(), 202);

    EXPECT_EQ(commands_.ListPageSize(), 0);
    EXPECT_EQ(commands_.ListCount(), 0);
    commands_.SetScreenMode(GAME::kListPageScreenMode);
    ASSERT_EQ(commands_.ScreenMode(), GAME::kListPageScreenMode);
    EXPECT_EQ(commands_.ListPageSize(), list.LinesPerPage());
    EXPECT_EQ(commands_.ListCount(), 202) << "200 pilots under two heads";
    EXPECT_EQ(commands_.ListStart(), 1);
    commands_.SetListStart(1 + list.LinesPerPage());
    EXPECT_EQ(list.FirstLine(), list.LinesPerPage());
    EXPECT_EQ(commands_.ListStart(), 1 + list.LinesPerPage());
    commands_.LeaveScreenMode();
    list.SetFirstLine(0);
    list.Rebuild({}, sides, "Flying");
}

// In the message log's screen the list is the log's current list: its
// position the list's scroll, its page the lines it shows; Tab and
// Shift+Tab step the current list round the three.
TEST_F(PlayerFlightCommands, TheListScreensListIsTheMissionsMessageLog) {
    GAME_TESTING::FAKE_MISSION_RUNTIME runtime;
    runtime.missionExists = [] { return true; };
    GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> runtimeScope{runtime};
    // The log lays its lines out on an 800 x 600 screen.
    SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER screen;
    const SCREEN_LAYOUT layout = ScreenLayout();
    ScreenLayout().width = 800, ScreenLayout().height = 600;
    SetOverlayScreen(&screen);
    for (int i = 0; i < 60; ++i) HUD::AddMissionLogLine(600, 0, 15, ("event " + std::to_string(i)).c_str());
    HUD::AddMissionLogLine(600, 1, 15, "chat");
    CHAT_LOG& log = HUD::MissionChatLog();
    commands_.SetScreenMode(GAME::kListScreenMode);
    ASSERT_EQ(commands_.ScreenMode(), GAME::kListScreenMode);
    EXPECT_EQ(commands_.ListCount(), 60);
    EXPECT_EQ(commands_.ListPageSize(), log.Ring(0).visible);
    commands_.SetListPosition(30);
    EXPECT_EQ(log.Ring(0).scroll, 30);
    EXPECT_EQ(commands_.ListPosition(), 30);
    commands_.RunModeCommand(GAME::kListScreenMode, 1020, 1);
    EXPECT_EQ(log.CurrentRing(), 1);
    EXPECT_EQ(commands_.ListCount(), 1);
    commands_.RunModeCommand(GAME::kListScreenMode, 1021, 1);
    commands_.RunModeCommand(GAME::kListScreenMode, 1021, 1);
    EXPECT_EQ(log.CurrentRing(), 2);
    EXPECT_EQ(commands_.ListCount(), 0);
    commands_.LeaveScreenMode();
    EXPECT_EQ(commands_.ListCount(), 0);
    HUD::EndMissionChatLog();
    SetOverlayScreen(nullptr);
    ScreenLayout() = layout;
}

// A running mission whose films go to a scratch folder.
class FilmNameKey : public PlayerFlightCommands {
protected:
    void SetUp() override {
        recorder_.folder = scratch_.Path() + "/FILM/";
        layout_ = ScreenLayout();
        RecalcLayout(800, 600);
        mission_.MakeMission();
        ASSERT_NE(mission_.Frame(), nullptr);
    }
    void TearDown() override {
        StopChatLine();
        mission_.DestroyMission();
        ScreenLayout() = layout_;
        PlayerFlightCommands::TearDown();
    }
    static void Press(int command) {
        const GAME::KEY_COMMAND* entry = GAME::FindFlightCommand(command);
        ASSERT_NE(entry, nullptr) << command;
        entry->handler(GAME::KEY_EVENT_PRESS);
    }
    // Characters as the keyboard hands them on (the line skips the one of
    // the key that opened it).
    static void Type(const std::string& text) {
        for (const char c : text) GAME::KEYBOARD::QueueChar(static_cast<unsigned char>(c));
        GAME::KEYBOARD::DispatchQueuedKeys();
    }

    TESTING::SCRATCH_FOLDER scratch_{"film-name-key"};
    SCREEN_LAYOUT layout_;
    SORTIE_TESTING::MISSION_WORLD_FAKES world_;
    GAME_TESTING::FAKE_FILM_RECORDER recorder_;
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks_;
    GAME_TESTING::SCOPED_INTERFACE<FILM_RECORDER> recorderInstalled_{recorder_};
    GAME_TESTING::SCOPED_INTERFACE<GAME_LOG_SINKS> sinksInstalled_{sinks_};
    GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> runtimeInstalled_{mission_};
    GAME_TESTING::SCOPED_INTERFACE<FLIGHT_COMMANDS> commandsInstalled_{commands_};
};

// R opens the chat line on the current film's name under text 236; the
// name typed over it and Enter rename the film's file; Escape keeps it.
// Before a film is recorded R opens nothing.
TEST_F(FilmNameKey, RenamesTheCurrentFilmOnDiskFromTheChatLine) {
    Press(476);
    EXPECT_FALSE(IsChatLineOpen()) << "no film yet";
    Press(475);
    ASSERT_EQ(mission_.RecordedFilms(), 1);
    const std::string generated = mission_.Films()->CurrentFilm()->path;
    ASSERT_TRUE(std::filesystem::exists(generated));

    Press(476);
    ASSERT_TRUE(IsChatLineOpen());
    EXPECT_EQ(ChatLine().prompt, GAME::GameText(236));
    EXPECT_EQ(ChatLine().text, mission_.Films()->CurrentFilm()->name);
    Type("r" + std::string(ChatLine().text.size(), '\b') + "Dogfight\x1b");
    EXPECT_FALSE(IsChatLineOpen());
    EXPECT_TRUE(std::filesystem::exists(generated)) << "Escape keeps the name";

    Press(476);
    Type("r" + std::string(ChatLine().text.size(), '\b') + "Dog/fight\r");
    EXPECT_FALSE(IsChatLineOpen());
    const MISSION_LOOP::RECORDED_FILM* film = mission_.Films()->CurrentFilm();
    EXPECT_EQ(film->name, "Dog-fight");
    EXPECT_EQ(film->renamed, 1);
    EXPECT_EQ(film->path, recorder_.folder + "Dog-fight.Vex");
    EXPECT_TRUE(std::filesystem::exists(film->path));
    EXPECT_FALSE(std::filesystem::exists(generated));
    EXPECT_TRUE(mission_.Films()->Recording()) << "the film goes on being recorded";
}

}  // namespace
