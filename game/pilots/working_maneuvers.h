#pragma once

// The computer pilot's working manoeuvres, each a phase machine: the
// crossed-controls sideslip that loses height on a heading (sslip), the
// climb on a heading to an altitude (climb), the power-off glide onto a
// floor or toward a target ending in a flare (glide), and the climbing
// battle turn onto a new heading, by default the reverse one (bturn).

#include <cstdint>

#include "pilots/maneuver.h"

namespace PILOTS {

class PM_SIDESLIP final : public PLNMNVR {
public:
    PM_SIDESLIP(bool rightSlip, bool engineIdle) : right(rightSlip), engidle(engineIdle) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "sideslip"; }

    float startHeading = 0.0f;
    float startAltitude = 1000.0f;
    float bankMagnitude = 0.5235988f;
    float bankTarget = 0.5235988f;
    float savedThrottle = 0.75f;
    std::uint32_t deadline = 1000;
    bool right;
    bool engidle;
};

class PM_CLIMB final : public PLNMNVR {
public:
    PM_CLIMB(float altitude, float heading, bool headingGiven)
        : H(altitude), eta(heading), etaGiven(headingGiven) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "climb"; }

    float H;  // absolute
    float eta;
    float climbAngle = 0.6981317f;
    bool etaGiven;

private:
    // Phases 1 and 2 end in the level-off when the altitude or the speed says so.
    void LevelOffWhenDue(const PILOT_PLANE_STATE& s);
};

class PM_GLIDE final : public PLNMNVR {
public:
    // The point in the scene frame, or none (no target).
    PM_GLIDE(float floor, const VECTOR3* point);
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "glide"; }

    float point[3];  // flight frame
    float floorAltitude;
    float glideAngle = -0.34906584f;
    bool hasTarget;
};

class PM_BATTLE_TURN final : public PLNMNVR {
public:
    PM_BATTLE_TURN(float heading, bool headingGiven, bool rightTurn, bool classicForm)
        : targetHeading(heading), right(rightTurn), etaGiven(headingGiven), classic(classicForm) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    void End(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "battle turn"; }

    float targetHeading;
    float bankMagnitude = 0.0f;
    bool right;
    bool etaGiven;
    bool classic;

private:
    void Enter(PILOT_PLANE& plane);
};

const MNVRFACTORY& SideslipFactory();
const MNVRFACTORY& ClimbFactory();
const MNVRFACTORY& GlideFactory();
const MNVRFACTORY& BattleTurnFactory();

}  // namespace PILOTS
