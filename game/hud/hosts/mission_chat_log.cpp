/*
 * Keeps the mission's message log together with the screen size it was laid out for and whether
 * its page is open. Adding, drawing and scrolling all fetch the log through one accessor, which
 * makes or rebuilds it as needed. Opening and closing the page only switch the cursor's pointer
 * mode and the flag, so lines can be added while the page is closed.
 */
#include "hud/hosts/mission_chat_log.h"

#include <memory>

#include "hud/chat_log.h"
#include "hud/hosts/mission_game_cursor.h"
#include "screen2d/game_cursor.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace HUD {

namespace {

struct HELD_LOG {
    std::unique_ptr<CHAT_LOG> log;
    // The screen it was laid out for.
    int width = 0, height = 0;
    bool pageOpen = false;
};

HELD_LOG& Held() {
    static HELD_LOG held;
    return held;
}

}  // namespace

// A rebuild destroys the previous log, so a reference from an earlier call must not be kept across
// calls.
CHAT_LOG& MissionChatLog() {
    HELD_LOG& held = Held();
    const int mode = ChatLogModeFromPreferences();
    const SCREEN_LAYOUT& layout = ScreenLayout();
    if (!held.log)
        held.log = MakeOwnersChatLog(mode);
    else if (held.log->Mode() != mode || held.width != layout.width || held.height != layout.height)
        held.log = MakeOwnersChatLog(mode, held.log.get());
    held.width = layout.width, held.height = layout.height;
    return *held.log;
}

CHAT_LOG* MissionChatLogIfMade() {
    return Held().log.get();
}

void AddMissionLogLine(int minutes, int list, int colour, const char* text) {
    MissionChatLog().AddMessage(minutes, list, colour, text != nullptr ? text : "");
}

void DrawMissionChatLog() {
    MissionChatLog().Draw();
    if (Held().pageOpen)
        MissionGameCursor().Draw();
}

void OpenMissionChatLogPage() {
    HELD_LOG& held = Held();
    if (held.pageOpen)
        return;
    held.pageOpen = true;
    // The log reads the pointer's place, not its motion: no reset needed.
    MissionGameCursor().EnterPointerMode();
}

void CloseMissionChatLogPage() {
    HELD_LOG& held = Held();
    if (!held.pageOpen)
        return;
    held.pageOpen = false;
    // The page can be opened and closed before any log was made, and closing doesn't make one.
    if (held.log)
        held.log->OnMouse(0, 0, 0, 1);  // a thumb let go
    MissionGameCursor().LeavePointerMode();
}

bool MissionChatLogPageOpen() {
    return Held().pageOpen;
}

void ScrollMissionChatLog(bool leftDown, bool buttonEvent) {
    if (!Held().pageOpen)
        return;
    GAME_CURSOR& cursor = MissionGameCursor();
    cursor.Update();
    if (cursor.inside != 0)
        MissionChatLog().OnMouse(cursor.x, cursor.y, leftDown ? 1 : 0, buttonEvent ? 1 : 0);
}

void EndMissionChatLog() {
    // The page is closed first, while its flag is still set; after the reset the close would
    // return early and leave the cursor in pointer mode.
    CloseMissionChatLogPage();
    Held() = HELD_LOG();
}

}  // namespace HUD
