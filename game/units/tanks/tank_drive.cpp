/*
 * Steers a tank towards a point, one step for each call. The distance gives a speed goal and the
 * bearing a heading error, and their product drives the steering, damped by the present turn rate.
 * The mode and the last throttle are carried in the drive state between calls, so each tank needs
 * its own.
 */
#include "units/tanks/tank_drive.h"

#include <algorithm>
#include <cmath>

namespace AI {

namespace {

float Unit(float value) {
    return std::min(std::max(value, -1.0f), 1.0f);
}

}  // namespace

// The pieces meet at 15, with 1.5 on both sides, but not at 7, where the goal rises from about
// 0.47 to 0.7.
float DriveSpeedGoal(float e) {
    if (e >= 15.0f)
        return 1.5f;
    if (e >= 7.0f)
        return e * 0.1f;
    return e * e * 0.009523809523809523f;
}

float DriveHeadingError(float l, float m) {
    // Within 45 degrees of straight ahead the error follows the angle, reaching about 2 at the
    // edge, where the other branch takes over. Directly behind, l = -1 gives 1.707 squared plus 2,
    // about 4.9, and m = 0 counts as right.
    if (l >= 0.707f)
        return m * (m * m * 0.2361f + 0.9902f) * 2.546479f;
    const float behind = (0.707f - l) * (0.707f - l);
    return m >= 0 ? behind + 2.0f : -2.0f - behind;
}

bool DriveTo(TANK_DRIVE& drive, const TANK_DRIVE_VIEW& tank, float goalX, float goalY, float arriveRadius) {
    float fx = tank.forwardX, fy = tank.forwardY;
    const float fl = std::sqrt(fx * fx + fy * fy);
    if (fl >= 0.00001f) {
        fx /= fl;
        fy /= fl;
    }
    const float sideX = fy, sideY = -fx;
    float tx = goalX - tank.x, ty = goalY - tank.y;
    float e = std::sqrt(tx * tx + ty * ty);
    if (e < 0.00001f) {
        e = 0;
    } else {
        tx /= e;
        ty /= e;
    }
    if (e < arriveRadius) {
        drive.throttle = drive.steering = 0;
        return true;
    }
    const float h = DriveSpeedGoal(e);
    const float l = tx * fx + ty * fy;
    const float m = tx * sideX + ty * sideY;
    const float n = DriveHeadingError(l, m);
    const float n2 = n * n;
    float u = n * h;
    const float upZ = std::fabs(tank.upZ);
    const float r = upZ * (l + std::fabs(h * (1 - m * m) * (l + 2) * 0.2f));
    const float v = tank.speed;
    float w = tank.turnRate;
    if (upZ < 0.6f)
        drive.mode = 1;
    if (drive.mode == 1) {
        drive.throttle = Unit(r);
        drive.steering = Unit(u);
        // A new mode takes effect on the next call. At distance 10 the speed goal is 1, so mode 3
        // starts once the error passes 0.5.
        if (e * 0.05f < std::fabs(u))
            drive.mode = 3;
        drive.throttle = Unit(drive.throttle * 0.6f + (r - (1.5f - h) * v * 0.035f) * 0.4f);
        // The tank is turning too fast for its largest turn-rate change to stop it in time, so the
        // pull to the goal is halved and the damping raised.
        if (std::fabs(n * tank.turnStep) * 0.95f < w * w) {
            u *= 0.5f;
            w *= 10.0f;
        }
        u = n2 > 0.04f ? u - (9 - n2) * w * 6 : std::fabs(u) * u * 12 - 2 * w;
        drive.steering = Unit(u);
        if (e * 0.06f < std::fabs(n))
            drive.mode = 3;
    } else {
        if (n2 < 6.2f && std::fabs(n * tank.turnStep) < w * w) {
            u *= 0.5f;
            w *= 15.0f;
        }
        drive.throttle = Unit(drive.throttle * 0.6f + (-1 - (2 - h) * v * 0.05f) * 0.4f);
        drive.steering = Unit((2 - l) * u - w * 30);
        // Leaving takes half the value that entering does, 0.25 at distance 10, which keeps the
        // modes from flickering.
        if (std::fabs(u) < e * 0.025f)
            drive.mode = 1;
    }
    return false;
}

}  // namespace AI
