// The air-combat tasks of a fighter and of a group of fighters.

#include "pilots/tasks/air_combat.h"

#include <cmath>
#include <cstring>

#include "ai/guns/gun_target.h"
#include "pilots/flight_path.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/tasks/fly_to.h"
#include "pilots/tasks/group_strategy.h"
#include "pilots/tasks/task_registry.h"

namespace PILOTS {

namespace {

// Runs air combat on two levels. The group task gives idle members either an attack of their own
// or a place beside an attacking plane, and moves through the enemy group so that attacks spread.
// The fighter task measures the geometry to its target on Update, handles rockets and guns, then
// asks the pilot for a maneuver by name or steers by hand when none starts. Both tasks hold a
// plain pointer to the target and watch for its removal, so subscription and pointer must change
// together. The factories decide who may attack and create the matching task.
constexpr float kDeg2 = 0.034906585f;
constexpr float kTwoPi = 6.2831855f;

float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

VECTOR3 VelocityOf(AI::UNITI& unit) {
    AI::GUNTARGET* part = unit.GetGunTarget();
    // A target without a gun part counts as standing still.
    return part != nullptr ? part->GetVelocity() : VECTOR3{0.0f, 0.0f, 0.0f};
}

// The fighter's factory of the tasks the group factory makes for a plane.
AI::TASKFACTORYI& FighterFactory() {
    // A registered fighter factory takes precedence; the static one stands in when the role is
    // empty.
    if (AI::TASKFACTORYI* factory = TaskFactoryRoles().fighterAttack)
        return *factory;
    static ATTACKPLANEBYFIGHTERTASKFACTORY fallback;
    return fallback;
}

// The unit that stands for a side of the fight: a group's leader, a plane.
AI::UNITI* FightingPlane(AI::UNITI* unit) {
    if (IsGroupUnit(unit)) {
        TASK_GROUP_REF group(unit);
        return group.get() != nullptr ? group.get()->Member(0) : nullptr;
    }
    return IsPlaneUnit(unit) ? unit : nullptr;
}

// The next plane of the target's group; its first when the target is the
// last; the target itself when it has no group.
AI::UNITI* NextTarget(AI::UNITI* target) {
    if (AI::UNITI* next = target->GetNextMember())
        return next;
    if (target->GetPrevMember() != nullptr)
        if (AI::UNITI* group = target->GetGroup())
            return group->GetFirstMember();
    return target;
}

// The first matching rule wins, so the order matters. Angles are radians and dz is the target's
// height above the plane. A target nearly ahead is aimed at; one behind and flying broadly the
// same way gets a reversal; then come targets more than 150 degrees off, those far above or below,
// and last a plain turn. At 170 degrees off, 300 higher and with speed above twice the stall, a
// target not caught by the second rule gives "immelm".
const char* ChooseManeuver(const PILOT_PLANE_STATE& s, float dz, float ah, float av, float cosA, float dist,
                           float alignment) {
    const float ias = s.indicatedAirspeed, stall = s.stallSpeed, above = s.heightAboveGround;
    // Within 25 degrees both ways, or up to 50 sideways and 30 in height if the height difference
    // is no more than 500.
    if ((av < 0.43633232f && ah < 0.43633232f) ||
        (av < 0.5235988f && ah < 0.8726646f && std::fabs(dz) <= 500.0f))
        return "aiming";
    if (cosA < -0.7f && alignment > 0.7f) {
        // The vertical figures need speed above twice the stall. A slower plane loses height if it
        // has more than 800, and otherwise turns level.
        if (2.0f * stall < ias)
            return dist < 1200.0f ? "loop" : "hcuban";
        return above > 800.0f ? "hcubandn" : "hturn90";
    }
    if (ah > 2.6179939f && dz > 200.0f && 2.0f * stall < ias)
        return "immelm";
    if (ah > 2.6179939f && dz < -200.0f && above > 900.0f && 2.0f * stall > ias)
        return "tover";
    if (ah > 2.6179939f && ias > 1.4f * stall)
        return "cover";
    if (dz > 500.0f && ias > 1.7f * stall)
        return ah < 0.5235988f ? "climb" : "bturn";
    // The descending choices need height in hand: over 500 for a dive or spiral and over 900 for
    // "tover".
    if (dz < -500.0f && above > 500.0f) {
        if (ah < 0.5235988f)
            return "dive";
        return above > 900.0f ? "tover" : "dspiral";
    }
    return ah > 2.0943951f ? "hturn90" : "hturn";
}

}  // namespace

bool HasSpentWeapons(const TASK_PLANE_FACTS& f) {
    // Fuel below a fifth counts as spent whatever weapons are left.
    if (f.fuel < 0.2f * f.fullFuel)
        return true;
    // Guns count as empty only if the plane was armed with more than 10 rounds, so one that
    // carried none isn't judged by them.
    const bool gunsEmpty = f.gunAmmo < 5.0f && f.gunAmmoArmed > 10.0f;
    if (f.planeClass == 0)
        return gunsEmpty && f.rockets == 0;
    if (f.planeClass == 1)
        return gunsEmpty && f.rockets == 0 && f.bombs == 0;
    // From class 2 up the guns are ignored: without bombs, torpedoes and rockets the plane is
    // done.
    return f.bombs == 0 && f.torpedoes == 0 && f.rockets == 0;
}

// ---- the fighter ----

ATTACKPLANEBYFIGHTERTASK::ATTACKPLANEBYFIGHTERTASK(AI::TASKFACTORYI& factory, AI::UNITI* target)
    : PLANE_TASK(factory), target_(target) {
    // The removal notice clears target_ before it can dangle.
    if (target_ != nullptr)
        target_->AddRemovalWatcher(*this);
}

ATTACKPLANEBYFIGHTERTASK::~ATTACKPLANEBYFIGHTERTASK() {
    Unsubscribe();
}

void ATTACKPLANEBYFIGHTERTASK::Unsubscribe() {
    // Clearing the pointer makes a second call harmless, as happens when the destructor follows
    // Finish.
    if (target_ != nullptr)
        target_->RemoveRemovalWatcher(*this);
    target_ = nullptr;
}

void ATTACKPLANEBYFIGHTERTASK::OnGunTargetRemoved(AI::UNITI&) {
    // Nothing to unsubscribe here; the next Update finds no target and pops the task.
    target_ = nullptr;
}

void ATTACKPLANEBYFIGHTERTASK::Start(TASK_PLANE* plane) {
    // Only a plane on the ground needs more: the attack gives way to a take-off. In the air the
    // task stays and Update does the work.
    if (plane->Pilot().State().flightState != 0)
        return;
    AI::UNITI& unit = plane->Unit();
    unit.PopTask();
    // The task is gone: only the plane is used from here.
    const TASK_PLANE_FACTS facts = plane->Facts();
    if (!facts.hasAirfield)
        return;
    // Away from its spot the plane gets the ordinary take-off task. At its spot it asks for
    // "ctakeoff", which needs a ship airfield, its own or one found within 300.
    if (!facts.atSpot) {
        if (AI::TASKFACTORYI* takeOff = TaskFactoryRoles().takeOff)
            takeOff->PushTask(&unit, nullptr);
        return;
    }
    if (!facts.shipAirfield && !plane->TakeNearestShipAirfield(300.0f))
        return;
    RequestManeuver(plane->Pilot(), "ctakeoff");
}

void ATTACKPLANEBYFIGHTERTASK::Finish(TASK_PLANE* plane) {
    // The target must be let go before the task ends. Suspend alone keeps the subscription, so a
    // suspended attack still has its target.
    Unsubscribe();
    Suspend(plane);
}

void ATTACKPLANEBYFIGHTERTASK::Suspend(TASK_PLANE* plane) {
    plane->Pilot().ResetManeuver();
    plane->StopRockets();
    const TASK_PLANE_FACTS facts = plane->Facts();
    if (facts.isFree)
        plane->HoldFire();
    if (facts.gunsFiring && facts.isFree)
        plane->ReleaseTriggers();
}

void ATTACKPLANEBYFIGHTERTASK::Update(TASK_PLANE* plane) {
    const TASK_PLANE_FACTS facts = plane->Facts();
    if (target_ == nullptr || facts.outOfFight) {
        plane->Unit().PopTask();
        return;
    }
    PILOT_PLANE& pilot = plane->Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    // The pilot's state has its second axis up, while unit positions have the third, so positions
    // and directions are swapped before being compared.
    const VECTOR3 own{static_cast<float>(s.position[0]), static_cast<float>(s.position[2]),
                      static_cast<float>(s.position[1])};
    const VECTOR3 at = target_->GetPosition();
    VECTOR3 V{at.x - own.x, at.y - own.y, at.z - own.z};
    const float dz = V.z;
    const float dist = std::sqrt(Dot(V, V));
    // At zero distance a fixed direction avoids dividing by zero.
    const VECTOR3 n = dist > 0.0f ? VECTOR3{V.x / dist, V.y / dist, V.z / dist} : VECTOR3{0.0f, 1.0f, 0.0f};
    const VECTOR3 ownVelocity = SwapUpNorth(s.velocity);
    const VECTOR3 targetVelocity = VelocityOf(*target_);
    const VECTOR3 rel{targetVelocity.x - ownVelocity.x, targetVelocity.y - ownVelocity.y,
                      targetVelocity.z - ownVelocity.z};
    const VECTOR3 forward = SwapUpNorth(s.nose);
    float h = 0.0f, v = 0.0f;
    AngleErrors(n, forward, h, v);
    const float ah = std::fabs(h), av = std::fabs(v);
    const float closing = Dot(n, rel);
    const float cosA = Dot(n, forward);
    // Rockets go only in a band around 1000, with the target within about 4.4 degrees of the nose
    // and the plane turning slowly.
    if (dist > 900.0f && dist < 1100.0f && cosA > 0.997f && s.rotationRate < 0.2617994f)
        plane->FireRockets();
    else
        plane->StopRockets();
    AI::GUNTARGET* part = target_->GetGunTarget();
    Guns(*plane, facts, dist, cosA, part != nullptr ? part->GetRadius() : 0.0f);
    // A target within 24 degrees breaks off the running maneuver so that a new choice can be made
    // at once. The limit lies inside the 25 degrees of ChooseManeuver, which then answers
    // "aiming". Otherwise a running maneuver is left to finish.
    if (av < 0.41887903f && ah < 0.41887903f && !s.stalled && std::strcmp(pilot.PilotName(), "aiming") != 0) {
        if (pilot.CurrentManeuver() != nullptr)
            pilot.ResetManeuver();
    } else if (pilot.CurrentManeuver() != nullptr) {
        return;
    }
    // A spin must be recovered before the angles to the target are of use.
    if (s.spinning) {
        RequestManeuver(pilot, "recovl");
        return;
    }
    MNVR_PARAMS p;
    p.flags = MNVR_PARAMS::kTetGiven | MNVR_PARAMS::kEtaGiven | MNVR_PARAMS::kHGiven;
    if (part != nullptr) {
        p.flags |= MNVR_PARAMS::kTargetGun;
        p.target = target_;
    }
    // tet and routeang are relative to the nose, while eta becomes an absolute pitch and H the
    // target's altitude.
    p.tet = std::fmax(-kTwoPi, std::fmin(h, kTwoPi));
    p.eta = v + s.pitch;
    p.routeang = h;
    p.H = static_cast<float>(s.altitude) + dz;
    if (!pilot.PilotInterruptible())
        return;
    Fly(*plane, p, h, dz, ah, av, cosA, dist, closing, Dot(targetVelocity, ownVelocity));
}

void ATTACKPLANEBYFIGHTERTASK::Guns(TASK_PLANE& plane, const TASK_PLANE_FACTS& f, float dist, float cosA,
                                    float size) {
    const PILOT_PLANE_STATE& s = plane.Pilot().State();
    // For a target ahead, the second test passes when the nose points within its radius: size 10
    // at distance 50 allows about 11 degrees, where the fixed limit allows about 5.7.
    const bool aligned = cosA > 0.995f || dist * dist < cosA * cosA * (dist * dist + size * size);
    const bool onTarget =
        aligned && dist < s.trueAirspeed + 550.0f && f.guns > 0 && s.rotationRate < 0.43633232f;
    if (onTarget) {
        // A free plane is told what to fire at. Otherwise the triggers are pressed once, only
        // while the guns are neither firing nor unready by gunsQuiet.
        if (f.isFree)
            plane.FireGunsAt(*target_);
        else if (!f.gunsFiring && f.gunsQuiet)
            plane.PressTriggers();
        return;
    }
    if (f.isFree)
        plane.HoldFire();
    else if (f.gunsFiring)
        plane.ReleaseTriggers();
}

void ATTACKPLANEBYFIGHTERTASK::Fly(TASK_PLANE& plane, const MNVR_PARAMS& params, float h, float dz, float ah,
                                   float av, float cosA, float dist, float closing, float alignment) {
    PILOT_PLANE& pilot = plane.Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    int level = kNoGroundDanger;
    const bool clear = IsFlightPathClear(pilot, &level);
    // Ground avoidance comes before the fight, but only below 900, with the path blocked and the
    // danger nearer than the far point.
    if (!(s.heightAboveGround >= 900.0f || clear || level == kFarPointLow)) {
        RequestManeuver(pilot, "avoidg");
        return;
    }
    // A stalled plane gets no new maneuver and goes straight to the hand-flown part below, as does
    // one whose request didn't start.
    if (!s.stalled) {
        const char* name = ChooseManeuver(s, dz, ah, av, cosA, dist, alignment);
        MNVR_PARAMS chosen = params;
        // The downward spiral descends by the height to lose; "climb"
        // climbs to the target's altitude.
        if (std::strcmp(name, "dspiral") == 0)
            chosen.H = std::fabs(dz);
        // The fixed 88-degree turn takes its side from the right flag alone:
        // it turns toward the target's side, not always to the left.
        if (std::strcmp(name, "hturn90") == 0 && h > 0.0f)
            chosen.flags |= MNVR_PARAMS::kRight;
        if (RequestManeuver(pilot, name, chosen) == kMnvrStarted)
            return;
    }
    const float ias = s.indicatedAirspeed, stall = s.stallSpeed;
    // With speed in hand or less than 80 degrees of bank the plane banks towards the target, by
    // 0.45 of the sideways error. Slow and steeply banked, it levels the wings and eases the nose
    // down 2 degrees at a time, aiming no lower than -2.
    if (1.25f * stall < ias || std::fabs(s.bank) < 80.0f * kDegree) {
        pilot.AutoRoll(0.45f * h);
        pilot.SteerPitch(kDeg2);
    } else {
        pilot.AutoRoll(0.0f);
        pilot.AutoPitchAngle(std::fmax(s.pitch - kDeg2, -kDeg2));
    }
    pilot.AutoSteer(h + s.heading, 0.0f);
    const float throttle = closing > 0.0f && dist < 1000.0f && 1.75f * stall < ias ? 0.85f : 1.0f;
    if (throttle != pilot.Throttle())
        pilot.SetThrottle(throttle);
    pilot.SetFlapStage(0);
}

// ---- the group ----

ATTACKPLANEBYGROUPTASK::ATTACKPLANEBYGROUPTASK(AI::TASKFACTORYI& factory, AI::UNITI* target)
    : GROUP_TASK(factory), target_(target) {
    if (target_ != nullptr)
        target_->AddRemovalWatcher(*this);
}

ATTACKPLANEBYGROUPTASK::~ATTACKPLANEBYGROUPTASK() {
    Unsubscribe();
}

void ATTACKPLANEBYGROUPTASK::Unsubscribe() {
    if (target_ != nullptr)
        target_->RemoveRemovalWatcher(*this);
    target_ = nullptr;
}

void ATTACKPLANEBYGROUPTASK::MoveTargetOn() {
    AI::UNITI* next = NextTarget(target_);
    // A target with no other member to move to stays, and so does its subscription.
    if (next == target_)
        return;
    // The old target must be left before the pointer changes, or it would go on notifying the
    // task.
    target_->RemoveRemovalWatcher(*this);
    target_ = next;
    target_->AddRemovalWatcher(*this);
}

// The watcher was dropped by the removed target.
void ATTACKPLANEBYGROUPTASK::OnGunTargetRemoved(AI::UNITI& unit) {
    // The successor is looked up through the removed unit's own links. If there is none the
    // pointer becomes null and Update ends the task.
    AI::UNITI* next = NextTarget(&unit);
    target_ = next != &unit ? next : nullptr;
    if (target_ != nullptr)
        target_->AddRemovalWatcher(*this);
}

void ATTACKPLANEBYGROUPTASK::OnMessage(int type, void* payload, AI::UNITI* sender, AI::UNITI*) {
    TASK_MESSAGE message;
    // Only an out-of-action message from a known sender matters here; the plane then leaves its
    // group.
    if (!ReadTaskMessage(type, payload, message) || message.code != kCodeOutOfAction || sender == nullptr)
        return;
    TASK_GROUP_REF group(sender->GetGroup());
    if (group.get() == nullptr)
        return;
    group.get()->RemovePlane(*sender);
    group.get()->PutOutOfAction(*sender);
}

void ATTACKPLANEBYGROUPTASK::Update(TASK_GROUP* group) {
    AI::UNITI& unit = group->Unit();
    if (!MayGoOn(*this, target_) || target_ == nullptr) {
        unit.PopTask();
        return;
    }
    AI::UNITI* leader = group->Member(0);
    TASK_PLANE_REF leading(leader);
    // The leader decides for the group: once its weapons or fuel are spent, the group's attack
    // ends.
    if (leading.get() == nullptr || HasSpentWeapons(leading.get()->Facts())) {
        unit.PopTask();
        return;
    }
    AI::TASKFACTORYI& fighter = FighterFactory();
    // b is the kind of task of the plane ahead in the group, and decides what the next idle member
    // gets.
    int b = leader->TopTask()->Kind();
    if (IsIdle(*leader)) {
        // Zero from PushTask means the task was accepted. If the leader can't attack, the group
        // task is given up.
        if (fighter.PushTask(leader, target_) != 0) {
            unit.PopTask();
            return;
        }
        b = AI::kTaskKindAttack;
    }
    for (int i = 1; AI::UNITI* member = group->Member(i); ++i) {
        if (!IsIdle(*member)) {
            b = member->TopTask()->Kind();
            continue;
        }
        TASK_PLANE_REF plane(member);
        const bool spent = plane.get() != nullptr && HasSpentWeapons(plane.get()->Facts());
        AI::TASKFACTORYI* pair = TaskFactoryRoles().pairWingman;
        // An idle member joins as wingman when the plane ahead attacks or when its own weapons are
        // spent. b then becomes kTaskKindGoto, so with the leader attacking and member 1 paired,
        // an idle member 2 that isn't spent attacks for itself.
        if ((b == AI::kTaskKindAttack || spent) && pair != nullptr && pair->PushTask(member, nullptr) == 0) {
            b = AI::kTaskKindGoto;
            continue;
        }
        // Moving on first gives the new attacker another target than the one before, as long as
        // the enemy group has one.
        MoveTargetOn();
        if (fighter.PushTask(member, target_) != 0)
            b = AI::kTaskKindNone;
    }
}

// ---- the factories ----

int ATTACKPLANEBYFIGHTERTASKFACTORY::Refuse(AI::UNITI* unit, void* param) {
    auto* target = static_cast<AI::UNITI*>(param);
    if (!IsPlaneUnit(unit) || !IsPlaneUnit(target))
        return 2;
    TASK_PLANE_REF plane(unit);
    if (plane.get() == nullptr)
        return 2;
    // Zero accepts and 2 refuses. The attacker must be of class 0 or 1, an enemy of the target, in
    // the air, and busy with nothing that can't be interrupted.
    const bool fits = plane.get()->Facts().planeClass <= 1 && unit->IsEnemyOf(*target) &&
                      plane.get()->Pilot().State().flightState == 1 && unit->TopTask()->IsInterruptible();
    return fits ? 0 : 2;
}

AI::TASKI* ATTACKPLANEBYFIGHTERTASKFACTORY::CreateTask(AI::UNITI*, void* param) {
    return new ATTACKPLANEBYFIGHTERTASK(*this, static_cast<AI::UNITI*>(param));
}

void ATTACKPLANEBYFIGHTERTASKFACTORY::DeleteTask(AI::TASKI* task) {
    delete static_cast<ATTACKPLANEBYFIGHTERTASK*>(task);
}

int ATTACKPLANEBYGROUPFACTORY::Refuse(AI::UNITI* unit, void* param) {
    auto* target = static_cast<AI::UNITI*>(param);
    // A group is judged by its leader, on either side of the fight, so an empty one is refused.
    AI::UNITI* attacker = FightingPlane(unit);
    AI::UNITI* attacked = FightingPlane(target);
    if (attacker == nullptr || attacked == nullptr)
        return 2;
    TASK_PLANE_REF plane(attacker);
    if (plane.get() == nullptr || plane.get()->Facts().planeClass > 1 || !unit->IsEnemyOf(*target))
        return 2;
    if (IsGroupUnit(unit)) {
        TASK_GROUP_REF group(unit);
        if (group.get() == nullptr || group.get()->IsOnGround())
            return 2;
    } else if (plane.get()->Pilot().State().flightState == 0) {
        return 2;
    }
    return unit->TopTask()->IsInterruptible() ? 0 : 2;
}

AI::TASKI* ATTACKPLANEBYGROUPFACTORY::CreateTask(AI::UNITI* unit, void* param) {
    AI::UNITI* target = FightingPlane(static_cast<AI::UNITI*>(param));
    if (IsGroupUnit(unit))
        return new ATTACKPLANEBYGROUPTASK(*this, target);
    // A lone plane gets the fighter's own task, tied to the fighter factory, whose DeleteTask
    // casts to that type.
    return new ATTACKPLANEBYFIGHTERTASK(FighterFactory(), target);
}

void ATTACKPLANEBYGROUPFACTORY::DeleteTask(AI::TASKI* task) {
    // The cast is unchecked, so only the group task may be passed in.
    delete static_cast<ATTACKPLANEBYGROUPTASK*>(task);
}

}  // namespace PILOTS
