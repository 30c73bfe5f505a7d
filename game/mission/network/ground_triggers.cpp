/*
 * Passes scene events to the mission scripts' handlers. Defence and attack share SceneTrigger,
 * capture uses the call without text, and all three do nothing while the handlers are inactive.
 * SCRIPT_TRIGGER_HANDLERS forwards its calls unchanged to the script service.
 */
#include "mission/network/ground_triggers.h"

#include "script/script_service.h"

namespace MISSION_LOOP {

namespace {

void SceneTrigger(TRIGGER_HANDLERS& handlers, const char* handler, int side, std::uint32_t scene,
                  const std::string& text) {
    if (!handlers.Active())
        return;
    // The handler gets the scene before the side, the reverse of this function's parameters: side
    // 2 and scene 500 without a text arrive as 500, 2, "AI".
    handlers.CallHandlerString(handler, static_cast<std::int32_t>(scene), side,
                               text.empty() ? "AI" : text.c_str());
}

}  // namespace

bool SCRIPT_TRIGGER_HANDLERS::Active() {
    return scripts_.Active();
}

void SCRIPT_TRIGGER_HANDLERS::CallHandlerInt(const char* name, std::int32_t first, std::int32_t second) {
    scripts_.CallHandlerInt(name, first, second);
}

void SCRIPT_TRIGGER_HANDLERS::CallHandlerString(const char* name, std::int32_t first, std::int32_t second,
                                                const char* text) {
    scripts_.CallHandlerString(name, first, second, text);
}

void DefenseTrigger(TRIGGER_HANDLERS& handlers, int side, std::uint32_t scene, const std::string& text) {
    SceneTrigger(handlers, "defense_scene", side, scene, text);
}

void AttackTrigger(TRIGGER_HANDLERS& handlers, int side, std::uint32_t scene, const std::string& text) {
    SceneTrigger(handlers, "attack_scene", side, scene, text);
}

void CaptureTrigger(TRIGGER_HANDLERS& handlers, int formerSide, std::uint32_t scene) {
    if (handlers.Active())
        handlers.CallHandlerInt("capture_scene", static_cast<std::int32_t>(scene), formerSide);
}

}  // namespace MISSION_LOOP
