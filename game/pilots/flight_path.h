#pragma once

// The ground-proximity test manoeuvres and plane tasks ask each frame.

namespace PILOTS {

class PILOT_PLANE;

// Ground danger: none, the far look-ahead point too low, the near one.
enum GROUND_DANGER { kNoGroundDanger = 0, kFarPointLow = 1, kNearPointLow = 2 };

// True when neither look-ahead point of the flight path is too low; the
// danger level is written when level is given.
bool IsFlightPathClear(const PILOT_PLANE& plane, int* level);
// True at once while "avoid ground" flies the plane, else IsFlightPathClear.
bool IsFlightPathClearOrAvoiding(const PILOT_PLANE& plane, int* level);

}  // namespace PILOTS
