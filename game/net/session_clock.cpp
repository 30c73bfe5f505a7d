/*
 * Feeds the installed clock's network time to the game clock through two hooks, a real-time source
 * in milliseconds and a frame-count source. Installing stores the clock and sets the hooks unless
 * runs are frame driven. SessionMilliseconds and SyncTick look the stored clock up on each call,
 * and removing clears the pointer and both hooks.
 */
#include "net/session_clock.h"

#include "net/session/session.h"

#include "base/events/game_clock.h"

namespace NET {

namespace {

SESSION_CLOCK*& Installed() {
    static SESSION_CLOCK* clock = nullptr;
    return clock;
}

bool& FrameDriven() {
    static bool on = false;
    return on;
}

bool Now(std::uint64_t* ms) {
    std::uint32_t seconds = 0;
    std::uint32_t fraction = 0;
    if (Installed() == nullptr || !Installed()->NetworkTime(&seconds, &fraction))
        return false;
    *ms = NetworkMilliseconds(seconds, fraction);
    return true;
}

std::uint32_t SessionMilliseconds() {
    std::uint64_t ms = 0;
    // Falls back to system time with no clock or no good time state.
    return Now(&ms) ? static_cast<std::uint32_t>(ms) : GAME::SystemMilliseconds();
}

}  // namespace

std::uint64_t NetworkMilliseconds(std::uint32_t seconds, std::uint32_t fraction) {
    // Both factors are widened first so the products fit; a fraction of 0x80000000 gives 500.
    return static_cast<std::uint64_t>(seconds) * 1000u + (static_cast<std::uint64_t>(fraction) * 1000u >> 32);
}

// At 1234 ms with frames of 100 ms the count is 12 and the time 1200; when it returns 0 the
// outputs stay unwritten.
int SESSION::SyncTick(std::uint32_t frameLength, std::uint32_t* frameCount, std::uint32_t* time) {
    std::uint64_t t = 0;
    if (frameLength == 0 || !Now(&t))
        return 0;
    *frameCount = static_cast<std::uint32_t>(t / frameLength);
    *time = static_cast<std::uint32_t>(t - t % frameLength);
    return 1;
}

void InstallSessionClock(SESSION_CLOCK* clock, std::uint32_t (*realTime)()) {
    Installed() = clock;
    // The flag takes effect only here, so it must be set before installing.
    if (FrameDriven())
        return;
    GAME::GAME_TIME::SetRealTimeHook(realTime != nullptr ? realTime : &SessionMilliseconds);
    GAME::GAME_TIME::SetSyncTickHook(&SESSION::SyncTick);
}

void RemoveSessionClock() {
    Installed() = nullptr;
    GAME::GAME_TIME::SetRealTimeHook(nullptr);
    GAME::GAME_TIME::SetSyncTickHook(nullptr);
}

void SetSessionClockFrameDriven(bool on) {
    FrameDriven() = on;
}

bool SessionClockFrameDriven() {
    return FrameDriven();
}

void FAKE_SESSION_CLOCK::AdvanceMilliseconds(std::uint32_t ms) {
    const std::uint64_t total = NetworkMilliseconds(seconds_, fraction_) + ms;
    seconds_ = static_cast<std::uint32_t>(total / 1000);
    // The fraction that gives back exactly the remaining milliseconds.
    const std::uint64_t rest = total % 1000;
    // Rounded up because the conversion back rounds down: for 1 ms, 4294968 gives 1 again where
    // 4294967 would give 0.
    fraction_ = static_cast<std::uint32_t>(((rest << 32) + 999) / 1000);
}

}  // namespace NET
