/*
 * Replaces real time with a counter that moves only with frames and requested waits, so the
 * machine's speed does not affect it. StartFixedFrameRun points the game, calendar and local-time
 * clocks at one shared FIXED_CLOCK and seeds both random generators; AdvanceFrameClock then moves
 * the counter once per frame and sets the engine clock from it. StopFixedFrameRun hands the clock
 * sources back.
 */
#include "shell/application/fixed_frame_run.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "base/events/game_clock.h"
#include "base/small_utilities.h"
#include "core/base/engine_clock.h"
#include "core/maths/random15.h"
#include "core/runtime/settings.h"
#include "defs/game_def.h"
#include "net/session_clock.h"
#include "prefs/game_config.h"

namespace {

// The game's system clock starts here (some callers take 0 for "never").
constexpr std::uint32_t kStartMilliseconds = 1000;
// 1 June 1944, 12:00 UTC, as seconds since 1900.
constexpr std::uint32_t kStartCalendar = 1401710400u;
constexpr std::uint32_t kSeed = 1;

struct FIXED_CLOCK {
    bool running = false;
    std::uint32_t frameMilliseconds = 0;
    std::uint32_t now = kStartMilliseconds;
    std::uint32_t frames = 0;
};

FIXED_CLOCK& FixedClockState() {
    static FIXED_CLOCK clock;
    return clock;
}

std::uint32_t FixedElapsed() {
    return FixedClockState().now - kStartMilliseconds;
}

std::uint32_t FixedNow() {
    return FixedClockState().now;
}

// A wait for the game's next frame moves the time on instead of sleeping.
void FixedSleep(std::uint32_t milliseconds) {
    FixedClockState().now += milliseconds;
}

std::uint32_t FixedCalendar() {
    return kStartCalendar + FixedElapsed() / 1000u;
}

int FixedLocalMinutes() {
    // Starts at noon, minute 720, and wraps at midnight: 90 seconds in gives 721.
    return static_cast<int>((12u * 60u + FixedElapsed() / 60000u) % 1440u);
}

}  // namespace

int FixedFrameMilliseconds() {
    return CORE::GetIntSetting("fixedframe", 0);
}

// An empty answer means the run may go ahead. StartFixedFrameRun does not test for headless mode
// itself, so ask here first.
std::string CheckFixedFrameRun(bool headless) {
    if (headless || FixedFrameMilliseconds() <= 0)
        return {};
    return "The switch -fixedframe is for headless runs only (start the program with VEXGAME_HEADLESS=1)";
}

void StartFixedFrameRun() {
    // Stopping first means a start with the setting at zero or below still ends an earlier run.
    StopFixedFrameRun();
    const int milliseconds = FixedFrameMilliseconds();
    if (milliseconds <= 0)
        return;
    FIXED_CLOCK& clock = FixedClockState();
    clock = FIXED_CLOCK{};
    clock.running = true;
    clock.frameMilliseconds = static_cast<std::uint32_t>(milliseconds);
    GAME::GAME_TIME::SetSystemClock(&FixedNow, &FixedSleep);
    NET::SetSessionClockFrameDriven(true);
    SetCalendarClock(&FixedCalendar);
    SetLocalTimeMinutesSource(&FixedLocalMinutes);
    GAME::TABLE_RANDOM::Reseed(kSeed);
    SeedRandom15(kSeed);
    g_EngineClock.SetTime(0.0);
}

void AdvanceFrameClock() {
    FIXED_CLOCK& clock = FixedClockState();
    if (!clock.running) {
        g_EngineClock.Update();
        return;
    }
    ++clock.frames;
    // Waits for the game's frames may have moved the time past this frame's.
    const std::uint32_t due = kStartMilliseconds + clock.frames * clock.frameMilliseconds;
    // With 40 ms frames, frame 3 is due at 1120; if waits already reached 1150, time stays there,
    // never going back. The signed difference keeps the comparison right when the 32-bit counter
    // wraps.
    if (static_cast<std::int32_t>(due - clock.now) > 0)
        clock.now = due;
    g_EngineClock.SetTime(static_cast<double>(FixedElapsed()) / 1000.0);
}

void StopFixedFrameRun() {
    // Without a run in progress the clock sources are left as they are.
    if (!FixedClockState().running)
        return;
    FixedClockState() = FIXED_CLOCK{};
    GAME::GAME_TIME::SetSystemClock(nullptr, nullptr);
    NET::SetSessionClockFrameDriven(false);
    SetCalendarClock(nullptr);
    SetLocalTimeMinutesSource(nullptr);
}

bool IsFixedFrameRun() {
    return FixedClockState().running;
}
