// The sideslip and the climb.

#include <algorithm>
#include <cmath>

#include "pilots/figure_controls.h"
#include "pilots/pilot_numerics.h"
#include "pilots/working_maneuvers.h"

namespace PILOTS {

namespace {

std::int32_t CheckSideslip(const PILOT_PLANE_STATE& s) {
    // Begin allows 5.1 times stall speed, so a plane accepted right at this limit is not turned
    // away for gaining a little speed in between.
    return s.indicatedAirspeed > 5.0f * s.stallSpeed ? kMnvrTooFast : kMnvrStarted;
}

std::int32_t CheckClimb(const PILOT_PLANE_STATE& s) {
    // Begin goes down to 1.55, which leaves the same kind of slack for a plane accepted just at
    // 1.6.
    return 1.6f * s.stallSpeed > s.indicatedAirspeed ? kMnvrTooSlow : kMnvrStarted;
}

PLNMNVR* MakeSideslip(const MNVR_PARAMS& p) {
    return new PM_SIDESLIP(p.Has(MNVR_PARAMS::kRight), p.Has(MNVR_PARAMS::kEngineIdle));
}

PLNMNVR* MakeClimb(const MNVR_PARAMS& p) {
    // The flag tells Begin whether the heading was given; without it the climb keeps the heading
    // flown at the start.
    return new PM_CLIMB(p.H, p.tet, p.Has(MNVR_PARAMS::kTetGiven));
}

// The slip's power: back above 4 x stall speed, full below 1.5 x.
void KeepSlipSpeed(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Between the two limits the throttle is left alone, which lets an idle setting last. With a
    // stall speed of 30, power is cut above 120 and opened fully below 45.
    if (s.indicatedAirspeed > 4.0f * s.stallSpeed)
        plane.SetThrottle(0.25f);
    else if (s.indicatedAirspeed < 1.5f * s.stallSpeed)
        plane.SetFullThrottle();
}

}  // namespace

const MNVRFACTORY& SideslipFactory() {
    static const FIGURE_FACTORY factory("sslip", " - side slip - params [right,engidle]", CheckSideslip,
                                        MakeSideslip);
    return factory;
}

const MNVRFACTORY& ClimbFactory() {
    static const FIGURE_FACTORY factory("climb", " - climb - params [H (in abs),eta]", CheckClimb, MakeClimb);
    return factory;
}

void PM_SIDESLIP::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // A cosine under 0.3 means a bank beyond about 72 degrees, too steep to begin a slip from.
    if (!InFlight(s) || s.indicatedAirspeed > 5.1f * s.stallSpeed || std::cos(s.bank) < 0.3f) {
        plane.ResetManeuver();
        return;
    }
    startHeading = s.heading;
    startAltitude = static_cast<float>(s.altitude);
    bankMagnitude = Deg(s.pilotState < 2 ? 60.0f : (s.pilotState == 2 ? 45.0f : 30.0f));
    bankTarget = right ? bankMagnitude : -bankMagnitude;
    KeepSlipSpeed(plane);
    deadline = s.stepCount + 1000u;
    phase = 0;
    plane.FilterRollInput(bankTarget - s.bank);
    // Read after KeepSlipSpeed and before the idle setting, so what is restored later is the power
    // the slip started with, not 0.1.
    savedThrottle = plane.Throttle();
    if (engidle)
        plane.SetThrottle(0.1f);
    // Rudder against the bank: this crossing of the controls makes the plane slip instead of turn.
    plane.FilterYawInput(-0.2f * bankTarget);
    plane.FilterPitchInput(-0.05f);
}

void PM_SIDESLIP::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s)) {
        plane.ResetManeuver();
        return;
    }
    KeepSlipSpeed(plane);
    if (s.stepCount > deadline)
        phase = 2;
    const float S = bankTarget, e = HeadingError(startHeading, s), absBank = std::fabs(s.bank);
    switch (phase) {
        case 0:
            plane.AutoBank(S);
            plane.FilterYawInput(-0.5f * s.bank - s.yawRate - 0.1f * S);
            plane.AutoPitch();
            // The slip proper starts once the bank is within 5 degrees of the target.
            if (std::fabs(s.bank - S) < Deg(5))
                phase = 1;
            return;
        case 1:
            plane.AutoRoll(S);
            // In a bank the elevator also swings the nose sideways, so the heading error is fed to
            // it in proportion to the sine of the bank.
            plane.FilterPitchInput(0.3f * (std::sin(s.bank) * e - 2.0f * s.pitchRate));
            plane.FilterYawInput(0.75f * e - 0.5f * s.bank - s.yawRate);
            // The slip ends after 75 of height change, up or down, or when the nose has wandered
            // more than 40 degrees. Rudder is then centred and the roll-out begun, ready for phase
            // 2.
            if (std::fabs(static_cast<float>(s.altitude) - startAltitude) > 75.0f || std::fabs(e) > Deg(40)) {
                plane.FilterYawInput(0.0f);
                plane.FilterPitchInput(plane.State().pitchInput + 0.05f);
                plane.FilterRollInput(-0.5f * s.bank);
                phase = 2;
            }
            return;
        case 2:
            plane.AutoBank(-0.2f * s.bank);
            plane.AutoSteer(startHeading + 2.0f * e, 0.0f);
            plane.AutoPitch();
            // Half the slip's bank, so 30 degrees for a 60 degree slip, is enough to pass to the
            // final levelling.
            if (absBank < 0.5f * bankMagnitude)
                phase = 3;
            return;
        case 3:
            plane.AutoRoll(0.0f);
            plane.YawToHeading(startHeading);
            plane.AutoPitch();
            // The maneuver ends when bank, rotation and pitch are all calm, so the plane is not
            // handed over in mid-swing.
            if (absBank <= Deg(10) && s.rotationRate <= 0.4f && s.pitch >= -Deg(5)) {
                if (engidle)
                    plane.SetThrottle(savedThrottle);
                plane.ResetManeuver();
            }
            return;
        default:
            plane.ResetManeuver();
            return;
    }
}

void PM_CLIMB::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || s.indicatedAirspeed < 1.55f * s.stallSpeed) {
        plane.ResetManeuver();
        return;
    }
    const float altitude = static_cast<float>(s.altitude);
    // A height less than 50 above the plane is replaced: at 1000, an H of 1030 becomes 1250, while
    // 1050 stands.
    if (H < altitude + 50.0f)
        H = altitude + 250.0f;
    plane.SetFullThrottle();
    eta = etaGiven ? Keep360(eta) : s.heading;
    plane.SetFlapStage(0);
    plane.RetractGear();
    plane.RetractDiveBrakes();
    float angle = 50.0f;
    // Loads take 10 degrees off before the pilot factor is applied. A loaded plane with pilotState
    // 2 climbs at 40 * 0.8 = 32 degrees, an unloaded one with state 3 at 30.
    if (s.carriedLoads[0] >= 1 || s.hasUsableOrdnance)
        angle -= 10.0f;
    if (s.pilotState == 2)
        angle *= 0.8f;
    else if (s.pilotState > 2)
        angle *= 0.6f;
    climbAngle = Deg(angle);
    phase = 0;
}

void PM_CLIMB::LevelOffWhenDue(const PILOT_PLANE_STATE& s) {
    // The climb is stopped early by 25 plus two seconds of vertical speed: for H = 2000 at 20 m/s
    // that is above 1935. Nearing the stall stops it too.
    if (static_cast<float>(s.altitude) + 25.0f + 2.0f * s.verticalSpeed > H ||
        1.3f * s.stallSpeed > s.indicatedAirspeed)
        phase = 4;
}

void PM_CLIMB::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s)) {
        plane.ResetManeuver();
        return;
    }
    plane.AutoRoll(-0.25f * s.bank);
    plane.AutoSteer(eta - 0.1f * (s.yawRate + s.sideslip), 0.0f);
    const float P = s.pitchInput - (s.rollDamping ? 0.03f : 0.0f);
    const float g = s.loadValue, L = s.loadLimit, q = s.pitchRate;
    const float altitude = static_cast<float>(s.altitude);
    switch (phase) {
        case 0:
            // The nose is held slightly down to gain speed for the pull-up. If speed falls under
            // 1.3 times stall instead, the climb is given up for phase 4.
            plane.PitchToAngleFine(-Deg(5));
            if (s.indicatedAirspeed > 1.8f * s.stallSpeed)
                phase = 1;
            else if (s.indicatedAirspeed < 1.3f * s.stallSpeed)
                phase = 4;
            return;
        case 1: {
            float input;
            // The pull grows by small steps while the load is under 70 percent of its limit and
            // eases off above that. The clamp at zero keeps this phase from pushing.
            if (g < 0.7f * L)
                input = P + 0.01f - 0.03f * q;
            else if (g < 0.9f * L)
                input = P - (0.005f - 0.016f * q);
            else
                input = P - (0.01f - 0.008f * q);
            plane.FilterPitchInput(Clamp(input, 0.0f, 0.5f));
            if (s.pitch >= 0.8f * climbAngle)
                phase = 2;
            // Called after the pitch test so that a due level-off overrides the phase 2 just set.
            LevelOffWhenDue(s);
            return;
        }
        case 2:
            // Above half the load limit the input is left as it stands, so the last degrees are
            // gained more gently than in phase 1.
            if (g < 0.5f * L)
                plane.FilterPitchInput(Clamp(P + 0.005f - 0.06f * q, 0.0f, 0.75f));
            if (s.pitch >= climbAngle - Deg(3))
                phase = 3;
            LevelOffWhenDue(s);
            return;
        case 3:
            plane.AutoPitchAngle(climbAngle);
            if (s.indicatedAirspeed < 1.25f * s.stallSpeed || altitude + 25.0f + 2.5f * s.verticalSpeed > H)
                phase = 4;
            return;
        case 4:
            // The nose aim shrinks with the remaining height: 25 below H and climbing at 5, it is
            // 20 * 0.0005 = 0.01 rad before the pitch rate is damped.
            plane.PitchToAngleFine((H - altitude - s.verticalSpeed) * 0.0005f - 0.5f * q);
            if (s.indicatedAirspeed < 1.2f * s.stallSpeed)
                phase = 5;
            // A slow plane that also meets this goes on to 6 and ends next frame.
            if (altitude + 12.5f > H || s.pitch - s.angleOfAttack < Deg(10))
                phase += 1;
            return;
        case 5:
            // Aiming at half the pitch on the other side brings the nose to the horizon, and
            // within 6 degrees the climb is over.
            plane.AutoPitchAngle(-0.5f * s.pitch - 0.25f * q);
            if (std::fabs(s.pitch) <= Deg(6))
                plane.ResetManeuver();
            return;
        default:
            plane.ResetManeuver();
            return;
    }
}

}  // namespace PILOTS
