/*
 * Turns a millisecond source into game time and cuts that into whole frames. RealNow reads the
 * hook if one is set, else the system clock, and Now adds the offset and the speed gain. Start
 * sets the first frame boundary, after which WaitNextFrame sleeps until at least one frame has
 * passed and moves the boundary on. One unlocked CLOCK record holds all the state.
 */
#include "base/events/game_clock.h"

#include <time.h>

#include "platform/system/clock.h"

namespace GAME {

namespace {

// A frame clock whose source jumped by more than this re-bases its boundary.
constexpr std::int32_t kLargestStep = 1000;

struct CLOCK {
    GAME_TIME::STATE state;
    GAME_TIME::SYNC_TICK syncTick = nullptr;
    GAME_TIME::REAL_TIME tick = &SystemMilliseconds;
    GAME_TIME::SLEEP sleep = &SystemSleep;
    bool sourceChanged = false;
};

CLOCK& Clock() {
    static CLOCK clock;
    return clock;
}

}  // namespace

std::uint32_t SystemMilliseconds() {
    return platform::TickCount();
}

void SystemSleep(std::uint32_t milliseconds) {
    timespec wait{static_cast<time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1000000L};
    // An interrupted nanosleep writes the unslept time back to wait, so the next round sleeps only
    // the rest.
    while (nanosleep(&wait, &wait) != 0) {
    }
}

GAME_TIME::STATE& GAME_TIME::State() {
    return Clock().state;
}

void GAME_TIME::SetRealTimeHook(REAL_TIME hook) {
    if (Clock().state.realTimeHook != hook)
        Clock().sourceChanged = true;
    Clock().state.realTimeHook = hook;
}

GAME_TIME::REAL_TIME GAME_TIME::RealTimeHook() {
    return Clock().state.realTimeHook;
}

void GAME_TIME::SetSyncTickHook(SYNC_TICK hook) {
    Clock().syncTick = hook;
}

void GAME_TIME::SetSystemClock(REAL_TIME tick, SLEEP sleep) {
    Clock().tick = tick != nullptr ? tick : &SystemMilliseconds;
    Clock().sleep = sleep != nullptr ? sleep : &SystemSleep;
}

void GAME_TIME::Reset() {
    Clock() = CLOCK{};
}

std::uint32_t GAME_TIME::RealNow() {
    const STATE& s = Clock().state;
    return s.realTimeHook != nullptr ? s.realTimeHook() : Clock().tick();
}

void GAME_TIME::SleepReal(std::uint32_t milliseconds) {
    Clock().sleep(milliseconds);
}

std::uint32_t GAME_TIME::SystemNow() {
    return Clock().tick();
}

std::uint32_t GAME_TIME::Now() {
    const STATE& s = Clock().state;
    const std::uint32_t r = RealNow();
    const auto offset = static_cast<std::uint32_t>(s.offset);
    if (s.speedFactor == 0)
        return r + offset;
    // speedFactor holds the multiplier less one, since r already brings in real time once. At
    // triple speed, 100 ms after speedBase add 200 ms extra.
    return r + offset + (r - s.speedBase) * static_cast<std::uint32_t>(s.speedFactor);
}

void GAME_TIME::SetSpeed(int multiplier) {
    STATE& s = Clock().state;
    const std::uint32_t real = RealNow();
    const std::uint32_t gained = (real - s.speedBase) * static_cast<std::uint32_t>(s.speedFactor);
    // Banks the gain made at the old speed before factor and base are replaced; without it Now
    // would fall back by that amount.
    s.offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.offset) + gained);
    s.speedFactor = multiplier - 1;
    s.speedBase = RealNow();
}

void GAME_TIME::Start(std::uint32_t frameLength) {
    STATE& s = Clock().state;
    // Has to be above zero, because WaitNextFrame divides by it.
    s.frameLength = frameLength;
    std::uint32_t count = 0;
    std::uint32_t start = 0;
    if (Clock().syncTick == nullptr || Clock().syncTick(frameLength, &count, &start) == 0) {
        start = Now();
        count = 0;
    }
    s.frameCounter = count;
    s.frameTime = s.frameBoundary = start;
    s.currentFrame = s.frameCounter;
    s.started = 1;
    Clock().sourceChanged = false;
}

void GAME_TIME::Stop() {
    Clock().state.started = 0;
}

std::uint32_t GAME_TIME::WaitNextFrame() {
    STATE& s = Clock().state;
    // Both take what the previous call reached, so on return frameTime + timeAdvanced equals
    // frameBoundary.
    s.frameTime = s.frameBoundary;
    s.currentFrame = s.frameCounter;
    const auto length = static_cast<std::int32_t>(s.frameLength);
    std::int32_t d = 0;
    for (;;) {
        const std::uint32_t now = Now();
        d = static_cast<std::int32_t>(now - s.frameBoundary);
        // A clock behind the boundary re-bases in any case, a leap forward only after a hook
        // change. Without one a long stall is counted in full, 1500 ms at 20 ms giving 75 frames.
        if (d < 0 || (d > kLargestStep && Clock().sourceChanged)) {
            // The clock source was swapped: start counting frames from now.
            s.frameBoundary = now;
            s.frameTime = now;
            d = 0;
        }
        Clock().sourceChanged = false;
        if (d >= length)
            break;
        // The system's sleep is precise to well under a millisecond, so even
        // the last few milliseconds are slept rather than spun.
        const std::int32_t left = length - d;
        Clock().sleep(static_cast<std::uint32_t>(left < length ? left : length));
    }
    // Only whole frames count. With d = 50 and a length of 20, n is 2, the boundary moves by 40
    // and the other 10 ms go toward the next frame.
    const std::int32_t n = d / length;
    s.framesAdvanced = static_cast<std::uint32_t>(n);
    s.frameCounter += static_cast<std::uint32_t>(n);
    s.timeAdvanced = static_cast<std::uint32_t>(n) * s.frameLength;
    s.frameBoundary += s.timeAdvanced;
    return s.timeAdvanced;
}

std::uint32_t GAME_TIME::GetFrameTime() {
    return Clock().state.frameTime;
}

int GAME_TIME::FramesSince(std::uint32_t frameNumber) {
    // The 16-bit difference also works for a frame number cut to its low 16 bits: counter 0x10005
    // and number 0xFFFE give 7. It holds for distances from -32768 to 32767.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(Clock().state.frameCounter - frameNumber));
}

}  // namespace GAME
