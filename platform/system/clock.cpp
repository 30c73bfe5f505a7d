#include "platform/system/clock.h"

#include <time.h>

#include <cmath>

#if defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace platform {

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kMonotonicFrequency + now.tv_nsec;
}

std::int64_t MonotonicMilliseconds() {
    return MonotonicNanoseconds() / 1000000;
}

std::uint32_t TickCount() {
    return static_cast<std::uint32_t>(MonotonicMilliseconds());
}

namespace {

#if defined(__x86_64__)

// Extended leaf 0x80000007, EDX bit 8: the time-stamp counter runs at a
// constant rate in every power state.
bool HasInvariantTimeStamp() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(0x80000000u, &a, &b, &c, &d) || a < 0x80000007u)
        return false;
    if (!__get_cpuid(0x80000007u, &a, &b, &c, &d))
        return false;
    return (d & (1u << 8)) != 0;
}

// No fence: the counters time stretches of microseconds and more, where the
// few instructions a plain read may drift across do not matter.
std::int64_t ReadTimeStamp() {
    return static_cast<std::int64_t>(__rdtsc());
}

struct STAMP_AT {
    std::int64_t stamp;
    std::int64_t nanoseconds;
};

// A time stamp and the monotonic time at which it was read: of a few tries,
// the one whose two monotonic readings bracket the stamp most tightly, so a
// preemption between the reads does not skew it.
STAMP_AT ReadStampAt() {
    STAMP_AT best{0, 0};
    std::int64_t bestGap = -1;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::int64_t before = MonotonicNanoseconds();
        const std::int64_t stamp = ReadTimeStamp();
        const std::int64_t after = MonotonicNanoseconds();
        if (bestGap < 0 || after - before < bestGap) {
            bestGap = after - before;
            best = {stamp, before + (after - before) / 2};
        }
    }
    return best;
}

// Stamps per second over about 10 ms of the monotonic clock; 0 when the
// counter does not advance sensibly (then the monotonic clock is used).
double MeasureTimeStampFrequency() {
    constexpr std::int64_t kSpan = 10 * 1000000;  // nanoseconds
    const STAMP_AT start = ReadStampAt();
    std::int64_t left = kSpan;
    while (left > 0) {
        const timespec wait{0, static_cast<long>(left)};
        nanosleep(&wait, nullptr);
        left = start.nanoseconds + kSpan - MonotonicNanoseconds();
    }
    const STAMP_AT end = ReadStampAt();
    const double stamps = static_cast<double>(end.stamp - start.stamp);
    const double seconds = static_cast<double>(end.nanoseconds - start.nanoseconds) / kMonotonicFrequency;
    const double frequency = stamps / seconds;
    // Below 1 MHz or not a number: not a usable counter.
    return std::isfinite(frequency) && frequency >= 1e6 ? frequency : 0;
}

#endif

struct FAST_TICKS {
    bool useTimeStamp = false;
    double frequency = static_cast<double>(kMonotonicFrequency);

    FAST_TICKS() {
#if defined(__x86_64__)
        if (HasInvariantTimeStamp()) {
            const double measured = MeasureTimeStampFrequency();
            if (measured > 0) {
                useTimeStamp = true;
                frequency = measured;
            }
        }
#endif
    }
};

const FAST_TICKS& FastTicks() {
    static const FAST_TICKS fastTicks;
    return fastTicks;
}

}  // namespace

std::int64_t ReadFastTicks() {
#if defined(__x86_64__)
    if (FastTicks().useTimeStamp)
        return ReadTimeStamp();
#endif
    return MonotonicNanoseconds();
}

double FastTickFrequency() {
    return FastTicks().frequency;
}

bool FastTicksUseTimeStamp() {
    return FastTicks().useTimeStamp;
}

}  // namespace platform
