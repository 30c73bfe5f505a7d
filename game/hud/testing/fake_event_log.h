#pragma once

// Test support: the game's event log keeping its lines.

#include <string>
#include <vector>

#include "hud/event_log.h"

namespace GAME_TESTING {

struct FAKE_EVENT_LOG : GAME_EVENT_LOG {
    std::vector<std::string> lines;

    void Clear() { lines.clear(); }
    void AddLine(const char* line) override { lines.emplace_back(line); }
};

}  // namespace GAME_TESTING
