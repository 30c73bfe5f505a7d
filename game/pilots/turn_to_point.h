#pragma once

// The turns that bring the nose onto a point: "fly turn 2 org3" (turn2org),
// a level turn toward a point until it lies ahead within a few degrees or
// near, steered by its base PM_FLYTURN2; and "turn to dir" (turn2), a
// five-phase turn toward a point or a target's present position with a
// radius from the distance, a gentle climb or descent toward the point's
// height and a time limit in flight-model steps. Both take their point in
// the scene frame (third component up), as every manoeuvre does.

#include <cstdint>

#include "pilots/maneuver.h"

namespace PILOTS {

class PM_FLYTURN2 : public PLNMNVR {
public:
    explicit PM_FLYTURN2(const VECTOR3& scenePoint) : point(scenePoint) {}
    // One frame of the turn; true when it is done.
    bool TurnToPoint(PILOT_PLANE& plane, const VECTOR3& target);

    VECTOR3 point;  // scene frame
};

class PM_TURN2ORG3 final : public PM_FLYTURN2 {
public:
    using PM_FLYTURN2::PM_FLYTURN2;
    void Begin(PILOT_PLANE& /*plane*/) override { phase = 0; }
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "fly turn 2 org3"; }
};

class PM_FLY_TURN2 final : public PLNMNVR {
public:
    PM_FLY_TURN2(const VECTOR3& scenePoint, bool emergencyPower);
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    void End(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "turn to dir"; }

    float point[3];  // flight frame
    float maxBank = 0.0f;
    float startBearing = 0.0f;
    float tolerance = 0.0f;
    std::uint32_t deadline = 0;
    bool wep;

private:
    // The phases past the level-off; c is the climb term.
    void Turn(PILOT_PLANE& plane, float err, float azimuth, float c, float dist);
};

const MNVRFACTORY& FlyTurn2Org3Factory();
const MNVRFACTORY& FlyTurn2Factory();

}  // namespace PILOTS
