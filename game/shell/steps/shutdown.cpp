/*
 * Takes the game down in a fixed order: start texts and dialogs, the film and the mission or
 * world, the pilot's files, the shared services, and last the preferences and file systems.
 * ShutdownGame runs the five helpers one after the other and then goes back to the start folder.
 * Saving has to stay ahead of the closing of the write file system, and the film ahead of the
 * world. The armed flag is only stored and handed out here; ShutdownGame does not test it.
 */
#include "shell/steps/shutdown.h"

#include <strings.h>

#include "ai/framework/unit_factory.h"
#include "base/interfaces.h"
#include "controls/flight_setup.h"
#include "defs/game_definitions.h"
#include "defs/plane_types.h"
#include "dialogs/dialog_toolkit.h"
#include "effects/ghost_material.h"
#include "effects/reflections.h"
#include "files/game_texts.h"
#include "files/quiet_list.h"
#include "files/read_file_system.h"
#include "files/write_file_system.h"
#include "film/player/film_player.h"
#include "film/stream/film_save.h"
#include "mission/core/mission_runtime.h"
#include "mission/records/pilot_records.h"
#include "net/network_client.h"
#include "platform/storage/change_directory.h"
#include "platform/storage/current_directory.h"
#include "prefs/game_config.h"
#include "prefs/game_data.h"
#include "prefs/start_options.h"
#include "render/textures/texture_animation.h"
#include "screen2d/fonts/font_table.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "shell/application/render_choice.h"
#include "shell/start_services.h"
#include "shell/steps/connect_steps.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/init_game_step.h"
#include "shell/steps/progress_bar.h"
#include "shell/steps/transitions.h"
#include "sound/sound_sources.h"
#include "ui/game_screens.h"
#include "ui/lobby_screens.h"
#include "world/terrain_worlds.h"
#include "world/world_queries.h"

namespace {

// The flag is cleared together with the list, since StepEnterGame takes its path from the list
// whenever the flag is set.
void FreeStartTexts() {
    StartOptions().aiGameList = CORE::STRING();
    StartOptions().hasAiGameList = false;
    LastAiGame().clear();
    StartOptions().film = CORE::STRING();
}

void TakeDownStartState() {
    FreeStartTexts();
    CloseArenaLog();
    GAME::Use<DIALOG_TOOLKIT>().ReleaseImeSubscriber();
    ReleaseLoadingScreens();
    GAME::Use<MISSION_RUNTIME>().DestroyDynamicMissions();
    GAME::Use<GAME_SCREENS>().DestroyDynamicMissions();
    GAME::Use<LOBBY_SCREENS>().DestroyLobbyState();
    GAME::Use<GAME_SCREENS>().DestroyShutDownInfo();
    GAME::Use<DIALOG_TOOLKIT>().CloseAllDialogs();
    GAME::Use<PLANE_TYPES>().ReleasePreloads();
    ClearRenderChoiceList();
}

void TakeDownWorld() {
    FILM_PLAYER& film = GAME::Use<FILM_PLAYER>();
    if (film.Exists()) {
        film.StopPlayback();
        film.DeletePlayer();
    }
    // UnloadWorld is called only when no mission exists; otherwise the world is left to
    // DestroyMission.
    if (GAME::Use<MISSION_RUNTIME>().Exists())
        GAME::Use<MISSION_RUNTIME>().DestroyMission();
    else
        GAME::Use<TERRAIN_WORLDS>().UnloadWorld();
    if (GAME::Use<NETWORK_CLIENT>().GameClientExists())
        GAME::Use<NETWORK_CLIENT>().Close();
    ClearObjectTypes();
    GAME::Use<FLIGHT_SETUP>().ClearObjectTypeNames();
    GAME::Use<GAME_DEFINITIONS>().DeleteGameDefinition();
    GAME::FreeGameTexts();
}

void SavePlayerFiles() {
    PILOT_RECORDS& pilots = GAME::Use<PILOT_RECORDS>();
    // The pilot has to be saved before ClearPilotRecords drops the records.
    pilots.SavePilot();
    pilots.DestroySideNames();
    pilots.ClearPilotRecords();
}

// Runs after TakeDownWorld, so the type tables, sound and fonts outlast the mission and the world.
void ReleaseServices() {
    StartServices().DoneScreenManager();
    AI::ClearAllUnitTypes();
    GAME::Use<PLANE_TYPES>().ReleaseGameTables();
    StartServices().StopSound();
    GAME::Use<FLIGHT_SETUP>().ClearTypedWordsAndChat();
    GAME::QuietList().reset();
    StartServices().ClearFontTable();
    EFFECTS::DestroyReflectionTexture();
    EFFECTS::DestroyGhostShader();
}

void SavePreferencesAndCloseFiles() {
    // The protocol is set before the save so that the written preferences carry it. With the write
    // file system closed, nothing is saved.
    GameConfig().protocol = kServerProtocol;
    if (GAME::WFILE_SYSTEM::IsOpen())
        GameConfig().Save();
    GAME::RFILE_SYSTEM::UnmountAll();
    // Flush and Close come after Save, which needs the write file system open.
    GAME::WFILE_SYSTEM::Flush();
    GAME::WFILE_SYSTEM::Close();
}

}  // namespace

namespace {
bool g_shutdownArmed = false;
}  // namespace

void ArmGameShutdown(bool armed) {
    g_shutdownArmed = armed;
}

bool GameShutdownArmed() {
    return g_shutdownArmed;
}

void ShutdownGame() {
    TakeDownStartState();
    TakeDownWorld();
    SavePlayerFiles();
    ReleaseServices();
    SavePreferencesAndCloseFiles();
    RestoreStartFolder(GetStartFolder());
}

void RestoreStartFolder(const std::string& startFolder) {
    if (startFolder.empty())
        return;
    std::string current = platform::CurrentDirectory();
    // The start folder ends with a slash, so one is added before comparing: "/games/x" becomes
    // "/games/x/".
    if (current.empty() || current.back() != '/')
        current += '/';
    if (strcasecmp(current.c_str(), startFolder.c_str()) == 0)
        return;
    std::string target = startFolder;
    // The size test keeps the root "/" whole, which would otherwise become an empty path;
    // "/games/x/" becomes "/games/x".
    if (target.size() > 1 && target.back() == '/')
        target.pop_back();
    platform::ChangeCurrentDirectory(target);
}
