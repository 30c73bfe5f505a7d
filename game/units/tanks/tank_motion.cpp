/*
 * Moves a tank by one step and derives a few facts from its state. StepTankMotion turns throttle
 * and steering into speed, turn rate, position and axes, while PlaceTankRows sets only position
 * and axes from a given ground normal. Speeds and turn rates are per step; only velocity is per
 * second.
 */
#include "units/tanks/tank_motion.h"

#include <algorithm>
#include <cmath>

#include "ai/ground/tank_defence_ring.h"
#include "units/unit_speed_factor.h"

namespace AI {

namespace {

float Clamp(float value, float limit) {
    return std::min(std::max(value, -limit), limit);
}

VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    VECTOR3 out;
    VectorCross(out, a, b);
    return out;
}

VECTOR3 Normalised(const VECTOR3& v) {
    VECTOR3 out;
    VectorNormalizeTo(out, v);
    return out;
}

}  // namespace

namespace {
float tankSpeedFactor = 1.0f;
}  // namespace

float TankSpeedFactor() {
    return tankSpeedFactor;
}

// The getter answers what UnitSpeedFactor made of the number, which is what gets stored.
void SetTankSpeedFactor(float factor) {
    tankSpeedFactor = UnitSpeedFactor(factor);
}

// Speed in either direction widens the limit, up to the cap; a standing tank can still turn.
float TankTurnLimit(float speed) {
    return std::min(std::fabs(speed * 0.25f) + kTankRestTurn, kTankMostTurn);
}

float StepTankMotion(TANK_MOTION& tank, float throttle, float steering, const TANK_MOTION_LIMITS& limits,
                     bool triggerHeld) {
    // Uphill weakens the drive, downhill strengthens it.
    float drive = throttle - throttle * tank.forward.z * 0.85f;
    // Against the motion, or let go while moving: brake to a stand first.
    if ((tank.speed != 0 && (tank.speed * drive < 0 || drive == 0)) || drive * throttle < 0)
        drive = 0;
    float steer = steering;
    if (tank.turnRate != 0 && (steering * tank.turnRate < 0 || steering == 0))
        steer = 0;
    const float maxTurn = TankTurnLimit(tank.speed);
    const float target =
        drive >= 0 ? drive * (limits.speedMultiplier * limits.forwardSpeed) : drive * limits.reverseSpeed;
    // Reversing at speed 0.03 with a step of 0.05: drive was zeroed above, so the change is -0.03
    // and the tank stands at exactly 0. The next step can then back up.
    tank.speedChange = Clamp(target - tank.speed, limits.speedStep);
    tank.turnChange = Clamp(steer * maxTurn - tank.turnRate, limits.turnStep);
    tank.speed += tank.speedChange;
    tank.turnRate += tank.turnChange;

    const VECTOR3 oldForward = tank.forward;
    tank.position = {tank.position.x + tank.speed * oldForward.x, tank.position.y + tank.speed * oldForward.y,
                     tank.position.z + tank.speed * oldForward.z};
    const float s = TableSine(tank.turnRate);
    const float c = TableCosine(tank.turnRate);
    // A positive rate turns forward (0, 1) to (s, c), towards +x.
    const VECTOR3 turned{c * oldForward.x + s * oldForward.y, c * oldForward.y - s * oldForward.x,
                         oldForward.z};
    const float perSecond = tank.speed / kTankStepSeconds;
    tank.velocity = {oldForward.x * perSecond, oldForward.y * perSecond, oldForward.z * perSecond};

    // The turn kept the old z, so on a slope the new forward may not be square to up. Rebuilding
    // it from up and right makes the three axes perpendicular again.
    tank.right = Normalised(Cross(turned, tank.up));
    tank.up = Normalised(tank.up);
    tank.forward = Cross(tank.up, tank.right);

    // At a steady 0.5 straight ahead this gives 0.009 * 15000 + 2 = 137; at rest it is 2.
    float urgency = (std::fabs(tank.speed * 0.018f) + std::fabs(tank.turnRate * 5) +
                     std::fabs(tank.turnChange * 20) + std::fabs(tank.speedChange * 5)) *
                        15000.0f +
                    2.0f;
    if (triggerHeld)
        urgency += 5000.0f;
    return urgency;
}

void PlaceTankRows(TANK_MOTION& tank, const VECTOR3& p, const VECTOR3& d, const VECTOR3& groundNormal,
                   bool onRoad) {
    // d must not be parallel to this normal, or right has no direction.
    const VECTOR3 n = onRoad ? VECTOR3{0, 0, 1} : groundNormal;
    tank.position = p;
    tank.right = Normalised(Cross(d, n));
    tank.up = Normalised(n);
    tank.forward = Cross(tank.up, tank.right);
}

bool TankEngineSounds(float speed, bool soundingNow) {
    const float kmh = std::fabs(TankKmh(speed));
    if (kmh > 6.0f)
        return true;
    if (kmh < 4.0f)
        return false;
    // Between 4 and 6 the last answer stands, so a speed hovering there doesn't switch the sound
    // on and off.
    return soundingNow;
}

// The largest scaled distance picks the face. Ties go to z first, then y; the centre itself counts
// as top.
TANK_ARMOUR_ZONE TankArmourZone(const VECTOR3& p, float xScale, float zScale) {
    const float ay = std::fabs(p.y);
    const float az = std::fabs(zScale * p.z);
    const float ax = std::fabs(xScale * p.x);
    if (ay > az)
        if (ay >= ax)
            return p.y > 0 ? kArmourFront : kArmourRear;
    if (ay <= az && az >= ax)
        return p.z >= 0 ? kArmourTop : kArmourBottom;
    return p.x > 0 ? kArmourRight : kArmourLeft;
}

}  // namespace AI
