#pragma once

// The session's clocks held at one moment (time 1000 ms, tick 100) for the
// units' network tests.

#include <cstdint>

#include "net/session/session_times.h"

namespace UNITS_TESTING {

struct HAND_SESSION_CLOCKS final : NET::SESSION_TIMES {
    std::uint32_t Now() override { return 1000; }
    std::uint32_t FrameTime() override { return 1000; }
    bool FrameClockRuns() override { return true; }
    std::uint16_t CurrentTick() override { return 100; }
};

}  // namespace UNITS_TESTING
