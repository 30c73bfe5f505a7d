#pragma once

// Test support: the game clock on a hand-moved millisecond count while the
// object lives (sleeping moves it on); the real clock again afterwards.

#include <cstdint>

#include "base/events/game_clock.h"

namespace GAME_TESTING {

class FAKE_GAME_CLOCK {
public:
    explicit FAKE_GAME_CLOCK(std::uint32_t start) {
        Now() = start;
        GAME::GAME_TIME::SetSystemClock(&Read, &Sleep);
    }
    ~FAKE_GAME_CLOCK() { GAME::GAME_TIME::Reset(); }
    FAKE_GAME_CLOCK(const FAKE_GAME_CLOCK&) = delete;
    FAKE_GAME_CLOCK& operator=(const FAKE_GAME_CLOCK&) = delete;

    static std::uint32_t& Now() {
        static std::uint32_t now = 0;
        return now;
    }

private:
    static std::uint32_t Read() { return Now(); }
    static void Sleep(std::uint32_t ms) { Now() += ms; }
};

}  // namespace GAME_TESTING
