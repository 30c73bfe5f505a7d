#pragma once

// A pilot that holds the triggers a test sets, counting the questions.

#include "ai/framework/pilot_triggers.h"

namespace GAME_TESTING {

struct FAKE_PILOT_TRIGGERS : AI::PILOT_TRIGGERS {
    int held = kNone;
    int asked = 0;
    int HeldTriggers(const AI::UNITI&) override {
        ++asked;
        return held;
    }
};

}  // namespace GAME_TESTING
