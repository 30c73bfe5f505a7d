// The single plane's strike on a ground target.

#include "pilots/tasks/ground_strike.h"

#include <algorithm>
#include <cmath>

#include "ai/framework/unit.h"
#include "base/small_utilities.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/air_combat.h"

namespace PILOTS {

namespace {

float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float Length(const VECTOR3& v) {
    return std::sqrt(Dot(v, v));
}

VECTOR3 Minus(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x - b.x, a.y - b.y, a.z - b.z};
}

// The plane's axes in the units' frame.
struct AXES {
    VECTOR3 forward, up, right;
};
// The pilot state keeps height in y, while targets and units keep it in z. Swapping all three axes
// here lets their dot products with unit offsets make sense; using s.nose directly against such an
// offset would mix height with north.
AXES AxesOf(const PILOT_PLANE_STATE& s) {
    return AXES{SwapUpNorth(s.nose), SwapUpNorth(s.up), SwapUpNorth(s.side)};
}

// The names low, mid and high stand for speed bands, not throttle sizes, so callers pass the
// largest throttle first. RollIn gives 1.0, 0.8 and 0.75, which is full power below 1.8 times
// stall speed and the least above 1.25 times the reference speed.
void SetThrottleBy(PILOT_PLANE& pilot, float low, float mid, float high, float lowSpeed) {
    const PILOT_PLANE_STATE& s = pilot.State();
    if (s.trueAirspeed < lowSpeed)
        pilot.SetThrottle(low);
    else if (s.trueAirspeed <= 1.25f * s.referenceSpeed)
        pilot.SetThrottle(mid);
    else
        pilot.SetThrottle(high);
}

// Out of the fight and with nobody else to lead, or on too long: the strike ends.
bool StrikeOver(TASK_PLANE& plane) {
    const TASK_PLANE_FACTS f = plane.Facts();
    AI::UNITI& unit = plane.Unit();
    const AI::UNITI* group = unit.GetGroup();
    const AI::UNITI* leader = group != nullptr ? group->GetFirstMember() : nullptr;
    // This return comes before the time test, so a wingman out of the fight whose group has
    // another leader carries on even after 1800 seconds.
    if (f.outOfFight)
        return leader == nullptr || leader == &unit;
    return (leader == &unit || plane.IsUserPlane()) && f.flightSeconds > 1800.0f;
}

constexpr float kEightyNineDegrees = 1.5533431f;

}  // namespace

bool GRDTARGETFILTER4PLANE::Accepts(AI::GUNTARGET& target) const {
    if ((target.GetSideMask() & enemyMask) == 0)
        return false;
    const VECTOR3 d = Minus(target.GetPosition(), position);
    if (Dot(d, up) < 0.0f)
        return false;
    // The squared test is a cone of about 21 degrees round the nose. At 1000 ahead, an offset of
    // 380 passes (0.87 * 1144400 is under 1000000) and one of 400 fails. Squaring loses the sign,
    // so the along > 150 test is also what keeps out targets behind.
    const float along = Dot(d, forward);
    return along > 150.0f && 0.87f * Dot(d, d) < along * along;
}

AI::GUNTARGET* GroundTargetAhead(const GRDTARGETFILTER4PLANE& filter, const VECTOR3& around) {
    AI::GUNTARGET* best = nullptr;
    float bestSq = 0.0f;
    for (AI::TARGET_ENTRY* e = AI::TARGET_ENTRY::FirstInList(AI::TARGET_KIND::kGround); e != nullptr;
         e = e->NextInList()) {
        AI::GUNTARGET& t = e->GetGunTarget();
        const VECTOR3 p = t.GetPosition();
        // The square is measured on the ground plane round `around`, ignoring height, but the
        // nearest target is then chosen by distance from the plane at filter.position. On equal
        // distances the earlier list entry stays.
        if (std::fabs(p.x - around.x) > 750.0f || std::fabs(p.y - around.y) > 750.0f || !filter.Accepts(t))
            continue;
        const VECTOR3 d = Minus(p, filter.position);
        if (best == nullptr || Dot(d, d) < bestSq) {
            best = &t;
            bestSq = Dot(d, d);
        }
    }
    return best;
}

PT_KILLGRDTARGET::PT_KILLGRDTARGET(AI::TASKFACTORYI& factory, AI::GUNTARGET& t) : PLNTASKFLYTO(factory) {
    UnlinkReceiver();
    Watch(t);
}

// Target and ring link must change together: Receive clears the pointer through this link, and the
// later phases rely on that. Unlink from the old ring before calling this.
void PT_KILLGRDTARGET::Watch(AI::GUNTARGET& t) {
    target = &t;
    LinkInto(t.Ring());
}

const char* PT_KILLGRDTARGET::GetName() const {
    // The buffer is shared by all tasks of this type, so the returned text lasts only until the
    // next call.
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "Attack", state);
}

void PT_KILLGRDTARGET::Start(TASK_PLANE* plane) {
    state = 7;
    plane->Pilot().ResetManeuver();
}

void PT_KILLGRDTARGET::Finish(TASK_PLANE* plane) {
    UnlinkReceiver();
    plane->Pilot().ResetManeuver();
}

// The ring link and the state stay as they are, so the loss of the target is still noticed while
// the task is suspended.
void PT_KILLGRDTARGET::Suspend(TASK_PLANE* plane) {
    plane->Pilot().ResetManeuver();
}

void PT_KILLGRDTARGET::Receive(AI::REMOVEGUNTGT&) {
    UnlinkReceiver();
    // Only a loss during the run looks for a replacement. The last position must be read before
    // the pointer is cleared; runIn then serves as the centre of NewTarget's search. In any other
    // phase the plane pulls out, and PullOut ends the task because target is null.
    if (state == 10 && target != nullptr) {
        runIn = target->GetPosition();
        state = 12;
    } else {
        state = 11;
    }
    target = nullptr;
}

// One step of the attack: 7 plans, 0 to 5 fly in, 8 lines up, 9 rolls in, 10 attacks, 11 pulls out
// and returns to 7. Finished phases fall through, so planning, arrival and line-up can pass in one
// step, but the attack run waits for the next. Phases 8 to 10 use target unchecked, which holds
// because Receive leaves them whenever it clears the pointer.
void PT_KILLGRDTARGET::Update(TASK_PLANE* plane) {
    // A running maneuver has the controls. This also makes the climb or turn asked for by PullOut
    // play out before the next pass is planned.
    if (plane->Pilot().CurrentManeuver() != nullptr)
        return;
    switch (state) {
        case 7:
            if (target == nullptr) {
                plane->Unit().PopTask();
                return;
            }
            Plan(*plane);
            [[fallthrough]];
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            if (!FlyIn(*plane))
                return;
            [[fallthrough]];
        case 8:
            if (!LineUp(*plane))
                return;
            [[fallthrough]];
        case 9:
            if (!RollIn(*plane))
                return;
            return;
        case 10:
            AttackRun(*plane);
            return;
        case 11:
            PullOut(*plane);
            return;
        case 12:
            NewTarget(*plane);
            return;
        default:
            return;
    }
}

void PT_KILLGRDTARGET::Plan(TASK_PLANE& plane) {
    const VECTOR3 p = plane.Unit().GetPosition(), t = target->GetPosition();
    float u[2] = {p.x - t.x, p.y - t.y};
    FastLength2D(u);
    // The run-in point lies square to the line between plane and target, on the side the nose
    // already favours. With the plane due south, u is (0, -1) and s is (-1, 0); a nose pointing
    // east flips s to (1, 0), giving a point 1700 east of the target and 1300 above it.
    float s[2] = {u[1], -u[0]};
    const VECTOR3 forward = AxesOf(plane.Pilot().State()).forward;
    if (s[0] * forward.x + s[1] * forward.y < 0.0f) {
        s[0] = -s[0];
        s[1] = -s[1];
    }
    runIn = VECTOR3{t.x + 1700.0f * s[0], t.y + 1700.0f * s[1], t.z + 1300.0f};
    state = 0;
    // The weapon is chosen once per pass, so a plane that has used its last bomb goes over to guns
    // and rockets at the next plan.
    useBombs = plane.Facts().bombs > 0;
}

bool PT_KILLGRDTARGET::FlyIn(TASK_PLANE& plane) {
    // Only the fly-in checks for spent weapons or an ended strike; once the plane is lining up, it
    // completes the pass.
    if (HasSpentWeapons(plane.Facts()) || StrikeOver(plane)) {
        plane.Unit().PopTask();
        return false;
    }
    if (!FlyTowards(plane, runIn, 150.0f, 0.0f))
        return false;
    state = 8;
    plane.Pilot().ResetUnheldInputs();
    return true;
}

VECTOR3 PT_KILLGRDTARGET::Aim(TASK_PLANE& plane, bool lead) const {
    const PILOT_PLANE_STATE& s = plane.Pilot().State();
    VECTOR3 v = Minus(target->GetPosition(), plane.Unit().GetPosition());
    if (lead) {
        // The lead time grows with distance within limits: 0.25 up to 50 away, 0.5 at 100, and 1.2
        // from 240 on.
        const float k = Clamp(0.005f * Length(v), 0.25f, 1.2f);
        const VECTOR3 tv = target->GetVelocity();
        v = VECTOR3{v.x + tv.x * k, v.y + tv.y * k, v.z + tv.z * k};
    }
    if (useBombs) {
        // d / a approximates the time to the target, and the added 1 keeps the division valid at
        // zero airspeed. With a = 100, a distance of 100 raises the aim by 7 plus half the
        // target's radius, while 200 would give 28 and is capped at 25.
        const float d = Length(v), a = s.trueAirspeed + 1.0f;
        v.z += std::fmin(25.0f, 7.0f * d * d / (a * a) + 0.5f * target->GetRadius());
    }
    return v;
}

bool PT_KILLGRDTARGET::LineUp(TASK_PLANE& plane) {
    PILOT_PLANE& pilot = plane.Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    pilot.SetThrottle(1.0f);
    const VECTOR3 v = Minus(target->GetPosition(), plane.Unit().GetPosition());
    // Too far out, the plane flies back to the same run-in point without a new plan.
    if (Length(v) > 3000.0f) {
        state = 0;
        return false;
    }
    float h = 0.0f, p = 0.0f;
    AngleErrors(v, AxesOf(s).forward, h, p);
    pilot.DampYaw();
    pilot.AutoRoll(0.5f * h);
    pilot.AutoPitchAngle(pilot.GetLevelFlightPitch() - kDegree);
    // Rolling in waits for a margin over stall speed and for the target to be less than 70 degrees
    // off vertically.
    if (s.trueAirspeed <= 1.5f * s.stallSpeed || std::fabs(p) >= 1.2217305f)
        return false;
    state = 9;
    pilot.ResetUnheldInputs();
    return true;
}

bool PT_KILLGRDTARGET::RollIn(TASK_PLANE& plane) {
    PILOT_PLANE& pilot = plane.Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    SetThrottleBy(pilot, 1.0f, 0.8f, 0.75f, 1.8f * s.stallSpeed);
    VECTOR3 n = Aim(plane, false);
    const float d = Length(n);
    if (d <= 0.0f)
        return false;
    n = VECTOR3{n.x / d, n.y / d, n.z / d};
    const AXES axes = AxesOf(s);
    const float fwd = Dot(n, axes.forward), up = Dot(n, axes.up), side = Dot(n, axes.right);
    float h = 0.0f, v = 0.0f;
    AngleErrors(n, axes.forward, h, v);
    pilot.AutoRudder();
    // With the target on the canopy side, the roll follows the heading error and side offset. With
    // it under the belly, the gain rises as the target lies further behind or below, and the rates
    // are damped harder.
    float R = up >= -0.05f
                  ? (1.0f - up) * h + side - 0.2f * s.rollRate - 0.002f * s.rollAcceleration
                  : (2.0f - fwd - up) * h - 0.4f * s.rollRate - 0.005f * s.rollAcceleration - 0.1f * s.bank;
    // More than about 45 degrees off the nose, R drives the stick directly; closer in, it becomes
    // a bank angle to hold, kept below 90 degrees.
    if (fwd <= 0.7f) {
        pilot.FilterRollInput(R);
    } else {
        if (up > 0.0f)
            R += side - 0.05f * s.bank;
        R = Clamp(R, -kEightyNineDegrees, kEightyNineDegrees);
        pilot.AutoRoll(R - 0.05f * s.bank);
    }
    // A target under the belly and not well ahead gives a pull that depends only on wing tilt:
    // none with level wings, 0.5 at a vertical bank. The plane thus rolls first instead of pulling
    // away from the target.
    float P = up > 0.0f || fwd > 0.25f ? 2.5f * up : 0.5f * std::fabs(axes.right.z);
    P -= 0.25f * s.pitchRate + 0.004f * s.pitchAcceleration;
    float U = 0.9f;
    if (s.realistic) {
        const float sum = s.leftAngleOfAttack + s.rightAngleOfAttack;
        // Near the critical angle the pull limit drops. With a critical angle of 0.3 and a sum of
        // 0.28, the cut is capped at 0.5, leaving 0.4, or 0.2 in a spin.
        if (sum > 0.9f * s.criticalAngleOfAttack)
            U = 0.9f - std::fmin(10.0f * (sum - 0.7f * s.criticalAngleOfAttack), 0.5f);
        if (s.spinning)
            U -= 0.2f;
    }
    pilot.FilterPitchInput(Clamp(P, -0.05f, U));
    // The run starts once the target is within about 32 degrees of the nose.
    if (fwd < 0.85f)
        return false;
    state = 10;
    pilot.ResetUnheldInputs();
    // AttackRun measures its rocket allowance from this count, so it must be taken on entering the
    // run.
    rocketsAtStart = plane.Facts().rockets;
    if (s.pitch > -1.2217305f && s.rollInput * s.bank > 0.0f && R * s.bank < 0.0f)
        pilot.FilterRollInput(-0.1f * s.bank);
    return true;
}

void PT_KILLGRDTARGET::AttackRun(TASK_PLANE& plane) {
    PILOT_PLANE& pilot = plane.Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    const TASK_PLANE_FACTS f = plane.Facts();
    SetThrottleBy(pilot, 0.85f, 0.6f, 0.5f, 1.5f * s.stallSpeed);
    const VECTOR3 V = Aim(plane, true);
    const float dist = Length(V);
    // At zero distance there is no direction to normalise, so the nose direction stands in.
    const VECTOR3 n = dist > 0.0f ? VECTOR3{V.x / dist, V.y / dist, V.z / dist} : AxesOf(s).forward;
    const AXES axes = AxesOf(s);
    const float fwd = Dot(n, axes.forward), side = Dot(n, axes.right);
    float h = 0.0f, v = 0.0f;
    AngleErrors(n, axes.forward, h, v);
    const bool steady = s.rotationRate < 0.15f;
    bool toFire = false;
    if (useBombs) {
        if (f.bombs <= 0) {
            state = 11;
            return;
        }
        if (dist > 200.0f && dist < 750.0f && fwd > 0.997f && steady)
            pilot.DropBombs();
    } else {
        // A run spends about two rockets: from 8, firing is wanted until 6 remain. The max lets a
        // plane with a single rocket still fire it.
        toFire = f.rockets > std::max(rocketsAtStart - 2, 0);
        if (toFire && dist > 450.0f && dist < 1000.0f && fwd > 0.997f && steady)
            plane.FireRockets();
        else if (toFire || f.rockets > 0)
            plane.StopRockets();
    }
    const float gunRange = 1.2f * s.groundSpeed + 750.0f;
    if (dist < gunRange && f.guns > 0 && s.rotationRate < 25.0f * kDegree) {
        AI::UNITI* unit = target->AsUnit();
        if (f.isFree && unit != nullptr) {
            plane.FireGunsAt(*unit);
        } else if (!f.gunsFiring) {
            const float size = target->GetRadius();
            // The second test passes when the nose line falls within the target's radius. For a
            // radius of 20 at 200 that is about 5.7 degrees, wider than the fixed 3.6 degrees of
            // the first test, so large or close targets are fired on earlier.
            if ((fwd > 0.998f || dist * dist < (size * size + dist * dist) * fwd * fwd) && f.gunsQuiet)
                plane.PressTriggers();
        }
    }
    float R = 8.0f * h + 4.0f * side - 0.5f * s.yawRate + 0.08726646f * Sign(h - s.yawRate);
    if (!s.realistic)
        R -= 0.5f * s.rollRate;
    R = Clamp(R, -1.4486233f, 1.4486233f);
    // Rolling back through level is made stronger. This can lift R past 90 degrees (1.4486 * 1.2
    // is 1.74), hence the second clamp.
    if (R * s.bank < 0.0f)
        R *= 1.2f;
    R += 0.05235988f * Sign(h - 0.5f * s.yawRate);
    R = Clamp(R, -kEightyNineDegrees, kEightyNineDegrees);
    pilot.AutoRoll(R - 0.5f * s.rollRate - 0.01f * s.rollAcceleration - 0.05f * s.yawRate);
    const float hc = Clamp(h, -0.2617994f, 0.2617994f);
    // In a bank, the elevator also turns the plane, so the heading error, limited to 15 degrees,
    // is fed into pitch in proportion to the bank.
    float P = 4.0f * (hc * s.bank + v) - 0.25f * s.pitchRate - 0.005f * s.pitchAcceleration - 0.004363323f -
              0.6f * s.wingIncidence;
    const bool near = dist < 1.2f * s.groundSpeed + 700.0f;
    if (!s.realistic) {
        if (!near)
            P -= 0.01308997f + (toFire ? 0.02617994f : 0.0f);
    } else {
        // A fast plane tends to need less pull, so speed above the midpoint lowers the nose by up
        // to 6 degrees, and speed below it raises the nose by up to 12.
        const float fast = (s.trueAirspeed - (1.5f * s.stallSpeed + 0.5f * s.referenceSpeed) / 2.0f) *
                           s.inverseStallSpeed * 0.05f;
        P -= Clamp(fast, -0.2094395f, 0.1047198f);
        if (toFire)
            P -= 0.01745329f;
        if (near)
            P += 0.008726646f;
    }
    pilot.FilterPitchInput(P);
    const float Y = 10.0f * side + 2.0f * hc - 2.0f * s.yawRate + 0.4f * s.sideslip -
                    0.02f * s.yawAcceleration + 0.02f * Sign(side - 0.1f * s.yawRate);
    pilot.FilterYawInput(Clamp(Y, -0.7f, 0.7f));
    const float above = -V.z;
    // s.up is still in the pilot's frame, where y is height, unlike the vectors in axes.
    const bool upright = s.up.y > 0.0f;
    // The run goes on only while distance, height and aim all allow it. At ground speed 100 it
    // ends within 260 of the target; sinking at 100 with pitch -1, it ends below 80 + 110 * 1.5 =
    // 245 over the aim point. An inverted plane is let off the aim test.
    if (dist >= 2.0f * s.groundSpeed + 60.0f &&
        above >= 80.0f - 1.1f * s.verticalSpeed * (1.0f - 0.5f * s.pitch) && (fwd >= 0.75f || !upright))
        return;
    state = 11;
    pilot.ResetUnheldInputs();
}

void PT_KILLGRDTARGET::PullOut(TASK_PLANE& plane) {
    PILOT_PLANE& pilot = plane.Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    plane.StopRockets();
    if (plane.Facts().gunsFiring)
        plane.ReleaseTriggers();
    pilot.SetThrottle(s.trueAirspeed < s.referenceSpeed ? 1.0f : 0.8f);
    pilot.AutoRudder();
    pilot.AutoRoll(-0.1f * s.bank);
    float pitch = pilot.GetLevelFlightPitch() + 5.0f * kDegree - 0.002f * s.verticalSpeed;
    // Low down the nose is raised further, by 0.4 radians at a height of 50.
    if (s.heightAboveGround < 150.0f)
        pitch += 0.004f * (150.0f - s.heightAboveGround);
    pilot.AutoPitchAngle(pitch);
    // The pull-out repeats each step until the wings are within 10 degrees of level and the plane
    // is climbing.
    if (std::fabs(s.bank) >= 10.0f * kDegree || s.verticalSpeed <= 0.0f)
        return;
    // The random number is drawn only for plane classes up to 1, so other planes do not advance
    // the table.
    if (plane.Facts().planeClass <= 1 && (GAME::TABLE_RANDOM::Next() & 1u) != 0) {
        RequestManeuver(pilot, "bturn");
    } else {
        MNVR_PARAMS climb;
        climb.flags = MNVR_PARAMS::kHGiven;
        climb.H = static_cast<float>(s.position[1]) + 800.0f;
        RequestManeuver(pilot, "climb", climb);
    }
    if (target == nullptr) {
        plane.Unit().PopTask();
        return;
    }
    state = 7;
    pilot.ResetUnheldInputs();
}

void PT_KILLGRDTARGET::NewTarget(TASK_PLANE& plane) {
    // Pulling out is the default, kept when the search finds nothing.
    state = 11;
    const AXES axes = AxesOf(plane.Pilot().State());
    GRDTARGETFILTER4PLANE filter{plane.Unit().GetPosition(), axes.forward, axes.up,
                                 plane.Unit().GetEnemyMask()};
    if (AI::GUNTARGET* next = GroundTargetAhead(filter, runIn)) {
        Watch(*next);
        // The plane rejoins the run directly, without a new plan. rocketsAtStart is left alone, so
        // both targets share one run's rocket allowance.
        state = 10;
    }
}

int PLNKILLGOFACTORY::Refuse(AI::UNITI* unit, void* param) {
    if (!IsPlaneUnit(unit))
        return 2;
    auto* target = static_cast<AI::UNITI*>(param);
    // A null, dead or gun-target-less unit leaves gun null, and dynamic_cast passes null through,
    // so the single entry test below covers these cases too. param must really point to an
    // AI::UNITI, as the cast from void cannot check it.
    AI::GUNTARGET* gun = target != nullptr && target->IsAlive() ? target->GetGunTarget() : nullptr;
    const auto* entry = dynamic_cast<const AI::TARGET_ENTRY*>(gun);
    if (entry == nullptr || !entry->IsRegistered() || entry->Kind() != AI::TARGET_KIND::kGround)
        return 1;
    return target->GetSide() == -1 || unit->IsEnemyOf(*target) ? 0 : 1;
}

AI::TASKI* PLNKILLGOFACTORY::CreateTask(AI::UNITI* unit, void* param) {
    // Passing Refuse guarantees that param and its gun target are not null, which the dereference
    // below depends on. The new task is freed through DeleteTask.
    if (Refuse(unit, param) != 0)
        return nullptr;
    return new PT_KILLGRDTARGET(*this, *static_cast<AI::UNITI*>(param)->GetGunTarget());
}

}  // namespace PILOTS
