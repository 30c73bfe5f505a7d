#pragma once

// The triggers a computer plane's pilot holds, answered from the plane's
// current manoeuvre, else from its task (AI::PILOT_TRIGGERS, which the shell installs).

#include "ai/framework/pilot_triggers.h"

namespace PILOTS {

class MANEUVER_TRIGGERS final : public AI::PILOT_TRIGGERS {
public:
    int HeldTriggers(const AI::UNITI& plane) override;
};

}  // namespace PILOTS
