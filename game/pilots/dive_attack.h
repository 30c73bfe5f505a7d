#pragma once

// The dive attacks: "dive to org" (dive2org) on a fixed point and "dive to
// grd tgt" (dive2tgt) on a moving ground target, aimed with lead, with
// guns, rockets or bombs: turn in, dive entry, line up, aimed dive, open
// fire, firing, release, break off, pull out and climb away. "dive2" makes
// whichever fits its parameters.

#include "ai/guns/gun_target.h"
#include "base/events/receivers.h"
#include "pilots/maneuver.h"

namespace PILOTS {

class PM_DIVE2ORG : public PLNMNVR {
public:
    // aimPoint in the scene frame (third component up).
    PM_DIVE2ORG(const VECTOR3& aimPoint, float pullOut, bool withBombs);

    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "dive to org"; }
    int HeldTriggers() const override;

    double aim[3];  // flight frame from Begin on
    float H;
    float turnSide = 1.0f;
    bool bombing;
    bool rockets = false;

protected:
    // The figures in which the attack on a moving target differs.
    struct TUNING {
        float entryYawAcceleration = 0.005f;
        float lineUpExit = 700.0f;
        float lineUpYawAcceleration = 0.002f;
        float approachShift = 0.23f;
    };
    // The plane fit to dive, then the pull-out height raised to the aim's
    // and the start-height test; false when the dive may not start.
    bool PrepareDive(PILOT_PLANE& plane, float pullOut);
    void FinishBegin(PILOT_PLANE& plane);
    // Before the aim is used each frame; false when the plane was handed over.
    virtual bool RefreshAim(PILOT_PLANE& /*plane*/) { return true; }
    TUNING tuning_;
    bool triggers_ = false;

private:
    void LetGoAndAvoidGround(PILOT_PLANE& plane);
};

class PM_DIVE2TGT final : public PM_DIVE2ORG, public GAME::RECEIVER<AI::REMOVEGUNTGT> {
public:
    PM_DIVE2TGT(AI::GUNTARGET* gunTarget, float pullOut, bool withBombs);

    void Begin(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "dive to grd tgt"; }
    void Receive(AI::REMOVEGUNTGT& event) override;

    AI::GUNTARGET* target;
    double targetVelocity[3] = {};

protected:
    bool RefreshAim(PILOT_PLANE& plane) override;

private:
    // The target's position and velocity, flight frame.
    void ReadTarget(double position[3]);
};

const MNVRFACTORY& Dive2OrgFactory();
const MNVRFACTORY& Dive2TgtFactory();
// What "dive2" makes given a target or a point; null given neither.
PLNMNVR* MakeDive2(const MNVR_PARAMS& params);

}  // namespace PILOTS
