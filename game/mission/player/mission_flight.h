#pragma once

// What the mission's frame and steps ask of the flight around them: the
// player's plane and its catch-up step, the per-tick checks, the session's
// remote steps, the keys, views, screens and texts. The shell installs it
// (a neutral stand-in until the flight's parts land); tests install
// testing/fake_mission_flight.h.

#include <array>
#include <string>

namespace MISSION_LOOP {

struct MISSION_FLIGHT {
    static constexpr const char* kInterfaceName = "MISSION_FLIGHT";
    static constexpr int kInterfaceVersion = 1;
    virtual ~MISSION_FLIGHT();

    // Start of the mission's frames (clocks, timers, named events, settings).
    virtual void PrepareMission() = 0;
    // A flight begins: the view, the session's notices.
    virtual void PrepareFlight(int firstFrame) = 0;

    virtual bool PlayerExists() = 0;
    virtual bool Online() = 0;
    virtual bool ApplicationActive() = 0;

    // Ticks: the queued and held keys with the controls; the world's
    // production clock; the session's remote steps around the ticks; the
    // player's object catching up ticks the frame did not run.
    virtual void DispatchKeys() = 0;
    virtual void AdvanceProductionClock(int milliseconds) = 0;
    virtual void StartRemoteSteps(int ticks) = 0;
    virtual void EndRemoteSteps() = 0;
    virtual void CatchUpPlayer(int ticks) = 0;
    // One tick's checks, in this order.
    virtual void CheckPlayerPlaneCollisions() = 0;
    virtual void CheckPlayerGroundCollisions() = 0;
    virtual void CheckProjectileProximity() = 0;
    // Before the ticks move the world the frame drew: what the picture's
    // labels are placed by (the objects' tags).
    virtual void PlaceOverDrawnWorld() {}
    // After the ticks: grids, airfields, timed calls, weapons, AI.
    virtual void FrameWork() = 0;
    // A mission that starts on a ship, after the frame's work: the player's
    // plane, when it is not on a deck airfield, goes to the first free
    // carrier's deck.
    virtual void StartOnCarrier() {}
    virtual void UpdateMissionTimers() = 0;
    // The picture of a normal frame (frames per second in tenths), then,
    // paused, the pause text over it; the frame's 2D drawing goes to the
    // screen once a step, after these, the timers' lines and what the step
    // drew over them.
    virtual void DrawFrame(int fpsTenths) = 0;
    virtual void DrawPauseText() = 0;
    virtual void FlushFrameDrawing() = 0;

    // Texts: the game text table, the centred exit line, a timed message,
    // the result text, a centred line, the result display's darkening.
    virtual std::string GameText(int number) = 0;
    virtual void ShowExitLine(const std::string& text) = 0;
    virtual void ShowTimedMessage(const std::string& text, int milliseconds) = 0;
    virtual void DrawResultText(const std::string& text) = 0;
    virtual void DrawCentredLine(const std::string& text) = 0;
    virtual void DarkenScreen(int alpha) = 0;
    virtual void LogGameEvent(const std::string& text, int colour) = 0;

    // Keys: the capture filter goes in and out through the keyboard's one filter.
    virtual void InstallKeyCapture() = 0;
    virtual void RemoveKeyCapture() = 0;

    // The end of a flight: the screen mode, arrow and extra controls go; the
    // result is settled; the view after it; the end sound.
    virtual void ClearFlightExtras() = 0;
    virtual void EndPlayerFlight(int code) = 0;
    virtual bool HomeAirfieldLost() = 0;
    virtual void RequestMissionExit(const std::string& text) = 0;
    virtual void SetResultView(int mode) = 0;
    virtual void PlayEndSound() = 0;
    // The online waits after the result: waiting for the server; holding a
    // parking spot; asking for the next free airfield (true: a request went out).
    virtual bool WaitingForServer() = 0;
    virtual bool HoldsParkingSpot() = 0;
    virtual bool RequestNextFreeAirfield() = 0;
    // A new flight: restarting an offline mission; the relocation; the
    // tournament's lives (0 flies on, 1 out, 2 flies on as a ghost); the
    // continue prompt; placing the plane; clearing the controls.
    virtual bool RestartsOnPlayerDead() = 0;
    // The mission's computer-unit qualities (ships, vans, tanks, sites,
    // flak, bomber gunners) for the units that keep their own.
    virtual void ApplyUnitQualities(const std::array<int, 6>& /*qualities*/) {}
    virtual void RestartMissionForNewFlight() = 0;
    virtual void RelocatePlayer() = 0;
    virtual int LivesState() = 0;
    virtual void RestorePlane() = 0;
    virtual bool AsksToContinue() = 0;
    virtual bool AirStart() = 0;
    virtual void PlaceForNextFlight() = 0;
    virtual void ClearControls() = 0;

    // Leaving: the parking spot goes back; the mission's flying is cleared
    // (film, dialogs, player's object, lists, keys, sounds); the next screen;
    // the program's quit.
    virtual void ReleasePlayerParkingSpot() = 0;
    virtual void ClearMissionFlying() = 0;
    virtual void SelectScreenAfterMission() = 0;
    virtual void CloseForQuit() = 0;
};

}  // namespace MISSION_LOOP
