/*
 * Answers the film commands' queries mostly from public fields a test sets, and appends their
 * requests to one shared list, so both the requests and their order can be checked. Queries such
 * as the clock and the help pages add no line. The screen lock mode and the open panel are kept
 * from the requests, so later queries report them.
 */
#pragma once

// Test support: what the film commands reach outside the film, noted as
// lines of text ("transport 2", "camera 2 keep", "mode 7", "game 160",
// "viewed next", "close dialogs", "unload", "save", "look at target",
// "screen lock 2", "steer 0.05 0 0", "open panel", "close panel").

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "film/player/film_commands.h"

namespace FILM_TESTING {

struct RECORDING_FILM_CONTROL : FILM::FILM_CONTROL {
    std::vector<std::string> calls;
    int viewMode = 1;
    bool mapMark = false;
    std::int64_t now = 0;
    std::set<int> helpPages{0, 1, 2};

    void Transport(int code) override { calls.push_back("transport " + std::to_string(code)); }
    bool cameraLocked = false;
    // The line is added before the answer, so a refused change is noted too: type 2 with keep
    // while cameraLocked adds "camera 2 keep" and returns false.
    bool SetCameraType(int type, bool keep) override {
        calls.push_back("camera " + std::to_string(type) + (keep ? " keep" : ""));
        return !cameraLocked;
    }
    // Only noted: viewMode stays as the test set it, so ViewMode does not follow a mode chosen
    // here.
    void SelectViewMode(int mode) override { calls.push_back("mode " + std::to_string(mode)); }
    int ViewMode() override { return viewMode; }
    void SelectViewedObject(bool next) override { calls.push_back(next ? "viewed next" : "viewed previous"); }
    void GameCommand(int command) override { calls.push_back("game " + std::to_string(command)); }
    // Reading clears the mark, so it is reported once and the next call returns false until a test
    // sets it again.
    bool TakeMapMark() override { return std::exchange(mapMark, false); }
    void UnloadBacklog() override { calls.push_back("unload"); }
    std::int64_t Now() override { return now; }
    bool HelpPageExists(int page) override { return helpPages.count(page) != 0; }
    std::string GameText(int id) override { return "text " + std::to_string(id); }
    void SavePreferences() override { calls.push_back("save"); }
    void SetLookAtTarget(bool on) override { calls.push_back(on ? "look at target" : "look ahead"); }
    void SteerView(float across, float up, float zoom) override {
        std::ostringstream line;
        line << "steer " << across << " " << up << " " << zoom;
        calls.push_back(line.str());
    }
    int screenLock = 2;
    int ScreenLockMode() override { return screenLock; }
    void SetScreenLockMode(int mode) override {
        screenLock = mode;
        calls.push_back("screen lock " + std::to_string(mode));
    }
    // The control panel: open while panelOpen; refused while panelRefused.
    bool panelOpen = false;
    bool panelRefused = false;
    // A refusal still leaves "open panel" in the calls, and sets panelOpen to false even if it was
    // true before.
    bool OpenControlPanel() override {
        calls.push_back("open panel");
        panelOpen = !panelRefused;
        return panelOpen;
    }
    bool ControlPanelOpen() override { return panelOpen; }
    void CloseControlPanel() override {
        calls.push_back("close panel");
        panelOpen = false;
    }
    // Clears panelOpen as well, without a "close panel" line.
    void CloseAllDialogs() override {
        calls.push_back("close dialogs");
        panelOpen = false;
    }
};

}  // namespace FILM_TESTING
