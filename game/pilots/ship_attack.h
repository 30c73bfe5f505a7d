#pragma once

// The low-level attacks on a ship: "bomb ship" (bship) releases bombs at
// mast height, "torpedo ship" (tship) launches a torpedo. Both fly the same
// run: an offset approach beside the ship's course, a run-in, a turn toward
// a lead point, a final run a few tens of metres over the water, the
// release, an egress to a point far beyond the ship and a climb-out; with
// weapons left the run starts again. A ship removed from the game turns the
// run into the climb-out. State in the flight frame (second component up).

#include "ai/guns/gun_target.h"
#include "base/events/receivers.h"
#include "pilots/maneuver.h"

namespace PILOTS {

class SHIP_ATTACK : public PLNMNVR, public GAME::RECEIVER<AI::REMOVEGUNTGT> {
public:
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    // The ship left the game: the run climbs out.
    void Receive(AI::REMOVEGUNTGT& event) override;

    AI::GUNTARGET* target = nullptr;
    VECTOR3 tgtPos{0.0f, 0.0f, 0.0f};
    VECTOR3 tgtVel{0.0f, 0.0f, 0.0f};
    VECTOR3 tgtDir{0.0f, 0.0f, 1.0f};
    VECTOR3 approachOfs{0.0f, 0.0f, 0.0f};
    VECTOR3 rel{0.0f, 0.0f, 0.0f};
    float torpSpeed = 1.8f;  // the torpedo's running speed (m/s)
    float tgtSpeed = 0.0f;

protected:
    SHIP_ATTACK(AI::GUNTARGET* ship, bool torpedoRun);
    bool torpedo_;

private:
    struct FRAME;
    // The ship's position, velocity and course from its queries.
    void ReadTarget();
    bool WeaponsLeft(const PILOT_PLANE_STATE& s) const;
    void EndRun(PILOT_PLANE& plane);
    void SetApproachOffset(const PILOT_PLANE_STATE& s);
    void Aim(const PILOT_PLANE_STATE& s, FRAME& f) const;
    void HeightMargin(PILOT_PLANE& plane, FRAME& f) const;
    void Throttle(PILOT_PLANE& plane, const FRAME& f) const;
    void Ground(PILOT_PLANE& plane, FRAME& f) const;
    // The approach's steering toward a point beside the ship; true when
    // the plane is low and near enough to it to move on.
    bool SteerBeside(PILOT_PLANE& plane, const FRAME& f, float share, bool runIn);
    void Approach(PILOT_PLANE& plane, FRAME& f);
    void RunIn(PILOT_PLANE& plane, FRAME& f);
    void TurnIn(PILOT_PLANE& plane, const FRAME& f);
    void FinalRun(PILOT_PLANE& plane, const FRAME& f);
    void Release(PILOT_PLANE& plane, const FRAME& f);
    void Egress(PILOT_PLANE& plane, const FRAME& f);
    void ClimbOut(PILOT_PLANE& plane);
};

class PM_BOMBSHIP final : public SHIP_ATTACK {
public:
    explicit PM_BOMBSHIP(AI::GUNTARGET* ship) : SHIP_ATTACK(ship, false) {}
    const char* GetManeuverName() const override { return "bomb ship"; }
};

class PM_TORPEDOSHIP final : public SHIP_ATTACK {
public:
    explicit PM_TORPEDOSHIP(AI::GUNTARGET* ship) : SHIP_ATTACK(ship, true) {}
    const char* GetManeuverName() const override { return "torpedo ship"; }
};

const MNVRFACTORY& BombShipFactory();
const MNVRFACTORY& TorpedoShipFactory();

}  // namespace PILOTS
