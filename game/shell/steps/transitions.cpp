/*
 * Moves the game between lobby, arena, flight and film by storing the next function to run in
 * currentStep. The steps that wait on a dialog pump input, return while it is open and then act,
 * often on screenExitCode. StepEnterGame picks the lobby, a session's mission or an offline game,
 * StepStartMission and StepOpenFilm hand over to the step of the mission or the film player, and
 * AfterFlight and EndFilmPlayback choose the way back. The chosen plane and side, the film name
 * and the timers are statics reached by reference, and resumeStep carries a follow-up step across
 * the save-films dialogs.
 */
#include "shell/steps/transitions.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "controls/flight_keys.h"
#include "controls/key_layouts.h"
#include "core/base/debug_log.h"
#include "defs/game_definitions.h"
#include "defs/plane_types.h"
#include "dialogs/dialog_toolkit.h"
#include "files/game_texts.h"
#include "film/player/film_player.h"
#include "film/stream/film_folder.h"
#include "film/stream/film_records.h"
#include "film/stream/film_save.h"
#include "mission/core/mission_runtime.h"
#include "mission/records/pilot_records.h"
#include "net/client/arena_events.h"
#include "net/network_client.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"
#include "render/device/backlog.h"
#include "render/textures/texture_animation.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/init_game_step.h"
#include "shell/steps/progress_bar.h"
#include "ui/game_screens.h"
#include "ui/hq_screens.h"
#include "ui/lobby_screens.h"
#include "ui/screen_session.h"
#include "ui/screens/mission_shut_down_info.h"
#include "world/terrain_worlds.h"
#include "world/world_queries.h"

namespace {

constexpr std::uint8_t kArenaEntered = 65;
constexpr std::uint8_t kStartsFlying = 77;
constexpr std::uint8_t kVideoRestartedInArena = 42;
constexpr std::uint32_t kLobbyDataWaitMs = 10000;
constexpr std::uint32_t kShutDownPauseMs = 500;
constexpr std::uint32_t kNoticeColour = 0xFF400000u;
constexpr int kSides = 5;
constexpr int kPlaneTries = 10;
constexpr int kMissionTitle = 178;
constexpr int kRestartTotal = 15;
constexpr int kNewMissionBase = 61;
constexpr int kFilmBase = 9;

GAME_SCREENS& Screens() {
    return GAME::Use<GAME_SCREENS>();
}

LOBBY_SCREENS& Lobby() {
    return GAME::Use<LOBBY_SCREENS>();
}

HQ_SCREENS& Hq() {
    return GAME::Use<HQ_SCREENS>();
}

GAME_DEFINITIONS& Definitions() {
    return GAME::Use<GAME_DEFINITIONS>();
}

TERRAIN_WORLDS& Terrains() {
    return GAME::Use<TERRAIN_WORLDS>();
}

NETWORK_CLIENT& Network() {
    return GAME::Use<NETWORK_CLIENT>();
}

bool AiHost() {
    return StartOptions().aiHost != 0;
}

// A session means that the game client exists. Its sending may still have stopped, which
// SendGameCode tests separately.
bool Session() {
    return GAME::Use<NETWORK_CLIENT>().GameClientExists();
}

bool DialogOpen() {
    return GAME::Use<DIALOG_TOOLKIT>().IsDialogOpen();
}

MISSION_RUNTIME& Mission() {
    return GAME::Use<MISSION_RUNTIME>();
}

PLANE_TYPES& Planes() {
    return GAME::Use<PLANE_TYPES>();
}

bool MissionExists() {
    return Mission().Exists();
}

bool HasGameDefinition() {
    return Definitions().HasGameDefinition();
}

int DefinitionTerrain() {
    return Definitions().GameDefinitionTerrain();
}

// Exactly one of the two calls runs: while a mission exists, the world is left to DestroyMission.
void DestroyMissionOrUnloadWorld() {
    if (MissionExists())
        Mission().DestroyMission();
    else
        Terrains().UnloadWorld();
}

void RestartVideo() {
    RestartVideoAndSound();
}

// An empty text means that no shut-down was announced. The first character is read directly, so
// the text must not be null.
bool HasShutDownText() {
    return UI::ShutDownText()[0] != '\0';
}

int RecordedFilms() {
    return Mission().RecordedFilms();
}

// The save-films dialog over the films the mission recorded; the list is
// forgotten once the dialogs have closed (StepResumeAfterDialogs).
void OpenSaveFilms() {
    std::vector<UI::JUST_RECORDED_FILM> films;
    for (const MISSION_LOOP::RECORDED_FILM& film : Mission().RecordedFilmList())
        films.push_back(UI::JUST_RECORDED_FILM{film.name, film.path, film.start});
    Screens().OpenSaveFilms(films, FilmFolder());
}

// With resumeStep set, StepResumeAfterDialogs goes on to that step; without it, AfterFlight runs
// again.
void OpenSaveFilmsThenResume(GAME_STEP resume) {
    OpenSaveFilms();
    resumeStep = resume;
    currentStep = &StepResumeAfterDialogs;
}

// After the arena was left: the reset notice when a shut-down was announced,
// else back to the start of the game.
void ResetNoticeOrEnterGame() {
    if (HasShutDownText()) {
        Screens().OpenGameReset(UI::ShutDownText());
        currentStep = &StepArenaResetNotice;
    } else {
        currentStep = &StepEnterGame;
    }
    DrawLoadingScreen(nullptr, 0);
}

// The lobby's initial data (its squadrons, message 206) ends the wait for it.
class LOBBY_DATA_WAIT : public GAME::RECEIVER<NET::EVENT_TAKE_SQUADRONS> {
public:
    // Clearing the stamp is the whole signal: StepEnterLobby opens the lobby once it reads 0.
    void Receive(NET::EVENT_TAKE_SQUADRONS&) override { LobbyDataWaitStamp() = 0; }
};

// Leaving a session's arena: the arena state goes, the lobby is told, and the
// lobby's data is awaited.
void TellLobbyArenaLeft(bool pause) {
    Lobby().RequestArenaList();
    if (!Session())
        return;
    Network().SendCode64();
    // The receiver is static because the answer arrives in later steps, long after this call has
    // returned. Repeated calls reuse the same one.
    static LOBBY_DATA_WAIT wait;
    // An AI host sets no stamp, so it never starts a wait for lobby data.
    if (!AiHost())
        LobbyDataWaitStamp() = TransitionNow();
    if (pause)
        TransitionSleep(kShutDownPauseMs);
}

std::string MissingTerrainMessage(int terrain) {
    std::string name;
    Definitions().GameName(name);
    char folder[16];
    // The number is padded to two digits: terrain 7 gives Trn07 and terrain 12 gives Trn12.
    std::snprintf(folder, sizeof folder, "Trn%02i", terrain);
    return "The game \"" + name + "\" is played on terrain " + std::to_string(terrain) +
           ", which the game data does not hold (no " + folder + "\\TrnDescr.dat).";
}

// A chosen plane of -1 makes StepEnterGame go to the lobby, except for an AI host.
void NoPlane() {
    ChosenPlane() = -1;
}

// A film given on the command line ends in LeaveMission; any other film returns to the lobby's
// Films tab.
void OpenFilmsTabOrLeave() {
    if (FilmFromCommandLine()) {
        LeaveMission();
        return;
    }
    UI::ScreenSession().arenaListRequestPending = 1;
    Lobby().OpenLobbyFilmsTab();
    currentStep = &StepLobby;
    DrawLoadingScreen(nullptr, 0);
}

// Runs when the lobby closes with exit code 0. The lobby state and the dynamic missions are
// released before the terrain is loaded, and the way then leads to the arena map or, with quick
// start, straight to the mission.
void EnterArena() {
    Lobby().ReleaseLobbyState();
    Mission().DestroyDynamicMissions();
    Screens().DestroyDynamicMissions();
    LogArenaEnter(0);
    UI::ShutDownInfoForArena();
    std::string game;
    Definitions().GameName(game);
    DebugLogPrintf(nullptr, "Entering the arena \"%s\" on terrain %i\n", game.c_str(), DefinitionTerrain());
    Terrains().LoadWorld(DefinitionTerrain());
    PictureBackground().reset();
    LoadLoadingPictures(0);
    if (Session() && !AiHost())
        SendGameCode(kArenaEntered);
    if (Session() && StartOptions().quickStart != 0) {
        SendGameCode(kStartsFlying);
        // When no plane is allowed for any side, quick start falls through to the arena map, where
        // the player can choose.
        if (ChooseQuickStartPlane()) {
            DrawLoadingScreen(nullptr, 0);
            currentStep = &StepStartMission;
            return;
        }
    }
    Hq().OpenArenaMap();
    Screens().RaiseStoredShutDown();
    DrawLoadingScreen(nullptr, 0);
    currentStep = &StepArena;
}

// Both tests must agree: the plane type has to belong to the side's country and the game
// definition has to allow it there.
bool Allowed(int plane, int side) {
    return Planes().PlaneTypeCountry(plane) == side && Definitions().AllowsPlane(plane, side);
}

// Tries the pairs of side and plane in turn until one is allowed. ChooseQuickStartPlane depends on
// this answer, because its random loop ends only at an allowed pair.
bool AnyPairAllowed(int planes) {
    for (int side = 0; side < kSides; ++side)
        for (int plane = 0; plane < planes; ++plane)
            if (Allowed(plane, side))
                return true;
    return false;
}

// The side must lie between 0 and kSides - 1, as it indexes the pilot's planes. Without a current
// pilot only the two statics are set.
void KeepChoice(int plane, int side) {
    ChosenPlane() = plane;
    ChosenSide() = side;
    if (PILOT_CHOICE* pilot = GAME::Use<PILOT_RECORDS>().CurrentPilot()) {
        pilot->side = side;
        pilot->planes[static_cast<std::size_t>(side)] = plane;
    }
}

}  // namespace

std::int32_t& ChosenPlane() {
    static std::int32_t plane = -1;
    return plane;
}

std::int32_t& ChosenSide() {
    static std::int32_t side = 0;
    return side;
}

// Stays 1 until StepEnterLobby has opened the pilot choice once; ResetTransitionState sets it
// back.
std::int32_t& FirstLobbyEntry() {
    static std::int32_t first = 1;
    return first;
}

// 0 means that nothing is awaited; any other value is the clock reading in milliseconds at which
// the wait began.
std::uint32_t& LobbyDataWaitStamp() {
    static std::uint32_t stamp = 0;
    return stamp;
}

std::uint32_t& PauseTimer() {
    static std::uint32_t timer = 0;
    return timer;
}

std::string& FilmName() {
    static std::string name;
    return name;
}

bool& FilmEdited() {
    return FilmEditedFlag();
}

bool FilmFromCommandLine() {
    return StartOptions().hasFilm;
}

std::uint32_t TransitionNow() {
    return GAME::GAME_TIME::RealNow();
}

void TransitionSleep(std::uint32_t milliseconds) {
    GAME::GAME_TIME::SleepReal(milliseconds);
}

// Sends the code as a single byte. Without a session, or once sending has stopped, the code is
// dropped silently, so callers need no test of their own.
void SendGameCode(std::uint8_t code) {
    if (!Session())
        return;
    if (Network().SendingStopped())
        return;
    Network().Send(&code, 1);
}

// Draws a random side, then up to kPlaneTries random planes for it, and starts over with a new
// side when none fits. The fresh draw matters because a side may have no allowed plane at all.
bool ChooseQuickStartPlane() {
    const int planes = Planes().PlaneTypeCount();
    // The plane count is the divisor of the random draw below and must not be 0. Without an
    // allowed pair the loop would never return.
    if (planes <= 0 || !AnyPairAllowed(planes)) {
        NoPlane();
        return false;
    }
    for (;;) {
        const int side = static_cast<int>(GAME::TABLE_RANDOM::Next() % kSides);
        if (PILOT_CHOICE* pilot = GAME::Use<PILOT_RECORDS>().CurrentPilot())
            pilot->side = side;
        ChosenSide() = side;
        for (int i = 0; i < kPlaneTries; ++i) {
            const int plane =
                static_cast<int>(GAME::TABLE_RANDOM::Next() % static_cast<std::uint32_t>(planes));
            // Refused planes pass through ChosenPlane too, but none stays there: the loop is left
            // only with an allowed one.
            ChosenPlane() = plane;
            if (Allowed(plane, side)) {
                KeepChoice(plane, side);
                return true;
            }
        }
    }
}

void ResetTransitionState() {
    ChosenPlane() = -1;
    ChosenSide() = 0;
    FirstLobbyEntry() = 1;
    LobbyDataWaitStamp() = 0;
    UI::DestroyShutDownInfo();
    PauseTimer() = 0;
    FilmName().clear();
    FilmEdited() = false;
}

// Chooses among three ways: the lobby when a player has no plane yet, the mission when there is a
// session, and otherwise an offline game. Only the offline way reads a definition and loads the
// world here.
void StepEnterGame() {
    GAME::ReleaseHeldKeys();
    GAME::Use<KEY_LAYOUTS>().LoadKeyLayouts();
    GAME::Use<KEY_LAYOUTS>().ReacquireInputDevice();
    RaiseProgressBarIdle(1);
    if (ChosenPlane() < 0 && !AiHost()) {
        currentStep = &StepEnterLobby;
    } else if (Session()) {
        currentStep = &StepStartMission;
        RaiseProgressBarIdle(-1);
    } else {
        // A definition already held is used as it is. Otherwise the path comes from the AI game
        // list if one was given, else from the default file, and a failed read leaves the game
        // with a message.
        if (!HasGameDefinition()) {
            const std::string path = StartOptions().hasAiGameList ? StartOptions().aiGameList.c_str()
                                                                  : "GameDefsAI\\TeamCombat.cfg";
            if (!Definitions().ReadGameDefinition(path.c_str())) {
                LeaveWithMessage("The game definition \"" + path + "\" cannot be read.");
                return;
            }
        }
        // A terrain the game data does not hold would give an empty world.
        if (!Terrains().TerrainExists(DefinitionTerrain())) {
            LeaveWithMessage(MissingTerrainMessage(DefinitionTerrain()));
            return;
        }
        // The offline game logs like an arena entered (with logging on).
        LogArenaEnter(0);
        Terrains().LoadWorld(DefinitionTerrain());
        Mission().DestroyDynamicMissions();
        Screens().DestroyDynamicMissions();
        currentStep = &StepStartMission;
        RaiseProgressBarIdle(-1);
    }
    RaiseProgressBarIdle(-2);
}

// The first entry goes through the pilot choice. Later entries open the lobby directly, but in a
// session only when no lobby data is awaited; until then this step stays current and returns
// early.
void StepEnterLobby() {
    if (FirstLobbyEntry() != 0) {
        RaiseProgressBarIdle(1);
        Lobby().OpenChoosePilot();
        CloseUnanswerableScreens();
        FirstLobbyEntry() = 0;
        currentStep = &StepChoosePilot;
        RaiseProgressBarIdle(-2);
        return;
    }
    if (Session()) {
        KeepSessionAlive();
        if (LobbyDataWaitStamp() != 0) {
            // Unsigned subtraction stays right when the clock wraps: a stamp of 0xFFFFFF00 and a
            // reading of 0x00000100 give 0x200, or 512 ms. At exactly 10000 ms the wait still goes
            // on.
            if (TransitionNow() - LobbyDataWaitStamp() > kLobbyDataWaitMs)
                ShowFailureNotice(208);
            RaiseProgressBarIdle(-2);
            return;
        }
    }
    UI::ScreenSession().arenaListRequestPending = 1;
    Lobby().OpenLobby(1);
    CloseUnanswerableScreens();
    RaiseProgressBarIdle(-2);
    currentStep = &StepLobby;
}

void StepChoosePilot() {
    DestroyProgressBar();
    PumpInput();
    KeepSessionAlive();
    if (DialogOpen())
        return;
    // The exit code is read only after the dialog has closed. Its meaning belongs to this step: 2
    // quits here, returns to the pilot choice in StepLobby and leaves the arena in StepArena.
    switch (screenExitCode) {
        case 3:
            ShowFailureNotice(208);
            return;
        case 1:
        case 2:
            QuitWithNotice();
            return;
        default:
            // Quick start in a session opens the lobby on tab 1, the arenas; otherwise it opens on
            // tab 0.
            Lobby().OpenLobby(Session() && StartOptions().quickStart != 0 ? 1 : 0);
            CloseUnanswerableScreens();
            currentStep = &StepLobby;
            DrawLoadingScreen(nullptr, 0);
    }
}

void StepLobby() {
    DestroyProgressBar();
    PumpInput();
    // The client is served before the dialog test, so the session is kept alive while the lobby's
    // dialog is open.
    if (Session()) {
        KeepSessionAlive();
        GAME::Use<NETWORK_CLIENT>().Update(0);
    }
    if (DialogOpen())
        return;
    switch (screenExitCode) {
        case 4:
            // The current step does not change: after the restart the lobby is restored and this
            // step goes on waiting for it.
            RestartVideo();
            Lobby().RestoreLobbyAfterVideoRestart();
            return;
        case 2:
            Lobby().OpenChoosePilot();
            CloseUnanswerableScreens();
            currentStep = &StepChoosePilot;
            DrawLoadingScreen(nullptr, 0);
            return;
        case 3:
            // The Films tab's choice; StepOpenFilm takes plain names only.
            FilmName() = UI::ScreenSession().filmToPlay;
            DrawLoadingScreen(nullptr, 0);
            DrawLoadingScreen(nullptr, 0);
            currentStep = &StepOpenFilm;
            return;
        case 0:
            EnterArena();
            return;
        default:
            QuitWithNotice();
    }
}

void StepArena() {
    PumpInput();
    KeepSessionAlive();
    if (DialogOpen())
        return;
    // The preferences are saved each time the arena's dialogs close, before the exit code is acted
    // on.
    GameConfig().Save();
    switch (screenExitCode) {
        case 4:
            RestartVideo();
            // After a video restart the world is loaded again, and the server told, only if a
            // definition is there to name the terrain.
            if (HasGameDefinition()) {
                Terrains().LoadWorld(DefinitionTerrain());
                SendGameCode(kVideoRestartedInArena);
            }
            Hq().RestoreArenaAfterVideoRestart();
            return;
        case 1:
            DrawLoadingScreen(GAME::GameText(177), 1);
            DrawLoadingScreen(GAME::GameText(177), 0);
            LogArenaLeave();
            DestroyMissionOrUnloadWorld();
            LeaveMission();
            return;
        case 2:
            LogArenaLeave();
            if (MissionExists()) {
                DrawLoadingScreen(GAME::GameText(182), 1);
                Mission().DestroyMission();
            } else {
                Terrains().UnloadWorld();
            }
            if (Session())
                Network().ResetOnDisconnect();
            Definitions().DeleteGameDefinition();
            // Without a plane StepEnterGame leads a player back to the lobby; a plane left over
            // would start another mission or an offline game.
            NoPlane();
            DrawLoadingScreen(GAME::GameText(182), 0);
            ResetNoticeOrEnterGame();
            return;
        case 1211:
            LogArenaLeave();
            Lobby().DestroyLobbyState();
            if (MissionExists()) {
                DrawLoadingScreen(GAME::GameText(182), 1);
                DrawLoadingScreen(GAME::GameText(182), 0);
                Mission().DestroyMission();
            } else {
                Terrains().UnloadWorld();
            }
            Definitions().DeleteGameDefinition();
            if (Session())
                Network().ResetOnDisconnect();
            // Unlike case 2, this way out also tells the lobby that the arena was left. In a
            // session it starts the wait for lobby data that StepEnterLobby honours.
            TellLobbyArenaLeft(true);
            ResetNoticeOrEnterGame();
            return;
        // Every other exit code starts the flight.
        default: {
            SendGameCode(kStartsFlying);
            const PILOT_CHOICE* pilot = GAME::Use<PILOT_RECORDS>().CurrentPilot();
            // The side is checked against its range before it is used as an index. A record
            // without a usable side or plane leaves the earlier choice standing.
            if (pilot != nullptr && pilot->side >= 0 && pilot->side < kSides &&
                pilot->planes[static_cast<std::size_t>(pilot->side)] >= 0) {
                ChosenPlane() = pilot->planes[static_cast<std::size_t>(pilot->side)];
                ChosenSide() = pilot->side;
            }
            DrawLoadingScreen(nullptr, 0);
            currentStep = &StepStartMission;
        }
    }
}

void StepArenaResetNotice() {
    PumpInput();
    KeepSessionAlive();
    if (DialogOpen())
        return;
    // This is the way on when no films were recorded; otherwise OpenSaveFilmsThenResume replaces
    // it and comes back to StepEnterGame later.
    currentStep = &StepEnterGame;
    if (RecordedFilms() > 0)
        OpenSaveFilmsThenResume(&StepEnterGame);
    DrawLoadingScreen(nullptr, 0);
}

void StepStartMission() {
    RENDER::UnloadBackloggedResources();
    DestroyProgressBar();
    GAME::Use<KEY_LAYOUTS>().WriteInputDeviceReport();
    const int terrain = DefinitionTerrain();
    // A mission on the same terrain is restarted, with a small fixed progress total. For another
    // terrain the old mission is destroyed before the new one is made.
    if (MissionExists() && Mission().MissionTerrain() == terrain) {
        MakeProgressBar(kMissionTitle, kRestartTotal);
        Mission().RestartMission();
    } else {
        if (MissionExists())
            Mission().DestroyMission();
        // The total grows with the terrain's content: 120 ground objects and a counts sum of 30
        // give 61 + 120 + 300 = 481.
        const int total = kNewMissionBase + Terrains().CountGroundObjects(terrain) +
                          10 * Terrains().TerrainCountsSum(terrain);
        MakeProgressBar(kMissionTitle, total);
        Mission().MakeMission();
    }
    currentStep = Mission().MissionStep();
    RaiseProgressBarIdle(-2);
}

// Decides where a finished flight leads. It can run twice for one flight: with recorded films it
// first opens the save dialog, and StepResumeAfterDialogs then clears the list and calls it again.
void AfterFlight() {
    DrawLoadingScreen(nullptr, 0);
    if (AiHost() && StartOptions().exitAfterGame != 0) {
        LeaveMission();
        return;
    }
    const bool stopped = Network().SendingStopped();
    // The arena goes on only if it has not ended, sending still works and no shut-down was
    // announced. If one of these fails, the mission or world and the definition are taken down.
    if (!Mission().ArenaEnded() && !stopped && !HasShutDownText()) {
        if (RecordedFilms() > 0) {
            OpenSaveFilms();
            currentStep = &StepResumeAfterDialogs;
        } else if (AiHost()) {
            LeaveMission();
        } else {
            NoPlane();
            if (Mission().NoFreePlace())
                Hq().OpenNoPlace();
            else
                Hq().OpenPlaneHq();
            currentStep = &StepArena;
        }
    } else {
        DestroyMissionOrUnloadWorld();
        if (Session())
            Network().ResetOnDisconnect();
        Definitions().DeleteGameDefinition();
        NoPlane();
        if (!AiHost())
            Lobby().DestroyLobbyState();
        TellLobbyArenaLeft(true);
        currentStep = AiHost() ? &StepPauseBetweenGames : &StepEnterGame;
        // When the reset notice is shown, the films are not offered here, because
        // StepArenaResetNotice does that once the notice has closed.
        if (!AiHost() && HasShutDownText()) {
            Screens().OpenGameReset(UI::ShutDownText());
            currentStep = &StepArenaResetNotice;
        } else if (RecordedFilms() > 0) {
            // currentStep still holds the step chosen above. It is passed by value, so it survives
            // being overwritten with StepResumeAfterDialogs.
            OpenSaveFilmsThenResume(currentStep);
        }
    }
    DrawLoadingScreen(nullptr, 0);
}

// The first call opens the cancel box and notes the time; later calls wait until the box closes or
// the time is up. PauseTimer is set back to 0 on both ways out, so the next pause starts afresh.
void StepPauseBetweenGames() {
    const std::uint32_t length = AiHost() ? 90 : 120;
    if (PauseTimer() == 0) {
        Screens().OpenSecondCancel(GAME::GameText(AiHost() ? 183 : 184), "", static_cast<int>(length * 1000),
                                   1);
        PauseTimer() = TransitionNow();
        // A clock reading of 0 still marks a running pause.
        if (PauseTimer() == 0)
            PauseTimer() = 1;
        return;
    }
    KeepSessionAlive();
    // Counts whole seconds: for an AI host 89999 ms give 89 and the pause goes on, while 90000 ms
    // give 90 and end it.
    const std::uint32_t elapsed = (TransitionNow() - PauseTimer()) / 1000;
    PumpInput();
    // This test comes before the one for the time, so a closed box quits however long the pause
    // has run.
    if (!DialogOpen()) {
        PauseTimer() = 0;
        QuitWithNotice();
        return;
    }
    GAME::Use<MISSION_RUNTIME>().UpdateCursorCapture();
    if (elapsed < length)
        return;
    GAME::Use<DIALOG_TOOLKIT>().CloseAllDialogs();
    DrawLoadingScreen(GAME::GameText(179), 1);
    DrawLoadingScreen(GAME::GameText(179), 0);
    PauseTimer() = 0;
    // Reconnecting drops the definition and closes the client before StepConnect runs. Without it
    // the session is kept and only the game definitions are loaded again.
    if (AiHost() && StartOptions().reconnect != 0) {
        Definitions().DeleteGameDefinition();
        if (Session())
            Network().Close();
        currentStep = &StepConnect;
    } else {
        currentStep = &StepLoadGameDefinitions;
    }
}

void StepResumeAfterDialogs() {
    PumpInput();
    if (DialogOpen())
        return;
    DrawLoadingScreen(nullptr, 0);
    // The list must be empty before AfterFlight runs again, or it would find the same films and
    // open the save dialog once more.
    Mission().ClearRecordedFilms();
    if (resumeStep != nullptr) {
        currentStep = resumeStep;
        // resumeStep is cleared before the call, so that the resumed step can set a new one
        // without losing it.
        resumeStep = nullptr;
        currentStep();
    } else {
        AfterFlight();
    }
}

void StepOpenFilm() {
    DestroyProgressBar();
    Definitions().DeleteGameDefinition();
    const std::string path = FilmFolder() + FilmName();
    std::array<std::uint8_t, 96> info{};
    bool playable = false;
    int terrain = 0;
    // LoadFilmInfo runs only for a plain file name, and the terrain is read from the info only
    // after it succeeded. The range test stands before TerrainExists, so a terrain of 41 is
    // refused without asking.
    if (IsPlainFilmName(FilmName()) && GAME::Use<FILM_PLAYER>().LoadFilmInfo(path.c_str(), info)) {
        terrain = info[22];
        playable = FILM::IsFilmHeader(info.data(), info.size()) && terrain >= 1 && terrain <= 40 &&
                   Terrains().TerrainExists(terrain);
    }
    // Shared by both ways to fail, before and after the progress bar is made. It holds path by
    // reference and must not be kept beyond this call.
    auto refuse = [&path] {
        const CORE::STRING first = GAME::FillGameText(237, {path.c_str()});
        OpenNotice(first.c_str(), GAME::GameText(238), kNoticeColour);
        DrawLoadingScreen(nullptr, 0);
        currentStep = &StepFilmNotice;
        RaiseProgressBarIdle(-2);
    };
    if (!playable) {
        refuse();
        return;
    }
    // With 120 ground objects and a counts sum of 30 the total is 120 + 300 + 9 = 429.
    MakeProgressBar(kMissionTitle, Terrains().CountGroundObjects(terrain) +
                                       10 * Terrains().TerrainCountsSum(terrain) + kFilmBase);
    // A film whose records the player cannot use is unusable as well.
    if (!GAME::Use<FILM_PLAYER>().StartPlayback(path.c_str())) {
        // The bar made for loading goes before the notice is drawn.
        DestroyProgressBar();
        refuse();
        return;
    }
    currentStep = GAME::Use<FILM_PLAYER>().FilmStep();
    RaiseProgressBarIdle(-2);
}

// The notice told of a failure: a film of the command line ends the program
// with 1.
void StepFilmNotice() {
    PumpInput();
    if (DialogOpen())
        return;
    if (FilmFromCommandLine()) {
        LeaveOnFailure();
        return;
    }
    // Films of the command line were dealt with above, so this leads to the Films tab.
    OpenFilmsTabOrLeave();
}

// Saves an edited film, stops playback and shows at most one notice: a failed save returns before
// the damage note is looked at.
void EndFilmPlayback() {
    Definitions().DeleteGameDefinition();
    if (FilmEdited()) {
        // Cleared before the save, so a failed save is not tried again for a later film.
        FilmEdited() = false;
        if (!SaveEditedFilm(FilmFolder(), FilmName())) {
            GAME::Use<FILM_PLAYER>().StopPlayback();
            OpenNotice(GAME::GameText(1707), "", kNoticeColour);
            DrawLoadingScreen(nullptr, 0);
            currentStep = &StepFilmNotice;
            return;
        }
    }
    // The note is copied before StopPlayback, so the text does not depend on what the player keeps
    // afterwards.
    const std::string damage = GAME::Use<FILM_PLAYER>().DamageNote();
    GAME::Use<FILM_PLAYER>().StopPlayback();
    // A film that ended in a damaged record says so before it is left.
    if (!damage.empty()) {
        OpenNotice(damage.c_str(), "The rest of it cannot be played.", kNoticeColour);
        DrawLoadingScreen(nullptr, 0);
        currentStep = &StepFilmNotice;
        return;
    }
    OpenFilmsTabOrLeave();
}
