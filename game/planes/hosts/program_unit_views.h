#pragma once

// The program's lists of computer units for the flight displays: the world
// holds no tanks, ships, trains, road vehicles or soldiers yet, so every
// class answers none.

#include "ai/unit_views.h"

namespace PLANES {

class PROGRAM_UNIT_VIEWS : public AI::UNIT_VIEWS {
public:
    void ActiveUnits(AI::UNIT_CLASS, std::vector<AI::UNIT_VIEW>&) override {}
};

}  // namespace PLANES
