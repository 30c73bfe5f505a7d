// The full roll and the roll through stops.

#include "pilots/rolls.h"

#include <cmath>

#include "pilots/figure_controls.h"
#include "pilots/pilot_numerics.h"

namespace PILOTS {

namespace {

// Rolls a plane about its long axis, either in one full turn or through a series of stops, by
// stepping a phase number forward as the bank angle passes set marks. A factory pairs a speed and
// pilot check with a maker; Begin then cleans up the plane and sets a deadline, and Tick runs the
// current phase. The classic form first settles level and later steers back to the starting
// heading, while the other form starts and ends with little preparation. Leaving flight or missing
// the deadline goes through GiveUp, and both rolls share EndRoll and PitchKeeper. Angles are in
// radians throughout.
std::int32_t CheckFullRoll(const PILOT_PLANE_STATE& s) {
    if (s.pilotState > 3)
        return kMnvrUnqualified;
    if (s.indicatedAirspeed > 4.5f * s.stallSpeed)
        return kMnvrTooFast;
    if (s.indicatedAirspeed < 1.3f * s.stallSpeed)
        return kMnvrTooSlow;
    return kMnvrStarted;
}

// The speed must lie between 1.4 and 4 times the stall speed, both ends allowed: 140 to 400 for a
// stall speed of 100.
std::int32_t CheckRoll(const PILOT_PLANE_STATE& s) {
    if (s.pilotState > 3)
        return kMnvrUnqualified;
    if (s.indicatedAirspeed > 4.0f * s.stallSpeed)
        return kMnvrTooFast;
    if (s.indicatedAirspeed < 1.4f * s.stallSpeed)
        return kMnvrTooSlow;
    return kMnvrStarted;
}

PLNMNVR* MakeFullRoll(const MNVR_PARAMS& p) {
    return new PM_FULL_ROLL(p.Has(MNVR_PARAMS::kRight), p.Has(MNVR_PARAMS::kClassic));
}

PLNMNVR* MakeRoll(const MNVR_PARAMS& p) {
    return new PM_ROLL(p.counts[0], p.counts[1], p.Has(MNVR_PARAMS::kRight), p.Has(MNVR_PARAMS::kClassic));
}

// Given up: far from level "recover level" takes over, else the idle pilot.
void GiveUp(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Bank and pitch are added, so bank 12 with pitch 10 already calls for recovery although
    // neither is large alone.
    if (std::fabs(s.bank) + std::fabs(s.pitch) > Deg(20))
        StartRecovery(plane);
    else
        plane.ResetManeuver();
}

// Brings an angle in radians to the nearest equal one within half a turn of zero: 270 degrees
// becomes -90. Differences of bank must pass through here, or 179 and -179 degrees would seem 358
// apart.
float Remainder360(float angle) {
    return std::remainder(angle, 6.2831855f);
}

int FittedFixes(int fixes) {
    return fixes == 0 || fixes == 2 || fixes == 3 || fixes == 4 || fixes == 8 ? fixes : 0;
}

// Keeps a count that gives a half or a whole roll and replaces others by the whole: with 4 fixes,
// 2 steps make a half roll, while 3 steps become 4. It expects fixes already passed through
// FittedFixes, so the default case means 8.
int FittedSteps(int steps, int fixes) {
    switch (fixes) {
        case 0:
            return steps == 1 || steps == 2 ? steps : 1;
        case 2:
            return steps == 1 || steps == 2 ? steps : 2;
        case 3:
            return 3;
        case 4:
            return steps == 2 || steps == 4 ? steps : 4;
        default:
            return steps == 4 || steps == 8 ? steps : 8;
    }
}

}  // namespace

const MNVRFACTORY& FullRollFactory() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const FIGURE_FACTORY factory("froll", " full roll - params[right,classic]", CheckFullRoll,
                                        MakeFullRoll);
    return factory;
}

const MNVRFACTORY& RollFactory() {
    static const FIGURE_FACTORY factory("roll", " roll - params[right,classic,fixes,steps]", CheckRoll,
                                        MakeRoll);
    return factory;
}

void EndRoll(PILOT_PLANE& plane, float throttle) {
    plane.SetThrottle(throttle);
    if (plane.State().torqueOption)
        plane.AutoTrimWhenSteady();
    else
        plane.ResetUnheldInputs();
}

float PitchKeeper(const PILOT_PLANE_STATE& s, float k, float rateShare) {
    // Multiplying by up.y turns the correction round with the plane. Level, with no vertical speed
    // or pitch rate, gives (1 - 0.1) * 0.15 = 0.135; upside down gives (-1 - 0.1) * 0.15 = -0.165,
    // a push that holds the nose up. The last term damps pitch motion.
    return (((1.0f - s.nose.y) - k * s.verticalSpeed) * s.up.y - 0.1f) * 0.15f - rateShare * s.pitchRate;
}

void PM_FULL_ROLL::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || s.pilotState > 3) {
        plane.ResetManeuver();
        return;
    }
    phase = 0;
    startHeading = s.heading;
    plane.SetFlapStage(0);
    plane.RetractGear();
    plane.RetractDiveBrakes();
    // A higher pilotState gets more time: 2 gives 400 + 500 = 900 steps.
    deadline = s.stepCount + 400u + 250u * static_cast<std::uint32_t>(s.pilotState);
}

void PM_FULL_ROLL::End(PILOT_PLANE& plane) {
    EndRoll(plane, 0.82f);
    PLNMNVR::End(plane);
}

void PM_FULL_ROLL::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || s.stepCount > deadline) {
        GiveUp(plane);
        return;
    }
    const float absBank = std::fabs(s.bank);
    if (phase == 0) {
        if (!classic) {
            plane.SetFullThrottle();
            plane.ResetUnheldInputs();
            phase = 1;
        } else {
            plane.AutoBank(0.0f);
            plane.AutoPitchAngle(0.0f);
            plane.AutoRudder();
            // x is how far the speed lies below the wanted one, as a share of the reference speed.
            // With reference 400 and stall 150 the wanted speed is 360; at 340, x is 0.05 and the
            // throttle is 0.8.
            const float x = (std::fmax(2.0f * s.stallSpeed, 0.9f * s.referenceSpeed) - s.indicatedAirspeed) /
                            s.referenceSpeed;
            const float t = 4.0f * x + 0.6f;
            if (t > 1.0f)
                plane.SetFullThrottle();
            else
                plane.SetThrottle(t);
            // Cannot wrap below zero, as the deadline was tested above. In the last 200 steps the
            // speed no longer has to match, so a plane that cannot reach it still rolls.
            const bool late = deadline - s.stepCount < 200u;
            if (absBank < Deg(3) && std::fabs(s.pitch) < Deg(3) && s.rotationRate < 0.1f &&
                (std::fabs(x) < 0.1f || late)) {
                // The roll gets a fresh allowance, so time spent settling is not taken from it.
                deadline = s.stepCount + 400u + 250u * static_cast<std::uint32_t>(s.pilotState);
                phase = 1;
            }
            return;
        }
    }
    if (phase == 1) {
        // The nose is raised to about 5 degrees first, since it drops during the roll; phase 2
        // then starts in the same tick.
        plane.AutoRoll(0.0f);
        plane.AutoPitchAngle(Deg(5));
        plane.AutoRudder();
        if (!(absBank < Deg(3) && std::fabs(s.pitch - Deg(5)) < Deg(4)))
            return;
        phase = 2;
    }
    Roll(plane);
}

void PM_FULL_ROLL::Roll(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float d = right ? 1.0f : -1.0f, absBank = std::fabs(s.bank);
    // The marks use the size of the bank, which grows from 0 to 180 degrees and shrinks again, so
    // the same numbers serve both directions. Phase 2 lasts until past 160, phase 3 until back
    // under 120, and phase 4 until under 15.
    switch (phase) {
        case 2:
            plane.FilterRollInput(d);
            plane.FilterYawInput(Clamp(0.5f * (s.yawInput - 0.06f * s.yawRate + s.side.y), -0.5f, 0.5f));
            plane.FilterPitchInput(Clamp(PitchKeeper(s, 0.1f), -0.5f, 0.33f));
            if (absBank > Deg(160)) {
                plane.FilterYawInput(0.2f * d);
                phase = 3;
            }
            return;
        case 3: {
            plane.FilterRollInput(d);
            float yaw = 0.5f * (s.yawInput - 0.5f * s.yawRate + s.side.y);
            if (absBank > Deg(160))
                yaw += 0.05f * d;
            plane.FilterYawInput(Clamp(yaw, -0.4f, 0.4f));
            plane.FilterPitchInput(Clamp(PitchKeeper(s, 0.1f), -0.5f, 0.33f));
            if (absBank < Deg(120))
                phase = 4;
            return;
        }
        case 4: {
            float yaw = 0.5f * (s.yawInput - s.yawRate + s.side.y);
            if (absBank < Deg(50))
                yaw -= 0.1f * d;
            plane.FilterYawInput(Clamp(yaw, -0.5f, 0.5f));
            plane.FilterPitchInput(Clamp(0.05f * std::fabs(s.side.y) + PitchKeeper(s, 0.1f), -0.33f, 0.5f));
            plane.AutoBank(-0.001f * s.rollAcceleration);
            if (absBank < Deg(15)) {
                // A small input against the roll, plus damping by the roll rate, stops the turn
                // near level.
                plane.FilterRollInput(-0.05f * d - 0.1f * s.rollRate);
                plane.FilterYawInput(-0.05f * d);
                // Phase 6 has no case of its own: the default branch ends the manoeuvre on the
                // next tick.
                phase = classic ? 5 : 6;
            }
            return;
        }
        case 5: {
            plane.AutoBank(-0.5f * s.bank);
            // The error is limited to 10 degrees and then doubled, so the steering target lies at
            // most 20 degrees from the starting heading.
            const float e = Clamp(HeadingError(startHeading, s), -Deg(10), Deg(10));
            plane.AutoSteer(startHeading + 2.0f * e, 0.0f);
            plane.AutoPitchAngle(-0.2f * s.pitch - 0.001f * s.verticalSpeed);
            if (absBank < Deg(3) && s.rotationRate < 0.2f)
                plane.ResetManeuver();
            return;
        }
        default:
            plane.ResetManeuver();
            return;
    }
}

PM_ROLL::PM_ROLL(int stepCount, int fixCount, bool rightRoll, bool classicForm)
    : fixes(FittedFixes(fixCount)),
      rollDirection(rightRoll ? 1.0f : -1.0f),
      pauseLength(classicForm ? 25 : 16),
      right(rightRoll),
      classic(classicForm) {
    // Set in the body because members are built in the order they are declared, and steps comes
    // before fixes, which it needs.
    steps = FittedSteps(stepCount, fixes);
    const float turn = rollDirection * 6.2831855f;
    // Without fixes a step is the whole turn and its stop is bank 0. A right roll with 4 fixes
    // steps by +90 degrees, a left one by -90.
    stepAngle = fixes == 0 ? turn : turn / static_cast<float>(fixes);
    stopAngle = Remainder360(stepAngle);
    // The final angle by the truncating remainder, kept positive.
    finalAngle = std::fmod(static_cast<float>(steps) * stepAngle, 6.2831855f);
    // A left roll of 2 steps with 4 fixes ends at -180 degrees, which becomes 180.
    if (finalAngle < 0.0f)
        finalAngle += 6.2831855f;
}

std::uint32_t PM_ROLL::Deadline(const PILOT_PLANE_STATE& s) const {
    // Allows for the pauses, with one segment to spare, and for the pilot. Classic with 4 steps
    // and pilotState 1 gives 400 + 2 * (35 * 5 + 125) = 1000 steps.
    const int span = 400 + 2 * ((pauseLength + 10) * (steps + 1) + 125 * s.pilotState);
    return s.stepCount + static_cast<std::uint32_t>(span);
}

void PM_ROLL::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || s.pilotState > 2) {
        plane.ResetManeuver();
        return;
    }
    phase = 0;
    plane.SetThrottle(1.0f);
    startHeading = s.heading;
    plane.SetFlapStage(0);
    plane.RetractGear();
    plane.RetractDiveBrakes();
    deadline = Deadline(s);
}

void PM_ROLL::End(PILOT_PLANE& plane) {
    EndRoll(plane, 0.82f);
    PLNMNVR::End(plane);
}

void PM_ROLL::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || s.stepCount > deadline) {
        GiveUp(plane);
        return;
    }
    const float absBank = std::fabs(s.bank);
    if (phase == 0) {
        if (classic) {
            plane.AutoBank(0.0f);
            plane.AutoPitchAngle(-0.001f * s.verticalSpeed);
            plane.AutoRudder();
            if (absBank < Deg(3) && std::fabs(s.pitch) < Deg(5) && s.rotationRate < 0.1f) {
                if (plane.Throttle() < 1.0f)
                    plane.SetThrottle(1.0f);
                // As in the full roll, settling does not use up the time for rolling.
                deadline = Deadline(s);
                phase = 1;
            }
            return;
        }
        plane.SetFullThrottle();
        plane.ResetUnheldInputs();
        phase = 1;
    }
    if (phase == 1) {
        plane.AutoRoll(0.0f);
        plane.AutoPitchAngle(Deg(5));
        plane.AutoRudder();
        // The non-classic form spends a single tick here, while the classic form waits until the
        // wings are level and the nose is about 5 degrees up.
        if (!classic || (absBank < Deg(3) && std::fabs(s.pitch - Deg(5)) < Deg(4)))
            phase = 2;
        return;
    }
    if (phase >= 2 && phase <= 6) {
        RollToStops(plane);
        return;
    }
    if (phase == 7 && classic) {
        // The doubled heading error, held within 10 degrees, feeds both the bank and the steering,
        // so the plane leans gently as it comes back to its heading.
        const float e = Clamp(2.0f * HeadingError(startHeading, s), -Deg(10), Deg(10));
        plane.AutoBank(Remainder360(finalAngle - 0.25f * s.bank + e));
        plane.AutoSteer(startHeading + e, 0.0f);
        plane.AutoPitchAngle(-0.2f * s.pitch - 0.002f * s.verticalSpeed);
        if (absBank < Deg(3) && std::fabs(s.pitch) < Deg(2) && s.rotationRate < 0.15f)
            plane.ResetManeuver();
        return;
    }
    // The non-classic form arrives here in phase 7 and ends without correcting its heading.
    plane.ResetManeuver();
}

void PM_ROLL::RollToStops(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float d = rollDirection, absBank = std::fabs(s.bank);
    // The phases are tested in order without an else, so one tick can run through several of them.
    if (phase == 2) {
        plane.FilterRollInput(d);
        phase = 3;
    }
    if (phase == 3) {
        plane.FilterRollInput(d);
        float yaw = 0.5f * (s.yawInput - 0.5f * s.yawRate + s.side.y);
        if (absBank > Deg(160))
            yaw += 0.05f * d;
        if (absBank < Deg(50))
            yaw -= 0.05f * d;
        plane.FilterYawInput(Clamp(yaw, -0.5f, 0.5f));
        plane.FilterPitchInput(Clamp(PitchKeeper(s, 0.05f), -0.5f, 0.5f));
        // The plane must first get 30 degrees clear of the last stop. Without fixes the goal is
        // bank 0, so it must also pass inverted, where d * bank turns negative; aiming earlier
        // would let AutoBank roll it back the way it came.
        const bool moved = std::fabs(Remainder360(s.bank - lastStopBank)) >= Deg(30);
        if (!moved || (fixes == 0 && d * s.bank > 0.0f))
            return;
        phase = 4;
    }
    if (phase == 4) {
        plane.FilterYawInput(
            Clamp(0.5f * (s.yawInput - s.yawRate + s.side.y) - 0.002f * s.yawAcceleration, -0.6f, 0.6f));
        float pitch = PitchKeeper(s, 0.1f);
        if (std::fabs(Remainder360(s.bank - finalAngle)) < Deg(60))
            pitch += 0.01f * (s.up.y + s.side.y);
        plane.FilterPitchInput(Clamp(pitch, -0.5f, 0.5f));
        plane.AutoBank(stopAngle);
        // Within 15 degrees of the stop, the input is reversed against the roll rate so that the
        // plane does not swing past.
        if (std::fabs(Remainder360(s.bank - stopAngle)) < Deg(15)) {
            plane.FilterRollInput(-0.05f * d - 0.3f * s.rollRate);
            phase = 5;
        }
        return;
    }
    if (phase == 5) {
        plane.FilterRollInput(-0.05f * d - 0.3f * s.rollRate - 0.01f * s.rollAcceleration);
        // A roll without fixes has one stop only, while the others compare the bank with the final
        // angle. The wrapped difference makes -179 degrees count as 1 degree from 180.
        if (fixes == 0 || std::fabs(Remainder360(s.bank - finalAngle)) < Deg(15)) {
            plane.FilterYawInput(-0.1f * d);
            phase = 7;
            return;
        }
        pauseCounter = 0;
        phase = 6;
    }
    // A pause at the stop before the next segment.
    plane.FilterYawInput(Clamp((0.2f * s.side.y - s.yawRate) * 0.2f, -0.6f, 0.6f));
    plane.FilterPitchInput(Clamp(PitchKeeper(s, 0.1f), -0.5f, 0.5f));
    plane.AutoRoll(stopAngle - 0.05f * s.rollRate - 0.01f * s.rollAcceleration);
    ++pauseCounter;
    // The count starts in the tick that enters the pause, so a pauseLength of 16 holds for 17
    // ticks, and the classic 25 for 26.
    if (pauseCounter > static_cast<std::uint32_t>(pauseLength)) {
        // Wrapped so the next target stays within half a turn of zero: 180 plus 90 becomes -90
        // degrees.
        stopAngle = Remainder360(stopAngle + stepAngle);
        // The bank really reached is kept, not the planned stop, so the 30 degree test of phase 3
        // measures true movement.
        lastStopBank = s.bank;
        phase = 2;
    }
}

}  // namespace PILOTS
