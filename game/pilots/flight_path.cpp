// The look-ahead test of the plane's flight path against the ground.

#include "pilots/flight_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pilots/pilot_plane.h"

namespace PILOTS {

namespace {
bool PointTooLow(const PILOT_PLANE& plane, float seconds) {
    const PILOT_PLANE_STATE& s = plane.State();
    const double x = s.position[0] + seconds * s.velocity.x;
    const double y = s.position[1] + seconds * s.velocity.y;
    const double z = s.position[2] + seconds * s.velocity.z;
    return plane.GroundHeightAt(x, z) + 15.0 > y;
}

// The path is tested at t/2 and t seconds ahead. The time t grows as the nose drops and with
// pilotState, and between the two nose limits below also with bank. Wings level, nose on the
// horizon and pilotState 0 give 7 x 0.9 + 5 = 11.3 s, so the points lie 5.65 s and 11.3 s ahead.
int GroundDanger(const PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float n = s.nose.y;
    if (n > 0.5f && s.angleOfAttack < 0.5f * s.criticalAngleOfAttack)
        return kNoGroundDanger;
    const float skill = static_cast<float>(s.pilotState);
    float t = std::max(7.0f * (1.0f - n), 7.0f) * (0.13f * skill + 0.9f);
    if (n > -0.7f && n < 0.4f)
        t += (1.15f - 0.15f * std::cos(s.bank)) * (0.25f * skill + 1.0f) * 5.0f;
    // The near point goes first so that the more urgent level is the one returned when both points
    // are low.
    if (PointTooLow(plane, 0.5f * t))
        return kNearPointLow;
    if (PointTooLow(plane, t))
        return kFarPointLow;
    return kNoGroundDanger;
}
}  // namespace

bool IsFlightPathClear(const PILOT_PLANE& plane, int* level) {
    const int danger = GroundDanger(plane);
    if (level != nullptr)
        *level = danger;
    return danger == kNoGroundDanger;
}

bool IsFlightPathClearOrAvoiding(const PILOT_PLANE& plane, int* level) {
    // This early return leaves level unwritten, so a caller that reads it must have set it
    // beforehand.
    if (std::strcmp(plane.PilotName(), "avoid ground") == 0)
        return true;
    return IsFlightPathClear(plane, level);
}

}  // namespace PILOTS
