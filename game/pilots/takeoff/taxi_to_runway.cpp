// Taxiing from the parking spot to the take-off line.

#include "pilots/takeoff/taxi_to_runway.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pilots/landing/airfield_view.h"
#include "pilots/landing/taxi_to_stop.h"
#include "pilots/pilot_numerics.h"
#include "world/terrain_world/airfields.h"

namespace PILOTS {

namespace {

// Drives a parked plane to its place on the runway by steering for one point that moves as the
// phases pass. Begin sets the point short of the take-off line, Approach moves it onto the line
// and 30 ahead, and LineUp pushes it 20 further. Tick renews the distance and errors to that
// point, then calls the handler of the phase, which sets rudder, brake and throttle. Planes of a
// group are linked by the go flag: Wait holds a follower until ReleaseFollower sets it, at a
// moment chosen by releaseKind. A deadline in steps, renewed as phases change, aborts a plane that
// gets stuck.
float TaxiDot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.z * b.z;
}
// The horizontal part of v, normalised when not too short.
VECTOR3 TaxiFlat(const VECTOR3& v) {
    const float l = std::sqrt(v.x * v.x + v.z * v.z);
    // A vector too short to normalise is returned flattened but at its own length, so no default
    // direction is made up.
    return l > 0.00001f ? VECTOR3{v.x / l, 0.0f, v.z / l} : VECTOR3{v.x, 0.0f, v.z};
}
VECTOR3 TaxiPosition(const PILOT_PLANE_STATE& s) {
    return VECTOR3{static_cast<float>(s.position[0]), 0.0f, static_cast<float>(s.position[2])};
}
// The gain of the line-up phases by class.
float TaxiGain(int planeClass, float low, float mid, float high) {
    // The results scale the yaw-rate damping: a higher class gets more of it.
    return planeClass <= 1 ? low : (planeClass == 2 ? mid : high);
}

}  // namespace

// The usable half width, less 30 and 5 per class, is shared among the rows: half width 100, class
// 1 and 2 rows give 65 / 2 = 32.5.
float TaxiRowSpacing(float halfWidth, int rows, int planeClass) {
    if (halfWidth <= 60.0f)
        return 0.0f;
    const float c = static_cast<float>(planeClass);
    return (halfWidth - 30.0f - 5.0f * c) / static_cast<float>(std::max(rows, 1));
}

// A lower kind frees the follower earlier: 0 during TaxiToPoint, 1 during Approach, 2 at the end
// of TurnOnto and 3 at the end of FinalRoll. Wide rows are tested first, then the runway's width.
// Class 2 with no spacing gets 1 above a half width of 80, 3 up to 60 and 2 between.
int TaxiReleaseKind(int planeClass, float S, float halfWidth) {
    struct ROW {
        float kind0, kind1, kind3;
    };
    // Classes 0 and 1 share the first row and classes from 4 up the last. The huge negative limit
    // keeps kind 3 out of reach for the first row.
    static constexpr ROW kRows[] = {
        {14.0f, 65.0f, -1e30f}, {18.0f, 80.0f, 60.0f}, {23.0f, 95.0f, 70.0f}, {27.0f, 100.0f, 80.0f}};
    const ROW& r = kRows[std::clamp(planeClass - 1, 0, 3)];
    if (S > r.kind0)
        return 0;
    if (halfWidth > r.kind1)
        return 1;
    if (halfWidth <= r.kind3)
        return 3;
    return 2;
}

float TaxiBrake(float groundSpeed, int index, float V, float g, float extra, float cap) {
    // Later planes brake for a lower speed: at index 2 and V = 5 the reference is 4.5, so a ground
    // speed of 5 with gain 0.8 and extra 0.1 gives a brake of 0.5.
    const float b = (groundSpeed - (1.0f - 0.05f * static_cast<float>(index)) * V) * g + extra;
    return b < 0.05f ? 0.05f : std::min(b, cap);
}

void PM_TAXI2RUNWAY::ReleaseFollower(PILOT_PLANE& plane) {
    // The cast gives null when the next member is missing or flies another maneuver, and then
    // nothing happens. Setting the flag again does no harm, so callers may repeat this on
    // successive steps.
    if (auto* next = dynamic_cast<PM_TAXI2RUNWAY*>(plane.NextMemberManeuver()))
        next->go = true;
}

void PM_TAXI2RUNWAY::SetTaxiThrottle(PILOT_PLANE& plane, float steer, float breakaway, float taxi) {
    const PILOT_PLANE_STATE& s = plane.State();
    // In order: throttle to get rolling, throttle while braking, normal throttle, and the brake
    // lever position above which the second one applies.
    float T[4] = {0.6f, 0.4f, 0.5f, 0.6f};
    if (s.realistic) {
        // Torque opposing the turn selects the low set, torque helping it the high one.
        const bool against = static_cast<float>(s.torqueDirection) * steer < 0.0f;
        const float low[4] = {0.55f, 0.35f, 0.45f, 0.55f}, high[4] = {0.65f, 0.5f, 0.57f, 0.7f};
        std::memcpy(T, against ? low : high, sizeof T);
        steer *= 1.2f;
    }
    steer = std::clamp(steer, -1.0f, 1.0f);
    // Turning costs speed, so the throttles rise by up to 0.1. The brake limit rises twice as
    // much, because steering itself uses the brakes.
    const float k = 0.1f * std::fabs(steer);
    T[0] += k;
    T[1] += k;
    T[2] += k;
    T[3] += 2.0f * k;
    const float level =
        s.groundSpeed < breakaway ? T[0] : (s.brakeLever > T[3] && s.groundSpeed > taxi ? T[1] : T[2]);
    SetThrottlesBySide(plane, level, steer * (s.realistic ? 0.4f : 0.2f));
}

void PM_TAXI2RUNWAY::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    if (s.flightState != 0 || airfield == nullptr || s.parkingSpot < 0 || s.outOfAction ||
        IsDeck(*airfield)) {
        plane.ResetManeuver();
        return;
    }
    const float c = static_cast<float>(s.planeClass);
    halfWidth = 0.5f * airfield->width;
    halfLength = 0.5f * airfield->length;
    // usable is the lateral room for the waiting point. It shrinks below when the line shifts
    // towards the plane's side.
    float usable = halfWidth - 5.0f;
    groupIndex = s.groupSize > 1 ? s.groupPlace : 0;
    const int rows = std::max((s.groupSize + 1) / 2, 1);
    // The take-off line lies at the runway's near end (its start), not at
    // the airfield's reference position, the runway's middle: from there a
    // short runway leaves too little of itself for the take-off run.
    point = VECTOR3{airfield->start.x, 0.0f, airfield->start.y};
    d = TaxiFlat(VECTOR3{airfield->axis.x, 0.0f, airfield->axis.y});
    p = VECTOR3{d.z, 0.0f, -d.x};
    const VECTOR3 at = TaxiPosition(s);
    const VECTOR3 v{point.x - at.x, 0.0f, point.z - at.z};
    const float cross = d.z * v.x - v.z * d.x;
    // True when the line lies on the -p side of the plane. The flag later decides which way the
    // rudder goes at both turns.
    leftSide = cross < 0.0f;
    const float sign = Sign(cross);
    float S = TaxiRowSpacing(halfWidth, rows, s.planeClass);
    if (S > 2.0f) {
        S = std::min(S, 5.0f * c + 15.0f);
        const float rowsWidth = static_cast<float>(rows) * S;
        if (rowsWidth + 15.0f < halfWidth) {
            point = Plus(point, Times(p, -((halfWidth - rowsWidth) - 10.0f) * sign));
            usable -= halfWidth - rowsWidth;
        }
        point = Plus(point, Times(p, -sign * static_cast<float>(groupIndex / 2) * S));
    } else {
        S = 0.0f;
    }
    // A lone plane keeps -1, which matches none of the release tests in the phases.
    releaseKind = -1;
    if (s.groupSize > 1) {
        releaseKind = static_cast<std::int8_t>(TaxiReleaseKind(s.planeClass, S, halfWidth));
        // A follower parked within three spans of the leader must wait longer, until the leader is
        // in Approach.
        if (releaseKind == 0 && groupIndex == 0 && s.nextMemberDistance < 3.0f * s.span)
            releaseKind = 1;
    }
    // Distance kept from the line for the turn onto it: 20 for class 1, more on a narrow runway or
    // for a single-engined nose-wheel plane. The sign then follows the side, and subtracting it
    // along p puts the point on the plane's side of the line. Approach adds the same offset back.
    lateralOffset = (c + 3.0f) * 5.0f;
    if (halfWidth < 25.0f)
        lateralOffset += 25.0f - halfWidth;
    if (s.noseGear && s.engineCount < 2)
        lateralOffset += 5.0f;
    lateralOffset = std::min(lateralOffset, usable + 5.0f);
    if (leftSide)
        lateralOffset = -lateralOffset;
    point = Plus(point, Times(p, -lateralOffset));
    // A plane parked beyond the runway's start goes to a point level with itself, at most 200
    // along, instead of taxiing back. Each place in the group then stands three quarters of a span
    // further back: 80 along, index 1 and span 12 give 80 - 13.5 = 66.5.
    const float a =
        std::clamp(-TaxiDot(v, d), 0.0f, 200.0f) - (static_cast<float>(groupIndex) + 0.5f) * s.span * 0.75f;
    point = Plus(point, Times(d, a));
    startPosition = at;
    deadline = s.stepCount + 10000;
    // A release that came before this point is lost. Wait makes up for it by also letting a plane
    // go once the one ahead has left the ground or the deadline has passed.
    go = false;
    phase = 0;
    plane.StartEngines();
    plane.ResetUnheldInputs();
    plane.SetLeverPosition(1.0f);
    plane.InstallManeuver(*this);
}

void PM_TAXI2RUNWAY::Abort(PILOT_PLANE& plane) {
    plane.SetLeverPosition(1.0f);
    plane.StopEngines();
    plane.ResetManeuver();
}

float PM_TAXI2RUNWAY::FromStart(const PILOT_PLANE& plane) const {
    const VECTOR3 at = TaxiPosition(plane.State());
    return std::hypot(at.x - startPosition.x, at.z - startPosition.z);
}

bool PM_TAXI2RUNWAY::Wait(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    plane.SetLeverPosition(1.0f);
    // Weak power aborts the taxi only after the deadline, which leaves the engines time to start.
    const float threshold = s.engineKind < 2 ? 0.2f : 0.05f;
    const bool late = s.stepCount > deadline;
    if (s.enginePower < threshold && late) {
        Abort(plane);
        return false;
    }
    if (!go) {
        // A lone plane and the leader go at once; a follower needs the flag, a predecessor off the
        // ground or the deadline.
        if (s.groupSize <= 1 || s.groupPlace == 0 || s.previousMemberFlightState != 0 || late)
            go = true;
        else
            return false;
    }
    groupIndex = s.groupSize > 1 ? s.groupPlace : 0;
    plane.SetLeverPosition(0.0f);
    plane.SetThrottle(0.4f + 0.02f * static_cast<float>(s.planeClass));
    deadline = s.stepCount + 4000;
    phase = 1;
    return true;
}

void PM_TAXI2RUNWAY::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    if (s.flightState != 0 || s.outOfAction || airfield == nullptr) {
        plane.ResetManeuver();
        return;
    }
    // Wait is left out because it judges its own deadline, where being late can also mean going.
    if (s.stepCount > deadline && phase != 0)
        phase = -1;
    const bool hard = OverRunway(*airfield, s.position) && s.surfaceType == 4;
    const float c = static_cast<float>(s.planeClass);
    // The limit depends on the surface, and class and place lower it: a limit of 10, class 2 and
    // index 3 give 7 - 1.2 = 5.8. From the turn onto the runway on, the place no longer counts
    // here.
    float V = s.groundSpeedLimits[hard ? 1 : 0] * (0.8f - 0.05f * c);
    if (phase < 4)
        V -= 0.4f * static_cast<float>(groupIndex);
    V = std::clamp(V, 1.5f, 14.0f);
    const float B = s.realistic ? static_cast<float>(s.torqueDirection) * 0.5f : 0.0f;
    if (phase == 0) {
        Wait(plane);
        return;
    }
    if (phase < 1 || phase > 7) {
        Abort(plane);
        return;
    }
    if (phase == 7) {
        if (stop)
            plane.SetLeverPosition(1.0f);
        // Whatever the release kind, the follower is free by now at the latest.
        ReleaseFollower(plane);
        plane.ResetManeuver();
        return;
    }
    plane.FilterPitchInput(s.noseGear ? 0.0f : 0.5f);
    plane.FilterRollInput(0.0f);
    const VECTOR3 at = TaxiPosition(s);
    toPoint = VECTOR3{point.x - at.x, 0.0f, point.z - at.z};
    const float L = std::sqrt(toPoint.x * toPoint.x + toPoint.z * toPoint.z);
    // e is the signed sideways distance from the point, so it must be taken before toPoint is
    // scaled to length 1.
    const float e = toPoint.z * d.x - d.z * toPoint.x;
    if (L > 0.1f)
        toPoint = Times(toPoint, 1.0f / L);
    const VECTOR3 u = toPoint;
    const VECTOR3 n = TaxiFlat(s.nose);
    switch (phase) {
        case 1:
            RollOut(plane, V, B);
            // The plane clears its spot before turning, unless the point is far enough away to
            // turn at once. Full rudder then swings it towards the line.
            if (FromStart(plane) > 5.0f || L > 30.0f) {
                plane.FilterYawInput(leftSide ? -1.0f : 1.0f);
                deadline = s.stepCount + 4000;
                phase = 2;
            }
            return;
        case 2:
            TaxiToPoint(plane, V, B, L, u, s.nose);
            return;
        case 3:
            Approach(plane, V, B, L, u, n);
            return;
        case 4:
            TurnOnto(plane, B, L, e, u, n);
            return;
        case 5:
            LineUp(plane, V, B, L, e, u, n);
            return;
        default:
            FinalRoll(plane, V, B, L, e, u, n);
            return;
    }
}

void PM_TAXI2RUNWAY::RollOut(PILOT_PLANE& plane, float V, float B) {
    const PILOT_PLANE_STATE& s = plane.State();
    plane.FilterYawInput(0.25f * B);
    const float gs = s.groundSpeed;
    // The cap grows with ground speed, so the brake fades as the plane slows and doesn't hold it
    // in its spot.
    const float brake = TaxiBrake(gs, groupIndex, V, 0.8f, 0.25f, std::min(0.5f * gs, 0.6f));
    if (brake < 0.06f && gs < 1.5f)
        plane.SetThrottle(0.65f);
    else if (brake > 0.5f && gs > V)
        plane.SetThrottle(0.3f);
    else
        plane.SetThrottle(0.45f);
    plane.SetLeverPosition(brake);
}

void PM_TAXI2RUNWAY::TaxiToPoint(PILOT_PLANE& plane, float V, float B, float L, const VECTOR3& u,
                                 const VECTOR3& nose) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float c = TaxiDot(nose, u);
    float sn = nose.z * u.x - u.z * nose.x;
    // The sine shrinks again as the point moves behind the tail. Using its sign alone keeps the
    // turn at full strength there.
    if (c < -0.2f)
        sn = Sign(sn);
    // A point this close behind can't be reached by turning, so the phase ends with the brakes on,
    // and Approach moves the point ahead.
    const bool behindNear = c < 0.0f && L < 15.0f;
    if (c > 0.8f || behindNear) {
        deadline = s.stepCount + 8000;
        phase = 3;
        if (behindNear)
            plane.SetLeverPosition(1.0f);
        if (releaseKind == 0)
            ReleaseFollower(plane);
        return;
    }
    // The turn is made at half speed, at a quarter when the point is near and well off the nose,
    // and at half of that within 10.
    float Vp = 0.5f * V;
    if (L < 60.0f && c < 0.7f) {
        Vp = 0.25f * V;
        if (c < -0.5f)
            sn = Sign(sn);
    }
    plane.FilterYawInput(12.0f * (sn - s.yawRate) + 0.25f * B);
    if (L < 10.0f)
        Vp *= 0.5f;
    SetTaxiThrottle(plane, sn, 1.5f, Vp);
    const float gs = s.groundSpeed;
    plane.SetLeverPosition(
        TaxiBrake(gs, groupIndex, Vp, 0.9f, std::fabs(sn) + 0.05f, std::min(0.4f * gs, 0.95f)));
    // The follower may also go before the turn is done, once this plane is clear of its spot: 36
    // away for class 1.
    if (releaseKind == 0 && FromStart(plane) > 6.0f * (static_cast<float>(s.planeClass) + 5.0f))
        ReleaseFollower(plane);
}

void PM_TAXI2RUNWAY::Approach(PILOT_PLANE& plane, float V, float B, float L, const VECTOR3& u,
                              const VECTOR3& n) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (L <= 8.0f || TaxiDot(n, u) <= -0.05f) {
        // The rudder goes opposite to the swing out of the parking spot: the plane is crossing
        // towards the line and must now turn back along d.
        plane.FilterYawInput(leftSide ? 1.0f : -1.0f);
        plane.SetLeverPosition(1.0f);
        // Undoes the lateral offset and aims 30 down the runway. From here the point lies on the
        // take-off line.
        point = Plus(point, Plus(Times(d, 30.0f), Times(p, lateralOffset)));
        deadline = s.stepCount + 4000;
        plane.SetThrottle(0.7f);
        phase = 4;
        if (releaseKind == 1)
            ReleaseFollower(plane);
        return;
    }
    const float w = n.z * u.x - n.x * u.z;
    const float m = std::fabs(w);
    // A large error gets less damping so that the turn starts quickly; near the heading, heavier
    // damping prevents overshoot.
    const float k = m > 0.3f ? 1.0f : TaxiGain(s.planeClass, 1.3f, 1.8f, 2.6f);
    plane.FilterYawInput(6.0f * (2.0f * w - k * s.yawRate) + 0.25f * B);
    float Vp = m > 0.25f ? std::max(0.5f * V, 0.5f) : V;
    Vp = std::max(Vp * (1.0f - 0.2f * m), 1.5f);
    const float gs = s.groundSpeed;
    float b = (gs - (1.0f - 0.05f * static_cast<float>(groupIndex)) * Vp) * 0.8f + 0.5f * m + 0.05f;
    // Near the point, a plane still faster than 5 brakes with at least 0.4 before the cap, to be
    // slow enough for the turn.
    if (L < 20.0f && b < 0.4f && gs > 5.0f)
        b = 0.4f;
    plane.SetLeverPosition(b < 0.05f ? 0.05f : std::min(b, std::min(0.1f * gs, 0.95f)));
    SetTaxiThrottle(plane, w, 1.5f, Vp);
    if (releaseKind == 1 && FromStart(plane) > 12.0f * static_cast<float>(s.planeClass) + 55.0f)
        ReleaseFollower(plane);
}

void PM_TAXI2RUNWAY::TurnOnto(PILOT_PLANE& plane, float B, float L, float e, const VECTOR3& u,
                              const VECTOR3& n) {
    const PILOT_PLANE_STATE& s = plane.State();
    // A cosine of 0.6 means the point is within about 53 degrees of the nose, close enough for
    // LineUp to take over.
    if (TaxiDot(n, u) >= 0.6f || L <= 8.0f) {
        phase = 5;
        if (releaseKind == 2)
            ReleaseFollower(plane);
        plane.ResetUnheldInputs();
        plane.AutoTrim();
        return;
    }
    const float sn = n.z * u.x - n.x * u.z;
    const float k = std::fabs(sn) > 0.6f ? 1.5f : TaxiGain(s.planeClass, 1.6f, 2.2f, 2.6f);
    SetTaxiThrottle(plane, sn, 1.5f, 2.5f);
    plane.FilterYawInput(8.0f * ((2.0f * sn - k * s.yawRate) - 0.03f * s.yawAcceleration) - 0.01f * e +
                         0.25f * B);
    const float gs = s.groundSpeed;
    plane.SetLeverPosition(TaxiBrake(gs, groupIndex, 1.5f, 0.8f, 0.3f * std::fabs(sn) + 0.1f,
                                     std::min(0.25f * gs + 0.3f, 1.0f)));
}

void PM_TAXI2RUNWAY::LineUp(PILOT_PLANE& plane, float V, float B, float L, float e, const VECTOR3& u,
                            const VECTOR3& n) {
    const PILOT_PLANE_STATE& s = plane.State();
    // su is the error towards the point, sd the error from the runway's direction. The rudder law
    // weights sd twice as much, so the plane comes parallel while it closes on the line.
    const float su = n.z * u.x - n.x * u.z, sd = n.z * d.x - n.x * d.z;
    const float m = std::fabs(su + sd);
    const float r = s.velocity.x * d.z - s.velocity.z * d.x;
    // Needs the plane over the runway, within about 26 degrees of its direction, and at the point
    // or past it.
    if (OverRunway(*plane.Airfield(), s.position) && TaxiDot(n, d) > 0.9f &&
        (L < 10.0f || TaxiDot(u, d) < -0.2f)) {
        point = Plus(point, Times(d, 20.0f));
        plane.SetThrottle(0.65f);
        phase = 6;
        return;
    }
    const float k = m > 0.3f ? 1.4f : TaxiGain(s.planeClass, 1.7f, 2.1f, 2.6f);
    if (m > 0.25f)
        V = std::max(0.75f * V, 1.5f);
    float y = 8.0f * ((1.5f * (2.0f * sd + su) - k * s.yawRate) - 0.03f * s.yawAcceleration) - 0.01f * e -
              0.005f * r;
    // When the wanted rudder opposes both the present rudder and the present swing, it is made
    // stronger to check the swing sooner.
    if (y * s.yawInput < 0.0f && y * s.yawRate < 0.0f)
        y *= 1.5f;
    plane.FilterYawInput(y + 0.25f * B);
    const float Vp = L < 10.0f ? 0.75f * V : V;
    // Half speed, but not below 1.5 unless Vp is already lower: 6 gives 3 and 2 gives 1.5.
    const float Vpp = std::max(0.5f * Vp, std::min(Vp, 1.5f));
    SetTaxiThrottle(plane, 0.75f * su + sd, 2.5f, Vpp);
    const float gs = s.groundSpeed;
    plane.SetLeverPosition(TaxiBrake(gs, groupIndex, Vpp, 0.8f, 0.3f * m + 0.1f, std::min(0.05f * gs, 0.8f)));
}

void PM_TAXI2RUNWAY::FinalRoll(PILOT_PLANE& plane, float V, float B, float L, float e, const VECTOR3& u,
                               const VECTOR3& n) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float cd = TaxiDot(n, d), sd = n.z * d.x - n.x * d.z;
    const float r = s.velocity.x * d.z - s.velocity.z * d.x;
    // A stricter alignment than in LineUp, about 18 degrees. The point may also be behind, so a
    // plane that overruns it still finishes.
    if (cd > 0.95f && (L < 5.0f || TaxiDot(n, u) < -0.2f)) {
        phase = 7;
        if (releaseKind == 3)
            ReleaseFollower(plane);
        return;
    }
    const float k = std::fabs(sd) > 0.3f ? 1.4f : TaxiGain(s.planeClass, 1.7f, 2.1f, 2.6f);
    if (std::fabs(sd) > 0.25f)
        V = std::max(0.5f * V, 1.0f);
    float y = 8.0f * ((2.0f * sd - k * s.yawRate) - 0.03f * s.yawAcceleration) - 0.01f * e - 0.005f * r;
    if (y * s.yawInput < 0.0f && y * s.yawRate < 0.0f)
        y *= 1.5f;
    plane.FilterYawInput(y + 0.25f * B);
    float Vp = L < 10.0f ? 0.75f * V : V;
    // Only a plane that is to stop at the end slows down here; otherwise it rolls on at taxi speed
    // into the next maneuver.
    if (stop)
        Vp = std::max(0.5f * Vp, std::min(Vp, 1.5f));
    SetTaxiThrottle(plane, sd, 2.5f, Vp);
    // Poor alignment and sideways drift add brake, which gives the rudder time to straighten the
    // plane.
    const float extra = (cd < 0.8f ? 0.25f : (cd < 0.9f ? 0.1f : 0.05f)) + 0.01f * std::fabs(r);
    const float gs = s.groundSpeed;
    plane.SetLeverPosition(TaxiBrake(gs, groupIndex, Vp, 0.8f, extra, std::min(0.1f * gs, 0.8f)));
}

}  // namespace PILOTS
