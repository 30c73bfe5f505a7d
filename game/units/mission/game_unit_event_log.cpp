#include "units/mission/game_unit_event_log.h"

#include "defs/game_def.h"
#include "mission/records/game_log.h"

namespace AI {

bool GAME_UNIT_EVENT_LOG::KillLogOn() const {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr && definition->hitToTargetReport != 0;
}

void GAME_UNIT_EVENT_LOG::LogEvent(int kind, int /*text*/, const char* line) {
    // Logged and recorded always; on the message lines unless the pilot
    // hides the computer units' events.
    GAME_LOG::SkipScreenIfHidden(GAME_LOG::HIDDEN_EVENTS::Unit);
    GAME_LOG::LogGameEvent(kind, "%s", line);
}

const char* GAME_UNIT_EVENT_LOG::WeaponName(int /*index*/) const {
    return nullptr;
}

const char* GAME_UNIT_EVENT_LOG::SideName(int side) const {
    sideName_ = reports_.SideName(side);
    return sideName_.c_str();
}

}  // namespace AI
