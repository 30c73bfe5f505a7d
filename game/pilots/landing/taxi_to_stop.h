#pragma once

// "taxi2s" (taxi to pitstop): a landed plane slowed on the runway, turned
// off it towards its parking spot's side, taxied to an entry point before
// the spot, turned across the runway direction and rolled onto the spot (or
// a stopping point of the airfield without one), braked and shut down. It
// steers with the rudder, the brake lever and, on several engines, the
// differential throttle.

#include <cstdint>

#include "core/maths/vector.h"
#include "pilots/maneuver.h"

namespace PILOTS {

class PM_TAXI2STOP : public PLNMNVR {
public:
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "taxi to pitstop"; }

    VECTOR3 stopPoint{}, spotDir{}, backDir{}, entryPoint{}, runwayEnd{};
    std::int32_t stopFrames = 0;
    float yawDamping = 1.5f;
    float runwayHalfWidth = 0.0f;
    std::int16_t turnDir = 0;
    bool spotSide = false;
};

// The throttles of a turn: t + d on one side, t - d on the other; one
// engine (or none) takes t.
void SetDifferentialThrottle(PILOT_PLANE& plane, float d, float t);
// Throttle t on every engine, d more on the engines of one side and d less
// on the other's (engines 0 and 2 against 1 and 3; of three, the middle one
// at t); a single engine at t.
void SetThrottlesBySide(PILOT_PLANE& plane, float t, float d);
// Without a spot: the runway direction turned by 90 degrees towards the
// side its two exchanged components lie on.
VECTOR3 StopDirectionWithoutSpot(float dx, float dy);
const MNVRFACTORY& Taxi2StopFactory();

}  // namespace PILOTS
