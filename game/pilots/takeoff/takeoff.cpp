// The take-off run and climb-out.

#include "pilots/takeoff/takeoff.h"

#include <algorithm>
#include <cmath>

#include "pilots/landing/airfield_view.h"
#include "pilots/pilot_numerics.h"
#include "pilots/takeoff/taxi_to_runway.h"
#include "world/terrain_world/airfields.h"

namespace PILOTS {

namespace {

// Flies the take-off as a chain of phases. Begin checks the plane, works out the line to hold
// along the runway and the reference heights, pitches and speeds, and installs the maneuver. Tick
// then measures the errors against that line and passes them to the handler of the current phase.
// Handlers advance by writing phase, so the next one takes over on the following Tick. Phase -1
// has no handler and ends in the default branch, which brakes and stops the engines.
VECTOR3 TakeoffFlat(const VECTOR3& v) {
    const float l = std::sqrt(v.x * v.x + v.z * v.z);
    return l > 0.00001f ? VECTOR3{v.x / l, 0.0f, v.z / l} : VECTOR3{0.0f, 0.0f, 1.0f};
}

}  // namespace

// The values are radians: 14 degrees for classes 0 and 1, 12 for class 2 and 11 above. Both climb
// phases take half the wing incidence off the result.
float TakeoffClimbPitch(int planeClass) {
    return planeClass <= 1 ? 0.24434609f : (planeClass == 2 ? 0.20943952f : 0.19198622f);
}

float PM_TAKEOFF::CruiseThrottle(int planeClass) const {
    return planeClass == 0 ? 0.82f : (planeClass <= 2 ? 0.91f : 1.0f);
}

void PM_TAKEOFF::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    // A refused plane has its maneuver reset and this one is never installed. The engines must
    // already give some power, because RunUp treats power below 0.01 as a failure.
    if (s.flightState != 0 || airfield == nullptr || s.parkingSpot < 0 || s.enginePower < 0.05f ||
        s.outOfAction || IsDeck(*airfield)) {
        plane.ResetManeuver();
        return;
    }
    d = TakeoffFlat(VECTOR3{airfield->axis.x, 0.0f, airfield->axis.y});
    // p is d turned a quarter in the horizontal plane; with d = (0, 0, 1) it is (1, 0, 0).
    // Positive lateral distances in this maneuver are towards p.
    const VECTOR3 p{d.z, 0.0f, -d.x};
    point = VECTOR3{airfield->start.x - 10.0f * d.x, 0.0f, airfield->start.y - 10.0f * d.z};
    const float halfWidth = 0.5f * airfield->width;
    // Planes stand in pairs, so a group of 5 gives 3 rows, and places 2 and 3 share the row index
    // / 2 = 1.
    const int rows = std::max((s.groupSize + 1) / 2, 1);
    const int index = s.groupSize > 1 ? s.groupPlace : 0;
    const float px = static_cast<float>(s.position[0]), pz = static_cast<float>(s.position[2]);
    // Positive when the line lies on the p side of the plane. The shifts below use -sign, so they
    // move the line towards the side the plane stands on.
    const float sign = Sign((point.x - px) * d.z - (point.z - pz) * d.x);
    float S = TaxiRowSpacing(halfWidth, rows, s.planeClass);
    // PM_TAXI2RUNWAY::Begin places its rows by the same rule, and the two must stay in step or the
    // plane would steer for another row after lining up. With half width 100, class 1 and a group
    // of 4, the spacing 32.5 is capped to 20 and two rows take 40, so the line shifts by 100 - 40
    // - 10 = 50, and place 3 adds another 20.
    if (S > 2.0f) {
        S = std::min(S, 5.0f * static_cast<float>(s.planeClass) + 15.0f);
        const float rowsWidth = static_cast<float>(rows) * S;
        if (rowsWidth + 15.0f < halfWidth)
            point = Plus(point, Times(p, -((halfWidth - rowsWidth) - 10.0f) * sign));
        point = Plus(point, Times(p, -sign * static_cast<float>(index / 2) * S));
    }
    runwayHeading = FastHeading(d.x, d.z);
    climbPitch = TakeoffClimbPitch(s.planeClass);
    startHeight = static_cast<float>(s.position[1]);
    groundAttitude = s.pitch;
    stallSpeed = s.stallSpeed;
    // A first load raises the speed by 2 percent per class: 40 becomes 41.6 for class 2, while
    // class 0 keeps 40.
    if (s.carriedLoads[0] > 0)
        stallSpeed *= 1.0f + 0.02f * static_cast<float>(s.planeClass);
    plane.ResetUnheldInputs();
    plane.SetFullThrottle();
    phase = 0;
    plane.InstallManeuver(*this);
}

void PM_TAKEOFF::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.flightState > 2 || s.outOfAction) {
        plane.ResetManeuver();
        return;
    }
    // B is the rudder bias against engine torque, plus or minus 0.5 by the torque's direction, and
    // 0 without realistic flight.
    const float B = s.realistic ? static_cast<float>(s.torqueDirection) * 0.5f : 0.0f;
    const float px = static_cast<float>(s.position[0]), pz = static_cast<float>(s.position[2]);
    // lat is positive with the plane on the p side of the line and r positive when it drifts that
    // way. sn is positive when the nose must turn towards p, so the steering laws add sn and
    // subtract lat and r.
    const float lat = (point.z - pz) * d.x - (point.x - px) * d.z;
    const VECTOR3 n = TakeoffFlat(s.nose);
    const float sn = n.z * d.x - n.x * d.z;
    const float r = s.velocity.x * d.z - s.velocity.z * d.x;
    const float h = WrapAngle(runwayHeading - s.heading);
    switch (phase) {
        case 0:
            RunUp(plane, sn, lat, B);
            return;
        case 1:
            GroundRoll(plane, sn, lat, r, B);
            return;
        case 2:
            TailUp(plane, sn, lat, B);
            return;
        case 3:
            Rotate(plane, sn, lat, B);
            return;
        case 4:
            LiftOff(plane, h, lat, r);
            return;
        case 5:
            InitialClimb(plane, h, r);
            return;
        case 6:
            ClimbTo50(plane, r);
            return;
        case 7:
            ClimbTo200(plane, r);
            return;
        case 8:
            LevelOff(plane);
            return;
        default:
            plane.SetLeverPosition(1.0f);
            plane.StopEngines();
            plane.ResetManeuver();
            return;
    }
}

void PM_TAKEOFF::RunUp(PILOT_PLANE& plane, float sn, float lat, float B) {
    const PILOT_PLANE_STATE& s = plane.State();
    plane.FilterRollInput(0.0f);
    plane.FilterPitchInput(s.noseGear ? 0.0f : 0.5f);
    // Between 0.01 and 0.8 the plane keeps waiting on the brakes for power to build up.
    if (s.enginePower > 0.8f) {
        phase = 1;
        plane.AutoTrim();
    } else if (s.enginePower < 0.01f) {
        phase = -1;
    }
    plane.FilterYawInput(0.75f * sn - 0.02f * lat + 0.5f * B);
    plane.SetLeverPosition(RunUpBrake(sn));
}

void PM_TAKEOFF::GroundRoll(PILOT_PLANE& plane, float sn, float lat, float r, float B) {
    const PILOT_PLANE_STATE& s = plane.State();
    // The yaw rate damps the swing and the drift term acts before an offset has grown. The same
    // error sets the brake below, so a plane running straight is hardly braked.
    const float e = sn - 0.5f * s.yawRate - 0.02f * lat - 0.01f * r;
    plane.FilterYawInput(8.0f * e + B);
    plane.SetLeverPosition(std::fabs(e));
    if (s.groundSpeed > 12.0f) {
        plane.SetLeverPosition(0.0f);
        phase = 2;
        plane.AutoTrim();
        plane.FilterPitchInput(s.noseGear ? 0.35f : 0.05f);
    }
}

void PM_TAKEOFF::TailUp(PILOT_PLANE& plane, float sn, float lat, float B) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float e = sn - s.yawRate - 0.01f * lat;
    plane.FilterYawInput(5.0f * (e + 0.2f * B));
    // Rudder alone corrects small errors at this speed; the brake helps only with a large one, and
    // no harder than 0.4.
    if (std::fabs(e) > 0.3f)
        plane.SetLeverPosition(std::min(std::fabs(e), 0.4f));
    const float inc = s.wingIncidence, ga = groundAttitude;
    // A nose-wheel plane raises its nose by 6 degrees less the incidence. A tail-wheel plane
    // lowers it by at least 2: standing at 12 with incidence 2, the target is min(8, 10) = 8
    // degrees.
    const float target =
        s.noseGear ? ga + 6.0f * kDegree - inc : std::min(10.0f * kDegree - inc, ga - 2.0f * kDegree);
    plane.AutoPitchAngle(target);
    if (s.stepCount % 5 == 0)
        plane.AutoTrim();
    plane.ClampPitchInput(-0.5f, 0.5f);
    if (s.indicatedAirspeed >= 0.8f * stallSpeed) {
        phase = 3;
        plane.AutoTrim();
    }
}

void PM_TAKEOFF::Rotate(PILOT_PLANE& plane, float sn, float lat, float B) {
    const PILOT_PLANE_STATE& s = plane.State();
    // The correction is added to the rudder already applied, so it builds up while an error lasts
    // instead of standing for the whole deflection.
    plane.FilterYawInput(s.yawInput + 1.5f * (sn - s.yawRate - 0.008f * lat) + 0.1f * B);
    plane.AutoRoll(0.0f);
    const float inc = s.wingIncidence, ga = groundAttitude;
    // Taking off the pitch rate softens the rotation as it quickens. The tail-wheel law aims
    // between 3 degrees and 11 less the incidence: standing at 12 with incidence 2 gives
    // min(max(10, 3), 9) = 9 degrees before damping.
    const float target =
        s.noseGear ? std::min(ga + 7.0f * kDegree - inc, 8.0f * kDegree) - s.pitchRate
                   : std::min(std::max(ga - 2.0f * kDegree, 3.0f * kDegree), 11.0f * kDegree - inc) -
                         s.pitchRate - 0.05f * s.pitchAcceleration;
    plane.AutoPitchAngle(target);
    plane.ClampPitchInput(-0.5f, s.noseGear ? 0.6f : 0.5f);
    // Leaving the ground early, for example over a bump, also moves on, since LiftOff copes with
    // both cases.
    if (s.indicatedAirspeed >= stallSpeed || s.flightState != 0) {
        phase = 4;
        plane.AutoTrim();
    }
}

void PM_TAKEOFF::LiftOff(PILOT_PLANE& plane, float h, float lat, float r) {
    const PILOT_PLANE_STATE& s = plane.State();
    // In state 1 the controls below are still set for this step before InitialClimb takes over.
    // Another state off the ground aborts through phase -1.
    if (s.flightState == 1) {
        phase = 5;
        plane.AutoTrim();
    } else if (s.flightState != 0) {
        phase = -1;
        return;
    }
    plane.FilterYawInput(s.yawInput +
                         0.25f * (h - 0.05f * r - 2.0f * s.yawRate - s.yawAcceleration - 0.001f * lat));
    plane.AutoRoll(-0.02f * r);
    const float inc = s.wingIncidence, ga = groundAttitude;
    float t = 0.0f;
    if (s.noseGear) {
        t = std::min(ga + 7.0f * kDegree - inc, 8.0f * kDegree) - s.pitchRate;
    } else {
        t = std::min(std::max(ga - kDegree, 3.0f * kDegree), 12.5f * kDegree - inc) - s.pitchRate -
            0.05f * s.pitchAcceleration;
        // The nose goes 2 degrees higher only with 3 degrees in hand below the critical angle of
        // attack and enough load on the wing. The cap that follows keeps it within half a degree
        // of the standing pitch.
        if (inc + s.angleOfAttack < s.criticalAngleOfAttack - 3.0f * kDegree && s.loadValue > 0.8f)
            t += 2.0f * kDegree;
        t = std::min(t, ga + 0.5f * kDegree);
    }
    plane.AutoPitchAngle(t - 2.0f * s.pitchRate - 0.05f * s.yawAcceleration);
    plane.ClampPitchInput(-0.33f, s.noseGear ? 0.7f : 0.5f);
}

void PM_TAKEOFF::InitialClimb(PILOT_PLANE& plane, float h, float r) {
    const PILOT_PLANE_STATE& s = plane.State();
    // A plane that touches down again goes back to LiftOff.
    if (s.flightState == 0) {
        phase = 4;
        return;
    }
    // Height is counted from the start of the run, so dips or rises in the ground ahead don't
    // change when the gear comes up.
    if (static_cast<float>(s.position[1]) > startHeight + 14.0f) {
        phase = 6;
        plane.RaiseGear();
        if (s.heightAboveGround > 28.0f && s.bodyUpSpeed > 5.0f)
            plane.SetThrottle(1.0f);
        plane.AutoTrim();
    }
    plane.FilterYawInput(s.yawInput + 0.25f * (h - 0.01f * r - 2.0f * s.yawRate - s.yawAcceleration));
    plane.AutoRoll(-0.02f * r);
    const float inc = s.wingIncidence, ga = groundAttitude;
    float t = s.noseGear ? std::min(ga + 8.0f * kDegree - inc, 11.0f * kDegree)
                         : std::min(std::max(ga - 0.5f * kDegree, 5.0f * kDegree), 12.5f * kDegree - inc);
    t -= s.pitchRate;
    // A falling nose is countered twice as strongly as a rising one: a rate of -0.05 adds 0.1 to
    // the target in total.
    if (s.pitchRate < 0.0f)
        t -= s.pitchRate;
    // Sinking or barely climbing raises the nose further: a vertical speed of -1 adds 0.1 radians.
    if (s.verticalSpeed < 1.0f)
        t += (1.0f - s.verticalSpeed) * 0.05f;
    plane.AutoPitchAngle(t);
    plane.ClampPitchInput(-0.33f, 0.4f);
}

void PM_TAKEOFF::ClimbTo50(PILOT_PLANE& plane, float r) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (static_cast<float>(s.position[1]) > startHeight + 50.0f) {
        if (s.bodyUpSpeed > 8.0f)
            plane.RetractFlaps();
        if (s.planeClass <= 1 && s.heightAboveGround > 48.0f && s.bodyUpSpeed > 8.0f)
            plane.SetThrottle(0.91f);
        else if (s.bodyUpSpeed < 1.5f)
            plane.SetFullThrottle();
        phase = 7;
        plane.AutoTrim();
    }
    plane.AutoRoll(-0.05f * r);
    // Steering slightly against the drift brings the track back along the runway.
    plane.AutoSteer(runwayHeading - 0.03f * r, 0.0f);
    plane.AutoPitchAngle(climbPitch - 0.5f * s.wingIncidence);
    if (s.bodyUpSpeed < 1.5f)
        plane.SetFullThrottle();
}

void PM_TAKEOFF::ClimbTo200(PILOT_PLANE& plane, float r) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float height = s.heightAboveGround, ias = s.indicatedAirspeed;
    const float risen = static_cast<float>(s.position[1]) - startHeight;
    // Up to 170 above the ground, full throttle is set again unless the plane is fast and well
    // clear. The share of risen catches rising terrain: after gaining 150, a height of 55 is below
    // 60 and asks for full throttle.
    if (height <= 170.0f) {
        if (!(height >= 50.0f && height >= 0.4f * risen && ias >= 1.5f * stallSpeed))
            plane.SetFullThrottle();
    } else if (ias < 1.3f * stallSpeed) {
        plane.SetFullThrottle();
    } else {
        plane.SetThrottle(ias >= 1.5f * stallSpeed ? CruiseThrottle(s.planeClass) : 1.0f);
    }
    if (risen > 200.0f)
        phase = 8;
    plane.AutoRoll(-0.06f * r);
    plane.AutoSteer(runwayHeading - 0.03f * r, 0.0f);
    float t = climbPitch - 0.5f * s.wingIncidence;
    // Spare speed is traded for climb. A slow plane lowers its nose instead, though not below 3
    // degrees.
    if (s.verticalSpeed < 3.0f && ias > 1.8f * stallSpeed)
        t += (3.0f - s.verticalSpeed) * 0.02f;
    else if (ias < 1.4f * stallSpeed)
        t = std::max(t - 3.0f * kDegree + s.inverseStallSpeed, 3.0f * kDegree);
    if (height < 50.0f && s.wingIncidence + s.angleOfAttack < s.criticalAngleOfAttack - 4.0f * kDegree &&
        ias > 1.7f * stallSpeed)
        t += 2.0f * kDegree;
    plane.AutoPitchAngle(t);
}

void PM_TAKEOFF::LevelOff(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Flies the level-off while the plane still climbs at 1 or more with at least 100 below it.
    // Failing either test ends the maneuver.
    if (s.verticalSpeed >= 1.0f && s.heightAboveGround >= 100.0f) {
        plane.AutoRoll(0.0f);
        plane.AutoRudder();
        if (std::fabs(s.verticalSpeed) <= 4.0f || s.pitch <= 3.0f * kDegree)
            plane.AutoPitch();
        else
            plane.AutoPitchAngle(kDegree);
        if (s.stepCount % 10 == 0)
            plane.AutoTrim();
        return;
    }
    if (s.heightAboveGround > 100.0f)
        plane.ResetUnheldInputs();
    plane.RetractGear();
    // Repeated here because ClimbTo50 leaves the flaps alone when the plane rises too slowly.
    plane.RetractFlaps();
    plane.SetThrottle(s.indicatedAirspeed > 1.6f * stallSpeed ? CruiseThrottle(s.planeClass) : 1.0f);
    plane.AutoTrim();
    plane.ResetManeuver();
}

}  // namespace PILOTS
