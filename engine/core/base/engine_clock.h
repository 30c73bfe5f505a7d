#pragma once

#include <cstdint>

// The program-wide frame clock. The application advances it once per frame
// (Update); scene animation, physics and rendering read g_EngineClock.time,
// the seconds since the clock started, directly.
class ENGINE_CLOCK {
public:
    int usePerformanceCounter = 0;  // 1: the high-resolution counter; 0: milliseconds
    double secondsPerTick = 0;
    double startCount = 0;  // raw count at Init
    double time = 0;        // seconds since Init
    int updateCount = 0;    // updates so far (a frame number)

    // Chooses the counter (milliseconds when the switch "-xperfctr" is given),
    // takes the start count and makes the first update.
    void Init();
    // The same with the counter chosen by the caller.
    void Init(bool useMilliseconds);
    // Advances the clock: by exactly 1 / n seconds when the stable frame rate
    // n is set (whatever the real time), else to the real time since Init.
    // Returns the new time.
    double Update();
    // The raw count of the chosen counter.
    double ReadCounter() const;
    // Stores the time and counts the update.
    void SetTime(double seconds);
};

// The clock every subsystem reads; started before the engine starts up.
extern ENGINE_CLOCK g_EngineClock;

// The stable frame rate (console variable "stable_fps"): with n > 0 every
// clock update advances 1 / n seconds; 0 means real time.
int GetStableFps();
void SetStableFps(int framesPerSecond);

// Frames per second measured over about one second of clock time.
struct FRAME_RATE_COUNTER {
    double rate = 0;         // frames per second of the last full second
    double accumulated = 0;  // seconds gathered since the last rate
    int frameCount = 0;      // frames gathered since the last rate
    double lastUpdate = 0;   // clock time of the last update

    // Starts measuring from the clock's current time.
    void Start();
    // Counts one frame; once a second or more has gathered, sets the rate and
    // starts gathering again.
    void Update();
};

// A 32-bit time value (milliseconds of a game clock).
struct TIME_VALUE {
    std::uint32_t value = 0;

    // value + amount, wrapping around at 32 bits.
    TIME_VALUE operator+(std::uint32_t amount) const { return TIME_VALUE{value + amount}; }
};

namespace CORE {

// The time base of the performance counters: the platform's fast ticks (the
// time-stamp counter where it runs at a constant rate, else nanoseconds of
// the monotonic clock) where the processor has a time-stamp counter, else
// milliseconds. Runs once (measuring the counter's rate the first time, about
// 10 ms); every other function here calls it first.
void InitTimeBase();
// Ticks per second of the time base: fixed from the first call.
double GetTickFrequency();
// The current tick value of the time base; never goes back.
std::int64_t ReadTicks();
// True when the time base counts the platform's fast ticks, false for
// milliseconds.
bool TimeBaseUsesTimeStamp();

}  // namespace CORE
