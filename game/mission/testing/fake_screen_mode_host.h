#pragma once

// Test support: the screen modes' host as a record of every act
// ("attach 2", "cursor on", "suspend reports").

#include <string>
#include <vector>

#include "mission/player/screen_modes.h"

namespace GAME_TESTING {

struct FAKE_SCREEN_MODE_HOST : MISSION_LOOP::SCREEN_MODE_HOST {
    bool reports = false;
    std::vector<std::string> calls;

    void AttachModeKeys(int mode) override { calls.push_back("attach " + std::to_string(mode)); }
    void DetachModeKeys(int mode) override { calls.push_back("detach " + std::to_string(mode)); }
    void ShowGameCursor(bool shown) override { calls.push_back(shown ? "cursor on" : "cursor off"); }
    bool ViewCentreReports() override { return reports; }
    void SuspendViewCentreReports() override { calls.push_back("suspend reports"); }
    void ResumeViewCentreReports() override { calls.push_back("resume reports"); }
    void MapOpened() override { calls.push_back("map opened"); }
    void MapZoomOff() override { calls.push_back("map zoom off"); }
};

}  // namespace GAME_TESTING
