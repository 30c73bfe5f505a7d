// The landing pattern.

#include "pilots/landing/fly_to_landing.h"

#include <algorithm>
#include <cmath>

#include "pilots/carrier/fly_to_carrier.h"
#include "pilots/flight_path.h"
#include "pilots/landing/airfield_view.h"
#include "pilots/landing/landing.h"
#include "pilots/pilot_numerics.h"
#include "world/terrain_world/airfields.h"

namespace PILOTS {

namespace {
// Flies a circuit around an airfield and hands the plane over for the landing itself. Begin lays
// out the downwind, base, final and runway points; Tick picks the one that belongs to phase, turns
// it into a heading error and an elevation, and steers by them. phase climbs from 0 to 8, and a
// plane that strays goes back to 0. Planes of a group are linked by cleared: one that is not
// cleared delays its base turn until the plane ahead sets the flag or it has gone well past the
// final point.
class FLY2LANDING_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "f2land"; }
    const char* HelpText() const override { return " - fly to land [right]"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        return CheckLandAirfield(plane);
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        return new PM_FLY2LANDING(p.Has(MNVR_PARAMS::kRight));
    }
};

float BankLimitFor(int ps) {
    if (ps <= 1)
        return 65.0f * kDegree;
    if (ps == 2)
        return 55.0f * kDegree;
    return ps == 3 ? 50.0f * kDegree : 45.0f * kDegree;
}

// Faster types get a wider pattern, up to pilotState 2. With a reference speed of 140 and a stall
// speed of 60 the mean is 100, giving 750 for pilotState 1 and 1000 for 2.
float PatternWidthFor(int ps, float vref, float vs) {
    const float mean = (vref + vs) / 2.0f;
    if (ps <= 1)
        return (mean - 90.0f) * 10.0f + 650.0f;
    if (ps == 2)
        return (mean - 85.0f) * 10.0f + 850.0f;
    return ps == 3 ? 1000.0f : 1100.0f;
}

float DownwindOffsetFor(int ps, float vref) {
    if (ps <= 1)
        return (vref - 125.0f) * 10.0f + 1700.0f;
    if (ps == 2)
        return (vref - 105.0f) * 10.0f + 1900.0f;
    return (vref - 100.0f) * 10.0f + 2000.0f;
}

bool NoseAlong(const PILOT_PLANE_STATE& s, const VECTOR3& dir) {
    // For unit vectors 0.7 means within about 45 degrees.
    return Dot3(s.nose, dir) > 0.7f;
}

// Gear and flaps on final: the next flap stage below the limit while the
// type has two or more and they are up, the gear down below its limit.
void FlapsDown(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.flapStageCount >= 2 && plane.FlapStage() == 0 && s.indicatedAirspeed < s.flapSpeedLimit)
        plane.ExtendFlaps();
}
void GearDown(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.indicatedAirspeed < s.gearSpeedLimit && plane.GearPosition() < 0.7f)
        plane.LowerGear();
}

// The final approach's throttle with its base and stall factor (0.6 and
// 1.8 on final, 0.65 and 1.7 lining up).
float FinalThrottle(const PILOT_PLANE_STATE& s, float base, float factor) {
    // Speed above the wanted multiple of the stall speed takes throttle off, speed below it adds
    // some. With 0.6 and 1.8, flying at 1.8 stall speeds gives 0.6, at 2.0 gives 0.4 and at 1.5
    // gives 0.9.
    const float below = base - (s.indicatedAirspeed - factor * s.stallSpeed) / s.stallSpeed;
    if (s.flapStageCount < 2)
        return s.nearStall || s.indicatedAirspeed < 1.3f * s.stallSpeed ? 0.9f : below;
    // Too fast for the flaps: the throttle stays low until the speed test in FlapsDown can pass.
    if (s.indicatedAirspeed > 1.1f * s.flapSpeedLimit)
        return 0.1f;
    return s.indicatedAirspeed > s.flapSpeedLimit ? 0.3f : below;
}
}  // namespace

std::int32_t CheckLandAirfield(const PILOT_PLANE& plane) {
    if (plane.State().flightState != 1)
        return kMnvrWrongState;
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    if (airfield == nullptr || IsDeck(*airfield))
        return kMnvrUnqualified;
    return kMnvrStarted;
}

const MNVRFACTORY& Fly2LandingFactory() {
    static const FLY2LANDING_FACTORY factory;
    return factory;
}

// Measured from basePoint as it stands: 3080 further along the runway direction for pilotState 1.
// Calling it again drops the sideways shift and the climb that phase 0 added to the old point.
void PM_FLY2LANDING::NewDownwind(int pilotState) {
    downwindPoint = Plus(basePoint, Times(runwayDir, 80.0f * static_cast<float>(pilotState) + 3000.0f));
    downwindPoint.y = basePoint.y + 20.0f;
}

void PM_FLY2LANDING::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    if (s.flightState != 1 || airfield == nullptr) {
        plane.ResetManeuver();
        return;
    }
    if (IsDeck(*airfield)) {
        MNVR_PARAMS params;
        // Resets only if the carrier manoeuvre did not start and this one is still current, so
        // that another manoeuvre put in its place is not cancelled.
        if (StartManeuver(CarrierFly2Factory(), plane, params) != kMnvrStarted &&
            plane.CurrentManeuver() == this)
            plane.ResetManeuver();
        return;
    }
    const int ps = s.pilotState;
    groupPlace = static_cast<std::int16_t>(std::clamp(s.groupPlace, 0, 6));
    cleared = groupPlace == 0;
    const AIRFIELD_VIEW field = ViewAirfield(*airfield);
    runwayDir = VECTOR3{field.dx, 0.0f, field.dy};
    // The level direction from the runway to the pattern's side: for a runway along (0, 0, 1) it
    // is (1, 0, 0) on the right and (-1, 0, 0) on the left.
    sideDir = right ? VECTOR3{field.dy, 0.0f, -field.dx} : VECTOR3{-field.dy, 0.0f, field.dx};
    runwayPoint = field.runwayPoint;
    const float h = patternWidth = PatternWidthFor(ps, s.referenceSpeed, s.stallSpeed);
    bankLimit = BankLimitFor(ps);
    // The distance of the final point before the runway point, longer for later places in the
    // group. Reference speed 140, pilotState 1 and place 2 give 280 + 2000 - 50 + 160 = 2390.
    const float w = 2.0f * s.referenceSpeed + 2000.0f - 50.0f * static_cast<float>(ps) +
                    80.0f * static_cast<float>(groupPlace);
    finalPoint = Plus(Minus(runwayPoint, Times(runwayDir, w)), Times(sideDir, 0.5f * h));
    finalPoint.y = runwayPoint.y + 220.0f;
    const float I = downwindOffset = DownwindOffsetFor(ps, s.referenceSpeed);
    // With a width of 750 and an offset of 1850, the base point lies 1850 + 0.9 * 750 = 2525 to
    // the side of the runway line and 750 further along than the final point.
    basePoint = Plus(Plus(finalPoint, Times(sideDir, I + 0.4f * h)), Times(runwayDir, h));
    basePoint.y = finalPoint.y + 50.0f;
    NewDownwind(ps);
    // Spreads the group out: at a width of 750, each place moves the base point back by 375 and
    // the downwind point on by 1500. NewDownwind has to run first, or the base shift would carry
    // into the downwind point too.
    basePoint = Minus(basePoint, Times(runwayDir, 0.5f * static_cast<float>(groupPlace) * h));
    downwindPoint = Plus(downwindPoint, Times(runwayDir, 2.0f * static_cast<float>(groupPlace) * h));
    cruiseAltitude = runwayPoint.y + 330.0f;
    plane.RaiseGear();
    plane.RetractDiveBrakes();
    // Retracting flaps costs lift, so near the ground they stay as they are and the plane gets
    // full throttle instead.
    if (s.heightAboveGround > 100.0f)
        plane.SetFlapStage(0);
    else
        plane.SetFullThrottle();
    plane.AutoTrimWhenSteady();
    phase = 0;
    plane.InstallManeuver(*this);
}

// Within 30 of the cruise altitude this holds the altitude; further off it sets a climb or descent
// angle, where c2 is the least climb and d2 the steepest descent. With phase 0's values, a
// pitchOffset of 2 degrees asks for 7 - 2 = 5 up or 6 down. A share of the level-flight pitch is
// added, the sum is halved in a departure, and the pitch rate terms damp the motion.
void PM_FLY2LANDING::HoldCruise(PILOT_PLANE& plane, float c, float c2, float d, float d2) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float diff = cruiseAltitude - static_cast<float>(s.altitude);
    if (std::fabs(diff) <= 30.0f) {
        plane.AutoAltitude(cruiseAltitude);
        return;
    }
    const float v = diff > 0.0f ? std::max(c - s.pitchOffset, c2) : std::max(-s.pitchOffset - d, -d2);
    float p = (std::fabs(diff) < 60.0f ? 0.5f : 0.25f) * plane.GetLevelFlightPitch();
    p += v;
    if (s.departure2)
        p *= 0.5f;
    plane.AutoPitchAngle(p + 0.1f * std::fabs(s.bank) - 0.5f * s.pitchRate - 0.01f * s.pitchAcceleration);
}

void PM_FLY2LANDING::ClearNextMember(PILOT_PLANE& plane) const {
    PLNMNVR* next = plane.NextMemberManeuver();
    if (next == nullptr)
        return;
    // The next plane may be flying some other manoeuvre, and then there is no flag to set.
    if (auto* pattern = dynamic_cast<PM_FLY2LANDING*>(next))
        pattern->cleared = true;
}

// Goes round again from phase 0. A negative throttle leaves the setting alone; otherwise it is
// raised to at least 0.91 and never lowered. The next plane is cleared as well, since it would
// otherwise wait for one that has left the pattern.
void PM_FLY2LANDING::Restart(PILOT_PLANE& plane, float throttle) {
    const PILOT_PLANE_STATE& s = plane.State();
    phase = 0;
    plane.RaiseGear();
    if (s.heightAboveGround > 100.0f)
        plane.RetractFlaps();
    NewDownwind(s.pilotState);
    if (throttle >= 0.0f)
        plane.SetThrottle(std::max({plane.Throttle(), throttle, 0.91f}));
    plane.AutoTrimWhenSteady();
    plane.AutoBank(-0.25f * s.bank);
    ClearNextMember(plane);
}

// The result of the start is not kept: if it is refused, phase stays 8 and the next Tick tries
// again.
void PM_FLY2LANDING::Handover(PILOT_PLANE& plane) {
    MNVR_PARAMS params;
    params.flags = right ? MNVR_PARAMS::kRight : 0u;
    StartManeuver(LandingFactory(), plane, params);
}

void PM_FLY2LANDING::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.flightState != 1) {
        plane.ResetManeuver();
        return;
    }
    const VECTOR3& target =
        phase <= 1 ? downwindPoint : (phase <= 3 ? basePoint : (phase <= 6 ? finalPoint : runwayPoint));
    toTarget = FromPlane(plane, target);
    const float dist = Length3(toTarget);
    const double tt[3] = {toTarget.x, toTarget.y, toTarget.z};
    DirectionAngles(tt, elevation, azimuth);
    // A zero distance gives a zero vector instead of a division by zero, and the direction tests
    // below then read 0.
    const VECTOR3 u = dist > 0.0f ? Times(toTarget, 1.0f / dist) : VECTOR3{};
    const float g = Clamp(WrapAngle(azimuth - s.heading), -0.75f * bankLimit, 0.75f * bankLimit);
    // The turning phases bank harder for the same error: 10 degrees off asks for 21 degrees of
    // bank instead of 14.
    float m = g * (phase == 2 || phase == 5 || phase == 7 ? 2.1f : 1.4f);
    elevation = Clamp(2.0f * elevation, -25.0f * kDegree, 10.0f * kDegree);
    // Lifts the aim near the ground: at a height of 100 it adds 0.16 * 50 = 8 degrees, which can
    // exceed the clamp above.
    if (s.heightAboveGround < 150.0f)
        elevation += 0.16f * kDegree * (150.0f - s.heightAboveGround);
    const float ias = s.indicatedAirspeed, vs = s.stallSpeed;
    // The stall tests come first, so a slow plane gets power whatever its gear limit. Between 1.7
    // stall speeds and 0.9 of the gear limit the base stays 0.65.
    float o = 0.65f;
    if (ias < 1.4f * vs)
        o = 1.2f;
    else if (ias < 1.7f * vs)
        o = 0.81f;
    else if (ias > 1.1f * s.gearSpeedLimit)
        o = 0.33f;
    else if (ias > 0.9f * s.gearSpeedLimit)
        o = 0.5f;
    // Later phases fly with less power: from 0.65, phase 0 gets 0.71 and phase 5 gets 0.56.
    const float t = std::max(o - 0.2f, o - 0.03f * static_cast<float>(phase - 2));
    const float h = patternWidth, I = downwindOffset;
    const auto throttleUp = [&](float value) {
        if (value > 1.0f)
            plane.SetFullThrottle();
        else
            plane.SetThrottle(value);
    };
    switch (phase) {
        case 0: {
            // The nearest range is tested first, so a plane that starts close to the downwind
            // point skips the legs it no longer needs.
            if (dist < 100.0f) {
                phase = 3;
                return;
            }
            if (dist < h) {
                phase = 2;
                return;
            }
            if (dist < 5000.0f) {
                phase = 1;
                const float c = Dot3(u, runwayDir);
                // The downwind leg runs against runwayDir, so c near -1 means the plane is already
                // lined up with it. Otherwise the point moves sideways towards the plane to leave
                // room for the turn: c = 0.2 and a width of 750 move it 750 * 1.2 * 0.75 = 675.
                if (c > -0.6f) {
                    const float side = -Sign(Dot3(u, sideDir));
                    downwindPoint = Plus(downwindPoint, Times(sideDir, side * h * (c + 1.0f) * 0.75f));
                }
                downwindPoint.y += 20.0f;
                // Runs the step again with the moved point. phase is already 1, and that case does
                // not call Tick, so this goes one level deep.
                Tick(plane);
                return;
            }
            // The path test runs on every twentieth step. In between, a plane below 200 gets a
            // cruise altitude at least 20 above its own. Both can only raise cruiseAltitude;
            // nothing lowers it again before the next Begin.
            if (s.stepCount % 20 != 0) {
                if (s.heightAboveGround < 200.0f)
                    cruiseAltitude = std::max(cruiseAltitude, static_cast<float>(s.altitude) + 20.0f);
            } else {
                int level = kNoGroundDanger;
                IsFlightPathClear(plane, &level);
                if (level >= kNearPointLow)
                    cruiseAltitude += 200.0f;
            }
            plane.AutoRoll(Clamp(m, -0.5f * bankLimit, 0.5f * bankLimit));
            const float gc = Clamp(g, -0.1f * bankLimit, 0.1f * bankLimit);
            plane.AutoSteer((gc + s.sideslip) * 0.5f + s.heading, 0.2f * gc);
            HoldCruise(plane, 7.0f * kDegree, 4.0f * kDegree, 4.0f * kDegree, 8.0f * kDegree);
            // From 0.8 to 1.0 of the reference speed no branch applies as long as the speed is at
            // least 1.7 stall speeds, so the throttle stays put and does not hunt.
            if (ias < 1.4f * vs)
                plane.SetFullThrottle();
            else if (ias < 1.7f * vs)
                plane.SetThrottle(1.0f);
            else if (ias > 1.3f * s.referenceSpeed)
                plane.SetThrottle(0.65f);
            else if (ias > s.referenceSpeed)
                plane.SetThrottle(0.75f);
            else if (ias < 0.8f * s.referenceSpeed)
                plane.SetThrottle(0.82f);
            return;
        }
        case 1: {
            if (dist < h) {
                phase = 2;
                return;
            }
            const float r = std::min(0.002f * dist, 1.2f) * 0.7f * bankLimit;
            plane.AutoRoll(Clamp(m, -r, r) - 0.1f * s.rollRate);
            const float gc = Clamp(g, -0.2f * r, 0.2f * r);
            plane.AutoSteer((gc + s.sideslip) * 0.5f + s.heading, 0.2f * gc);
            HoldCruise(plane, 13.0f * kDegree, 10.0f * kDegree, 13.0f * kDegree, 15.0f * kDegree);
            elevation *= std::min(0.005f * dist, 1.2f);
            throttleUp(t + 0.75f * elevation);
            const VECTOR3 toBase = FromPlane(plane, basePoint);
            const float baseDist = Length3(toBase);
            // Cuts the corner when the nose already points towards a base point that is still far
            // off. The distance test also comes before the division by baseDist.
            if (dist < 2.0f * h && baseDist > 2.0f * h && Dot3(Times(toBase, 1.0f / baseDist), s.nose) > 0.7f)
                phase = 2;
            return;
        }
        case 2: {
            if (dist < 10.0f || (dist < 300.0f && Dot3(u, sideDir) < -0.5f)) {
                phase = 3;
                return;
            }
            elevation *= std::min(0.005f * dist, 1.2f);
            throttleUp(t + 0.75f * elevation);
            plane.AutoBank(Clamp(m, -bankLimit, bankLimit) - 0.2f * s.rollRate);
            plane.AutoRudder();
            plane.AutoClimb(0.0f);
            if (std::fabs(g) < 12.0f * kDegree) {
                phase = 3;
                plane.AutoTrimWhenSteady();
                plane.ResetUnheldInputs();
            }
            return;
        }
        case 3: {
            if (dist < 100.0f) {
                phase = 4;
                return;
            }
            elevation *= std::min(0.005f * dist, 1.0f);
            plane.SetThrottle(t + 0.75f * elevation);
            // The bank allowed shrinks near the point, where small offsets make large heading
            // errors: with a limit of 65 degrees it is 39 from 600 outwards and 19.5 at 300.
            const float r = std::min(0.002f * dist, 1.2f) * 0.5f * bankLimit;
            plane.AutoBank(Clamp(m, -r, r) - 0.1f * s.rollRate);
            plane.AutoRudder();
            plane.AutoPitchAngle(0.1f * std::fabs(s.bank) + elevation - 0.5f * s.pitchRate -
                                 0.01f * s.pitchAcceleration - 0.002f * s.verticalSpeed);
            // Further from the base point than the leg allows, 3875 for an offset of 1850, means
            // the plane has strayed, so it starts over with its throttle unchanged.
            if (dist > 1.5f * I + 1100.0f)
                Restart(plane, -1.0f);
            return;
        }
        case 4: {
            const int torpedoes = s.carriedLoads[1];
            // Loads go before the base turn: the test for phase 5 below fails while bombs or
            // torpedoes remain.
            if (s.bombs > 0)
                plane.DropBombs();
            if (torpedoes > 0)
                plane.DropTorpedo();
            FlapsDown(plane);
            elevation *= std::min(0.002f * dist, 0.8f);
            const float v = t + 0.5f * elevation;
            plane.SetThrottle(v);
            plane.AutoBank(-0.25f * s.bank);
            plane.AutoRudder();
            plane.AutoAltitude(basePoint.y);
            if (dist > 1.5f * I + 1000.0f) {
                plane.AutoTrimWhenSteady();
                Restart(plane, v);
                return;
            }
            if (dist < 100.0f) {
                plane.AutoTrimWhenSteady();
                if (NoseAlong(s, runwayDir))
                    phase += 3;
                else
                    Restart(plane, v);
                cleared = true;
                ClearNextMember(plane);
                return;
            }
            const float c = Dot3(u, runwayDir);
            // c rises from negative to positive as the plane passes abeam of the final point. At a
            // width of 750 the first plane may turn at c above -0.225 and place 2 at -0.165, so
            // later planes turn later. Without clearance the plane flies on until c passes 0.2.
            if (c > -(0.0003f * h - 0.03f * static_cast<float>(groupPlace)) && s.bombs <= 0 &&
                torpedoes <= 0 && (cleared || c > 0.2f)) {
                phase = 5;
                cleared = true;
            }
            return;
        }
        case 5: {
            if (dist < 100.0f) {
                // A plane already pointing along the runway skips the final leg and lining up and
                // goes to phase 8; otherwise it takes up phase 6.
                phase += NoseAlong(s, runwayDir) ? 3 : 1;
                plane.AutoTrimWhenSteady();
                plane.AutoBank(-0.25f * s.bank);
                ClearNextMember(plane);
                plane.FilterPitchInput(s.pitchInput - 0.01f);
                return;
            }
            if (dist > 1.5f * I + 1000.0f) {
                Restart(plane, 0.91f);
                return;
            }
            elevation *= std::min(0.004f * dist, 1.2f);
            plane.SetThrottle(t + 0.5f * elevation);
            plane.AutoBank(Clamp(m, -bankLimit, bankLimit) - 0.05f * s.rollRate);
            plane.AutoRudder();
            plane.AutoPitchAngle(0.1f * std::fabs(s.bank) + elevation - 0.5f * s.pitchRate -
                                 0.01f * s.pitchAcceleration - 0.004f * s.verticalSpeed);
            if (std::fabs(g) < 20.0f * kDegree) {
                phase = 6;
                plane.AutoTrimWhenSteady();
                plane.AutoBank(-0.5f * s.bank);
                plane.FilterPitchInput(s.pitchInput - 0.02f);
                ClearNextMember(plane);
            }
            return;
        }
        case 6: {
            FlapsDown(plane);
            GearDown(plane);
            plane.SetThrottle(FinalThrottle(s, 0.6f, 1.8f));
            const float k = std::min(0.002f * dist, 1.2f);
            const float r = k * 0.3f * bankLimit;
            plane.AutoBank(Clamp(m, -r, r) - 0.2f * s.bank - 0.1f * s.rollRate);
            plane.AutoRudder();
            plane.AutoPitchAngle(Clamp(k * elevation + 0.1f * std::fabs(s.bank) - 0.5f * s.pitchRate -
                                           0.01f * s.pitchAcceleration - 0.002f * s.verticalSpeed,
                                       -20.0f * kDegree, 15.0f * kDegree));
            // Phase 5 lets go below 20 degrees and this phase gives up above 30, so a small swing
            // does not end the leg at once.
            if (dist < 100.0f || std::fabs(g) > 30.0f * kDegree) {
                ClearNextMember(plane);
                plane.AutoTrimWhenSteady();
                phase = NoseAlong(s, runwayDir) ? 8 : 7;
            }
            return;
        }
        case 7: {
            FlapsDown(plane);
            GearDown(plane);
            plane.SetThrottle(FinalThrottle(s, 0.65f, 1.7f));
            // Still not lined up this close to the runway point, so the plane goes round again and
            // clears the one behind it.
            if (dist < 400.0f) {
                phase = 0;
                plane.RaiseGear();
                plane.SetThrottle(1.0f);
                downwindPoint = Plus(basePoint, Times(runwayDir, 3000.0f));
                downwindPoint.y = basePoint.y + 20.0f;
                ClearNextMember(plane);
                return;
            }
            // For a runway along (0, 0, 1), lateral is -u.x and drift is the sideways speed
            // velocity.x. A runway point to the right thus adds right bank, 0.15 radians for u.x =
            // 0.1, while moving right already takes some off. Both wait for a small heading error,
            // so that the main turn comes first.
            const float lateral = u.z * runwayDir.x - u.x * runwayDir.z;
            const float drift = s.velocity.x * runwayDir.z - s.velocity.z * runwayDir.x;
            if (std::fabs(g) < 30.0f * kDegree) {
                m -= 1.5f * lateral;
                if (std::fabs(g) < 20.0f * kDegree)
                    m -= 0.25f * drift / std::max(s.trueAirspeed, 1.0f);
                if (std::fabs(g) < 10.0f * kDegree) {
                    phase = 8;
                    plane.FilterPitchInput(s.pitchInput - 0.05f);
                    plane.FilterRollInput(0.5f * s.rollInput);
                    plane.AutoBank(-s.bank);
                }
            }
            plane.AutoBank(Clamp(m, -bankLimit, bankLimit) - 0.1f * s.bank - 0.1f * s.rollRate);
            plane.AutoRudder();
            plane.AutoClimb(0.0f);
            return;
        }
        case 8:
            FlapsDown(plane);
            GearDown(plane);
            plane.FilterRollInput(-0.2f * Sign(s.bank));
            plane.AutoBank(-s.bank);
            // This can put another manoeuvre in place of this one, so it comes last and no member
            // is touched after it.
            Handover(plane);
            return;
        default:
            plane.ResetManeuver();
            return;
    }
}

}  // namespace PILOTS
