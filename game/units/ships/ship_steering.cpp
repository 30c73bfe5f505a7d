/*
 * Turns a ship's position, heading and speed into one engine and one rudder demand, to be called
 * again each step until it returns true. It keeps no state of its own; the last engine demand and
 * turn rate come back through Motion().
 */
#include "units/ships/ship_steering.h"

#include <cmath>

#include "units/ships/ship_types.h"
#include "units/ships/ship_unit.h"

namespace AI {

bool SteerShipTo(SHIP& ship, float x, float y) {
    if (ship.dead) {
        ship.SetEngine(0.0f), ship.SetRudder(0.0f);
        return true;
    }
    const SHIP_MOTION& m = ship.Motion();
    float vx = x - m.position.x, vy = y - m.position.y;
    const float distance = std::sqrt(vx * vx + vy * vy);
    const float d = std::fmin(distance, 2500.0f);
    if (distance > 0.0f)
        vx /= distance, vy /= distance;
    const float fx = m.forward.x, fy = m.forward.y;
    const float c = fx * vx + fy * vy, n = fx * vy - fy * vx;
    float a = 0.0f, h = 0.0f;
    // The polynomial approximates asin for |h| up to about 0.707 and a adds the quadrant, so mErr
    // is the bearing error over pi: c = 0, n = 1 gives 0.5.
    if (c < -0.707f)
        a = n < 0.0f ? -3.1415f : 3.1415f, h = -n;
    else if (c >= 0.707f)
        h = n;
    else if (n < 0.0f)
        h = c, a = -1.5708f;
    else
        h = -c, a = 1.5708f;
    const float mErr = (a + h * (0.2361f * h * h + 0.9902f)) * 0.3183098861837907f;
    const float t = std::fabs(mErr);
    float r = -10.0f * mErr;
    // With t = 0.5, e is -0.425 at 500 away (astern branch) but 0.375 at 2500.
    float e = 1.0f - 3.25f * t + 0.0004f * d;
    const float speed = m.speed;
    const float accel = ship.Type().hull.Acceleration();
    const float turnAccel = ship.Type().hull.TurnAcceleration();
    if (e <= 0.001f) {
        r = -8.0f * mErr;
        e -= 0.25f * speed + 0.1f;
        e = std::fmax(e, -0.5f);
    } else if (speed > 0.0f) {
        // The small added constants keep both divisors above 0.
        e -= 0.0025f * speed + 10.0f * speed * t / ((std::fabs(m.turnRate) + 0.01f) * (d + 0.001f)) +
             speed * speed / ((d + 0.1f) * (accel > 0.0f ? accel : 1.0f));
    } else {
        e -= 0.2f * speed;
    }
    const float w = m.turnRate;
    if (w * mErr < 0.0f)
        r -= w * std::fabs(w) / ((t + 0.035f) * (turnAccel > 0.0f ? turnAccel : 1.0f)) * 0.5f + 0.25f * w;
    else
        r -= w;
    ship.SetEngine((m.engine + e) * 0.5f);
    ship.SetRudder(r);
    return d < ship.GetRadius() + 20.0f;
}

}  // namespace AI
