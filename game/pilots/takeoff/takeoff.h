#pragma once

// "takeoff": a plane lined up on its runway run up on the brakes, rolled,
// its tail raised, rotated, lifted off and climbed out along the runway to
// 200 above it, then levelled off and handed back. A loaded plane flies
// the laws against a raised stall speed, kept here: the plane's own stall
// speed is never changed.

#include "core/maths/vector.h"
#include "pilots/maneuver.h"

namespace PILOTS {

class PM_TAKEOFF : public PLNMNVR {
public:
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "takeoff"; }
    bool IsInterruptible() const override { return false; }

    VECTOR3 d{0.0f, 0.0f, 1.0f}, point{};
    float runwayHeading = 0.0f, climbPitch = 0.0f, startHeight = 0.0f;
    // The stall speed the laws use: the type's, raised for a loaded plane.
    float stallSpeed = 40.0f;
    // The pitch standing on the wheels at the start.
    float groundAttitude = 0.0f;

private:
    void RunUp(PILOT_PLANE& plane, float s, float lat, float B);
    void GroundRoll(PILOT_PLANE& plane, float s, float lat, float r, float B);
    void TailUp(PILOT_PLANE& plane, float s, float lat, float B);
    void Rotate(PILOT_PLANE& plane, float s, float lat, float B);
    void LiftOff(PILOT_PLANE& plane, float h, float lat, float r);
    void InitialClimb(PILOT_PLANE& plane, float h, float r);
    void ClimbTo50(PILOT_PLANE& plane, float r);
    void ClimbTo200(PILOT_PLANE& plane, float r);
    void LevelOff(PILOT_PLANE& plane);
    // 0.82 for class 0, 0.91 for classes 1 and 2, 1.0 above.
    float CruiseThrottle(int planeClass) const;
};

// The climb-out pitch by class.
float TakeoffClimbPitch(int planeClass);
// The run-up's brake: 0.5 aligned, up to 1.0 at 90 degrees off.
inline float RunUpBrake(float headingSine) {
    return 0.5f * (1.0f + (headingSine < 0.0f ? -headingSine : headingSine));
}

}  // namespace PILOTS
