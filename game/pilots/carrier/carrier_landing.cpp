// The landing on a carrier's deck.

#include "pilots/carrier/carrier_landing.h"

#include <algorithm>
#include <cmath>

#include "pilots/carrier/fly_to_carrier.h"
#include "pilots/landing/airfield_view.h"
#include "pilots/landing/landing.h"
#include "pilots/pilot_numerics.h"
#include "world/terrain_world/airfields.h"

namespace PILOTS {

namespace {
// Lands a plane on a carrier's deck, from the distant approach to the stopped engines, or breaks
// off into a climb. Begin checks the plane and fixes the reference speeds, and Build turns the
// moving deck into far, near and touchdown points. Each Tick renews those points, measures the
// plane against the one its phase aims for, and passes the result to Approach in phases 0 to 5 or
// to Deck from 6 on. Phase -1 means wave-off and is handled before either. Points, speeds and
// phase are shared members, so Build must run before anything is measured.
class CARRIER_LANDING_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "clanding"; }
    const char* HelpText() const override { return " - land to carrier"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        return CheckCarrier(plane);
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        return new PM_CARRIER_LANDING(p.Has(MNVR_PARAMS::kRight));
    }
};

// A plane without flaps counts as having stages left, so it gets the same extra nose-up pitch as
// one whose flaps are not fully out.
bool StagesLeft(PILOT_PLANE& plane) {
    return plane.State().flapStageCount == 0 || plane.FlapStage() < plane.State().flapStageCount;
}

}  // namespace

// The sink rate the short final wants per unit of the glide ratio to the
// touchdown point. The plain 40 m/s tracks a straight line down to the point
// only for a plane closing on the deck more slowly than that: a faster one
// always sank less than its line needed and floated over the deck. Scaled
// by half again the closing speed, the wanted sink outgrows the line's, so
// the path converges onto the point at any approach speed.
float SinkScale(float closing) {
    // The two terms meet at a closing speed of about 26.7 m/s: at 20 m/s the scale stays 40, at 40
    // m/s it is 60.
    return std::max(40.0f, 1.5f * closing);
}

namespace {
// A deck's touchdown reference: the stern, half the deck's length behind
// its centre, where its arrester cables start (the plane's deck check finds
// them from beyond the stern to the centre). The short final's sink limit
// flattens the last of the path onto it, so the plane touches down about a
// quarter of the length inside the stern, in the cables' middle. Aimed at
// the centre a plane touched down past the cables; aimed at their middle
// it came over the stern so high above the point that the arrest waved it
// off.
constexpr float kCableShare = 0.5f;

// The fastest sink the short final asks for: the deck's final comes down
// at some 4 m/s on its line, and the touchdown at that sink rebounded the
// plane off the deck.
constexpr float kFinalSink = 3.5f;

// On the deck, above this share of the stall speed, a tail-wheel plane
// whose tail sank to its standing attitude flew off the deck again: the
// stick is held forward instead (the share of full travel), keeping it on
// its main wheels while the cable slows it.
constexpr float kFlyingShare = 0.9f;
constexpr float kStickForward = -0.5f;

float InTwoPi(float a) {
    // std::remainder gives a value from -pi to pi, and the negative half is then moved up a full
    // turn: -0.5 becomes about 5.78, and 7.0 becomes about 0.72.
    a = std::remainder(a, 2.0f * kPi);
    return a < 0.0f ? a + 2.0f * kPi : a;
}
}  // namespace

const MNVRFACTORY& CarrierLandingFactory() {
    static const CARRIER_LANDING_FACTORY factory;
    return factory;
}

bool PM_CARRIER_LANDING::Build(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    // Without an airfield nothing has been changed yet, so the earlier points stay as they were
    // and the caller ends the manoeuvre.
    if (airfield == nullptr)
        return false;
    const VECTOR3 dir = Swapped(airfield->axis);
    deckDir = VECTOR3{airfield->axis.x, 0.0f, airfield->axis.y};
    // For a 200 m deck this is 4 - 100 = -96 m along the axis, 4 m inside the stern. The height
    // added next is for the plane's own position, which sits above its wheels.
    touchPt = Plus(Swapped(airfield->origin), Times(dir, 4.0f - kCableShare * airfield->length));
    touchPt.y += 1.1f * s.gearHeight;
    touchPt = Minus(touchPt, Times(VECTOR3{deckDir.z, 0.0f, -deckDir.x},
                                   3.0f + 0.25f * static_cast<float>(s.pilotState)));
    carrierVel = Swapped(airfield->GetVelocity());
    // Before the deck phase the aim leads the ship by 0.6 of the flight time. From 600 m at 60
    // m/s, with the ship making 10 m/s, the point moves 10 * 10 * 0.6 = 60 m along its course.
    // From phase 6 on, the real point is used.
    if (phase < 6)
        touchPt = Plus(touchPt, Times(carrierVel, Length3(FromPlane(plane, touchPt)) /
                                                      std::max(s.trueAirspeed, 1.0f) * 0.6f));
    const float along = Dot3(deckDir, s.velocity);
    const bool noFlaps = s.flapStageCount == 0;
    // The gates move back with speed. At 50 m/s along the deck, a single-engined plane with flaps
    // has its near gate 150 + 250 = 400 m behind the touchdown point and 6 m above it, and its far
    // gate 950 m behind and 50 m above.
    nearPt = Minus(touchPt, Times(deckDir, 150.0f + (noFlaps ? 25.0f : 0.0f) + 5.0f * along));
    nearPt.y = touchPt.y + 6.0f;
    farPt = Minus(touchPt,
                  Times(deckDir, 550.0f + (noFlaps || s.engineCount >= 2 ? 50.0f : 0.0f) + 8.0f * along));
    farPt.y = touchPt.y + (s.engineCount <= 1 ? 50.0f : 45.0f);
    // The points were just computed afresh, so a shift still in force has to be added again on
    // each rebuild.
    if (phase == sideShiftPhase) {
        touchPt = Plus(touchPt, sideShift);
        nearPt = Plus(nearPt, sideShift);
    }
    // The wanted glide angle is negative: 8 degrees down for pilotState 0 and one more for each
    // step, so 11 degrees for 3.
    glide = -(static_cast<float>(s.pilotState) * 0.017453292f) - 0.13962634f;
    deckHeading = InTwoPi(FastHeading(deckDir.x, deckDir.z));
    geomFrame = s.stepCount;
    return true;
}

void PM_CARRIER_LANDING::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    if ((s.flightState != 0 && s.flightState != 1) || s.outOfAction || s.pilotState > 3 ||
        airfield == nullptr) {
        plane.ResetManeuver();
        return;
    }
    // An airfield that is no deck goes to the ordinary landing with the same side flag. If that
    // does not start, this manoeuvre is reset only while it is still the current one, so that
    // another already in its place is left alone.
    if (!IsDeck(*airfield)) {
        MNVR_PARAMS params;
        params.flags = right ? MNVR_PARAMS::kRight : 0u;
        if (StartManeuver(LandingFactory(), plane, params) != kMnvrStarted && plane.CurrentManeuver() == this)
            plane.ResetManeuver();
        return;
    }
    if (s.groupSize > 1) {
        plane.ResetManeuver();
        return;
    }
    const float cv = Length3(Swapped(airfield->GetVelocity()));
    // Part of the ship's speed is added to the margins: at 12 m/s the stall figure rises by 3 and
    // the approach figure by 6. iVs stays the inverse of the plane's own stall speed.
    vStall = s.stallSpeed + 0.25f * cv;
    vApp = s.approachSpeed + 0.5f * cv;
    iVs = s.inverseStallSpeed;
    Build(plane);
    plane.AutoTrimWhenSteady();
    plane.SetThrottle(0.4f);
    plane.SetFlapStage(1);
    plane.LowerGear();
    plane.RetractDiveBrakes();
    phase = 0;
    // The manoeuvre is installed last, once speeds, points and phase are set.
    plane.InstallManeuver(*this);
}

void PM_CARRIER_LANDING::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.flightState > 1 || s.outOfAction || s.pilotState > 3) {
        plane.ResetManeuver();
        return;
    }
    // A sideways shift lasts only for the phase it was made for. It has to be dropped before Build
    // runs, or the new points would be shifted once more.
    if (sideShiftPhase != -100 && phase != sideShiftPhase) {
        sideShiftPhase = -100;
        sideShift = VECTOR3{};
    }
    // Each Build stamps the current step, so ticks that follow one another closely keep renewing
    // the points, and the aim moves with the ship.
    if (s.stepCount < geomFrame + 100u && !Build(plane)) {
        plane.ResetManeuver();
        return;
    }
    // The target is picked after Build and refers to the member itself, so it is the point just
    // renewed.
    const VECTOR3& target =
        (phase == 0 || phase == 1) ? farPt : (phase == 2 || phase == 3 ? nearPt : touchPt);
    rel = FromPlane(plane, target);
    const float d = Length3(rel);
    float elev = 0.0f, hdg = 0.0f, elevT = 0.0f, hT = 0.0f;
    const double rv[3] = {rel.x, rel.y, rel.z};
    DirectionAngles(rv, elev, hdg);
    if (phase >= 0 && phase <= 3) {
        const VECTOR3 toTouch = FromPlane(plane, touchPt);
        const double tv[3] = {toTouch.x, toTouch.y, toTouch.z};
        DirectionAngles(tv, elevT, hT);
    }
    // lat is the drift speed across the deck line and side the distance from it, both positive in
    // the same direction. Their weighted sums below therefore damp the correction as the plane
    // moves back to the line.
    const float lat = s.velocity.x * deckDir.z - s.velocity.z * deckDir.x;
    const float side = rel.z * deckDir.x - rel.x * deckDir.z;
    if (phase >= 0 && phase <= 3 && s.flapFraction != 1.0f) {
        const int stage = plane.FlapStage();
        // Flaps go out one stage per tick, and only below that stage's speed limit. Stages past
        // the fourth use the fourth limit.
        if (stage >= 0 && stage < s.flapStageCount &&
            s.indicatedAirspeed < s.flapStageLimits[std::min(stage, 3)])
            plane.ExtendFlaps();
    }
    // A throttle bias for drag. A single-engined plane with working flaps has 0.08, and 0.48 in
    // phases 3 to 5 while still off the deck.
    float tb = (s.flapStageCount > 0 && (s.statusFlags & 0x10000u) == 0)
                   ? (s.engineCount <= 1 ? 0.08f : 0.04f)
                   : -0.06f;
    if (phase >= 3 && phase <= 5 && !s.deckContact)
        tb += 0.4f;
    else if (phase == 6 && !s.deckContact)
        tb += static_cast<float>(s.altitude) - touchPt.y >= 11.0f ? 0.1f : 0.25f;
    // More than 30 m off the line ends the attempt near and on the deck, and from phase 7 on so
    // does leaving the deck. The test comes before the phase handlers, so the wave-off takes over
    // in the same tick.
    if ((phase == 5 || phase == 6) && std::fabs(side) > 30.0f)
        phase = -1;
    else if (phase >= 7 && (!s.deckContact || std::fabs(side) > 30.0f))
        phase = -1;
    if (phase == -1) {
        WaveOff(plane);
        return;
    }
    if (phase <= 5)
        Approach(plane, d, elev, hdg, elevT, side, lat, tb);
    else
        Deck(plane, d, side, lat, tb);
}

void PM_CARRIER_LANDING::Approach(PILOT_PLANE& plane, float d, float elev, float hdg, float elevT, float side,
                                  float lat, float tb) {
    const PILOT_PLANE_STATE& s = plane.State();
    const int U = s.pilotState;
    const float VA = s.indicatedAirspeed, vs = s.verticalSpeed, q = s.pitchRate, qa = s.pitchAcceleration;
    const float n = s.normalAcceleration, lvl = plane.GetLevelFlightPitch();
    const float alt = static_cast<float>(s.altitude);
    const float pLim = s.takeoffPitchLimit - s.pitchOffset;
    const float along = Dot3(rel, deckDir);
    switch (phase) {
        case 0: {
            // elev above glide means the line to the target is flatter than wanted, so the plane
            // is low and gets more power; below it, less.
            plane.SetThrottle(
                Clamp((elev - glide) * 6.0f + (std::max(1.25f * vApp, 1.35f * vStall) - VA) * iVs * 2.5f + tb,
                      0.1f, 0.9f));
            const float lim = U < 3 ? 0.38397244f : 0.27925268f;
            // The roll command vanishes once the drift matches the offset: 20 m out, that is at
            // 2.2 m/s back towards the line.
            plane.AutoRoll(Clamp(-0.02f * (0.11f * side + lat), -lim, lim));
            const float h = InTwoPi(hdg);
            const float st = WrapAngle(h - s.heading) - 0.005f * (0.05f * side + lat);
            plane.AutoSteer(h + st, 0.05f * st);
            // k is the wanted sink rate, as k + vs is zero when the plane sinks at exactly k. With
            // elevT at -0.15 and U below 2 it is 5.1 + 1.0 = 6.1, and a steeper view of the deck
            // raises it up to 6.5.
            const float k = Clamp((U < 2 ? 5.1f : 4.8f) - (elevT + 0.1f) * 20.0f, 1.0f, 6.5f);
            plane.AutoPitchAngle(
                Clamp(5.0f * elev + lvl - 4.0f * glide - 2.0f * q - 0.5f * qa - 0.004f * (k + vs),
                      -0.2617994f, 0.17453292f));
            if (d < 500.0f)
                phase = 1;
            return;
        }
        case 1: {
            const float spd = (std::max(1.2f * vApp, 1.3f * vStall) - VA) * iVs * 2.5f;
            plane.SetThrottle(Clamp(2.0f * (elev - glide) + spd + tb, 0.1f, 0.9f));
            plane.AutoRoll(Clamp(-0.06f * (0.07f * side + lat), -0.34906584f, 0.34906584f));
            const float st = WrapAngle(deckHeading - s.heading) - 0.002f * (0.15f * side + lat);
            plane.AutoSteer(deckHeading + 0.75f * st, 0.05f * st);
            const float k = Clamp((U < 2 ? 5.0f : 4.5f) - (elevT + 0.1f) * 25.0f, 0.8f, 5.5f);
            const float p = 3.0f * elev + lvl - 2.0f * glide - 0.02f * (k + vs) - 0.005f * spd - 2.0f * q -
                            0.5f * qa - 0.04f * n;
            // Capping the sum at zero keeps the nose from being asked above level in this phase,
            // even when the plane is low.
            plane.AutoPitchAngle(Clamp(std::min(p - 1.1f * glide, 0.0f), -0.2443461f, 0.17453292f));
            // The phase goes on only while the far point is at least 75 m off and still ahead and
            // the plane is 2 m or more above the near gate. Failing any one of these moves on, so
            // a point passed wide cannot hold the plane here.
            if (d >= 75.0f && along >= 0.3f && alt >= nearPt.y + 2.0f)
                return;
            phase = 2;
            rel = FromPlane(plane, nearPt);
            // With any of the top three status bits set, phase 2 is flown 40 m to the side. The
            // points are moved here at once, and Build repeats the shift until the phase changes.
            if ((s.statusFlags & 0xE0000000u) != 0) {
                sideShift = Times(VECTOR3{deckDir.z, 0.0f, -deckDir.x}, 40.0f);
                sideShiftPhase = 2;
                touchPt = Plus(touchPt, sideShift);
                nearPt = Plus(nearPt, sideShift);
            }
            return;
        }
        case 2: {
            const float spd = (std::max(1.2f * vApp, 1.25f * vStall) - VA) * iVs * 2.5f;
            plane.SetThrottle(Clamp(2.0f * (elev - glide) + spd + tb - 0.01f * (vs + 3.5f), 0.1f, 0.85f));
            // Bank is limited by height: 0.2 rad at 20 m above the touchdown point, up to 16
            // degrees from about 28 m. Below the point the limit turns negative, and without fabs
            // the clamp's bounds would be reversed.
            const float lim = std::min(0.01f * (alt - touchPt.y), 0.27925268f);
            plane.AutoRoll(Clamp(-0.06f * (0.11f * side + lat), -std::fabs(lim), std::fabs(lim)));
            plane.AutoSteer(
                deckHeading + 0.75f * (WrapAngle(deckHeading - s.heading) - 0.003f * (0.15f * side + lat)),
                0.0f);
            const float k = Clamp((U < 2 ? 3.8f : 3.5f) - (elevT + 0.1f) * 20.0f, 0.2f, 4.8f);
            float w = std::max(3.0f * elev - 2.0f * glide, 1.4f * glide) + lvl - 0.05f * (k + vs) -
                      0.02f * spd - 2.0f * q - 0.5f * qa - 0.04f * n;
            plane.AutoPitchAngle(Clamp(std::max(w, glide), -0.2617994f, 0.43633232f));
            // A plane high enough goes to the short final on reaching the near gate. One less than
            // a metre above the gate's height goes to phase 3, which adds power to hold it up.
            if (alt >= nearPt.y + 1.0f) {
                if (!(d >= 25.0f && along >= 0.4f))
                    phase = 4;
            } else {
                phase = 3;
            }
            return;
        }
        case 3: {
            const float spd = (std::max(1.25f * vApp, 1.4f * vStall) - VA) * iVs * 2.5f;
            const float dh = alt - nearPt.y, dt = alt - touchPt.y;
            if (dh >= 0.5f)
                plane.SetThrottle(Clamp(tb + spd + elev + 0.3f - glide - 0.05f * vs, 0.1f, 0.95f));
            else
                plane.SetFullThrottle();
            // b is the pitch the plane may take, less corrections for rotation: 2 degrees over the
            // ground limit with a nose wheel, but only 70 percent of it with a tail wheel.
            const float b = (s.noseGear ? pLim + 0.034906585f : 0.7f * pLim) - (0.01f * dh + 0.5f * qa + q);
            float w = std::min(b - 0.5f * s.pitch,
                               (b + elev - 0.5f * glide) * 0.75f - (vs + 0.5f) * 0.08f - 0.01f * spd) -
                      2.0f * q;
            if (dh < 0.0f)
                w += 0.05235988f;
            if (dt < 3.0f)
                w += 0.05235988f;
            if (StagesLeft(plane))
                w += 0.034906585f;
            plane.AutoPitchAngle(Clamp(w, -0.17453292f, 0.5235988f));
            const float lim = std::min(0.012f * std::fabs(dt), 0.20943952f);
            plane.AutoRoll(Clamp(-0.04f * (0.2f * side + lat), -lim, lim));
            plane.AutoSteer(
                deckHeading + 0.5f * (WrapAngle(deckHeading - s.heading) - 0.003f * (0.25f * side + lat)),
                0.0f);
            // Within 10 m of the near gate the plane goes on to the touchdown. If it passes the
            // gate wider than that, or sinks to less than 0.5 m above the touchdown height, it
            // waves off.
            if (along >= 0.2f && dt >= 0.5f) {
                if (d < 10.0f)
                    phase = 5;
            } else {
                phase = -1;
            }
            return;
        }
        case 4: {
            if (s.deckContact) {
                phase = 6;
                return;
            }
            // This exit comes before the division by d below, so height is never divided by less
            // than 8 m.
            if (d < 8.0f) {
                phase = 5;
                return;
            }
            const float height = alt - touchPt.y;
            if (height < -0.3f || (height < -0.1f && vs < -1.0f) || (d > 50.0f && along < -0.5f)) {
                phase = -1;
                return;
            }
            const float g = height / d;
            const float spd = (1.1f * vApp - VA) / vApp * 2.5f;
            plane.SetThrottle(g >= 0.2f ? 0.1f : (0.1f - g) * 5.0f + Clamp(spd + tb, 0.1f, 0.5f));
            const float lim = std::min(0.03f * height, 0.2617994f);
            plane.AutoRoll(Clamp(-0.1f * (0.2f * side + lat), -lim, lim));
            plane.AutoSteer(deckHeading + 0.5f * (0.5f * WrapAngle(deckHeading - s.heading) -
                                                  0.004f * (0.25f * side + lat)),
                            0.0f);
            // g is the slope to the point, and w becomes a wanted sink. With g 0.1, a closing
            // speed of 30 m/s and level wings it is 0.075 * 45 = 3.4 m/s. Adding vs leaves the
            // shortfall, so a plane sinking at 3 m/s has 0.4 left and lowers its nose a little.
            float w = (g - 0.025f) * SinkScale(Dot3(deckDir, Minus(s.velocity, carrierVel))) -
                      2.0f * std::fabs(s.bank);
            if (g < 0.03f)
                w -= 1.0f;
            w = Clamp(w, -2.0f, kFinalSink) + vs;
            float P = std::min(lvl - 0.08f * w - 0.05f * spd, -0.5f * s.pitchOffset);
            if (s.noseGear)
                P += 0.06981317f;
            P -= 0.5f * qa + 0.04f * n + q;
            if (q < 0.0f)
                P -= 2.0f * q;
            // An error above 0.5 m/s gets a second, equal pitch correction: at w = 1 the nose goes
            // down by 0.16 rad in all instead of 0.08.
            if (std::fabs(w) > 0.5f)
                P -= Sign(w) * std::min(std::fabs(w), 2.0f) * 0.08f + 0.1f * qa + 2.0f * q;
            if (StagesLeft(plane))
                P += 0.06981317f;
            if (g < 0.04f)
                P += 0.06981317f;
            plane.AutoPitchAngle(Clamp(P, -0.2617994f, 0.34906584f));
            return;
        }
        default:
            // Phase 5 commands no pitch or roll of its own; it waits for the deck. Flight state 0
            // goes straight to the roll-out, less than a metre of height to the flare.
            if (s.flightState == 0) {
                phase = 7;
                plane.SetThrottle(0.1f);
            } else if (alt - touchPt.y < 1.0f) {
                phase = 6;
                plane.SetThrottle(0.1f);
            } else if (d > 50.0f && along < -0.5f) {
                phase = -1;
            }
            return;
    }
}

void PM_CARRIER_LANDING::Deck(PILOT_PLANE& plane, float d, float side, float lat, float /*tb*/) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float VA = s.indicatedAirspeed, vs = s.verticalSpeed, q = s.pitchRate, qa = s.pitchAcceleration;
    // The rolling speed on the deck: a plane standing on a sailing carrier
    // moves with it over the sea.
    const VECTOR3 onDeck = Minus(s.velocity, carrierVel);
    const float Vg = std::sqrt(onDeck.x * onDeck.x + onDeck.z * onDeck.z);
    const float tpl = s.takeoffPitchLimit, pLim = tpl - s.pitchOffset;
    const float dt = static_cast<float>(s.altitude) - touchPt.y;
    float hx = s.nose.x, hz = s.nose.z;
    const float hl = std::sqrt(hx * hx + hz * hz);
    if (hl > 0.00001f) {
        hx /= hl;
        hz /= hl;
    }
    // The sine of the angle between the nose and the deck's direction, which for small errors is
    // nearly the angle in radians.
    const float off = hz * deckDir.x - hx * deckDir.z;
    switch (phase) {
        case 6: {
            if (!s.deckContact) {
                // Still in the air, the plane must stay between 0.1 m below the point and 7 m
                // above it, sink no faster than 5.5 m/s, and above 4 m must really be coming down.
                if (dt < -0.1f || dt > 7.0f || vs < -5.5f || (dt > 4.0f && vs > -0.25f)) {
                    phase = -1;
                    return;
                }
            } else if (s.flightState == 1 && d > 25.0f && dt > 0.12f * d) {
                phase = -1;
                return;
            }
            plane.SetLeverPosition(1.0f);
            plane.AutoRoll(0.0f);
            const float st = 2.0f * WrapAngle(deckHeading - s.heading) - 0.02f * (0.3f * side + lat);
            plane.AutoSteer(deckHeading + st, 0.05f * st);
            const float pb = s.noseGear ? pLim + 0.10471976f : 0.5f * pLim;
            // The flare raises the nose as the height goes: half of pb at 4 m, all of it at about
            // 0.7 m.
            float f = ((4.0f - dt) * 0.15f + 0.5f) * pb;
            float w = (pb + f) * 0.55f + 0.05235988f;
            float k = (d > 5.0f && !s.deckContact) ? -2.0f * std::fabs(s.bank) : 2.5f - (1.8f - dt) * 0.75f;
            k += vs;
            f -= 2.0f * q + 0.5f * qa + 0.14f * k - 0.02f * (1.1f * vApp - VA) / vApp;
            // Sinking over 1 m/s faster than wanted doubles the upper limit on pitch, and a
            // falling nose doubles it again, leaving the flare room to pull harder.
            if (k < -1.0f) {
                w *= 2.0f;
                if (q < 0.0f)
                    w *= 2.0f;
            }
            w = std::max(std::min(w, f), -0.034906585f);
            if (q >= 0.0f) {
                if (vs > -0.1f)
                    w -= 0.06981317f;
                else if (!s.realistic)
                    w += 0.017453292f;
            } else {
                w -= 3.0f * q;
            }
            if (StagesLeft(plane))
                w += 0.05235988f;
            plane.AutoPitchAngle(w);
            if (VA < 0.6f * vStall || s.flightState == 0)
                phase = 7;
            return;
        }
        case 7: {
            plane.SetLeverPosition(1.0f);
            float yaw = (off - 0.03f * (0.3f * side + lat) - s.yawRate) * plane.ComputeManeuverFactor();
            float pitch = 0.0f;
            if (s.flightState == 0) {
                plane.SetThrottle(0.1f);
                // The nose comes up as the plane slows: 0.4 of the limit at approach speed, 0.7
                // when phase 8 takes over.
                pitch = ((vApp - Vg) / vApp + 0.4f) * tpl;
            } else {
                const float e = 2.0f * (1.1f * vApp - VA) / vApp;
                plane.SetThrottle(Clamp(e + 0.05f - vs, 0.1f, 0.6f));
                pitch = (s.noseGear ? pLim + 0.034906585f : 0.5f * pLim) -
                        ((1.5f - (4.0f - dt) * 0.2f) + vs) * 0.12f - 0.02f * e - 2.0f * q - qa;
                yaw *= 2.0f;
            }
            plane.FilterYawInput(yaw);
            PitchOnDeck(plane, pitch);
            plane.AutoRoll(0.0f);
            if (Vg < 0.7f * vApp) {
                phase = 8;
                plane.SetThrottle(0.1f);
                plane.ResetUnheldInputs();
            }
            return;
        }
        case 8:
            plane.SetLeverPosition(1.0f);
            plane.FilterYawInput(
                Clamp(plane.ComputeManeuverFactor() * (off - 0.02f * (0.25f * side + lat) - s.yawRate), -0.5f,
                      0.5f));
            plane.AutoRoll(0.0f);
            PitchOnDeck(plane, ((vApp - Vg) / vApp + 0.6f) * tpl);
            if (Vg < 0.2f * vStall) {
                phase = 9;
                plane.ResetUnheldInputs();
            }
            return;
        case 9:
            plane.SetLeverPosition(1.0f);
            // Positive input is stick back, the opposite of kStickForward, and is now a fixed
            // amount instead of an angle to hold.
            plane.FilterPitchInput(s.noseGear ? 0.33f : 0.25f);
            plane.FilterYawInput(2.0f * (off - 0.01f * side));
            if (Vg < 5.0f) {
                phase = 10;
                plane.ResetUnheldInputs();
                plane.SetLeverPosition(1.0f);
                plane.StopEngines();
                plane.RestEngineRunParts();
            }
            return;
        case 10:
            plane.SetLeverPosition(1.0f);
            // Only ticks below 0.1 m/s relative to the deck are counted, and the manoeuvre ends on
            // the 201st.
            if (Vg < 0.1f && ++stopFrames >= 201) {
                phase = 11;
                plane.ResetUnheldInputs();
                plane.ResetManeuver();
            }
            return;
        default:
            plane.ResetManeuver();
            return;
    }
}

// The roll-out's and the braking's pitch: the wanted pitch angle, or the
// stick held forward while the plane is fast enough to fly off the deck
// again. (Raising the tail wheel's nose to its standing attitude at 1.2 x
// the stall speed lifted the plane off; in its hop the crosswind, which
// the wheels do not feel, rolled it, and back on its wheels beyond some 4
// degrees of bank it rolled on towards the deck's edge.)
void PM_CARRIER_LANDING::PitchOnDeck(PILOT_PLANE& plane, float pitch) const {
    // vStall includes a quarter of the ship's speed. With a stall at 30 m/s and the ship at 12 it
    // is 33, and the stick is released to the pitch control at 29.7.
    if (plane.State().indicatedAirspeed > kFlyingShare * vStall)
        plane.FilterPitchInput(kStickForward);
    else
        plane.AutoPitchAngle(pitch);
}

void PM_CARRIER_LANDING::WaveOff(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // A plane already held on the deck does not climb away but joins the braking in phase 8.
    if ((s.flightState == 0 || s.flightState == 3) && s.deckContact && s.deckStop) {
        plane.SetThrottle(0.1f);
        plane.SetLeverPosition(1.0f);
        phase = 8;
        return;
    }
    if (s.heightAboveGround >= 75.0f) {
        MNVR_PARAMS params;
        params.flags = right ? MNVR_PARAMS::kRight : 0u;
        // The start's result is not checked: if it fails, phase stays -1 and the next Tick tries
        // again.
        StartManeuver(CarrierFly2Factory(), plane, params);
        return;
    }
    plane.SetFullThrottle();
    plane.AutoBank(-0.5235988f);
    plane.AutoPitchAngle(0.17453292f);
    plane.AutoRudder();
    if (plane.FlapStage() > 1)
        plane.RetractFlaps();
    // Gear and remaining flaps come in only above 50 m; lower down, the flaps stop at stage 1.
    if (s.heightAboveGround > 50.0f) {
        plane.RetractFlaps();
        plane.RaiseGear();
    }
}

}  // namespace PILOTS
