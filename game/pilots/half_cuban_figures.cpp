// The half Cuban eight and its downward form.

#include <algorithm>
#include <cmath>

#include "pilots/figure_controls.h"
#include "pilots/pilot_numerics.h"
#include "pilots/vertical_aerobatics.h"

namespace PILOTS {

namespace {

// Two looping figures that reverse the heading are flown here, one pulling up first and rolling
// upright in the descent, the other rolling inverted first and looping up out of a dive. Both keep
// their place in phase and split the work: Tick flies the early phases and passes the later ones
// to Descend or Climb. The entry heading is stored in Begin and turned by 180 degrees once on the
// way, and one counter times the straight lines. A finished or broken figure has phase -1, which
// Tick turns into ResetManeuver.
std::int32_t CheckHalfCuban(const PILOT_PLANE_STATE& s) {
    if (s.pilotState > 2)
        return kMnvrUnqualified;
    if (2.5f * s.stallSpeed > s.indicatedAirspeed)
        return kMnvrTooSlow;
    return kMnvrStarted;
}

// The limits tighten with pilotState: 400, 450 and 500 above ground for 0, 1 and 2. Begin accepts
// 50 less and a slightly higher speed, so small changes after the check do not cancel the figure.
std::int32_t CheckHalfCubanDown(const PILOT_PLANE_STATE& s) {
    if (s.pilotState > 2)
        return kMnvrUnqualified;
    if (2.7f * s.stallSpeed < s.indicatedAirspeed)
        return kMnvrTooFast;
    if (static_cast<float>(s.pilotState) * 50.0f + 400.0f > s.heightAboveGround)
        return kMnvrTooLow;
    return kMnvrStarted;
}

PLNMNVR* MakeHalfCuban(const MNVR_PARAMS& p) {
    return new PM_HALFCUBAN(p.Has(MNVR_PARAMS::kClassic));
}

PLNMNVR* MakeHalfCubanDown(const MNVR_PARAMS& p) {
    return new PM_HALFCUBAN_DOWN(p.Has(MNVR_PARAMS::kClassic));
}

// One stage of the upper loop. The angle runs on past the vertical, so 140 means 50 degrees beyond
// it, and callers step it up as the nose comes round.
void Pull(PILOT_PLANE& plane, float loopDegrees, float rateDegrees) {
    plane.PitchThroughVertical(Deg(loopDegrees), Deg(rateDegrees));
    plane.RollToNearestLevel();
    plane.AutoRudder();
}

}  // namespace

const MNVRFACTORY& HalfCubanFactory() {
    static const FIGURE_FACTORY factory("hcuban", " - halfcuban [classic]", CheckHalfCuban, MakeHalfCuban);
    return factory;
}

const MNVRFACTORY& HalfCubanDownFactory() {
    static const FIGURE_FACTORY factory("hcubandn", " - halfcubandown [classic]", CheckHalfCubanDown,
                                        MakeHalfCubanDown);
    return factory;
}

void PM_HALFCUBAN::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // A little below the 2.5 of the check, to tolerate speed lost before the start.
    if (!InFlight(s) || s.indicatedAirspeed < 2.4f * s.stallSpeed || s.pilotState > 2) {
        plane.ResetManeuver();
        return;
    }
    if (s.indicatedAirspeed >= 0.8f * s.referenceSpeed)
        plane.SetThrottle(1.0f);
    else
        plane.SetFullThrottle();
    plane.SetFlapStage(0);
    plane.RetractGear();
    // The pull-up steers by this entry heading; Descend later reverses it for the way out.
    keepHeading = s.heading;
    rollDirection = TorqueRollDirection(s);
    counter = 0;
}

void PM_HALFCUBAN::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || phase < 0 || phase > 11) {
        plane.ResetManeuver();
        return;
    }
    const float absBank = std::fabs(s.bank);
    // Over the top already in the climb: on to the inverted descent.
    const bool inverted = absBank > Deg(90);
    switch (phase) {
        case 0:
            // The dive steepens with the distance from 1.05 reference speeds. At 0.85 the extra is
            // 0.25 * 0.2 = 0.05 radian, about 2.9 degrees on top of the 2 or 5.
            plane.AutoPitchAngle(-Deg(classic ? 2.0f : 5.0f) -
                                 0.25f * std::fabs(s.trueAirspeed / s.referenceSpeed - 1.05f));
            plane.AutoBank(0.0f);
            plane.AutoRudder();
            // Wings must be close to level before the pull, since any bank left here would tilt
            // the plane of the loop.
            if (s.trueAirspeed > std::max(2.4f * s.stallSpeed, s.referenceSpeed) &&
                absBank < Deg(classic ? 3.0f : 8.0f) && (!classic || s.rotationRate < 0.1f))
                phase = 1;
            return;
        case 1:
            plane.PitchThroughVertical(Deg(90), Deg(16));
            plane.AutoBank(0.0f);
            plane.AutoSteer(keepHeading, 0.0f);
            // Bank past 90 degrees outranks the pitch test here and in the next two phases, so a
            // plane already on its back goes straight to phase 5.
            phase = inverted ? 5 : (s.pitch > Deg(30) ? 2 : 1);
            return;
        case 2:
            Pull(plane, 110, 13);
            phase = inverted ? 5 : (s.pitch > Deg(60) ? 3 : 2);
            return;
        case 3:
            Pull(plane, 140, 12);
            // Pitch peaks at 90 and falls again beyond the vertical, so here a small pitch means
            // progress: 135 degrees round the loop reads as 45.
            phase = inverted ? 5 : (s.pitch < Deg(45) ? 4 : 3);
            return;
        case 4:
            Pull(plane, 180, classic ? 6.0f : 9.0f);
            // Upright at this point means the loop has failed. The phase is closed before
            // StartRecovery, and the return keeps later commands of this tick from interfering.
            if (absBank < Deg(90)) {
                phase = -1;
                StartRecovery(plane);
                return;
            }
            // Near the top the roll input is centred, and the classic form also eases the pull,
            // before the inverted part starts.
            if (s.pitch < Deg(15)) {
                plane.FilterRollInput(0.0f);
                if (classic)
                    plane.FilterPitchInput(s.pitchInput - 0.1f);
                phase = 5;
            }
            return;
        default:
            Descend(plane);
            return;
    }
}

void PM_HALFCUBAN::Descend(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float d = rollDirection, absBank = std::fabs(s.bank);
    switch (phase) {
        case 5:
            // 200 degrees is 20 past inverted level, which carries the nose through the -15 that
            // ends this phase.
            plane.PitchThroughVertical(Deg(200), Deg(classic ? 6.0f : 8.0f));
            plane.AutoRudder();
            if (absBank < Deg(90)) {
                phase = -1;
                StartRecovery(plane);
                return;
            }
            if (s.pitch < -Deg(15))
                phase = 6;
            return;
        case 6:
            plane.AutoPitchRate(Deg(15), -Deg(50));
            plane.AutoRudder();
            if (absBank < Deg(90)) {
                phase = -1;
                StartRecovery(plane);
                return;
            }
            // The classic form also waits for 1.5 stall speeds, so that it has control for the
            // roll that follows the inverted line.
            if (s.pitch < -Deg(40) && (!classic || s.indicatedAirspeed > 1.5f * s.stallSpeed)) {
                plane.ResetUnheldInputs();
                counter = 0;
                phase = 7;
            }
            return;
        case 7:
            // The inverted descent lasts a number of frames, whatever the frame rate.
            plane.AutoPitchAngle(-Deg(45));
            plane.AutoRudder();
            plane.AutoRoll(kPi);
            ++counter;
            // Counted before the test, so the line lasts 16 ticks in the classic form and 6 in the
            // plain one.
            if (counter > (classic ? 15 : 5)) {
                plane.ResetUnheldInputs();
                plane.FilterRollInput(d);
                counter = 0;
                phase = 8;
            }
            return;
        case 8:
            plane.AutoBank(0.0f);
            if (absBank < Deg(15)) {
                // The half loop has left the plane flying the opposite way, so an entry heading of
                // 90 becomes 270. It must happen once, which the phase change below ensures.
                keepHeading = Keep360(keepHeading + kPi);
                counter = 0;
                // A small opposite input checks the roll as the wings come level.
                plane.FilterRollInput(-0.1f * d);
                phase = 9;
            }
            return;
        case 9: {
            plane.AutoRoll(0.0f);
            plane.AutoPitchAngle(-Deg(45));
            plane.AutoSteer(keepHeading, 0.0f);
            ++counter;
            const float v = s.trueAirspeed;
            // Either comparison is enough, so the lower threshold counts. With stall speed 160 and
            // reference speed 400, the classic form needs 400 rather than 440, the plain one 320
            // rather than 360.
            const bool fast = v > (classic ? 1.1f * s.referenceSpeed : 2.0f * s.stallSpeed) ||
                              v > std::max(2.2f * s.stallSpeed, s.referenceSpeed) * (classic ? 1.0f : 0.9f);
            // Both the length of the line and the speed are required; a slow plane stays in the
            // dive as long as it takes.
            if (counter > (classic ? 20 : 10) && fast)
                phase = 10;
            return;
        }
        case 10:
            // Bank is 2.5 times the heading error up to 15 degrees: an error of 4 asks for 10, and
            // from 6 upward the cap holds.
            plane.AutoRoll(Clamp(2.5f * HeadingError(keepHeading, s), -Deg(15), Deg(15)));
            plane.PitchToAngleFine(0.0f);
            plane.AutoSteer(keepHeading, 0.0f);
            // The classic form goes on to a last phase that wants bank and pitch within 3 degrees;
            // the plain one finishes here.
            if (classic && absBank < Deg(10) && std::fabs(s.pitch) < Deg(15))
                phase = 11;
            else if (!classic && absBank < Deg(25) && std::fabs(s.pitch) < Deg(15))
                phase = -1;
            return;
        default:
            plane.AutoBank(0.0f);
            plane.AutoPitchAngle(0.0f);
            plane.AutoRudder();
            if (absBank < Deg(3) && std::fabs(s.pitch) < Deg(3))
                phase = -1;
            return;
    }
}

void PM_HALFCUBAN_DOWN::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || s.indicatedAirspeed > 2.8f * s.stallSpeed || s.pilotState > 2 ||
        s.heightAboveGround < static_cast<float>(s.pilotState + 7) * 50.0f) {
        plane.ResetManeuver();
        return;
    }
    // With stall speed 150 and reference speed 400 this is max(180, 160) = 180: full throttle
    // below 180, half from 300 up, and 1 in between. Less power at high speed limits the gain in
    // the dive.
    const float m = std::max(1.2f * s.stallSpeed, 0.4f * s.referenceSpeed);
    if (s.indicatedAirspeed < m)
        plane.SetFullThrottle();
    else
        plane.SetThrottle(s.indicatedAirspeed >= 0.75f * s.referenceSpeed ? 0.5f : 1.0f);
    plane.SetFlapStage(0);
    plane.RetractGear();
    keepHeading = s.heading;
    rollDirection = TorqueRollDirection(s);
    // Phase 3 counts from this zero, as none of the phases before it touches the counter.
    counter = 0;
}

void PM_HALFCUBAN_DOWN::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || phase < 0 || phase > 14) {
        plane.ResetManeuver();
        return;
    }
    const float d = rollDirection, absBank = std::fabs(s.bank);
    switch (phase) {
        case 0:
            plane.AutoBank(0.0f);
            plane.AutoPitchAngle(0.0f);
            plane.AutoSteer(keepHeading, 0.0f);
            // The half roll needs a level start, so that reaching 170 degrees of bank really means
            // inverted.
            if (absBank < Deg(classic ? 5.0f : 20.0f) && (!classic || s.rotationRate < 0.2f)) {
                plane.FilterRollInput(d);
                phase = 1;
            }
            return;
        case 1:
            plane.AutoBank(d * kPi);
            plane.FilterPitchInput(-0.03f);
            plane.AutoRudder();
            if (absBank > Deg(170))
                phase = 2;
            return;
        case 2:
            plane.AutoRoll(kPi);
            plane.AutoPitchAngle(-Deg(50));
            plane.AutoRudder();
            // Losing the inverted attitude also moves on, so this phase cannot hang waiting for
            // the nose to drop.
            if (absBank < Deg(90) || s.pitch < -Deg(40))
                phase = 3;
            return;
        case 3: {
            plane.AutoRoll(kPi);
            plane.AutoPitchAngle(-Deg(45));
            plane.AutoRudder();
            ++counter;
            const float v = s.indicatedAirspeed, vs = s.stallSpeed;
            // The classic line must also be within 3 degrees of -45 and above 1.8 stall speeds;
            // the plain form skips this.
            const bool steady = !classic || (std::fabs(s.pitch + Deg(45)) < Deg(3) && v > 1.8f * vs);
            // Reached at the earliest on tick 26 in the classic form and 16 in the plain one. The
            // counter runs on while speed is lacking, so the roll then follows as soon as the
            // speed is there.
            if (counter > (classic ? 25 : 15) && v > 1.5f * vs && steady) {
                plane.FilterRollInput(d);
                phase = 4;
            }
            return;
        }
        case 4:
            plane.AutoBank(0.0f);
            plane.AutoPitchAngle(-Deg(50));
            plane.AutoRudder();
            if (absBank < Deg(15)) {
                plane.FilterRollInput(-0.1f * d);
                // Phase 5 times its own line with the same counter, so the count left from phase 3
                // must be cleared.
                counter = 0;
                phase = 5;
            }
            return;
        case 5:
            plane.AutoRoll(0.0f);
            plane.AutoPitchAngle(-Deg(50));
            plane.AutoRudder();
            ++counter;
            // This speed has to carry the whole half loop. With stall speed 150 and reference
            // speed 400 it is max(405, 440) = 440.
            if (counter > (classic ? 25 : 15) &&
                s.trueAirspeed > std::max(2.7f * s.stallSpeed, 1.1f * s.referenceSpeed))
                phase = 6;
            return;
        default:
            Climb(plane);
            return;
    }
}

void PM_HALFCUBAN_DOWN::Climb(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float d = rollDirection, absBank = std::fabs(s.bank);
    switch (phase) {
        case 6:
            plane.PitchThroughVertical(Deg(90), Deg(16));
            plane.RollToNearestLevel();
            plane.AutoSteer(keepHeading, 0.0f);
            // Before the vertical the wings should still be near level; a bank beyond 60 degrees
            // means the climb has gone wrong.
            if (absBank > Deg(60)) {
                phase = -1;
                StartRecovery(plane);
                return;
            }
            if (s.pitch > Deg(30))
                phase = 7;
            return;
        case 7:
            Pull(plane, 100, 14);
            if (absBank > Deg(90)) {
                phase = -1;
                StartRecovery(plane);
                return;
            }
            if (s.pitch > Deg(60))
                phase = 8;
            return;
        case 8:
            Pull(plane, 140, 12);
            // No bank test here, because past the vertical a large bank is the normal reading. The
            // falling pitch shows that the nose is over the top.
            if (s.pitch < Deg(45))
                phase = 9;
            return;
        case 9:
            Pull(plane, 180, 8);
            if (absBank < Deg(90) || s.pitch < Deg(15)) {
                plane.ResetUnheldInputs();
                // The half loop has reversed the flight direction, so phase 13 must steer to the
                // opposite of the entry heading.
                keepHeading = Keep360(keepHeading + kPi);
                phase = 10;
            }
            return;
        case 10:
            plane.FilterRollInput(d);
            plane.AutoPitchAngle(Deg(10));
            plane.AutoRudder();
            // The roll upright is split by bank: from 180 to 125 with the nose held at 10 degrees,
            // then HoldHalfRollLine down to 45, then levelling.
            if (absBank < Deg(125))
                phase = 11;
            return;
        case 11:
            plane.FilterRollInput(d);
            HoldHalfRollLine(plane, 0.0f);
            if (absBank < Deg(45))
                phase = 12;
            return;
        case 12:
            plane.AutoBank(0.0f);
            plane.AutoPitchAngle(Deg(5));
            plane.AutoRudder();
            if (absBank < Deg(15))
                phase = 13;
            return;
        case 13:
            if (classic) {
                plane.AutoRoll(Clamp(2.2f * HeadingError(keepHeading, s), -Deg(15), Deg(15)));
                plane.AutoPitchAngle(Deg(3));
                plane.AutoSteer(keepHeading, 0.0f);
                if (absBank < Deg(10))
                    phase = 14;
            } else {
                // The plain form allows more bank, 20 degrees against 15, and ends here with
                // looser limits, while the classic form adds phase 14.
                plane.AutoBank(Clamp(2.5f * HeadingError(keepHeading, s), -Deg(20), Deg(20)));
                plane.PitchToAngleFine(Deg(5));
                plane.AutoSteer(keepHeading, 0.0f);
                if (absBank < Deg(30) && std::fabs(s.pitch) < Deg(20))
                    phase = -1;
            }
            return;
        default:
            plane.AutoBank(Deg(2));
            plane.AutoPitchAngle(0.0f);
            plane.AutoRudder();
            if (absBank < Deg(3) && std::fabs(s.pitch) < Deg(3))
                phase = -1;
            return;
    }
}

}  // namespace PILOTS
