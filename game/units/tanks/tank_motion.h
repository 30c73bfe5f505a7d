#pragma once

// The tank's motion law, one 0.02 s step at a time: the throttle and
// steering a task or the player writes become speed (metres a step) and turn
// rate (radians a step, positive clockwise seen from above) within the
// type's acceleration limits; the tank moves along its full 3D forward, so
// it follows the slope, and its forward turns in the ground plane. Beside it
// the rules the tank's effects and damage follow: the dust and engine sound
// by speed, the armour zone a hit point falls in and whether a hit beats it.

#include <cstdint>

#include "core/maths/vector.h"

namespace AI {

struct TANK_MOTION_LIMITS {
    float forwardSpeed = 0;        // metres a step at full throttle, before the speed multiplier
    float reverseSpeed = 0;        // metres a step at full reverse
    float speedStep = 0;           // largest speed change a step
    float turnStep = 0;            // largest turn-rate change a step
    float speedMultiplier = 1.0f;  // the game definition's tank speed multiplier
};

struct TANK_MOTION {
    VECTOR3 position{0, 0, 0};
    VECTOR3 right{1, 0, 0};
    VECTOR3 forward{0, 1, 0};
    VECTOR3 up{0, 0, 1};
    float speed = 0;     // metres a step along the forward
    float turnRate = 0;  // radians a step
    float speedChange = 0, turnChange = 0;
    VECTOR3 velocity{0, 0, 0};  // metres a second
};

inline constexpr float kTankStepSeconds = 0.02f;
// 0.1 degree a step at rest, a quarter of the speed more, at most 0.5 degree.
inline constexpr float kTankRestTurn = 0.0017453292519943296f;
inline constexpr float kTankMostTurn = 0.008726646f;

float TankTurnLimit(float speed);

// The game definition's tank speed factor ("TankSpeedMult"): 1 until a
// mission sets it; a value not above 0 (or not finite) leaves it at 1.
float TankSpeedFactor();
void SetTankSpeedFactor(float factor);

// One step under throttle and steering (each -1..1); the height is left to
// the ground placement that follows. Answers the step's network urgency
// (what it takes off the state's send countdown; triggerHeld adds 5000).
float StepTankMotion(TANK_MOTION& tank, float throttle, float steering, const TANK_MOTION_LIMITS& limits,
                     bool triggerHeld = false);

// The rows of a tank standing at p with direction d on ground of normal n;
// on a road the tank stands level (n up).
void PlaceTankRows(TANK_MOTION& tank, const VECTOR3& p, const VECTOR3& d, const VECTOR3& groundNormal,
                   bool onRoad);

// Dust from 5 km/h; the engine sound above 6, off below 4, unchanged between.
inline float TankKmh(float speed) {
    return speed * 180.0f;
}
inline bool TankRaisesDust(float speed) {
    return TankKmh(speed) >= 5.0f;
}
// The engine sound's next state from its current one.
bool TankEngineSounds(float speed, bool soundingNow);

// Armour zones of the type record: base, front, left, right, rear, top, bottom.
enum TANK_ARMOUR_ZONE {
    kArmourBase,
    kArmourFront,
    kArmourLeft,
    kArmourRight,
    kArmourRear,
    kArmourTop,
    kArmourBottom
};
// The zone a direction or point in tank space falls in.
TANK_ARMOUR_ZONE TankArmourZone(const VECTOR3& p, float xScale, float zScale);
// What a hit leaves after the armour; the hit counts only from 1.
inline float TankHitExcess(float amount, float armour) {
    return amount - armour;
}
inline bool TankHitCounts(float amount, float armour) {
    return TankHitExcess(amount, armour) >= 1.0f;
}

}  // namespace AI
