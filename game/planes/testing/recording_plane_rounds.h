#pragma once

// Test support: a round maker that keeps each round and spent case it was
// given.

#include <vector>

#include "planes/weapons/plane_rounds.h"

namespace GAME_TESTING {

struct RECORDING_PLANE_ROUNDS : PLANES::PLANE_ROUNDS {
    struct ROUND {
        PLANES::PLANE* plane;
        int kindFlags, shooterKind, source;
    };
    std::vector<ROUND> rounds;
    std::vector<PLANES::SPENT_CASE> cases;
    void MakeRound(PLANES::PLANE& plane, const PHYS_SIMPLE_BODY& body, int shooterKind, int source) override {
        rounds.push_back(ROUND{&plane, body.KindFlags(), shooterKind, source});
    }
    void ThrowCase(PLANES::PLANE&, const PLANES::SPENT_CASE& spent) override { cases.push_back(spent); }
};

}  // namespace GAME_TESTING
