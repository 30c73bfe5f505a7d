// The turn-over and the climb-over.

#include <algorithm>
#include <cmath>

#include "pilots/figure_controls.h"
#include "pilots/pilot_numerics.h"
#include "pilots/vertical_aerobatics.h"

namespace PILOTS {

namespace {

// The height asked for grows with the state number: 800 m for state 0, 1000 m for state 2. The
// figure starts slow because it pulls down from inverted flight and gains speed on the way. Begin
// tests the speed again with a limit of 2.6.
std::int32_t CheckTurnover(const PILOT_PLANE_STATE& s) {
    if (s.pilotState > 2)
        return kMnvrUnqualified;
    if (2.7f * s.stallSpeed < s.indicatedAirspeed)
        return kMnvrTooFast;
    if (static_cast<float>(s.pilotState + 8) * 100.0f > s.heightAboveGround)
        return kMnvrTooLow;
    return kMnvrStarted;
}

std::int32_t CheckClimbover(const PILOT_PLANE_STATE& s) {
    if (s.pilotState > 2)
        return kMnvrUnqualified;
    if (2.5f * s.stallSpeed > s.indicatedAirspeed)
        return kMnvrTooSlow;
    return kMnvrStarted;
}

PLNMNVR* MakeTurnover(const MNVR_PARAMS& p) {
    return new PM_TURNOVER(p.Has(MNVR_PARAMS::kClassic));
}

PLNMNVR* MakeClimbover(const MNVR_PARAMS& p) {
    return new PM_CLIMBOVER(p.Has(MNVR_PARAMS::kClassic));
}

// Settle runs frame after frame, so the command is given just when the lever is not already at
// exactly this value.
void SetThrottleOnce(PILOT_PLANE& plane, float value) {
    if (plane.Throttle() != value)
        plane.SetThrottle(value);
}

// Callers raise the goal from 270 to 360 degrees phase by phase and then pass 0, so that it stays
// ahead of the nose while the plane comes down through the vertical.
void Pull(PILOT_PLANE& plane, float loopDegrees, float rateDegrees) {
    plane.PitchThroughVertical(Deg(loopDegrees), Deg(rateDegrees));
    plane.RollToNearestLevel();
    plane.AutoRudder();
}

// Forward stick when the stall warning sounds in the pull over the top.
void PushOnStallWarning(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.stallWarning1)
        plane.FilterPitchInput(s.pitchInput - 25.0f);
}

}  // namespace

const MNVRFACTORY& TurnoverFactory() {
    static const FIGURE_FACTORY factory("tover", " - turnover [classic]", CheckTurnover, MakeTurnover);
    return factory;
}

const MNVRFACTORY& ClimboverFactory() {
    static const FIGURE_FACTORY factory("cover", " - climbover [classic]", CheckClimbover, MakeClimbover);
    return factory;
}

// Lower edge of the entry speed band, whose upper edge is 1.5 times as high. With reference 100
// and stall 30 the floor is 42 and the band runs from 42 to 63. Begin and Settle must share it, or
// the throttle would aim at a speed that Settle rejects.
float PM_TURNOVER::BandFloor(const PILOT_PLANE_STATE& s) {
    return std::max(0.4f * s.referenceSpeed, 1.4f * s.stallSpeed);
}

void PM_TURNOVER::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || s.indicatedAirspeed > 2.6f * s.stallSpeed || s.pilotState > 2) {
        plane.ResetManeuver();
        return;
    }
    const float m = BandFloor(s);
    if (s.indicatedAirspeed > 1.5f * m)
        plane.SetThrottle(0.25f);
    else if (s.indicatedAirspeed >= s.controlSurfaceAirspeed)
        plane.SetThrottle(0.5f);
    else
        plane.SetThrottle(1.0f);
    // A bank beyond 2 degrees decides the side, so the half roll continues the way the plane
    // already leans. The value must stay 1 or -1, because later phases multiply it by pi to get
    // the inverted bank and pass it as roll input.
    if (s.bank < -Deg(2))
        rollDirection = -1.0f;
    else if (s.bank > Deg(2))
        rollDirection = 1.0f;
    else
        rollDirection = TorqueRollDirection(s);
    // A half roll and a pull down through the vertical reverse the course. The exit heading is
    // fixed here, before the figure disturbs the heading.
    exitHeading = s.heading + kPi;
    finalPitch = 0.0f;
    plane.SetFlapStage(0);
    plane.RetractGear();
    plane.RetractDiveBrakes();
}

// Returns true when the half roll may begin. The plain form needs just a bank of 45 degrees or
// less; the classic form waits for level, steady flight inside the speed band and works the
// throttle toward it.
bool PM_TURNOVER::Settle(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    plane.AutoBank(0.0f);
    plane.AutoPitchAngle(Deg(2));
    plane.AutoRudder();
    if (std::fabs(s.bank) > Deg(45))
        return false;
    if (!classic)
        return true;
    const float m = BandFloor(s), v = s.indicatedAirspeed;
    if (std::fabs(s.bank) < Deg(3) && std::fabs(s.pitch) < Deg(3) && m < v && v < 1.5f * m &&
        s.rotationRate < 0.1f)
        return true;
    SetThrottleOnce(plane, v > 1.5f * m ? 0.25f : (v > m ? 0.5f : 1.0f));
    return false;
}

// Phase 2: inverted, the nose held on the horizon, the pull softened near
// the stall and the load limits.
void PM_TURNOVER::PullInverted(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float d = rollDirection;
    plane.AutoRudder();
    plane.AutoBank(d * kPi);
    // A nose far above the horizon is first brought back to it. One already 45 degrees below has
    // begun the dive, so phase 3 is skipped and the pull of phase 4 starts at once.
    if (s.pitch > Deg(45)) {
        plane.AutoPitchAngle(0.0f);
    } else if (s.pitch < -Deg(45)) {
        phase = 4;
        return;
    } else {
        // The correction is added to the present stick input, so it builds up over the frames; the
        // clamp stops it at half travel.
        float input =
            Clamp(s.pitchInput - ((0.001f * s.verticalSpeed + s.pitch) * InverseCosBank(s.bank) * 0.008f +
                                  0.03f * s.pitchRate),
                  -0.5f, 0.5f);
        // The first matching case alone applies. The load test multiplies by 1.1 so that it acts
        // early, from about 91 percent of either limit.
        if (s.stallWarning1 || s.rollDamping)
            input *= 0.85f;
        else if (s.stallWarning2)
            input *= 0.95f;
        else if (1.1f * s.loadValue > s.loadLimit || 1.1f * s.loadValue < s.negativeLoadLimit)
            input *= 0.75f;
        plane.FilterPitchInput(input);
    }
    if (InvertedBankError(s, d) < Deg(classic ? 5.0f : 10.0f))
        phase = 3;
}

void PM_TURNOVER::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // A phase of -1 marks the figure as finished: the Tick that sets it still returns normally,
    // and the next one lands here and releases the plane.
    if (!InFlight(s) || phase < 0 || phase > 10) {
        plane.ResetManeuver();
        return;
    }
    const float d = rollDirection, inverted = d * kPi, absBank = std::fabs(s.bank);
    switch (phase) {
        case 0:
            if (Settle(plane)) {
                plane.SetThrottle(0.75f);
                plane.FilterRollInput(d);
                phase = 1;
            }
            return;
        case 1:
            HoldHalfRollLine(plane, 0.0f);
            // Full roll input carries the plane to within 45 degrees of inverted, where the bank
            // hold takes over. At 20 degrees a slight opposite input checks the roll before phase
            // 2.
            if (InvertedBankError(s, d) < Deg(45))
                plane.AutoBank(inverted);
            else
                plane.FilterRollInput(d);
            if (InvertedBankError(s, d) < Deg(20)) {
                plane.FilterRollInput(-0.1f * d);
                phase = 2;
            }
            return;
        case 2:
            PullInverted(plane);
            return;
        case 3:
            plane.AutoRoll(inverted);
            plane.AutoPitchAngle(0.0f);
            plane.DampYaw();
            // Less than 90 degrees of bank means the plane has fallen out of inverted flight, and
            // pulling now would not lead down. The phase is set before the recovery starts, so a
            // further Tick of this figure would end it.
            if (absBank < Deg(90)) {
                phase = -1;
                StartRecovery(plane);
                return;
            }
            if (InvertedBankError(s, d) < Deg(classic ? 3.0f : 5.0f))
                phase = 4;
            return;
        case 4:
            Pull(plane, 270, classic ? 6.0f : 8.0f);
            if (absBank < Deg(100)) {
                phase = -1;
                StartRecovery(plane);
                return;
            }
            if (s.pitch < -Deg(10))
                phase = 5;
            return;
        case 5:
            Pull(plane, 320, 8);
            if (s.pitch < -Deg(45))
                phase = 6;
            return;
        case 6:
            Pull(plane, 340, 10);
            // The second test catches a plane that has passed the vertical without a frame steeper
            // than 85 degrees: its up axis already points upward again.
            if (s.pitch < -Deg(85) || s.up.y > 0.1f)
                phase = 7;
            return;
        case 7:
            Pull(plane, 360, 12);
            // The same 85 degrees, now crossed from below, show that the nose is rising out of the
            // dive.
            if (s.pitch > -Deg(85)) {
                plane.SetThrottle(1.0f);
                phase = 8;
            }
            return;
        case 8:
            Pull(plane, 0, 9);
            if (s.pitch > -Deg(45))
                phase = 9;
            return;
        case 9:
            plane.PitchThroughVertical(0.0f, Deg(10));
            // Small heading errors are corrected with bank during the pull-out; 4 degrees of error
            // already reach the limit of 10 degrees.
            plane.AutoBank(Clamp(2.5f * HeadingError(exitHeading, s), -Deg(10), Deg(10)));
            plane.AutoSteer(exitHeading, 0.0f);
            if (s.pitch > -Deg(8))
                phase = 10;
            return;
        default: {
            plane.AutoRoll(0.0f);
            const float pitchError = std::fabs(s.pitch - finalPitch);
            if (classic)
                plane.AutoPitchAngle(finalPitch);
            else
                plane.AutoPitchRate(Deg(30), finalPitch);
            plane.AutoSteer(exitHeading, 0.0f);
            // The classic form must be settled on all three counts. The plain form adds both
            // errors, so 20 degrees of pitch and 20 of bank still pass.
            const bool done = classic ? pitchError < Deg(3) && absBank < Deg(5) && s.rotationRate < 0.2f
                                      : pitchError + absBank < Deg(45);
            if (done)
                phase = -1;
            return;
        }
    }
}

void PM_CLIMBOVER::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || s.indicatedAirspeed < 2.3f * s.stallSpeed || s.pilotState > 2) {
        plane.ResetManeuver();
        return;
    }
    plane.SetFullThrottle();
    plane.SetFlapStage(0);
    plane.RetractGear();
    plane.RetractDiveBrakes();
    rollDirection = TorqueRollDirection(s);
}

// Phase 2's exit: the climb line reached, or the speed running out.
bool PM_CLIMBOVER::ClimbReached(const PILOT_PLANE_STATE& s) const {
    // Too little speed ends the climb even off the line, below 1.8 times the stall speed. On the
    // line the plain form is content, while the classic form waits for a closer line and for the
    // speed to fall. With stall 40 and reference 150 that speed is max(88, 90) = 90, and below 76
    // it goes on regardless.
    const float v = s.indicatedAirspeed, vs = s.stallSpeed;
    const bool onLine = s.pitch > Deg(41) && s.pitch < Deg(49) && std::fabs(s.bank) < Deg(7);
    if (!onLine && !(1.8f * vs > v))
        return false;
    if (!classic || v < 1.9f * vs)
        return true;
    return s.pitch > Deg(43) && s.pitch < Deg(47) && std::fabs(s.bank) < Deg(4) &&
           v < std::max(2.2f * vs, 0.6f * s.referenceSpeed);
}

void PM_CLIMBOVER::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || phase < 0 || phase > 7) {
        plane.ResetManeuver();
        return;
    }
    const float d = rollDirection, absBank = std::fabs(s.bank);
    const float v = s.indicatedAirspeed, vs = s.stallSpeed;
    switch (phase) {
        case 0:
            if (classic) {
                plane.AutoRudder();
                // The dive steepens with the distance from the reference speed: at 80 percent of
                // it the extra is 0.08 radian, so the nose goes about 6.6 degrees down.
                plane.AutoPitchAngle(-Deg(2) - 0.4f * std::fabs(s.trueAirspeed / s.referenceSpeed - 1.0f));
                plane.AutoBank(0.0f);
                if (s.trueAirspeed > std::max(2.3f * vs, 0.9f * s.referenceSpeed) && absBank < Deg(3) &&
                    s.rotationRate < 0.1f)
                    phase = 1;
            } else {
                plane.DampYaw();
                plane.AutoPitchAngle(std::max(s.pitch - Deg(10), -Deg(15)));
                plane.AutoRoll(0.5f * s.bank);
                if (s.trueAirspeed > std::max(2.1f * vs, 0.8f * s.referenceSpeed)) {
                    // A negative bank overrides the direction chosen in Begin; otherwise that
                    // choice stands.
                    if (s.bank < 0.0f)
                        rollDirection = -1.0f;
                    phase = 1;
                }
            }
            return;
        case 1:
            plane.DampYaw();
            plane.PitchThroughVertical(Deg(50), Deg(15));
            if (classic)
                plane.RollToNearestLevel();
            else if (absBank < Deg(15))
                plane.AutoRoll(s.bank + Deg(15) * d);
            else
                plane.AutoRoll(s.bank - Deg(5) * d);
            if (1.3f * vs > v) {
                phase = -1;
                StartRecovery(plane);
                return;
            }
            if (s.stallWarning1)
                plane.FilterPitchInput(s.pitchInput - 0.025f);
            if (s.pitch > Deg(30)) {
                // The pull is cut to a tenth before phase 2 takes over the 45 degree line, since
                // the nose is still rising at this point.
                plane.FilterPitchInput(0.1f * plane.State().pitchInput);
                phase = 2;
            }
            return;
        case 2:
            plane.AutoRudder();
            plane.AutoPitchAngle(Deg(45) - 0.5f * s.pitchOffset);
            plane.AutoRoll(0.0f);
            if (ClimbReached(s)) {
                plane.FilterRollInput(d);
                phase = 3;
            }
            return;
        case 3: {
            // The nose exactly on the classic flag's value is a case steady
            // flight never meets; it only stiffens the pitch hold.
            const float k = s.nose.y == (classic ? 1.0f : 0.0f) ? 0.85f : 0.7f;
            HoldHalfRollLine(plane, k);
            plane.AutoBank(d * kPi);
            if (1.2f * vs > v) {
                phase = -1;
                StartRecovery(plane);
                return;
            }
            // At 150 degrees the roll is checked with a slight opposite input. The classic form
            // then holds the inverted climb in phase 4 until it has slowed; the plain form goes
            // straight over the top.
            if (absBank > Deg(150)) {
                plane.FilterRollInput(-0.1f * d);
                phase = classic ? 4 : 5;
            }
            return;
        }
        case 4:
            plane.AutoRudder();
            plane.AutoPitchAngle(Deg(43) - 0.5f * s.pitchOffset);
            plane.AutoRoll(d * kPi);
            // Tested before the normal exit at 1.7 times the stall speed, because a plane this
            // slow would satisfy that one too.
            if (1.3f * vs > v) {
                phase = -1;
                StartRecovery(plane);
                return;
            }
            if (v < 1.7f * vs)
                phase = 5;
            return;
        case 5:
            plane.AutoRudder();
            plane.AutoPitchRate(Deg(classic ? 15.0f : 30.0f), s.pitch);
            plane.AutoRoll(d * kPi);
            PushOnStallWarning(plane);
            // Phase 5 holds the inverted bank until the plane is past 90 degrees toward upright;
            // only then does phase 6 level the wings, by the shorter way.
            if (absBank < Deg(90))
                phase = 6;
            return;
        case 6:
            plane.AutoRudder();
            plane.AutoPitchRate(Deg(30), s.pitch);
            plane.AutoBank(0.0f);
            PushOnStallWarning(plane);
            if (absBank < Deg(25))
                phase = 7;
            return;
        default: {
            plane.DampYaw();
            plane.AutoPitchAngle(-0.5f * s.pitch);
            plane.AutoBank(-0.1f * s.bank);
            const float absPitch = std::fabs(s.pitch);
            const bool loose = !classic && absBank < Deg(25) && absPitch < Deg(15) && s.rotationRate < 0.15f;
            // The plain form may leave at up to 25 degrees of bank and 15 of pitch if it hardly
            // rotates. Within 5 degrees on both, either form is done whatever its rotation.
            if (loose || (absBank < Deg(5) && absPitch < Deg(5))) {
                plane.SetThrottle(0.75f);
                phase = -1;
            }
            return;
        }
    }
}

}  // namespace PILOTS
