/*
 * Takes the game down in five stages: start state, world, player files, services, then preferences
 * and file systems. Work owned by other modules goes through seam cells, and an empty cell is
 * skipped. The order matters because saving needs the writable files, which are closed in the last
 * stage. The start folder is restored after that.
 */
#include "app/shutdown.h"

#include <strings.h>

#include "app/connect_steps.h"
#include "app/font_table.h"
#include "app/game_config.h"
#include "app/game_data.h"
#include "app/game_seams.h"
#include "app/game_steps.h"
#include "app/init_game_step.h"
#include "app/progress_bar.h"
#include "app/render_choice.h"
#include "app/start_options.h"
#include "app/start_seams.h"
#include "app/transition_seams.h"
#include "app/transitions.h"
#include "app/vex_screen_manager.h"
#include "app/world_queries.h"
#include "platform/change_directory.h"
#include "platform/current_directory.h"
#include "render/texture_animation.h"
#include "services/game_texts.h"
#include "services/read_file_system.h"
#include "services/sound_sources.h"
#include "services/write_file_system.h"

namespace {

template <class F>
void Call(const F& cell) {
    if (cell)
        cell();
}

// An empty query cell counts as "no".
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
    Call(GameSeams().releaseImeSubscriber);
    ReleaseLoadingScreens();
    Call(TransitionSeams().destroyDynamicMissions);
    Call(TransitionSeams().destroyLobbyState);
    Call(ShutdownSeams().destroyShutDownInfo);
    MissionShutDownInfo().reset();
    Call(GameSeams().closeAllDialogs);
    Call(ShutdownSeams().releasePreloads);
    ClearRenderChoiceList();
}

void TakeDownWorld() {
    // Playback is stopped while the film player still exists, and only then is the player deleted.
    if (Asks(ShutdownSeams().filmPlayerExists)) {
        Call(TransitionSeams().stopFilmPlayback);
        Call(ShutdownSeams().deleteFilmPlayer);
    }
    // Exactly one branch runs: with a mission the world is left to destroyMission, without one it
    // is unloaded directly. An empty missionExists cell takes the second path.
    if (GameSeams().missionExists && GameSeams().missionExists())
        Call(TransitionSeams().destroyMission);
    else
        Call(TransitionSeams().unloadWorld);
    if (GameSeams().gameClientExists && GameSeams().gameClientExists())
        Call(TransitionSeams().closeNetwork);
    ClearObjectTypes();
    Call(ShutdownSeams().clearObjectTypeNames);
    Call(TransitionSeams().deleteGameDefinition);
    GAME::FreeGameTexts();
}

void SavePlayerFiles() {
    // The pilot is saved before the pilot records are cleared below.
    if (ShutdownSeams().savePilot)
        ShutdownSeams().savePilot();
    Call(ShutdownSeams().destroySideNames);
    Call(ShutdownSeams().clearPilotRecords);
}

void ReleaseServices() {
    // The built-in take-down runs only while the matching start cell is empty; a filled cell means
    // the start was replaced. Sound and the font table follow the same rule.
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
    // Set before Save so that the stored preferences carry this protocol; without an open writable
    // file system nothing is saved.
    GameConfig().protocol = kServerProtocol;
    if (GAME::WFILE_SYSTEM::IsOpen())
        GameConfig().Save();
    GAME::RFILE_SYSTEM::UnmountAll();
    GAME::WFILE_SYSTEM::Flush();
    GAME::WFILE_SYSTEM::Close();
}

}  // namespace

SHUTDOWN_SEAMS& ShutdownSeams() {
    static SHUTDOWN_SEAMS seams;
    return seams;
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
    // The slash is added for comparison with a start folder that ends in one: "/games/vex" becomes
    // "/games/vex/".
    std::string current = platform::CurrentDirectory();
    if (current.empty() || current.back() != '/')
        current += '/';
    if (strcasecmp(current.c_str(), startFolder.c_str()) == 0)
        return;
    std::string target = startFolder;
    // The size test keeps the root folder "/" from becoming an empty path.
    if (target.size() > 1 && target.back() == '/')
        target.pop_back();
    platform::ChangeCurrentDirectory(target);
}
