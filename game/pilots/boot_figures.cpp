// The boot figures.

#include <algorithm>
#include <cmath>

#include "pilots/figure_controls.h"
#include "pilots/flight_path.h"
#include "pilots/pilot_numerics.h"
#include "pilots/top_figures.h"

namespace PILOTS {

namespace {
// Flies a vertical figure in numbered phases: a shallow dive for speed, a pull to the vertical, a
// turn while standing on end, a fall back into a dive, then a pull-out onto a new heading. Begin
// sets phase 0, and each Tick first checks the ground ahead, then runs one step of Climb or
// Descend. Early phases record pivotDirection and exitHeading, which later phases turn and follow.
// The forms hold the numbers that make the figure end reversed or a quarter turn to one side.
constexpr float kBootQuarterTurn = 1.5707964f;
constexpr float kBootOnEnd = 1.5358897f;       // 88 degrees
constexpr float kBootFallingOff = 1.2217305f;  // 70 degrees
// Minus 50 degrees serves twice: falling below it moves phase 9 on to 10, and rising above it ends
// the pull-out in phase 12.
constexpr float kBootPullOutFrom = -0.87266463f;
}  // namespace

// clang-format off
const BOOT_FORM PM_BOOT::kForm = {
    "boot", {2.6f, 1.05f}, {2.4f, 1.0f},
    {1.0471976f, 1.2217305f, 1.6580628f}, {0.2617994f, 0.2617994f, 0.2268928f}, 1.4835298f,
    12, 0, kPi, 0.2617994f};
const BOOT_FORM PM_BOOT_LFT::kForm = {
    "boot left", {2.5f, 1.0f}, {2.3f, 0.9f},
    {1.2217305f, 1.3962634f, 1.7453293f}, {0.27925268f, 0.2617994f, 0.2268928f}, 1.3962634f,
    16, -1, -kBootQuarterTurn, 0.17453292f};
const BOOT_FORM PM_BOOT_RGT::kForm = {
    "boot right", {2.5f, 1.0f}, {2.3f, 0.9f},
    {1.2217305f, 1.3962634f, 1.7453293f}, {0.27925268f, 0.2617994f, 0.2268928f}, 1.3962634f,
    16, 1, kBootQuarterTurn, 0.17453292f};
// clang-format on

VECTOR3 TurnAboutVertical(const VECTOR3& v, int turn) {
    // The height component is dropped, so the result stays level. From (1, 0, 0) a negative turn
    // gives (0, 0, 1), a positive one (0, 0, -1), and zero gives the reverse, (-1, 0, 0).
    if (turn < 0)
        return VECTOR3{-v.z, 0.0f, v.x};
    if (turn > 0)
        return VECTOR3{v.z, 0.0f, -v.x};
    return VECTOR3{-v.x, 0.0f, -v.z};
}

VECTOR3 LevelWingAxis(const PILOT_PLANE_STATE& s) {
    const float length = std::sqrt(s.side.x * s.side.x + s.side.z * s.side.z);
    // With the wing axis pointing straight up or down there is no horizontal part to normalise, so
    // a fixed axis replaces the division by zero.
    if (length < 1e-6f)
        return VECTOR3{1.0f, 0.0f, 0.0f};
    return VECTOR3{s.side.x / length, 0.0f, s.side.z / length};
}

void PM_BOOT::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.planeClass > 1 || s.flightState != 1 || s.indicatedAirspeed < 2.8f * s.stallSpeed ||
        s.outOfAction) {
        plane.ResetManeuver();
        return;
    }
    // The attitude angles are read fresh from the flight model each step.
    plane.SetFullThrottle();
    plane.SetFlapStage(0);
    plane.RetractGear();
    phase = 0;
}

void PM_BOOT::Tick(PILOT_PLANE& plane) {
    int danger = kNoGroundDanger;
    const bool clear = IsFlightPathClear(plane, &danger);
    // From phase 11 on, the plane is diving or pulling out and a blocked path alone no longer
    // breaks the figure; only a danger above kFarPointLow does. Earlier phases give way to either.
    if ((!clear && phase < 11) || danger > kFarPointLow) {
        StartGroundAvoidance(plane);
        return;
    }
    const PILOT_PLANE_STATE& s = plane.State();
    // A finished figure arrives here as phase -1 and is reset, as is one that has left normal
    // flight.
    if (!InFlight(s) || phase < 0 || phase > 14) {
        plane.ResetManeuver();
        return;
    }
    if (phase <= 6)
        Climb(plane);
    else
        Descend(plane);
}

float PM_BOOT::SlowAtTop(const PILOT_PLANE_STATE& s) const {
    return (classic ? 1.4f : 1.5f) * s.stallSpeed;
}

void PM_BOOT::Climb(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    switch (phase) {
        case 0: {
            // The nose goes lower the further the speed is from 1.1 times the reference. In the
            // plain mode at 0.9 times, the target is -0.087 - 0.25 * 0.2 = -0.137 rad, about 8
            // degrees down.
            plane.AutoPitchAngle(-(classic ? 0.034906585f : 0.08726646f) -
                                 0.25f * std::fabs(s.trueAirspeed / s.referenceSpeed - 1.1f));
            plane.AutoBank(0.0f);
            plane.AutoRudder();
            const float* k = classic ? form_.classicSpeed : form_.plainSpeed;
            const bool fast = s.trueAirspeed > std::max(k[0] * s.stallSpeed, k[1] * s.referenceSpeed);
            const bool steady = classic ? std::fabs(s.bank) < 0.05235988f && s.rotationRate < 0.1f
                                        : std::fabs(s.bank) < 0.10471976f;
            if (fast && steady) {
                // Heading and wing axis are stored while the wings are near level, before the
                // pull-up, because the steering in phase 1, the pivot and the exit turn all start
                // from them.
                exitHeading = s.heading;
                pivotDirection = LevelWingAxis(s);
                phase = 1;
            }
            return;
        }
        case 1:
        case 2:
        case 3: {
            const int i = phase - 1;
            plane.PitchThroughVertical(form_.climbPitch[i], form_.climbRate[i]);
            plane.RollToNearestLevel();
            if (phase == 1)
                plane.AutoSteer(exitHeading, 0.0f);
            else
                plane.AutoRudder();
            // The phases end at 30 degrees, 60 degrees and the form's own near-vertical angle.
            // Each pitch target lies beyond the angle that ends its phase, so the plane is still
            // pulling as it passes.
            const float next = phase == 1 ? 0.5235988f : phase == 2 ? 1.0471976f : form_.verticalFrom;
            if (s.pitch > next) {
                if (phase == 3)
                    topCounter = 0;
                ++phase;
            }
            return;
        }
        case 4: {
            plane.HoldVertical(pivotDirection);
            const std::uint32_t limit = classic ? 2 * form_.topSteps : form_.topSteps;
            // Only ticks spent above 88 degrees count, and they need not be consecutive. With
            // topSteps 12 the turn begins on the 13th such tick, or the 25th in classic mode.
            // Until then, losing speed or dropping below 70 degrees skips the pivot.
            if (s.pitch > kBootOnEnd && ++topCounter > limit) {
                pivotDirection = TurnAboutVertical(pivotDirection, form_.pivotTurn);
                phase = 5;
            } else if (s.indicatedAirspeed < SlowAtTop(s)) {
                phase = 7;
            } else if (s.pitch < kBootFallingOff) {
                phase = 9;
            }
            return;
        }
        case 5:
            if (plane.PivotVertical(pivotDirection))
                phase = 6;
            else if (s.indicatedAirspeed < SlowAtTop(s))
                phase = 7;
            else if (s.pitch < kBootFallingOff)
                phase = 9;
            return;
        default:
            plane.HoldVertical(pivotDirection);
            if (s.indicatedAirspeed < (classic ? 1.5f : 1.6f) * s.stallSpeed)
                phase = 7;
            return;
    }
}

void PM_BOOT::Descend(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const bool fast = s.trueAirspeed > 0.9f * s.referenceSpeed;
    switch (phase) {
        case 7:
        case 8:
            // The targets of 160 and 240 degrees lie past the vertical, so the plane goes over the
            // top, while s.pitch itself falls through 45 and then -30 degrees.
            plane.PitchThroughVertical(phase == 7 ? 2.7925268f : 4.1887902f,
                                       phase == 7 ? 0.2268928f : 0.20943952f);
            plane.RollToNearestLevel();
            plane.AutoRudder();
            if (phase == 7 && s.pitch < 0.7853982f) {
                phase = 8;
            } else if (phase == 8 && s.pitch < -0.5235988f) {
                plane.FilterRollInput(0.0f);
                phase = 9;
            }
            return;
        case 9:
        case 10:
            plane.AutoPitchRate(phase == 9 ? 0.12217305f : 0.2617994f,
                                phase == 9 ? -1.0471976f : -kBootQuarterTurn);
            plane.AutoRudder();
            // Enough speed goes straight to the pull-out, whatever the pitch, so the steeper dive
            // of phases 10 and 11 is flown only while the plane is still slow.
            if (fast)
                phase = 12;
            else if (s.pitch < (phase == 9 ? kBootPullOutFrom : -1.4835298f))
                ++phase;
            return;
        case 11:
            plane.HoldVerticalDive(pivotDirection);
            if (fast)
                phase = 12;
            return;
        case 12:
            plane.PullToLoad(0.8f * s.loadLimit, true);
            plane.FilterRollInput(0.0f);
            plane.AutoRudder();
            if (s.pitch > kBootPullOutFrom) {
                // The form's turn is added once, on leaving the pull-out. Until then exitHeading
                // is the entry heading, so a half turn on an entry at 0.5 rad gives about 3.64
                // rad.
                exitHeading = Keep360(exitHeading + form_.exitTurn);
                phase = 13;
            }
            return;
        case 13: {
            // The turn ends on the heading error itself: the bank command's
            // error is cut to 15 degrees, which would end it at once.
            const float error = HeadingError(exitHeading, s);
            const float e = std::clamp(error, -0.2617994f, 0.2617994f);
            plane.AutoRoll(2.5f * e);
            plane.SteerPitch(0.0f);
            plane.AutoSteer(exitHeading, 0.0f);
            if (std::fabs(error) < (classic ? 0.2617994f : 0.43633232f))
                phase = 14;
            return;
        }
        default: {
            plane.AutoBank(0.0f);
            plane.SteerPitch(0.0f);
            plane.AutoRudder();
            const float limit = classic ? 0.05235988f : form_.levelLimit;
            // Classic mode wants bank and pitch within 3 degrees and little rotation left;
            // otherwise the form's wider limit is enough.
            if (std::fabs(s.bank) < limit && std::fabs(s.pitch) < limit &&
                (!classic || s.rotationRate < 0.15f))
                phase = -1;
            return;
        }
    }
}

}  // namespace PILOTS
