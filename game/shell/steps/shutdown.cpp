#include "shell/steps/shutdown.h"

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
#include "render/textures/texture_animation.h"
#include "screen2d/fonts/font_table.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "shell/application/render_choice.h"
#include "shell/frame/game_seams.h"
#include "shell/steps/connect_steps.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/init_game_step.h"
#include "shell/steps/progress_bar.h"
#include "shell/steps/start_seams.h"
#include "shell/steps/transition_seams.h"
#include "shell/steps/transitions.h"
#include "sound/sound_sources.h"
#include "world/world_queries.h"

namespace {

template <class F>
void Call(const F& cell) {
    if (cell)
        cell();
}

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
    Call(TransitionSeams().destroyLobbyState);
    Call(ShutdownSeams().destroyShutDownInfo);
    MissionShutDownInfo().reset();
    GAME::Use<DIALOG_TOOLKIT>().CloseAllDialogs();
    Call(ShutdownSeams().releasePreloads);
    ClearRenderChoiceList();
}

void TakeDownWorld() {
    if (Asks(ShutdownSeams().filmPlayerExists)) {
        GAME::Use<FILM_PLAYER>().StopPlayback();
        Call(ShutdownSeams().deleteFilmPlayer);
    }
    if (GAME::Use<MISSION_RUNTIME>().Exists())
        Call(TransitionSeams().destroyMission);
    else
        Call(TransitionSeams().unloadWorld);
    if (GAME::Use<NETWORK_CLIENT>().GameClientExists())
        Call(TransitionSeams().closeNetwork);
    ClearObjectTypes();
    Call(ShutdownSeams().clearObjectTypeNames);
    Call(TransitionSeams().deleteGameDefinition);
    GAME::FreeGameTexts();
}

void SavePlayerFiles() {
    if (ShutdownSeams().savePilot)
        ShutdownSeams().savePilot();
    Call(ShutdownSeams().destroySideNames);
    Call(ShutdownSeams().clearPilotRecords);
}

void ReleaseServices() {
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
    std::string current = platform::CurrentDirectory();
    if (current.empty() || current.back() != '/')
        current += '/';
    if (strcasecmp(current.c_str(), startFolder.c_str()) == 0)
        return;
    std::string target = startFolder;
    if (target.size() > 1 && target.back() == '/')
        target.pop_back();
    platform::ChangeCurrentDirectory(target);
}
