#pragma once

// The upward and downward spirals: a steady banked turn that climbs to a
// height (PM_UPWARDSPIRAL, "uspiral", managing speed, bank and throttle by
// class and load, never above 7500 - 250 x class) or descends by one with
// the throttle back (PM_DOWNWARDSPIRAL, "dspiral", handing over to ground
// avoidance when the ground ahead comes near). Both take the height change
// as a positive number (200 when none is given).

#include "pilots/maneuver.h"

namespace PILOTS {

class PM_UPWARDSPIRAL final : public PLNMNVR {
public:
    explicit PM_UPWARDSPIRAL(float heightChange) : target(heightChange) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "upward spiral"; }
    // "%s (%i, H=%5.0f) " with the target height.
    const char* GetManeuverTitle() const override;

    float target;
    float throttleLevel = 0.91f;

private:
    void Climb(PILOT_PLANE& plane, float bank);
};

class PM_DOWNWARDSPIRAL final : public PLNMNVR {
public:
    explicit PM_DOWNWARDSPIRAL(float heightChange) : target(-heightChange) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "downward spiral"; }

    float target;
};

// The class bank angles of the two spirals.
float UpwardSpiralBank(int planeClass);
float DownwardSpiralBank(int planeClass);

}  // namespace PILOTS
