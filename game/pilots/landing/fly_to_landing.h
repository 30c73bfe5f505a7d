#pragma once

// "f2land" (fly to landing): a rectangular landing pattern laid out from the
// plane's airfield, flown to the downwind point, along the downwind leg,
// through the base turn onto final, then handed to "land"; the planes of a
// group space themselves by their place in it. A carrier's airfield goes
// to "cfly2".

#include <cstdint>

#include "core/maths/vector.h"
#include "pilots/maneuver.h"

namespace PILOTS {

class PM_FLY2LANDING : public PLNMNVR {
public:
    explicit PM_FLY2LANDING(bool rightSide) : right(rightSide) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "fly to landing"; }

    VECTOR3 basePoint{}, downwindPoint{}, finalPoint{}, runwayPoint{};
    VECTOR3 runwayDir{0.0f, 0.0f, 1.0f}, sideDir{1.0f, 0.0f, 0.0f};
    VECTOR3 toTarget{};
    float azimuth = 0.0f, elevation = 0.0f;
    float patternWidth = 0.0f;
    float bankLimit = 0.0f;
    float cruiseAltitude = 0.0f;
    float downwindOffset = 0.0f;
    std::int16_t groupPlace = 0;
    bool right = false;
    bool cleared = false;

private:
    void HoldCruise(PILOT_PLANE& plane, float c, float c2, float d, float d2);
    void Restart(PILOT_PLANE& plane, float throttle);
    void ClearNextMember(PILOT_PLANE& plane) const;
    void Handover(PILOT_PLANE& plane);
    // The downwind point again beyond the base point.
    void NewDownwind(int pilotState);
};

// The check "f2land" and "land" share: 3 when not airborne, 2 without an
// airfield or with a carrier's.
std::int32_t CheckLandAirfield(const PILOT_PLANE& plane);
const MNVRFACTORY& Fly2LandingFactory();

}  // namespace PILOTS
