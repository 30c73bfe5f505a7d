#pragma once

// WORLD_TIME: the game world's calendar clock. A running clock in seconds
// becomes the date and time of day from a start, a time speed (game minutes
// per real minute in daylight) and a night speed (how much faster the night
// from 18:00 to 06:00 passes).

#include <cstdint>

namespace SKY {

struct WORLD_TIME {
    struct SEGMENT {
        double rate = 0.0;        // game minutes per real minute
        double realLength = 0.0;  // real minutes
        std::int32_t gameLength = 0;
    };

    std::int32_t startYear = 0, startMonth = 0, startDay = 0, startHour = 0, startMinute = 0;
    std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    float timeSpeed = 0.0f;
    float nightSpeed = 0.0f;
    std::uint32_t startTick = 0;
    double dayLength = 0.0;  // real minutes per game day
    SEGMENT segments[3];

    // A night speed of 0 or less is read as 1 (logged).
    void Init(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour, std::int32_t minute,
              float timeSpeed, float nightSpeed, std::uint32_t startTick);
    // The current fields at a clock value (seconds; differences modulo 2^32).
    void Update(std::uint32_t tick);
};

// Days of a month (1..12) of a year (every fourth year is a leap year).
int DaysInMonth(int month, int year);

}  // namespace SKY
