#include "shell/composition_root.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ai/ai_console_command.h"
#include "ai/ground_registry.h"
#include "ai/pilot_triggers.h"
#include "ai/scene_unit.h"
#include "base/command_table.h"
#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "cockpit/bomb_sight.h"
#include "cockpit/game_flight_views.h"
#include "cockpit/score_queue.h"
#include "cockpit/unit_missions.h"
#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "controls/key_layouts.h"
#include "core/base/debug_log.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/dialog_toolkit.h"
#include "dialogs/game_toolkit_host.h"
#include "files/game_texts.h"
#include "film/film_effect_services.h"
#include "film/film_host.h"
#include "film/film_playback.h"
#include "film/film_player.h"
#include "film/film_replay.h"
#include "film/film_writer.h"
#include "film/screenshots.h"
#include "flight/flight_commands.h"
#include "flight/flight_setup.h"
#include "flight/flight_views.h"
#include "flight/physics_options.h"
#include "flight/realism_option_sets.h"
#include "flight/store_tables.h"
#include "hud/event_log.h"
#include "hud/map_coords.h"
#include "hud/map_view.h"
#include "hud/map_world.h"
#include "hud/screen_messages.h"
#include "input/peripherals.h"
#include "mission/admin_commands.h"
#include "mission/chat_entry.h"
#include "mission/chat_network.h"
#include "mission/film_recorder.h"
#include "mission/flight_end_messages.h"
#include "mission/flight_timers.h"
#include "mission/game_log.h"
#include "mission/game_mission_runtime.h"
#include "mission/game_pilot_records.h"
#include "mission/mission_conditions.h"
#include "mission/mission_flight.h"
#include "mission/mission_frame.h"
#include "mission/mission_network.h"
#include "mission/mission_runtime.h"
#include "mission/mission_script_game.h"
#include "mission/mission_world_time.h"
#include "mission/pilot_records.h"
#include "mission/player_control_input.h"
#include "mission/screen_modes.h"
#include "mission/view_rules.h"
#include "net/client/game_network_client.h"
#include "net/hooks/arena_screens.h"
#include "net/hooks/combat_messages.h"
#include "net/hooks/connection_wait.h"
#include "net/hooks/mission_exit.h"
#include "net/hooks/object_makers.h"
#include "net/hooks/server_text_log.h"
#include "net/hooks/world_messages.h"
#include "net/network_client.h"
#include "planes/gun_manager.h"
#include "planes/plane_pilot.h"
#include "planes/plane_scene.h"
#include "planes/plane_type_list.h"
#include "planes/plane_world.h"
#include "planes/player_plane.h"
#include "platform/system/process.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"
#include "screen2d/application_state.h"
#include "screen2d/keys/keyboard.h"
#include "screen2d/managers/screen_flush.h"
#include "script/message_stream.h"
#include "script/script_game.h"
#include "script/script_mission.h"
#include "shell/application/chopper_application.h"
#include "shell/arena_airfield_messages.h"
#include "shell/arena_world_messages.h"
#include "shell/centred_lines.h"
#include "shell/film_displays.h"
#include "shell/flight_displays.h"
#include "shell/flight_planes.h"
#include "shell/flight_tags.h"
#include "shell/mission_flight_keys.h"
#include "shell/mission_screen_messages.h"
#include "shell/pause_text.h"
#include "shell/program_chat_network.h"
#include "shell/program_collision_subjects.h"
#include "shell/program_combat_objects.h"
#include "shell/program_crater_film.h"
#include "shell/program_exit_plane.h"
#include "shell/program_film_effects.h"
#include "shell/program_film_recorder.h"
#include "shell/program_film_time.h"
#include "shell/program_film_world.h"
#include "shell/program_flight_groups.h"
#include "shell/program_flight_start.h"
#include "shell/program_force_feedback.h"
#include "shell/program_ground_services.h"
#include "shell/program_in_flight_mouse.h"
#include "shell/program_instruments.h"
#include "shell/program_map_centre.h"
#include "shell/program_mission_exit.h"
#include "shell/program_mission_network.h"
#include "shell/program_object_services.h"
#include "shell/program_parachutists.h"
#include "shell/program_plane_network.h"
#include "shell/program_plane_sounds.h"
#include "shell/program_plane_states.h"
#include "shell/program_plane_stores.h"
#include "shell/program_plane_types.h"
#include "shell/program_player_planes.h"
#include "shell/program_result_view.h"
#include "shell/program_score_queue.h"
#include "shell/program_screen_modes.h"
#include "shell/program_script_game.h"
#include "shell/program_start_airfields.h"
#include "shell/program_start_view.h"
#include "shell/program_unit_views.h"
#include "shell/program_victim_reports.h"
#include "shell/program_view_commands.h"
#include "shell/program_view_host.h"
#include "shell/program_weapon_film.h"
#include "shell/start_services.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/init_game_step.h"
#include "shell/steps/progress_bar.h"
#include "shell/steps/transitions.h"
#include "ui/game_dialog_toolkit.h"
#include "ui/game_screens.h"
#include "world/defs/camp_alliances.h"
#include "world/defs/current_definitions.h"
#include "world/defs/game_def.h"
#include "world/defs/plane_names.h"
#include "world/defs/shared_status_block.h"
#include "world/dynamic_missions.h"
#include "world/game_definitions.h"
#include "world/game_object.h"
#include "world/scene_sirens.h"
#include "world/terrain_world/terrain_world_services.h"
#include "world/terrain_worlds.h"
#include "world/world_queries.h"
#include "world/world_sky.h"

namespace SHELL {
namespace {

// The running application's window.
class RUNNING_APPLICATION : public APPLICATION_STATE {
public:
    bool IsActive() override { return AppState().active != 0; }
    // A minimised application holds its frames.
    bool IsPaused() override { return AppState().minimised != 0; }
    void* RenderWindow() override { return GetRenderWindow(); }
};

// The game client's options, read when it starts (after the command line).
NET::VNET::OPTIONS NetworkOptions() {
    NET::VNET::OPTIONS options;
    const START_OPTIONS& start = StartOptions();
    options.aiHost = start.aiHost != 0;
    options.packetsPerSecond = start.packetsPerSecond;
    options.notImportant = start.notImportant != 0;
    // The library keeps its files, and finds the ticket, in the program's folder.
    const std::string program = platform::ExecutablePath();
    const std::size_t slash = program.rfind('/');
    options.libraryFolder = slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
    return options;
}

// The connection wait of the game client on the dialog toolkit.
class TOOLKIT_CONNECTION_WAIT : public CONNECTION_WAIT {
public:
    void DeleteProgressBar() override { ::DestroyProgressBar(); }
    bool WindowActive() override { return GAME::Use<APPLICATION_STATE>().IsActive(); }
    bool RunWaitBox() override {
        DIALOG_TOOLKIT& toolkit = GAME::Use<DIALOG_TOOLKIT>();
        if (!toolkit.IsDialogOpen())
            toolkit.OpenConnectServerDialog("", 0);
        toolkit.ProcessDialogs();
        return toolkit.IsDialogOpen();
    }
    void CloseAllDialogs() override { GAME::Use<DIALOG_TOOLKIT>().CloseAllDialogs(); }
};

// The game client's exit request is reported, and a running mission starts
// its exit countdown labelled with the reason.
class REPORTED_MISSION_EXIT : public MISSION_EXIT {
public:
    void RequestMissionExit(const char* text, int textNumber, const std::string& argument) override;
};

// The server's texts go to the screens' event log.
class EVENT_LOG_SERVER_TEXTS : public SERVER_TEXT_LOG {
public:
    void AddServerText(const char* text, int) override { GAME::Use<GAME_EVENT_LOG>().AddLine(text); }
};

// A game text filled with the handlers' values (texts name at most three).
CORE::STRING FilledGameText(int textNumber, const ARENA_SCREENS::TEXT_VALUES& values) {
    auto at = [&values](std::size_t i) -> GAME::TEXT_ARG {
        if (i >= values.size())
            return "";
        const ARENA_SCREENS::TEXT_VALUE& value = values[i];
        return value.isText ? GAME::TEXT_ARG(value.text.c_str())
                            : GAME::TEXT_ARG(static_cast<long>(value.number));
    };
    return GAME::FillGameText(textNumber, {at(0), at(1), at(2), at(3)});
}

// Until the lobby and arena screens land no dialog waits for an answer and
// no mission runs; the lines go to the event log.
class EVENT_LOG_ARENA_SCREENS : public ARENA_SCREENS {
public:
    bool IsOnTop(DIALOG) override { return false; }
    void ShowNews(const char*, int) override {}
    void SquadronCreated(int) override {}
    void SquadronRefused(int, int) override {}
    void PasswordAnswer(int) override {}
    void SquadronMembers(int, const std::vector<std::string>&) override {}
    void MemberRemovalAnswer(DIALOG, int) override {}
    void SquadronListed(int, const std::string&, const std::string&, bool) override {}
    void SquadronText(int, const std::string&) override {}
    // The player's score messages wait in the score message queue.
    void BeginScoreUpdate() override { COCKPIT::ScoreQueue().Announce(); }
    int QueuedScoreMessages() override { return COCKPIT::ScoreQueue().Pending(); }
    bool ShowQueuedScoreMessages() override {
        return COCKPIT::ScoreQueue().ShowNext() != 0 && COCKPIT::ScoreQueue().Count() > 0;
    }
    void QueueScoreText(int textNumber, const TEXT_VALUES& values, int) override {
        COCKPIT::ScoreQueue().Queue(COCKPIT::SCORE_TEXT{FilledGameText(textNumber, values), textNumber});
    }
    bool IsIgnored(const std::string& name) override {
        return QuietList() != nullptr && QuietList()->Contains(name.c_str()) != 0;
    }
    bool MissionRunning() override { return false; }
    int PlaneCamp() override { return -1; }
    bool AreSidesHostile(int, int) override { return false; }
    int SideGroup(int) override { return -1; }
    void LogLine(const char* text, int, int) override { GAME::Use<GAME_EVENT_LOG>().AddLine(text); }
    void ShowMessage(const char*, int) override {}
    void ShowTextMessage(int, const std::string&, int) override {}
    void LogText(int textNumber, const TEXT_VALUES& values, int) override {
        const CORE::STRING line = FilledGameText(textNumber, values);
        if (!line.IsEmpty())
            GAME::Use<GAME_EVENT_LOG>().AddLine(line.c_str());
    }
};

// The grid square a unit-bound mission follows; -1 while no world names its size.
int UnitMissionSquare(const VECTOR3& position) {
    const int size2 = MAPI::MAP_WORLD::Current().Constants().worldSize2;
    if (size2 < 11 || size2 > 30)
        return -1;
    int row = 0, column = 0;
    MapCellOf(position, size2, row, column);
    return (row << (size2 - 11)) + column;
}

// The grid reference of a dynamic mission's target; "" while no world
// names its size (the grid's texts would be a fatal error then).
std::string UnitMissionReference(const VECTOR3& position) {
    return MapGridAssigned() ? std::string(MapCoordToText(position)) : std::string();
}

// Without the game's screens, none opens.
class NO_GAME_SCREENS : public GAME_SCREENS {
public:
    void OpenChoosePilot() override {}
    void OpenLobby(int) override {}
    void OpenLobbyFilmsTab() override {}
    void OpenArenaMap() override {}
    void OpenPlaneHq() override {}
    void OpenNoPlace() override {}
    void OpenGameReset(const char*) override {}
    void OpenSaveFilms() override {}
    void OpenSecondCancel(const char*, const char*, int, int) override {}
    void OpenNotice(const char*, const char*, std::uint32_t) override {}
    void OpenBadVersionDialog(int, int, int) override {}
    void RestoreLobbyAfterVideoRestart() override {}
    void RestoreArenaAfterVideoRestart() override {}
    void ReleaseLobbyState() override {}
    void DestroyLobbyState() override {}
    void RequestArenaList() override {}
    void RaiseStoredShutDown() override {}
    void DestroyShutDownInfo() override {}
};

// Until the flight's parts land the mission's frames run their ticks with
// no plane, no checks and no picture of their own; the texts are the game's,
// and after the mission the transitions choose the next screen.
struct PARTS;
PARTS& Parts();
void CheckPlaneCollisions();
void CheckGroundCollisions();
void CheckProjectiles();
int CaptureKeyFilter(int code, int down);

class NO_MISSION_FLIGHT : public MISSION_LOOP::MISSION_FLIGHT {
public:
    // The flight keys hold while the mission's frames run (the AI host's
    // without the excluded modes).
    void PrepareMission() override {
        SHELL::AttachMissionFlightKeys(StartOptions().aiHost != 0);
        SHELL::ApplyMissionTagRules();
    }
    // A flight's first frame tells the chat lines it started; a flight with
    // the player's plane starts in the pilot record's view.
    void PrepareFlight(int firstFrame) override {
        if (firstFrame != 0)
            SHELL::AnnounceFlightStart();
        if (PlayerExists())
            SHELL::StartRecordedView();
    }
    bool PlayerExists() override {
        return GAME::IsInstalled<MISSION_LOOP::PLAYER_PLANES>() &&
               GAME::Use<MISSION_LOOP::PLAYER_PLANES>().PlayerObject() != nullptr;
    }
    bool Online() override { return false; }
    bool ApplicationActive() override { return GAME::Use<APPLICATION_STATE>().IsActive(); }
    // The player's controls run before the ticks.
    void DispatchKeys() override;
    void AdvanceProductionClock(int) override {}
    void StartRemoteSteps(int) override {}
    void EndRemoteSteps() override {}
    void CatchUpPlayer(int) override {}
    // The running mission's checks.
    void CheckPlayerPlaneCollisions() override { CheckPlaneCollisions(); }
    void CheckPlayerGroundCollisions() override { CheckGroundCollisions(); }
    void CheckProjectileProximity() override { CheckProjectiles(); }
    // The frame's work after its ticks: the planes' state checks, the
    // cockpit model's draw controller, then the in-flight mouse.
    void FrameWork() override {
        SHELL::CheckPlaneStates();
        StepPlayerCockpit();
        SHELL::UpdateInFlightMouse();
    }
    void UpdateMissionTimers() override {}
    // The flight displays over the picture; the frame flushes its 2D work after them.
    void DrawFrame(int fpsTenths) override { SHELL::DrawFlightDisplays(fpsTenths); }
    void DrawPauseText() override { SHELL::DrawPauseText(); }
    void FlushFrameDrawing() override { FlushScreenDrawing(); }
    std::string GameText(int number) override { return GAME::GameText(number); }
    void ShowExitLine(const std::string& text) override {
        SHELL::DrawExitLine(text);
        DebugLogPrintf(nullptr, "Exit line: %s\n", text.c_str());
    }
    // Kept by the running mission for its time and logged.
    void ShowTimedMessage(const std::string& text, int milliseconds) override;
    void DrawResultText(const std::string& text) override { SHELL::DrawResultText(text); }
    void DrawCentredLine(const std::string& text) override { SHELL::DrawPromptLine(text); }
    void DarkenScreen(int alpha) override { SHELL::DarkenResultScreen(alpha); }
    void LogGameEvent(const std::string& text, int colour) override {
        GAME_LOG::LogGameEvent(colour, "%s", text.c_str());
    }
    // The capture takes the keyboard's one filter and gives the previous
    // one back when it ends.
    void InstallKeyCapture() override {
        filterBeforeCapture_ = GAME::KEYBOARD::SetKeyFilter(&CaptureKeyFilter);
    }
    void RemoveKeyCapture() override {
        GAME::KEYBOARD::SetKeyFilter(filterBeforeCapture_);
        filterBeforeCapture_ = nullptr;
    }
    void ClearFlightExtras() override {}
    // The flight's end settled by the running mission's player's flights.
    void EndPlayerFlight(int code) override {
        if (MISSION_LOOP::PLAYER_FLIGHT* flight = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPlayerFlight())
            flight->EndPlayerFlight(code, nullptr);
    }
    bool HomeAirfieldLost() override { return false; }
    // The exit countdown with the text as its label.
    void RequestMissionExit(const std::string& text) override;
    // The outside or second view at the place the flight ended.
    void SetResultView(int mode) override;
    void PlayEndSound() override {}
    bool WaitingForServer() override { return false; }
    bool HoldsParkingSpot() override { return false; }
    bool RequestNextFreeAirfield() override { return false; }
    bool RestartsOnPlayerDead() override { return false; }
    void RestartMissionForNewFlight() override {}
    void RelocatePlayer() override {}
    int LivesState() override { return 0; }
    void RestorePlane() override {}
    bool AsksToContinue() override { return false; }
    bool AirStart() override { return false; }
    // The next flight's plane stands at its start, viewed again after the
    // result's view.
    void PlaceForNextFlight() override {
        MISSION_LOOP::PLAYER_PLANES& planes = GAME::Use<MISSION_LOOP::PLAYER_PLANES>();
        if (planes.PlayerObject() != nullptr) {
            planes.PlaceForStart(AirStart());
            planes.ViewPlayer();
        }
    }
    void ClearControls() override {}
    void ReleasePlayerParkingSpot() override {}
    // The flight keys and the player's object go.
    void ClearMissionFlying() override {
        SHELL::DetachMissionFlightKeys();
        if (GAME::IsInstalled<MISSION_LOOP::PLAYER_PLANES>())
            GAME::Use<MISSION_LOOP::PLAYER_PLANES>().DeletePlayerObject();
    }
    void SelectScreenAfterMission() override { AfterFlight(); }
    void CloseForQuit() override { LeaveMission(); }

private:
    GAME::KEYBOARD::KEY_FILTER filterBeforeCapture_ = nullptr;
};

// The mission's values as the program has them when it makes the mission:
// the start options, the session, the current game definition and the
// plane and side chosen for the flight.
MISSION_SETTINGS ProgramMissionSettings() {
    MISSION_SETTINGS settings;
    const START_OPTIONS& start = StartOptions();
    settings.aiHost = start.aiHost != 0;
    settings.perfMon = start.perfMon != 0;
    settings.session = GAME::Use<NETWORK_CLIENT>().GameClientExists();
    GAME_DEFINITIONS& definitions = GAME::Use<GAME_DEFINITIONS>();
    settings.terrain = definitions.GameDefinitionTerrain();
    definitions.GameName(settings.gameName);
    // The definition's game type is the mission's mode (3: an offline mission).
    if (const GAME_DEF* definition = CurrentGameDef()) {
        settings.mode = definition->type;
        settings.craterMinutes = definition->cratersVanishDelay;
        settings.craterSetting = definition->cratersVanishNumber;
    }
    settings.chosenPlane = ChosenPlane();
    settings.chosenSide = ChosenSide();
    return settings;
}

// The pilots' records in the pilot file of the writable folder, chosen by
// the preferences' pilot name (one record for every name when game text 998
// says so); the side names are the camp-name table of the game definitions.
class PROGRAM_PILOT_RECORDS : public GAME_PILOT_RECORDS {
public:
    PROGRAM_PILOT_RECORDS()
        : GAME_PILOT_RECORDS([] { return std::string(PilotsFileName(true).c_str()); },
                             [] { return std::string(GameConfig().pilotName); }) {}
    void LoadPilotFile() override {
        SetSinglePilot(std::atoi(GAME::GameText(998)) != 0);
        GAME_PILOT_RECORDS::LoadPilotFile();
    }
    void MakeSideNames() override { MakeCampNameTable(); }
    void DestroySideNames() override { DestroyCampNameTable(); }
};

// Without the flight's parts nothing is loaded or released.
class NO_FLIGHT_SETUP : public FLIGHT_SETUP {
public:
    void LoadStringTables() override {}
    void MakeReflectionsAndShader() override {}
    void InitWeatherAndEffects() override {}
    void RegisterFlightCommands() override {}
    void InstallTypedWords() override { SHELL::InstallPerfMonitorWords(); }
    void ClearObjectTypeNames() override {}
    void ClearTypedWordsAndChat() override { SHELL::RemovePerfMonitorWords(); }
    void ReleaseReflections() override {}
};

// Without a flight the key commands find no plane, no view and no screen
// mode, and change nothing; the film and pause keys go to the mission.
constexpr int kFilmKeyCommand = 475;
constexpr int kPauseKeyCommand = 98;
constexpr int kGunnerClutchKeyCommand = 178;
constexpr int kCargoKeyCommand = 176;
constexpr int kFirstSteeringCommand = 101;
constexpr int kLastSteeringCommand = 106;
constexpr int kThrottleUpCommand = 116;
constexpr int kThrottleDownCommand = 117;
constexpr int kFullThrottleCommand = 118;
constexpr int kThrottleCutCommand = 119;
constexpr int kKeyHeld = 1;
constexpr int kFirstTriggerCommand = 170;
constexpr int kSecondTriggerCommand = 171;
constexpr int kKeyPressed = 2;
constexpr int kKeyReleased = 4;
constexpr int kSightBackKeyCommand = 488;
constexpr int kSightForwardKeyCommand = 489;

class NO_FLIGHT_COMMANDS : public FLIGHT_COMMANDS {
public:
    // The film key starts or stops a film of the running mission.
    void RunCommand(int command, int event) override;
    // The map screen's airfield keys step the player's start airfield.
    void RunModeCommand(int mode, int command, int event) override {
        SHELL::RunStartAirfieldMapKey(mode, command, event);
    }
    GAME::FLIGHT_PLANE PlayerPlane() override { return SHELL::PlayerExitPlane(); }
    bool PlayerObjectExists() override {
        return GAME::IsInstalled<MISSION_LOOP::PLAYER_PLANES>() &&
               GAME::Use<MISSION_LOOP::PLAYER_PLANES>().PlayerObject() != nullptr;
    }
    // The engine command works the player's plane's engines by slot.
    bool EngineRunning(int engine) override;
    void StartEngine(int engine) override;
    void StopEngine(int engine) override;
    // The field-of-view keys change the bomb sight's angle.
    float ViewAngle() override { return COCKPIT::View().bombSightAngle; }
    void SetViewAngle(float angle) override { COCKPIT::SetBombSightAngle(angle); }
    float MinimumViewAngle() override { return COCKPIT::kBombSightMinAngle; }
    float MaximumViewAngle() override { return COCKPIT::kBombSightMaxAngle; }
    float DefaultViewAngle() override { return COCKPIT::kBombSightDefaultAngle; }
    void RecordViewAngle(float) override { COCKPIT::RecordViewToFilm(); }
    // The pages over a running mission's flight; the flight keys count the
    // flight view as 0.
    bool ScreenModesAllowed() override;
    int ScreenMode() override;
    void SetScreenMode(int mode) override { SHELL::ProgramScreenModes().SetGameScreenMode(mode, false); }
    void LeaveScreenMode() override { SHELL::ProgramScreenModes().LeaveGameScreenMode(); }
    void ReleaseMouseButtons() override {}
    bool SessionRuns() override { return false; }
    bool HasOwner() override { return false; }
    bool TakeMapRequest() override { return false; }
    bool MarkPlayerOnMapRule() override { return false; }
    void MarkPlayerOnMap() override {}
    void UnloadRenderBacklog() override {}
    // A running exit-message countdown is called off (true).
    bool ClearExitNotice() override;
    bool ClearSecondExitState() override { return false; }
    bool ChoiceMenuOpen() override { return false; }
    void CloseChoiceMenu() override {}
    bool FlightPaused() override;
    // The exit request acts on the running mission's end of flight: the
    // game definition's exit rules, the leave countdown with the key
    // capture, the exit-message countdown, the flight's end.
    GAME::EXIT_RULES ExitRules() override;
    void StartExitCountdown(int milliseconds) override;
    void StopExitCountdown() override;
    void SetExitNotice(int milliseconds) override;
    void EndFlight(int code) override;
    void DisplaySwitchChanged(int) override {}
    int KeyPage() override { return 0; }
    void SetKeyPage(int) override {}
    bool KeyPageExists(int) override { return false; }
    int ListStart() override { return 1; }
    void SetListStart(int) override {}
    int ListPosition() override { return 0; }
    void SetListPosition(int) override {}
    int ListPageSize() override { return 0; }
    int ListCount() override { return 0; }
};

// Without the computer pilots' manoeuvres and tasks no pilot holds a
// trigger: computer planes fire only through their pilot's gun.
class NO_PILOT_TRIGGERS : public AI::PILOT_TRIGGERS {
public:
    int HeldTriggers(const AI::UNITI&) override { return kNone; }
};

// The console command "ai" is refused online unless this is the AI host.
class PROGRAM_AI_COMMAND_HOST : public AI::AI_COMMAND_HOST {
public:
    explicit PROGRAM_AI_COMMAND_HOST(SHELL::PROGRAM_PLANE_WORLD& world) : world_(world) {}
    bool Online() override { return world_.Online(); }
    bool AiHost() override { return StartOptions().aiHost != 0; }

private:
    SHELL::PROGRAM_PLANE_WORLD& world_;
};

// Without key layouts and device handling between games nothing is done.
class NO_KEY_LAYOUTS : public KEY_LAYOUTS {
public:
    void LoadKeyLayouts() override {}
    void ReacquireInputDevice() override {}
    void WriteInputDeviceReport() override {}
};

// Without the screens' chat and event log, its lines go to the debug log
// only (the mission scripts' printed lines among them).
class NO_EVENT_LOG : public GAME_EVENT_LOG {
public:
    void AddLine(const char* line) override {
        DebugLogPrintf(nullptr, "Event: %s\n", line != nullptr ? line : "");
    }
};

// No replayed objects yet: a film plays its records to nothing shown, in
// the world of its terrain (loaded by its world header, a terrain the game
// does not have refused, and unloaded when the film stops).
class NO_FILM_REPLAY : public FILM_REPLAY {
public:
    // The film's planes, parachuters, ground objects and craters coming and going are
    // noted in the debug log until the film's objects are drawn.
    void CreatePlane(const PLANE_BIRTH& birth) override {
        DebugLogPrintf(nullptr, "Film plane %i born: %s\n", birth.number, birth.name.c_str());
    }
    void DestroyPlane(int number, bool) override { DebugLogPrintf(nullptr, "Film plane %i gone\n", number); }
    void CreateParachuter(const PARACHUTER_BIRTH& birth) override {
        DebugLogPrintf(nullptr, "Film parachuter %i born: %s\n", birth.number, birth.name.c_str());
    }
    void DestroyParachuter(int number) override {
        DebugLogPrintf(nullptr, "Film parachuter %i gone\n", number);
    }
    void PlaneRecord(int, RECORD, bool) override {}
    void Record(RECORD record, bool forward) override { SHELL::NoteFilmWorldRecord(record, forward); }
    void Started() override {}
    void Stopped() override {
        SHELL::EndFilmDisplays();
        if (worldLoaded_ && GAME::IsInstalled<TERRAIN_WORLDS>())
            GAME::Use<TERRAIN_WORLDS>().UnloadWorld();
        worldLoaded_ = false;
    }
    void WorldHeader(RECORD) override {}
    void LoadWorld(int terrain) override {
        if (!GAME::IsInstalled<TERRAIN_WORLDS>())
            return;
        TERRAIN_WORLDS& worlds = GAME::Use<TERRAIN_WORLDS>();
        if (!worlds.TerrainExists(terrain)) {
            DebugLogPrintf(nullptr, "Film terrain %i is not a terrain of the game\n", terrain);
            return;
        }
        worlds.LoadWorld(terrain);
        worldLoaded_ = true;
    }
    void SetViewMode(int) override {}
    void SetViewValues(int, float, float) override {}
    void SetPlayerInPlane(bool, int) override {}
    void SetPlacedCamera(const std::array<float, 3>&, const std::array<std::array<float, 3>, 3>&) override {}
    void SetSceneSide(int, int) override {}
    void PlaySound(int) override {}
    void ClockChanged(std::int32_t, std::uint32_t, int) override {}
    FILM::FILM_GUN* Gun(int, std::uint16_t) override { return nullptr; }
    FILM::FILM_GUN* Turret(int, int) override { return nullptr; }
    void CreateUnit(const UNIT_BIRTH&) override {}
    void DestroyUnit(FILM::UNIT_KIND, int) override {}
    std::array<float, 3> UnitPosition(FILM::UNIT_KIND, int) override { return {}; }
    void SetUnitPose(FILM::UNIT_KIND, int, const std::array<float, 3>&, const std::array<float, 3>&, bool,
                     std::int32_t) override {}
    void SetUnitSpeed(FILM::UNIT_KIND, int, float) override {}

private:
    bool worldLoaded_ = false;
};

// A film plays by the transitions' clock and leaves through the end of the
// film playback.
// A headless run plays its film by frames, one 40 ms tick a frame, so the
// film time at a frame does not hang on the machine's speed.
class PROGRAM_FILM_HOST : public FILM_HOST {
public:
    std::int64_t Now() override { return AppState().headless ? pacedNow_ : TransitionNow(); }
    void PlaybackEnded() override {
        SHELL::LogFilmDisplays();
        EndFilmPlayback();
    }
    void CloseAllDialogs() override { UI::CloseAllDialogs(); }
    void PumpInput() override {
        pacedNow_ += 40;
        ::PumpInput();
    }
    void DrawFrame() override;
    // The film's own map: the in-flight map with the film's objects.
    void MapShown(bool shown) override {
        if (!shown)
            map_.reset();
        else if (!map_) {
            map_ = std::make_unique<MAPI::MAP>(1, 1);
            map_->SetInFlightScreenRect();
        }
    }

private:
    std::int64_t pacedNow_ = 0;
    std::unique_ptr<MAPI::MAP> map_;
};

// No sky yet: no sun, the world's own ambient in the cockpit, no tint, no
// glare and no rain drawn.
class NO_WORLD_SKY : public WORLD_SKY {
public:
    bool Sun(SUN&) override { return false; }
    std::uint32_t CockpitAmbient(std::uint32_t ambient) override { return ambient; }
    void Tint(float rgba[4]) override { rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0.0f; }
    void DrawSunGlare(const MATRIX4&) override {}
    void DrawRain(const MATRIX4&) override {}
};

// No sounds, mission or film for the sirens yet: silent, at time 0.
class NO_SCENE_SIRENS : public SCENE_SIRENS {
public:
    int Now() override { return 0; }
    bool MissionRuns() override { return false; }
    int StartSound(TERRAIN_WORLD::TRN_SCENE&, int, const VECTOR3&) override { return 0; }
    void DeleteSound(int) override {}
    void RecordSiren(int, bool) override {}
};
// The flight end's messages go out through the network client while a
// session runs and sending is neither stopped nor suspended.
class NETWORK_FLIGHT_END_MESSAGES : public FLIGHT_END_MESSAGES {
public:
    bool CanSend() override {
        NETWORK_CLIENT& network = GAME::Use<NETWORK_CLIENT>();
        return network.GameClientExists() && !network.SendingStopped() && !network.SendingSuspended();
    }
    void Send(const std::uint8_t* bytes, int length) override {
        GAME::Use<NETWORK_CLIENT>().Send(bytes, length);
    }
};

// Until the weather lands the world's clock stands at its start and the
// sky takes no record.
class STANDING_WORLD_CLOCK : public WORLD_CLOCK {
public:
    void Init(const WORLD_CLOCK_START& start) override { start_ = start; }
    WORLD_CLOCK_NOW Update(std::uint32_t) override {
        return {start_.year, start_.month, start_.day, start_.hour, start_.minute};
    }
    void SetSky(double, double, const WORLD_CLOCK_NOW&) override {}

private:
    WORLD_CLOCK_START start_;
};

// Until the flight's parts land the timers find no player's object, no
// view or wind; the view report of the in-flight map's centre goes out
// through the network client; the running mission's status block is
// published; the status line is drawn into the frame; it and the timed
// routines are noted in the debug log.
class PROGRAM_FLIGHT_TIMER_WORLD : public MISSION_LOOP::FLIGHT_TIMER_WORLD {
public:
    MISSION_LOOP::TIMER_PLAYER Player() override { return {}; }
    MISSION_LOOP::TIMER_ARENA Arena() override { return {}; }
    bool Online() override { return GAME::Use<NETWORK_CLIENT>().GameClientExists(); }
    bool SendingSuspended() override { return GAME::Use<NETWORK_CLIENT>().SendingSuspended(); }
    int ViewStateFlags() override { return 0; }
    int ViewMode() override { return 1; }
    bool ViewRequestPending() override { return false; }
    bool BailOutPending() override;
    void ReturnToCockpitView() override { GAME::Use<FLIGHT_VIEWS>().HandleViewKey(2, 0); }
    void UnloadCargo() override {}
    std::string GameText(int number) override { return GAME::GameText(number); }
    std::string ExitConfirmKeyName() override { return std::string(); }
    std::string ServiceKeyName() override { return std::string(); }
    // Drawn into every frame; noted in the debug log when it changes.
    void DrawStatusLine(const std::string& text, int colour) override {
        SHELL::DrawStatusLine(text, colour);
        if (text == lastLine_)
            return;
        lastLine_ = text;
        DebugLogPrintf(nullptr, "Status line (colour %i): %s\n", colour, text.c_str());
    }
    void PruneSectorGrid(std::uint32_t now) override {
        DebugLogPrintf(nullptr, "Sector grid pruned at %u\n", now);
    }
    void SetWindClock(std::uint32_t now) override { DebugLogPrintf(nullptr, "Wind clock at %u\n", now); }
    bool MapViewCentre(std::int32_t& x, std::int32_t& y, float& scale) override {
        return SHELL::InFlightMapCentre(x, y, scale);
    }
    void SendMessage(const std::uint8_t* bytes, int length) override {
        NETWORK_CLIENT& network = GAME::Use<NETWORK_CLIENT>();
        if (!network.SendingStopped())
            network.Send(bytes, length);
    }
    // The running mission's status block: published on its timer.
    bool HasMailbox() override;
    void PollMailbox() override;
    MISSION_LOOP::WIND_VECTOR FreeWind() override { return {}; }
    float WindStrengthLimit() override { return 0.0f; }
    float GroundHeightAndNormal(float, float, MISSION_LOOP::WIND_VECTOR& normal) override {
        normal = {0.0f, 0.0f, 1.0f};
        return 0.0f;
    }

private:
    std::string lastLine_;
    int statusPublished_ = 0;
};

// The player's controls read the input devices and steer the current
// player's plane through the player's pilot regulator (the stick, pedals
// and throttle as the plane's control values, its engines) and play the
// flight's force feedback on the joystick; the response curves, time
// acceleration and the auto rudder are still to come.
class PROGRAM_PLAYER_CONTROL_PLANE : public MISSION_LOOP::PLAYER_CONTROL_PLANE {
public:
    explicit PROGRAM_PLAYER_CONTROL_PLANE(SHELL::PROGRAM_FORCE_FEEDBACK& forceFeedback)
        : forceFeedback_(forceFeedback) {}
    MISSION_LOOP::CONTROL_PLANE_STATE State() override {
        MISSION_LOOP::CONTROL_PLANE_STATE state;
        const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
        if (plane == nullptr)
            return state;
        state.exists = state.plane = true;
        state.modelTicks = static_cast<int>(plane->stepCount);
        state.modelFlags = plane->stateFlags;
        state.g = plane->loadFactor;
        state.health = plane->pilotHealth;
        state.speed = plane->trueAirspeed;
        state.forwardSpeed = plane->bodyVelocity.z;
        state.engines = plane->engineCount;
        state.engine0Running = !plane->AllEnginesStopped();
        state.mayChangeEngines = !GAME::Use<MISSION_LOOP::MISSION_FLIGHT>().Online();
        return state;
    }
    MISSION_LOOP::CONTROL_OPTIONS Options() override { return {}; }
    MISSION_LOOP::CONTROL_DEVICES Devices() override {
        MISSION_LOOP::CONTROL_DEVICES devices;
        devices.joystick = PERIPHERALS::IsJoystickConnected() != 0;
        devices.stickActive = PERIPHERALS::IsJoystickActive() != 0;
        devices.forceFeedback = PERIPHERALS::JoystickHasForceFeedback() != 0;
        devices.rudder = PERIPHERALS::IsRudderConnected() != 0;
        devices.throttle = PERIPHERALS::IsThrottleConnected() != 0;
        devices.throttleFlag = PERIPHERALS::IsThrottlePrecise() != 0;
        devices.stickX = PERIPHERALS::g_JoystickX;
        devices.stickY = PERIPHERALS::g_JoystickY;
        devices.rudderAxis = PERIPHERALS::g_Rudder;
        devices.throttleAxis = PERIPHERALS::g_Throttle;
        return devices;
    }
    float ApplyResponseCurve(int, float value) override { return value; }
    bool CancelTimeAcceleration() override { return false; }
    void StartEngines() override {
        if (PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current())
            plane->StartEngines();
    }
    void StopEngines() override {
        if (PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current())
            plane->StopEngines();
    }
    float EngineThrottleAt(int) override { return PLANES::PlayerControlValues().throttle; }
    void SetEngineThrottleAt(int, float value) override { PLANES::PlayerControlValues().throttle = value; }
    void AutoRudder() override {}
    void UpdateForceFeedback() override;
    // The values the player's pilot regulator hands to the plane each tick;
    // it passes them on while the frame's controls changed (a throttle key
    // among them) or a surface is away from zero.
    void SetControls(const MISSION_LOOP::CONTROL_VALUES& values) override {
        PLANES::PLAYER_CONTROL_VALUES& controls = PLANES::PlayerControlValues();
        controls.roll = values.aileron;
        controls.pitch = values.elevator;
        controls.yaw = values.rudder;
        controls.throttle = values.throttle;
        controls.inputActive =
            values.changed || values.aileron != 0.0f || values.elevator != 0.0f || values.rudder != 0.0f;
    }

private:
    SHELL::PROGRAM_FORCE_FEEDBACK& forceFeedback_;
};

// Until the planes land the conditions find no player's plane, no kills
// and no airfields.
class NO_CONDITION_WORLD : public CONDITION_WORLD {
public:
    const CONDITION_PLANE* PlayerPlane() override { return nullptr; }
    bool ShowsTrueAirspeed() override { return false; }
    std::uint32_t GameTime() override { return 0; }
    std::int32_t PlanesDestroyed() override { return 0; }
    std::int32_t TanksDestroyed() override { return 0; }
    std::int32_t BuildingsDestroyed() override { return 0; }
    std::int32_t CarrierHits() override { return 0; }
    std::optional<CONDITION_AIRFIELD> NearestAirfield(const CONDITION_VECTOR&) override {
        return std::nullopt;
    }
    std::optional<CONDITION_VECTOR> NearestFloatAirfield(const CONDITION_VECTOR&, int) override {
        return std::nullopt;
    }
};

// A line the scripts print is a game event line.
void LogScriptLine(const char* line) {
    GAME_LOG::LogGameEvent(0, "%s", line);
}

// Planes are built without the arming screen's preview, which is still to
// come; the loaded world, the plane-detail option and the gunner clutch of
// the view commands answer the rest.
class PROGRAM_PLANE_SCENE : public PLANE_SCENE {
public:
    bool ArmingPreviewShown() override { return false; }
    bool WorldLoaded() override { return GAME::Use<WORLD_QUERIES>().WorldLoaded(); }
    int PlaneDetail() override { return GameConfig().planeDetail; }
    bool ManualGunners() override;
};

// Until the log window lands the window's lines go to the screens' event
// log; the screen's lines go to the mission's message list while there is a
// mission and the file is the arena log.
class PROGRAM_GAME_LOG_SINKS : public GAME_LOG_SINKS {
    static bool InMission() {
        return GAME::IsInstalled<MISSION_RUNTIME>() && GAME::Use<MISSION_RUNTIME>().Exists();
    }

public:
    void AddToLogWindow(int, int, int, const std::string& text) override {
        GAME::Use<GAME_EVENT_LOG>().AddLine(text.c_str());
    }
    void AddToScreen(int colour, const std::string& text) override {
        if (InMission())
            SHELL::MissionScreenMessages().AddMessage(0, colour, "%s", {text.c_str()});
    }
    void AddWrappedToScreen(const std::string& text) override {
        if (InMission())
            SHELL::MissionScreenMessages().AddWrapped(0, "%s", {text.c_str()});
    }
    void AddToFilm(int colour, int list, const std::string& text) override {
        if (FILM::WRITER* film = FILM::Recorder())
            film->WriteEventText(colour, list, text);
    }
    void WriteToFile(const std::string& line) override { WriteArenaLog(line); }
};

// The type's short name as a film's name gives it; its display name when
// the record has none.
std::string FilmPlaneTypeName(const PLANES::PLANE& plane) {
    const PLANES::PLANE_TYPE_RECORD& record = plane.TypeInfo().record;
    if (record.shortName != nullptr && record.shortName[0] != '\0')
        return record.shortName;
    return record.displayName != nullptr ? record.displayName : "";
}

// The player's plane as a film records it, from the flight's player's
// object: without the flight's parts there is none. The owner is the
// current pilot's name, or the plane's own owner name without any (the AI
// host's); the type is the player's plane's, or the chosen one before a
// plane is made.
bool ProgramFilmPlayer(const PILOT_FILE* pilot, FILM::PLANE_SAMPLE& plane, FILM_NAME_PARTS& parts) {
    if (!GAME::Use<MISSION_LOOP::MISSION_FLIGHT>().PlayerExists())
        return false;
    const int side = ChosenSide();
    if (const CAMP_ALLIANCES* camps = CampNameTable(); camps != nullptr && camps->CampName(side) != nullptr)
        parts.side = camps->CampName(side);
    const PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current();
    if (pilot != nullptr && pilot->name[0] != '\0')
        parts.owner = pilot->name.data();
    else if (GameConfig().pilotName[0] != '\0' || player == nullptr)
        parts.owner = GameConfig().pilotName;
    else
        parts.owner = player->GetOwnerName();
    int type = ChosenPlane();
    if (player != nullptr) {
        type = player->GetTypeIndex();
        parts.planeType = FilmPlaneTypeName(*player);
    } else if (PLANE_TYPES& types = GAME::Use<PLANE_TYPES>();
               type >= 0 && type < types.PlaneTypeCount() && types.PlaneTypeName(type) != nullptr) {
        parts.planeType = types.PlaneTypeName(type);
    }
    plane.typeIndex = type >= 0 ? type : 0;
    plane.camp = plane.defaultCamp = side;
    plane.ownerName = parts.owner;
    return true;
}

struct PARTS {
    RUNNING_APPLICATION application;
    UI::GAME_DIALOG_TOOLKIT dialogs;
    NET::QLNK_LIBRARY library;
    NET::GAME_NETWORK_CLIENT network{library, &NetworkOptions};
    NO_GAME_SCREENS screens;
    CURRENT_GAME_DEFINITIONS definitions;
    TERRAIN_WORLD::TERRAIN_WORLD_LOADER terrains;
    TERRAIN_WORLD::TERRAIN_WORLD_QUERIES worldQueries;
    NO_WORLD_SKY sky;
    NO_SCENE_SIRENS sirens;
    PROGRAM_PILOT_RECORDS pilots;
    PROGRAM_PLANE_TYPES planes;
    NO_FLIGHT_SETUP flightSetup;
    NO_FLIGHT_COMMANDS flightCommands;
    COCKPIT::GAME_FLIGHT_VIEWS flightViews;
    NO_KEY_LAYOUTS keyLayouts;
    NO_MISSION_FLIGHT missionFlight;
    NO_CONDITION_WORLD conditionWorld;
    STANDING_WORLD_CLOCK worldClock;
    PROGRAM_FLIGHT_TIMER_WORLD flightTimerWorld;
    // The flight's force feedback on the joystick, played each flying frame
    // from the player's controls.
    SHELL::PROGRAM_FORCE_FEEDBACK forceFeedback;
    PROGRAM_PLAYER_CONTROL_PLANE controlPlane{forceFeedback};
    NETWORK_FLIGHT_END_MESSAGES flightEndMessages;
    // Before the mission, which closes its film through it; the film's
    // world only keeps the mission to walk it while recording.
    SHELL::PROGRAM_FILM_WORLD filmWorld{mission};
    SHELL::PROGRAM_FILM_RECORDER filmRecorder{[this](FILM::PLANE_SAMPLE& plane, FILM_NAME_PARTS& parts) {
                                                  return ProgramFilmPlayer(pilots.SelectCurrentPilotRecord(),
                                                                           plane, parts);
                                              },
                                              &filmWorld};
    SHELL::PROGRAM_WEAPON_FILM weaponFilm;
    SHELL::PROGRAM_MISSION_NETWORK missionNetwork;
    // The program's command table of the "##" chat lines, its administrator
    // commands and the in-flight chat entry over the game client.
    GAME::COMMAND_TABLE commandTable;
    MISSION_LOOP::ADMIN_COMMANDS adminCommands{commandTable};
    MISSION_LOOP::CHAT_ENTRY chatEntry{adminCommands};
    SHELL::PROGRAM_CHAT_NETWORK chatNetwork{[this] { return pilots.SelectCurrentPilotRecord(); }};
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{&ProgramMissionSettings};
    NO_EVENT_LOG eventLog;
    PROGRAM_GAME_LOG_SINKS logSinks;
    NO_FILM_REPLAY filmReplay;
    PROGRAM_FILM_HOST filmHost;
    FILM::FILM_PLAYBACK filmPlayer;
    SHELL::PROGRAM_FILM_EFFECTS filmEffects;
    // The view keys and requests under the arena's rules, which the views call back.
    SHELL::PROGRAM_UNIT_VIEWS unitViews;
    SHELL::PROGRAM_VIEW_COMMAND_HOST viewCommandHost{[this] { return pilots.SelectCurrentPilotRecord(); }};
    MISSION_LOOP::VIEW_COMMANDS viewCommands{viewCommandHost};
    SHELL::PROGRAM_VIEW_HOST viewHost{filmPlayer, viewCommands,
                                      [this] { return pilots.SelectCurrentPilotRecord(); }};
    REALISM_OPTION_SETS flightModel;
    SHELL::PROGRAM_SCRIPT_GAME scriptGame{mission};
    TOOLKIT_CONNECTION_WAIT connectionWait;
    REPORTED_MISSION_EXIT missionExit;
    EVENT_LOG_SERVER_TEXTS serverTexts;
    EVENT_LOG_ARENA_SCREENS arenaScreens;
    SHELL::ARENA_WORLD_MESSAGES worldMessages;
    // The mission's object types report through the program's wording.
    SHELL::PROGRAM_VICTIM_REPORTS victimReports;
    SHELL::PROGRAM_COMBAT_OBJECTS combatObjects{&mission.ObjectTypes(), &victimReports};
    SHELL::PROGRAM_OBJECT_SERVICES objectServices{mission};
    SHELL::PROGRAM_GROUND_SERVICES groundServices;
    // The computer units' target and obstacle trees the ground objects file
    // themselves in.
    AI::GROUND_REGISTRY groundRegistry;
    // The scenes as computer units, which scripts hold by handle.
    AI::SCENE_UNIT_REGISTRY sceneUnits;
    SHELL::PROGRAM_CRATER_FILM craterFilm;
    PROGRAM_PLANE_SCENE planeScene;
    SHELL::STANDING_AIRFIELD_MISSION airfieldMission;
    SHELL::ARENA_AIRFIELD_MESSAGES airfieldMessages;
    SHELL::PROGRAM_PLANE_WORLD planeWorld{mission};
    SHELL::PROGRAM_PLANE_STORES planeStores{mission};
    NO_PILOT_TRIGGERS pilotTriggers;
    PROGRAM_AI_COMMAND_HOST aiCommandHost{planeWorld};
    SHELL::PROGRAM_PLANE_KEPT_MODELS planeKeptModels;
    SHELL::PROGRAM_PLANE_STATE_HOST planeStates{mission, &combatObjects};
    SHELL::PROGRAM_PLANE_SOUND_SETTINGS planeSoundSettings;
    SHELL::PROGRAM_SMOKE_SOURCES smokeSources;
    SHELL::PROGRAM_PARACHUTIST_HOST parachutists;
    SHELL::PROGRAM_WRECK_WORLD wreckWorld;
    SHELL::PROGRAM_GROUP_TASKS groupTasks;
    // The planes' replication; also the maker of the objects of creation records.
    SHELL::PROGRAM_PLANE_NETWORK planeNetwork;
    SHELL::PROGRAM_PLANE_HITS planeHits{mission};
    SHELL::PROGRAM_SCORE_QUEUE_HOST scoreQueueHost;
    SHELL::PROGRAM_COCKPIT_CUTS cockpitCuts;
    SHELL::FLIGHT_TICKS flightTicks;
    SHELL::PROGRAM_COLLISION_SUBJECTS collisionSubjects;
    SHELL::PROGRAM_PLAYER_PLANES playerPlanes{mission};
};

bool PROGRAM_PLANE_SCENE::ManualGunners() {
    return Parts().viewCommands.GunnerClutch();
}

PARTS& Parts() {
    static PARTS parts;
    return parts;
}

void PROGRAM_PLAYER_CONTROL_PLANE::UpdateForceFeedback() {
    MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = Parts().mission.Controls();
    forceFeedback_.Update(controls != nullptr ? &controls->State() : nullptr);
}

void PROGRAM_FILM_HOST::DrawFrame() {
    SHELL::DrawFilmDisplays(Parts().filmPlayer, map_.get());
}

void CheckPlaneCollisions() {
    Parts().mission.CheckPlayerPlaneCollisions();
}

void CheckGroundCollisions() {
    Parts().mission.CheckPlayerGroundCollisions();
}

void CheckProjectiles() {
    Parts().mission.CheckProjectileProximity();
}

// While the mission captures keys, the first key pressed is kept for its
// steps and the presses stay away from the flight's commands (not while
// paused); releases always pass, so no key stays held.
int CaptureKeyFilter(int code, int down) {
    MISSION_LOOP::MISSION_FRAME* frame = Parts().mission.Frame();
    if (frame == nullptr || down == 0)
        return 0;
    return frame->CaptureKey(code) ? 1 : 0;
}

// The weapons rule over the player's plane and the running mission (the
// tournament's start time is not known here: a tournament holds fire).
bool PlayerMayFire(const PLANES::PLAYER_PLANE& plane) {
    MISSION_LOOP::WEAPONS_STATE state;
    MISSION_LOOP::MISSION_FRAME* frame = Parts().mission.Frame();
    state.ghost = frame != nullptr && frame->End().ghost != 0;
    state.online = GAME::Use<NETWORK_CLIENT>().GameClientExists();
    state.inPlane = true;
    state.serviceRequestPending = plane.ServiceRequested();
    state.flightState = plane.flightState;
    state.flightStateFlags = plane.stateFlags;
    if (const GAME_DEF* definition = CurrentGameDef()) {
        state.tournamentActive = definition->tournamentActive != 0;
        state.startDelayMinutes = definition->startDelay;
        state.shootDelayMinutes = definition->shootDelay;
    }
    state.frameTime = GAME::GAME_TIME::GetFrameTime();
    return MISSION_LOOP::CanUseWeapons(state) != 0;
}

// The fire keys of the two triggers: pressed while the player may fire,
// released always.
void RunFireKey(int trigger, int event) {
    PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (plane == nullptr || !plane->InWorld())
        return;
    if (event == GAME::KEY_EVENT_PRESS && PlayerMayFire(*plane))
        plane->Guns().PressTrigger(trigger);
    else if (event == GAME::KEY_EVENT_RELEASE)
        plane->Guns().ReleaseTrigger(trigger);
}

// The held steering keys add to the frame's key rates of the player's
// controls: 0.001 per unit of the frame's tick budget (left/right aileron,
// elevator up/down, rudder right/left).
void RunSteeringKey(int command) {
    MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = Parts().mission.Controls();
    MISSION_LOOP::MISSION_FRAME* frame = Parts().mission.Frame();
    if (controls == nullptr || frame == nullptr)
        return;
    static constexpr struct {
        MISSION_LOOP::KEY_RATE rate;
        float sign;
    } kKeys[] = {{MISSION_LOOP::kAileronRate, -1.0f}, {MISSION_LOOP::kAileronRate, 1.0f},
                 {MISSION_LOOP::kElevatorRate, 1.0f}, {MISSION_LOOP::kElevatorRate, -1.0f},
                 {MISSION_LOOP::kRudderRate, 1.0f},   {MISSION_LOOP::kRudderRate, -1.0f}};
    const auto& key = kKeys[command - kFirstSteeringCommand];
    controls->AddKeyRate(key.rate, key.sign * 0.001f * static_cast<float>(frame->TickBudget()));
}

// The throttle keys: held, they add to the frame's throttle key rate
// (0.001 per unit of the tick budget); pressed, full throttle or the cut in
// one frame.
void RunThrottleKey(int command, int event) {
    MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = Parts().mission.Controls();
    MISSION_LOOP::MISSION_FRAME* frame = Parts().mission.Frame();
    if (controls == nullptr || frame == nullptr)
        return;
    float& rate = controls->State().keyRates[MISSION_LOOP::kThrottleRate];
    if (command == kThrottleUpCommand || command == kThrottleDownCommand) {
        if (event == kKeyHeld)
            rate +=
                (command == kThrottleUpCommand ? 0.001f : -0.001f) * static_cast<float>(frame->TickBudget());
    } else if (event == kKeyPressed) {
        rate = command == kFullThrottleCommand ? 100.0f : -100.0f;
    }
}

void NO_FLIGHT_COMMANDS::RunCommand(int command, int event) {
    if (SHELL::RunChatKey(Parts().chatEntry, command, event))
        return;
    if (command >= kFirstSteeringCommand && command <= kLastSteeringCommand) {
        if (event == kKeyHeld)
            RunSteeringKey(command);
        return;
    }
    if (command >= kThrottleUpCommand && command <= kThrottleCutCommand) {
        RunThrottleKey(command, event);
        return;
    }
    if (command == kFirstTriggerCommand || command == kSecondTriggerCommand) {
        RunFireKey(command == kFirstTriggerCommand ? 0 : 1, event);
        return;
    }
    if (command == kSightBackKeyCommand || command == kSightForwardKeyCommand) {
        COCKPIT::SweepBombSight(command == kSightForwardKeyCommand ? 1 : -1, event != kKeyReleased);
        return;
    }
    if (event != kKeyPressed)
        return;
    if (SHELL::RunInstrumentSlotCommand(command) || SHELL::RunDisplayModeKey(command) ||
        SHELL::RunStartAirfieldKey(command, event) || Parts().viewCommands.RunViewKey(command))
        return;
    if (command == kFilmKeyCommand)
        Parts().mission.StartFilmRecording();
    else if (command == kPauseKeyCommand)
        Parts().mission.TogglePause();
    else if (command == kCargoKeyCommand)
        SHELL::RunCargoCommand();
    else if (command == kGunnerClutchKeyCommand)
        Parts().viewCommands.ToggleGunnerClutch();
}

bool NO_FLIGHT_COMMANDS::EngineRunning(int engine) {
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    return plane != nullptr && plane->IsEngineRunningAt(engine);
}

void NO_FLIGHT_COMMANDS::StartEngine(int engine) {
    if (PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current())
        plane->StartEngineAt(engine);
}

void NO_FLIGHT_COMMANDS::StopEngine(int engine) {
    if (PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current())
        plane->StopEngineAt(engine);
}

bool NO_FLIGHT_COMMANDS::ScreenModesAllowed() {
    return Parts().mission.Frame() != nullptr;
}

int NO_FLIGHT_COMMANDS::ScreenMode() {
    const int mode = SHELL::ProgramScreenModes().Mode();
    return mode == MISSION_LOOP::GAME_SCREEN_MODES::kFlightView ? 0 : mode;
}

bool NO_FLIGHT_COMMANDS::ClearExitNotice() {
    MISSION_LOOP::MISSION_FRAME* frame = Parts().mission.Frame();
    if (frame == nullptr || frame->End().exitMessageCountdown <= 0)
        return false;
    frame->End().exitMessageCountdown = 0;
    return true;
}

GAME::EXIT_RULES NO_FLIGHT_COMMANDS::ExitRules() {
    GAME::EXIT_RULES rules;
    const GAME_DEF* definition = CurrentGameDef();
    MISSION_LOOP::MISSION_FRAME* frame = Parts().mission.Frame();
    if (definition == nullptr)
        return rules;
    rules.exitRule = definition->exitAsCrash != 0 && (frame == nullptr || frame->End().ghost == 0);
    rules.airfieldRule = SHELL::SideRelationOn();
    rules.earlyExitRule = definition->tournamentActive != 0;
    rules.startDelayMinutes = definition->startDelay;
    rules.shootDelayMinutes = definition->shootDelay;
    return rules;
}

// The leave countdown runs with the key capture on (a key calls it off);
// nothing while the mission is paused.
void NO_FLIGHT_COMMANDS::StartExitCountdown(int milliseconds) {
    MISSION_LOOP::MISSION_FRAME* frame = Parts().mission.Frame();
    if (frame == nullptr || Parts().mission.Paused())
        return;
    frame->StartKeyCapture();
    frame->End().leaveCountdown = milliseconds;
}

void NO_FLIGHT_COMMANDS::StopExitCountdown() {
    if (MISSION_LOOP::MISSION_FRAME* frame = Parts().mission.Frame())
        frame->StopKeyCapture();
}

void NO_FLIGHT_COMMANDS::SetExitNotice(int milliseconds) {
    if (MISSION_LOOP::MISSION_FRAME* frame = Parts().mission.Frame())
        frame->End().exitMessageCountdown = milliseconds;
}

void NO_FLIGHT_COMMANDS::EndFlight(int code) {
    if (MISSION_LOOP::MISSION_FRAME* frame = Parts().mission.Frame())
        frame->End().code = code;
}

void NO_MISSION_FLIGHT::DispatchKeys() {
    DispatchGameKeys();
    Parts().mission.ProcessPlayerControls();
}

bool PROGRAM_FLIGHT_TIMER_WORLD::HasMailbox() {
    return Parts().mission.StatusBlock() != nullptr;
}

void PROGRAM_FLIGHT_TIMER_WORLD::PollMailbox() {
    SHARED_STATUS_BLOCK* block = Parts().mission.StatusBlock();
    if (block == nullptr)
        return;
    const int published = block->Publish();
    if (published != 0 && ++statusPublished_ == 1)
        DebugLogPrintf(nullptr, "Status block published in slot %i\n", block->SlotIndex());
}

bool PROGRAM_FLIGHT_TIMER_WORLD::BailOutPending() {
    const MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = Parts().mission.Controls();
    return controls != nullptr && controls->BailOutPending();
}

void REPORTED_MISSION_EXIT::RequestMissionExit(const char* text, int textNumber,
                                               const std::string& argument) {
    const std::string line = text != nullptr ? std::string("Connection lost:") + text
                                             : "Connection lost (text " + std::to_string(textNumber) +
                                                   (argument.empty() ? "" : " " + argument) + ")";
    StartServices().Report(line.c_str());
    const std::string reason = text != nullptr
                                   ? std::string(text)
                                   : std::string(GAME::FillGameText(textNumber, {argument.c_str()}).c_str());
    SHELL::RequestMissionExit(Parts().mission, reason, 0, 0);
}

void NO_MISSION_FLIGHT::RequestMissionExit(const std::string& text) {
    SHELL::RequestMissionExit(Parts().mission, text, 0, 0);
}

void NO_MISSION_FLIGHT::SetResultView(int mode) {
    if (MISSION_LOOP::MISSION_FRAME* frame = Parts().mission.Frame())
        SHELL::ShowResultView(mode, frame->End());
}

void NO_MISSION_FLIGHT::ShowTimedMessage(const std::string& text, int milliseconds) {
    Parts().mission.KeptTexts().ShowTimedMessage(text, milliseconds);
}

bool NO_FLIGHT_COMMANDS::FlightPaused() {
    return Parts().mission.Paused();
}

}  // namespace

void InstallGameInterfaces() {
    PARTS& parts = Parts();
    GAME::Install<APPLICATION_STATE>(parts.application);
    GAME::Install<DIALOG_TOOLKIT>(parts.dialogs);
    GAME::Install<NETWORK_CLIENT>(parts.network);
    GAME::Install<GAME_SCREENS>(parts.screens);
    GAME::Install<GAME_DEFINITIONS>(parts.definitions);
    GAME::Install<TERRAIN_WORLDS>(parts.terrains);
    GAME::Install<WORLD_QUERIES>(parts.worldQueries);
    GAME::Install<WORLD_SKY>(parts.sky);
    GAME::Install<SCENE_SIRENS>(parts.sirens);
    GAME::Install<PILOT_RECORDS>(parts.pilots);
    GAME::Install<PLANE_TYPES>(parts.planes);
    GAME::Install<FLIGHT_SETUP>(parts.flightSetup);
    GAME::Install<FLIGHT_COMMANDS>(parts.flightCommands);
    GAME::Install<FLIGHT_VIEWS>(parts.flightViews);
    GAME::Install<KEY_LAYOUTS>(parts.keyLayouts);
    GAME::Install<MISSION_LOOP::MISSION_FLIGHT>(parts.missionFlight);
    GAME::Install<CONDITION_WORLD>(parts.conditionWorld);
    GAME::Install<WORLD_CLOCK>(parts.worldClock);
    GAME::Install<MISSION_LOOP::FLIGHT_TIMER_WORLD>(parts.flightTimerWorld);
    GAME::Install<MISSION_LOOP::PLAYER_CONTROL_PLANE>(parts.controlPlane);
    GAME::Install<FLIGHT_END_MESSAGES>(parts.flightEndMessages);
    GAME::Install<MISSION_RUNTIME>(parts.mission);
    GAME::Install<GAME_EVENT_LOG>(parts.eventLog);
    GAME::Install<GAME_LOG_SINKS>(parts.logSinks);
    GAME::Install<FILM_REPLAY>(parts.filmReplay);
    GAME::Install<FILM_HOST>(parts.filmHost);
    GAME::Install<FILM_PLAYER>(parts.filmPlayer);
    GAME::Install<PHYSICS_OPTIONS>(parts.flightModel);
    GAME::Install<SCRIPT_MISSION>(parts.mission);
    GAME::Install<SCRIPT_GAME>(parts.scriptGame);
    SCRIPT::LogGameEventCell() = &LogScriptLine;
    GAME::Install<CONNECTION_WAIT>(parts.connectionWait);
    GAME::Install<MISSION_EXIT>(parts.missionExit);
    GAME::Install<SERVER_TEXT_LOG>(parts.serverTexts);
    GAME::Install<NETWORK_OBJECT_MAKERS>(parts.planeNetwork);
    parts.planeNetwork.SetLossReports(&parts.mission.ObjectTypes(), &parts.victimReports);
    GAME::Install<ARENA_SCREENS>(parts.arenaScreens);
    GAME::Install<WORLD_MESSAGES>(parts.worldMessages);
    GAME::Install<PLANE_SCENE>(parts.planeScene);
    // The planes reach the world and the mission through the plane world,
    // their guns' rounds the mission's projectiles;
    // every mission's ticks step them.
    GAME::Install<PLANES::PLANE_WORLD>(parts.planeWorld);
    GAME::Install<PLANES::PLANE_ROUNDS>(parts.planeWorld);
    // The stores their racks release, the mission's rockets, bombs and torpedoes.
    GAME::Install<PLANES::PLANE_STORES>(parts.planeStores);
    // Their triggers, as the computer pilots hold them.
    GAME::Install<AI::PILOT_TRIGGERS>(parts.pilotTriggers);
    GAME::Install<AI::AI_COMMAND_HOST>(parts.aiCommandHost);
    // Their models carry copies of the kept muzzle fire and store models.
    GAME::Install<PLANES::PLANE_KEPT_MODELS>(parts.planeKeptModels);
    // Every frame checks their state and the smoke and dust they carry.
    GAME::Install<PLANES::PLANE_STATE_HOST>(parts.planeStates);
    parts.mission.SetObjectTypeReports(&parts.victimReports);
    // Their sounds follow the audio preferences.
    GAME::Install<PLANES::PLANE_SOUND_SETTINGS>(parts.planeSoundSettings);
    GAME::Install<SMOKE_SOURCES>(parts.smokeSources);
    // The parachutists of bail-outs and drops tell the mission their ends.
    GAME::Install<PLANES::PARACHUTIST_HOST>(parts.parachutists);
    // The wrecks' models, craters and effects; the flight groups' tasks.
    GAME::Install<PLANES::WRECK_WORLD>(parts.wreckWorld);
    GAME::Install<PLANES::PLANE_GROUP_TASKS>(parts.groupTasks);
    GAME::Install<PLANES::PLANE_NETWORK>(parts.planeNetwork);
    // The mission's shots and blasts reach the planes' hits.
    GAME::Install<PLANES::PLANE_HIT_SERVICES>(parts.planeHits);
    GAME::Install<MISSION_LOOP::PLANE_TARGETS>(parts.planeHits);
    GAME::Install<COCKPIT::SCORE_QUEUE_HOST>(parts.scoreQueueHost);
    // A broken plane's sections come off the player's cockpit model too.
    GAME::Install<PLANES::PLANE_COCKPIT_CUTS>(parts.cockpitCuts);
    parts.mission.SetTickObjects(&parts.flightTicks);
    // The planes' unit types come from the program's type table.
    PLANES::PLANE_TYPE_TABLE::SetCurrent(&parts.planes);
    // A rack built before its store tables are loaded reads them itself.
    SetStoreTableLoader([](const char* path) { GAME::Use<PLANE_TYPES>().LoadWeaponTable(path); });
    GAME::Install<COMBAT_MESSAGES>(parts.combatObjects);
    GAME::Install<FILM_RECORDER>(parts.filmRecorder);
    GAME::Install<WEAPON_FILM>(parts.weaponFilm);
    // The effects' and guns' records reach the film being recorded.
    EFFECT_SERVICES::SetCurrent(&parts.filmEffects);
    GAME::Install<MISSION_NETWORK>(parts.missionNetwork);
    GAME::Install<MISSION_CHAT_NETWORK>(parts.chatNetwork);
    MISSION_LOOP::CHAT_ENTRY::SetCurrent(&parts.chatEntry);
    parts.chatEntry.SetIgnoreList([] { return QuietList().get(); });
    parts.chatEntry.SetGhostSource(&MISSION_LOOP::GAME_MISSION_RUNTIME::RunningGhost);
    GAME_OBJECT_SERVICES::SetCurrent(&parts.objectServices);
    // Ground objects report their hits to the server in a network game.
    TERRAIN_WORLD::GROUND_OBJECT_SERVICES::SetCurrent(&parts.groundServices);
    // They are the computer units' targets and obstacles.
    GAME::Install<GROUND_REGISTRIES>(parts.groundRegistry);
    GAME::Install<SCENE_UNITS>(parts.sceneUnits);
    GAME::Install<CRATER_FILM>(parts.craterFilm);
    GAME::Install<AIRFIELD_MISSION>(parts.airfieldMission);
    GAME::Install<AIRFIELD_MESSAGES>(parts.airfieldMessages);
    // Each mission made from now on checks the player's collisions through it.
    GAME::Install<MISSION_LOOP::COLLISION_SUBJECTS>(parts.collisionSubjects);
    GAME::Install<MISSION_LOOP::PLAYER_PLANES>(parts.playerPlanes);
    // The views place the world's cameras from the view state every frame.
    GAME::Install<COCKPIT::VIEW_HOST>(parts.viewHost);
    GAME::Install<MISSION_LOOP::VIEW_COMMAND_HOST>(parts.viewCommandHost);
    // The tags list the computer units of the world through it.
    GAME::Install<AI::UNIT_VIEWS>(parts.unitViews);
    // The world's clocks answer from the film being played.
    SHELL::InstallFilmTimeSource([] { return Parts().filmPlayer.Playing(); });
    // A flight starts in the view of the pilot's record.
    SHELL::InstallStartView(&parts.viewCommands, [] { return Parts().pilots.SelectCurrentPilotRecord(); });
    // The dynamic missions' texts name their targets by the map's grid.
    DYNAMIC_MISSION::SetGridReference(&UnitMissionReference);
    // The unit-bound ones follow their unit's square of that grid.
    COCKPIT::DYNMISSION2::SetGridSquare(&UnitMissionSquare);
    // The toolkit's host asks the parts above it for the cursor capture
    // and the screenshots.
    UI::GameHostCells().updateCursorCapture = [] {
        if (GAME::IsInstalled<MISSION_RUNTIME>())
            GAME::Use<MISSION_RUNTIME>().UpdateCursorCapture();
    };
    UI::GameHostCells().takeScreenshot = [] { SCREENSHOTS::TakeScreenshot(); };
    // An open choice menu takes its keys through the toolkit's hooks.
    UI::InstallProgramKeyHooks();
}

// The command words are texts of the game text table: registered once the
// table is loaded.
void RegisterAdminCommands() {
    Parts().adminCommands.Register(GAME::GameText);
}

MISSION_LOOP::CHAT_ENTRY& ProgramChatEntry() {
    return Parts().chatEntry;
}

MISSION_LOOP::VIEW_COMMANDS& ProgramViewCommands() {
    return Parts().viewCommands;
}

void RemoveGameInterfaces() {
    UI::CloseAllDialogs();
    UI::RemoveProgramKeyHooks();
    UI::GameHostCells() = UI::GAME_HOST_CELLS();
    DYNAMIC_MISSION::SetGridReference(nullptr);
    COCKPIT::DYNMISSION2::SetGridSquare(nullptr);
    GAME::Remove<MISSION_LOOP::PLAYER_PLANES>();
    GAME::Remove<MISSION_LOOP::COLLISION_SUBJECTS>();
    GAME::Remove<MISSION_LOOP::VIEW_COMMAND_HOST>();
    GAME::Remove<AI::UNIT_VIEWS>();
    SHELL::InstallFilmTimeSource(nullptr);
    SHELL::InstallStartView(nullptr, nullptr);
    GAME::Remove<COCKPIT::VIEW_HOST>();
    COCKPIT::ResetView();
    GAME::Remove<AIRFIELD_MESSAGES>();
    GAME::Remove<AIRFIELD_MISSION>();
    GAME::Remove<CRATER_FILM>();
    GAME::Remove<SCENE_UNITS>();
    Parts().sceneUnits.Clear();
    GAME::Remove<GROUND_REGISTRIES>();
    TERRAIN_WORLD::GROUND_OBJECT_SERVICES::SetCurrent(nullptr);
    GAME_OBJECT_SERVICES::SetCurrent(nullptr);
    MISSION_LOOP::CHAT_ENTRY::SetCurrent(nullptr);
    GAME::Remove<MISSION_CHAT_NETWORK>();
    GAME::Remove<MISSION_NETWORK>();
    EFFECT_SERVICES::SetCurrent(nullptr);
    GAME::Remove<WEAPON_FILM>();
    GAME::Remove<FILM_RECORDER>();
    GAME::Remove<COMBAT_MESSAGES>();
    SetStoreTableLoader(nullptr);
    PLANES::PLANE_TYPE_TABLE::SetCurrent(nullptr);
    Parts().mission.SetTickObjects(nullptr);
    GAME::Remove<PLANES::PLANE_COCKPIT_CUTS>();
    GAME::Remove<COCKPIT::SCORE_QUEUE_HOST>();
    GAME::Remove<MISSION_LOOP::PLANE_TARGETS>();
    GAME::Remove<PLANES::PLANE_HIT_SERVICES>();
    GAME::Remove<PLANES::PLANE_NETWORK>();
    GAME::Remove<PLANES::PLANE_GROUP_TASKS>();
    GAME::Remove<PLANES::WRECK_WORLD>();
    GAME::Remove<PLANES::PARACHUTIST_HOST>();
    GAME::Remove<SMOKE_SOURCES>();
    GAME::Remove<PLANES::PLANE_SOUND_SETTINGS>();
    GAME::Remove<PLANES::PLANE_STATE_HOST>();
    Parts().mission.SetObjectTypeReports(nullptr);
    GAME::Remove<PLANES::PLANE_KEPT_MODELS>();
    GAME::Remove<AI::PILOT_TRIGGERS>();
    GAME::Remove<AI::AI_COMMAND_HOST>();
    GAME::Remove<PLANES::PLANE_STORES>();
    GAME::Remove<PLANES::PLANE_ROUNDS>();
    GAME::Remove<PLANES::PLANE_WORLD>();
    GAME::Remove<PLANE_SCENE>();
    GAME::Remove<WORLD_MESSAGES>();
    GAME::Remove<ARENA_SCREENS>();
    GAME::Remove<NETWORK_OBJECT_MAKERS>();
    GAME::Remove<SERVER_TEXT_LOG>();
    GAME::Remove<MISSION_EXIT>();
    GAME::Remove<CONNECTION_WAIT>();
    SCRIPT::LogGameEventCell() = nullptr;
    GAME::Remove<SCRIPT_GAME>();
    GAME::Remove<SCRIPT_MISSION>();
    GAME::Remove<PHYSICS_OPTIONS>();
    GAME::Remove<FILM_PLAYER>();
    GAME::Remove<FILM_HOST>();
    GAME::Remove<FILM_REPLAY>();
    GAME::Remove<GAME_LOG_SINKS>();
    GAME::Remove<GAME_EVENT_LOG>();
    GAME::Remove<MISSION_RUNTIME>();
    GAME::Remove<FLIGHT_END_MESSAGES>();
    GAME::Remove<MISSION_LOOP::PLAYER_CONTROL_PLANE>();
    GAME::Remove<MISSION_LOOP::FLIGHT_TIMER_WORLD>();
    GAME::Remove<WORLD_CLOCK>();
    GAME::Remove<CONDITION_WORLD>();
    GAME::Remove<MISSION_LOOP::MISSION_FLIGHT>();
    GAME::Remove<KEY_LAYOUTS>();
    GAME::Remove<FLIGHT_VIEWS>();
    GAME::Remove<FLIGHT_COMMANDS>();
    GAME::Remove<FLIGHT_SETUP>();
    GAME::Remove<PLANE_TYPES>();
    GAME::Remove<PILOT_RECORDS>();
    GAME::Remove<SCENE_SIRENS>();
    GAME::Remove<WORLD_SKY>();
    GAME::Remove<WORLD_QUERIES>();
    GAME::Remove<TERRAIN_WORLDS>();
    GAME::Remove<GAME_DEFINITIONS>();
    GAME::Remove<GAME_SCREENS>();
    GAME::Remove<NETWORK_CLIENT>();
    GAME::Remove<DIALOG_TOOLKIT>();
    GAME::Remove<APPLICATION_STATE>();
}

}  // namespace SHELL
