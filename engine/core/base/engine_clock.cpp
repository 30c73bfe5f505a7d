/*
 * Provides the frame clock, a frame rate counter driven by it, and a separate tick source for
 * performance counters. A static object starts the frame clock during program start-up; from then
 * on its time moves only when it is updated. The tick source instead sets itself up on first use.
 */
#include "core/base/engine_clock.h"

#include "core/base/command_line.h"
#include "core/base/cpu_features.h"
#include "platform/system/clock.h"

// Constant initialisation puts the starting values in place before any constructor runs, so they
// cannot overwrite what the starter below has set.
constinit ENGINE_CLOCK g_EngineClock;

namespace {

int g_stableFps = 0;

// Starts the clock before the engine starts up.
struct CLOCK_STARTER {
    CLOCK_STARTER() { g_EngineClock.Init(); }
} clockStarter;

}  // namespace

void ENGINE_CLOCK::Init() {
    Init(CORE::HasCommandLineSwitch("-xperfctr"));
}

void ENGINE_CLOCK::Init(bool useMilliseconds) {
    updateCount = 0;
    time = 0;
    // The monotonic clock always exists and counts nanoseconds.
    usePerformanceCounter = useMilliseconds ? 0 : 1;
    const double ticksPerSecond = usePerformanceCounter ? double(platform::kMonotonicFrequency) : 1000.0;
    secondsPerTick = 1.0 / ticksPerSecond;
    startCount = ReadCounter();
    // Counts as update 1. With a stable rate set, the time is then already 1 / n, not 0.
    Update();
}

double ENGINE_CLOCK::Update() {
    const int n = g_stableFps;
    // With n = 50 a time of 2.00 becomes 2.02 however long the frame took. Once n is back to 0,
    // the time jumps to the real seconds since Init.
    SetTime(n > 0 ? time + 1.0 / n : (ReadCounter() - startCount) * secondsPerTick);
    return time;
}

double ENGINE_CLOCK::ReadCounter() const {
    return usePerformanceCounter ? double(platform::MonotonicNanoseconds())
                                 : double(platform::MonotonicMilliseconds());
}

void ENGINE_CLOCK::SetTime(double seconds) {
    time = seconds;
    ++updateCount;
}

int GetStableFps() {
    return g_stableFps;
}
void SetStableFps(int framesPerSecond) {
    g_stableFps = framesPerSecond;
}

void FRAME_RATE_COUNTER::Start() {
    lastUpdate = g_EngineClock.time;
}

void FRAME_RATE_COUNTER::Update() {
    const double now = g_EngineClock.time;
    accumulated += now - lastUpdate;
    ++frameCount;
    lastUpdate = now;
    if (accumulated >= 1.0) {
        // Divides by the time really gathered: 50 frames in 1.25 seconds give a rate of 40.
        rate = frameCount / accumulated;
        frameCount = 0;
        accumulated = 0;
    }
}

namespace CORE {

namespace {

struct TIME_BASE {
    bool initialized = false;
    bool useTimeStamp = false;
    double frequency = 1000.0;  // ticks per second
};

TIME_BASE timeBase;

}  // namespace

void InitTimeBase() {
    if (timeBase.initialized)
        return;
    timeBase.useTimeStamp = HasTimeStampCounter() != 0;
    if (timeBase.useTimeStamp)
        timeBase.frequency = platform::FastTickFrequency();
    timeBase.initialized = true;
}

double GetTickFrequency() {
    InitTimeBase();
    return timeBase.frequency;
}

std::int64_t ReadTicks() {
    InitTimeBase();
    // Must pick the same source as InitTimeBase did, or the ticks would not match the stored
    // frequency.
    return timeBase.useTimeStamp ? platform::ReadFastTicks() : platform::MonotonicMilliseconds();
}

bool TimeBaseUsesTimeStamp() {
    InitTimeBase();
    return timeBase.useTimeStamp;
}

}  // namespace CORE
