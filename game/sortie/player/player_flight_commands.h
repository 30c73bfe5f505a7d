#pragma once

// The player's flight commands: the rest of the flight keys' commands over
// the running mission. The chat keys go to the chat entry; the held steering
// and throttle keys add to the player's controls' key rates; the two triggers
// fire the player's guns while the weapons rule allows; the bomb sight's
// sweep, the instrument slots, the display mode, the start airfield and the
// view keys act on their parts; the film, pause, cargo and gunner clutch
// keys on the mission, the film-name key the chat line over the current
// film's name. The engine keys work the player's plane's engines by
// slot, the field-of-view keys the bomb sight's angle, the pages are the
// mission's screen modes, and the exit request acts on the running
// mission's end of flight under the game definition's exit rules.

#include "base/interfaces.h"
#include "cockpit/bomb_sight.h"
#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "controls/flight_commands.h"
#include "controls/hosts/program_screen_modes.h"
#include "mission/player/player_flight.h"
#include "mission/player/screen_modes.h"
#include "planes/hosts/program_start_airfields.h"
#include "sortie/player/program_exit_plane.h"

namespace MISSION_LOOP {
class CHAT_ENTRY;
class GAME_MISSION_RUNTIME;
class VIEW_COMMANDS;
}  // namespace MISSION_LOOP
namespace PLANES {
class PLAYER_PLANE;
class PROGRAM_FORCE_FEEDBACK;
}  // namespace PLANES

namespace SORTIE {

class PLAYER_FLIGHT_COMMANDS : public FLIGHT_COMMANDS {
public:
    PLAYER_FLIGHT_COMMANDS(MISSION_LOOP::GAME_MISSION_RUNTIME& mission, MISSION_LOOP::CHAT_ENTRY& chat,
                           MISSION_LOOP::VIEW_COMMANDS& viewCommands,
                           PLANES::PROGRAM_FORCE_FEEDBACK* forceFeedback = nullptr)
        : mission_(mission), chat_(chat), viewCommands_(viewCommands), forceFeedback_(forceFeedback) {}
    // The film key starts or stops a film of the running mission; the
    // film-name key opens the chat line on the current film's name, which
    // Enter gives the film.
    void RunCommand(int command, int event) override;
    // The map screen's airfield keys step the player's start airfield; the
    // message log's Tab and Shift+Tab step its current list.
    void RunModeCommand(int mode, int command, int event) override;
    GAME::FLIGHT_PLANE PlayerPlane() override { return PlayerExitPlane(); }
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
    void SetScreenMode(int mode) override {
        FLIGHT_KEYS::ProgramScreenModes().SetGameScreenMode(mode, false);
    }
    void LeaveScreenMode() override { FLIGHT_KEYS::ProgramScreenModes().LeaveGameScreenMode(); }
    // The cursor left the picture: the mouse's buttons count as up.
    void ReleaseMouseButtons() override;
    // A session runs while the game client exists; the player's owner
    // record online is the game client's own gamer record (the score
    // sheet's counters).
    bool SessionRuns() override;
    bool HasOwner() override;
    // Nothing in the program raises a map request (the map views ask the
    // server for their updates themselves), so none is pending and the map
    // key neither marks the player nor unloads the backlog; the rule and
    // the mark have no use without one.
    bool TakeMapRequest() override { return false; }
    bool MarkPlayerOnMapRule() override { return false; }
    void MarkPlayerOnMap() override {}
    // Every backlogged render resource drops its device data (made again
    // when next drawn).
    void UnloadRenderBacklog() override;
    // A running exit-message countdown is called off (true).
    bool ClearExitNotice() override;
    // Nothing in the program sets a second exit state: never pending.
    bool ClearSecondExitState() override { return false; }
    // The mission's numbered menus; the exit key closes the open one
    // without a choice.
    bool ChoiceMenuOpen() override;
    void CloseChoiceMenu() override;
    bool FlightPaused() override;
    // The exit request acts on the running mission's end of flight: the
    // game definition's exit rules, the leave countdown with the key
    // capture, the exit-message countdown, the flight's end.
    GAME::EXIT_RULES ExitRules() override;
    void StartExitCountdown(int milliseconds) override;
    void StopExitCountdown() override;
    void SetExitNotice(int milliseconds) override;
    void EndFlight(int code) override;
    // The map's range and link-line switches redraw the maps; the film
    // writer has no state record for the display switches.
    void DisplaySwitchChanged(int command) override;
    // The key help's page shown in its screen mode; a page exists where the
    // key help laid one out (the first always).
    int KeyPage() override { return keyPage_; }
    void SetKeyPage(int page) override { keyPage_ = page; }
    bool KeyPageExists(int page) override;
    // The paged list is the pilot list of its screen, its start counted
    // from 1. The list screen's list is the mission's message log's current
    // list: its position is the log's scroll (the lines up to the last one
    // shown, counted from the newest), its page the lines it shows.
    int ListStart() override;
    void SetListStart(int start) override;
    int ListPosition() override;
    void SetListPosition(int position) override;
    int ListPageSize() override;
    int ListCount() override;

private:
    // The player's keys over the mission's controls and frame.
    bool PlayerMayFire(const PLANES::PLAYER_PLANE& plane);
    void RunSteeringKey(int command);
    void OpenFilmNameLine();
    void RunThrottleKey(int command, int event);
    void RunBrakeKey();
    // The player's plane's own keys (player_plane_keys.cpp): true when the
    // command is one of them.
    bool RunPlaneKey(int command, int event);
    void RunPlaneCommand(PLANES::PLAYER_PLANE& plane, int command, int event);
    void RunWeaponKey(PLANES::PLAYER_PLANE& plane, int command, int event);
    void RunTrimKey(PLANES::PLAYER_PLANE& plane, int command);
    void RunBailOutKey(PLANES::PLAYER_PLANE* plane);
    void RunBoostKey(PLANES::PLAYER_PLANE& plane);
    void ToggleJoystick();
    void StopGunVibrations(bool first, bool second, bool third);

    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
    MISSION_LOOP::CHAT_ENTRY& chat_;
    MISSION_LOOP::VIEW_COMMANDS& viewCommands_;
    PLANES::PROGRAM_FORCE_FEEDBACK* forceFeedback_;
    int keyPage_ = 0;
};

}  // namespace SORTIE
