#include "controls/hosts/program_screen_modes.h"

#include "controls/flight_keys.h"
#include "controls/key_tables.h"
#include "core/base/debug_log.h"
#include "hud/hosts/in_flight_map.h"
#include "hud/hosts/mission_chat_log.h"
#include "mission/player/screen_modes.h"

namespace FLIGHT_KEYS {

namespace {

class PROGRAM_SCREEN_MODE_HOST : public MISSION_LOOP::SCREEN_MODE_HOST {
public:
    // The message log's page (mode 5) takes the game cursor as its pointer
    // while its keys are on.
    void AttachModeKeys(int mode) override {
        GAME::AttachModeKeys(mode);
        DebugLogPrintf(nullptr, "Screen mode %d: its keys attached\n", mode);
        if (mode == GAME::kListScreenMode)
            HUD::OpenMissionChatLogPage();
    }
    void DetachModeKeys(int mode) override {
        GAME::DetachModeKeys(mode);
        DebugLogPrintf(nullptr, "Screen mode %d: its keys detached\n", mode);
        if (mode == GAME::kListScreenMode)
            HUD::CloseMissionChatLogPage();
    }
    void ShowGameCursor(bool shown) override {
        DebugLogPrintf(nullptr, "Game cursor %s\n", shown ? "shown" : "hidden");
    }
    bool ViewCentreReports() override { return false; }
    void SuspendViewCentreReports() override {}
    void ResumeViewCentreReports() override {}
    // The map page's view is made on entry; leaving the page ends its zoom
    // and the view with it.
    void MapOpened() override { HUD::OpenInFlightMap(); }
    void MapZoomOff() override { HUD::CloseInFlightMap(); }
};

}  // namespace

MISSION_LOOP::GAME_SCREEN_MODES& ProgramScreenModes() {
    static PROGRAM_SCREEN_MODE_HOST host;
    static MISSION_LOOP::GAME_SCREEN_MODES modes{host};
    return modes;
}

}  // namespace FLIGHT_KEYS
