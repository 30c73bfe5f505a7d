#pragma once

// The program's own answers to what the modules ask of it: the running
// application, the game client's options, connection wait, mission exit,
// server texts and arena screens' lines, the unit missions' grid, the
// mission's settings, the pilots' records, the flight's set-up words, the
// event log into the debug log, the film host over the transitions' clock,
// the flight end's messages, the standing world clock, the scripts' lines
// and the game's log sinks. The composition root builds one of each.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>
#include "ai/ground/scene_unit.h"
#include "base/command_table.h"
#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "cockpit/bomb_sight.h"
#include "cockpit/game_flight_views.h"
#include "cockpit/hosts/flight_tags.h"
#include "cockpit/hosts/program_combat_objects.h"
#include "cockpit/hosts/program_instruments.h"
#include "cockpit/hosts/program_plane_network.h"
#include "cockpit/hosts/program_plane_states.h"
#include "cockpit/hosts/program_result_view.h"
#include "cockpit/hosts/program_score_queue.h"
#include "cockpit/hosts/program_start_view.h"
#include "cockpit/hosts/program_victim_reports.h"
#include "cockpit/score_queue.h"
#include "cockpit/unit_missions.h"
#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "controls/flight_commands.h"
#include "controls/flight_setup.h"
#include "controls/hosts/mission_flight_keys.h"
#include "controls/hosts/program_mission_exit.h"
#include "controls/hosts/program_screen_modes.h"
#include "core/base/debug_log.h"
#include "defs/camp_alliances.h"
#include "defs/current_definitions.h"
#include "defs/game_def.h"
#include "defs/game_definitions.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/dialog_toolkit.h"
#include "dialogs/game_toolkit_host.h"
#include "files/game_texts.h"
#include "files/quiet_list.h"
#include "film/player/film_host.h"
#include "film/player/film_playback.h"
#include "film/player/film_player.h"
#include "film/reader/film_replay.h"
#include "film/writer/film_effect_services.h"
#include "film/writer/film_writer.h"
#include "flight/stores/store_tables.h"
#include "hud/event_log.h"
#include "hud/hosts/centred_lines.h"
#include "hud/hosts/mission_screen_messages.h"
#include "hud/hosts/pause_text.h"
#include "hud/hosts/program_chat_network.h"
#include "hud/hosts/program_map_centre.h"
#include "hud/map_coords.h"
#include "hud/map_view.h"
#include "hud/map_world.h"
#include "hud/screen_messages.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_frame.h"
#include "mission/core/mission_runtime.h"
#include "mission/core/mission_script_game.h"
#include "mission/core/mission_world_time.h"
#include "mission/hosts/program_flight_start.h"
#include "mission/hosts/program_mission_network.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_entry.h"
#include "mission/network/mission_network.h"
#include "mission/player/flight_end_messages.h"
#include "mission/player/flight_timers.h"
#include "mission/player/mission_flight.h"
#include "mission/player/player_control_input.h"
#include "mission/player/screen_modes.h"
#include "mission/player/view_rules.h"
#include "mission/records/film_recorder.h"
#include "mission/records/game_log.h"
#include "mission/records/game_pilot_records.h"
#include "mission/records/pilot_records.h"
#include "net/client/game_network_client.h"
#include "net/hooks/arena_screens.h"
#include "net/hooks/connection_wait.h"
#include "net/hooks/mission_exit.h"
#include "net/hooks/object_makers.h"
#include "net/hooks/server_text_log.h"
#include "net/network_client.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/crew/plane_pilot.h"
#include "planes/hosts/arena_airfield_messages.h"
#include "planes/hosts/program_force_feedback.h"
#include "planes/hosts/program_plane_scene.h"
#include "planes/hosts/program_plane_stores.h"
#include "planes/weapons/gun_manager.h"
#include "platform/system/process.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"
#include "screen2d/application_state.h"
#include "screen2d/game_cursor.h"
#include "screen2d/keys/keyboard.h"
#include "script/script_game.h"
#include "shell/application/chopper_application.h"
#include "shell/frame/frame_hooks.h"
#include "shell/plane_breakup_script.h"
#include "shell/start_services.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/init_game_step.h"
#include "shell/steps/progress_bar.h"
#include "shell/steps/transitions.h"
#include "sortie/film/film_displays.h"
#include "sortie/film/film_world_replay.h"
#include "sortie/film/program_crater_film.h"
#include "sortie/film/program_film_effects.h"
#include "sortie/film/program_film_recorder.h"
#include "sortie/film/program_film_time.h"
#include "sortie/film/program_film_world.h"
#include "sortie/film/program_weapon_film.h"
#include "sortie/flight/flight_displays.h"
#include "sortie/flight/flight_planes.h"
#include "sortie/flight/flying_frame.h"
#include "sortie/flight/program_flight_timer_world.h"
#include "sortie/flight/program_in_flight_mouse.h"
#include "sortie/player/player_flight_commands.h"
#include "sortie/player/player_plane_controls.h"
#include "sortie/player/program_collision_subjects.h"
#include "sortie/player/program_exit_plane.h"
#include "sortie/player/program_player_planes.h"
#include "sortie/player/program_view_commands.h"
#include "sortie/player/program_view_host.h"
#include "sortie/world/arena_world_messages.h"
#include "sortie/world/program_ground_services.h"
#include "sortie/world/program_object_services.h"
#include "sortie/world/program_parachutists.h"
#include "sortie/world/program_script_game.h"
#include "ui/game_dialog_toolkit.h"
#include "world/arena/dynamic_missions.h"
#include "world/ground_units/scene_sirens.h"
#include "world/objects/game_object.h"
#include "world/world_queries.h"

namespace SHELL {

// The running application's window.
class RUNNING_APPLICATION : public APPLICATION_STATE {
public:
    bool IsActive() override { return AppState().active != 0; }
    // A minimised application holds its frames.
    bool IsPaused() override { return AppState().minimised != 0; }
    void* RenderWindow() override { return GetRenderWindow(); }
    // The frame's scene ends, then the window goes to the task bar (a
    // headless run has none).
    void Minimise() override {
        if (SCENE_FRAME::IsOpen() != 0)
            SCENE_FRAME::End(nullptr);
        if (AppState().window)
            AppState().window->Minimise();
    }
};

// The game client's options, read when it starts (after the command line).
NET::VNET::OPTIONS NetworkOptions();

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
    explicit REPORTED_MISSION_EXIT(MISSION_LOOP::GAME_MISSION_RUNTIME& mission) : mission_(mission) {}
    void RequestMissionExit(const char* text, int textNumber, const std::string& argument) override;

private:
    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
};

// The server's texts go to the screens' event log.
class EVENT_LOG_SERVER_TEXTS : public SERVER_TEXT_LOG {
public:
    void AddServerText(const char* text, int) override { GAME::Use<GAME_EVENT_LOG>().AddLine(text); }
};

// A game text filled with the handlers' values (texts name at most three).
CORE::STRING FilledGameText(int textNumber, const ARENA_SCREENS::TEXT_VALUES& values);

// The arena's texts and score messages for the screens: while a mission runs
// the log lines go to the game's log (the message lines, the chat store, the
// film), a player's entry, leave or camp change kept off the message lines
// while the pilot hides player events; otherwise to the event log.
class EVENT_LOG_ARENA_SCREENS : public ARENA_SCREENS {
public:
    // The player's score messages wait in the score message queue.
    void BeginScoreUpdate() override { COCKPIT::ScoreQueue().Announce(); }
    int QueuedScoreMessages() override { return COCKPIT::ScoreQueue().Pending(); }
    bool ShowQueuedScoreMessages() override {
        return COCKPIT::ScoreQueue().ShowNext() != 0 && COCKPIT::ScoreQueue().Count() > 0;
    }
    void QueueScoreText(int textNumber, const TEXT_VALUES& values, int) override {
        COCKPIT::ScoreQueue().Queue(COCKPIT::SCORE_TEXT{FilledGameText(textNumber, values), textNumber});
    }
    bool IsIgnored(const std::string& name) override { return GAME::IsQuiet(name.c_str()); }
    bool MissionRunning() override;
    int PlaneCamp() override { return -1; }
    bool AreSidesHostile(int, int) override { return false; }
    int SideGroup(int) override { return -1; }
    void LogLine(const char* text, int, int) override { GAME::Use<GAME_EVENT_LOG>().AddLine(text); }
    void ShowMessage(const char*, int) override {}
    void ShowTextMessage(int, const std::string&, int) override {}
    void LogText(int textNumber, const TEXT_VALUES& values, int colour) override;
    void LogPlayerEvent(int textNumber, const TEXT_VALUES& values) override;
};

// The grid square a unit-bound mission follows; -1 while no world names its size.
int UnitMissionSquare(const VECTOR3& position);

// The grid reference of a dynamic mission's target; "" while no world
// names its size (the grid's texts would be a fatal error then).
std::string UnitMissionReference(const VECTOR3& position);

// The mission's values as the program has them when it makes the mission:
// the start options, the session, the current game definition and the
// plane and side chosen for the flight.
MISSION_SETTINGS ProgramMissionSettings();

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

// The flight's set-up: the performance monitor's typed words come and go
// with it; the rest is loaded and released by the parts themselves.
class PERF_MONITOR_FLIGHT_SETUP : public FLIGHT_SETUP {
public:
    void LoadStringTables() override {}
    void InitWeatherAndEffects() override {}
    void RegisterFlightCommands() override {}
    void InstallTypedWords() override { HUD::InstallPerfMonitorWords(); }
    void ClearObjectTypeNames() override {}
    void ClearTypedWordsAndChat() override { HUD::RemovePerfMonitorWords(); }
};

// Without the screens' chat and event log, its lines go to the debug log
// only (the mission scripts' printed lines among them).
class DEBUG_LOG_EVENT_LOG : public GAME_EVENT_LOG {
public:
    void AddLine(const char* line) override {
        DebugLogPrintf(nullptr, "Event: %s\n", line != nullptr ? line : "");
    }
};

// A film plays by the transitions' clock and leaves through the end of the
// film playback.
// A headless run plays its film by frames, one 40 ms tick a frame, so the
// film time at a frame does not hang on the machine's speed.
class PROGRAM_FILM_HOST : public FILM_HOST {
public:
    explicit PROGRAM_FILM_HOST(FILM::FILM_PLAYBACK& playback) : playback_(playback) {}
    std::int64_t Now() override { return AppState().headless ? pacedNow_ : TransitionNow(); }
    void PlaybackEnded() override {
        SORTIE::LogFilmDisplays();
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
    FILM::FILM_PLAYBACK& playback_;
    std::unique_ptr<MAPI::MAP> map_;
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

// A line the scripts print is a game event line.
void LogScriptLine(const char* line);

// Until the log window lands the window's lines go to the screens' event
// log; the screen's lines go to the mission's message list while there is a
// mission and the file is the arena log.
class PROGRAM_GAME_LOG_SINKS : public GAME_LOG_SINKS {
    // The mission runtime is installed before the sinks and removed after them.
    static bool InMission() { return GAME::Use<MISSION_RUNTIME>().Exists(); }

public:
    void AddToLogWindow(int, int, int, const std::string& text) override {
        GAME::Use<GAME_EVENT_LOG>().AddLine(text.c_str());
    }
    void AddToScreen(int colour, const std::string& text) override {
        if (InMission())
            HUD::MissionScreenMessages().AddMessage(0, colour, "%s", {text.c_str()});
    }
    void AddWrappedToScreen(const std::string& text) override {
        if (InMission())
            HUD::MissionScreenMessages().AddWrapped(0, "%s", {text.c_str()});
    }
    void AddToFilm(int colour, int list, const std::string& text) override {
        if (FILM::WRITER* film = FILM::Recorder())
            film->WriteEventText(colour, list, text);
    }
    void WriteToFile(const std::string& line) override { WriteArenaLog(line); }
};

}  // namespace SHELL
