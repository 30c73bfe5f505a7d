#pragma once

// The clocks the session reads: the game time, the frame's time, whether the
// frame clock runs and the simulation tick. By default the game clock's;
// tests install their own.

#include <cstdint>

namespace NET {

class SESSION_TIMES {
public:
    virtual ~SESSION_TIMES() = default;
    virtual std::uint32_t Now();
    virtual std::uint32_t FrameTime();
    virtual bool FrameClockRuns();
    virtual std::uint16_t CurrentTick();

    // The installed clocks (the game clock's when none is).
    static SESSION_TIMES& Current();
    static void Install(SESSION_TIMES* times);
};

}  // namespace NET
