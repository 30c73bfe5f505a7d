/*
 * Converts a tick in seconds into a game date and time. Init stores the start and splits one game
 * day, counted from the start time, into three stretches of constant rate; Update finds the whole
 * days and the place within those stretches, then carries into hours, days, months and years. Each
 * Update works from the stored start and not from the last result, so ticks may jump back or
 * forth. Init must come first, since it sets the rates and the day length.
 */
#include "sky/world_time.h"

#include "core/base/debug_log.h"

namespace SKY {

namespace {

// At or below this speed the clock stands, so Update does not divide by a day length that was not
// set.
constexpr float kStandingSpeed = 0.01f;
constexpr double kLongestDeltaMinutes = 267840.0;  // 186 days
// A game day shorter than this (real minutes) comes only from a damaged
// definition or film; its day count would leave the integers.
constexpr double kShortestDayMinutes = 0.001;
constexpr std::int32_t kHalfDay = 720;
constexpr int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

// An impossible month gives 31 and stays out of the table. February has 29 days in 1940 and 28 in
// 1941.
int DaysInMonth(int month, int year) {
    if (month < 1 || month > 12)
        return 31;
    return month == 2 && year % 4 == 0 ? 29 : kMonthDays[month];
}

void WORLD_TIME::Init(std::int32_t y, std::int32_t mo, std::int32_t d, std::int32_t h, std::int32_t mi,
                      float speed, float night, std::uint32_t tick) {
    DebugLogPrintf(nullptr, "WORLD_TIME::Init %i.%i.%i %i:%i ss=%u\n", d, mo, y, h, mi, tick);
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(night > 0.0f)) {
        DebugLogPrintf(nullptr, "WORLD_TIME: night speed %g read as 1\n", static_cast<double>(night));
        night = 1.0f;
    }
    startYear = y;
    startMonth = mo;
    startDay = d;
    startHour = h;
    startMinute = mi;
    timeSpeed = speed;
    nightSpeed = night;
    startTick = tick;
    if (timeSpeed > kStandingSpeed) {
        // Real minutes for 720 game minutes of night plus 720 of day. Time speed 1 and night speed
        // 2 give 360 + 720 = 1080.
        dayLength = (kHalfDay / static_cast<double>(nightSpeed) + kHalfDay) / static_cast<double>(timeSpeed);
        // An infinite speed gives a length of 0 and ends here. Setting timeSpeed to 0 skips the
        // segments below and makes Update return the start.
        if (!(dayLength >= kShortestDayMinutes)) {
            DebugLogPrintf(nullptr, "WORLD_TIME: time speed %g read as standing\n",
                           static_cast<double>(speed));
            timeSpeed = 0.0f;
        }
    }
    if (timeSpeed > kStandingSpeed) {
        const double dayRate = timeSpeed;
        const double nightRate = static_cast<double>(nightSpeed) * static_cast<double>(timeSpeed);
        const bool dayStart = h >= 6 && h < 18;
        // Game minutes to the next change at 6:00 or 18:00: 4:00 gives 120, 12:00 gives 360, and
        // 23:30 gives (30 - 23) * 60 - 30 = 390.
        const std::int32_t first = h < 6    ? (6 - h) * 60 - mi
                                   : h < 18 ? (18 - h) * 60 - mi
                                            : (30 - h) * 60 - mi;
        // The rest of the current half, the whole other half, then the current kind again up to
        // the start time. From 4:00 at speeds 1 and 2 that is 120 game minutes in 60 real ones,
        // 720 in 720, and the last 600 in 300. The third length of 720 is an upper bound that is
        // not reached.
        segments[0] = {dayStart ? dayRate : nightRate, 0.0, first};
        segments[1] = {dayStart ? nightRate : dayRate, 0.0, kHalfDay};
        segments[2] = {dayStart ? dayRate : nightRate, 0.0, kHalfDay};
        for (SEGMENT& s : segments) s.realLength = s.gameLength / s.rate;
    }
    Update(startTick);
}

void WORLD_TIME::Update(std::uint32_t tick) {
    if (!(timeSpeed > kStandingSpeed)) {
        year = startYear;
        month = startMonth;
        day = startDay;
        hour = startHour;
        minute = startMinute;
        return;
    }
    // The unsigned difference wraps modulo 2^32 and the signed cast then tells earlier from later,
    // so a tick shortly after the wrap still counts as later than the start.
    double delta = static_cast<double>(static_cast<std::int32_t>(tick - startTick)) / 60.0;
    if (delta < 0.0 || delta > kLongestDeltaMinutes) {
        DebugLogPrintf(nullptr, "Wrong DeltaMinutes %f\n", delta);
        delta = 0.0;
    }
    std::int32_t days = static_cast<std::int32_t>(delta / dayLength);
    const double rest = delta - days * dayLength;
    std::int32_t m;
    // From 12:00 at speeds 10 and 1, 60 real minutes use 36 for the 360 minutes to 18:00; the
    // other 24 give 240 of night. The sum of 600 leads to 22:00.
    if (rest < segments[0].realLength) {
        m = static_cast<std::int32_t>(rest * segments[0].rate);
    } else if (const double r = rest - segments[0].realLength; r < segments[1].realLength) {
        m = segments[0].gameLength + static_cast<std::int32_t>(r * segments[1].rate);
    } else {
        m = segments[0].gameLength + segments[1].gameLength +
            static_cast<std::int32_t>((r - segments[1].realLength) * segments[2].rate);
    }
    // The start minute joins before the division so that it carries into the hour: 23:30 plus 30
    // gives 60, hour 24, and then 0:00 of the next day.
    const std::int32_t total = m + startMinute;
    hour = total / 60 + startHour;
    minute = total % 60;
    while (hour > 23) {
        hour -= 24;
        ++days;
    }
    day = startDay + days;
    month = startMonth;
    year = startYear;
    // The month length is looked up anew for each month passed, as both month and year may have
    // changed. 31 December plus one day is 32, which becomes 1 January of the next year.
    while (day > DaysInMonth(month, year)) {
        day -= DaysInMonth(month, year);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

}  // namespace SKY
