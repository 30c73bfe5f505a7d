#pragma once

// "turn" (turn): a level turn of a route angle on a radius; "full turn"
// (fturn): a full circle at a bank and speed back to the starting heading.
// Both within a time limit of flight-model steps.

#include <cstdint>

#include "pilots/maneuver.h"

namespace PILOTS {

class PM_FLY_TURN : public PLNMNVR {
public:
    PM_FLY_TURN(float routeAngle, float radius, bool wep, bool classic);
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    void End(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "turn"; }

    float startHeading = 0.0f;
    float targetHeading = 0.0f;
    float entryPitch = 0.0f;
    float radius;
    float routeAngle;
    float bankTarget = 0.0f;
    float maxBank = 0.0f;
    std::uint32_t deadline = 0;
    bool wep;
    bool classic;

private:
    std::uint32_t Deadline(const PILOT_PLANE_STATE& s) const;
};

class PM_FLY_TURN_FULL : public PLNMNVR {
public:
    PM_FLY_TURN_FULL(float gam, float speed, bool classic);
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    void End(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "full turn"; }
    // The throttle this frame asks for; above 1 full throttle.
    float WantedThrottle(const PILOT_PLANE_STATE& s) const;

    float startHeading = 0.0f;
    float startAltitude = 0.0f;
    float entryPitch = 0.0f;
    float gam;
    float speed;
    std::uint32_t deadline = 0;
    bool classic;
};

const MNVRFACTORY& FlyTurnFactory();
const MNVRFACTORY& FlyTurnFullFactory();

}  // namespace PILOTS
