// The carrier's landing pattern.

#include "pilots/carrier/fly_to_carrier.h"

#include <algorithm>
#include <cmath>

#include "pilots/carrier/carrier_landing.h"
#include "pilots/flight_path.h"
#include "pilots/landing/airfield_view.h"
#include "pilots/landing/fly_to_landing.h"
#include "pilots/pilot_numerics.h"
#include "world/terrain_world/airfields.h"

namespace PILOTS {

namespace {
// Flies the circuit that brings a plane from a distance to the start of its final approach on a
// ship. Build lays out a far point, an entry point, a base point and the led touchdown spot, and
// Tick aims at one of them according to the phase: 0 and 1 far, 2 and 3 entry, 4 to 6 base, 7 and
// 8 spot. Phase 8 hands the plane to the carrier landing, while Restart sends a spoilt circuit
// back to phase 0. Begin must set the pattern's sizes before the first Build, which reads them.
class CARRIER_FLY2_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "cfly2"; }
    const char* HelpText() const override { return " - fly to carrier"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        return CheckCarrier(plane);
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        return new PM_FLY2CARRIER(p.Has(MNVR_PARAMS::kRight));
    }
};

// The index is clamped to 0..3, so a stage outside that range still reads a valid limit.
float FlapLimit(const PILOT_PLANE_STATE& s, int stage) {
    return s.flapStageLimits[std::clamp(stage, 0, 3)];
}

// The two flap stages and the gear of the turn onto final.
void FinalConfiguration(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const int stage = plane.FlapStage();
    const float VA = s.indicatedAirspeed;
    // At most one extension per call; as the callers run this on each tick, the second stage
    // follows later, when the speed is below its own limit.
    if (stage == 0 && s.flapStageCount > 0 && VA < FlapLimit(s, 0))
        plane.ExtendFlaps();
    else if (s.flapStageCount >= 3 && stage >= 0 && stage < 2 && VA < FlapLimit(s, 1))
        plane.ExtendFlaps();
    // The order is repeated until the gear has travelled 0.7 of its way.
    if (VA < s.cruiseSpeed && plane.GearPosition() < 0.7f)
        plane.LowerGear();
}

// Power for phases 6 and 7. Taking inverseStallSpeed as 1/Vs, the law gives base at 1.7 Vs and
// base + 0.2 at 1.5 Vs. With two or more flap stages, power is cut to 0.3 above the first stage's
// limit and to 0.1 beyond 1.1 times it, so that the speed falls to where FinalConfiguration can
// extend the flaps.
float FinalThrottle(const PILOT_PLANE_STATE& s, float base) {
    const float VA = s.indicatedAirspeed, Vs = s.stallSpeed;
    const float law = base - (VA - 1.7f * Vs) * s.inverseStallSpeed;
    if (s.flapStageCount < 2)
        return s.departure3 || VA < 1.3f * Vs ? 0.9f : law;
    if (VA > 1.1f * FlapLimit(s, 0))
        return 0.1f;
    return VA <= FlapLimit(s, 0) ? law : 0.3f;
}
}  // namespace

// Demands an airborne plane that is not in a group of two or more and whose airfield is a deck.
// State and out-of-action are tested first, so their codes win over kMnvrUnqualified.
std::int32_t CheckCarrier(const PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.flightState != 1)
        return kMnvrWrongState;
    if (s.outOfAction)
        return kMnvrOutOfAction;
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    if (s.pilotState < 4 && s.carrierCapable && airfield != nullptr && IsDeck(*airfield) && s.groupSize < 2)
        return kMnvrStarted;
    return kMnvrUnqualified;
}

const MNVRFACTORY& CarrierFly2Factory() {
    static const CARRIER_FLY2_FACTORY factory;
    return factory;
}

// Recomputes every point from the ship's present position and movement; false only without an
// airfield. Needs width and downwindDist set.
bool PM_FLY2CARRIER::Build(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    if (airfield == nullptr)
        return false;
    deckDir = VECTOR3{airfield->axis.x, 0.0f, airfield->axis.y};
    // Horizontal and square to the deck line. For a deck along +z, right gives +x and left -x.
    side = right ? VECTOR3{deckDir.z, 0.0f, -deckDir.x} : VECTOR3{-deckDir.z, 0.0f, deckDir.x};
    spot = Swapped(airfield->origin);
    // Leads the ship by 0.6 of the straight flying time: 6000 away at a speed of 100 gives 36, so
    // a ship moving at 10 is led by 360. The floor of 1 prevents a division by zero.
    const float t = Length3(FromPlane(plane, spot)) / std::max(s.trueAirspeed, 1.0f) * 0.6f;
    spot = Plus(spot, Times(Swapped(airfield->GetVelocity()), t));
    const int U = s.pilotState;
    const bool one = s.engineCount <= 1;
    // Distance of the base point behind the spot: one engine, referenceSpeed 120 and pilotState 1
    // give 2000 + 120 - 100 = 2020.
    const float C = (one ? 2000.0f : 2300.0f) + s.referenceSpeed - 100.0f * static_cast<float>(U);
    basePt = Plus(Minus(spot, Times(deckDir, C)), Times(side, 0.8f * width));
    basePt.y += one ? 220.0f : 200.0f;
    // The entry point is further out to the side and nearer the ship by width; the far point is
    // 3000 further along the deck's direction. The plane therefore flies from far to entry against
    // the ship's heading and turns back through base.
    entryPt = Plus(Plus(basePt, Times(side, downwindDist)), Times(deckDir, width));
    entryPt.y += 80.0f;
    farPt = Plus(entryPt, Times(deckDir, 3000.0f));
    // farPt has just been rebuilt from nothing, so a shift that belongs to the current phase must
    // be added again or it would be lost.
    if (phase == farShiftPhase)
        farPt = Plus(farPt, farShift);
    cruiseY = basePt.y + 300.0f;
    geomFrame = s.stepCount;
    return true;
}

void PM_FLY2CARRIER::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    if (s.flightState != 1 || airfield == nullptr) {
        plane.ResetManeuver();
        return;
    }
    // A land airfield gets the land pattern with the same side. If that is refused, the plane is
    // reset only while this manoeuvre is still the current one, so as not to clear another.
    if (!IsDeck(*airfield)) {
        MNVR_PARAMS params;
        params.flags = right ? MNVR_PARAMS::kRight : 0u;
        if (StartManeuver(Fly2LandingFactory(), plane, params) != kMnvrStarted &&
            plane.CurrentManeuver() == this)
            plane.ResetManeuver();
        return;
    }
    if (s.groupSize > 1) {
        plane.ResetManeuver();
        return;
    }
    const int U = s.pilotState;
    const float vref = s.referenceSpeed;
    // A higher pilotState gets a wider pattern and less bank: 65, 55 or 50 degrees.
    width = U <= 1 ? 500.0f : (U == 2 ? 600.0f : 750.0f);
    maxBank = U <= 1 ? 1.134464f : (U == 2 ? 0.9599311f : 0.87266463f);
    // Faster planes fly the downwind leg further out: with pilotState 0 or 1, a vref of 125 gives
    // 1500 and 135 gives 1600.
    downwindDist = U <= 1 ? (vref - 125.0f) * 10.0f + 1500.0f
                          : (U == 2 ? (vref - 105.0f) * 10.0f + 1600.0f : (vref - 100.0f) * 10.0f + 1750.0f);
    Build(plane);
    plane.AutoTrimWhenSteady();
    plane.RaiseGear();
    plane.SetFlapStage(0);
    plane.RetractDiveBrakes();
    phase = 0;
    plane.InstallManeuver(*this);
}

// Starts the circuit again from phase 0. Flaps stay out at 100 or lower. Tagging the shift with
// phase 0 makes Build keep the far point 20 higher until the phase changes.
void PM_FLY2CARRIER::Restart(PILOT_PLANE& plane) {
    phase = 0;
    plane.RaiseGear();
    if (plane.State().heightAboveGround > 100.0f)
        plane.RetractFlaps();
    farShift = VECTOR3{0.0f, 20.0f, 0.0f};
    farShiftPhase = 0;
    farPt = Plus(Plus(entryPt, Times(deckDir, 3000.0f)), farShift);
}

// Closes on cruiseY: within 30 AutoAltitude holds it, further off a fixed climb or descent pitch
// is flown, limited to lo..hi. The gains add pitch for bank and damp the motion.
void PM_FLY2CARRIER::HoldHeight(PILOT_PLANE& plane, float climb, float climbMin, float descent,
                                float descentMin, float lo, float hi, float bankGain, float qaGain,
                                float vsGain) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float gap = cruiseY - static_cast<float>(s.altitude);
    if (std::fabs(gap) <= 30.0f) {
        plane.AutoAltitude(cruiseY);
        return;
    }
    float p = gap > 0.0f ? std::max(climb - s.pitchOffset, climbMin)
                         : std::max(-descent - s.pitchOffset, -descentMin);
    // Half of the level-flight pitch is blended in between 30 and 60 off the height, a quarter
    // beyond that.
    p += plane.GetLevelFlightPitch() * (std::fabs(gap) >= 60.0f ? 0.25f : 0.5f);
    if (s.departure2)
        p *= 0.5f;
    p = Clamp(p, lo, hi);
    plane.AutoPitchAngle(bankGain * std::fabs(s.bank) + p - 0.5f * s.pitchRate -
                         qaGain * s.pitchAcceleration - vsGain * s.verticalSpeed);
}

void PM_FLY2CARRIER::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.flightState != 1) {
        plane.ResetManeuver();
        return;
    }
    // A shift lives only as long as the phase it was made for. This has to come before Build,
    // which would otherwise work with an outdated tag.
    if (farShiftPhase != -100 && phase != farShiftPhase) {
        farShiftPhase = -100;
        farShift = VECTOR3{};
    }
    if (s.stepCount < geomFrame + 100u && !Build(plane)) {
        plane.ResetManeuver();
        return;
    }
    const VECTOR3& target = phase <= 1 ? farPt : (phase <= 3 ? entryPt : (phase <= 6 ? basePt : spot));
    rel = FromPlane(plane, target);
    const float d = Length3(rel);
    const double rv[3] = {rel.x, rel.y, rel.z};
    DirectionAngles(rv, elev, heading);
    const VECTOR3 u = d > 0.0f ? Times(rel, 1.0f / d) : VECTOR3{};
    // The error is limited to half the bank limit. At 65 degrees that is 0.567 rad, so the turning
    // phases' factor of 2.1 asks for 1.19 and reaches full bank, while 1.4 stops at 0.79.
    const float herr = Clamp(WrapAngle(heading - s.heading), -0.5f * maxBank, 0.5f * maxBank);
    float bc = herr * (phase == 2 || phase == 5 || phase == 7 ? 2.1f : 1.4f);
    elev = Clamp(elev, -0.2617994f, 0.13962634f);
    // Added after the clamp, so near the ground it can exceed the 8 degree limit: 100 above ground
    // adds 50 * 0.16 = 8 degrees.
    if (s.heightAboveGround < 150.0f)
        elev += (150.0f - s.heightAboveGround) * 0.16f * 0.017453292f;
    const float VA = s.indicatedAirspeed, Vs = s.stallSpeed, Vcr = s.cruiseSpeed, iVs = s.inverseStallSpeed;
    const float fwdDeck = Dot3(s.nose, deckDir);
    // Values above 1 call for full throttle. The base of 1.1 used at low speed does so in level
    // flight, but a descent can pull it back: elev = -0.2 at a weight of 0.75 gives 0.95.
    const auto throttle = [&](float value) {
        if (value > 1.0f)
            plane.SetFullThrottle();
        else
            plane.SetThrottle(value);
    };
    const auto steer = [&] {
        const float sc = Clamp(bc, -0.1f * maxBank, 0.1f * maxBank);
        plane.AutoSteer(s.heading + 0.5f * (s.sideslip + sc), 0.2f * sc);
    };
    const auto cruiseBase = [&](float low) {
        if (VA < 1.4f * Vs)
            return 1.1f;
        if (VA < 1.7f * Vs)
            return 0.81f;
        if (VA > 1.1f * Vcr)
            return 0.33f;
        return VA > 0.9f * Vcr ? 0.5f : low;
    };
    switch (phase) {
        case 0:
            // The distances are tested from the smallest up, so a plane that starts close in skips
            // the legs it no longer needs.
            if (d < 100.0f) {
                phase = 3;
                return;
            }
            if (d < width) {
                phase = 2;
                return;
            }
            if (d < 5000.0f) {
                phase = 1;
                const float c = Dot3(u, deckDir);
                farShift = VECTOR3{0.0f, 50.0f, 0.0f};
                // A plane not coming in against the deck's direction gets the far point moved
                // towards its own side, for room to turn. At c = 0 and width 500 the move is 375,
                // and it grows with c.
                if (c > -0.6f)
                    farShift = Plus(farShift, Times(side, (1.0f + c) * Sign(-Dot3(u, side)) * 0.75f * width));
                farShiftPhase = 1;
                farPt = Plus(farPt, farShift);
                // Runs phase 1 in this same tick with the moved point. The phase has changed
                // already, so the call does not recurse again.
                Tick(plane);
                return;
            }
            if (s.stepCount % 20 == 0) {
                int level = kNoGroundDanger;
                if (!IsFlightPathClear(plane, &level) && level > kFarPointLow)
                    cruiseY += 200.0f;
            }
            if (s.heightAboveGround < 200.0f)
                cruiseY = std::max(cruiseY, static_cast<float>(s.altitude) + 20.0f);
            plane.AutoRoll(Clamp(bc, -0.5f * maxBank, 0.5f * maxBank));
            steer();
            HoldHeight(plane, 0.12217305f, 0.06981317f, 0.06981317f, 0.13962634f, -10.0f, 10.0f, 0.1f, 0.05f,
                       0.0f);
            // Between 0.8 and 1.0 of referenceSpeed no branch applies and the throttle stays as it
            // is.
            if (VA < 1.4f * Vs)
                plane.SetFullThrottle();
            else if (VA < 1.7f * Vs)
                plane.SetThrottle(1.0f);
            else if (VA > 1.3f * s.referenceSpeed)
                plane.SetThrottle(0.65f);
            else if (VA > s.referenceSpeed)
                plane.SetThrottle(0.75f);
            else if (VA < 0.8f * s.referenceSpeed)
                plane.SetThrottle(0.82f);
            return;
        case 1: {
            if (d < width) {
                phase = 2;
                return;
            }
            const float k = std::min(0.002f * d, 1.2f);
            plane.AutoRoll(Clamp(bc, -0.5f * maxBank * k, 0.5f * maxBank * k) - 0.1f * s.rollRate);
            steer();
            HoldHeight(plane, 0.2268928f, 0.17453292f, 0.2268928f, 0.2617994f, -0.34906584f, 0.2617994f,
                       0.15f, 0.03f, 0.001f);
            elev *= k;
            throttle(cruiseBase(0.65f) + 0.75f * elev);
            return;
        }
        case 2: {
            // Ends the turn at the entry point, or within 300 of it when the point lies well
            // inward of the plane.
            if (d < 10.0f || (d < 300.0f && Dot3(u, side) < -0.5f)) {
                phase = 3;
                plane.AutoTrimWhenSteady();
                return;
            }
            float base = 0.65f;
            if (VA < 1.8f * Vs)
                base = 1.1f;
            else if (VA < 2.0f * Vs)
                base = 0.81f;
            else if (VA > 1.1f * Vcr)
                base = 0.4f;
            else if (VA > 0.9f * Vcr)
                base = 0.6f;
            throttle(base + 0.75f * elev * std::min(0.002f * d, 1.2f));
            plane.AutoBank(Clamp(bc, -maxBank, maxBank) - 0.1f * s.rollRate);
            plane.AutoRudder();
            plane.AutoClimb(0.0f);
            // On course to within 12 degrees: ease the pitch input and begin rolling level before
            // phase 3 takes over.
            if (std::fabs(herr) < 0.20943952f) {
                phase = 3;
                plane.FilterPitchInput(0.5f * s.pitchInput);
                plane.AutoBank(-s.bank);
                plane.AutoTrimWhenSteady();
            }
            return;
        }
        case 3: {
            if (d < 100.0f) {
                phase = 4;
                plane.AutoTrimWhenSteady();
                return;
            }
            throttle(cruiseBase(0.6f) + 0.75f * elev * std::min(0.001f * d, 0.75f));
            // The bank limit shrinks with distance, as the bearing swings quickly near the point:
            // 0.6 of maxBank from 600 out, 0.1 at 100.
            const float k = std::min(0.002f * d, 1.2f);
            plane.AutoRoll(Clamp(bc, -0.5f * maxBank * k, 0.5f * maxBank * k) - 0.1f * s.rollRate);
            plane.AutoRudder();
            plane.AutoPitchAngle(0.1f * std::fabs(s.bank) + elev - 0.15f * s.pitchRate -
                                 0.002f * s.verticalSpeed);
            // Missed the entry point: with downwindDist 1500 the circuit restarts beyond 3350 if
            // the point is behind the plane, and beyond 5850 wherever it is.
            if (d > 1.5f * downwindDist + 1100.0f &&
                (Dot3(u, s.nose) < -0.6f || d > 2.5f * downwindDist + 2100.0f))
                Restart(plane);
            return;
        }
        // Flies straight on at the entry height past the entry point. Bombs and torpedoes are
        // dropped here, and the turn waits until none are left.
        case 4: {
            const int torpedoes = s.carriedLoads[1];
            if (s.bombs > 0)
                plane.DropBombs();
            if (torpedoes > 0)
                plane.DropTorpedo();
            if (s.flapStageCount > 1 && plane.FlapStage() == 0 && VA < FlapLimit(s, 0))
                plane.ExtendFlaps();
            float base = 0.33f;
            if (VA < 1.4f * Vs)
                base = 1.0f;
            else if (VA < 1.6f * Vs)
                base = 0.81f;
            else if (VA <= 2.4f * Vs)
                base = 0.6f - (VA - 1.8f * Vs) * iVs;
            throttle(base + 0.5f * elev * std::min(0.004f * d, 0.8f));
            plane.AutoRoll(-0.1f * s.bank);
            plane.AutoRudder();
            plane.AutoAltitude(entryPt.y);
            if (d > 1.5f * downwindDist + 1000.0f) {
                Restart(plane);
            } else if (d < 100.0f) {
                plane.AutoTrimWhenSteady();
                if (fwdDeck > 0.7f)
                    phase = 7;
                else
                    Restart(plane);
                return;
            }
            // The base point starts out behind the ship relative to the plane, so the product is
            // negative and rises to 0 abeam. With 1500 to the side, the turn begins about 90
            // before abeam.
            if (Dot3(u, deckDir) > -0.06f && s.bombs <= 0 && torpedoes <= 0) {
                ++phase;
                plane.AutoTrimWhenSteady();
            }
            return;
        }
        case 5: {
            if (d < 100.0f) {
                phase = fwdDeck > 0.7f ? 8 : 6;
                plane.FilterPitchInput(-0.01f);
                plane.AutoTrimWhenSteady();
                return;
            }
            if (d > 1.5f * downwindDist + 1000.0f) {
                Restart(plane);
                plane.AutoTrimWhenSteady();
                return;
            }
            float base = 0.5f;
            if (s.departure3 || VA < 1.4f * Vs)
                base = 1.0f;
            else if (VA <= 2.4f * Vs)
                base = 0.75f - (VA - 1.8f * Vs) * iVs;
            throttle(base + 0.5f * elev * std::min(0.002f * d, 1.2f));
            plane.AutoBank(Clamp(bc, -maxBank, maxBank) - 0.01f * s.rollRate);
            plane.AutoRudder();
            plane.AutoPitchAngle(0.1f * std::fabs(s.bank) + elev - 0.1f * s.pitchRate -
                                 0.005f * s.verticalSpeed);
            // Within 20 degrees of the base point the turn ends, with a short roll input against
            // the present bank.
            if (std::fabs(herr) < 0.34906584f) {
                phase = 6;
                plane.AutoTrimWhenSteady();
                plane.FilterPitchInput(-0.02f);
                plane.FilterRollInput(-0.2f * Sign(s.bank));
            }
            return;
        }
        case 6: {
            FinalConfiguration(plane);
            plane.SetThrottle(FinalThrottle(s, 0.5f));
            const float k = std::min(0.002f * d, 1.2f);
            const float lim = 0.3f * maxBank * k;
            plane.AutoRoll(Clamp(bc, -lim, lim) - 0.2f * s.bank - 0.1f * s.rollRate);
            plane.AutoRudder();
            plane.AutoPitchAngle(Clamp(0.1f * std::fabs(s.bank) + elev * k - 0.75f * s.pitchRate -
                                           0.1f * s.pitchAcceleration - 0.002f * s.verticalSpeed,
                                       -0.34906584f, 0.2617994f));
            // At the base point, or when it slips out of reach to the side, a nose within about 45
            // degrees of the deck line goes straight to the hand-over; otherwise phase 7 turns the
            // plane in.
            if (d < 50.0f || std::fabs(herr) > 0.5235988f) {
                plane.AutoTrimWhenSteady();
                phase = fwdDeck > 0.7f ? 8 : 7;
            } else if (d > 1.2f * downwindDist && Dot3(u, s.nose) < -0.5f) {
                Restart(plane);
            }
            return;
        }
        case 7: {
            FinalConfiguration(plane);
            plane.SetThrottle(FinalThrottle(s, 0.6f));
            // Too close to the spot to line up any more.
            if (d < 500.0f) {
                Restart(plane);
                plane.AutoTrimWhenSteady();
                return;
            }
            if (std::fabs(herr) < 0.5235988f) {
                // Steers for the extended deck line and not just for the spot. With the deck along
                // +z and the spot 0.1 to the right, the term is -0.1 and bc gains 0.125 to the
                // right.
                bc -= 1.25f * (u.z * deckDir.x - u.x * deckDir.z);
                if (std::fabs(herr) < 0.34906584f) {
                    const float lat = s.velocity.x * deckDir.z - s.velocity.z * deckDir.x;
                    // Damps the drift across the line: 10 sideways at a speed of 100 takes off
                    // 0.025.
                    bc -= 0.25f * lat / std::max(s.trueAirspeed, 1.0f);
                    if (std::fabs(herr) < 0.17453292f) {
                        phase = 8;
                        plane.AutoTrimWhenSteady();
                        plane.FilterRollInput(0.0f);
                        plane.FilterPitchInput(-0.05f);
                    }
                }
            }
            plane.AutoBank(Clamp(bc, -maxBank, maxBank) - 0.2f * s.bank - 0.1f * s.rollRate);
            plane.AutoRudder();
            plane.AutoClimb(0.0f);
            return;
        }
        // The phase does not change here, so while this manoeuvre stays current the landing is
        // asked for again on the next tick.
        case 8: {
            FinalConfiguration(plane);
            MNVR_PARAMS params;
            params.flags = right ? MNVR_PARAMS::kRight : 0u;
            StartManeuver(CarrierLandingFactory(), plane, params);
            return;
        }
        default:
            plane.ResetManeuver();
            return;
    }
}

}  // namespace PILOTS
