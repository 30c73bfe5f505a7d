#pragma once

// "cfly2" (fly to carrier): a plane brought into the landing pattern of its
// carrier, built from the deck's position led by the ship's movement and
// rebuilt every frame: out to a far point along the deck line, round to an
// entry point, downwind, the base turn onto final, then "clanding". A land
// airfield goes to "f2land".

#include <cstdint>

#include "core/maths/vector.h"
#include "pilots/maneuver.h"

namespace PILOTS {

class PM_FLY2CARRIER : public PLNMNVR {
public:
    explicit PM_FLY2CARRIER(bool rightSide) : right(rightSide) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "fly to carrier"; }

    VECTOR3 entryPt{}, farPt{}, basePt{}, spot{};
    VECTOR3 deckDir{0.0f, 0.0f, 1.0f}, side{1.0f, 0.0f, 0.0f};
    VECTOR3 rel{};
    float heading = 0.0f, elev = 0.0f;
    float width = 0.0f, maxBank = 0.0f, cruiseY = 0.0f, downwindDist = 0.0f;
    std::uint32_t geomFrame = 0;
    bool right = false;
    // A shift of the far point kept over the rebuilds until the phase changes.
    VECTOR3 farShift{};
    int farShiftPhase = -100;

private:
    bool Build(PILOT_PLANE& plane);
    void Restart(PILOT_PLANE& plane);
    void HoldHeight(PILOT_PLANE& plane, float climb, float climbMin, float descent, float descentMin,
                    float lo, float hi, float bankGain, float qaGain, float vsGain);
};

// The check "cfly2" and "clanding" share.
std::int32_t CheckCarrier(const PILOT_PLANE& plane);
const MNVRFACTORY& CarrierFly2Factory();

}  // namespace PILOTS
