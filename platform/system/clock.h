#pragma once

#include <cstdint>

namespace platform {

// Nanoseconds of the monotonic clock (never goes back, unaffected by changes
// of the wall clock). The high-resolution counter of the engine.
std::int64_t MonotonicNanoseconds();

// Counts per second of MonotonicNanoseconds: exact, known without measuring.
inline constexpr std::int64_t kMonotonicFrequency = 1000000000;

// Milliseconds of the monotonic clock, 64 bits wide (no wrap-around).
std::int64_t MonotonicMilliseconds();

// The system tick count: milliseconds of the monotonic clock cut to 32 bits,
// so it wraps around after about 49.7 days like the tick counts of other
// systems. Callers subtract two readings in unsigned arithmetic.
std::uint32_t TickCount();

// A cheap tick count for timing short stretches of code: the processor's
// time-stamp counter where it runs at one rate whatever the power state
// (x86-64 with an invariant time-stamp counter), else MonotonicNanoseconds.
// Never goes back. The choice and the rate are settled on first use.
std::int64_t ReadFastTicks();
// Ticks per second of ReadFastTicks, fixed from the first call: the
// time-stamp counter's rate is measured once against the monotonic clock
// (about 10 ms), the monotonic clock's is kMonotonicFrequency.
double FastTickFrequency();
// True when ReadFastTicks reads the time-stamp counter.
bool FastTicksUseTimeStamp();

}  // namespace platform
