/*
 * Takes the game down in a fixed order: dialogs and start-up state, then film, mission and world,
 * then the player's records, the shared services, and last the preferences and file systems. The
 * order matters because saving needs the files still open, so they close only after everything
 * that writes. Parts owned elsewhere are reached through optional callbacks, and an unset callback
 * is skipped. The armed flag is only stored here; ShutdownGame does not test it, so the caller
 * must.
 */
#include "shell/shutdown.h"

#include <strings.h>

#include "base/interfaces.h"
#include "dialogs/dialog_toolkit.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "files/write_file_system.h"
#include "film/film_player.h"
#include "film/film_save.h"
#include "mission/mission_runtime.h"
#include "net/network_client.h"
#include "platform/change_directory.h"
#include "platform/current_directory.h"
#include "prefs/game_config.h"
#include "prefs/game_data.h"
#include "prefs/start_options.h"
#include "render/texture_animation.h"
#include "screen2d/font_table.h"
#include "screen2d/vex_screen_manager.h"
#include "shell/connect_steps.h"
#include "shell/game_steps.h"
#include "shell/init_game_step.h"
#include "shell/progress_bar.h"
#include "shell/render_choice.h"
#include "shell/start_seams.h"
#include "shell/transition_seams.h"
#include "shell/transitions.h"
#include "sound/sound_sources.h"
#include "ui/game_screens.h"
#include "world/game_definitions.h"
#include "world/terrain_worlds.h"
#include "world/world_queries.h"

namespace {

// Lets a callback be left unset: calling an empty std::function would throw std::bad_function_call
// and cut the shut-down short.
template <class F>
void Call(const F& cell) {
    if (cell)
        cell();
}

// An unset question counts as no, so the step that depends on it is skipped.
bool Asks(const std::function<bool()>& cell) {
    return cell && cell();
}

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
    Call(TransitionSeams().destroyDynamicMissions);
    GAME::Use<GAME_SCREENS>().DestroyLobbyState();
    GAME::Use<GAME_SCREENS>().DestroyShutDownInfo();
    MissionShutDownInfo().reset();
    GAME::Use<DIALOG_TOOLKIT>().CloseAllDialogs();
    Call(ShutdownSeams().releasePreloads);
    ClearRenderChoiceList();
}

void TakeDownWorld() {
    if (Asks(ShutdownSeams().filmPlayerExists)) {
        // Playback is stopped while the player still exists; the deletion comes after.
        GAME::Use<FILM_PLAYER>().StopPlayback();
        Call(ShutdownSeams().deleteFilmPlayer);
    }
    // Either the mission is destroyed or, with none running, the world is unloaded directly; the
    // two paths exclude each other.
    if (GAME::Use<MISSION_RUNTIME>().Exists())
        Call(TransitionSeams().destroyMission);
    else
        GAME::Use<TERRAIN_WORLDS>().UnloadWorld();
    if (GAME::Use<NETWORK_CLIENT>().GameClientExists())
        GAME::Use<NETWORK_CLIENT>().Close();
    ClearObjectTypes();
    Call(ShutdownSeams().clearObjectTypeNames);
    GAME::Use<GAME_DEFINITIONS>().DeleteGameDefinition();
    GAME::FreeGameTexts();
}

void SavePlayerFiles() {
    // The pilot is saved before the callback below clears the pilot records.
    if (ShutdownSeams().savePilot)
        ShutdownSeams().savePilot();
    Call(ShutdownSeams().destroySideNames);
    Call(ShutdownSeams().clearPilotRecords);
}

void ReleaseServices() {
    // Here and below for sound and fonts, a set start seam means that the start-up step was
    // replaced, so the matching built-in release is left out.
    if (!StartSeams().makeScreenManager)
        DoneScreenManager();
    Call(ShutdownSeams().releaseGameTables);
    if (!StartSeams().startSound)
        GAME::SOUND::Done();
    Call(ShutdownSeams().clearTypedWordsAndChat);
    QuietList().reset();
    if (!StartSeams().buildFontTable)
        GetFontTable().Clear();
    Call(ShutdownSeams().releaseReflections);
}

void SavePreferencesAndCloseFiles() {
    // Set before Save so that the stored preferences carry this program's protocol number.
    GameConfig().protocol = kServerProtocol;
    // With the writable file system closed there is nowhere to save, and the preferences are left
    // as they were.
    if (GAME::WFILE_SYSTEM::IsOpen())
        GameConfig().Save();
    GAME::RFILE_SYSTEM::UnmountAll();
    // Comes after Save and before Close, so the preferences just written are flushed too.
    GAME::WFILE_SYSTEM::Flush();
    GAME::WFILE_SYSTEM::Close();
}

}  // namespace

SHUTDOWN_SEAMS& ShutdownSeams() {
    // Built on first use, so callbacks can be set from any point of the start-up without depending
    // on the order of static initialisation.
    static SHUTDOWN_SEAMS seams;
    return seams;
}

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
    // The start folder ends with a slash, so the current one gets one too; otherwise "/games/x"
    // and "/games/x/" would count as different.
    if (current.empty() || current.back() != '/')
        current += '/';
    if (strcasecmp(current.c_str(), startFolder.c_str()) == 0)
        return;
    std::string target = startFolder;
    // The trailing slash is dropped for the change of folder, but a lone "/" is kept, since
    // removing it would leave an empty path.
    if (target.size() > 1 && target.back() == '/')
        target.pop_back();
    platform::ChangeCurrentDirectory(target);
}
