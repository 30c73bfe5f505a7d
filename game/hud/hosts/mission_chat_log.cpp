#include "hud/hosts/mission_chat_log.h"

#include <memory>

#include "hud/chat_log.h"

namespace HUD {

namespace {

std::unique_ptr<CHAT_LOG>& Held() {
    static std::unique_ptr<CHAT_LOG> log;
    return log;
}

}  // namespace

CHAT_LOG& MissionChatLog() {
    std::unique_ptr<CHAT_LOG>& log = Held();
    const int mode = ChatLogModeFromPreferences();
    if (!log)
        log = std::make_unique<CHAT_LOG>(0, mode);
    else if (log->Mode() != mode)
        log = std::make_unique<CHAT_LOG>(0, mode, log.get());
    return *log;
}

CHAT_LOG* MissionChatLogIfMade() {
    return Held().get();
}

void AddMissionLogLine(int minutes, int list, int colour, const char* text) {
    MissionChatLog().AddMessage(minutes, list, colour, text != nullptr ? text : "");
}

void DrawMissionChatLog() {
    MissionChatLog().Draw();
}

void EndMissionChatLog() {
    Held().reset();
}

}  // namespace HUD
