#pragma once

// "aiming" (aiming): the close-range pursuit that brings the guns to bear on
// a target. Each frame it points the plane at a lead point ahead of the
// target, keeps a firing distance with throttle and flaps, steps aside from
// its group's planes and hands over to "avoid ground" near the ground. It
// does not fire itself; it holds both triggers while on target.

#include "ai/guns/gun_target.h"
#include "base/events/receivers.h"
#include "pilots/maneuver.h"

namespace PILOTS {

class PM_NEARAIMING : public PLNMNVR, public GAME::RECEIVER<AI::REMOVEGUNTGT> {
public:
    explicit PM_NEARAIMING(AI::GUNTARGET* gunTarget);

    void Begin(PILOT_PLANE& /*plane*/) override {}
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "aiming"; }
    int HeldTriggers() const override;
    // The target left the game: the next frame ends the pursuit.
    void Receive(AI::REMOVEGUNTGT& event) override;

    AI::GUNTARGET* target = nullptr;

private:
    // Steps aside from a group mate too close; true when it did.
    bool KeepClearOfGroup(PILOT_PLANE& plane);
    bool onTarget_ = false;
};

const MNVRFACTORY& NearAimingFactory();

}  // namespace PILOTS
