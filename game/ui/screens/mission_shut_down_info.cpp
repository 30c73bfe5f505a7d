/*
 * Owns the single announcement receiver through a function-local unique_ptr, which stays empty
 * until ShutDownInfoForArena first fills it.
 */
#include "ui/screens/mission_shut_down_info.h"

#include <memory>

#include "files/game_texts.h"

namespace UI {
namespace {

std::unique_ptr<MISSION_SHUT_DOWN_INFO>& Instance() {
    static std::unique_ptr<MISSION_SHUT_DOWN_INFO> instance;
    return instance;
}

}  // namespace

void MISSION_SHUT_DOWN_INFO::Receive(NET::EVENT_MISSION_SHUT_DOWN& event) {
    // Without an argument the game text is kept as it is, with no filling.
    text = event.argument.empty() ? CORE::STRING(GAME::GameText(event.textNumber))
                                  : GAME::FillGameText(event.textNumber, {event.argument.c_str()});
}

MISSION_SHUT_DOWN_INFO* ShutDownInfo() {
    return Instance().get();
}

MISSION_SHUT_DOWN_INFO& ShutDownInfoForArena() {
    // Later entries reuse the object, so pointers obtained from ShutDownInfo stay valid until
    // DestroyShutDownInfo.
    if (!Instance())
        Instance() = std::make_unique<MISSION_SHUT_DOWN_INFO>();
    else
        Instance()->text = CORE::STRING();
    return *Instance();
}

void DestroyShutDownInfo() {
    Instance().reset();
}

const char* ShutDownText() {
    // The pointer belongs to the kept text; use it before the text changes or the instance is
    // destroyed.
    return Instance() ? Instance()->text.c_str() : "";
}

}  // namespace UI
