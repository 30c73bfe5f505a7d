// The hammerhead figures.

#include <algorithm>
#include <cmath>

#include "pilots/figure_controls.h"
#include "pilots/flight_path.h"
#include "pilots/pilot_numerics.h"
#include "pilots/top_figures.h"

namespace PILOTS {

namespace {
// The hammerhead figures run on one phase machine steered by a table of numbers per form: dive for
// speed, pull to the vertical, turn over at the top, dive, pull out and settle on a heading. Forms
// that roll insert two extra phases at the vertical, so Tick subtracts that shift and OverTheTop
// works with the common step numbers. The wing axis captured before the pull-up and the exit
// heading link the stages, so phases must run in order. Phase -1 marks the end, and the next Tick
// resets the maneuver.
constexpr float kHammerQuarterTurn = 1.5707964f;
// This is -50 degrees: the pull-out is handed to the heading phase once the nose has risen above
// it.
constexpr float kHammerPullOutFrom = -0.87266463f;
}  // namespace

// clang-format off
const HAMMERHEAD_FORM PM_HAMMERHEAD::kForm = {
    "hammerhead", 2.5f, 1.0f, {2.1f, 0.75f}, {2.0f, 0.7f}, 0.0f, 1.4660766f, 0, 0, kPi,
    0.61086524f, 2.0f, 0.17453292f, 0.17453292f, true};
// The values are matched to the members by position, so they must keep the order of
// HAMMERHEAD_FORM; two swapped floats would still compile.
const HAMMERHEAD_FORM PM_HAMMERHEAD_FWD::kForm = {
    "hammerhead forward", 2.8f, 1.1f, {2.3f, 0.95f}, {2.1f, 0.85f}, 0.0f, 1.4835298f, 35, 0, 0.0f,
    0.2617994f, 2.5f, 0.5235988f, 0.17453292f, true};
const HAMMERHEAD_FORM PM_HAMMERHEAD_LFT::kForm = {
    "hammerhead left", 2.7f, 1.05f, {2.3f, 0.9f}, {2.1f, 0.8f}, -kHammerQuarterTurn, 1.4835298f, 40, 1, 0.0f,
    0.2617994f, 2.5f, 0.5235988f, 0.17453292f, true};
// Mirrors the left form: the quarter turn changes sign and 1 becomes -1. The last flag differs
// too, so the two are not exact mirrors.
const HAMMERHEAD_FORM PM_HAMMERHEAD_RGT::kForm = {
    "hammerhead right", 2.7f, 1.05f, {2.3f, 0.9f}, {2.1f, 0.8f}, kHammerQuarterTurn, 1.4835298f, 40, -1, 0.0f,
    0.2617994f, 2.5f, 0.5235988f, 0.17453292f, false};
// clang-format on

void PM_HAMMERHEAD::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // The entry speed depends on the form, 2.5 stall speeds for the basic one and 2.7 or 2.8 for
    // the others.
    if (s.planeClass > 1 || s.flightState != 1 || s.indicatedAirspeed < form_.entrySpeed * s.stallSpeed ||
        s.outOfAction) {
        plane.ResetManeuver();
        return;
    }
    plane.SetFullThrottle();
    plane.SetFlapStage(0);
    plane.RetractGear();
    phase = 0;
}

void PM_HAMMERHEAD::Tick(PILOT_PLANE& plane) {
    // Rolling forms use phases 4 and 5 for the roll, so what is step 4 elsewhere is phase 6 for
    // them, and the last phase is 11 instead of 9.
    const int shift = Rolls() ? 2 : 0;
    int danger = kNoGroundDanger;
    const bool clear = IsFlightPathClear(plane, &danger);
    // Up to the turn at the top, any blocked path stops the figure. From the dive on the nose
    // points at the ground, so only a danger above kFarPointLow counts.
    if ((!clear && phase < 6 + shift) || danger > kFarPointLow) {
        StartGroundAvoidance(plane);
        return;
    }
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || phase < 0 || phase > 9 + shift) {
        plane.ResetManeuver();
        return;
    }
    switch (phase) {
        case 0: {
            plane.AutoPitchAngle(-(classic ? 0.034906585f : 0.08726646f) -
                                 0.25f * std::fabs(s.trueAirspeed / s.referenceSpeed - form_.diveTerm));
            plane.AutoBank(0.0f);
            plane.AutoRudder();
            const float* k = classic ? form_.classicSpeed : form_.plainSpeed;
            // Both minimums must be met, one in stall speeds and one in reference speeds, so the
            // larger decides.
            const bool fast = s.trueAirspeed > std::max(k[0] * s.stallSpeed, k[1] * s.referenceSpeed);
            const bool steady = classic ? std::fabs(s.bank) < 0.05235988f && s.rotationRate < 0.1f
                                        : std::fabs(s.bank) < 0.10471976f;
            if (fast && steady) {
                // Heading and wing axis are taken in the same tick, while the wings are nearly
                // level; near the vertical the heading would no longer be a usable reference.
                exitHeading = Keep360(s.heading + form_.exitOffset);
                wingDirection = LevelWingAxis(s);
                phase = 1;
            }
            return;
        }
        case 1:
            plane.PitchThroughVertical(1.2217305f, 0.2617994f);
            plane.RollToNearestLevel();
            plane.AutoSteer(exitHeading, 0.0f);
            if (s.pitch > 0.5235988f)
                phase = 2;
            return;
        case 2:
        case 3:
            // Phase 2 aims at 90 degrees and phase 3 at 100. Aiming past the vertical keeps the
            // nose moving until it passes verticalFrom.
            plane.PitchThroughVertical(phase == 2 ? kHammerQuarterTurn : 1.7453293f,
                                       phase == 2 ? 0.24434609f : 0.2268928f);
            plane.RollToNearestLevel();
            plane.AutoRudder();
            if (s.pitch > (phase == 2 ? 1.0471976f : form_.verticalFrom)) {
                // The counter starts clean for the hold at the top, before the phase moves on.
                if (phase == 3)
                    topCounter = 0;
                ++phase;
            }
            return;
        default:
            break;
    }
    if (shift != 0 && phase == 4) {
        plane.HoldVertical(wingDirection);
        // Ticks count only above 88 degrees of pitch, since the && skips the increment below that.
        // With 35 topSteps the roll starts on the 36th such tick.
        if (s.pitch > 1.5358897f && ++topCounter > form_.topSteps) {
            wingDirection = TurnAboutVertical(wingDirection, form_.pivotTurn);
            phase = 5;
        }
        return;
    }
    if (shift != 0 && phase == 5) {
        // The phase stays until PivotVertical returns true; the new wing axis set in phase 4 is
        // the goal it works toward.
        if (plane.PivotVertical(wingDirection))
            phase = 6;
        return;
    }
    OverTheTop(plane, phase - shift);
}

void PM_HAMMERHEAD::OverTheTop(PILOT_PLANE& plane, int step) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Recovers the offset from the two numbers, so the steps below can write phase for both kinds
    // of form.
    const int shift = phase - step;
    const bool fast = s.trueAirspeed > 0.9f * s.referenceSpeed;
    switch (step) {
        case 4:
            plane.HoldVertical(wingDirection);
            // The turn over waits until the climb has nearly used up the speed. The direction is
            // the wing axis turned a quarter in the horizontal plane: (1, 0, 0) gives (0, 0, -1).
            if (s.indicatedAirspeed < 1.2f * s.stallSpeed) {
                // The way back from the wing axis.
                turnDirection = VECTOR3{wingDirection.z, 0.0f, -wingDirection.x};
                if (form_.throttleInTurn)
                    plane.FilterPitchInput(-0.01f);
                phase = 5 + shift;
            }
            return;
        case 5:
            plane.HammerheadTurn(turnDirection);
            // Forms with throttleInTurn reduce power once the nose has dropped this far, and both
            // exits below restore it to 1.
            if (form_.throttleInTurn && s.nose.y < 0.6f)
                plane.SetThrottle(0.6f);
            // Speed already regained skips the held dive. The wing axis is then not reversed,
            // which does no harm because the later steps no longer read it.
            if (fast) {
                plane.ResetUnheldInputs();
                if (form_.throttleInTurn)
                    plane.SetThrottle(1.0f);
                phase = 7 + shift;
            } else if (s.pitch < -1.4835298f) {
                // The plane has swung round to point down, so its wing axis now runs the other way
                // and HoldVerticalDive needs it reversed.
                wingDirection = VECTOR3{-wingDirection.x, 0.0f, -wingDirection.z};
                if (form_.throttleInTurn)
                    plane.SetThrottle(1.0f);
                phase = 6 + shift;
            }
            return;
        case 6:
            plane.HoldVerticalDive(wingDirection);
            if (fast)
                phase = 7 + shift;
            return;
        case 7:
            // The pull stays at 80 percent of the load limit, leaving a margin.
            plane.PullToLoad(0.8f * s.loadLimit, true);
            plane.FilterRollInput(0.0f);
            plane.AutoRudder();
            if (s.pitch > kHammerPullOutFrom) {
                // Added once, on leaving the pull-out, because the next step is the first after
                // the turn to steer by this heading.
                exitHeading = Keep360(exitHeading + form_.pullOutTurn);
                phase = 8 + shift;
            }
            return;
        case 8: {
            // The turn ends on the heading error itself, not on the cut
            // error the bank command uses.
            const float error = HeadingError(exitHeading, s);
            // std::clamp needs a limit that is not negative. With a limit of 15 degrees and a gain
            // of 2.5 the bank command stays within 37.5.
            const float e = std::clamp(error, -form_.headingLimit, form_.headingLimit);
            plane.AutoRoll(form_.bankGain * e);
            plane.SteerPitch(0.0f);
            plane.AutoSteer(exitHeading, 0.0f);
            if (std::fabs(error) < (classic ? form_.classicHeadingExit : form_.headingExit))
                phase = 9 + shift;
            return;
        }
        default: {
            plane.AutoBank(0.0f);
            plane.SteerPitch(0.0f);
            plane.AutoRudder();
            // Classic wants bank and pitch within 3 degrees and little rotation; otherwise 7
            // degrees of bank and 8 of pitch will do.
            const bool level = classic ? std::fabs(s.bank) < 0.05235988f &&
                                             std::fabs(s.pitch) < 0.05235988f && s.rotationRate < 0.15f
                                       : std::fabs(s.bank) < 0.12217305f && std::fabs(s.pitch) < 0.13962634f;
            if (level)
                phase = -1;
            return;
        }
    }
}

}  // namespace PILOTS
