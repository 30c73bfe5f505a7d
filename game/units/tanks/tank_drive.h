#pragma once

// How a tank drives to a point: the speed goal by the distance left, the
// heading error by the goal's bearing, and the two driving modes that turn
// them into throttle and steering: mode 1 drives on, mode 3 turns on the
// spot while backing off until the goal lies ahead again. The tasks (go to,
// follow, attack) call it every update with the tank's state.

namespace AI {

struct TANK_DRIVE {
    int mode = 1;
    float throttle = 0;
    float steering = 0;
};

struct TANK_DRIVE_VIEW {
    float x = 0, y = 0;                // the tank's position
    float forwardX = 0, forwardY = 1;  // its model forward (x, y)
    float upZ = 1;                     // its up row's z
    float speed = 0;                   // metres a step
    float turnRate = 0;                // radians a step
    float turnStep = 0;                // the type's largest turn-rate change a step
};

// The speed goal at distance e: e^2 / 105 below 7, e / 10 below 15, then 1.5.
float DriveSpeedGoal(float e);
// The heading error of a goal with cosine l and right-hand sine m.
float DriveHeadingError(float l, float m);

// Sets throttle and steering (and the mode) for a goal; true when the tank is
// within arriveRadius of it (then both are 0).
bool DriveTo(TANK_DRIVE& drive, const TANK_DRIVE_VIEW& tank, float goalX, float goalY, float arriveRadius);

}  // namespace AI
