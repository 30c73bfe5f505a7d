#pragma once

// "recover level" (recovl): from any attitude back to wings level; one
// shared instance serves every plane and is never deleted.
// "avoid ground" (avoidg): pulls away from terrain the flight path meets.

#include "pilots/maneuver.h"

namespace PILOTS {

class PM_RECOVER_LEVEL : public PLNMNVR {
public:
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    // The shared instance stays: only the player's controls are handed back.
    void End(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "recover level"; }
};

class PM_AVOID_GROUND : public PLNMNVR {
public:
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    void End(PILOT_PLANE& plane) override;
    bool IsInterruptible() const override { return false; }
    const char* GetManeuverName() const override { return "avoid ground"; }

    float SavedThrottle = 0.91f;
    bool Active = false;

private:
    void FlyAttitude(PILOT_PLANE& plane, int danger);
    void SetThrottleAndBrakes(PILOT_PLANE& plane);
    // Climbing away: a hard 90 degree turn away from the rising ground.
    void TurnAway(PILOT_PLANE& plane);
};

const MNVRFACTORY& RecoverLevelFactory();
const MNVRFACTORY& AvoidGroundFactory();

}  // namespace PILOTS
