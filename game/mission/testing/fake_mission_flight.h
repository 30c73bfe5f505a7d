/*
 * Takes the place of the game around the mission frame, so the frame can run in a test with no
 * world, screen or input. The frame's questions are answered from fields, and its commands go into
 * the records: named acts into one shared list that keeps their order, other work into sums,
 * counters or lists of arguments. The two halves aren't linked: a recorded command changes no
 * answer, so a test moves the mission on by setting fields itself, before a frame or from the
 * ground check hook. The records grow for as long as the object lives unless the test empties
 * them.
 */
#pragma once

// Test support: the flight around the mission frame, recording what the
// frame asks of it; answers are plain fields a test sets.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "mission/player/mission_flight.h"

namespace GAME_TESTING {

struct FAKE_MISSION_FLIGHT : MISSION_LOOP::MISSION_FLIGHT {
    // Answers.
    bool playerExists = true;
    bool online = false;
    bool applicationActive = true;
    bool homeAirfieldLost = false;
    bool waitingForServer = false;
    bool holdsParkingSpot = true;
    bool requestGoesOut = false;
    bool restartsOnPlayerDead = false;
    int livesState = 0;
    bool asksToContinue = false;
    bool airStart = false;
    // The slots exist from the start, empty, so a test can assign texts[n] directly for n from 0
    // to 1099.
    std::vector<std::string> texts = std::vector<std::string>(1100);
    // The unit qualities handed on, in order.
    std::vector<std::array<int, 6>> unitQualities;
    // Each tick's ground check (none: nothing).
    std::function<void()> groundCheck;

    // Records.
    std::vector<std::string> calls;
    // A sum of the milliseconds passed in, not a number of calls: steps of 10 and 15 leave 25. The
    // catch-up ticks add up the same way.
    int productionMs = 0;
    int catchUpTicks = 0;
    // Counted by the plane collision check alone; the ground and projectile checks don't move it.
    int ticksChecked = 0;
    int keyDispatches = 0;
    // Kept beside the entry in the calls list, so the total survives when a test empties that list
    // between frames.
    int timerUpdates = 0;
    int endedFlights = 0;
    std::vector<std::string> exitLines;
    std::vector<std::pair<std::string, int>> timedMessages;
    std::vector<std::string> centredLines;
    std::vector<int> resultViews;
    std::vector<std::pair<std::string, int>> loggedEvents;

    void PrepareMission() override { calls.push_back("PrepareMission"); }
    // The argument is dropped, here and in the other named calls that take a number; a test can
    // see that the call came, not with what value.
    void PrepareFlight(int) override { calls.push_back("PrepareFlight"); }
    bool PlayerExists() override { return playerExists; }
    bool Online() override { return online; }
    bool ApplicationActive() override { return applicationActive; }
    void DispatchKeys() override { ++keyDispatches; }
    void AdvanceProductionClock(int ms) override { productionMs += ms; }
    void StartRemoteSteps(int) override { calls.push_back("StartRemoteSteps"); }
    void EndRemoteSteps() override { calls.push_back("EndRemoteSteps"); }
    void CatchUpPlayer(int ticks) override { catchUpTicks += ticks; }
    void CheckPlayerPlaneCollisions() override { ++ticksChecked; }
    void CheckPlayerGroundCollisions() override {
        // An unset std::function throws when called, hence the test first. A set hook runs in the
        // middle of the frame's tick, so it can change an answer, such as clearing playerExists,
        // that the frame's next question then sees.
        if (groundCheck)
            groundCheck();
    }
    void CheckProjectileProximity() override {}
    void FrameWork() override {}
    void StartOnCarrier() override { calls.push_back("StartOnCarrier"); }
    void UpdateMissionTimers() override {
        ++timerUpdates;
        calls.push_back("UpdateMissionTimers");
    }
    void DrawFrame(int) override { calls.push_back("DrawFrame"); }
    void DrawPauseText() override { calls.push_back("DrawPauseText"); }
    void FlushFrameDrawing() override { calls.push_back("FlushFrameDrawing"); }
    std::string GameText(int number) override {
        // Numbers outside the table give an empty string: 1099 reads the last slot, 1100 and -1
        // don't index. The lower bound is needed because -1 would pass the signed comparison with
        // the size.
        return number >= 0 && number < static_cast<int>(texts.size()) ? texts[number] : std::string();
    }
    void ShowExitLine(const std::string& text) override { exitLines.push_back(text); }
    void ShowTimedMessage(const std::string& text, int ms) override { timedMessages.emplace_back(text, ms); }
    void DrawResultText(const std::string&) override { calls.push_back("DrawResultText"); }
    void DrawCentredLine(const std::string& text) override { centredLines.push_back(text); }
    void DarkenScreen(int) override {}
    void LogGameEvent(const std::string& text, int colour) override {
        loggedEvents.emplace_back(text, colour);
    }
    void InstallKeyCapture() override { calls.push_back("InstallKeyCapture"); }
    void RemoveKeyCapture() override { calls.push_back("RemoveKeyCapture"); }
    void ClearFlightExtras() override {}
    // Only counted and not put in the calls list, so its place among the other calls can't be
    // checked.
    void EndPlayerFlight(int) override { ++endedFlights; }
    bool HomeAirfieldLost() override { return homeAirfieldLost; }
    void RequestMissionExit(const std::string&) override { calls.push_back("RequestMissionExit"); }
    void SetResultView(int mode) override { resultViews.push_back(mode); }
    void PlayEndSound() override { calls.push_back("PlayEndSound"); }
    bool WaitingForServer() override { return waitingForServer; }
    bool HoldsParkingSpot() override { return holdsParkingSpot; }
    bool RequestNextFreeAirfield() override { return requestGoesOut; }
    bool RestartsOnPlayerDead() override { return restartsOnPlayerDead; }
    // Recorded under a shorter name than the method's; Count must be asked for "RestartMission".
    void RestartMissionForNewFlight() override { calls.push_back("RestartMission"); }
    void ApplyUnitQualities(const std::array<int, 6>& q) override { unitQualities.push_back(q); }
    void RelocatePlayer() override { calls.push_back("RelocatePlayer"); }
    int LivesState() override { return livesState; }
    void RestorePlane() override { calls.push_back("RestorePlane"); }
    bool AsksToContinue() override { return asksToContinue; }
    bool AirStart() override { return airStart; }
    void PlaceForNextFlight() override { calls.push_back("PlaceForNextFlight"); }
    void ClearControls() override {}
    void ReleasePlayerParkingSpot() override { calls.push_back("ReleasePlayerParkingSpot"); }
    void ClearMissionFlying() override { calls.push_back("ClearMissionFlying"); }
    void SelectScreenAfterMission() override { calls.push_back("SelectScreenAfterMission"); }
    void CloseForQuit() override { calls.push_back("CloseForQuit"); }

    int Count(const std::string& call) const {
        int n = 0;
        // Whole names are compared, so "DrawFrame" doesn't count "DrawFrameX". The comparison
        // binds first, then the choice of 1 or 0, and that is added to n.
        for (const std::string& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

}  // namespace GAME_TESTING
