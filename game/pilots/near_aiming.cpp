// The close-range pursuit of a gun target.

#include "pilots/near_aiming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ai/framework/pilot_triggers.h"
#include "ai/framework/unit.h"
#include "ai/guns/angle_differences.h"
#include "core/maths/fast_math.h"
#include "pilots/flight_path.h"
#include "pilots/pilot_numerics.h"
#include "pilots/recover_level.h"

namespace PILOTS {

namespace {

// The frames differ in their axes: the flight frame has its second
// component up, the scene frame its third.
VECTOR3 ToScene(const VECTOR3& v) {
    // The swap is its own inverse, so the same exchange would turn a scene vector back into a
    // flight vector.
    return VECTOR3{v.x, v.z, v.y};
}
VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x - b.x, a.y - b.y, a.z - b.z};
}
VECTOR3 Add(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x + b.x, a.y + b.y, a.z + b.z};
}
VECTOR3 Scaled(const VECTOR3& v, float s) {
    return VECTOR3{v.x * s, v.y * s, v.z * s};
}
float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Null both for a record without a gun target and for a unit that yields none, so Check gives the
// same missing-parameter answer to both.
AI::GUNTARGET* GunTargetOf(const MNVR_PARAMS& p) {
    AI::UNITI* unit = p.GunTarget();
    return unit != nullptr ? unit->GetGunTarget() : nullptr;
}

class NEARAIMING_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "aiming"; }
    const char* HelpText() const override { return " - aiming - target must be set"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS& p) const override {
        const PILOT_PLANE_STATE& s = plane.State();
        if (!Airborne(plane))
            return kMnvrWrongState;
        if (s.outOfAction)
            return kMnvrOutOfAction;
        if (s.pilotState > 1)
            return kMnvrUnqualified;
        // The target is looked for before the pilot slot, so a missing target is reported even
        // when the present pilot may not be replaced.
        if (GunTargetOf(p) != nullptr)
            return plane.PilotInterruptible() ? kMnvrStarted : kMnvrWrongState;
        return kMnvrMissingParameter;
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override { return new PM_NEARAIMING(GunTargetOf(p)); }
};

// The firing cone and range within which the pilot holds its triggers.
constexpr float kOnTargetAngle = 2.0f * kDegree;
constexpr float kOnTargetRange = 800.0f;

}  // namespace

const MNVRFACTORY& NearAimingFactory() {
    static const NEARAIMING_FACTORY factory;
    return factory;
}

// Joining the target's ring is what brings the removal event to Receive. With a null target
// nothing is linked, and the first Tick resets the plane.
PM_NEARAIMING::PM_NEARAIMING(AI::GUNTARGET* gunTarget) : target(gunTarget) {
    if (target != nullptr)
        LinkInto(target->Ring());
}

// Clearing the flag here releases the triggers at once, without waiting for the next Tick to
// notice the null target.
void PM_NEARAIMING::Receive(AI::REMOVEGUNTGT& /*event*/) {
    target = nullptr;
    onTarget_ = false;
    UnlinkReceiver();
}

int PM_NEARAIMING::HeldTriggers() const {
    return onTarget_ ? AI::PILOT_TRIGGERS::kBoth : AI::PILOT_TRIGGERS::kNone;
}

// The first mate found too close decides the step and the rest are not examined. At most 32 mates
// are read, the size of the local array.
bool PM_NEARAIMING::KeepClearOfGroup(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    std::array<GROUP_MATE, 32> mates;
    const std::size_t count = plane.GroupMates(mates);
    const float r = s.collisionRadius, r2 = s.collisionHalfHeight;
    for (std::size_t i = 0; i < count; ++i) {
        const GROUP_MATE& mate = mates[i];
        const VECTOR3 e{static_cast<float>(mate.position[0] - s.position[0]),
                        static_cast<float>(mate.position[1] - s.position[1]),
                        static_cast<float>(mate.position[2] - s.position[2])};
        const float length = std::sqrt(Dot(e, e));
        if (length >= 1.4f * r)
            continue;
        const float sideOf = Dot(e, s.side), upOf = Dot(e, s.up), forwardOf = Dot(e, s.nose);
        if (!(std::fabs(sideOf) < 1.4f * r || std::fabs(upOf) < r2 || std::fabs(forwardOf) < r))
            continue;
        const float dd = std::max(FastSqrt(Dot(e, e)), 1.0f);
        // Pitches away from the mate: down when it is above, up when below, unchanged when exactly
        // level. At distance 50 the step is 0.5 - 0.3 = 0.2 rad; under about 25 the clamp below
        // caps it at 20 degrees.
        const float p = -Sign(upOf) * std::max(0.5f - 0.006f * dd, 0.025f);
        plane.AutoPitchAngle(s.pitch + Clamp(p, -20.0f * kDegree, 20.0f * kDegree));
        plane.AutoRoll(mate.bank - Sign(sideOf) * 5.0f * kDegree);
        plane.AutoRudder();
        return true;
    }
    return false;
}

void PM_NEARAIMING::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Cleared before any early return, so a frame spent resetting, avoiding the ground or dodging
    // a mate holds no trigger.
    onTarget_ = false;
    if (target == nullptr || s.departure1) {
        plane.ResetManeuver();
        return;
    }

    // The frame's quantities, in the scene frame.
    const VECTOR3 Tv = target->GetVelocity();
    const VECTOR3 Pv = ToScene(s.velocity);
    const VECTOR3 dv = Sub(Tv, Pv);
    const VECTOR3 own{static_cast<float>(s.position[0]), static_cast<float>(s.position[2]),
                      static_cast<float>(s.position[1])};
    const VECTOR3 d = Sub(target->GetPosition(), own);
    // The lead time grows with distance: at 1000 it is 2 + 0.2 = 2.2, and from 5000 on it stays at
    // 10.2.
    const float lead = std::min(0.002f * std::sqrt(Dot(d, d)), 10.0f) + 0.2f;
    const VECTOR3 a = Add(d, Scaled(Tv, lead));
    const float dist = FastSqrt(Dot(a, a));
    const VECTOR3 A = dist != 0.0f ? Scaled(a, FastReciprocal(dist)) : a;
    // Target velocity minus own along the line of aim: positive while the gap opens, negative
    // while it shrinks.
    const float closing = Dot(A, dv);
    const VECTOR3 forward = ToScene(s.nose), upAxis = ToScene(s.up), sideAxis = ToScene(s.side);
    float h = 0.0f, v = 0.0f;
    AI::AngleDifferences(A, forward, h, v);
    // The part of the target's velocity across the line of aim; divided by distance it becomes the
    // turn rate of that line. A crossing speed of 50 at distance 490 gives 50 / 500 = 0.1 rad per
    // unit of time, and the added 10 keeps the quotient finite at zero distance.
    const VECTOR3 c = Sub(Tv, Scaled(A, Dot(Tv, A)));
    const float k = FastReciprocal(dist + 10.0f);
    const float rUp = Dot(c, upAxis) * k;
    const float rSide = Dot(c, sideAxis) * k;

    // Out of reach: opening away above, or far behind the wing line.
    if ((dist > 1800.0f && ((closing > 20.0f && a.z > 0.0f) || (closing > -5.0f && a.z > 400.0f))) ||
        std::fabs(h) > 2.6179938f || std::fabs(v) > 1.7453293f) {
        // The angle limits are 150 degrees for h and 100 degrees for v. Nothing may steer after
        // the reset, since this manoeuvre has ended.
        plane.ResetManeuver();
        return;
    }

    int level = kNoGroundDanger;
    // The path is tested only below 900 above ground, and a blocked path hands over only when the
    // reported level reaches kNearPointLow.
    if (s.heightAboveGround < 900.0f && !IsFlightPathClearOrAvoiding(plane, &level) &&
        level >= kNearPointLow) {
        MNVR_PARAMS none;
        StartManeuver(AvoidGroundFactory(), plane, none);
        return;
    }

    // A sidestep ends the frame, otherwise the aiming below would overwrite its pitch and roll
    // commands.
    if (KeepClearOfGroup(plane))
        return;

    // Bank toward the aim point, damped by the roll response.
    const float absH = std::fabs(h);
    const float hs = 1.2f * h;
    // The gain on the heading error: h = 0.04 gives 15 * 0.2 = 3, a bank share of 3 * 0.048 =
    // 0.144 rad. At h = 0.5 the share is about 1.94, which the clamp to 85 degrees cuts.
    const float g = absH > 0.1f ? 1.2f * hs * hs + 2.8f : 15.0f * FastSqrt(absH);
    // Roll damping strengthens within 5 degrees of the line, from -1.5 at its edge to about -2.8
    // at h = 0.
    const float q = absH < 0.08726646f ? -1.5f * ((0.08726646f - absH) * 10.0f + 1.0f) : -1.5f;
    const float R = s.rollResponse, B = s.bank, absB = std::fabs(B), w = s.rollRate;
    const float E =
        (hs * R > 0.0f && B * w >= 0.0f) ? -(std::fabs(w) * hs) - absB * R : absB * R - std::fabs(w) * hs;
    float bank = Clamp(g * hs + q * R + 4.0f * E, -1.4835298f, 1.4835298f);
    const float bankErr = bank - B;

    // Pitch toward it, the turn's share of pull by the bank.
    const float sB = std::sin(B), cB = std::cos(B);
    const float t1 = 4.0f * cB * v;
    float t2 = 0.5f * sB * bank;
    float t3 = 78.4532f * sB * bank / (s.trueAirspeed + 1.0f);
    const float absV = std::fabs(v);
    // Within 8 degrees of the line the bank and its pull are rescaled. The lower bound keeps the
    // division below from meeting a zero sum when the aim is exact.
    if (absH < 0.13962634f && absV + absH > 0.00017453292f) {
        const float m = 5.729578f * absH;
        // With the aim point above, f is 1. Below the nose it shrinks and can turn negative,
        // reversing the bank: h = 0.05 and v = -0.05 give f = 0.286, while h = 0 and v = -0.05
        // give -1.
        const float f = (1.0f - m) / (absV + absH) * (absH + v) + m;
        bank = 2.0f * f * bank;
        t2 *= f;
        t3 *= f;
    }
    plane.AutoPitchRate(t3 + rUp, s.pitch + t2 + t1);
    if (absB > 0.17453292f)
        plane.AutoRudder();
    plane.AutoYaw(s.pitch + v, s.heading + 2.0f * hs - s.yawRate, rSide);
    // A wanted bank opposed to the present one, or an error above 45 degrees, goes to AutoBank.
    // The error was taken before the rescaling near the line.
    if (bank * B < -0.1f || std::fabs(bankErr) > 0.7853982f)
        plane.AutoBank(bank - 0.25f * bankErr);
    else
        plane.AutoRoll(bank);

    // Throttle: close in, keep energy in a climb, ease off when off the line.
    const float thr = plane.Throttle();
    float delta = 0.1f * s.pitchInput;
    if (s.trueAirspeed < 1.5f * s.stallSpeed)
        delta += 0.5f;
    if (dist > 800.0f && Dot(Tv, A) > 0.0f && closing > -10.0f) {
        delta += 0.25f;
    } else {
        // These floors add up: at a pitch of 50 degrees and throttle 0.3 the two climb tests give
        // 0.2 + 0.45 = 0.65.
        if (s.pitch > 0.61086524f && thr < 0.5f)
            delta += 0.5f - thr;
        if (s.pitch > 0.7853982f && thr < 0.75f)
            delta += 0.75f - thr;
        if (v > 0.08726646f && thr < 0.75f)
            delta += 0.75f - thr;
        if (absH > 0.08726646f && thr > 0.75f)
            delta -= absH / kPi + 0.01f;
        if (v < -0.034906585f && thr > 0.75f)
            delta -= 0.01f - v / kPi;
    }
    if (s.departure2)
        plane.FilterPitchInput(0.75f * s.pitchInput);

    // Distance keeping, with the flaps as air brakes close in.
    if (dist > 1000.0f || (dist > 800.0f && closing < 50.0f)) {
        delta += 0.1f;
    } else if (dist < 1000.0f && closing > 100.0f) {
        delta -= 0.1f;
    } else if (dist < 800.0f) {
        // Both branches push toward a distance of 300: beyond it the throttle rises, inside it
        // falls, whichever way the gap is changing. At 200 with closing = -20, x is 2000 and delta
        // drops by 0.05.
        const float x = (dist - 300.0f) * closing;
        const bool flapsFit = s.hasFlaps && s.indicatedAirspeed < s.flapSpeedLimit;
        if (x < 0.0f) {
            delta -= 0.005f * closing;
            if (plane.FlapStage() >= 1 && closing > 5.0f)
                plane.ExtendFlaps();
            else if (plane.FlapStage() == 0 && closing < -1.0f && flapsFit)
                plane.RetractFlaps();
        } else if (x > 15.0f) {
            delta += 0.0025f * closing;
            if (plane.FlapStage() >= 1 && closing > 15.0f)
                plane.ExtendFlaps();
            else if (plane.FlapStage() == 0 && closing < -15.0f && flapsFit)
                plane.RetractFlaps();
        }
    }

    float wanted = thr + delta;
    // Tested before the clamp, whose floor of 0.35 would make every request positive and start
    // stopped engines even when less power is wanted.
    if (plane.AreAllEnginesStopped() && wanted > 0.0f)
        plane.StartEngines();
    wanted = Clamp(wanted, 0.35f, 1.0f);
    if (wanted != plane.Throttle())
        plane.SetThrottle(wanted);

    // Range and angles are those of the lead point, not of the target's present position.
    onTarget_ = dist < kOnTargetRange && absH < kOnTargetAngle && absV < kOnTargetAngle;
}

}  // namespace PILOTS
