// The figures' shared controls.

#include "pilots/figure_controls.h"

#include <cmath>

#include "pilots/pilot_numerics.h"
#include "pilots/recover_level.h"

namespace PILOTS {

// Small angle, bank and control helpers for the figures, with the factory check that tests for
// flight before the figure's own condition. Angles are in radians, and StartRecovery and
// StartGroundAvoidance hand the plane to another manoeuvre.
bool InFlight(const PILOT_PLANE_STATE& s) {
    return s.flightState == 1 && !s.outOfAction;
}

float HeadingError(float heading, const PILOT_PLANE_STATE& s) {
    // The remainder takes the short way round: 350 degrees wanted at heading 10 gives -20.
    return std::remainder(heading - s.heading, 6.2831855f);
}

float Keep360(float angle) {
    float a = std::fmod(angle, 6.2831855f);
    // fmod keeps the sign, so -90 degrees must be lifted to 270.
    if (a < 0.0f)
        a += 6.2831855f;
    return a;
}

float InverseCosBank(float bank) {
    const float c = std::cos(bank);
    // Near 90 degrees of bank the quotient would run away, so it is held at 10.
    return std::fabs(c) <= 0.1f ? 10.0f : 1.0f / c;
}

float TorqueRollDirection(const PILOT_PLANE_STATE& s) {
    if (s.torqueDirection == 0)
        return 1.0f;
    return s.torqueDirection > 0 ? -1.0f : 1.0f;
}

float InvertedBankError(const PILOT_PLANE_STATE& s, float d) {
    return std::fabs(std::remainder(s.bank - d * kPi, 6.2831855f));
}

void HoldHalfRollLine(PILOT_PLANE& plane, float k) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Adding to the present input builds the correction up over frames, within the clamp.
    plane.FilterYawInput(Clamp(s.yawInput + (s.side.y - 0.5f * s.yawRate) * 0.125f, -0.33f, 0.33f));
    const float lean = k == 0.0f ? s.up.y * s.nose.y : k * s.up.y;
    plane.FilterPitchInput(Clamp(s.pitchInput - (lean + 2.0f * s.pitchRate) * 0.06f, -0.5f, 0.33f));
}

void StartRecovery(PILOT_PLANE& plane) {
    StartManeuver(RecoverLevelFactory(), plane, MNVR_PARAMS{});
}

void StartGroundAvoidance(PILOT_PLANE& plane) {
    StartManeuver(AvoidGroundFactory(), plane, MNVR_PARAMS{});
}

std::int32_t FIGURE_FACTORY::Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const {
    if (const std::int32_t refusal = CheckInFlight(plane))
        return refusal;
    return check_(plane.State());
}

}  // namespace PILOTS
