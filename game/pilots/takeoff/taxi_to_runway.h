#pragma once

// "taxi2r" (taxi to runway): a parked plane rolled out of its spot, taxied
// to its place in the group's line-up across the near part of the runway
// and turned along it. Planes of one group go in order, each released by
// the one ahead. It steers on the ground only: rudder, wheel brakes and
// differential throttle.

#include <cstdint>

#include "core/maths/vector.h"
#include "pilots/maneuver.h"

namespace PILOTS {

class PM_TAXI2RUNWAY : public PLNMNVR {
public:
    explicit PM_TAXI2RUNWAY(bool stopAtEnd) : stop(stopAtEnd) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "taxi2runway"; }
    bool IsInterruptible() const override { return false; }

    // Sets the go flag of the next member's taxi, when it taxis.
    static void ReleaseFollower(PILOT_PLANE& plane);
    // The taxi throttle governor: per engine, leaning into the turn.
    static void SetTaxiThrottle(PILOT_PLANE& plane, float steer, float breakaway, float taxi);

    VECTOR3 point{}, d{}, p{}, toPoint{}, startPosition{};
    std::int32_t groupIndex = 0;
    std::uint32_t deadline = 0;
    float lateralOffset = 0.0f, halfWidth = 0.0f, halfLength = 0.0f;
    bool stop = false;
    bool leftSide = false;
    bool go = false;
    std::int8_t releaseKind = -1;

private:
    void Abort(PILOT_PLANE& plane);
    bool Wait(PILOT_PLANE& plane);
    void RollOut(PILOT_PLANE& plane, float V, float B);
    void TaxiToPoint(PILOT_PLANE& plane, float V, float B, float L, const VECTOR3& u, const VECTOR3& nose);
    void Approach(PILOT_PLANE& plane, float V, float B, float L, const VECTOR3& u, const VECTOR3& n);
    void TurnOnto(PILOT_PLANE& plane, float B, float L, float e, const VECTOR3& u, const VECTOR3& n);
    void LineUp(PILOT_PLANE& plane, float V, float B, float L, float e, const VECTOR3& u, const VECTOR3& n);
    void FinalRoll(PILOT_PLANE& plane, float V, float B, float L, float e, const VECTOR3& u,
                   const VECTOR3& n);
    // Distance from the start position (horizontal).
    float FromStart(const PILOT_PLANE& plane) const;
};

// The release kind of a group plane by class, row spacing and half width.
int TaxiReleaseKind(int planeClass, float spacing, float halfWidth);
// The row spacing of the line-up: 0 when the runway is too narrow.
float TaxiRowSpacing(float halfWidth, int rows, int planeClass);
// The brake rule: (ground speed - (1 - 0.05 index) V') g + extra, at least
// 0.05 and at most the cap.
float TaxiBrake(float groundSpeed, int index, float V, float g, float extra, float cap);

}  // namespace PILOTS
