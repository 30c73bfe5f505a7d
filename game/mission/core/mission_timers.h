#pragma once

// The mission's timer arithmetic: countdowns run down by a frame's tick time,
// the seconds their texts show, the conditions' poll every fourth frame, the
// world clock's calendar seconds and the surface wind at a point.

#include <cstdint>
#include <functional>

namespace MISSION_LOOP {

// Runs a countdown (milliseconds, running above 0) down by the frame's tick
// time: true when it ran out in this frame (the tick time not below its rest).
bool RunCountdown(std::int32_t& rest, std::int32_t tickTime);
// The seconds a countdown text shows: rounded, 1499 ms shows 1, 1500 ms 2.
int CountdownSeconds(std::int32_t milliseconds);

// The numbered conditions are polled every fourth frame.
class CONDITION_POLL {
public:
    bool Due();

private:
    int counter_ = 0;
};

// The world clock's calendar second: seconds since 1 January 1900 from the
// system's seconds since 1970, modulo 2^32.
std::uint32_t CalendarSecondsSince1900(std::int64_t unixSeconds);
// Minutes from one calendar second to a later one, across the 2036 wrap.
double CalendarMinutesBetween(std::uint32_t from, std::uint32_t to);

struct WIND_VECTOR {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The ground height under a point (x, y) with its normal there.
using GROUND_PROBE = std::function<float(float x, float y, WIND_VECTOR& normal)>;

// The loaded world's ground under (x, y): its height (never below 0) and
// normal; 0 and straight up without a world.
float WorldGroundProbe(float x, float y, WIND_VECTOR& normal);

// The wind near the ground at (x, y): above 50 units of ground height the
// free horizontal wind; lower, the wind bent along the ground (normals
// averaged over 50 units up- and downwind, the bent wind limited to half the
// strength limit), blended into the free wind with the height.
WIND_VECTOR SurfaceWindAt(float x, float y, const WIND_VECTOR& freeWind, float strengthLimit,
                          const GROUND_PROBE& ground);

}  // namespace MISSION_LOOP
