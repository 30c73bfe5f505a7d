// The turns toward a point.

#include "pilots/turn_to_point.h"

#include <algorithm>
#include <cmath>

#include "ai/framework/unit.h"
#include "ai/guns/angle_differences.h"
#include "ai/guns/gun_target.h"
#include "core/maths/fast_math.h"
#include "pilots/figure_controls.h"
#include "pilots/pilot_numerics.h"

namespace PILOTS {

namespace {

// Bank limit and aim tolerance of "turn2org" by pilot state number (degrees).
constexpr float kBankLimit[6] = {75.0f, 65.0f, 55.0f, 40.0f, 35.0f, 30.0f};
constexpr float kAimTolerance[6] = {8.0f, 8.0f, 8.0f, 10.0f, 10.0f, 10.0f};

// Both limit tables hold six entries, so the state number is clamped to 0..5 before it serves as
// an index: a state of 7 reads the last entry, a negative one the first.
int Skill(const PILOT_PLANE_STATE& s) {
    return std::clamp(s.pilotState, 0, 5);
}

// The point a "turn2" record names: the target's present position, or the
// point itself (both in the scene frame).
bool NamedPoint(const MNVR_PARAMS& p, VECTOR3& out) {
    // A gun target takes precedence over a given point. A unit without a gun target falls through
    // to the point, and with neither the caller's vector is left as it was.
    if (AI::UNITI* unit = p.GunTarget()) {
        if (AI::GUNTARGET* target = unit->GetGunTarget()) {
            out = target->GetPosition();
            return true;
        }
    }
    if (const VECTOR3* point = p.TargetPoint()) {
        out = *point;
        return true;
    }
    return false;
}

class FLYTURN2ORG3_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "turn2org"; }
    const char* HelpText() const override { return " flyturn to org - target must be set"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS& p) const override {
        if (!Airborne(plane))
            return kMnvrWrongState;
        if (plane.State().outOfAction)
            return kMnvrOutOfAction;
        return p.Has(MNVR_PARAMS::kTargetPoint) ? kMnvrStarted : kMnvrMissingParameter;
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        const VECTOR3* point = p.TargetPoint();
        // Check refuses a request without the target point flag. Create tests the pointer again,
        // because the constructor takes the point by value from it.
        return point != nullptr ? new PM_TURN2ORG3(*point) : nullptr;
    }
};

class PM_FLY_TURN2_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "turn2"; }
    const char* HelpText() const override { return " - fly turn 2 - params [wep,target must be set]"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS& p) const override {
        if (!Airborne(plane))
            return kMnvrWrongState;
        // Pilot states 0 to 2 may fly this turn. "turn2org" has no such bar and instead lowers its
        // bank limit as the state number rises.
        if (plane.State().pilotState >= 3)
            return kMnvrUnqualified;
        if (!p.Has(MNVR_PARAMS::kTargetGun) && !p.Has(MNVR_PARAMS::kTargetPoint))
            return kMnvrMissingParameter;
        return kMnvrStarted;
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        VECTOR3 point{0.0f, 0.0f, 0.0f};
        NamedPoint(p, point);
        return new PM_FLY_TURN2(point, p.Has(MNVR_PARAMS::kEmergencyPower));
    }
};

}  // namespace

const MNVRFACTORY& FlyTurn2Org3Factory() {
    // The local static is built on the first call and lives until the program ends, so callers may
    // keep the reference.
    static const FLYTURN2ORG3_FACTORY factory;
    return factory;
}

const MNVRFACTORY& FlyTurn2Factory() {
    static const PM_FLY_TURN2_FACTORY factory;
    return factory;
}

// Steers by the horizontal angle a and the elevation angle e from the nose to the target. The
// target comes in the scene frame while the plane's position has altitude second, hence the
// crossed indices 2 and 1 below.
bool PM_FLYTURN2::TurnToPoint(PILOT_PLANE& plane, const VECTOR3& target) {
    const PILOT_PLANE_STATE& s = plane.State();
    const VECTOR3 d{target.x - static_cast<float>(s.position[0]),
                    target.y - static_cast<float>(s.position[2]),
                    target.z - static_cast<float>(s.position[1])};
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // At zero distance the zero vector is kept, which avoids a division by zero.
    const VECTOR3 u = dist != 0.0f ? VECTOR3{d.x / dist, d.y / dist, d.z / dist} : d;

    const float v = s.indicatedAirspeed;
    // The stall test comes first so that it wins over the bands measured against the reference
    // speed. With stall 40 and reference 100: full throttle below 56, 1.0 up to 80, 0.91 up to
    // 100, no change up to 110 and 0.81 above that.
    if (v < 1.4f * s.stallSpeed)
        plane.SetFullThrottle();
    else if (v > 1.1f * s.referenceSpeed)
        plane.SetThrottle(0.81f);
    else if (v < 0.8f * s.referenceSpeed)
        plane.SetThrottle(1.0f);
    else if (v < s.referenceSpeed)
        plane.SetThrottle(0.91f);

    float a = 0.0f, e = 0.0f;
    AI::AngleDifferences(u, VECTOR3{s.nose.x, s.nose.z, s.nose.y}, a, e);
    const int skill = Skill(s);
    const float B = Deg(kBankLimit[skill]), T = Deg(kAimTolerance[skill]);
    const float R = 100.0f * static_cast<float>(s.pilotState) + 500.0f;
    const float L = std::min(0.4f * dist, R);
    const float absBank = std::fabs(s.bank);
    // Roll-out starts early when the plane is banked or rotating, since a tenth of both widens the
    // tolerance: at 60 degrees of bank, state 0 gets 8 + 6 = 14 degrees. It also starts once 0.4 *
    // dist falls below half of R, which is 625 m for state 0. The test precedes the switch, so it
    // can end phase 0 or 1 in the same frame.
    if (std::fabs(a) < (s.rotationRate + absBank) * 0.1f + T || L < 0.5f * R)
        phase = 2;

    switch (phase) {
        case 0:
            // A quarter of the bank limit is enough while the plane gathers speed; the full turn
            // waits for 1.5 times the stall speed.
            plane.AutoRoll(Sign(a) * B * 0.25f);
            plane.AutoPitchAngle(plane.GetLevelFlightPitch() + Deg(1));
            plane.AutoRudder();
            if (v > 1.5f * s.stallSpeed)
                phase = 1;
            return false;
        case 1: {
            // Sinking reduces the bank and nearness increases it. In level flight far away k is
            // 0.8, so state 0 banks 60 of its 75 degrees; at 8 R it becomes 0.9, or 67.5 degrees.
            // The clamp keeps at least half the limit.
            float k = (s.verticalSpeed + 2.0f) * 0.05f + 0.7f;
            if (dist < 10.0f * R)
                k += 0.05f * (10.0f * R - dist) / R;
            k = Clamp(k, 0.5f, 1.0f);
            float bank = Sign(a) * k * B;
            // Banked beyond the limit: back toward a smaller bank on the same side.
            if (absBank > B)
                bank = Sign(a) * std::max(2.0f * (B - absBank) + 1.0f, 0.1f) * B;
            plane.AutoRoll(bank);
            plane.AutoRudder();
            // The elevation error counts less the farther the point lies off the nose, down to
            // nothing directly behind. The bank term raises the nose to hold height in the turn,
            // and the rate terms damp it.
            plane.AutoPitchAngle(plane.GetLevelFlightPitch() - 0.5f * s.pitchRate +
                                 (1.0f - std::fabs(a) / kPi) * e * 0.5f + 0.25f * absBank -
                                 0.02f * s.verticalSpeed);
            return false;
        }
        case 2:
            // Asking for bank on the opposite side makes the roll-out brisk. The turn is reported
            // done at half the bank limit, 37.5 degrees for state 0, without waiting for level
            // wings.
            plane.AutoRoll(-0.6f * s.bank);
            plane.AutoPitchAngle(e + s.pitch - 0.005f * s.verticalSpeed);
            plane.AutoSteer(s.heading + 0.5f * a, 0.0f);
            return absBank <= 0.5f * B;
        default:
            return true;
    }
}

void PM_TURN2ORG3::Tick(PILOT_PLANE& plane) {
    if (TurnToPoint(plane, point))
        plane.ResetManeuver();
}

PM_FLY_TURN2::PM_FLY_TURN2(const VECTOR3& scenePoint, bool emergencyPower) : wep(emergencyPower) {
    // The scene frame's third component is the flight frame's second.
    point[0] = scenePoint.x;
    point[1] = scenePoint.z;
    point[2] = scenePoint.y;
}

void PM_FLY_TURN2::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!Airborne(plane)) {
        plane.ResetManeuver();
        return;
    }
    // A slow start forces the throttle setting of the emergency power flag even when the caller
    // did not ask for it.
    if (s.indicatedAirspeed < 2.2f * s.stallSpeed)
        wep = true;
    if (wep)
        plane.SetThrottle(1.0f);
    const int skill = s.pilotState;
    maxBank = Deg(skill <= 1 ? 60.0f : (skill == 2 ? 48.0f : 36.0f));
    tolerance = Deg(skill == 4 ? 10.0f : (skill <= 1 ? 6.0f : 8.0f));
    const double d[3] = {point[0] - s.position[0], point[1] - s.position[1], point[2] - s.position[2]};
    const double across = d[0] * d[0] + d[2] * d[2];
    // A point straight above or below has no bearing, so startBearing then keeps its initial
    // value.
    if (FastSqrt(static_cast<float>(across + d[1] * d[1])) >= 0.00001f && across >= 0.00001)
        startBearing = static_cast<float>(std::atan2(d[0], d[2]));
    // State 2 gets 1500 + 800 = 2300 steps. The maximum with zero keeps a negative state from
    // turning into a huge unsigned number.
    deadline = s.stepCount + 400u * static_cast<std::uint32_t>(std::max(skill, 0)) + 1500u;
}

void PM_FLY_TURN2::End(PILOT_PLANE& plane) {
    plane.SetThrottle(0.82f);
    plane.ResetUnheldInputs();
    PLNMNVR::End(plane);
}

void PM_FLY_TURN2::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!Airborne(plane) || s.stepCount > deadline) {
        plane.ResetManeuver();
        return;
    }
    const double d[3] = {point[0] - s.position[0], point[1] - s.position[1], point[2] - s.position[2]};
    const double dist = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The turn ends within 200 m of the point. This also keeps the division by dist below away
    // from zero.
    if (0.25 * dist < 50.0) {
        plane.ResetManeuver();
        return;
    }
    const double u[3] = {d[0] / dist, d[1] / dist, d[2] / dist};
    float elevation = 0.0f, azimuth = 0.0f;
    DirectionAngles(u, elevation, azimuth);
    // The climb term is twice the elevation: a point 4 degrees up gives 8 degrees, one 10 degrees
    // up is held to 12.
    float c = Clamp(2.0f * elevation, -Deg(15), Deg(12));
    // The point has left the sector in which the turn began.
    if (std::fabs(WrapAngle(azimuth - startBearing)) > Deg(70)) {
        plane.ResetManeuver();
        return;
    }
    // Near the ground a descent toward the point is overruled: c becomes at least 0.1 radian,
    // nearly 6 degrees of climb.
    if (s.heightAboveGround < 50.0f) {
        if (plane.Throttle() < 1.0f)
            plane.SetThrottle(1.0f);
        c = std::max(c, 0.1f);
    }
    const float v = s.indicatedAirspeed;
    if (v < 1.4f * s.stallSpeed)
        plane.SetFullThrottle();
    else if (v < 1.6f * s.stallSpeed)
        plane.SetThrottle(1.0f);
    else if (v > s.referenceSpeed)
        plane.SetThrottle(0.8f);
    const float err = WrapAngle(azimuth - s.heading);
    // Phase 0 levels the wings first, and the turn waits for 1.2 times the stall speed and a
    // rotation under 2 degrees. A heading already within 2 degrees needs no turn at all.
    if (phase == 0) {
        if (std::fabs(err) < Deg(2)) {
            plane.ResetManeuver();
            return;
        }
        plane.AutoRoll(0.0f);
        plane.DampYaw();
        plane.AutoPitchAngle(plane.GetLevelFlightPitch() + c);
        if (v > 1.2f * s.stallSpeed && s.rotationRate < Deg(2))
            phase = 1;
        else if (v <= 1.2f * s.stallSpeed && c < Deg(2) && plane.Throttle() < 1.0f)
            plane.SetThrottle(1.0f);
        return;
    }
    Turn(plane, err, azimuth, c, static_cast<float>(dist));
}

void PM_FLY_TURN2::Turn(PILOT_PLANE& plane, float err, float azimuth, float c, float dist) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float R0 = 100.0f * static_cast<float>(s.pilotState) + 500.0f;
    // The radius is a quarter of the distance, held between half of R0 and R0. For state 0, 1600 m
    // gives 400 m, while 4000 m gives 500 m.
    const float Rd = Clamp(0.25f * dist, 0.5f * R0, R0);
    const float absErr = std::fabs(err), absBank = std::fabs(s.bank);
    const float level = plane.GetLevelFlightPitch(), secant = InverseCosBank(s.bank);
    switch (phase) {
        case 1: {
            const float b = std::max(std::min(plane.GetBankForRadius(Rd), maxBank), 0.25f * maxBank);
            plane.AutoRoll(Sign(err) * b);
            plane.AutoRudder();
            plane.AutoPitchAngle((level + c) * secant + c - 0.02f * s.verticalSpeed + 0.03f);
            // If the heading is already within tolerance the main turn is skipped and phase 3
            // follows directly. Otherwise phase 2 takes over at 40 percent of the wanted bank.
            if (absErr < tolerance)
                phase += 2;
            else if (absBank > 0.4f * b)
                phase = 2;
            return;
        }
        case 2: {
            const bool ahead = absErr < Deg(90);
            // The radius widens as the point comes ahead and tightens when it is behind. At 30
            // degrees off, g is 1.26 and share 2, so about 2.5 Rd; at 150 degrees both are 0.5, so
            // 0.25 Rd. The clamp on the bank bounds the result at either end.
            const float g = ahead ? 1.0f + 0.25f * (Deg(90) - absErr) : std::sin(absErr);
            float share = std::max(std::sin(absErr), 0.5f);
            if (ahead)
                share = 1.0f / share;
            const float b = Clamp(plane.GetBankForRadius(g * Rd * share), 0.5f * maxBank, maxBank);
            // A climb takes bank off and a descent adds some: c = 0.2 leaves 80 percent of b, and
            // c = -0.2 can carry the target past maxBank.
            plane.AutoRoll((1.0f - c) * Sign(err) * b);
            plane.AutoClimb(2.0f * c);
            plane.AutoRudder();
            // The tolerance grows with the bank so that a steep turn starts its roll-out sooner:
            // state 0 at 60 degrees of bank leaves at 12 degrees of error, at 30 degrees of bank
            // at 8.
            if (s.pilotState == 4)
                tolerance = std::max(0.4f * absBank, Deg(18));
            else if (s.pilotState <= 1)
                tolerance = std::max(0.2f * absBank, Deg(8));
            else
                tolerance = std::max(0.2f * absBank, Deg(12));
            if (absErr < tolerance)
                phase = 3;
            return;
        }
        case 3:
            plane.AutoBank(Clamp((1.0f - 0.5f * c) * err * 2.5f, -0.5f * maxBank, 0.5f * maxBank));
            plane.AutoPitchAngle(level * secant + c - 0.02f * s.verticalSpeed);
            plane.AutoSteer(azimuth + 0.5f * err, 2.0f * err);
            // More than 25 degrees of error goes to phase 5, which levels the wings and ends the
            // turn rather than starting it again. The normal way is phase 4, once the bank is
            // under a quarter of maxBank.
            if (absErr > Deg(25))
                phase += 2;
            else if (absBank < 0.25f * maxBank)
                phase = 4;
            return;
        case 4:
            plane.AutoRoll(Clamp(2.0f * err, -0.25f * maxBank, 0.25f * maxBank));
            plane.AutoPitchAngle(level * secant + c - 0.005f * s.verticalSpeed);
            plane.AutoSteer(azimuth + 0.5f * err, err);
            if (absBank < Deg(4) || absErr > Deg(15))
                phase = 5;
            return;
        case 5:
            plane.AutoRoll(0.0f);
            plane.AutoPitchAngle(level + c - 0.001f * s.verticalSpeed);
            plane.YawToHeading(azimuth);
            // Level wings end the manoeuvre whatever heading error is left.
            if (absBank <= Deg(2))
                plane.ResetManeuver();
            return;
        default:
            plane.ResetManeuver();
            return;
    }
}

}  // namespace PILOTS
