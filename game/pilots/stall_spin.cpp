// The stall spin.

#include "pilots/stall_spin.h"

#include <algorithm>
#include <cmath>

#include "pilots/figure_controls.h"

namespace PILOTS {

namespace {
constexpr float kSpinFullTurn = 6.2831855f;
constexpr float kSpinStartSector = 0.7853982f;  // 45 degrees
// Below this height CountRevolution ends the spin whatever the number of turns.
constexpr float kSpinFloorHeight = 800.0f;
}  // namespace

void PM_SPIN::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // The height needed rises with class: 1500 for class 3. Only flight state 1 may enter, while
    // Tick also goes on in state 2.
    if (s.flightState != 1 || s.indicatedAirspeed > 3.2f * s.stallSpeed ||
        s.heightAboveGround < 1200.0f + 100.0f * static_cast<float>(s.planeClass) || s.outOfAction) {
        plane.ResetManeuver();
        return;
    }
    plane.SetThrottle(0.1f);
    plane.FilterYawInput(0.0f);
    startHeading = s.heading;
    // The plane starts inside the start sector, so this must be true or the first step of the
    // count would add a turn that was not flown.
    nearStart = true;
    plane.SetFlapStage(0);
    plane.RetractGear();
    // The sign is the reverse of torqueDirection: a positive value gives -1, a negative one or
    // zero gives 1.
    direction = s.torqueDirection == 0 ? 1 : (s.torqueDirection > 0 ? -1 : 1);
    phase = 0;
}

// Phases 0 to 2 stall the plane and start the rotation, 3 counts turns, 4 stops the spin, 5 dives
// for speed and 6 levels off. Each phase hands over only when the plane's motion shows that the
// step has worked.
void PM_SPIN::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if ((s.flightState != 1 && s.flightState != 2) || s.outOfAction) {
        plane.ResetManeuver();
        return;
    }
    const float d = static_cast<float>(direction);
    switch (phase) {
        case 0:
            EnterStall(plane);
            plane.AutoRoll(0.0f);
            plane.AutoRudder();
            if (s.indicatedAirspeed < 1.2f * s.stallSpeed || s.spinning || s.stalled) {
                plane.FilterRollInput(0.0f);
                phase = 1;
            }
            return;
        case 1:
            plane.FilterRollInput(0.0f);
            // Elevator and rudder build on the current input, so they grow step by step until the
            // plane both yaws and banks a little.
            plane.FilterPitchInput(s.pitchInput + 0.02f);
            plane.FilterYawInput(s.yawInput + 0.1f * d);
            if (std::fabs(s.yawRate) > 0.0008726646f && std::fabs(s.bank) > 0.017453292f)
                phase = 2;
            return;
        case 2:
            plane.FilterPitchInput(s.pitchInput + 0.05f);
            plane.FilterYawInput(s.yawInput + 0.1f * d);
            // The simple model needs full aileron into the spin to enter it.
            plane.FilterRollInput(s.realistic ? 0.0f : d);
            // The realistic model reports the spin itself; the simple one is judged by its
            // rotation rate.
            if (s.realistic ? s.spinning : s.rotationRate > 0.8f) {
                plane.FilterYawInput(d);
                plane.FilterPitchInput(1.0f);
                phase = 3;
            }
            return;
        case 3:
            if (CountRevolution(s)) {
                // These inputs are given once, against the spin; Recover then lowers the elevator
                // further from there.
                plane.FilterPitchInput(-0.125f);
                plane.FilterRollInput(0.5f * d);
                plane.FilterYawInput(s.realistic ? -d : 0.0f);
                phase = 4;
            }
            return;
        case 4:
            Recover(plane);
            return;
        case 5:
            HoldPitchUpright(plane, -1.0471976f);
            plane.AutoRudder();
            plane.AutoRoll(DiveOutBank(s));
            // Leaving the dive needs speed in hand, 2 times the stall speed in the classic form
            // and 1.5 in the plain one, or the pull to level could stall the plane again.
            if (!s.spinning && s.indicatedAirspeed > (classic ? 2.0f : 1.5f) * s.stallSpeed)
                phase = 6;
            return;
        case 6: {
            HoldPitchUpright(plane, 0.0f);
            plane.AutoRoll(0.0f);
            plane.AutoRudder();
            const float bank = std::fabs(s.bank), pitch = std::fabs(s.pitch);
            // The classic form wants bank and pitch each under 3 degrees, the plain form only
            // their sum under 9.
            const bool level =
                classic ? bank < 0.05235988f && pitch < 0.05235988f : bank + pitch < 0.15707964f;
            if (level) {
                plane.SetThrottle(0.75f);
                plane.ResetManeuver();
            }
            return;
        }
        default:
            plane.ResetManeuver();
            return;
    }
}

// Nose up to a stall: a wing drop is caught by hand, otherwise a pitch
// above level flight that grows as the speed falls off.
void PM_SPIN::EnterStall(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.nearStall) {
        // Close to the stall the elevator creeps back by 0.001 a step, less whatever pitch rate
        // and climb call for, so the nose does not jump.
        plane.FilterPitchInput(s.pitchInput + 0.001f - 0.1f * s.pitchRate - 0.0001f * s.verticalSpeed);
        return;
    }
    const float level = plane.GetLevelFlightPitch();
    const float ias = s.indicatedAirspeed, stall = s.stallSpeed;
    // While there is much speed to lose the nose is held 20 degrees above level flight. The plain
    // form keeps this up down to 1.6 times the stall speed, the classic form only to 2.1.
    if (ias > 2.1f * stall || (!classic && ias > 1.6f * stall)) {
        plane.AutoPitchAngle(level + 0.34906584f);
        return;
    }
    const float margin = stall > 0.0f ? (ias - stall) / stall : 0.0f;
    // Sinking raises the nose: a vertical speed of -2 adds 0.05 * 3 = 0.15 rad, while a climb of 1
    // adds nothing.
    plane.AutoPitchAngle(level + 0.05f * (1.0f - s.verticalSpeed) + 0.1f * margin + 0.034906585f);
}

bool PM_SPIN::CountRevolution(const PILOT_PLANE_STATE& s) {
    bool done = s.heightAboveGround < kSpinFloorHeight;
    // The remainder folds the difference into half a turn either way: a heading of 6.2 against a
    // start of 0.1 gives about -0.18, inside the sector, not 6.1.
    const float d = std::remainder(s.heading - startHeading, kSpinFullTurn);
    if (s.up.y > 0.0f && std::fabs(d) < kSpinStartSector) {
        // A turn counts only on the step that comes back into the sector; nearStart stops the
        // following steps inside it from counting again.
        if (!nearStart) {
            ++turned;
            done = done || turned >= revolutions;
        }
        nearStart = true;
    } else {
        nearStart = false;
    }
    return done;
}

void PM_SPIN::Recover(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float d = static_cast<float>(direction);
    // While the plane still rotates, the rudder is held against the spin in the realistic model
    // and neutral in the simple one. Full throttle and centred controls come only after that.
    if (s.spinning || s.rotationRate >= 0.7f) {
        plane.FilterPitchInput(s.pitchInput - 0.008f);
        plane.FilterRollInput(0.5f * d);
        plane.FilterYawInput(s.realistic ? -d : 0.0f);
    } else {
        plane.SetThrottle(1.0f);
        plane.FilterPitchInput(0.0f);
        plane.FilterRollInput(0.7f * s.rollInput);
        plane.FilterYawInput(0.0f);
    }
    // Under a rotation rate of 0.5 the dive starts at once; between 0.5 and 0.7 it also needs more
    // than 2.4 times the stall speed.
    if (!s.spinning && s.rotationRate < 0.7f &&
        (s.rotationRate < 0.5f || s.indicatedAirspeed > 2.4f * s.stallSpeed))
        phase = 5;
}

// Out of the spin on its back, the pitch hold would push against the
// roll-out, and the roll controller only damps in a steep dive or near the
// negative stall: on its back nose down the plane pulls through to upright,
// nearer the horizon the elevator stays neutral while it rolls upright.
void PM_SPIN::HoldPitchUpright(PILOT_PLANE& plane, float pitch) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.up.y >= 0.0f)
        plane.AutoPitchAngle(pitch);
    else if (s.pitch < -0.5235988f)
        plane.PullToLoad(0.6f * s.loadLimit, true);
    else
        plane.FilterPitchInput(0.0f);
}

// The classic spin banks back toward its entry heading in the dive.
float PM_SPIN::DiveOutBank(const PILOT_PLANE_STATE& s) const {
    if (!classic)
        return 0.0f;
    // The heading error is folded to the shorter way round, then multiplied by 2.5 and held to
    // 37.5 degrees of bank: 10 degrees off asks for 25, while 15 or more asks for the limit on
    // either side.
    const float e = std::remainder(startHeading - s.heading, kSpinFullTurn);
    if (e < -0.2617994f)
        return -0.65449846f;
    return std::min(e, 0.2617994f) * 2.5f;
}

}  // namespace PILOTS
