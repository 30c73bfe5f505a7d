/*
 * Reads the monotonic clock as nanoseconds and derives the coarser readings from it by whole
 * division and a cut to 32 bits.
 */
#include "platform/clock.h"

#include <time.h>

namespace platform {

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds are widened to 64 bits before the multiplication, which would overflow 32 bits from
    // 3 seconds on.
    return static_cast<std::int64_t>(now.tv_sec) * kMonotonicFrequency + now.tv_nsec;
}

std::int64_t MonotonicMilliseconds() {
    return MonotonicNanoseconds() / 1000000;
}

std::uint32_t TickCount() {
    return static_cast<std::uint32_t>(MonotonicMilliseconds());
}

}  // namespace platform
