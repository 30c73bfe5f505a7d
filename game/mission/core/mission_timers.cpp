/*
 * Plain arithmetic for a mission's frame, stateless except for CONDITION_POLL, which counts its
 * own calls. Countdowns stop at 0, while calendar seconds rely on 32-bit wrap. SurfaceWindAt reads
 * the ground only through the probe it is given; WorldGroundProbe is the probe over the loaded
 * world.
 */
#include "mission/core/mission_timers.h"

#include <algorithm>
#include <cmath>

#include "core/maths/vector.h"
#include "world/world_queries.h"

namespace MISSION_LOOP {

namespace {

constexpr std::int64_t kSeconds1900To1970 = 2208988800;
constexpr float kFreeWindHeight = 50.0f;
constexpr float kSampleDistance = 50.0f;

}  // namespace

bool RunCountdown(std::int32_t& rest, std::int32_t tickTime) {
    // A rest of 0 counts as already run out, so the end is reported once: rest 30 with tick 30
    // gives true, the next call false.
    if (rest <= 0)
        return false;
    if (tickTime < rest) {
        rest -= tickTime;
        return false;
    }
    rest = 0;
    return true;
}

int CountdownSeconds(std::int32_t milliseconds) {
    return (milliseconds + 500) / 1000;
}

bool CONDITION_POLL::Due() {
    if (++counter_ <= 3)
        return false;
    counter_ = 0;
    return true;
}

std::uint32_t CalendarSecondsSince1900(std::int64_t unixSeconds) {
    // The sum reaches 2^32 at Unix second 2085978496, which gives 0 here.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(unixSeconds + kSeconds1900To1970));
}

double CalendarMinutesBetween(std::uint32_t from, std::uint32_t to) {
    // The unsigned difference survives the wrap: from 4294967266 to 30 is 60 seconds, 1.0 minute.
    // An earlier "to" gives a huge value, not a negative one.
    return static_cast<double>(to - from) / 60.0;
}

float WorldGroundProbe(float x, float y, WIND_VECTOR& normal) {
    VECTOR3 n;
    const float height = GetGroundHeightAndNormal(VECTOR3{x, y, 0.0f}, n);
    normal = {n.x, n.y, n.z};
    return height;
}

WIND_VECTOR SurfaceWindAt(float x, float y, const WIND_VECTOR& freeWind, float strengthLimit,
                          const GROUND_PROBE& ground) {
    WIND_VECTOR normal;
    const float height = std::max(0.0f, ground(x, y, normal));
    const WIND_VECTOR free{freeWind.x, freeWind.y, 0.0f};
    if (height >= kFreeWindHeight)
        return free;
    const float speed = std::hypot(free.x, free.y);
    WIND_VECTOR sum = normal;
    if (speed > 0.0f) {
        const float dx = free.x / speed * kSampleDistance;
        const float dy = free.y / speed * kSampleDistance;
        for (const float side : {-1.0f, 1.0f}) {
            WIND_VECTOR sample;
            ground(x + side * dx, y + side * dy, sample);
            sum.x += sample.x;
            sum.y += sample.y;
            sum.z += sample.z;
        }
    } else {
        // Calm air has no direction to sample along, so the centre normal stands in for all three
        // and the division by 3 restores it.
        sum = {normal.x * 3.0f, normal.y * 3.0f, normal.z * 3.0f};
    }
    WIND_VECTOR n{sum.x / 3.0f, sum.y / 3.0f, sum.z / 3.0f};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    n = length > 0.0001f ? WIND_VECTOR{n.x / length, n.y / length, n.z / length}
                         : WIND_VECTOR{0.0f, 0.0f, 1.0f};
    // Removing the part along the normal lays the wind on the slope: free (10, 0, 0) and normal
    // (-0.6, 0, 0.8) give along -6 and bent (6.4, 0, 4.8), length 8. A strength limit of 12 then
    // scales it to length 6, (4.8, 0, 3.6).
    const float along = free.x * n.x + free.y * n.y;
    WIND_VECTOR bent{free.x - along * n.x, free.y - along * n.y, -along * n.z};
    const float bentLength = std::sqrt(bent.x * bent.x + bent.y * bent.y + bent.z * bent.z);
    const float most = strengthLimit * 0.5f;
    if (bentLength > most && bentLength > 0.0f) {
        const float scale = most / bentLength;
        bent = {bent.x * scale, bent.y * scale, bent.z * scale};
    }
    // 0.02 is 1 / kFreeWindHeight, so the blend reaches 1 just where the early return takes over;
    // change both together or the wind jumps there.
    const float blend = height * 0.02f;
    return {bent.x * (1.0f - blend) + free.x * blend, bent.y * (1.0f - blend) + free.y * blend,
            bent.z * (1.0f - blend)};
}

}  // namespace MISSION_LOOP
