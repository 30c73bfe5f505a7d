#pragma once

// "level flight" (levelf): straight and level at a height H on a heading
// Eta; also the player's autopilot, whose stick moves its targets.

#include "pilots/maneuver.h"

namespace PILOTS {

class PM_LEVEL_FLIGHT : public PLNMNVR {
public:
    PM_LEVEL_FLIGHT(float h, float eta, bool etaSet) : H(h), Eta(eta), EtaSet(etaSet) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    void ApplyInputs(PILOT_PLANE& plane, const PLANES::PLN_CONTROLS& controls) override;
    const char* GetManeuverName() const override { return "level flight"; }
    const char* GetManeuverTitle() const override;

    float H;  // absolute; negative while not yet captured
    float Eta;
    bool EtaSet;

private:
    void Capture(PILOT_PLANE& plane, float headingError);
    void Hold(PILOT_PLANE& plane, float headingError);
};

const MNVRFACTORY& LevelFlightFactory();
// The player's level-flight key: ends a running manoeuvre, else starts level
// flight at the present altitude when the pilot state allows it.
std::int32_t TogglePlayerLevelFlight(PILOT_PLANE& plane);
std::int32_t TogglePlayerLevelFlight(PLANES::PLANE& plane);

}  // namespace PILOTS
