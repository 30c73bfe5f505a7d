// The dive attacks on a point and on a ground target.

#include "pilots/dive_attack.h"

#include <algorithm>
#include <cmath>

#include "ai/framework/pilot_triggers.h"
#include "ai/framework/unit.h"
#include "pilots/flight_path.h"
#include "pilots/pilot_numerics.h"
#include "pilots/recover_level.h"

namespace PILOTS {

namespace {

// Dives a plane at a fixed point or a moving ground target, attacking with bombs, or failing those
// rockets, and with guns. The factories check the request and build PM_DIVE2ORG or its subclass
// PM_DIVE2TGT; both use one Tick, in which RefreshAim lets the subclass renew its lead. Begin must
// come before Tick, because it turns H from a height over the aim into an altitude and picks the
// turn side and weapon. Tick then steps phase from 0 up to 9, largely by altitude over H, and sets
// triggers_, which HeldTriggers reports.
float Dot(const float u[3], const VECTOR3& v) {
    return u[0] * v.x + u[1] * v.y + u[2] * v.z;
}

// Null both when no unit was given and when the unit has no gun target, so callers need only one
// test.
AI::GUNTARGET* GunTargetOf(const MNVR_PARAMS& p) {
    AI::UNITI* unit = p.GunTarget();
    return unit != nullptr ? unit->GetGunTarget() : nullptr;
}

bool FitToDive(const PILOT_PLANE_STATE& s) {
    return s.flightState == 1 && !s.outOfAction && s.pilotState <= 3;
}

void StartAvoidGround(PILOT_PLANE& plane) {
    MNVR_PARAMS none;
    StartManeuver(AvoidGroundFactory(), plane, none);
}

// The tail of the attacks' checks: speed, then the pull-out height.
std::int32_t CheckSpeedAndHeight(const PILOT_PLANE_STATE& s, const MNVR_PARAMS& p) {
    if (s.indicatedAirspeed > 2.8f * s.stallSpeed)
        return kMnvrTooFast;
    // Only the presence of H is tested here; whether the plane is high enough over the aim is
    // settled by PrepareDive when the dive begins.
    if (!p.Has(MNVR_PARAMS::kHGiven))
        return kMnvrMissingParameter;
    return kMnvrStarted;
}

class DIVE2ORG_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "dive2org"; }
    const char* HelpText() const override { return " - dive [H(abs in m),targetorg]"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS& p) const override {
        const PILOT_PLANE_STATE& s = plane.State();
        if (s.flightState != 1 && s.flightState != 2)
            return kMnvrWrongState;
        if (s.outOfAction)
            return kMnvrOutOfAction;
        if (s.pilotState > 3)
            return kMnvrUnqualified;
        if (!p.Has(MNVR_PARAMS::kTargetGun) && !p.Has(MNVR_PARAMS::kTargetPoint))
            return kMnvrMissingParameter;
        // State 2 passes the first test and is turned down only here, so a plane in that state
        // with no target given reports the missing parameter instead of the wrong state.
        if (s.flightState != 1)
            return kMnvrWrongState;
        return CheckSpeedAndHeight(s, p);
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override;
};

class DIVE2TGT_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "dive2tgt"; }
    const char* HelpText() const override { return " - dive [H(abs in m),targetgun]"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS& p) const override {
        const PILOT_PLANE_STATE& s = plane.State();
        // The target is asked for first, so a request without one gets kMnvrMissingParameter
        // whatever state the plane is in.
        if (!p.Has(MNVR_PARAMS::kTargetGun))
            return kMnvrMissingParameter;
        if (const std::int32_t refusal = CheckInFlight(plane))
            return refusal;
        if (s.pilotState > 3)
            return kMnvrUnqualified;
        return CheckSpeedAndHeight(s, p);
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        AI::GUNTARGET* target = GunTargetOf(p);
        if (target == nullptr)
            return nullptr;
        return new PM_DIVE2TGT(target, p.H, p.Has(MNVR_PARAMS::kReleaseBombs));
    }
};

// A given point wins over a gun target. A target's position is read once, so this dive does not
// follow it if it moves.
PLNMNVR* DIVE2ORG_FACTORY::Create(const MNVR_PARAMS& p) const {
    const bool bombs = p.Has(MNVR_PARAMS::kReleaseBombs);
    if (const VECTOR3* point = p.TargetPoint())
        return new PM_DIVE2ORG(*point, p.H, bombs);
    if (AI::GUNTARGET* target = GunTargetOf(p))
        return new PM_DIVE2ORG(target->GetPosition(), p.H, bombs);
    return nullptr;
}

}  // namespace

const MNVRFACTORY& Dive2OrgFactory() {
    static const DIVE2ORG_FACTORY factory;
    return factory;
}

const MNVRFACTORY& Dive2TgtFactory() {
    static const DIVE2TGT_FACTORY factory;
    return factory;
}

PLNMNVR* MakeDive2(const MNVR_PARAMS& p) {
    // The opposite preference to the one in DIVE2ORG_FACTORY::Create: with both flags set the gun
    // target is taken, and if it cannot be resolved the result is null even though a point was
    // given.
    if (p.Has(MNVR_PARAMS::kTargetGun))
        return Dive2TgtFactory().Create(p);
    if (p.Has(MNVR_PARAMS::kTargetPoint))
        return Dive2OrgFactory().Create(p);
    return nullptr;
}

// At this stage aim is still in the scene frame and H is still a height over it; Begin converts
// both.
PM_DIVE2ORG::PM_DIVE2ORG(const VECTOR3& aimPoint, float pullOut, bool withBombs)
    : aim{aimPoint.x, aimPoint.y, aimPoint.z}, H(pullOut), bombing(withBombs) {}

int PM_DIVE2ORG::HeldTriggers() const {
    return triggers_ ? AI::PILOT_TRIGGERS::kBoth : AI::PILOT_TRIGGERS::kNone;
}

bool PM_DIVE2ORG::PrepareDive(PILOT_PLANE& plane, float pullOut) {
    const PILOT_PLANE_STATE& s = plane.State();
    // The plane must be at least the pull-out height, plus a margin, above
    // the aim point; the height is counted from the point once.
    const float above = Clamp(pullOut, 400.0f, 1000.0f);
    // A pull-out of 250 is raised to 400; over a point at 100, H becomes 500 and the plane must be
    // at 700 or higher. H now holds an altitude, so it must not be passed through here again.
    H = static_cast<float>(aim[1]) + above;
    const double d[3] = {aim[0] - s.position[0], aim[1] - s.position[1], aim[2] - s.position[2]};
    if (d[1] > -(above + 200.0f))
        return false;
    float elevation = 0.0f, azimuth = 0.0f;
    DirectionAngles(d, elevation, azimuth);
    // The shorter way round is chosen once and kept for the turn in: heading 10 degrees with the
    // aim at 350 gives -20, so the turn goes left.
    turnSide = WrapAngle(azimuth - s.heading) < 0.0f ? -1.0f : 1.0f;
    // Bombs take precedence, and rockets are used only without them. With neither, both flags are
    // false and the guns alone are left.
    if (bombing && s.bombs > 0) {
        rockets = false;
    } else {
        bombing = false;
        rockets = s.rockets > 0;
    }
    return true;
}

void PM_DIVE2ORG::FinishBegin(PILOT_PLANE& plane) {
    plane.ResetUnheldInputs();
    phase = 0;
    plane.InstallManeuver(*this);
}

void PM_DIVE2ORG::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // From here the second component is the height, to match the plane's position. The swap is its
    // own inverse, so a second Begin would undo it.
    std::swap(aim[1], aim[2]);
    if (!FitToDive(s) || !PrepareDive(plane, H)) {
        plane.ResetManeuver();
        return;
    }
    if (s.indicatedAirspeed > 3.0f * s.stallSpeed)
        plane.ExtendDiveBrakes();
    FinishBegin(plane);
}

// Weapons go before the handover, since this manoeuvre no longer steers the plane once ground
// avoidance has been started. Callers must return straight after.
void PM_DIVE2ORG::LetGoAndAvoidGround(PILOT_PLANE& plane) {
    if (bombing)
        plane.DropBombs();
    if (rockets) {
        rockets = plane.State().rockets > 0;
        if (rockets)
            plane.FireRockets();
    }
    triggers_ = false;
    plane.RetractDiveBrakes();
    StartAvoidGround(plane);
}

void PM_DIVE2ORG::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float altitude = static_cast<float>(s.altitude);
    int level = kNoGroundDanger;
    const bool clear = IsFlightPathClearOrAvoiding(plane, &level);
    // The dive points at the ground, so a low near point counts only below H. More than 100 under
    // H the attack is broken off even on a clear path.
    if ((!clear && level == kNearPointLow && altitude < H) || altitude < H - 100.0f) {
        LetGoAndAvoidGround(plane);
        return;
    }
    // On false the plane has already been handed to ground avoidance, so nothing more may be
    // commanded here.
    if (!RefreshAim(plane))
        return;
    // State 2 is tolerated once the dive is under way, although it may not start in it; the early
    // phases have their own controls for it.
    if ((s.flightState != 1 && s.flightState != 2) || s.outOfAction) {
        plane.ResetManeuver();
        return;
    }

    double d[3] = {aim[0] - s.position[0], aim[1] - s.position[1], aim[2] - s.position[2]};
    // The drop is stretched by a twentieth during the turn in and entry, 1000 becoming 1050, which
    // steepens the dive at first. Later phases use the true point.
    if (phase == 0 || phase == 1)
        d[1] *= 1.05;
    const float dist = static_cast<float>(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
    // Too close to go on aiming, whatever the phase. The return also keeps dist well away from
    // zero for the divisions that follow.
    if (dist < 250.0f) {
        if (bombing)
            plane.DropBombs();
        StartAvoidGround(plane);
        return;
    }
    float elevation = 0.0f, azimuth = 0.0f;
    DirectionAngles(d, elevation, azimuth);
    const float A = s.zeroLiftAngle - s.pitchOffset;
    const float dAz = WrapAngle(azimuth - s.heading);
    const float dEl = WrapAngle(elevation - s.pitch + A);
    const float u[3] = {static_cast<float>(d[0]) / dist, static_cast<float>(d[1]) / dist,
                        static_cast<float>(d[2]) / dist};
    const float tas = s.trueAirspeed, ref = s.referenceSpeed;
    // At the reference speed in level flight this asks for 0.7, at 1.3 times that speed for 0.1,
    // and a nose-down pitch lowers it further. From phase 7 on the full throttle set there stands.
    if (phase >= 0 && phase <= 6)
        plane.SetThrottle(2.0f * (1.1f * ref - tas) / ref + 0.2f * s.pitch + 0.5f);
    // Negative in a dive: each phase ends the higher the faster it sinks.
    const float W = tas * u[1] * 0.0085f - (s.realistic ? 0.05f : 0.0f);
    // The line to the aim is resolved along the plane's own axes: cosOff is the cosine of the
    // angle off the nose, while side and upAxis tell which way to yaw and pull.
    const float cosOff = Dot(u, s.nose);
    const float side = Dot(u, s.side);
    const float upAxis = Dot(u, s.up);
    const float absBank = std::fabs(s.bank);
    // Carries the sign of the pitch correction through a roll: 1 below 45 degrees of bank, 0 at
    // 90, -1 beyond 135, and about 0.67 at 60.
    const float f = absBank > 135.0f * kDegree  ? -1.0f
                    : absBank < 45.0f * kDegree ? 1.0f
                                                : (90.0f * kDegree - absBank) * 4.0f / kPi;

    const auto stateTwoBlock = [&] {
        plane.ResetUnheldInputs();
        plane.FilterYawInput(-0.5f * Sign(s.sideslip));
    };
    const auto outOfControlBlock = [&] {
        plane.FilterPitchInput(0.1f);
        plane.AutoRudder();
    };
    // The cuts multiply: with both flags set, a pull of 0.5 shrinks to 0.175.
    const auto stallScaled = [&](float p) {
        if (s.nearStall)
            p *= 0.7f;
        if (s.stalled) {
            p *= 0.5f;
            plane.AutoRudder();
        }
        return p;
    };
    // Rockets are fired each frame until none are left, then the flag drops. The heading asked for
    // lies beyond the aim by half the error: with the aim at 30 degrees and the heading at 26, it
    // steers for 32.
    const auto steerWithoutBombs = [&](float rateShare, float steerShare) {
        if (rockets) {
            rockets = s.rockets > 0;
            if (rockets)
                plane.FireRockets();
        }
        plane.AutoPitchAngle(0.5f * dEl + elevation - 0.25f * s.pitchOffset - rateShare * s.pitchRate -
                             0.002f * s.pitchAcceleration);
        plane.AutoSteer(azimuth + 0.5f * dAz, steerShare * dAz);
    };
    const auto dropBrakesWhenSteep = [&] {
        if (elevation < -70.0f * kDegree || tas > 1.2f * ref)
            plane.ExtendDiveBrakes();
    };

    bool advance = false;
    switch (phase) {
        case 0: {  // turn in
            const float A0 = bombing ? 1.2f * A : A;
            // Steep bank lets the nose fall while turning. With 40 degrees to turn and no pitch
            // error it comes to about 126; the floor is 90 in level flight and 72 at 30 nose down,
            // the ceiling 150.
            float b = std::fabs(3.0f * dAz + turnSide * (4.0f * std::fabs(A0 + dEl) + 0.1f));
            const float floor = 0.6f * s.pitch + 90.0f * kDegree;
            b = b < floor ? floor : std::min(b, 150.0f * kDegree);
            plane.AutoBank(turnSide * b);
            if (s.flightState == 2) {
                stateTwoBlock();
            } else if (s.outOfControl) {
                outOfControlBlock();
            } else {
                // The allowed pull grows with bank, from 0.1 with wings level to 0.55 at 0.45
                // radians, so there is no hard pull before the plane has rolled.
                plane.FilterPitchInput(
                    stallScaled(Clamp(upAxis + 0.05f, -0.3f, std::min(absBank + 0.1f, 0.55f))));
                plane.FilterYawInput(side + 0.25f * turnSide - 0.25f * s.yawRate -
                                     0.002f * s.yawAcceleration);
            }
            // W sets the height of each step. At airspeed 150 and u[1] of -0.8, without the
            // realistic term, it is -1.02, so this phase ends by 1224 above H, the entry by 918
            // and the aimed dive by 306. The -75 degree bound lets a plane leave when the aim lies
            // steeper than that.
            advance = s.pitch < std::max(elevation, -75.0f * kDegree) || altitude < H - 1200.0f * W;
            break;
        }
        case 1: {  // dive entry
            const float A1 = 0.7f * A * (bombing ? 1.0f : 0.75f);
            // The bank may now go to either side, so an overshot turn is corrected; the roll rate
            // term damps the swing.
            plane.AutoBank(Clamp(3.0f * (dAz + side), -120.0f * kDegree, 120.0f * kDegree) -
                           0.1f * s.rollRate);
            if (s.flightState == 2) {
                stateTwoBlock();
            } else if (s.outOfControl) {
                outOfControlBlock();
            } else {
                float p = Clamp(1.75f * upAxis - 0.5f * s.pitchRate, -0.3f, 0.4f);
                // Past 30 degrees of bank extra pull is added, up to 0.3. Below that a correction
                // by A1 takes over, growing as the wings come level.
                if (absBank > 30.0f * kDegree)
                    p += std::min(0.2f * absBank, 0.3f);
                else
                    p -= (30.0f * kDegree - absBank) * A1;
                plane.FilterPitchInput(stallScaled(p));
                plane.FilterYawInput(side - 0.5f * s.yawRate -
                                     tuning_.entryYawAcceleration * s.yawAcceleration + 0.25f * s.sideslip);
            }
            advance =
                altitude < H - 900.0f * W || (std::fabs(dAz) < 5.0f * kDegree &&
                                              s.pitch < std::max(elevation + 0.5f * A1, -85.0f * kDegree));
            break;
        }
        case 2: {  // line up
            const float A2 = 0.75f * A * (bombing ? 1.0f : 0.5f);
            float b = Clamp(3.0f * (dAz + side) - s.sideslip, -80.0f * kDegree, 80.0f * kDegree);
            // Nearly level, the total sideslip correction becomes three times the slip.
            if (absBank < 5.0f * kDegree)
                b -= 2.0f * s.sideslip;
            plane.AutoBank(b - 0.1f * s.rollRate);
            if (s.flightState == 2 || s.outOfControl) {
                plane.ResetUnheldInputs();
                plane.AutoRudder();
            } else {
                float p = upAxis - 0.5f * s.pitchRate + f * A2 + 0.5f * kDegree;
                if (absBank > 15.0f * kDegree)
                    p += 0.2f * absBank;
                // Corrections are now added to the present input instead of replacing it, so they
                // build up until the error is gone; hence the smaller gains in the phases that
                // follow.
                plane.FilterPitchInput(s.pitchInput + p);
                plane.FilterYawInput(s.yawInput + (side - 0.5f * s.yawRate -
                                                   tuning_.lineUpYawAcceleration * s.yawAcceleration +
                                                   0.25f * s.sideslip));
            }
            advance =
                altitude < H - tuning_.lineUpExit * W ||
                (std::fabs(dAz) < 4.0f * kDegree && s.pitch < std::max(A2 + elevation, -85.0f * kDegree));
            if (advance)
                dropBrakesWhenSteep();
            break;
        }
        case 3: {  // aimed dive
            // Beyond 90 degrees of bank the plane is rolled upright before the bank is used for
            // aiming again.
            if (absBank > 90.0f * kDegree)
                plane.AutoBank(0.0f);
            else
                plane.AutoBank(2.0f * (dAz - s.sideslip + 1.5f * side) - 0.5f * s.rollRate);
            float p = 0.35f * (1.5f * upAxis - s.pitchRate + 0.5f * (elevation - s.pitch));
            if (bombing)
                p += f * A * 0.5f + 0.5f * kDegree + (s.realistic ? 0.002f : 0.0f);
            // Only one of these applies. Negative lift while bombing adds pull: a coefficient of
            // -1 gives 0.02, and from -2 on it stays at 0.04.
            if (absBank > 15.0f * kDegree)
                p += 0.1f * absBank;
            else if (bombing && s.liftCoefficient < 0.0f)
                p -= std::max(0.02f * s.liftCoefficient, -0.04f);
            else if (rockets)
                p -= 0.001f;
            p -= 0.002f * s.pitchAcceleration;
            plane.FilterPitchInput(s.pitchInput + p);
            plane.FilterYawInput(s.yawInput + side - 0.5f * s.yawRate - 0.004f * s.yawAcceleration +
                                 0.1f * s.sideslip);
            advance = altitude < H - 300.0f * W;
            break;
        }
        case 4:  // open fire, for one frame
        case 5: {
            // Phase 4 changes to 5 at once and runs on into the firing code in the same frame, so
            // the aim is shifted a single time.
            if (phase == 4) {
                phase = 5;
                triggers_ = cosOff > 0.996f;
                if (bombing && cosOff > 0.95f) {
                    // The bombs fall short of the line of sight: aim on along the approach.
                    const float c = std::cos(elevation) * dist * tuning_.approachShift;
                    // At 60 degrees down, 1000 away and a shift of 0.23, c is 115 and the point
                    // moves 57.5 along the ground.
                    aim[0] += u[0] * c;
                    aim[2] += u[2] * c;
                }
                dropBrakesWhenSteep();
            }
            if (bombing) {
                const float v = Clamp(0.02f * s.liftCoefficient, -0.03f, 0.0f);
                plane.FilterPitchInput(s.pitchInput + 0.2f * (upAxis - s.pitchRate + 0.35f * A) - v -
                                       0.002f * s.pitchAcceleration);
                plane.FilterYawInput(
                    s.yawInput + 0.2f * (side - s.yawRate - 0.002f * s.yawAcceleration - 0.25f * s.sideslip));
            } else {
                steerWithoutBombs(0.25f, 0.1f);
            }
            if (absBank > 90.0f * kDegree)
                plane.AutoBank(0.0f);
            else
                plane.AutoBank(2.0f * (dAz + side) - s.sideslip);
            // Judged afresh each frame, so the guns fall silent whenever the aim is more than
            // about 4.4 degrees off the nose.
            triggers_ = cosOff > 0.997f;
            advance = altitude < H - 100.0f * W;
            break;
        }
        case 6:  // release
            if (bombing) {
                if (s.bombs > 0)
                    plane.DropBombs();
                else
                    phase = 7;
                plane.AutoRudder();
                plane.FilterPitchInput(s.pitchInput + 0.05f * (upAxis - s.pitchRate + 0.3f * A));
            } else {
                steerWithoutBombs(0.5f, 0.2f);
            }
            plane.AutoRoll(2.0f * dAz - s.sideslip);
            triggers_ = cosOff > 0.997f;
            advance = altitude < H - 50.0f * W;
            break;
        case 7:  // break off, for one frame
        case 8:  // pull out
            if (phase == 7) {
                phase = 8;
                if (cosOff < 0.995f)
                    triggers_ = false;
                plane.StopRockets();
                plane.ClearWeaponRelease();
                plane.SetFullThrottle();
            }
            // Bombs still aboard are released during the pull-out as well.
            if (bombing)
                plane.DropBombs();
            triggers_ = false;
            plane.AutoBank(0.0f);
            plane.PullToLoad(s.maxLiftCoefficient - 0.6f, true);
            plane.DampYaw();
            // The brakes stay out until the nose is within 10 degrees of the horizon, holding
            // speed down through the pull-out.
            if (s.pitch > -10.0f * kDegree) {
                advance = true;
                plane.RetractDiveBrakes();
            }
            break;
        case 9:  // climb away
            plane.AutoRoll(Sign(dAz) * 15.0f * kDegree);
            plane.AutoRudder();
            plane.PullToLoad(s.maxLiftCoefficient - 0.6f, true);
            // The next frame ends the attack: a dive on a point reaches the default case, while
            // one on a target is sent to ground avoidance by RefreshAim.
            if (s.pitch > 2.0f * kDegree)
                phase = -1;
            break;
        // Weapons and brakes are put back before the reset, so nothing of the attack carries over
        // into what the plane does next.
        default:
            triggers_ = false;
            plane.StopRockets();
            plane.ClearWeaponRelease();
            plane.RetractDiveBrakes();
            plane.ResetManeuver();
            return;
    }
    if (advance)
        ++phase;
}

// The target must not be null, as it is read at once; the factory sees to that. Linking into its
// ring brings the removal event to Receive, and aim is swapped here because this class's Begin
// does not do it.
PM_DIVE2TGT::PM_DIVE2TGT(AI::GUNTARGET* gunTarget, float pullOut, bool withBombs)
    : PM_DIVE2ORG(gunTarget->GetPosition(), pullOut, withBombs), target(gunTarget) {
    tuning_.entryYawAcceleration = 0.002f;
    tuning_.lineUpExit = 600.0f;
    tuning_.lineUpYawAcceleration = 0.02f;
    tuning_.approachShift = 0.25f;
    LinkInto(target->Ring());
    const VECTOR3 v = target->GetVelocity();
    targetVelocity[0] = v.x;
    targetVelocity[1] = v.z;
    targetVelocity[2] = v.y;
    std::swap(aim[1], aim[2]);
}

// No plane is at hand here, so the target is only forgotten and phase set to -1; RefreshAim sees
// this on the next frame and hands the plane over before the pointer is used.
void PM_DIVE2TGT::Receive(AI::REMOVEGUNTGT& /*event*/) {
    target = nullptr;
    phase = -1;
    triggers_ = false;
    UnlinkReceiver();
}

// Reorders the scene frame so that height comes second. Callers test target for null first.
void PM_DIVE2TGT::ReadTarget(double position[3]) {
    const VECTOR3 p = target->GetPosition(), v = target->GetVelocity();
    position[0] = p.x, position[1] = p.z, position[2] = p.y;
    targetVelocity[0] = v.x, targetVelocity[1] = v.z, targetVelocity[2] = v.y;
}

void PM_DIVE2TGT::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (target == nullptr || !FitToDive(s)) {
        plane.ResetManeuver();
        return;
    }
    double position[3];
    ReadTarget(position);
    double range = 0.0;
    for (int i = 0; i < 3; ++i) range += (position[i] - s.position[i]) * (position[i] - s.position[i]);
    const double t = std::sqrt(range) / s.trueAirspeed;
    // Leads by 0.85 of the straight-line flight time: 3000 away at airspeed 150 is 20 seconds, so
    // a target moving at 10 is led by 170.
    for (int i = 0; i < 3; ++i) aim[i] = position[i] + targetVelocity[i] * t * 0.85;
    if (!PrepareDive(plane, H)) {
        plane.ResetManeuver();
        return;
    }
    FinishBegin(plane);
}

bool PM_DIVE2TGT::RefreshAim(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (phase < 0 || target == nullptr) {
        triggers_ = false;
        StartAvoidGround(plane);
        return false;
    }
    double position[3];
    ReadTarget(position);
    double range = 0.0;
    for (int i = 0; i < 3; ++i) range += (position[i] - s.position[i]) * (position[i] - s.position[i]);
    const double t = std::sqrt(range) / s.trueAirspeed;
    // Rebuilt from the target each frame with a factor of 0.75, so the lead shrinks with the
    // range. H is not renewed and keeps the altitude worked out in Begin.
    for (int i = 0; i < 3; ++i) aim[i] = position[i] + targetVelocity[i] * t * 0.75;
    return true;
}

}  // namespace PILOTS
