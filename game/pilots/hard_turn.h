#pragma once

// "hard turn" (hturn) and its fixed forms "hard turn 90" (hturn90) and
// "hard turn 180" (hturn180): a steeply banked turn through an angle,
// pulled with a pitch-rate target, within a time limit of flight-model steps.

#include <cstdint>

#include "pilots/maneuver.h"

namespace PILOTS {

class PM_HARD_TURN : public PLNMNVR {
public:
    PM_HARD_TURN(float turnAngle, float pitch, bool classicForm);
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    void End(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "hard turn"; }

    float tet;  // the angle to turn; from Begin on the target heading
    float eta;  // the pitch to hold
    float bankTarget = 0.0f;
    float maxBank = 0.0f;
    float dir;
    std::uint32_t deadline = 0;
    bool classic;

private:
    void SetThrottle(PILOT_PLANE& plane) const;
    // The share of the bank the speed allows.
    float SpeedFactor(const PILOT_PLANE_STATE& s) const;
};

class PM_HARD_TURN_90 : public PM_HARD_TURN {
public:
    using PM_HARD_TURN::PM_HARD_TURN;
    const char* GetManeuverName() const override { return "hard turn 90"; }
};

class PM_HARD_TURN_180 : public PM_HARD_TURN {
public:
    using PM_HARD_TURN::PM_HARD_TURN;
    const char* GetManeuverName() const override { return "hard turn 180"; }
};

const MNVRFACTORY& HardTurnFactory();
const MNVRFACTORY& HardTurn90Factory();
const MNVRFACTORY& HardTurn180Factory();

}  // namespace PILOTS
