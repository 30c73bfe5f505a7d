// The loop and the Immelmann turn.

#include <algorithm>
#include <cmath>

#include "pilots/figure_controls.h"
#include "pilots/pilot_numerics.h"
#include "pilots/vertical_aerobatics.h"

namespace PILOTS {

namespace {

// Flies the loop and the Immelmann as phase machines: a Tick sets the controls of the present
// phase and moves on when its exit test holds, and a finished figure sets phase to -1 so that the
// next Tick resets the manoeuvre. Begin tests pilot and speed again, asking for a little less
// speed than the checks that run before the manoeuvre is created. It also stores the entry heading
// that later phases steer by.
std::int32_t CheckLoop(const PILOT_PLANE_STATE& s) {
    if (s.pilotState > 3)
        return kMnvrUnqualified;
    if (2.8f * s.stallSpeed > s.indicatedAirspeed)
        return kMnvrTooSlow;
    return kMnvrStarted;
}

// With a stall speed of 100 this asks for 320, while PM_IMMELMAN::Begin accepts 300.
std::int32_t CheckImmelman(const PILOT_PLANE_STATE& s) {
    if (s.pilotState > 2)
        return kMnvrUnqualified;
    if (3.2f * s.stallSpeed > s.indicatedAirspeed)
        return kMnvrTooSlow;
    return kMnvrStarted;
}

PLNMNVR* MakeLoop(const MNVR_PARAMS& p) {
    return new PM_LOOP(p.Has(MNVR_PARAMS::kClassic));
}

PLNMNVR* MakeImmelman(const MNVR_PARAMS& p) {
    return new PM_IMMELMAN(p.Has(MNVR_PARAMS::kClassic));
}

// The classic entry's pitch: a little below the horizon, lower the further
// the speed lies from the reference speed.
float EntryPitch(const PILOT_PLANE_STATE& s, float degrees, float gain, float ratio) {
    // At 1.2 times the reference speed, 2 degrees, gain 0.4 and ratio 1 give -2 degrees less 0.08
    // rad, about -6.6 degrees.
    return -Deg(degrees) - gain * std::fabs(s.trueAirspeed / s.referenceSpeed - ratio);
}

// The loop's entry set-up: full power, clean.
void SetUpForLoop(PILOT_PLANE& plane) {
    plane.SetFullThrottle();
    plane.SetFlapStage(0);
    plane.RetractGear();
}

// Pitching through the vertical while the wings come level or inverted level.
void Pull(PILOT_PLANE& plane, float loopDegrees, float rateDegrees) {
    // The first angle counts along the circle, not from the horizon: 90 is straight up, 180
    // inverted level, 270 straight down.
    plane.PitchThroughVertical(Deg(loopDegrees), Deg(rateDegrees));
    plane.RollToNearestLevel();
    plane.AutoRudder();
}

}  // namespace

const MNVRFACTORY& LoopFactory() {
    static const FIGURE_FACTORY factory("loop", " - loop [classic]", CheckLoop, MakeLoop);
    return factory;
}

const MNVRFACTORY& ImmelmanFactory() {
    static const FIGURE_FACTORY factory("immelm", " - immelman [classic]", CheckImmelman, MakeImmelman);
    return factory;
}

void PM_LOOP::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || s.indicatedAirspeed < 2.6f * s.stallSpeed || s.pilotState > 3) {
        plane.ResetManeuver();
        return;
    }
    startHeading = s.heading;
    SetUpForLoop(plane);
}

void PM_LOOP::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Phase -1, set when the wings and nose are level at the end, arrives here and ends the loop
    // one Tick later.
    if (!InFlight(s) || phase < 0 || phase > 12) {
        plane.ResetManeuver();
        return;
    }
    const float absBank = std::fabs(s.bank);
    // s.pitch spans only straight down to straight up, so it can take the same value twice in a
    // circle and the phase number tells which part is flown. At 190 degrees along the loop it
    // reads -10, which belongs to phase 6; the same reading on the way out belongs to phase 11.
    switch (phase) {
        case 0:
            if (classic) {
                plane.AutoPitchAngle(EntryPitch(s, 2.0f, 0.4f, 1.0f));
                plane.AutoRoll(0.0f);
                plane.AutoRudder();
                if (absBank < Deg(3) && s.trueAirspeed > s.referenceSpeed && s.rotationRate < 0.1f)
                    phase = 1;
            } else {
                const float drop = s.trueAirspeed < 0.8f * s.referenceSpeed ? 15.0f : 5.0f;
                // The nose comes down in steps: from 20 degrees with a drop of 15 the target is 5,
                // from level it is -15, and it goes no lower.
                plane.AutoPitchAngle(std::max(s.pitch - Deg(drop), -Deg(drop)));
                plane.AutoRoll(-0.5f * s.bank);
                plane.YawToHeading(startHeading);
                if (s.trueAirspeed > 1.1f * s.referenceSpeed && absBank < Deg(7))
                    phase = 1;
            }
            return;
        case 1:
            Pull(plane, 90, 15);
            if (s.pitch > Deg(60))
                phase = 2;
            return;
        case 2:
            Pull(plane, 120, 10);
            if (s.pitch > Deg(85))
                phase = 3;
            return;
        case 3:
            Pull(plane, classic ? 170.0f : 180.0f, classic ? 5.0f : 8.0f);
            if (s.pitch < Deg(10)) {
                // This takes 0.1 off the pitch input once, as the next Tick is already in phase 4.
                if (classic)
                    plane.FilterPitchInput(s.pitchInput - 0.1f);
                phase = 4;
            }
            return;
        case 4:
            Pull(plane, 200, classic ? 3.0f : 6.0f);
            if (s.pitch < Deg(5))
                phase = 5;
            return;
        case 5:
            Pull(plane, 240, classic ? 3.0f : 6.0f);
            if (s.pitch < -Deg(5))
                phase = 6;
            return;
        case 6:
            Pull(plane, 270, classic ? 6.0f : 8.0f);
            if (s.pitch < -Deg(15))
                phase = 7;
            return;
        case 7:
            Pull(plane, 320, 8);
            if (s.pitch < -Deg(45))
                phase = 8;
            return;
        case 8:
            Pull(plane, 340, 10);
            if (s.pitch < -Deg(85))
                phase = 9;
            return;
        case 9:
            Pull(plane, 360, 12);
            if (s.pitch > -Deg(85))
                phase = 10;
            return;
        case 10:
            Pull(plane, 0, 9);
            if (s.pitch > -Deg(45))
                phase = 11;
            return;
        case 11:
            plane.PitchThroughVertical(0.0f, Deg(10));
            // From here the heading is corrected by bank, so Pull with its roll to level is not
            // used. An error of 3 degrees asks for 7.5 of bank, and the limit of 5 holds it to
            // 12.5.
            plane.AutoBank(2.5f * Clamp(HeadingError(startHeading, s), -Deg(5), Deg(5)));
            plane.AutoSteer(startHeading, 0.0f);
            if (s.pitch > -Deg(8))
                phase = 12;
            return;
        // The guard at the top lets nothing but phase 12 arrive here.
        default: {
            plane.RollToBankAtRate(0.0f, 0.0f);
            plane.AutoPitchAngle(-Deg(1));
            plane.AutoRudder();
            const float absPitch = std::fabs(s.pitch);
            const bool level = classic ? absBank < Deg(3) && absPitch < Deg(3) && s.rotationRate < 0.16f
                                       : absBank < Deg(4) && absPitch < Deg(4);
            if (level)
                phase = -1;
            return;
        }
    }
}

void PM_IMMELMAN::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || s.indicatedAirspeed < 3.0f * s.stallSpeed || s.pilotState > 2) {
        plane.ResetManeuver();
        return;
    }
    keepHeading = s.heading;
    SetUpForLoop(plane);
}

void PM_IMMELMAN::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || phase < 0 || phase > 6) {
        plane.ResetManeuver();
        return;
    }
    const float absBank = std::fabs(s.bank), absPitch = std::fabs(s.pitch);
    switch (phase) {
        case 0:
            plane.AutoRoll(0.0f);
            if (classic) {
                plane.AutoPitchAngle(EntryPitch(s, 2.0f, 0.4f, 1.0f));
                plane.AutoRudder();
                // With stall speed 100 and reference speed 180 the larger bound counts, 230 and
                // not 216.
                if (s.trueAirspeed > std::max(2.3f * s.stallSpeed, 1.2f * s.referenceSpeed) &&
                    absBank < Deg(3) && s.rotationRate < 0.1f) {
                    // The classic run-in does not steer by a heading, so the one stored in Begin
                    // is replaced just before the pull.
                    keepHeading = s.heading;
                    phase = 1;
                }
            } else {
                plane.PitchToAngleFine(-Deg(10));
                plane.AutoRudder();
                if (s.trueAirspeed > s.referenceSpeed && absBank < Deg(5))
                    phase = 1;
            }
            return;
        case 1:
            // Pull is not used here because the non-classic form steers by keepHeading instead of
            // calling AutoRudder.
            plane.PitchThroughVertical(Deg(90), Deg(15));
            plane.RollToNearestLevel();
            if (classic)
                plane.AutoRudder();
            else
                plane.AutoSteer(keepHeading, 0.0f);
            if (absPitch > Deg(30))
                phase = 2;
            return;
        case 2:
            Pull(plane, 120, 14);
            if (absPitch > Deg(50))
                phase = 3;
            return;
        case 3:
            Pull(plane, 160, 12);
            // Phase 3 starts above 50 degrees, so falling below 10 means the plane has come over
            // the top and flies inverted.
            if (absPitch < Deg(10)) {
                if (classic)
                    plane.FilterPitchInput(s.pitchInput - 0.1f);
                // The classic form first stops the pitching in phase 4; the other rolls out at
                // once.
                phase = classic ? 4 : 5;
            }
            return;
        case 4:
            plane.AutoPitchAngle(Deg(8));
            plane.FilterRollInput(0.0f);
            if (std::fabs(s.pitchRate) < 0.05f)
                phase = 5;
            return;
        case 5:
            plane.AutoBank(0.0f);
            plane.AutoSteer(keepHeading, 0.0f);
            plane.AutoPitchAngle(Deg(classic ? 8.0f : 5.0f));
            // Bank and pitch share one allowance: in the classic form 7 and 8 degrees pass, 10 and
            // 8 do not. Starting inverted, the bank keeps the sum large until most of the roll is
            // done.
            if (absBank + absPitch < Deg(classic ? 16.0f : 45.0f))
                phase = 6;
            return;
        default:
            if (classic) {
                plane.AutoPitchAngle(Deg(4));
                plane.AutoBank(0.0f);
                plane.AutoSteer(keepHeading, 0.0f);
                if (absBank < Deg(3) && s.rotationRate < 0.2f)
                    phase = -1;
            } else {
                plane.AutoRoll(-0.25f * s.bank);
                plane.PitchToAngleFine(0.0f);
                plane.AutoSteer(keepHeading, 0.0f);
                // The non-classic form may end with nearly 35 degrees of bank left.
                if (absBank < Deg(35))
                    phase = -1;
            }
            return;
    }
}

}  // namespace PILOTS
