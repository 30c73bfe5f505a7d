#pragma once

// GAME_TIME: the game clock. A free-running clock (Now) that may run faster
// than real time, and a frame clock stepped in whole frames by the mission
// and film loops. Every value is a wrapping 32-bit millisecond count; one time
// is earlier than another when their signed difference is negative.

#include <cstdint>

namespace GAME {

class GAME_TIME {
public:
    using REAL_TIME = std::uint32_t (*)();
    using SLEEP = void (*)(std::uint32_t milliseconds);
    // (frame length, out frame count, out time) -> 1 when the synchronised
    // network time is available; the outputs stay untouched otherwise.
    using SYNC_TICK = int (*)(std::uint32_t frameLength, std::uint32_t* frameCount, std::uint32_t* time);

    // The session's synchronised clock while one is connected (null: the
    // system clock). Changing it is noted so that the frame clock re-bases.
    static void SetRealTimeHook(REAL_TIME hook);
    static REAL_TIME RealTimeHook();
    // The network session's frame-count source of Start (null: none).
    static void SetSyncTickHook(SYNC_TICK hook);
    // The system clock and sleep (null restores the monotonic clock and nanosleep).
    static void SetSystemClock(REAL_TIME tick, SLEEP sleep);
    // Back to real time, frame clock stopped, hooks and system clock as at start.
    static void Reset();

    static std::uint32_t RealNow();
    // Sleeps through the system clock's sleep (replaced by tests).
    static void SleepReal(std::uint32_t milliseconds);
    // The system clock alone (GetTickCount): the one SetSystemClock installs.
    static std::uint32_t SystemNow();
    static std::uint32_t Now();
    static void SetSpeed(int multiplier);

    static void Start(std::uint32_t frameLength);
    static void Stop();
    static std::uint32_t WaitNextFrame();
    static std::uint32_t GetFrameTime();
    static int FramesSince(std::uint32_t frameNumber);

    // The record's fields, for the frame loops and the network stamps.
    struct STATE {
        REAL_TIME realTimeHook = nullptr;
        std::int32_t offset = 0;
        std::int32_t speedFactor = 0;
        std::uint32_t speedBase = 0;
        std::uint32_t frameLength = 20;
        std::uint32_t frameBoundary = 0;
        std::uint32_t frameTime = 0;
        std::uint32_t frameCounter = 0;
        std::uint32_t currentFrame = 0;
        std::uint32_t framesAdvanced = 0;
        std::uint32_t timeAdvanced = 0;
        int started = 0;
    };
    static STATE& State();
};

// The system millisecond timer (monotonic, wrapping at 32 bits) and sleep.
std::uint32_t SystemMilliseconds();
void SystemSleep(std::uint32_t milliseconds);

}  // namespace GAME
