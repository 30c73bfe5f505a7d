/*
 * Forwards each view call to a std::function that a test may assign, so the test can script
 * answers and record arguments. Queries go through Asks, which turns an empty cell into false, and
 * commands go through Call, which turns one into no action. UpdateCamera makes the same check
 * itself.
 */
#pragma once

// Test support: the flight's views as cells a test fills; an empty cell
// answers as no view would (not blocked, no cockpit, no free camera, nothing
// done, no camera moved).

#include <functional>

#include "flight/flight_views.h"

namespace GAME_TESTING {

struct FAKE_FLIGHT_VIEWS : FLIGHT_VIEWS {
    std::function<bool()> blocked;
    std::function<void()> enterLookMode;
    std::function<void()> leaveLookMode;
    std::function<bool()> cockpitView;
    std::function<bool()> lookRestricted;
    std::function<void(float heading, float pitch)> setCockpitLook;
    std::function<void(int code, int kind)> handleViewKey;
    std::function<bool()> externalCameraFree;
    std::function<void(float heading, float pitch, bool lookBack)> setExternalCamera;
    std::function<void()> recordViewToFilm;
    std::function<void(VIEW_CAMERA camera, OBJECT& owner)> updateCamera;

    // Assigning a fresh object empties the cells together and destroys the stored lambdas with
    // their captures. Called from inside a cell, it would destroy the function still running.
    void Clear() { *this = FAKE_FLIGHT_VIEWS(); }

    bool Blocked() override { return Asks(blocked); }
    void EnterLookMode() override { Call(enterLookMode); }
    void LeaveLookMode() override { Call(leaveLookMode); }
    bool CockpitView() override { return Asks(cockpitView); }
    bool LookRestricted() override { return Asks(lookRestricted); }
    void SetCockpitLook(float heading, float pitch) override { Call(setCockpitLook, heading, pitch); }
    void HandleViewKey(int code, int kind) override { Call(handleViewKey, code, kind); }
    bool ExternalCameraFree() override { return Asks(externalCameraFree); }
    void SetExternalCamera(float heading, float pitch, bool lookBack) override {
        Call(setExternalCamera, heading, pitch, lookBack);
    }
    void RecordViewToFilm() override { Call(recordViewToFilm); }
    void UpdateCamera(VIEW_CAMERA camera, OBJECT& owner) override {
        // Call takes its arguments by value, which would hand the cell a copy of the OBJECT; the
        // direct call passes on the caller's own owner.
        if (updateCamera)
            updateCamera(camera, owner);
    }

private:
    // Testing the cell first matters because invoking an empty std::function throws
    // std::bad_function_call.
    static bool Asks(const std::function<bool()>& cell) { return cell && cell(); }
    template <class F, class... ARGS>
    static void Call(const F& cell, ARGS... args) {
        if (cell)
            cell(args...);
    }
};

}  // namespace GAME_TESTING
