/*
 * Routes the session's clock reads through one replaceable object, falling back to the game clock.
 */
#include "net/session/session_times.h"

#include "base/events/game_clock.h"

namespace NET {

namespace {
SESSION_TIMES*& Installed() {
    static SESSION_TIMES* times = nullptr;
    return times;
}
}  // namespace

std::uint32_t SESSION_TIMES::Now() {
    return GAME::GAME_TIME::Now();
}

std::uint32_t SESSION_TIMES::FrameTime() {
    return GAME::GAME_TIME::GetFrameTime();
}

bool SESSION_TIMES::FrameClockRuns() {
    return GAME::GAME_TIME::State().started != 0;
}

std::uint16_t SESSION_TIMES::CurrentTick() {
    // Keeps the low 16 bits of the frame count, so frame 65536 reads as tick 0.
    return static_cast<std::uint16_t>(GAME::GAME_TIME::State().currentFrame);
}

SESSION_TIMES& SESSION_TIMES::Current() {
    static SESSION_TIMES gameClock;
    return Installed() != nullptr ? *Installed() : gameClock;
}

// The pointer is kept, not owned; null brings back the default.
void SESSION_TIMES::Install(SESSION_TIMES* times) {
    Installed() = times;
}

}  // namespace NET
