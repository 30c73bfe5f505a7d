#pragma once

// Test support: the units entering and leaving the game as lines
// ("in <name>", "out <name> <reason>"), watched for the recorder's life.

#include <string>
#include <vector>

#include "units/unit_life.h"

namespace AI_UNIT_TESTING {

struct LIFE_RECORDER : AI::UNIT_LIFE_WATCHER {
    LIFE_RECORDER() { AI::AddUnitLifeWatcher(*this); }
    ~LIFE_RECORDER() { AI::RemoveUnitLifeWatcher(*this); }
    void UnitEntered(AI::GAME_UNIT& unit) override { calls.push_back(std::string("in ") + unit.GetName()); }
    void UnitLeft(AI::GAME_UNIT& unit, int reason) override {
        calls.push_back(std::string("out ") + unit.GetName() + " " + std::to_string(reason));
    }
    std::vector<std::string> calls;
};

}  // namespace AI_UNIT_TESTING
