/*
 * Stands in for the running flight when key and menu commands are tested. Code under test calls
 * the FLIGHT_COMMANDS virtuals; each one forwards its arguments to a std::function member that the
 * test may have filled, and hands back the result. Two private helpers, Ask for questions and Call
 * for orders, decide what happens when that member is empty. The fake keeps no flight state of its
 * own: an order such as SetScreenMode changes what ScreenMode answers if the test's two cells
 * share a variable.
 */
#pragma once

// Test support: the flight as cells a test fills; an empty cell answers as no
// flight would (no plane, no engines, screen mode 0, no session, nothing
// done); without limits the view angle is its own limit.

#include <functional>

#include "controls/flight_commands.h"

namespace GAME_TESTING {

// The member names are the virtuals' names with a small first letter. A new virtual in
// FLIGHT_COMMANDS needs both a cell and an override here, and a fallback that fits a game without
// a flight.
struct FAKE_FLIGHT_COMMANDS : FLIGHT_COMMANDS {
    std::function<void(int command, int event)> runCommand;
    std::function<void(int screenMode, int command, int event)> runModeCommand;
    std::function<GAME::FLIGHT_PLANE()> playerPlane;
    std::function<bool()> playerObjectExists;
    std::function<bool(int engine)> engineRunning;
    std::function<void(int engine)> startEngine;
    std::function<void(int engine)> stopEngine;
    std::function<float()> viewAngle;
    std::function<void(float)> setViewAngle;
    std::function<float()> minimumViewAngle;
    std::function<float()> maximumViewAngle;
    std::function<float()> defaultViewAngle;
    std::function<void(float)> recordViewAngle;
    std::function<bool()> screenModesAllowed;
    std::function<int()> screenMode;
    std::function<void(int mode)> setScreenMode;
    std::function<void()> leaveScreenMode;
    std::function<void()> releaseMouseButtons;
    std::function<bool()> sessionRuns;
    std::function<bool()> hasOwner;
    std::function<bool()> takeMapRequest;
    std::function<bool()> markPlayerOnMapRule;
    std::function<void()> markPlayerOnMap;
    std::function<void()> unloadRenderBacklog;
    std::function<bool()> clearExitNotice;
    std::function<bool()> clearSecondExitState;
    std::function<bool()> choiceMenuOpen;
    std::function<void()> closeChoiceMenu;
    std::function<bool()> flightPaused;
    std::function<GAME::EXIT_RULES()> exitRules;
    std::function<void(int delayMs)> startExitCountdown;
    std::function<void()> stopExitCountdown;
    std::function<void(int ms)> setExitNotice;
    std::function<void(int result)> endFlight;
    std::function<void(int command)> displaySwitchChanged;
    std::function<int()> keyPage;
    std::function<void(int page)> setKeyPage;
    std::function<bool(int page)> keyPageExists;
    std::function<int()> listStart;
    std::function<void(int start)> setListStart;
    std::function<int()> listPosition;
    std::function<void(int position)> setListPosition;
    std::function<int()> listPageSize;
    std::function<int()> listCount;

    // Assigns a freshly built object, so every cell becomes empty again and whatever the old
    // lambdas captured is released. The object keeps its address, so a pointer or reference to it
    // held elsewhere stays valid.
    void Clear() { *this = FAKE_FLIGHT_COMMANDS(); }

    void RunCommand(int command, int event) override { Call(runCommand, command, event); }
    void RunModeCommand(int screenMode, int command, int event) override {
        Call(runModeCommand, screenMode, command, event);
    }
    GAME::FLIGHT_PLANE PlayerPlane() override { return Ask(playerPlane, GAME::FLIGHT_PLANE{}); }
    bool PlayerObjectExists() override { return Ask(playerObjectExists, false); }
    // The engine number reaches the cell unchanged. With an empty cell every engine counts as
    // stopped, even after StartEngine, because starting one records nothing here.
    bool EngineRunning(int engine) override { return Ask(engineRunning, false, engine); }
    void StartEngine(int engine) override { Call(startEngine, engine); }
    void StopEngine(int engine) override { Call(stopEngine, engine); }
    float ViewAngle() override { return Ask(viewAngle, 0.0f); }
    void SetViewAngle(float angle) override { Call(setViewAngle, angle); }
    // The three limits don't go through Ask: its fallback is an argument and would be worked out
    // first, calling the viewAngle cell even when the limit's own cell is filled. With viewAngle
    // answering 40 and no limits set, minimum, maximum and default are all 40, so the angle has no
    // room to move; with viewAngle empty too, all are 0.
    float MinimumViewAngle() override { return minimumViewAngle ? minimumViewAngle() : ViewAngle(); }
    float MaximumViewAngle() override { return maximumViewAngle ? maximumViewAngle() : ViewAngle(); }
    float DefaultViewAngle() override { return defaultViewAngle ? defaultViewAngle() : ViewAngle(); }
    void RecordViewAngle(float angle) override { Call(recordViewAngle, angle); }
    bool ScreenModesAllowed() override { return Ask(screenModesAllowed, false); }
    int ScreenMode() override { return Ask(screenMode, 0); }
    void SetScreenMode(int mode) override { Call(setScreenMode, mode); }
    void LeaveScreenMode() override { Call(leaveScreenMode); }
    void ReleaseMouseButtons() override { Call(releaseMouseButtons); }
    bool SessionRuns() override { return Ask(sessionRuns, false); }
    bool HasOwner() override { return Ask(hasOwner, false); }
    bool TakeMapRequest() override { return Ask(takeMapRequest, false); }
    bool MarkPlayerOnMapRule() override { return Ask(markPlayerOnMapRule, false); }
    void MarkPlayerOnMap() override { Call(markPlayerOnMap); }
    void UnloadRenderBacklog() override { Call(unloadRenderBacklog); }
    bool ClearExitNotice() override { return Ask(clearExitNotice, false); }
    bool ClearSecondExitState() override { return Ask(clearSecondExitState, false); }
    bool ChoiceMenuOpen() override { return Ask(choiceMenuOpen, false); }
    void CloseChoiceMenu() override { Call(closeChoiceMenu); }
    bool FlightPaused() override { return Ask(flightPaused, false); }
    GAME::EXIT_RULES ExitRules() override { return Ask(exitRules, GAME::EXIT_RULES{}); }
    void StartExitCountdown(int delayMs) override { Call(startExitCountdown, delayMs); }
    void StopExitCountdown() override { Call(stopExitCountdown); }
    void SetExitNotice(int ms) override { Call(setExitNotice, ms); }
    void EndFlight(int result) override { Call(endFlight, result); }
    void DisplaySwitchChanged(int command) override { Call(displaySwitchChanged, command); }
    int KeyPage() override { return Ask(keyPage, 0); }
    void SetKeyPage(int page) override { Call(setKeyPage, page); }
    bool KeyPageExists(int page) override { return Ask(keyPageExists, false, page); }
    // The empty answer is 1 here, while the position, page size and count beside it fall back to
    // 0. A test that relies on the list's start must expect 1 without a cell.
    int ListStart() override { return Ask(listStart, 1); }
    void SetListStart(int start) override { Call(setListStart, start); }
    int ListPosition() override { return Ask(listPosition, 0); }
    void SetListPosition(int position) override { Call(setListPosition, position); }
    int ListPageSize() override { return Ask(listPageSize, 0); }
    int ListCount() override { return Ask(listCount, 0); }

private:
    // R is deduced from the fallback, not from the cell, so the fallback's type must match what
    // the override returns: 0.0f for a float, false for a bool. The call's arguments come after
    // the fallback, as in Ask(keyPageExists, false, page).
    template <class R, class F, class... ARGS>
    static R Ask(const F& cell, R none, ARGS... args) {
        // Calling an empty std::function throws std::bad_function_call, so the cell is tested
        // first.
        return cell ? cell(args...) : none;
    }
    // The counterpart of Ask for orders without a result; an order whose cell is empty is dropped
    // silently, so a test that expects a call has to fill the cell and count.
    template <class F, class... ARGS>
    static void Call(const F& cell, ARGS... args) {
        if (cell)
            cell(args...);
    }
};

}  // namespace GAME_TESTING
