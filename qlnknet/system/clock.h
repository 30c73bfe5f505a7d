#pragma once

// The library's clocks: milliseconds since the library opened (a wrapping
// u32 on CLOCK_MONOTONIC), the local NTP time and the UTC calendar time.

#include <cstdint>

namespace QLNK {

// Notes the start of the library clock and of the NTP time.
void StartClock();
// Milliseconds since StartClock, modulo 2^32.
std::uint32_t Now();
// Real elapsed microseconds on CLOCK_MONOTONIC (the test hook does not move
// them): the age of datagrams still travelling.
std::int64_t RealMicroseconds();
// The milliseconds from an earlier reading to now (wrapping arithmetic).
inline std::uint32_t Since(std::uint32_t earlier) {
    return Now() - earlier;
}

struct NTP_TIME {
    std::uint32_t seconds = 0;   // since 1 January 1900
    std::uint32_t fraction = 0;  // binary fraction of a second
};
// The local NTP time: noted calendar seconds plus the elapsed high-resolution count.
NTP_TIME LocalNtpTime();
// The same as one 32.32 number.
std::uint64_t LocalNtpValue();
// The two ways of turning an elapsed time into NTP time: by a counter of the
// given frequency, and by milliseconds (the form without a counter).
NTP_TIME NtpFromCounter(std::uint32_t notedSeconds, std::uint64_t elapsedCounts, std::uint64_t frequency);
NTP_TIME NtpFromMilliseconds(std::uint32_t notedSeconds, std::uint32_t elapsedMs);
// Seconds from 1900 to 1970.
inline constexpr std::uint32_t kNtpUnixOffset = 2208988800u;

struct UTC_TIME {
    int year, month, day, dayOfWeek, hour, minute, second, millisecond;
};
UTC_TIME UtcNow();

// Test hook: moves the library clock (and the NTP time) forward, so rules of
// 1.5, 10 and 20 seconds are tested without waiting them out.
void AdvanceClock(std::uint32_t ms);

}  // namespace QLNK
