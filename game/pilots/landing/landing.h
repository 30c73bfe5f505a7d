#pragma once

// "land" (landing): the final approach from the end of the landing pattern
// down a glide path through a far point, a near point and the touchdown
// point on the runway's centre line, the flare, the roll-out and braking
// and, on a narrow runway, the turn off towards the parking side; back to
// "f2land" (a go-around) when the plane drifts off the centre line or finds
// the touchdown point behind it.

#include <cstdint>

#include "core/maths/vector.h"
#include "pilots/maneuver.h"

namespace PILOTS {

class PM_LANDING : public PLNMNVR {
public:
    explicit PM_LANDING(bool rightSide) : right(rightSide) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    bool IsInterruptible() const override { return false; }
    const char* GetManeuverName() const override { return "landing"; }

    VECTOR3 touchdown{}, nearPoint{}, farPoint{};
    VECTOR3 runwayDir{0.0f, 0.0f, 1.0f};
    VECTOR3 toTarget{};
    float runwayHeading = 0.0f;
    float glide = 0.0f;
    float stallSpeed = 40.0f, approachSpeed = 45.0f, invStall = 1.0f;
    float halfWidth = 0.0f;
    float runwayWidth = 0.0f;
    std::int32_t turnSide = 0;
    bool right = false;

private:
    struct FRAME;
    void GoBack(PILOT_PLANE& plane, float throttle, bool retractFlaps);
    void BankLaw(PILOT_PLANE& plane, const FRAME& f);
    void HeadingLaw(PILOT_PLANE& plane, const FRAME& f, float* errorOut = nullptr);
    void Flare(PILOT_PLANE& plane, FRAME& f);
    void Ground(PILOT_PLANE& plane, const FRAME& f);
};

const MNVRFACTORY& LandingFactory();

}  // namespace PILOTS
