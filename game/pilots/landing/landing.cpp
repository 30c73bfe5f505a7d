// The landing: final approach, flare, roll-out, braking and turn-off.

#include "pilots/landing/landing.h"

#include <algorithm>
#include <cmath>

#include "pilots/landing/airfield_view.h"
#include "pilots/landing/fly_to_landing.h"
#include "pilots/pilot_numerics.h"
#include "world/terrain_world/airfields.h"

namespace PILOTS {

namespace {
// Flies a plane from the end of the landing pattern to a slow roll on the runway, as a state
// machine stepped once per Tick through the phase number. Begin works out three aim points,
// reference speeds and the parking side, then installs the manoeuvre. Tick measures the plane
// against the current aim point into a FRAME, which the phase branches, BankLaw, HeadingLaw, Flare
// and Ground then read. A failed approach leaves through GoBack, which deletes the object, so its
// callers return at once without touching members.
class LANDING_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "land"; }
    const char* HelpText() const override { return " - landing [right]"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        return CheckLandAirfield(plane);
    }
    // The right-hand flag has no effect on the landing itself; GoBack hands it on to the pattern
    // manoeuvre.
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        return new PM_LANDING(p.Has(MNVR_PARAMS::kRight));
    }
};

// The bank law's rows by phase: gains, limits (degrees, pilot states up to
// 2 and above), the height cap's factor (0: none), the opposition factor
// (0: none) and whether AutoBank (or AutoRoll) runs, with its roll-rate term.
struct BANK_ROW {
    // k scales the whole bank demand, while m weighs the sideways offset against the sideways
    // speed inside it.
    float k, m, limit, limitHigh, cap, opposition, rollRate;
    bool bank;
};
// Row n serves phase n, so inserting a phase means inserting a row. Flare borrows the last row by
// setting phase to 5 for the length of the call.
constexpr BANK_ROW kBankRows[6] = {
    {0.02f, 0.12f, 22.0f, 16.0f, 0.0f, 1.25f, 0.0f, true},
    {0.1f, 0.08f, 20.0f, 14.0f, 0.0f, 1.2f, 0.05f, false},
    {0.07f, 0.1f, 18.0f, 12.0f, 0.01f, 1.1f, 0.5f, false},
    {0.07f, 0.12f, 12.0f, 9.0f, 0.012f, 1.1f, 0.5f, false},
    {0.08f, 0.16f, 15.0f, 8.0f, 0.03f, 1.1f, 0.5f, true},
    {0.09f, 0.2f, 12.0f, 6.0f, 0.012f, 0.0f, 0.0f, true},
};

// A type without flaps counts as having stages left, so it gets the same extra nose-up pitch as a
// plane with flaps not fully out, and its near and far points lie 50 further back.
bool NoFlaps(const PILOT_PLANE_STATE& s) {
    return s.flapStageCount == 0;
}
}  // namespace

const MNVRFACTORY& LandingFactory() {
    static const LANDING_FACTORY factory;
    return factory;
}

// What every law of one frame reads.
struct PM_LANDING::FRAME {
    // Distance and direction angles to the aim point of the phase in which the frame began.
    float dist = 0.0f, e = 0.0f, az = 0.0f;
    // L is the plane's offset from the line through the aim point along the runway, and cv its
    // sideways speed. Both are positive to the same side, so L and cv of opposite sign mean the
    // plane is closing on the line.
    float L = 0.0f, cv = 0.0f;
    // Heights above the touchdown, near and far points, in that order; negative when the plane is
    // below the point.
    float hT = 0.0f, hA = 0.0f, hB = 0.0f;
    // Throttle bias, added to the speed terms of the throttle laws.
    float b = 0.0f;
    // Worked out in phases 3 to 6 and left false elsewhere, so it says nothing about the runway in
    // the other phases.
    bool over = false;
    float lvl = 0.0f;
};

// Sets up the whole approach geometry once; Tick later changes it in one place, on entering phase
// 2. Installing comes last, so a refused start never becomes the active manoeuvre.
void PM_LANDING::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    if (s.flightState != 1 || airfield == nullptr) {
        plane.ResetManeuver();
        return;
    }
    const int ps = s.pilotState;
    plane.AutoTrimWhenSteady();
    const AIRFIELD_VIEW field = ViewAirfield(*airfield);
    runwayWidth = field.width;
    // Slightly less than half the width. With a width of 50 this gives 24, and the drift limit of
    // halfWidth - 5 used by Tick is then 19 from the line.
    halfWidth = 0.48f * field.width;
    runwayDir = VECTOR3{field.dx, 0.0f, field.dy};
    touchdown = Plus(field.runwayPoint, Times(field.dir, 30.0f));
    // The aim point is lifted by the gear height and a margin that grows with the pilot state, so
    // hT reaches zero with the plane's own reference point still above the runway.
    touchdown.y += 1.2f * s.gearHeight + (ps <= 1 ? 0.3f : (ps == 2 ? 0.5f : 0.9f));
    const float wind = Dot3(runwayDir, s.wind);
    const float back = NoFlaps(s) ? 50.0f : 0.0f;
    // Wind blowing along the landing direction moves both points back, and wind against it draws
    // them in. At -10 the near point lies 100 before touchdown instead of 150, and the far point
    // 470 instead of 550.
    nearPoint = Minus(touchdown, Times(runwayDir, 150.0f + back + 5.0f * wind));
    nearPoint.y = touchdown.y + 12.0f;
    farPoint = Minus(touchdown, Times(runwayDir, 550.0f + back + 8.0f * wind));
    // Without wind or the flapless setback, far to near drops 38 over 400, about 5.4 degrees, and
    // near to touchdown drops 12 over 150, about 4.6 degrees.
    farPoint.y = touchdown.y + 50.0f;
    // A negative angle: pilot state 2 gives -10 degrees. It is the reference for phases 0 and 1
    // and is replaced by the measured slope when phase 2 begins.
    glide = -(8.0f + static_cast<float>(ps)) * kDegree;
    stallSpeed = s.stallSpeed;
    approachSpeed = s.approachSpeed;
    invStall = s.inverseStallSpeed;
    runwayHeading = FastHeading(runwayDir.x, runwayDir.z);
    plane.SetThrottle(0.4f);
    plane.SetFlapStage(1);
    plane.LowerGear();
    plane.RetractDiveBrakes();
    phase = 0;
    turnSide = 0;
    // A negative spot number means none is assigned; turnSide then stays 0 and Ground keeps to the
    // centre line.
    if (s.parkingSpot >= 0) {
        VECTOR3 spot{}, facing{};
        SpotInFlightFrame(*airfield, s.parkingSpot, spot, facing);
        // The sign runs opposite to L: a spot on the negative-L side gives +1. Ground adds a
        // multiple of turnSide to L, which moves the line it tracks towards the spot.
        const float c = (spot.z - touchdown.z) * runwayDir.x - (spot.x - touchdown.x) * runwayDir.z;
        turnSide = c > 0.0f ? 1 : (c < 0.0f ? -1 : 0);
    }
    plane.InstallManeuver(*this);
}

// Swaps this manoeuvre for the pattern one. A throttle of zero or less leaves the present setting
// alone, which callers use after ordering full throttle themselves.
void PM_LANDING::GoBack(PILOT_PLANE& plane, float throttle, bool retractFlaps) {
    MNVR_PARAMS params;
    // The member must be read before ResetManeuver, since the object is gone afterwards; from
    // there on the function uses nothing but its parameters and locals.
    params.flags = right ? MNVR_PARAMS::kRight : 0u;
    plane.ResetManeuver();  // deletes this manoeuvre
    if (throttle > 0.0f)
        plane.SetThrottle(throttle);
    if (retractFlaps)
        plane.RetractFlaps();
    StartManeuver(Fly2LandingFactory(), plane, params);
}

// Turns offset and sideways speed into a limited bank demand, so the plane leans back towards the
// line and levels out as it closes.
void PM_LANDING::BankLaw(PILOT_PLANE& plane, const FRAME& f) {
    const PILOT_PLANE_STATE& s = plane.State();
    const BANK_ROW& row = kBankRows[std::clamp(phase, 0, 5)];
    float limit = (s.pilotState <= 2 ? row.limit : row.limitHigh) * kDegree;
    // The limit shrinks with height to keep the wings clear of the ground. In phase 4 at hT 5 it
    // is 0.15 radians, about 8.6 degrees, instead of 15. Phase 2 uses the signed height, so below
    // the touchdown point the limit drops to zero.
    if (row.cap > 0.0f)
        limit = std::max(std::min(limit, row.cap * (phase == 2 ? f.hT : std::fabs(f.hT))), 0.0f);
    // In phase 0 with L = 100 and cv = 0 the demand is -0.02 * 12 = -0.24 radians, about 13.8
    // degrees, still inside the 22 degree limit.
    float w = Clamp(-row.k * (row.m * f.L + f.cv), -limit, limit);
    // A plane banked the wrong way gets a stronger demand, applied after the clamp, so 22 degrees
    // can become 27.5. Phase 5 must stay excluded, because its factor of 0 would cancel the
    // demand.
    if (phase <= 4 && w * s.bank < 0.0f)
        w *= row.opposition;
    if (row.bank)
        plane.AutoBank(w - row.rollRate * s.rollRate);
    else
        plane.AutoRoll(w - row.rollRate * s.rollRate);
}

// Phase 0 steers at the aim point's bearing; later phases hold the runway heading and correct it
// by offset and sideways speed. The error goes out through errorOut so that phase 0 can give up
// when it is too large.
void PM_LANDING::HeadingLaw(PILOT_PLANE& plane, const FRAME& f, float* errorOut) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Wrapping keeps the difference small when the two headings lie on either side of the angle's
    // jump.
    const float rw = WrapAngle(runwayHeading - s.heading);
    float g = 0.0f;
    switch (phase) {
        case 0: {
            // Brings the bearing into 0 to 2 pi: -0.1 becomes about 6.18.
            float az = std::remainder(f.az, 2.0f * kPi);
            if (az < 0.0f)
                az += 2.0f * kPi;
            g = WrapAngle(az - s.heading) - 0.005f * (0.05f * f.L + f.cv);
            plane.AutoSteer(az + g, 0.05f * g);
            break;
        }
        case 1:
            g = rw - 0.002f * (0.08f * f.L + f.cv);
            plane.AutoSteer(runwayHeading + 0.75f * g - 0.05f * s.bank, 0.05f * g - 0.002f * s.bank);
            break;
        case 2:
            g = rw - 0.003f * (0.1f * f.L + f.cv);
            plane.AutoSteer(runwayHeading + 0.75f * g - 0.05f * s.bank, -0.001f * s.bank);
            break;
        case 3:
        case 4:
            g = rw - 0.002f * (0.1f * f.L + f.cv);
            plane.AutoSteer(runwayHeading + 0.5f * g - 0.05f * s.bank, -0.001f * s.bank);
            break;
        case 5:
            g = rw - 0.005f * (0.1f * f.L + f.cv);
            plane.AutoSteer(runwayHeading + g - 0.05f * s.bank, 0.1f * g - 0.001f * s.bank);
            break;
        // Phase 6 lands here: the heading error counts double and the offset term weighs ten times
        // that of phase 4, as little runway is left to correct on.
        default:
            g = 2.0f * rw - 0.02f * (0.1f * f.L + f.cv);
            plane.AutoSteer(runwayHeading + g - 0.05f * s.bank, 0.05f * g - 0.001f * s.bank);
            break;
    }
    if (errorOut != nullptr)
        *errorOut = g;
}

void PM_LANDING::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    // Phases 0 and 1 insist on state 1. From phase 2 the states below 3 are accepted, because
    // ground contact is then expected and must not end the manoeuvre.
    if (!((phase >= 2 || s.flightState == 1) && s.flightState < 3) || airfield == nullptr) {
        plane.ResetManeuver();
        return;
    }
    // Phase 10 is the finished mark set by Ground; the manoeuvre is released on the following
    // frame.
    if (phase >= 10) {
        plane.ResetManeuver();
        return;
    }
    FRAME f;
    // Chosen before the branches run, so a phase change normally gets its new aim point on the
    // next frame. Phase 1 needs the near point at once and measures it itself.
    const VECTOR3& target = phase <= 1 ? farPoint : (phase <= 3 ? nearPoint : touchdown);
    toTarget = FromPlane(plane, target);
    f.dist = Length3(toTarget);
    const double tt[3] = {toTarget.x, toTarget.y, toTarget.z};
    DirectionAngles(tt, f.e, f.az);
    // With the runway along +z and the plane 10 to the +x side of the line, toTarget.x is -10 and
    // L is +10.
    f.L = toTarget.z * runwayDir.x - toTarget.x * runwayDir.z;
    f.cv = s.velocity.x * runwayDir.z - s.velocity.z * runwayDir.x;
    const float alt = static_cast<float>(s.altitude);
    f.hT = alt - touchdown.y;
    f.hA = alt - nearPoint.y;
    f.hB = alt - farPoint.y;
    f.lvl = plane.GetLevelFlightPitch();
    const int ps = s.pilotState;
    const float Vl = approachSpeed, Vs = stallSpeed, ias = s.indicatedAirspeed;
    const float q = s.pitchRate, qa = s.pitchAcceleration, n = s.normalAcceleration, vs = s.verticalSpeed;
    const float po = s.pitchOffset, tpl = s.takeoffPitchLimit;
    const bool stagesLeft = NoFlaps(s) || plane.FlapStage() < s.flapStageCount;

    // Catches a plane that is in state 1 again after the flare has begun and has drifted too near
    // the edge. Below a height of 100 the flaps stay out; above it they are retracted.
    if (phase >= 5 && s.flightState == 1 && std::fabs(f.L) > halfWidth - 5.0f) {
        plane.SetFullThrottle();
        plane.RaiseGear();
        plane.AutoTrimWhenSteady();
        plane.AutoPitchAngle(15.0f * kDegree);
        const bool low = s.heightAboveGround <= 100.0f;
        if (!low)
            plane.SetFullThrottle();
        GoBack(plane, low ? 1.0f : -1.0f, !low);
        return;
    }
    // Puts out a further stage once the airspeed is under that stage's limit. The limit table is
    // read at index 3 at most, so higher stages share the fourth entry.
    if (phase <= 3 && s.flapFraction != 1.0f) {
        const int stage = plane.FlapStage();
        if (stage >= 0 && stage < s.flapStageCount && ias < s.flapStageLimits[std::min(stage, 3)])
            plane.ExtendFlaps();
    }
    // Off the runway the bias rises to carry the plane onto it. A flapless type in phase 4 gets
    // -0.1 + 0.35 = 0.25.
    f.b = ((s.statusFlags & 0x10000u) != 0 || NoFlaps(s)) ? -0.1f : 0.0f;
    if (phase >= 3 && phase <= 6) {
        f.over = OverRunway(*airfield, s.position);
        if (!f.over)
            f.b += phase <= 5 ? 0.35f : (f.hT >= 11.0f ? 0.1f : 0.25f);
    }

    switch (phase) {
        case 0: {
            // Slope error and speed shortfall add up. With Vl 45 and Vs 40 the wanted speed is
            // 56.25; at 50, with invStall 0.025, the speed term adds about 0.39.
            plane.SetThrottle(
                Clamp(6.0f * (f.e - glide) + 2.5f * (std::max(1.25f * Vl, 1.35f * Vs) - ias) * invStall + f.b,
                      0.1f, 0.9f));
            BankLaw(plane, f);
            float g = 0.0f;
            HeadingLaw(plane, f, &g);
            // The sink rate aimed for: vs + k0 vanishes when the plane descends at k0.
            const float k0 = ps <= 1 ? 2.5f : (ps == 2 ? 2.3f : 1.1f);
            plane.AutoPitchAngle(
                Clamp(5.0f * f.e + f.lvl - 4.0f * glide - 2.0f * q - 0.02f * qa - (vs + k0) * 0.004f,
                      -20.0f * kDegree, 20.0f * kDegree));
            if (f.dist < 500.0f) {
                phase = 1;
            } else if (f.dist > 2200.0f || std::fabs(g) > 90.0f * kDegree) {
                plane.RaiseGear();
                plane.AutoTrimWhenSteady();
                const bool low = s.heightAboveGround <= 100.0f;
                GoBack(plane, low ? 0.91f : 1.0f, !low);
            }
            return;
        }
        // Follows the slope to the far point a little slower than phase 0.
        case 1: {
            const float sp = 2.5f * (std::max(1.15f * Vl, 1.25f * Vs) - ias) * invStall;
            plane.SetThrottle(Clamp(sp + f.b + 2.0f * (f.e - glide), 0.1f, 0.9f));
            BankLaw(plane, f);
            HeadingLaw(plane, f);
            const float k1 = ps <= 1 ? 5.1f : (ps == 2 ? 4.7f : 4.6f);
            const float P = f.lvl + 3.0f * f.e - 2.0f * glide - (k1 + vs) * 0.02f - 0.005f * sp - 2.0f * q -
                            0.02f * qa - 0.04f * n;
            // The inner minimum with zero stops this phase from ever asking for a nose-up angle.
            plane.AutoPitchAngle(Clamp(std::min(P - 1.1f * glide, 0.0f), -15.0f * kDegree, 15.0f * kDegree));
            // Besides coming close, drawing level with the point or sinking to within 2 of its
            // height also ends the phase, so the plane never turns back for a point it missed. The
            // dot product is a distance here, as toTarget is not normalised.
            if (f.dist < 75.0f || Dot3(toTarget, runwayDir) < 0.3f || f.hB < 2.0f) {
                phase = 2;
                // DirectionAngles writes into glide, so the later laws refer to the slope from
                // where the plane really is, not the one set in Begin.
                toTarget = FromPlane(plane, nearPoint);
                const double ta[3] = {toTarget.x, toTarget.y, toTarget.z};
                float az = 0.0f;
                DirectionAngles(ta, glide, az);
                if ((s.statusFlags & 0xE0000000u) != 0) {
                    // Both points move by the same 40 towards the positive-L side, so the approach
                    // stays parallel to the runway and L is measured from the shifted line from
                    // the next frame on.
                    const VECTOR3 aside = Times(VECTOR3{runwayDir.z, 0.0f, -runwayDir.x}, 40.0f);
                    touchdown = Plus(touchdown, aside);
                    nearPoint = Plus(nearPoint, aside);
                }
            }
            return;
        }
        case 2: {
            const float sp = 2.5f * (std::max(1.15f * Vl, 1.23f * Vs) - ias) * invStall;
            plane.SetThrottle(Clamp(sp + f.b + 2.0f * (f.e - glide) - 0.01f * (vs + 3.5f), 0.1f, 0.85f));
            BankLaw(plane, f);
            HeadingLaw(plane, f);
            const float k2 = ps <= 1 ? 3.9f : (ps == 2 ? 3.8f : 3.7f);
            // The floor of 1.4 * glide limits the dive when the plane is high: with glide -10 and
            // e -12 degrees the first term is -16, so -14 is used.
            const float P = f.lvl + std::max(3.0f * f.e - 2.0f * glide, 1.4f * glide) - (k2 + vs) * 0.05f -
                            0.02f * sp - 2.0f * q - 0.02f * qa - 0.04f * n;
            plane.AutoPitchAngle(Clamp(std::max(P, glide), -15.0f * kDegree, 25.0f * kDegree));
            // Height is tested first: a plane already down to the near point's height goes to the
            // low approach of phase 3, while one that arrives there higher goes to the descent of
            // phase 4.
            if (f.hA < 1.0f)
                phase = 3;
            else if (f.dist < 25.0f || Dot3(toTarget, runwayDir) < 0.4f)
                phase = 4;
            return;
        }
        case 3: {
            if (std::fabs(f.L) > halfWidth - 5.0f) {
                plane.SetFullThrottle();
                plane.RaiseGear();
                plane.AutoTrimWhenSteady();
                GoBack(plane, -1.0f, false);
                return;
            }
            const float sp = 2.5f * (std::max(1.22f * Vl, 1.35f * Vs) - ias) * invStall;
            // Below the near point's height the speed law is set aside for full throttle, since
            // height is then what is lacking.
            if (f.hA >= 0.0f)
                plane.SetThrottle(Clamp(sp + f.b + f.e + 0.3f - glide - 0.05f * vs, 0.1f, 0.95f));
            else
                plane.SetFullThrottle();
            // The pitch allowance comes from the take-off limit. With a limit of 10 and an offset
            // of 2 degrees it is 8, cut to 5.6 without a nose gear.
            float a = tpl - po;
            if (!s.noseGear)
                a *= 0.7f;
            else if (tpl < 3.0f * kDegree)
                a += 2.0f * kDegree;
            const float c = a - (0.01f * f.hA + 0.02f * qa + q);
            float P = std::min(c - 0.5f * s.pitch,
                               (c + f.e - 0.5f * glide) * 0.75f - (vs + 0.5f) * 0.08f - 0.01f * sp) -
                      2.0f * q;
            if (f.hA < 0.0f)
                P += 3.0f * kDegree;
            if (stagesLeft)
                P += 2.0f * kDegree;
            plane.AutoPitchAngle(Clamp(P, -10.0f * kDegree, 30.0f * kDegree));
            BankLaw(plane, f);
            HeadingLaw(plane, f);
            if (f.dist < 10.0f || Dot3(toTarget, runwayDir) < 0.2f || f.hT < 1.0f)
                phase = 5;
            return;
        }
        case 4: {
            // Low enough to flare. Flare runs in this same frame so that the controls are not left
            // without a command during the change of phase.
            if (f.hT <= 6.0f) {
                phase = f.over ? 5 : 3;
                Flare(plane, f);
                return;
            }
            const float sv = 2.5f * (1.1f * Vl - ias) / Vl;
            plane.SetThrottle(Clamp(sv + f.b, 0.1f, 0.4f));
            BankLaw(plane, f);
            HeadingLaw(plane, f);
            const float k3 = ps <= 1 ? 3.6f : (ps == 2 ? 3.3f : 3.1f);
            VECTOR3 u = toTarget;
            if (f.dist > 1.0f)
                u = Times(toTarget, 1.0f / f.dist);
            // The sink rate wanted. From 75 outwards it follows the slope: hT 20 at 100 gives 2.4.
            // Closer in it shrinks with height: pilot state 2 at hT 8 gives 3.3 - 1.05 = 2.25.
            // Once the point is no longer ahead, a floor of 2.3 or 2.0 keeps the plane coming
            // down.
            float d = 0.0f;
            if (Dot3(s.nose, u) <= 0.1f)
                d = std::max(std::min(k3 - (10.0f - f.hT) * 0.4f, 1.05f * k3), ps <= 2 ? 2.3f : 2.0f);
            else if (f.dist >= 75.0f)
                d = std::min(12.0f * f.hT / f.dist, 4.0f);
            else
                d = std::min(k3 - (11.0f - f.hT) * 0.35f, 1.05f * k3);
            if (!f.over && f.hT < 15.0f && d > 0.0f)
                d *= 0.75f;
            d -= 2.0f * std::fabs(s.bank);
            float P = std::min(f.lvl - (d + vs) * 0.1f - 0.05f * sv, -0.5f * po) - 0.02f * (qa + n) - q;
            // A dropping nose is damped six times as hard as a rising one, counting the plain -q
            // above.
            if (q < 0.0f)
                P -= 5.0f * q;
            if (stagesLeft)
                P += (f.over ? 2.0f : 4.0f) * kDegree;
            plane.AutoPitchAngle(Clamp(P, -15.0f * kDegree, 20.0f * kDegree));
            return;
        }
        case 5:
            Flare(plane, f);
            return;
        // The last moments before the wheels carry the plane: wings held level, throttle left as
        // Flare set it, and the nose raised further as height runs out.
        case 6: {
            plane.AutoRoll(0.0f);
            HeadingLaw(plane, f);
            float a = tpl - po;
            if (!s.noseGear) {
                if (ps <= 2)
                    a *= 0.5f;
            } else {
                a += 6.0f * kDegree;
            }
            // The share of the allowance grows towards the ground: half of it at hT 4, 0.8 at 2
            // and 1.1 at 0.
            float c = ((4.0f - f.hT) * 0.15f + 0.5f) * a;
            float P = (a + c) * 0.55f + 3.0f * kDegree;
            // After vs is added, z is negative when the plane sinks faster than wanted. Over the
            // runway the wanted rate is 1.6 at hT 1.8 and 0.7 at 0.
            float z = f.over ? 1.6f - (1.8f - f.hT) * 0.5f : -2.0f * std::fabs(s.bank);
            z += vs;
            c -= 2.0f * q + 0.02f * qa + 0.14f * z - 0.02f * (1.1f * Vl - ias) / Vl;
            // A hard sink doubles the pitch demand, and a falling nose doubles it again; c still
            // caps the result below.
            if (z < -1.0f) {
                P *= 2.0f;
                if (q < 0.0f)
                    P *= 2.0f;
            }
            P = std::max(std::min(P, c), -2.0f * kDegree);
            if (q >= 0.0f) {
                if (vs > -0.1f)
                    P -= 4.0f * kDegree;
                else if (!s.realistic)
                    P += 1.0f * kDegree;
            } else {
                P -= 3.0f * q;
            }
            if (stagesLeft)
                P += 3.0f * kDegree;
            plane.AutoPitchAngle(P);
            if (ias < 0.6f * Vs || s.flightState == 0)
                phase = 7;
            return;
        }
        default:
            Ground(plane, f);
            return;
    }
}

// Reached from phases 4 and 5 with the frame measured to the touchdown point. It may end in
// GoBack, so callers must return straight after it.
void PM_LANDING::Flare(PILOT_PLANE& plane, FRAME& f) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float Vl = approachSpeed, ias = s.indicatedAirspeed;
    const float q = s.pitchRate, qa = s.pitchAcceleration, n = s.normalAcceleration, vs = s.verticalSpeed;
    const float po = s.pitchOffset;
    const float sv = 2.5f * (1.1f * Vl - ias) / Vl;
    const float t = Clamp(sv + f.b - 0.01f * (vs + 4.0f), 0.1f, 0.5f);
    const bool stagesLeft = NoFlaps(s) || plane.FlapStage() < s.flapStageCount;
    if (!f.over && s.flightState == 1) {
        if (f.dist > 1.0f)
            toTarget = Times(toTarget, 1.0f / f.dist);
        if (Dot3(toTarget, runwayDir) < -0.1f) {
            plane.SetFullThrottle();
            plane.RaiseGear();
            plane.AutoTrimWhenSteady();
            GoBack(plane, -1.0f, false);
            return;
        }
        if (f.dist > 75.0f) {
            // Height over distance picks the throttle for a plane still short of the runway: 0.04
            // gives 0.8, 0.14 gives 0.3, and under 0.01 it gets full power.
            const float gs = f.hT / f.dist;
            if (gs < 0.01f)
                plane.SetFullThrottle();
            else if (gs >= 0.15f)
                plane.SetThrottle(t + 0.01f);
            else
                plane.SetThrottle((0.14f - gs) * 5.0f + 0.3f);
            plane.AutoPitchAngle(3.0f * kDegree - gs - po - (vs - 0.1f) * 0.1f);
            plane.AutoRoll(-0.1f * s.rollRate);
            plane.AutoRudder();
            return;
        }
    }
    plane.SetThrottle(t);
    // The laws choose their gains by phase, and Tick can call in here with phase 3. The real value
    // must be restored, because the steps at the end count on from it.
    const int lawPhase = phase;
    phase = 5;
    BankLaw(plane, f);
    HeadingLaw(plane, f);
    phase = lawPhase;
    float a = s.takeoffPitchLimit - po;
    if (!s.noseGear)
        a = (a - 1.0f * kDegree) * (s.pilotState <= 2 ? 0.4f : 0.8f);
    else
        a += 5.0f * kDegree;
    // At hT 6 the share of the allowance is 0.6, rising to 0.9 at 0.
    const float fl = f.hT <= 8.0f ? (6.0f - f.hT) * 0.05f + 0.6f : 0.6f;
    // The wanted sink rate falls from 2.9 to 2.3 at hT 4 and bottoms out at 1.3 near the ground.
    float d = Clamp(2.3f - (4.0f - f.hT) * 0.35f, 1.3f, 2.9f);
    if (Dot3(toTarget, s.nose) > 0.1f && f.dist > 25.0f)
        d *= 0.4f;
    float P = std::max(a * fl - (d + vs) * 0.15f - 0.02f * sv, 0.0f) - 2.0f * q - 0.02f * qa - 0.03f * n;
    if (q >= 0.0f) {
        if (!s.realistic)
            P += 1.0f * kDegree;
    } else {
        P -= 2.0f * q;
    }
    if (stagesLeft)
        P += (f.over ? 2.0f : 4.0f) * kDegree;
    plane.AutoPitchAngle(P);
    // From phase 5, ground contact skips the hold-off and goes to 7, while merely being under 2
    // goes to 6.
    if (s.flightState == 0) {
        phase += 2;
        plane.SetThrottle(0.1f);
    } else if (f.hT < 2.0f) {
        phase += 1;
        plane.SetThrottle(0.1f);
    }
}

// Handles phases 7 to 9, after touchdown. Speed thresholds move it on, and steering tracks a line
// set off towards the parking side by 10, 15 and then 20.
void PM_LANDING::Ground(PILOT_PLANE& plane, const FRAME& f) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float Vl = approachSpeed, Vs = stallSpeed, gs = s.groundSpeed, tpl = s.takeoffPitchLimit;
    float hx = s.nose.x, hz = s.nose.z;
    const float hl = std::sqrt(hx * hx + hz * hz);
    // With the nose almost vertical the horizontal part is too short to divide by and is used as
    // it is.
    if (hl > 0.00001f) {
        hx /= hl;
        hz /= hl;
    }
    // The sine of the angle between nose and runway, zero when aligned, with a sign opposite to
    // that of L.
    const float ang = hz * runwayDir.x - hx * runwayDir.z;
    const float side = static_cast<float>(turnSide);
    switch (phase) {
        case 7: {
            plane.SetLeverPosition(0.8f - s.rotationRate);
            float y = (ang - (0.35f * (f.L + 10.0f * side) + f.cv) * 0.03f - s.yawRate) *
                      plane.ComputeManeuverFactor();
            float a = tpl - s.pitchOffset;
            if (!s.noseGear)
                a *= 0.5f;
            else
                a += 2.0f * kDegree;
            float pitch = 0.0f;
            if (s.flightState == 0) {
                plane.SetThrottle(0.1f);
                // The pitch demand grows as speed falls: 0.4 of the limit at Vl and 0.7 of it at
                // 0.7 Vl.
                pitch = ((Vl - gs) / Vl + 0.4f) * tpl;
            } else {
                const float sv = 2.0f * (1.1f * Vl - s.indicatedAirspeed) / Vl;
                plane.SetThrottle(Clamp(sv + 0.05f - s.verticalSpeed, 0.1f, 0.6f));
                pitch = a - (1.5f - (4.0f - f.hT) * 0.2f + s.verticalSpeed) * 0.12f - 0.02f * sv -
                        2.0f * s.pitchRate - 0.02f * s.pitchAcceleration;
                y *= 2.0f;
            }
            plane.FilterYawInput(y);
            plane.AutoPitchAngle(pitch);
            plane.AutoRoll(0.0f);
            if (gs < 0.7f * Vl) {
                phase = 8;
                plane.SetThrottle(0.1f);
                plane.ResetUnheldInputs();
            }
            return;
        }
        case 8: {
            plane.SetLeverPosition(1.0f);
            // Yaw authority widens as the plane slows: 0.5 at the stall speed and above, 0.75 at
            // half of it, 1 at rest.
            const float lim = std::max(0.5f - 0.5f * gs / Vs, 0.0f) + 0.5f;
            const float y = 4.0f * (ang - ((f.L + 15.0f * side) * 0.3f + f.cv) * 0.02f - s.yawRate);
            plane.FilterYawInput(Clamp(y, -lim, lim));
            plane.AutoRoll(0.0f);
            plane.AutoPitchAngle(((Vl - gs) / Vl + 0.6f) * tpl);
            // A runway at least 120 wide is left to roll sooner: with Vl 45 and Vs 40 the phase
            // ends below 22.5 instead of 12. From a width of 80 the turn-off phase is skipped.
            if (gs < 0.3f * Vs || (runwayWidth >= 120.0f && gs < 0.5f * Vl)) {
                phase = 9;
                plane.ResetUnheldInputs();
                plane.AutoTrimWhenSteady();
                if (runwayWidth >= 80.0f)
                    phase = 10;
            }
            return;
        }
        // Phase 9, reached on runways narrower than 80, edges towards the parking side until the
        // speed is below 10.
        default: {
            plane.SetLeverPosition(1.0f);
            plane.FilterPitchInput(s.noseGear ? 0.33f : 0.25f);
            plane.FilterYawInput(2.0f * (ang - (f.L + 20.0f * side) * 0.01f));
            if (gs < 10.0f) {
                phase = 10;
                plane.ResetUnheldInputs();
                plane.AutoTrimWhenSteady();
            }
            return;
        }
    }
}

}  // namespace PILOTS
