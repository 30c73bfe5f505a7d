// The plain dive.

#include "pilots/dive.h"

#include <cmath>

#include "pilots/dive_attack.h"
#include "pilots/flight_path.h"
#include "pilots/pilot_numerics.h"
#include "pilots/recover_level.h"

namespace PILOTS {

namespace {
// Rolls a plane into a dive to one side and levels it out at a set altitude, and offers that dive
// through two factories that share one check. Create builds the manoeuvre, Begin settles the
// pull-out altitude and either installs it or resets the plane, and Tick moves phase from 0, roll
// in, through 1, nose down, and 2, steep dive, to 3, level out. Height and ground danger are
// tested before the phase is acted on, so either can cut the dive short.
std::int32_t CheckDive(const PILOT_PLANE& plane, const MNVR_PARAMS& p) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (const std::int32_t refusal = CheckInFlight(plane))
        return refusal;
    if (s.pilotState > 3)
        return kMnvrUnqualified;
    if (s.indicatedAirspeed > 2.8f * s.stallSpeed)
        return kMnvrTooFast;
    if (!p.Has(MNVR_PARAMS::kHGiven))
        return kMnvrMissingParameter;
    return kMnvrStarted;
}

PLNMNVR* MakeDive(const MNVR_PARAMS& p) {
    return new PM_DIVE(p.Has(MNVR_PARAMS::kRight) ? 1.0f : -1.0f, p.H);
}

class DIVE_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "dive"; }
    const char* HelpText() const override { return " - dive [right,H(abs in m)]"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS& p) const override {
        return CheckDive(plane, p);
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override { return MakeDive(p); }
};

// The dive attack on a target or a point when given either, else the plain dive.
class DIVE2_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "dive2"; }
    const char* HelpText() const override { return " - dive2 [H(abs in m),targetgun,targetorg]"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS& p) const override {
        return CheckDive(plane, p);
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        // The flags alone decide here, and MakeDive2 can still return null, so the caller must be
        // ready to get no manoeuvre.
        if (p.Has(MNVR_PARAMS::kTargetGun) || p.Has(MNVR_PARAMS::kTargetPoint))
            return MakeDive2(p);
        return MakeDive(p);
    }
};
}  // namespace

const MNVRFACTORY& DiveFactory() {
    static const DIVE_FACTORY factory;
    return factory;
}

const MNVRFACTORY& Dive2Factory() {
    static const DIVE2_FACTORY factory;
    return factory;
}

void PM_DIVE::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // The state may have changed since the check, so it is tested again; the limit of 2.9 against
    // 2.8 there tolerates a little speed gained in between.
    const bool fit = CheckInFlight(plane) == kMnvrStarted && s.pilotState <= 3 &&
                     s.indicatedAirspeed <= 2.9f * s.stallSpeed;
    if (fit) {
        plane.SetThrottle(0.75f);
        plane.SetFlapStage(0);
        plane.RetractGear();
        plane.RetractDiveBrakes();
        const float altitude = static_cast<float>(s.altitude);
        // A negative H means 300 above the ground under the plane: at altitude 1500 and 1200 above
        // ground, the ground lies at 300 and H becomes 600.
        if (H < 0.0f)
            H = altitude - s.heightAboveGround + 300.0f;
        // With H at 600 the plane must be at 650 or higher, otherwise it is reset.
        if (H <= altitude - 50.0f) {
            phase = 0;
            plane.InstallManeuver(*this);
            return;
        }
    }
    plane.ResetManeuver();
}

void PM_DIVE::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    int level = kNoGroundDanger;
    const bool clear = IsFlightPathClearOrAvoiding(plane, &level);
    // An unclear path counts only in the two nose-down phases, a low near point in any phase.
    // Return at once, as another manoeuvre has been started on the plane.
    if ((!clear && (phase == 1 || phase == 2)) || level == kNearPointLow) {
        MNVR_PARAMS none;
        StartManeuver(AvoidGroundFactory(), plane, none);
        return;
    }
    if (CheckInFlight(plane) != kMnvrStarted) {
        plane.ResetManeuver();
        return;
    }
    // The faster the sink, the earlier the pull-out: a vertical speed of -50 starts it 430 above
    // H, one of -10 only 110 above.
    if (static_cast<float>(s.altitude) < H + 30.0f - 8.0f * s.verticalSpeed) {
        phase = 3;
        plane.SetThrottle(0.75f);
    }
    const float absBank = std::fabs(s.bank);
    switch (phase) {
        case 0:
            plane.DampYaw();
            plane.AutoPitchAngle(-5.0f * kDegree);
            plane.AutoBank(side * 60.0f * kDegree);
            if (absBank > 45.0f * kDegree && Sign(s.bank) == side)
                phase = 1;
            return;
        case 1:
            // Wanted pitch follows bank, -30 degrees at 60 of bank and -75 with wings level, so
            // the nose drops as the roll comes off.
            plane.AutoPitchAngle(0.75f * absBank - 75.0f * kDegree);
            plane.AutoRoll(side * (s.pitch + 75.0f * kDegree));
            plane.AutoYawRate(2.0f * kPi * s.bank);
            if (std::fabs(WrapAngle(-45.0f * kDegree - s.pitch)) < 5.0f * kDegree ||
                absBank < 10.0f * kDegree) {
                phase = 2;
                if (plane.Throttle() < 0.5f)
                    plane.SetThrottle(0.5f);
            }
            return;
        // This phase has no exit of its own; the tests ahead of the switch end it.
        case 2:
            plane.AutoPitchAngle(0.25f * absBank - 80.0f * kDegree);
            plane.AutoRoll(0.5f * s.bank);
            plane.AutoYawRate(0.5f * kPi * s.bank);
            return;
        case 3:
            plane.DampYaw();
            plane.AutoPitchAngle(-0.25f * s.pitch);
            plane.AutoBank(-0.25f * s.bank);
            if (absBank + std::fabs(s.pitch) < 10.0f * kDegree)
                phase = -1;
            return;
        default:
            plane.ResetManeuver();
            return;
    }
}

}  // namespace PILOTS
