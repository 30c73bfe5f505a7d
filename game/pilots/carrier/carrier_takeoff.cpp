// The take-off from a carrier's deck.

#include "pilots/carrier/carrier_takeoff.h"

#include <algorithm>
#include <cmath>

#include "pilots/landing/airfield_view.h"
#include "pilots/maneuver_registry.h"
#include "pilots/pilot_numerics.h"
#include "world/terrain_world/airfields.h"

namespace PILOTS {

namespace {
// Drives a plane off a ship's deck by a phase counter: 0 and 1 start and run up the engines in
// StartPhase, 2 to 4 are the run and rotation, 5 and 6 the lift-off and first climb, 7 is Climb
// and 8 the level-off, while -1 leads to the engine shut-down in Tick. Begin has to run first,
// because it records the deck's direction and height and the rotation pitch once, and the later
// phases steer and switch by them. A plane that settles back on the deck returns from phase 5 to
// 4. The factory only tests the plane and passes on the land hand-over.
class CARRIER_TAKEOFF_FACTORY final : public MNVRFACTORY {
public:
    explicit CARRIER_TAKEOFF_FACTORY(const MNVRFACTORY* taxiToRunway) : taxi2r_(taxiToRunway) {}
    const char* GetShortName() const override { return "ctakeoff"; }
    const char* HelpText() const override { return " - take off from carrier"; }
    // The first failing test gives the result. The airfield is not looked at here; Begin does that
    // and may hand over to the taxi manoeuvre.
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        const PILOT_PLANE_STATE& s = plane.State();
        if (s.flightState != 0)
            return kMnvrWrongState;
        if (s.outOfAction)
            return kMnvrOutOfAction;
        if (s.pilotState >= 4 || !s.carrierCapable)
            return kMnvrUnqualified;
        if ((s.flightState != 0 && s.flightState != 3) || !s.deckContact)
            return kMnvrWrongState;
        return s.groupSize >= 2 ? kMnvrUnqualified : kMnvrStarted;
    }
    PLNMNVR* Create(const MNVR_PARAMS&) const override { return new PM_CARRIER_TAKEOFF(taxi2r_); }

private:
    // Not owned, so it must outlive this factory and the manoeuvres it creates. Null makes Begin
    // look up "taxi2r" in the registry.
    const MNVRFACTORY* taxi2r_;
};

// Accepts null, so Begin can test a missing airfield and a land one in a single step.
bool Floating(const TERRAIN_WORLD::AIRFIELD* airfield) {
    return airfield != nullptr && IsDeck(*airfield);
}
}  // namespace

const MNVRFACTORY& CarrierTakeoffFactory() {
    static const CARRIER_TAKEOFF_FACTORY factory(nullptr);
    return factory;
}

std::unique_ptr<MNVRFACTORY> MakeCarrierTakeoffFactory(const MNVRFACTORY& taxiToRunway) {
    return std::make_unique<CARRIER_TAKEOFF_FACTORY>(&taxiToRunway);
}

// The manoeuvre is installed only in the last line; each earlier exit resets the plane's manoeuvre
// or hands over to another one.
void PM_CARRIER_TAKEOFF::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.flightState != 0 || s.outOfAction || s.pilotState >= 4) {
        plane.ResetManeuver();
        return;
    }
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    if (!Floating(airfield))
        airfield = plane.SecondAirfield();
    // Null here means that the first airfield is no deck and there is no second one to use
    // instead.
    if (airfield == nullptr) {
        const MNVRFACTORY* taxi = taxi2r_ != nullptr ? taxi2r_ : ManeuverRegistry().Find("taxi2r");
        MNVR_PARAMS params;
        // A refused hand-over leaves the plane to its idle pilot.
        if ((taxi == nullptr || StartManeuver(*taxi, plane, params) != kMnvrStarted) &&
            plane.CurrentManeuver() == this)
            plane.ResetManeuver();
        return;
    }
    if (s.groupSize >= 2) {
        plane.ResetManeuver();
        return;
    }
    // The airfield's axis is two-dimensional: its y is the world's z.
    const float a = airfield->axis.x, b = airfield->axis.y;
    deckDir = VECTOR3{a, 0.0f, b};
    deckHeading = FastHeading(a, b);
    // 14, 12 or 11 degrees, lower for a higher pilotState; used from phase 6 on.
    rotPitch = s.pilotState < 2 ? 0.2443461f : (s.pilotState == 2 ? 0.20943952f : 0.19198622f);
    // The plane still stands on the deck, so its own altitude serves as the deck's height. The
    // switches at 14, 50 and 150 above the deck count from this value and not from the height
    // above ground.
    deckY = static_cast<float>(s.altitude);
    plane.ResetUnheldInputs();
    plane.StartEngines();
    plane.StartEngineRunParts();
    plane.SetLeverPosition(1.0f);
    startFrame = s.stepCount;
    phase = 0;
    plane.InstallManeuver(*this);
}

// Engine start and run-up; false when the take-off failed.
bool PM_CARRIER_TAKEOFF::StartPhase(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const std::uint32_t F = s.stepCount;
    const std::uint32_t n = static_cast<std::uint32_t>(std::max(s.engineCount, 0));
    plane.SetLeverPosition(1.0f);
    if (phase == 0) {
        plane.FilterYawInput(0.0f);
        // The time allowed grows with the number of engines: 50 * (1 + 8) = 450 steps for one
        // engine, 600 for four.
        const bool late = F > startFrame + 50u * (n + 8u);
        // A stopped engine is started again on each call, and the take-off fails only once the
        // time is up.
        if (plane.IsEngineStopped()) {
            plane.StartEngines();
            return !late;
        }
        if (s.enginePower < 0.05f && late)
            return false;
        // An engine that first runs late still moves on to the run-up.
        startFrame = F;
        plane.SetFullThrottle();
        phase = 1;
    }
    // Also reached in the same call that has just set phase 1, so the run-up tests begin at once.
    plane.FilterYawInput(0.0f);
    if (plane.IsEngineStopped())
        return false;
    // The lever, held at 1 through start and run-up, is let go to 0 only above 0.9 power. Phase 2
    // relies on that.
    if (s.enginePower > 0.9f) {
        phase = 2;
        plane.SetLeverPosition(0.0f);
        plane.AutoTrimWhenSteady();
        float hx = s.nose.x, hz = s.nose.z;
        const float l = std::sqrt(hx * hx + hz * hz);
        if (l > 0.00001f) {
            hx /= l;
            hz /= l;
        }
        // The cross product is the sine of the angle from nose to deck line. With the deck along
        // +z and hx = 0.1 it is -0.1, giving a first yaw input of -0.075 back towards the line.
        float y0 = 0.75f * (hz * deckDir.x - hx * deckDir.z);
        if (s.realistic && s.torqueOption)
            y0 += 0.4f * static_cast<float>(s.torqueFactor);
        plane.FilterYawInput(y0);
        return true;
    }
    // Counted from the start of the run-up: 300 steps with power still under 0.1, or 400 steps at
    // whatever power, end the attempt.
    return !((s.enginePower < 0.1f && F > startFrame + 300u) || F > startFrame + 400u);
}

void PM_CARRIER_TAKEOFF::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if ((s.flightState != 0 && s.flightState != 1) || s.outOfAction) {
        plane.ResetManeuver();
        return;
    }
    // A failed start sets phase -1 and goes on to the default case below in the same tick. A good
    // one returns, so phase 2 gets its first control on the next tick.
    if (phase == 0 || phase == 1) {
        if (!StartPhase(plane))
            phase = -1;
        else
            return;
    }
    float hx = s.nose.x, hz = s.nose.z;
    const float hl = std::sqrt(hx * hx + hz * hz);
    if (hl > 0.00001f) {
        hx /= hl;
        hz /= hl;
    }
    const float sideErr = hz * deckDir.x - hx * deckDir.z;
    // Speed across the deck line; for a deck along +z it is simply velocity.x. The later phases
    // bank and steer against it.
    const float lat = s.velocity.x * deckDir.z - s.velocity.z * deckDir.x;
    const float maxPitch = s.takeoffPitchLimit, pOfs = s.pitchOffset, q = s.pitchRate;
    const float VA = s.indicatedAirspeed, Vs = s.stallSpeed;
    const float y = static_cast<float>(s.altitude);
    // Adds a quarter of the remaining error to the present yaw input, so the correction builds up
    // over the ticks. With latGain 0.05, a drift of 2 cancels a heading error of 0.1.
    const auto yawToDeck = [&](float latGain) {
        plane.FilterYawInput(
            (WrapAngle(deckHeading - s.heading) - latGain * lat - 2.0f * s.yawRate - s.yawAcceleration) *
                0.25f +
            s.yawInput);
    };
    switch (phase) {
        case 2:
            plane.FilterYawInput((sideErr - s.yawRate) * 4.0f);
            plane.AutoPitchAngle(s.noseGear ? maxPitch
                                            : std::min(0.17453292f - pOfs, maxPitch - 0.034906585f));
            plane.ClampPitchInput(-0.5f, 0.5f);
            if (VA > 0.8f * Vs) {
                phase = 3;
                plane.AutoTrimWhenSteady();
            }
            return;
        case 3:
            plane.FilterYawInput((sideErr - s.yawRate) * 1.5f + s.yawInput);
            plane.AutoRoll(0.0f);
            plane.AutoPitchAngle(
                s.noseGear
                    ? std::min(maxPitch + 0.034906585f, 0.13962634f)
                    : std::min(std::max(maxPitch - 0.034906585f, 0.05235988f), 0.19198622f - pOfs) - q);
            plane.ClampPitchInput(-0.5f, 0.5f);
            if (VA >= Vs || s.flightState != 0) {
                phase = 4;
                plane.AutoTrimWhenSteady();
            }
            return;
        case 4: {
            if (s.flightState == 1) {
                phase = 5;
                plane.AutoTrimWhenSteady();
            }
            yawToDeck(0.05f);
            plane.AutoRoll(-0.02f * lat);
            float w = std::min(std::max(maxPitch - 0.017453292f, 0.05235988f), 0.21816616f - pOfs) - q;
            // Two degrees more pitch when lift is already above 0.8 of its maximum but the angle
            // of attack is still 3 degrees short of critical. The cap below limits it: with
            // maxPitch 0.2, pOfs 0.02 and q 0, w goes from 0.183 to 0.217 and is cut to 0.209.
            if (pOfs + s.climbAngle < s.criticalAngleOfAttack - 0.05235988f &&
                0.8f * s.maxLiftCoefficient < s.liftCoefficient)
                w += 0.034906585f;
            w = std::min(w, maxPitch + 0.008726646f);
            // With a nose gear this replaces all of the pitch worked out above.
            if (s.noseGear)
                w = std::min(maxPitch + 0.06981317f, 0.13962634f);
            plane.AutoPitchAngle(w);
            plane.ClampPitchInput(-0.33f, 0.5f);
            return;
        }
        case 5: {
            // Back on the deck: phase 4 takes over until the plane is airborne again.
            if (s.flightState == 0) {
                phase = 4;
                return;
            }
            if (y > deckY + 14.0f) {
                phase = 6;
                plane.RaiseGear();
                if (s.heightAboveGround > 28.0f && s.bodySpeed > 5.0f)
                    plane.SetThrottle(1.0f);
            }
            yawToDeck(0.01f);
            plane.AutoRoll(-0.02f * lat);
            float w = s.noseGear
                          ? std::min(maxPitch + 0.08726646f, 0.13962634f)
                          : std::min(std::max(maxPitch - 0.008726646f, 0.08726646f), 0.21816616f - pOfs) - q;
            if (q < 0.0f)
                w -= q;
            // Holds the plane up after leaving the deck: level flight adds 0.05 rad, a sink of 1
            // adds 0.1.
            if (s.verticalSpeed < 1.0f)
                w += (1.0f - s.verticalSpeed) * 0.05f;
            plane.AutoPitchAngle(w);
            plane.ClampPitchInput(-0.33f, 0.33f);
            return;
        }
        case 6:
            if (y > deckY + 50.0f) {
                if (s.bodySpeed > 8.0f)
                    plane.RetractFlaps();
                if (s.pilotState <= 1 && s.heightAboveGround > 48.0f && s.bodySpeed > 8.0f)
                    plane.SetThrottle(0.91f);
                else if (s.bodySpeed < 1.5f)
                    plane.SetFullThrottle();
                phase = 7;
                plane.AutoTrimWhenSteady();
                plane.RaiseGear();
            }
            plane.AutoRoll(-0.05f * lat);
            plane.AutoSteer(deckHeading - 0.03f * lat, 0.0f);
            plane.AutoPitchAngle(rotPitch - 0.5f * pOfs);
            if (s.bodySpeed < 1.5f)
                plane.SetFullThrottle();
            return;
        case 7:
            Climb(plane);
            return;
        case 8:
            if (s.verticalSpeed >= 1.0f && s.heightAboveGround <= 220.0f) {
                plane.AutoRoll(0.0f);
                plane.DampYaw();
                if (std::fabs(s.verticalSpeed) <= 2.0f) {
                    plane.AutoPitch();
                } else {
                    // The vertical speed is above 2 here, so f sits at its upper limit of 4
                    // degrees and the target is about 3 degrees nose down, less the pitch rate.
                    const float f = Clamp(0.05f * s.verticalSpeed, -0.10471976f - pOfs, 0.06981317f);
                    plane.AutoPitchAngle((1.0f - 0.2f * pOfs) * 0.017453292f - f - q);
                }
                return;
            }
            if (s.pilotState < 3 && VA > 1.6f * Vs)
                plane.SetThrottle(s.pilotState < 1 ? 0.82f : 0.91f);
            else
                plane.SetThrottle(1.0f);
            if (s.heightAboveGround > 100.0f)
                plane.ResetUnheldInputs();
            plane.AutoTrimWhenSteady();
            plane.ResetManeuver();
            return;
        // Phase -1 from a failed start ends here, with the lever back at 1 and the engines off.
        default:
            plane.SetLeverPosition(1.0f);
            plane.StopEngines();
            plane.ResetManeuver();
            return;
    }
}

// Flies phase 7. Speed bands relative to the stall speed set the power, and pitch starts from
// rotPitch and is traded against speed and climb rate.
void PM_CARRIER_TAKEOFF::Climb(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float VA = s.indicatedAirspeed, Vs = s.stallSpeed, h = s.heightAboveGround;
    const float y = static_cast<float>(s.altitude), vs = s.verticalSpeed, pOfs = s.pitchOffset;
    const float lat = s.velocity.x * deckDir.z - s.velocity.z * deckDir.x;
    if (h > 170.0f) {
        if (VA < 1.3f * Vs)
            plane.SetFullThrottle();
        else if (VA < 1.5f * Vs)
            plane.SetThrottle(1.0f);
        else
            plane.SetThrottle(s.pilotState < 1 ? 0.82f : (s.pilotState < 3 ? 0.91f : 1.0f));
    } else if (!(h >= 50.0f && (y - deckY) * 0.4f <= h && VA >= 1.5f * Vs)) {
        // At 170 or lower the throttle is left alone only with enough height and speed. The 0.4
        // test covers rising ground: 150 above the deck still needs 60 above the ground.
        plane.SetFullThrottle();
    }
    if (y > deckY + 150.0f) {
        phase = 8;
        plane.RaiseGear();
        plane.RetractFlaps();
    }
    plane.AutoRoll(-0.06f * lat);
    plane.AutoSteer(deckHeading - 0.03f * lat, 0.0f);
    float w = rotPitch - 0.5f * pOfs;
    // The else branch is for a fast plane that hardly climbs: at vs = 1 it adds 0.04 rad. A slow
    // one, under 1.4 Vs, lowers the nose instead, but not below 3 degrees.
    if (vs >= 3.0f || VA <= 1.8f * Vs) {
        if (VA < 1.4f * Vs)
            w = std::max(w - 0.05235988f + s.inverseStallSpeed, 0.05235988f);
    } else {
        w += (3.0f - vs) * 0.02f;
    }
    if (h < 50.0f && pOfs + s.climbAngle < s.criticalAngleOfAttack - 0.06981317f && VA > 1.7f * Vs)
        w += 0.034906585f;
    plane.AutoPitchAngle(w);
}

}  // namespace PILOTS
