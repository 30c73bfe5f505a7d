#pragma once

// "dive" (dive): a plain dive to one side from the present position, pulled
// out at a height; "dive2" makes it when given neither target nor point.

#include "pilots/maneuver.h"

namespace PILOTS {

class PM_DIVE : public PLNMNVR {
public:
    PM_DIVE(float diveSide, float pullOut) : side(diveSide), H(pullOut) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "dive"; }

    float side;  // +1 right, -1 left
    float H;     // the pull-out altitude
};

const MNVRFACTORY& DiveFactory();
const MNVRFACTORY& Dive2Factory();

}  // namespace PILOTS
