// The glide and the battle turn.

#include <algorithm>
#include <cmath>

#include "ai/framework/unit.h"
#include "ai/guns/gun_target.h"
#include "pilots/figure_controls.h"
#include "pilots/flight_path.h"
#include "pilots/pilot_numerics.h"
#include "pilots/working_maneuvers.h"

namespace PILOTS {

namespace {

// Two maneuvers are flown here as phase machines: a descent to a floor height or target point, and
// a climbing turn onto a new heading. A factory pairs an entry check with a maker, and the entry
// limits in Begin are the same as the check's or looser. Begin sets angles, throttle and airframe,
// then each Tick commands the controls for the current phase and moves phase on when the plane
// state allows. The glide ends by calling ResetManeuver itself; the battle turn sets phase to -1,
// and its next Tick does the reset.
std::int32_t CheckGlide(const PILOT_PLANE_STATE& s) {
    return s.indicatedAirspeed > 5.0f * s.stallSpeed ? kMnvrTooFast : kMnvrStarted;
}

// The 2.8 stall speeds asked for here leave room above the 2.1 that Begin still accepts, so a
// plane that slows a little between the check and the start is not turned away.
std::int32_t CheckBattleTurn(const PILOT_PLANE_STATE& s) {
    if (s.indicatedAirspeed < 2.8f * s.stallSpeed)
        return kMnvrTooSlow;
    if (s.pilotState >= 3)
        return kMnvrUnqualified;
    return kMnvrStarted;
}

PLNMNVR* MakeGlide(const MNVR_PARAMS& p) {
    // An explicit point wins over the gun target, and with neither the glide has only the height
    // H.
    if (const VECTOR3* point = p.TargetPoint())
        return new PM_GLIDE(p.H, point);
    if (AI::UNITI* unit = p.GunTarget()) {
        if (AI::GUNTARGET* target = unit->GetGunTarget()) {
            // The address of this local may be passed on because the PM_GLIDE constructor copies
            // the coordinates and does not keep the pointer.
            const VECTOR3 at = target->GetPosition();
            return new PM_GLIDE(p.H, &at);
        }
    }
    return new PM_GLIDE(p.H, nullptr);
}

PLNMNVR* MakeBattleTurn(const MNVR_PARAMS& p) {
    return new PM_BATTLE_TURN(p.tet, p.Has(MNVR_PARAMS::kTetGiven), p.Has(MNVR_PARAMS::kRight),
                              p.Has(MNVR_PARAMS::kClassic));
}

}  // namespace

const MNVRFACTORY& GlideFactory() {
    static const FIGURE_FACTORY factory("glide", " - glide - params [H,dH,target]", CheckGlide, MakeGlide);
    return factory;
}

const MNVRFACTORY& BattleTurnFactory() {
    static const FIGURE_FACTORY factory("bturn", " - battle turn - params [classic,right,eta]",
                                        CheckBattleTurn, MakeBattleTurn);
    return factory;
}

PM_GLIDE::PM_GLIDE(float floor, const VECTOR3* target) : floorAltitude(floor), hasTarget(target != nullptr) {
    // Without a target the height is -1, which Begin's range test rejects, so the point can't be
    // mistaken for a real floor.
    const VECTOR3 scene = target != nullptr ? *target : VECTOR3{0.0f, 0.0f, -1.0f};
    // The target's own height replaces the floor passed in.
    if (target != nullptr)
        floorAltitude = scene.z;
    // The source vector has its height in z, while point follows the order of the plane position,
    // with height at index 1; hence the swap of y and z.
    point[0] = scene.x;
    point[1] = scene.z;
    point[2] = scene.y;
}

void PM_GLIDE::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Slightly looser than the 5.0 of CheckGlide, so speed gained between check and start does not
    // cancel the glide.
    if (!InFlight(s) || s.indicatedAirspeed > 5.1f * s.stallSpeed) {
        plane.ResetManeuver();
        return;
    }
    // The steepest descent this pilot may fly: 30, 25 or 15 degrees down. A target can only make
    // it shallower.
    glideAngle = -Deg(s.pilotState < 2 ? 30.0f : (s.pilotState == 2 ? 25.0f : 15.0f));
    const float altitude = static_cast<float>(s.altitude), top = altitude - 10.0f;
    const float pointHeight = point[1];
    // A floor is usable from 0 up to 10 below the plane. Otherwise, without a target, it becomes
    // 200 below the plane but at least 50 above the ground: at altitude 300 over ground at 200
    // that is max(100, 250) = 250.
    if (floorAltitude < 0.0f || floorAltitude > top) {
        if ((pointHeight >= 0.0f && pointHeight <= top) || hasTarget)
            floorAltitude = pointHeight;
        else
            floorAltitude = std::max(altitude - 200.0f, s.groundHeight + 50.0f);
    }
    if (hasTarget) {
        if (pointHeight < 0.0f || pointHeight > top)
            floorAltitude = pointHeight;
        const double dx = point[0] - s.position[0], dy = point[1] - s.position[1],
                     dz = point[2] - s.position[2];
        const double across = std::sqrt(dx * dx + dz * dz);
        // The separate branch covers a point directly above or below. Straight below gives -90
        // degrees, steeper than any pilot limit, so glideAngle then keeps its limit.
        const float elevation = across < 0.00001 ? (dy < 0.0 ? -kPi / 2.0f : kPi / 2.0f)
                                                 : static_cast<float>(std::atan2(dy, across));
        // Angles are negative downward, so the larger one is the shallower. A target 100 below and
        // 1000 away lies at about -5.7 degrees, and that replaces a limit of -30.
        if (elevation > glideAngle)
            glideAngle = elevation;
    }
    const float v = s.indicatedAirspeed;
    plane.SetThrottle(v > 4.0f * s.stallSpeed ? 0.1f : (v >= 1.5f * s.stallSpeed ? 0.25f : 0.75f));
    plane.SetFlapStage(0);
    plane.RetractGear();
    plane.RetractDiveBrakes();
    phase = 0;
}

void PM_GLIDE::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s)) {
        plane.ResetManeuver();
        return;
    }
    int danger = kNoGroundDanger;
    const bool clear = IsFlightPathClear(plane, &danger);
    // In the steady descent of phase 1 any blocked path breaks off the glide; in the other phases
    // only kNearPointLow does. The return keeps the glide from adding commands after the avoidance
    // has started.
    if ((!clear && phase == 1) || danger == kNearPointLow) {
        StartGroundAvoidance(plane);
        return;
    }
    const float v = s.indicatedAirspeed;
    // Set ahead of the switch, so that a phase change below can override it for this tick; the
    // next tick chooses by speed again.
    plane.SetThrottle(v > 4.0f * s.stallSpeed ? 0.1f : (v < 1.5f * s.stallSpeed ? 0.75f : 0.25f));
    const float D = static_cast<float>(s.altitude) - floorAltitude;
    // At less than 1 above the floor, or below it, any phase jumps to the level-out. A floor above
    // the plane therefore leads there on the first tick.
    if (D < 1.0f)
        phase = 3;
    plane.AutoRoll(0.0f);
    plane.DampYaw();
    const float G = glideAngle, q = s.pitchRate, vs = s.verticalSpeed;
    switch (phase) {
        case 0:
            plane.AutoPitchAngle(plane.GetLevelFlightPitch());
            // The descent waits until the rotation left from earlier flying has died down; 0.0873
            // is 5 degrees in radians.
            if (s.rotationRate < 0.0873f) {
                plane.SetThrottle(0.1f);
                phase = 1;
            }
            return;
        case 1:
            // Aims at a sink rate of 10 plus a hundredth of the height above ground, at most 20.
            // At height 500 the aim is 15: sinking at 25 makes the bracket -10 and raises the
            // command by 0.1 radian, while at 15 it adds nothing.
            plane.AutoPitchAngle(G - (vs + std::min(0.01f * s.heightAboveGround, 10.0f) + 10.0f) * 0.01f -
                                 2.0f * q - 0.005f * s.pitchAcceleration - s.pitchOffset);
            // The faster the sink, the earlier the round-out: vertical speed is negative going
            // down, so sinking at 20 starts it 115 above the floor.
            if (75.0f - 2.0f * vs > D) {
                plane.SetThrottle(0.5f);
                phase = 2;
            }
            return;
        case 2:
            // Over the last 100 above the floor the glide angle fades in proportion; at 50 above
            // it is half.
            plane.AutoPitchAngle(G * std::min(0.01f * D, 1.0f) - 0.5f * q);
            if (D < 5.0f - 2.0f * vs) {
                plane.SetThrottle(0.75f);
                phase = 3;
            }
            return;
        case 3:
            plane.AutoPitchAngle(plane.GetLevelFlightPitch() + Deg(2) + 0.005f * vs - 0.5f * q);
            // Ending needs the nose nearly up, little rotation and a sink of no more than 2
            // together, so the next maneuver does not inherit a descent.
            if (s.pitch >= -s.pitchOffset - Deg(4) && s.rotationRate <= 0.0873f && vs >= -2.0f)
                plane.ResetManeuver();
            return;
        default:
            plane.ResetManeuver();
            return;
    }
}

void PM_BATTLE_TURN::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!InFlight(s) || s.pilotState > 2 || s.indicatedAirspeed < 2.1f * s.stallSpeed) {
        plane.ResetManeuver();
        return;
    }
    bankMagnitude = Deg(s.pilotState < 2 ? 60.0f : 50.0f);
    targetHeading = Keep360(etaGiven ? targetHeading : s.heading + kPi);
    // With no heading given the error is about 180 degrees and the bank stays whole. For 90
    // degrees the factor is 1 - 1.222 * 0.2 = 0.756, turning 60 degrees of bank into about 45.
    const float e = std::fabs(HeadingError(targetHeading, s));
    // A turn onto a near heading banks less.
    if (e < Deg(160))
        bankMagnitude *= 1.0f - (Deg(160) - e) * 0.2f;
    plane.SetFullThrottle();
    plane.SetFlapStage(0);
    plane.RetractGear();
    plane.RetractDiveBrakes();
    phase = 0;
}

void PM_BATTLE_TURN::End(PILOT_PLANE& plane) {
    // Begin asked for full throttle and no phase lowers it, so it is brought back to 1 here.
    plane.SetThrottle(1.0f);
    plane.ResetUnheldInputs();
    PLNMNVR::End(plane);
}

void PM_BATTLE_TURN::Enter(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float d = right ? 1.0f : -1.0f;
    // The speed to reach before the pull-up. With a stall speed of 100 and a reference speed of
    // 280 it is 280; the plain form already goes at 252.
    const float entry = std::min(3.0f * s.stallSpeed, s.referenceSpeed);
    if (classic) {
        plane.AutoPitchAngle(-Deg(2) - s.pitchOffset);
        if (s.indicatedAirspeed > entry && s.rotationRate < 0.1f) {
            plane.FilterRollInput(0.5f * d);
            phase = 1;
        }
    } else {
        // The target runs 15 degrees below the present pitch but stops at -15: from 5 it is -10,
        // from -10 it is -15. This lowers the nose gradually.
        plane.PitchToAngleFine(std::max(s.pitch - Deg(15), -Deg(15)));
        if (s.indicatedAirspeed > 0.9f * entry && std::fabs(s.bank) < Deg(30)) {
            plane.FilterRollInput(0.5f * d);
            plane.FilterPitchInput(s.pitchInput + 0.2f);
            phase = 1;
        }
    }
    plane.AutoRoll(0.0f);
    plane.AutoRudder();
}

void PM_BATTLE_TURN::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // A finished turn has phase -1 and is caught here on the following tick.
    if (!InFlight(s) || phase < 0 || phase > 5) {
        plane.ResetManeuver();
        return;
    }
    const float d = right ? 1.0f : -1.0f, absBank = std::fabs(s.bank);
    const float e = HeadingError(targetHeading, s);
    // Bank is cut as speed drops: whole from 2.5 stall speeds, half at 2.0, a quarter at 1.75 and
    // below.
    const float k = Clamp((s.indicatedAirspeed - 1.5f * s.stallSpeed) / s.stallSpeed, 0.25f, 1.0f);
    const float bank = bankMagnitude * k;
    // Too little energy to go on climbing; phases 2 and 3 then level out even if the heading is
    // still far off.
    const bool spent = s.pitch < -Deg(5) || s.indicatedAirspeed < 1.3f * s.stallSpeed;
    switch (phase) {
        case 0:
            Enter(plane);
            return;
        case 1:
            plane.AutoPitchAngle(Deg(23));
            plane.AutoBank(d * bank);
            plane.AutoRudder();
            // The command is 23 degrees but a pitch between 8 and 22 is enough, provided the bank
            // has built up to the chosen side.
            if (std::fabs(s.pitch - Deg(15)) < Deg(7) && d * s.bank > Deg(10))
                phase = 2;
            return;
        case 2:
            plane.AutoPitchRate(0.3f * absBank, Deg(30));
            plane.AutoBank(d * bank);
            plane.AutoRudder();
            if (spent || std::fabs(e) < Deg(15))
                phase = 4;
            else if (s.pitch > Deg(30))
                phase = 3;
            return;
        case 3:
            plane.AutoPitchRate(0.2f * std::max(absBank, bank), std::max(0.75f * bank, Deg(15)));
            plane.AutoBank(d * bank);
            plane.AutoRudder();
            if (spent || std::fabs(e) < Deg(15))
                phase = 4;
            return;
        case 4:
            plane.AutoPitchAngle(Deg(absBank > Deg(25) ? 15.0f : 8.0f));
            // From here the side comes from the sign of the heading error and no longer from
            // right. An error of 10 degrees asks for 25 degrees of bank, within the
            // speed-dependent limit.
            plane.AutoBank(Clamp(2.5f * e, -bank, bank));
            plane.AutoSteer(s.heading + 0.75f * e + Sign(s.bank) * 0.2f * s.pitch, 0.0f);
            if (std::fabs(e) < Deg(15))
                phase = 5;
            return;
        default:
            plane.AutoPitchAngle(-0.1f * s.pitch - 0.2f * s.pitchRate);
            if (classic) {
                plane.AutoRoll(2.0f * Clamp(e, -Deg(15), Deg(15)));
                plane.AutoRudder();
                if (absBank < Deg(3) && s.rotationRate < 0.2f)
                    phase = -1;
            } else {
                plane.AutoRoll(0.0f);
                plane.AutoSteer(targetHeading, 0.0f);
                if (absBank < Deg(8))
                    phase = -1;
            }
            return;
    }
}

}  // namespace PILOTS
