#pragma once

// The units' hit lines in the program: written to the game's event log
// while the game definition asks for the reports of hits on targets
// ("HitToTargetReport"), the sides named as the game's other reports name
// them. No weapon names reach the units' hits yet, so their lines are the
// unnamed form. The pilot record's switch for computer units' events keeps
// them off the message lines.

#include <string>

#include "mission/weapons/mission_object_types.h"
#include "units/unit_event_log.h"

namespace AI {

class GAME_UNIT_EVENT_LOG final : public UNIT_EVENT_LOG {
public:
    bool KillLogOn() const override;
    void LogEvent(int kind, int text, const char* line) override;
    const char* WeaponName(int index) const override;
    const char* SideName(int side) const override;

private:
    mutable PROGRAM_OBJECT_TYPE_REPORTS reports_;
    mutable std::string sideName_;
};

}  // namespace AI
