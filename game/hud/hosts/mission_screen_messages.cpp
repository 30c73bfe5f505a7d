/*
 * Owns the mission's single message list, made on first use. A reset replaces the object, so
 * references obtained earlier end with it.
 */
#include "hud/hosts/mission_screen_messages.h"

#include <memory>

#include "hud/screen_messages.h"

namespace HUD {

namespace {
std::unique_ptr<SCREEN_MESSAGE_MANAGER>& Held() {
    static std::unique_ptr<SCREEN_MESSAGE_MANAGER> messages;
    return messages;
}
}  // namespace

SCREEN_MESSAGE_MANAGER& MissionScreenMessages() {
    if (Held() == nullptr)
        ResetMissionScreenMessages();
    return *Held();
}

void ResetMissionScreenMessages() {
    Held() = std::make_unique<SCREEN_MESSAGE_MANAGER>(10, 1000, 3000, 4000);
}

}  // namespace HUD
