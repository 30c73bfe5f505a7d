#pragma once

// Unit lists set by hand, by class, for the displays' tests.

#include <map>
#include <vector>

#include "ai/framework/unit_views.h"

namespace AI_TESTING {

class FAKE_UNIT_VIEWS : public AI::UNIT_VIEWS {
public:
    void ActiveUnits(AI::UNIT_CLASS unitClass, std::vector<AI::UNIT_VIEW>& out) override {
        const auto found = units.find(unitClass);
        if (found != units.end())
            out.insert(out.end(), found->second.begin(), found->second.end());
        ++asked;
    }

    std::map<AI::UNIT_CLASS, std::vector<AI::UNIT_VIEW>> units;
    int asked = 0;
};

}  // namespace AI_TESTING
