// Recovery to level flight and ground avoidance.

#include "pilots/recover_level.h"

#include <algorithm>
#include <cmath>

#include "pilots/flight_path.h"
#include "pilots/maneuver_registry.h"
#include "pilots/pilot_numerics.h"

namespace PILOTS {

namespace {
// Brings a plane back to level flight, or pulls it away from ground on its flight path, by
// choosing control inputs anew on each tick from its present attitude and speed. Each factory
// checks a request and supplies the manoeuvre; Begin then sets up engines, flaps and gear and
// installs it, Tick flies it, and End hands the plane back. Recovery keeps nothing between ticks,
// while ground avoidance remembers the old throttle and whether it really took over. Both finish
// by calling ResetManeuver from Begin or Tick once the plane is level enough or the path is clear.
class RECOVER_LEVEL_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "recovl"; }
    const char* HelpText() const override { return " - recover level"; }
    std::int32_t Check(const PILOT_PLANE&, const MNVR_PARAMS&) const override { return kMnvrStarted; }
    PLNMNVR* Create(const MNVR_PARAMS&) const override {
        // One object can serve all planes because the class has no fields of its own; adding one
        // would mix the planes' data.
        static PM_RECOVER_LEVEL shared;
        return &shared;
    }
};

class AVOID_GROUND_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "avoidg"; }
    const char* HelpText() const override { return " - avoid ground"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        return CheckInFlight(plane);
    }
    // Each run needs its own object, since SavedThrottle and Active belong to a single plane.
    PLNMNVR* Create(const MNVR_PARAMS&) const override { return new PM_AVOID_GROUND; }
};

void StartStoppedEngines(PILOT_PLANE& plane) {
    // A plane with even one engine running is left alone.
    if (plane.AreAllEnginesStopped())
        plane.StartEngines();
}
}  // namespace

const MNVRFACTORY& RecoverLevelFactory() {
    static const RECOVER_LEVEL_FACTORY factory;
    return factory;
}

const MNVRFACTORY& AvoidGroundFactory() {
    static const AVOID_GROUND_FACTORY factory;
    return factory;
}

void PM_RECOVER_LEVEL::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    StartStoppedEngines(plane);
    plane.SetFlapStage(0);
    plane.RetractGear();
    // The slow or nose-high case is tested first, so a slow plane in a steep dive still gets full
    // power and no brakes. With a reference speed of 400, below 200 means full throttle and above
    // 640 means half throttle with brakes.
    if (s.indicatedAirspeed < 0.5f * s.referenceSpeed || s.pitch > 45.0f * kDegree) {
        plane.SetFullThrottle();
        plane.RetractDiveBrakes();
    } else if (s.indicatedAirspeed > 1.6f * s.referenceSpeed || s.pitch < -45.0f * kDegree) {
        plane.SetThrottle(0.5f);
        plane.ExtendDiveBrakes();
    } else {
        plane.SetThrottle(0.82f);
        plane.RetractDiveBrakes();
    }
    plane.InstallManeuver(*this);
}

void PM_RECOVER_LEVEL::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    StartStoppedEngines(plane);
    // The pitch bands are tried from the steepest inwards, and each of the first three returns so
    // that the level-flight controls below do not overwrite its inputs.
    if (s.pitch < -70.0f * kDegree) {
        plane.RollToNearestLevel();
        plane.PullToLoad(0.8f * s.loadLimit, true);
        plane.AutoRudder();
        return;
    }
    // Near the vertical, bank says little about which way is up, so roll and yaw are eased to zero
    // and the plane is only pulled over.
    if (s.pitch > 70.0f * kDegree) {
        plane.FilterRollInput(0.0f);
        plane.FilterYawInput(0.0f);
        plane.PullToLoad(0.6f * s.loadLimit, true);
        return;
    }
    if (s.pitch > 30.0f * kDegree) {
        // Lying on the side it already leans to, the plane lets its nose fall sideways instead of
        // pushing it down.
        plane.AutoBank(Sign(s.bank) * 90.0f * kDegree);
        plane.FilterYawInput(Sign(0.05f * static_cast<float>(s.torqueDirection) - s.side.y));
        plane.FilterPitchInput(0.05f);
        return;
    }
    // A large yaw input is first brought back towards zero before the automatic rudder takes over.
    if (std::fabs(s.yawInput) > 0.6f)
        plane.FilterYawInput(0.0f);
    else
        plane.AutoRudder();
    plane.AutoBank(0.0f);
    // Between 10 and 40 degrees off, the pitch is aimed at a quarter of the error on the other
    // side: at -16 degrees with no pitch motion the target is +4.
    if (s.pitch < -40.0f * kDegree)
        plane.PullToLoad(0.7f * s.loadLimit, true);
    else if (s.pitch < -20.0f * kDegree || std::fabs(s.pitch) > 10.0f * kDegree)
        plane.AutoPitchAngle((-0.5f * s.pitch - s.pitchRate) * 0.5f - 0.01f * s.pitchAcceleration);
    else if (s.rotationRate > 0.5f || std::fabs(s.bank) + std::fabs(s.pitch) > 15.0f * kDegree)
        plane.AutoPitch();
    else {
        // Reached only with pitch within 10 degrees, slow rotation, and bank plus pitch within 15:
        // bank 8 with pitch 6 ends the recovery, bank 8 with pitch 9 does not.
        plane.SetThrottle(0.82f);
        plane.ResetManeuver();
    }
}

void PM_RECOVER_LEVEL::End(PILOT_PLANE& plane) {
    HandBackPlayerInputs(plane);
}

void PM_AVOID_GROUND::Begin(PILOT_PLANE& plane) {
    StartStoppedEngines(plane);
    // With a clear path nothing is installed and Active stays false, which tells End that there is
    // no throttle or flap setting to restore.
    if (IsFlightPathClear(plane, nullptr)) {
        plane.ResetManeuver();
        return;
    }
    const PILOT_PLANE_STATE& s = plane.State();
    Active = true;
    plane.ResetUnheldInputs();
    SavedThrottle = plane.Throttle();
    if (plane.GearPosition() > 0.999999f)
        plane.RaiseGear();
    // The first flap stage helps only a slow plane, and only under the flap speed limit: with a
    // stall speed of 100 and a limit of 140 it is set below 125.
    plane.SetFlapStage(s.indicatedAirspeed < std::min(1.25f * s.stallSpeed, s.flapSpeedLimit) ? 1 : 0);
    plane.RetractGear();
    StartStoppedEngines(plane);
    plane.InstallManeuver(*this);
}

void PM_AVOID_GROUND::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    int danger = kNoGroundDanger;
    // Once active, the path is tested again only when the plane is nearly wings level and not
    // descending by pitch, so a pull-out is not dropped halfway. On ticks without the test, danger
    // stays at kNoGroundDanger.
    if (!Active || (std::fabs(s.bank) <= 10.0f * kDegree && s.pitch >= 0.0f)) {
        if (IsFlightPathClear(plane, &danger)) {
            plane.ResetManeuver();
            return;
        }
    }
    plane.AutoRudder();
    FlyAttitude(plane, danger);
    StartStoppedEngines(plane);
    SetThrottleAndBrakes(plane);
    if (s.pitch > 20.0f * kDegree && s.up.y > 0.3f)
        TurnAway(plane);
}

void PM_AVOID_GROUND::FlyAttitude(PILOT_PLANE& plane, int danger) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.pitch < -70.0f * kDegree) {
        plane.RollToNearestLevel();
        plane.PullToLoad(0.9f * s.loadLimit, true);
    } else if (s.up.y < 0.0f) {
        // Upside down, a strong pull would draw the nose towards the ground, so the plane mainly
        // rolls upright and pulls very little.
        plane.FilterPitchInput(0.05f);
        plane.FilterRollInput(-Sign(s.bank));
    } else {
        plane.AutoBank(0.0f);
        float a =
            (s.heightAboveGround < 25.0f || danger == kNearPointLow) ? 60.0f * kDegree : 30.0f * kDegree;
        // The target runs a little ahead of a climb already begun: 20 degrees of pitch raises 30
        // to 32.
        if (s.pitch > 10.0f * kDegree)
            a += 0.1f * s.pitch;
        plane.AutoPitchAngle(a);
    }
}

void PM_AVOID_GROUND::SetThrottleAndBrakes(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // With a reference speed of 400, a dive at -40 degrees and 500 gets half throttle, level
    // flight at 420 gets 0.8, and 380 gets full throttle.
    if (s.trueAirspeed > 1.2f * s.referenceSpeed && s.pitch < -30.0f * kDegree)
        plane.SetThrottle(0.5f);
    else if (s.trueAirspeed > s.referenceSpeed && s.pitch < 5.0f * kDegree)
        plane.SetThrottle(0.8f);
    else
        plane.SetThrottle(1.0f);
    // Between the two conditions the brakes stay as they are, which keeps them from moving in and
    // out around one speed.
    if (s.trueAirspeed > 1.5f * s.referenceSpeed)
        plane.ExtendDiveBrakes();
    else if (s.indicatedAirspeed < 1.5f * s.stallSpeed || s.pitch > -5.0f * kDegree)
        plane.RetractDiveBrakes();
}

void PM_AVOID_GROUND::TurnAway(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // The slope is sampled where the present velocity leads in nine time units: 100 along x looks
    // 900 ahead.
    const double x = s.position[0] + 9.0 * s.velocity.x;
    const double z = s.position[2] + 9.0 * s.velocity.z;
    const VECTOR3 n = plane.GroundNormalAt(x, z);
    // A ground normal leans downhill, so a positive product means the ground falls away towards
    // the plane's side axis and the turn goes right; the cosine reverses this past 90 degrees of
    // bank.
    const float facing = n.x * s.side.x + n.y * s.side.y + n.z * s.side.z;
    MNVR_PARAMS params;
    params.flags = MNVR_PARAMS::kClassic | MNVR_PARAMS::kEtaGiven;
    if (facing * Sign(std::cos(s.bank)) > 0.0f)
        params.flags |= MNVR_PARAMS::kRight;
    // 15 degrees, in radians.
    params.eta = 0.2617994f;
    const MNVRFACTORY* turn = ManeuverRegistry().Find("hturn90");
    // If no such turn is registered, the straight climb simply goes on.
    if (turn != nullptr)
        StartManeuver(*turn, plane, params);
}

void PM_AVOID_GROUND::End(PILOT_PLANE& plane) {
    if (Active) {
        plane.ResetUnheldInputs();
        // The old throttle returns but not below 0.75: 0.4 becomes 0.75, and 0.9 stays 0.9.
        plane.SetThrottle(std::max(SavedThrottle, 0.75f));
        plane.RetractDiveBrakes();
        plane.SetFlapStage(0);
    }
    PLNMNVR::End(plane);
}

}  // namespace PILOTS
