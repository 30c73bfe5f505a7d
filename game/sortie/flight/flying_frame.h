#pragma once

// The flying frame: what the mission's frames ask of the flight. The flight
// keys hold while the mission's frames run; a flight's first frame tells the
// chat lines it started and starts in the pilot record's view; the player's
// controls run before the ticks; the running mission's checks; after the
// ticks the planes' state checks, the cockpit model's draw controller,
// the in-flight mouse, the sound listener at the view camera and the
// sounds' update; the flight displays, the pause text, the centred
// lines and the result view over the picture; the key capture of the exit
// countdowns; the flight's end settled by the running mission's player's
// flights; after the mission the program's steps choose the next screen.

#include <array>
#include <string>

#include "base/interfaces.h"
#include "cockpit/hosts/flight_tags.h"
#include "cockpit/hosts/program_result_view.h"
#include "cockpit/hosts/program_start_view.h"
#include "controls/hosts/mission_flight_keys.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "hud/hosts/centred_lines.h"
#include "hud/hosts/pause_text.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/hosts/program_flight_start.h"
#include "mission/player/mission_flight.h"
#include "mission/player/player_flight.h"
#include "mission/records/game_log.h"
#include "prefs/start_options.h"
#include "screen2d/application_state.h"
#include "screen2d/keys/keyboard.h"
#include "screen2d/managers/screen_flush.h"
#include "sortie/flight/tournament_lives.h"
#include "sortie/player/program_object_view.h"

namespace MISSION_LOOP {
class CHAT_ENTRY;
class GAME_MISSION_RUNTIME;
}  // namespace MISSION_LOOP

namespace SORTIE {

class PROGRAM_IN_FLIGHT_MOUSE;
class PROGRAM_PLANE_WORLD;

class FLYING_FRAME : public MISSION_LOOP::MISSION_FLIGHT {
public:
    // What the program's steps do for the frame: the queued game keys, the
    // screen after a mission, the program's leaving of a mission.
    struct PROGRAM_STEPS {
        void (*dispatchGameKeys)() = nullptr;
        void (*afterFlight)() = nullptr;
        void (*leaveMission)() = nullptr;
    };
    FLYING_FRAME(MISSION_LOOP::GAME_MISSION_RUNTIME& mission, const MISSION_LOOP::CHAT_ENTRY& chat,
                 PROGRAM_IN_FLIGHT_MOUSE& mouse, PROGRAM_PLANE_WORLD& planes, PROGRAM_STEPS steps)
        : mission_(mission), chat_(chat), mouse_(mouse), planes_(planes), steps_(steps) {}
    // The flight keys hold while the mission's frames run (the AI host's
    // without the excluded modes).
    void PrepareMission() override {
        FLIGHT_KEYS::AttachMissionFlightKeys(StartOptions().aiHost != 0);
        COCKPIT::ApplyMissionTagRules();
    }
    // A flight's first frame tells the chat lines it started; a flight with
    // the player's plane starts in the pilot record's view.
    void PrepareFlight(int firstFrame) override {
        endSoundPending_ = true;
        ClearObjectView();
        if (firstFrame != 0)
            MISSION_LOOP::AnnounceFlightStart();
        if (PlayerExists())
            COCKPIT::StartRecordedView();
    }
    bool PlayerExists() override {
        return GAME::IsInstalled<MISSION_LOOP::PLAYER_PLANES>() &&
               GAME::Use<MISSION_LOOP::PLAYER_PLANES>().PlayerObject() != nullptr;
    }
    // Online while a game client runs: its copies are brought to the frame's
    // tick, blended and told their nearness before the ticks, and their tick
    // marks cleared after them.
    bool Online() override;
    bool ApplicationActive() override { return GAME::Use<APPLICATION_STATE>().IsActive(); }
    // The player's controls run before the ticks.
    void DispatchKeys() override;
    // The world's production runs its periods on the game clock's timed
    // events, which the mission's frame dispatches once an unpaused frame:
    // no clock of its own to advance.
    void AdvanceProductionClock(int) override {}
    void StartRemoteSteps(int ticks) override;
    void EndRemoteSteps() override;
    // The planes step only in the frame's ticks; a stall's ticks beyond the
    // frame's 50 are dropped for the player's plane as for the world.
    void CatchUpPlayer(int) override {}
    // The running mission's checks.
    void CheckPlayerPlaneCollisions() override;
    void CheckPlayerGroundCollisions() override;
    void CheckProjectileProximity() override;
    // The tags placed by the world as drawn.
    void PlaceOverDrawnWorld() override;
    // The frame's work after its ticks: the planes' state checks, the
    // cockpit model's draw controller, the in-flight mouse, then the sound
    // listener placed at the view camera and the sounds' update (no dialog
    // pass runs it in flight).
    void FrameWork() override;
    // The mission's timers are the running mission's own: the frame runs the
    // condition poll and the end countdowns, the runtime's frame timers the
    // rest (timed calls, kept texts, status line) right after this.
    void UpdateMissionTimers() override {}
    // The flight displays over the picture; the frame flushes its 2D work after them.
    void DrawFrame(int fpsTenths) override;
    void DrawPauseText() override { HUD::DrawPauseText(); }
    void FlushFrameDrawing() override { FlushScreenDrawing(); }
    std::string GameText(int number) override { return GAME::GameText(number); }
    void ShowExitLine(const std::string& text) override {
        HUD::DrawExitLine(text);
        DebugLogPrintf(nullptr, "Exit line: %s\n", text.c_str());
    }
    // Kept by the running mission for its time and logged.
    void ShowTimedMessage(const std::string& text, int milliseconds) override;
    void DrawResultText(const std::string& text) override { HUD::DrawResultText(text); }
    void DrawCentredLine(const std::string& text) override { HUD::DrawPromptLine(text); }
    void DarkenScreen(int alpha) override { COCKPIT::DarkenResultScreen(alpha); }
    void LogGameEvent(const std::string& text, int colour) override {
        GAME_LOG::LogGameEvent(colour, "%s", text.c_str());
    }
    // The capture takes the keyboard's one filter and gives the previous
    // one back when it ends.
    void InstallKeyCapture() override;
    void RemoveKeyCapture() override;
    // A map or page screen is left for the flight's own.
    void ClearFlightExtras() override;
    // The flight's end settled by the running mission's player's flights.
    void EndPlayerFlight(int code) override {
        if (MISSION_LOOP::PLAYER_FLIGHT* flight = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPlayerFlight())
            flight->EndPlayerFlight(code, nullptr);
    }
    // Online with the side relation on, a home airfield taken by another side
    // is replaced by the next of the plane's; true when none is left.
    bool HomeAirfieldLost() override;
    // The exit countdown with the text as its label.
    void RequestMissionExit(const std::string& text) override;
    // The outside or second view at the place the flight ended.
    void SetResultView(int mode) override;
    // Sound 76 at the listener once a flight (filmed while recording).
    void PlayEndSound() override;
    // The player's plane's spot request unanswered; its spot held; a spot
    // asked of the next active airfield of its side not yet tried.
    bool WaitingForServer() override;
    bool HoldsParkingSpot() override;
    bool RequestNextFreeAirfield() override;
    // A type-3 game whose mission record asks for it (the flight is offline).
    bool RestartsOnPlayerDead() override;
    void RestartMissionForNewFlight() override { mission_.ResetToStart(); }
    // The ships', vans' and tanks' gunners take their qualities.
    void ApplyUnitQualities(const std::array<int, 6>& qualities) override;
    // Only the automatic player relocates (result 9), and it is not part of
    // this program: nothing ends a flight with that result.
    void RelocatePlayer() override {}
    // The tournament's lives: the flight just settled costs one when it
    // counted; 1 out, 2 on as a ghost, 0 on.
    int LivesState() override;
    void RestorePlane() override { GAME::Use<MISSION_LOOP::PLAYER_PLANES>().RestorePlane(); }
    // The game definition's "ExitAsCrash" asks before each further flight.
    bool AsksToContinue() override;
    // The game definition's "Start" 1 (the letter g): the flag that keeps
    // the continue prompt away. It is not the next flight's start kind.
    bool AirStart() override;
    // The next flight's plane at the mission's start for it as the first
    // flight's (a free carrier, the creation place, else on its airfield),
    // viewed again after the result's view.
    void PlaceForNextFlight() override {
        MISSION_LOOP::PLAYER_PLANES& planes = GAME::Use<MISSION_LOOP::PLAYER_PLANES>();
        if (planes.PlayerObject() != nullptr) {
            mission_.PlacePlayerAtStart(false);
            planes.ViewPlayer();
        }
    }
    // A mission that starts on a ship takes the player's plane to a free carrier's deck.
    void StartOnCarrier() override { mission_.MoveToCarrierStart(); }
    // The held keys' rates go, so the next flight starts unsteered.
    void ClearControls() override;
    // The player's plane gives its spot back (online the release goes at once).
    void ReleasePlayerParkingSpot() override;
    // The flight keys and the player's object go.
    void ClearMissionFlying() override {
        FLIGHT_KEYS::DetachMissionFlightKeys();
        if (GAME::IsInstalled<MISSION_LOOP::PLAYER_PLANES>())
            GAME::Use<MISSION_LOOP::PLAYER_PLANES>().DeletePlayerObject();
    }
    void SelectScreenAfterMission() override;
    void CloseForQuit() override;

private:
    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
    const MISSION_LOOP::CHAT_ENTRY& chat_;
    PROGRAM_IN_FLIGHT_MOUSE& mouse_;
    PROGRAM_PLANE_WORLD& planes_;
    PROGRAM_STEPS steps_;
    GAME::KEYBOARD::KEY_FILTER filterBeforeCapture_ = nullptr;
    // Set at each flight's start until its end sound played.
    bool endSoundPending_ = false;
    TOURNAMENT_LIVES lives_;
};

}  // namespace SORTIE
