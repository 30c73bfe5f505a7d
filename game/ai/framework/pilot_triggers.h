#pragma once

// What the computer pilots' manoeuvres and tasks hold of their planes'
// triggers. Each step a computer-flown plane asks which of its triggers its
// pilot holds and presses or lets go of them to match.

#include "ai/framework/unit.h"

namespace AI {

struct PILOT_TRIGGERS {
    static constexpr const char* kInterfaceName = "PILOT_TRIGGERS";
    static constexpr int kInterfaceVersion = 1;
    static constexpr int kNone = -1;
    static constexpr int kFirst = 0;
    static constexpr int kSecond = 1;
    static constexpr int kBoth = 2;
    virtual ~PILOT_TRIGGERS() = default;

    // The triggers the pilot of the plane holds: kFirst, kSecond, kBoth or kNone.
    virtual int HeldTriggers(const UNITI& plane) = 0;
};

}  // namespace AI
