#include "qlnknet/system/clock.h"

#include <time.h>

#include <atomic>

namespace QLNK {
namespace {

std::atomic<std::uint64_t> g_startNs{0};
std::atomic<std::uint64_t> g_advanceNs{0};
std::atomic<std::uint32_t> g_notedSeconds{0};

std::uint64_t MonotonicNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec) +
           g_advanceNs.load(std::memory_order_relaxed);
}

// Microseconds and milliseconds as binary fractions of a second, with the
// customary 2048 added (the low bits carry no precision).
std::uint32_t FractionFromMicroseconds(std::uint64_t us) {
    return static_cast<std::uint32_t>((us << 32) / 1000000u) + 2048u;
}
std::uint32_t FractionFromMilliseconds(std::uint64_t ms) {
    return static_cast<std::uint32_t>((ms << 32) / 1000u) + 2048u;
}

}  // namespace

void StartClock() {
    g_startNs = MonotonicNs();
    g_notedSeconds = static_cast<std::uint32_t>(::time(nullptr)) + kNtpUnixOffset;
}

std::uint32_t Now() {
    return static_cast<std::uint32_t>((MonotonicNs() - g_startNs.load()) / 1000000u);
}

std::int64_t RealMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

NTP_TIME NtpFromCounter(std::uint32_t notedSeconds, std::uint64_t elapsedCounts, std::uint64_t frequency) {
    NTP_TIME t;
    if (frequency == 0)
        return t;
    t.seconds = notedSeconds + static_cast<std::uint32_t>(elapsedCounts / frequency);
    t.fraction = FractionFromMicroseconds((elapsedCounts % frequency) * 1000000u / frequency);
    return t;
}

NTP_TIME NtpFromMilliseconds(std::uint32_t notedSeconds, std::uint32_t elapsedMs) {
    NTP_TIME t;
    t.seconds = notedSeconds + elapsedMs / 1000u;
    t.fraction = FractionFromMilliseconds(elapsedMs % 1000u);
    return t;
}

NTP_TIME LocalNtpTime() {
    return NtpFromCounter(g_notedSeconds.load(), MonotonicNs() - g_startNs.load(), 1000000000u);
}

std::uint64_t LocalNtpValue() {
    const NTP_TIME t = LocalNtpTime();
    return static_cast<std::uint64_t>(t.seconds) << 32 | t.fraction;
}

UTC_TIME UtcNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm parts{};
    ::gmtime_r(&now.tv_sec, &parts);
    return UTC_TIME{
        parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_wday,
        parts.tm_hour,        parts.tm_min,     parts.tm_sec,  static_cast<int>(now.tv_nsec / 1000000)};
}

void AdvanceClock(std::uint32_t ms) {
    g_advanceNs += static_cast<std::uint64_t>(ms) * 1000000u;
}

}  // namespace QLNK
