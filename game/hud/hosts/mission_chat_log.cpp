#include "hud/hosts/mission_chat_log.h"

#include <memory>

#include "hud/chat_log.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace HUD {

namespace {

struct HELD_LOG {
    std::unique_ptr<CHAT_LOG> log;
    // The screen it was laid out for.
    int width = 0, height = 0;
};

HELD_LOG& Held() {
    static HELD_LOG held;
    return held;
}

}  // namespace

CHAT_LOG& MissionChatLog() {
    HELD_LOG& held = Held();
    const int mode = ChatLogModeFromPreferences();
    const SCREEN_LAYOUT& layout = ScreenLayout();
    if (!held.log)
        held.log = std::make_unique<CHAT_LOG>(0, mode);
    else if (held.log->Mode() != mode || held.width != layout.width || held.height != layout.height)
        held.log = std::make_unique<CHAT_LOG>(0, mode, held.log.get());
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
}

void EndMissionChatLog() {
    Held() = HELD_LOG();
}

}  // namespace HUD
