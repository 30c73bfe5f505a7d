#pragma once

// The soldier's motion law of one step: the throttle's target speed
// (weakened uphill, a quarter of the forward speed backwards), speed and
// turn rate moving towards their targets by at most 1.5 a step (x 1.001),
// a change of sign stopping at 0, a speed below 0.1 m/s moving nothing
// though it is kept, and the facing turned about the vertical (clockwise
// seen from above for a positive rate) in steps of the sine table.

#include "core/maths/vector.h"

namespace AI {

struct SOLDIER_MOTION {
    VECTOR3 position{0, 0, 0};
    VECTOR3 forward{0, 1, 0};
    VECTOR3 up{0, 0, 1};
    VECTOR3 velocity{0, 0, 0};
    float speed = 0, speedStep = 0;    // m/s along the facing
    float turnRate = 0, turnStep = 0;  // rad/s
    float throttle = 0, steering = 0;  // -1 .. 1
};

// One step of dt seconds at the type's forward speed and turn rate.
void StepSoldierMotion(SOLDIER_MOTION& m, float forwardSpeed, float turnRate, float dt);

// The command a soldier accepts: clamped to -1..1, 0 when it reverses the
// sign of the present one.
float AcceptedCommand(float present, float wanted);

// Turns the forward vector about the vertical by the angle (radians,
// positive from +y towards +x), in steps of 1/8192 of a turn.
VECTOR3 TurnedClockwise(const VECTOR3& forward, float angle);

}  // namespace AI
