#pragma once

// The stall spin (PM_SPIN, "spin"): throttle back and stall, kick the
// rudder into a spin on the side the engine's torque does not favour, turn
// a number of revolutions (counted each time the heading comes back within
// 45 degrees of the entry heading while upright), recover, dive out and
// level off. The classic form comes out on its entry heading.

#include <cstdint>

#include "pilots/maneuver.h"

namespace PILOTS {

class PM_SPIN final : public PLNMNVR {
public:
    PM_SPIN(int revolutions, bool classic) : revolutions(revolutions), classic(classic) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "stall spin"; }

    std::int32_t revolutions;
    std::int32_t turned = 0;
    std::int32_t direction = 1;  // the side the spin is entered to
    float startHeading = 0.0f;
    bool nearStart = true;  // the heading within 45 degrees of the start
    bool classic;

private:
    void EnterStall(PILOT_PLANE& plane);
    // One step of the count; true once the spin has turned enough (or is low).
    bool CountRevolution(const PILOT_PLANE_STATE& s);
    void Recover(PILOT_PLANE& plane);
    float DiveOutBank(const PILOT_PLANE_STATE& s) const;
    static void HoldPitchUpright(PILOT_PLANE& plane, float pitch);
};

}  // namespace PILOTS
