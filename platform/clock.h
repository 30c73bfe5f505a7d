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

}  // namespace platform
