#pragma once

// The computer units' part of every mission tick: the timer queue fires
// what is due, then every regulated object is regulated once.

#include "mission/core/mission_frame.h"

namespace AI {

void StepFramework();

class FRAMEWORK_TICKS : public MISSION_LOOP::TICK_OBJECTS {
public:
    void StepTick() override { StepFramework(); }
};

}  // namespace AI
