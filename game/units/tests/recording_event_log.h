#pragma once

// The units' event log recording each line; the log is on, weapon entry 0
// is "20mm", side 0 is "US".

#include <string>
#include <vector>

#include "units/unit_event_log.h"

namespace UNITS_TESTING {

struct RECORDING_EVENT_LOG final : AI::UNIT_EVENT_LOG {
    struct LINE {
        int kind, text;
        std::string line;
    };
    std::vector<LINE> lines;
    bool KillLogOn() const override { return true; }
    void LogEvent(int kind, int text, const char* line) override { lines.push_back({kind, text, line}); }
    const char* WeaponName(int index) const override { return index == 0 ? "20mm" : nullptr; }
    const char* SideName(int side) const override { return side == 0 ? "US" : "other"; }
};

}  // namespace UNITS_TESTING
