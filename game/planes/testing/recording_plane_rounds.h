#pragma once

// Test support: a round maker that keeps each round it was given.

#include <vector>

#include "planes/plane_rounds.h"

namespace GAME_TESTING {

struct RECORDING_PLANE_ROUNDS : PLANES::PLANE_ROUNDS {
    struct ROUND {
        PLANES::PLANE* plane;
        int kindFlags, shooterKind, source;
    };
    std::vector<ROUND> rounds;
    void MakeRound(PLANES::PLANE& plane, const PHYS_SIMPLE_BODY& body, int shooterKind, int source) override {
        rounds.push_back(ROUND{&plane, body.KindFlags(), shooterKind, source});
    }
};

}  // namespace GAME_TESTING
