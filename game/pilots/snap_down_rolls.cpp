// The snap roll and the down roll.

#include <algorithm>
#include <cmath>

#include "pilots/figure_controls.h"
#include "pilots/flight_path.h"
#include "pilots/pilot_numerics.h"
#include "pilots/rolls.h"

namespace PILOTS {

namespace {

// With a stall speed of 100 and a reference speed of 250 the accepted speeds run from 160 to
// min(300, 310) = 300. PM_SNAP_ROLL::Enter starts the plain roll only between 170 and 275, so an
// accepted plane may first have to change speed.
std::int32_t CheckSnapRoll(const PILOT_PLANE_STATE& s) {
    if (s.pilotState > 2)
        return kMnvrUnqualified;
    if (s.indicatedAirspeed > std::min(1.2f * s.referenceSpeed, 3.1f * s.stallSpeed))
        return kMnvrTooFast;
    if (s.indicatedAirspeed < 1.6f * s.stallSpeed)
        return kMnvrTooSlow;
    return kMnvrStarted;
}

// The height needed grows with speed and with pilotState: at a true airspeed of 100 and state 2 it
// is 400 + 6 * 50 = 700 above the ground. The height H is not looked at here; PM_DOWN_ROLL::Begin
// tests the altitude against it.
std::int32_t CheckDownRoll(const PILOT_PLANE_STATE& s) {
    if (s.pilotState > 2)
        return kMnvrUnqualified;
    if (s.indicatedAirspeed > 3.0f * s.stallSpeed)
        return kMnvrTooFast;
    if (s.heightAboveGround < 4.0f * s.trueAirspeed + static_cast<float>(s.pilotState + 4) * 50.0f)
        return kMnvrTooLow;
    return kMnvrStarted;
}

PLNMNVR* MakeSnapRoll(const MNVR_PARAMS& p) {
    return new PM_SNAP_ROLL(p.Has(MNVR_PARAMS::kClassic));
}

PLNMNVR* MakeDownRoll(const MNVR_PARAMS& p) {
    return new PM_DOWN_ROLL(p.H, p.Has(MNVR_PARAMS::kClassic));
}

}  // namespace

// The function-local static is built on the first call, so callers share one factory and may keep
// the reference.
const MNVRFACTORY& SnapRollFactory() {
    static const FIGURE_FACTORY factory("sroll", " snap roll - params[right]", CheckSnapRoll, MakeSnapRoll);
    return factory;
}

const MNVRFACTORY& DownRollFactory() {
    static const FIGURE_FACTORY factory("droll", " down roll - params[classic,H(in abs)]", CheckDownRoll,
                                        MakeDownRoll);
    return factory;
}

// The result is a step count, not a duration. State 1 allows 700 steps with the torque option and
// 1400 without it; the doubling comes before the current count is added, so only the allowance
// grows.
std::uint32_t PM_SNAP_ROLL::Deadline(const PILOT_PLANE_STATE& s) const {
    std::uint32_t span = 300u * static_cast<std::uint32_t>(s.pilotState) + 400u;
    if (!s.torqueOption)
        span *= 2u;
    return s.stepCount + span;
}

void PM_SNAP_ROLL::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || s.pilotState > 2) {
        plane.ResetManeuver();
        return;
    }
    phase = 0;
    const float v = s.indicatedAirspeed;
    // This first throttle setting only starts the speed moving toward the entry range; Enter sets
    // it again on each step it has to wait.
    if (v > std::max(0.8f * s.referenceSpeed, 2.5f * s.stallSpeed))
        plane.SetThrottle(0.5f);
    else if (v < 1.8f * s.stallSpeed)
        plane.SetFullThrottle();
    else
        plane.SetThrottle(0.75f);
    rollDirection = static_cast<std::int16_t>(TorqueRollDirection(s));
    plane.SetFlapStage(0);
    plane.RetractGear();
    plane.RetractDiveBrakes();
    // The classic form gets 200 more steps to settle level. Enter replaces this deadline once the
    // plane is ready.
    deadline = Deadline(s) + (classic ? 200u : 0u);
}

void PM_SNAP_ROLL::End(PILOT_PLANE& plane) {
    EndRoll(plane, 1.0f);
    PLNMNVR::End(plane);
}

// The phase picks the stage: 0 waits for the entry speed, 1 to 4 roll the plane past inverted, and
// from 5 on the bank runs back down to level. Enter and Snap change the phase themselves, so the
// next stage takes over one step later.
void PM_SNAP_ROLL::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const bool flying = s.flightState >= 1 && s.flightState <= 2 && !s.outOfAction;
    // While the roll only damps, the snap is under way: the deadline waits.
    if (!flying || (!s.rollDamping && s.stepCount > deadline)) {
        // Bank and pitch are added: 12 degrees of bank with 10 of pitch calls for a recovery,
        // though neither would alone. Nearer level the maneuver simply ends.
        if (std::fabs(s.bank) + std::fabs(s.pitch) > Deg(20))
            StartRecovery(plane);
        else
            plane.ResetManeuver();
        return;
    }
    if (phase == 0)
        Enter(plane);
    else if (phase <= 4)
        Snap(plane);
    else
        Recover(plane);
}

void PM_SNAP_ROLL::Enter(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float v = s.indicatedAirspeed, vs = s.stallSpeed, ref = s.referenceSpeed;
    plane.AutoPitchAngle(Deg(5) - s.pitchOffset);
    plane.AutoBank(-0.2f * s.bank);
    plane.DampYaw();
    const float w = std::min(1.1f * ref, 3.0f * vs);
    // The classic form also wants the plane steady and its wings within 5 degrees of level, so it
    // can be at the right speed and still wait here.
    const bool ready = classic ? 1.8f * vs < v && v < w && s.rotationRate < 0.2f && std::fabs(s.bank) < Deg(5)
                               : 1.7f * vs < v && v < w;
    if (ready) {
        plane.SetThrottle(1.0f);
        // Time spent settling must not count against the roll itself, so the classic form starts a
        // fresh deadline.
        if (classic)
            deadline = Deadline(s);
        phase = 1;
        return;
    }
    // At a stall speed of 100 and a reference speed of 250 the plain form throttles back above
    // max(225, 270) = 270, just under its entry limit of 275. The classic form already does so
    // above 250.
    const float high = classic ? std::max(0.8f * ref, 2.5f * vs) : std::max(0.9f * ref, 2.7f * vs);
    if (v > high)
        plane.SetThrottle(0.4f);
    else if (v < 1.8f * vs)
        plane.SetFullThrottle();
    else
        plane.SetThrottle(0.75f);
}

// After the pull the bank alone moves the roll on: 90 degrees ends phase 2, 135 ends phase 3 and
// passing inverted ends phase 4. With the torque option the elevator is stepped from its current
// input, up or down depending on Q; without it PitchKeeper sets the elevator from phase 3 on.
void PM_SNAP_ROLL::Snap(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float d = rollDirection, P = s.pitchInput, R = s.yawInput, absBank = std::fabs(s.bank);
    const bool T = s.torqueOption, Q = s.rollDamping;
    switch (phase) {
        case 1:
            // The load asked for falls with speed: 6 at 0.8 of the reference speed, (1 - 0.1) * 6
            // = 5.4 at 0.6 of it.
            plane.PullToLoad(
                (1.0f - (0.8f * s.referenceSpeed - s.trueAirspeed) / s.referenceSpeed * 0.5f) * 6.0f, false);
            // Adding to the current input makes aileron and rudder build up over several steps.
            // With the torque option the aileron builds five times more slowly.
            plane.FilterRollInput(s.rollInput + (T ? 0.02f : 0.1f) * d);
            plane.FilterYawInput(0.15f * d + R);
            // Whichever comes first ends the pull, so a plane that does not reach 25 degrees of
            // pitch still moves on once it banks or the roll damps.
            if (s.pitch > Deg(25) || Q || absBank > Deg(45))
                phase = 2;
            return;
        case 2:
            plane.FilterRollInput(d);
            plane.FilterYawInput(0.25f * d + R);
            if (absBank > Deg(90)) {
                // This elevator change is made once, on the step that enters phase 3.
                plane.FilterPitchInput(P + (T ? (Q ? -0.1f : 0.05f) : -0.25f));
                phase = 3;
            }
            return;
        case 3:
            plane.FilterRollInput(d);
            if (T) {
                plane.FilterYawInput(d);
                // The elevator creeps toward a limit: down by 0.01 a step to about 0.6 while the
                // roll damps, up by 0.05 a step to about 0.99 otherwise.
                if (Q && P > 0.6f)
                    plane.FilterPitchInput(P - 0.01f);
                else if (!Q && P < 0.99f)
                    plane.FilterPitchInput(P + 0.05f);
            } else {
                plane.FilterYawInput(0.95f * R);
                plane.FilterPitchInput(Clamp(PitchKeeper(s, 0.05f, 0.5f) + 0.05f, -0.3f, 0.5f));
            }
            if (absBank > Deg(135))
                phase = 4;
            return;
        default:
            if (T && Q) {
                // Averaging with 0.8 * d settles the aileron at 0.8 of full travel: from 1.0 it
                // asks for 0.9, then 0.85 and so on, if each request is met in full.
                plane.FilterRollInput((s.rollInput + 0.8f * d) * 0.5f);
                plane.FilterPitchInput(P - (P > 0.5f ? 0.005f : 0.001f));
            } else if (T) {
                plane.FilterRollInput(d);
                if (P < 0.75f)
                    plane.FilterPitchInput(P + 0.01f);
            } else {
                plane.FilterRollInput(d);
                plane.FilterPitchInput(Clamp(PitchKeeper(s, 0.05f, 0.7f) + 0.2f, -0.3f, 0.5f));
                plane.FilterYawInput(0.5f * R + 0.25f * d);
            }
            // Bank changes sign as the plane rolls through inverted: with d = 1 it goes from 179
            // to -179 degrees and the product turns negative. The test is good only because phase
            // 4 starts beyond 135 degrees; near level a small wobble would flip the sign too.
            if (d * s.bank < 0.0f)
                phase = 5;
            return;
    }
}

// Here absBank shrinks from 180 toward zero, so the limits of phase 5 are met in the order 100,
// 70, 45. Phase 6 stops the rotation, 7 brings the wings near level and 8 holds level until the
// plane is steady.
void PM_SNAP_ROLL::Recover(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float d = rollDirection, P = s.pitchInput, R = s.yawInput, absBank = std::fabs(s.bank);
    const bool T = s.torqueOption, Q = s.rollDamping;
    if (phase == 5) {
        if (absBank > Deg(70)) {
            // Between 70 and 100 degrees, with the torque option on and no damping, no branch
            // applies and the step sends no new inputs.
            if (!T) {
                plane.FilterPitchInput(Clamp(PitchKeeper(s, 0.05f, 0.3f) + 0.3f, -0.3f, 0.5f));
                plane.FilterRollInput(d);
            } else if (Q) {
                plane.FilterYawInput(R - 0.25f * d);
                plane.FilterRollInput(0.5f * s.rollInput + 0.4f * d);
                plane.FilterPitchInput(P - 0.05f);
            } else if (absBank > Deg(100)) {
                plane.FilterYawInput(R - 0.1f * d);
                plane.FilterRollInput(d);
                if (P < 0.6f)
                    plane.FilterPitchInput(P + 0.02f);
            }
        } else if (absBank > Deg(45)) {
            plane.FilterYawInput(Q ? R - 0.4f * d : 0.5f * (R - 0.5f * d));
            float pitch = Clamp(PitchKeeper(s, 0.05f, 0.25f) - 0.2f, -0.5f, 0.5f);
            // This comes after the clamp, so the input can go down to -0.8 while the roll damps.
            if (Q)
                pitch -= 0.3f;
            else if (absBank > Deg(60) && pitch < 0.6f)
                pitch += 0.05f;
            plane.FilterPitchInput(pitch);
            if (T)
                plane.FilterRollInput(0.5f * s.rollInput + 0.4f * d);
        } else {
            plane.ResetUnheldInputs();
            plane.FilterPitchInput(Q ? -0.25f : 0.05f);
            // The roll rate takes away from the aileron: with d = 1 and a roll rate of 4 it asks
            // for 0.5 - 0.2 = 0.3.
            plane.FilterRollInput(Q ? 0.0f : 0.5f * d - 0.05f * s.rollRate);
            plane.FilterYawInput(T && Q ? -d : -0.5f * s.yawRate);
            phase = 6;
        }
        return;
    }
    if (phase == 6) {
        // With the torque option phase 6 lasts as long as the roll damps, holding full rudder
        // against the roll and lowering the elevator input by 0.1 a step. The automatic controls
        // of phase 7 wait until the damping stops.
        if (T && Q) {
            plane.FilterPitchInput(P - 0.1f);
            plane.FilterYawInput(-d);
            plane.FilterRollInput((0.2f * d + R) * 0.5f);
            return;
        }
        if (T) {
            plane.FilterPitchInput(0.05f - 0.1f * s.pitchRate - 0.001f * s.verticalSpeed);
            plane.AutoBank(-0.1f * s.bank);
            plane.FilterYawInput(-0.1f * d - 0.5f * s.yawRate);
        }
        // There is no return here: phase 7 runs in the same step and its commands follow those
        // just given.
        phase = 7;
    }
    if (phase == 7) {
        plane.AutoBank(-0.1f * s.bank);
        // The target works against both pitch and climb: 0.2 rad nose up with a vertical speed of
        // 50 asks for -0.1 - 0.05 = -0.15 rad.
        plane.AutoPitchAngle(-0.5f * s.pitch - 0.001f * s.verticalSpeed);
        plane.AutoRudder();
        if (absBank < Deg(15))
            phase = 8;
        return;
    }
    if (phase == 8) {
        plane.AutoRoll(0.0f);
        plane.AutoPitchAngle(-Deg(1));
        plane.AutoRudder();
        // Bank, pitch and rotation must all be small in the same step, so a plane still swinging
        // through level is not released.
        if (absBank < Deg(classic ? 5.0f : 15.0f) && s.rotationRate < (classic ? 0.2f : 0.5f) &&
            std::fabs(s.pitch) < Deg(classic ? 5.0f : 15.0f))
            plane.ResetManeuver();
        return;
    }
    plane.ResetManeuver();
}

// The allowance grows with the height to lose: from 3000 down to an H of 1000 in state 1 it is 400
// + 2000 + 150 = 2550 steps.
std::uint32_t PM_DOWN_ROLL::Deadline(const PILOT_PLANE_STATE& s) const {
    const long height = std::lround(s.altitude - static_cast<double>(H));
    return s.stepCount + static_cast<std::uint32_t>(400 + height + 150 * s.pilotState);
}

void PM_DOWN_ROLL::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Over ground at 100 an H of 300 is raised to 500, and the altitude must then be at least
    // 1000. H has to be raised first, because the altitude test and the deadline both read it.
    const float floor = s.groundHeight + 400.0f;
    if (H < floor)
        H = floor;
    if (!InFlight(s) || s.pilotState > 2 || s.altitude < static_cast<double>(H) + 500.0) {
        plane.ResetManeuver();
        return;
    }
    if (s.bank < 0.0f)
        rollDirection = -1.0f;
    plane.SetFlapStage(0);
    plane.RetractGear();
    const float v = s.indicatedAirspeed;
    if (v < 1.4f * s.stallSpeed)
        plane.SetFullThrottle();
    else if (v < 1.6f * s.stallSpeed)
        plane.SetThrottle(0.9f);
    else
        plane.SetThrottle(v > s.referenceSpeed ? 0.6f : 0.8f);
    deadline = Deadline(s);
    // This keeps the reverse of the plane's side axis, flattened to the horizontal. Dive later
    // compares the side axis with it to tell when the plane has rolled far enough.
    float x = -s.side.x, z = -s.side.z;
    const float length = std::sqrt(x * x + z * z);
    // With the side axis almost vertical the length is near zero, and dividing by it would give a
    // useless direction.
    if (length > 0.00001f) {
        x /= length;
        z /= length;
    }
    turn[0] = x;
    turn[1] = 0.0f;
    turn[2] = z;
}

void PM_DOWN_ROLL::End(PILOT_PLANE& plane) {
    EndRoll(plane, 0.8f);
    PLNMNVR::End(plane);
}

void PM_DOWN_ROLL::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    int danger = kNoGroundDanger;
    const bool clear = IsFlightPathClearOrAvoiding(plane, &danger);
    // A low near point breaks off any phase, a blocked path only phases 1 and 2. From phase 3 on
    // the nose points steeply down as part of the figure, so a blocked path alone no longer
    // counts.
    if (danger == kNearPointLow || (!clear && (phase == 1 || phase == 2))) {
        StartGroundAvoidance(plane);
        return;
    }
    if (!InFlight(s) || s.stepCount > deadline) {
        plane.ResetManeuver();
        return;
    }
    const float d = rollDirection, absBank = std::fabs(s.bank);
    if (phase == 0) {
        // The classic form waits in phase 0 until it is level and steady, then gets a new
        // deadline. The plain form goes on to phase 1 in the same step.
        if (classic) {
            plane.AutoRudder();
            plane.AutoPitchAngle(-s.pitchOffset);
            plane.AutoBank(0.0f);
            if (!(absBank < Deg(5) && s.rotationRate < 0.2f))
                return;
            deadline = Deadline(s);
        }
        phase = 1;
    }
    switch (phase) {
        case 1:
            plane.DampYaw();
            plane.PitchToAngleFine(-Deg(6));
            plane.AutoBank(d * Deg(170));
            // The roll aims for 170 degrees but 150 is enough; a slight opposite aileron then
            // checks it.
            if (absBank > Deg(150)) {
                plane.FilterRollInput(-0.05f * d);
                phase = 2;
            }
            return;
        case 2:
            plane.DampYaw();
            plane.AutoPitchAngle(-Deg(60));
            plane.RollToNearestLevel();
            if (s.pitch < -Deg(30)) {
                const float v = s.trueAirspeed, ref = s.referenceSpeed;
                // At a reference speed of 200, a speed of 320 gives 0.25, 250 gives 0.5 and 180
                // gives 0.75, so a faster plane dives with less power.
                plane.SetThrottle(v > 1.5f * ref ? 0.25f : (v > ref ? 0.5f : 0.75f));
                phase = 3;
            }
            return;
        case 3:
            plane.DampYaw();
            plane.AutoPitchAngle(-Deg(80));
            plane.RollToNearestLevel();
            if (s.pitch < -Deg(70)) {
                const float v = s.trueAirspeed, ref = s.referenceSpeed;
                // Phase 7 in Dive takes the brakes in again before the plane levels off.
                if (v > ref)
                    plane.ExtendDiveBrakes();
                plane.SetThrottle(v > 1.5f * ref ? 0.25f : (v > ref ? 0.5f : 0.75f));
                phase = 4;
            }
            return;
        default:
            Dive(plane);
            return;
    }
}

void PM_DOWN_ROLL::Dive(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Vertical speed is negative in the dive, so the margin grows with the sink: with H = 500 and
    // -100 the plane counts as low under 500 + 350 + 800 = 1650.
    const bool low = static_cast<double>(H + 350.0f - 8.0f * s.verticalSpeed) > s.altitude;
    switch (phase) {
        case 4:
            plane.DampRotation();
            if (low) {
                plane.ResetUnheldInputs();
                phase += 3;
            }
            if (s.pitch < -Deg(80)) {
                // The stored direction now points to the side the plane had on entry, as phase 5
                // expects.
                for (float& c : turn) c = -c;
                phase += 1;
            }
            return;
        case 5:
            plane.DampRotationSoft();
            if (low) {
                plane.ResetUnheldInputs();
                phase += 2;
            }
            // An entry side of (1, 0, 0) was stored as (-1, 0, 0) and flipped back, so the test
            // passes once side.x exceeds 0.8, within about 37 degrees of the entry side.
            if (turn[0] * s.side.x + turn[2] * s.side.z > 0.8f) {
                plane.ResetUnheldInputs();
                phase += 1;
            }
            return;
        case 6:
            plane.AutoRudder();
            plane.AutoPitchAngle(-Deg(85));
            // This limit lies below the one for low: with H = 500 and a vertical speed of -100 it
            // is 500 + 50 + 700 = 1250. The steep dive is held until then.
            if (static_cast<double>(H + 50.0f - 7.0f * s.verticalSpeed) > s.altitude) {
                plane.SetThrottle(0.75f);
                phase = 7;
            }
            return;
        case 7:
            plane.AutoRudder();
            plane.AutoPitchAngle(-Deg(60));
            plane.AutoBank(0.0f);
            if (std::fabs(s.bank) < Deg(20) && s.pitch > -Deg(40)) {
                plane.SetThrottle(1.0f);
                plane.RetractDiveBrakes();
                phase = 8;
            }
            return;
        case 8:
            plane.AutoRudder();
            plane.AutoPitchAngle(0.0f);
            plane.AutoRoll(0.0f);
            if (std::fabs(s.bank) <= Deg(10) && std::fabs(s.pitch) <= Deg(8))
                plane.ResetManeuver();
            return;
        default:
            plane.ResetManeuver();
            return;
    }
}

}  // namespace PILOTS
