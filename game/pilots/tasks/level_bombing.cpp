// Level bombing: the leader's bomb run and the group's strategy.

#include "pilots/tasks/level_bombing.h"

#include <cmath>

#include "ai/framework/unit.h"
#include "ai/ground/marker_units.h"
#include "ai/ground/scene_unit.h"
#include "pilots/flight_path.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/fly_to.h"
#include "pilots/tasks/group_strategy.h"
#include "pilots/tasks/task_registry.h"
#include "world/ground_units/ground_registries.h"

namespace PILOTS {

namespace {

// Flies a bomb run in two layers: the strategy's Update takes the group through its legs, and the
// leader's own task flies the run by its own phase counter. StartRun hands the target over as a
// marker raised to bombing altitude, and the leader's Start splits that back into ground and
// height. Word comes back through two posted messages, one setting runMark and one making the
// wingmen release. Between one Start and the next both phase counters only rise, so a step that
// returns early is taken up again by the next Update.
constexpr float kBombFullTurn = 6.2831855f;

VECTOR3 BomberAt(const PILOT_PLANE_STATE& s) {
    return VECTOR3{static_cast<float>(s.position[0]), static_cast<float>(s.position[1]),
                   static_cast<float>(s.position[2])};
}

float BombLength(const VECTOR3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

VECTOR3 BombMinus(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x - b.x, a.y - b.y, a.z - b.z};
}

void BombAngles(const VECTOR3& v, float& pitch, float& heading) {
    const double d[3] = {v.x, v.y, v.z};
    DirectionAngles(d, pitch, heading);
}

void BomberFlyLevel(PILOT_PLANE& pilot) {
    pilot.AutoRoll(0.0f);
    pilot.DampYaw();
    pilot.AutoPitch();
}

// Bank limits of the run by class.
float BombRunMaxBank(int planeClass) {
    if (planeClass < 2)
        return 60.0f * kDegree;
    return planeClass == 2 ? 45.0f * kDegree : 35.0f * kDegree;
}

int BombsLeft(TASK_PLANE& plane) {
    return plane.Facts().bombs;
}

// A unit that is no plane counts as having no bombs, so callers need no check of their own.
int BombsLeft(AI::UNITI* unit) {
    TASK_PLANE_REF plane(unit);
    return plane.get() != nullptr ? plane.get()->Facts().bombs : 0;
}

void RequestBombManeuver(PILOT_PLANE& pilot, const char* name, std::uint32_t flags) {
    MNVR_PARAMS params;
    params.flags = flags;
    RequestManeuver(pilot, name, params);
}

// The first enemy ground target in the 2000 square round the point, or null.
const GROUND_TARGET* EnemyTargetNear(const VECTOR3& at, unsigned enemyMask) {
    const GROUND_REGISTRIES* registries = GroundRegistries();
    if (registries == nullptr)
        return nullptr;
    // The search radius is 1000 times the square root of 2, the circle through the square's
    // corners. A target 900 east and 900 north is 1273 away and kept; one 1200 due east is found
    // too but fails the test below.
    for (const GROUND_TARGET* t : registries->FindTargets(at, 1414.2136f, enemyMask)) {
        const VECTOR3 p = t->AimPoint();
        if (std::fabs(p.x - at.x) <= 1000.0f && std::fabs(p.y - at.y) <= 1000.0f)
            return t;
    }
    return nullptr;
}

}  // namespace

int BombRunStartedMessage() {
    static int type = -1;
    return AI::RegisterMessageType(type);
}

int BombsAwayMessage() {
    static int type = -1;
    return AI::RegisterMessageType(type);
}

int AcceptBomberWithTarget(AI::UNITI* unit, void* param) {
    TASK_PLANE_REF plane(unit);
    if (plane.get() == nullptr || param == nullptr)
        return 2;
    if (plane.get()->Facts().bombs <= 0 || plane.get()->Pilot().State().flightState != 1)
        return 2;
    const auto* target = static_cast<const AI::UNITI*>(param);
    return target->GetSide() == -1 || unit->IsEnemyOf(*target) ? 0 : 2;
}

// ---- the leader's run ----

const char* PT_LEVELBOMBING::GetName() const {
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "Attack", phase);
}

void PT_LEVELBOMBING::Start(TASK_PLANE* plane) {
    PILOT_PLANE& pilot = plane->Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    phase = 0;
    const float G = pilot.GroundHeightAt(target.x, target.z);
    // The target arrives with the bombing altitude as its up value. The height above ground must
    // be taken before that value is overwritten: over ground at 200, an up of 3200 gives h = 3000
    // and leaves target.y at 200.
    float h = target.y - G;
    target.y = G;
    const VECTOR3 at = BomberAt(s);
    aim = VECTOR3{at.x, G + h, at.z};
    float D = BombLength(BombMinus(aim, target));
    // When the wanted altitude is off by more than a twentieth of the distance, the run is flown
    // near the present altitude instead. Wanting 3200 while at 2000 with 10000 to go, 1200 exceeds
    // 500, so aim.y becomes 320 + 1800 = 2120, never less than 300 above the target's ground.
    // Height and distance follow from the new altitude.
    if (std::fabs(aim.y - at.y) > 0.05f * D) {
        aim.y = std::fmax(0.1f * aim.y + 0.9f * at.y, G + 300.0f);
        h = aim.y - G;
        D = BombLength(BombMinus(aim, target));
    }
    BombAngles(BombMinus(target, aim), pitch, heading);
    turnLeft = std::fmod(heading - s.heading, kBombFullTurn) >= 0.0f;

    const int planeClass = plane->Facts().planeClass;
    const float k = planeClass == 2 ? 1.0f : (planeClass < 2 ? 0.6f : 1.5f);
    const float V = s.referenceSpeed;
    const float fastest = std::fmax(V, s.trueAirspeed);
    // R is the turn radius, k times speed squared over 9.81, taken at the faster of reference and
    // true airspeed so that it is not too small. For class 2 at 100 it is about 1019.
    const float R = k * fastest * fastest * 0.1019368f;
    // L is the length needed for the run: half a turn radius plus 1.3 times the ground covered
    // while a bomb falls for sqrt(2h / 9.81) seconds. With h = 3000, V = 100 and R = 1019 the fall
    // takes 24.7 s, and L is about 510 + 3215 = 3725.
    const float L = R / 2.0f + 1.3f * V * std::sqrt(std::fmax(h, 0.0f) * 0.2038736f);
    // With too little room the aim point stays at the place where the plane started. ToAimPoint
    // then finds it behind a plane in level flight and turns to the target at once. With L = 3725
    // the planned approach needs D above about 5321.
    if (L < 0.7f * D) {
        aim = VECTOR3{target.x, aim.y, target.z};
        // The run's heading is swung off the direct line by 45 degrees less an angle that grows
        // with L / D. For L = 3725 and D = 10000 that is 45 - 15.3 = 29.7 degrees. The condition
        // above keeps the asin argument below 0.5.
        const float turn = 0.7853982f - std::asin(0.70710677f * L / D);
        heading += turnLeft ? turn : -turn;
        heading = std::fmod(heading, kBombFullTurn);
        // fmod keeps the sign of its first operand, so a negative heading needs one full turn
        // added to land in 0 to 2 pi.
        if (heading < 0.0f)
            heading += kBombFullTurn;
        aim.x -= std::sin(heading) * L;
        aim.z -= std::cos(heading) * L;
        // From the point L short of the target, the aim moves R back toward the plane, which
        // leaves space for the turn onto the run.
        float back[2] = {at.x - aim.x, at.z - aim.z};
        FastLength2D(back);
        aim.x += R * back[0];
        aim.z += R * back[1];
    }
    if (pilot.FlapStage() > 0)
        pilot.RetractFlaps();
    if (pilot.GearPosition() > 0.0f)
        pilot.RaiseGear();
    releaseCounter = 0;
}

void PT_LEVELBOMBING::Post(TASK_PLANE& plane, int type) {
    plane.Unit().PostTaskMessage(type, nullptr, &plane.Unit());
}

float PT_LEVELBOMBING::AimAngles(TASK_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.Pilot().State();
    // Besides returning the heading error, this overwrites pitch and heading. ToAimPoint relies on
    // that: close in it skips the call and steers by the last stored heading.
    BombAngles(BombMinus(aim, BomberAt(s)), pitch, heading);
    return WrapAngle(heading - s.heading);
}

void PT_LEVELBOMBING::Update(TASK_PLANE* plane) {
    PILOT_PLANE& pilot = plane->Pilot();
    // Avoidance comes before all else: while the path is blocked no phase advances and no bomb is
    // released.
    if (!IsFlightPathClearOrAvoiding(pilot, nullptr)) {
        RequestManeuver(pilot, "avoidg");
        return;
    }
    // A running maneuver has the controls, so the phases and their counters stand still until it
    // is over.
    if (pilot.CurrentManeuver() != nullptr)
        return;
    const PILOT_PLANE_STATE& s = pilot.State();
    const VECTOR3 to = BombMinus(aim, BomberAt(s));
    const float d = BombLength(to);
    // Behind means more than about 78 degrees off the nose, where the cosine falls below 0.2.
    // Testing d first keeps the division away from zero.
    const bool behind = d <= 0.0f || (to.x * s.nose.x + to.y * s.nose.y + to.z * s.nose.z) / d < 0.2f;
    if (phase < 4) {
        const float V = s.referenceSpeed;
        // Throttle settles at 0.5 when the plane flies 1.2 times its reference speed. With V = 100
        // and an airspeed of 110 it is 0.5 + 0.1 = 0.6. In the first two phases a climb to the aim
        // adds to it, 0.2 for a pitch of 0.1 radian.
        float t = 0.5f + (1.2f * V - s.trueAirspeed) / V;
        if (phase <= 1)
            t += 2.0f * pitch;
        if (t != pilot.Throttle())
            pilot.SetThrottle(t);
    }
    switch (phase) {
        case 0:
            phase = 1;
            if (d > 1000.0f) {
                const float e = std::fabs(std::fmod(AimAngles(*plane), kBombFullTurn));
                // Errors between 5 and 45 degrees are flown off with a turn maneuver. The phase is
                // already 1, so the step after the maneuver goes on from there; smaller and larger
                // errors are left to ToAimPoint.
                if (e > 0.0872665f && e < 0.7853982f) {
                    MNVR_PARAMS turn;
                    turn.flags = MNVR_PARAMS::kTargetPoint;
                    turn.target = SwapUpNorth(aim);
                    RequestManeuver(pilot, "turn2", turn);
                    return;
                }
            }
            [[fallthrough]];
        case 1:
            phase = 2;
            AimAngles(*plane);
            [[fallthrough]];
        case 2:
            ToAimPoint(*plane, d, behind);
            return;
        case 3:
        case 4:
            RunIn(*plane, d, behind);
            return;
        case 5:
            ++releaseCounter;
            // The drop is requested again on each step until the count reaches zero. The aim is
            // then moved to the plane's place at that moment, so that d measures how far it has
            // flown since.
            if (BombsLeft(*plane) > 0) {
                pilot.DropBombs();
                BomberFlyLevel(pilot);
            } else {
                phase = 6;
                aim = VECTOR3{static_cast<float>(s.position[0]), aim.y, static_cast<float>(s.position[2])};
            }
            return;
        case 6:
            Leave(*plane, d);
            return;
        case 7:
            phase = 8;
            if (!turnLeft)
                RequestBombManeuver(pilot, "sslip", MNVR_PARAMS::kRight);
            BomberFlyLevel(pilot);
            if (std::fabs(s.sideslip) < 5.0f * kDegree && std::fabs(s.verticalSpeed) < 5.0f)
                plane->Unit().PopTask();
            return;
        default:
            return;
    }
}

void PT_LEVELBOMBING::ToAimPoint(TASK_PLANE& plane, float d, bool behind) {
    PILOT_PLANE& pilot = plane.Pilot();
    // Reaching or passing the point starts the run in. The aim moves over the target at run
    // altitude, and the turn gets it in the units' frame, hence the swap.
    if (d < 25.0f || behind) {
        phase = 3;
        aim = VECTOR3{target.x, aim.y, target.z};
        MNVR_PARAMS turn;
        turn.flags = MNVR_PARAMS::kTargetPoint;
        turn.target = SwapUpNorth(aim);
        RequestManeuver(pilot, "turn2", turn);
        return;
    }
    // Within 500 the bearing to a near point swings quickly, so the plane holds wings level on the
    // heading stored earlier rather than chasing it.
    if (d <= 500.0f) {
        pilot.AutoBank(0.0f);
        pilot.AutoSteer(heading, 0.0f);
        pilot.AutoPitch();
        return;
    }
    float e = AimAngles(plane);
    // Corrections weaken just before that limit: at 550 the error counts for 0.55 of its size.
    if (d < 600.0f)
        e *= d * 0.001f;
    const float m = BombRunMaxBank(plane.Facts().planeClass);
    // Bank is 2.5 times the heading error up to the class limit. For class 2 an error of 0.2
    // radian gives 0.5, and the 45 degree limit is met at about 0.31.
    pilot.AutoRoll(Clamp(2.5f * e, -m, m));
    pilot.AutoSteer(heading + e, 0.0f);
    pilot.AutoPitchAngle(Clamp(pitch, -10.0f * kDegree, 7.5f * kDegree));
}

void PT_LEVELBOMBING::RunIn(TASK_PLANE& plane, float d, bool behind) {
    PILOT_PLANE& pilot = plane.Pilot();
    const float e = AimAngles(plane);
    const float B = pilot.BombThrow();
    if (phase == 3) {
        pilot.AutoBank(e);
        pilot.AutoSteer(heading + e, 0.0f);
        pilot.AutoPitch();
        // Going straight to release posts neither message. The strategy then sets runMark itself
        // once it finds the leader without bombs.
        if (d < 50.0f || behind) {
            phase = 5;
        } else if (d - B < 10.0f * pilot.State().trueAirspeed) {
            Post(plane, BombRunStartedMessage());
            phase = 4;
        }
        return;
    }
    pilot.AutoRoll(0.0f);
    pilot.AutoSteer(heading + e / 2.0f, 0.0f);
    pilot.AutoPitch();
    // Bombs may already be gone during the last stretch. The release phase is then skipped, so its
    // two duties, marking the place and telling the wingmen, are done here.
    if (BombsLeft(plane) <= 0) {
        phase = 6;
        const PILOT_PLANE_STATE& s = pilot.State();
        aim = VECTOR3{static_cast<float>(s.position[0]), aim.y, static_cast<float>(s.position[2])};
        Post(plane, BombsAwayMessage());
        return;
    }
    if (d < B || d < 50.0f || behind) {
        phase = 5;
        Post(plane, BombsAwayMessage());
    }
}

void PT_LEVELBOMBING::Leave(TASK_PLANE& plane, float d) {
    PILOT_PLANE& pilot = plane.Pilot();
    // The plane holds level until it is 1100 from the place of release or the counter reaches 750.
    // The counter is not reset after the release phase, so steps spent dropping count toward the
    // 750.
    if (d < 1100.0f && ++releaseCounter < 750) {
        BomberFlyLevel(pilot);
        return;
    }
    phase = 7;
    pilot.ClearWeaponRelease();
    pilot.SetFullThrottle();
    if (pilot.State().trueAirspeed > pilot.State().referenceSpeed)
        RequestBombManeuver(pilot, "bturn", turnLeft ? MNVR_PARAMS::kRight : 0);
    else
        RequestBombManeuver(pilot, "sslip", turnLeft ? 0 : MNVR_PARAMS::kRight);
}

AI::TASKI* PLNLBOMBFACTORY::CreateTask(AI::UNITI* unit, void* param) {
    if (Refuse(unit, param) != 0)
        return nullptr;
    // The position's up is the bombing altitude set by StartRun, not the ground; Start depends on
    // that.
    return new PT_LEVELBOMBING(*this, SwapUpNorth(static_cast<AI::UNITI*>(param)->GetPosition()));
}

// ---- the group's strategy ----

float LevelBombingHeight(int planeClass, float groundHeight) {
    float e = planeClass > 2 ? 6000.0f : 3000.0f;
    // The ceiling is an altitude above sea level by class: 5000, 4000, 5000 and 6000 for classes 0
    // to 3. Class 3 over ground at 1500 would fly at 7500, so its height is cut to 4500. Class 1
    // over ground at 3800 gets only 200, which the strategy's constructor raises to 300.
    const float ceiling = static_cast<float>(std::abs(planeClass - 1)) * 1000.0f + 4000.0f;
    if (e + groundHeight > ceiling)
        e = ceiling - groundHeight;
    return e;
}

PS_LEVELBOMBING::PS_LEVELBOMBING(AI::TASKFACTORYI& factory, const VECTOR3& at, float bombingHeight,
                                 float transitAltitude)
    : GROUP_TASK(factory), target(at) {
    height = std::fmax(bombingHeight, 300.0f);
    bombingAltitude = target.z + height;
    // The approach is never lower than the run, so the difference used for the initial point
    // cannot be negative.
    approachAltitude = std::fmax(bombingAltitude, transitAltitude);
}

const char* PS_LEVELBOMBING::GetName() const {
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "LevelBombing", phase);
}

void PS_LEVELBOMBING::Start(TASK_GROUP* group) {
    phase = 0;
    StartInFormation(*group);
}

void PS_LEVELBOMBING::Finish(TASK_GROUP* group) {
    FinishGroupStrategy(*group);
}

void PS_LEVELBOMBING::Suspend(TASK_GROUP* group) {
    ClearMemberTasks(*group);
}

void PS_LEVELBOMBING::OnMessage(int type, void*, AI::UNITI* sender, AI::UNITI*) {
    if (sender == nullptr)
        return;
    TASK_GROUP_REF group(sender->GetGroup());
    if (group.get() == nullptr)
        return;
    // The leader is skipped because its own task releases its bombs.
    if (type == BombsAwayMessage()) {
        for (int i = 1; i < group.get()->MemberCount(); ++i) {
            TASK_PLANE_REF member(group.get()->Member(i));
            if (member.get() != nullptr)
                member.get()->Pilot().DropBombs();
        }
    } else if (type == BombRunStartedMessage()) {
        TASK_PLANE_REF leader(group.get()->Member(0));
        if (leader.get() != nullptr)
            runMark = leader.get()->Pilot().State().stepCount;
    }
}

bool PS_LEVELBOMBING::FlyTo(TASK_GROUP& group, const VECTOR3& at, float radius) {
    return PushGroupFlyTo(group, at, radius);
}

void PS_LEVELBOMBING::StartRun(TASK_GROUP& group) {
    AI::UNITI* leader = group.Member(0);
    leader->PushTaskOfKind(AI::kTaskKindNone, nullptr);
    AI::DUMMYUNIT aim;
    // The altitude is computed afresh from target.z, since Update may have replaced the target
    // after bombingAltitude was fixed.
    aim.position = VECTOR3{target.x, target.y, target.z + height};
    aim.radius = 0.0f;
    AI::TASKFACTORYI* run = FindPlaneTaskFactory("PLNLBOMBFACTORY");
    // Without the leader's run the strategy has no purpose, so a refusal ends it before any
    // wingman gets an order.
    if (run == nullptr || run->PushTask(leader, &aim) != 0) {
        group.Unit().PopTask();
        return;
    }
    AI::TASKFACTORYI* wingman = TaskFactoryRoles().fly2Wingman;
    for (int i = 1; i < group.MemberCount(); ++i) {
        group.Member(i)->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        if (wingman != nullptr)
            wingman->PushTask(group.Member(i), nullptr);
    }
    phase = 3;
}

void PS_LEVELBOMBING::EndRun(TASK_GROUP& group) {
    // Wingmen still carrying bombs are told to drop, and the strategy stays for another step.
    // Release is cleared and the strategy popped only on a call that finds them all empty.
    bool dropping = false;
    for (int i = 1; i < group.MemberCount(); ++i) {
        TASK_PLANE_REF member(group.Member(i));
        if (member.get() != nullptr && member.get()->Facts().bombs > 0) {
            member.get()->Pilot().DropBombs();
            dropping = true;
        }
    }
    if (dropping)
        return;
    runMark = 0;
    for (int i = 1; i < group.MemberCount(); ++i) {
        TASK_PLANE_REF member(group.Member(i));
        if (member.get() != nullptr)
            member.get()->Pilot().ClearWeaponRelease();
    }
    group.Unit().PopTask();
}

void PS_LEVELBOMBING::Update(TASK_GROUP* group) {
    AI::UNITI* leaderUnit = group->Member(0);
    TASK_PLANE_REF leader(leaderUnit);
    if (leader.get() == nullptr) {
        group->Unit().PopTask();
        return;
    }
    const std::uint32_t steps = leader.get()->Pilot().State().stepCount;
    // This holds in every phase: a leader that loses its bombs on the way starts the count too.
    // With runMark at 1000, the strategy ends here from step 1501.
    if (BombsLeft(leaderUnit) <= 0) {
        if (runMark == 0) {
            runMark = steps;
        } else if (runMark + 500 < steps) {
            group->Unit().PopTask();
            return;
        }
    }
    const int u = leader.get()->Facts().planeClass;
    const VECTOR3 P = leaderUnit->GetPosition();
    float n[2] = {target.x - P.x, target.y - P.y};
    const float d = FastLength2D(n);
    // The unit vector to the target turned a quarter anticlockwise: heading north, (0, 1), gives
    // (-1, 0), which is west.
    const float left[2] = {-n[1], n[0]};
    switch (phase) {
        case 0:
            phase = 1;
            // With a height of 3000 the initial point is used only beyond 17500. For class 2 and
            // an approach 1000 above the run it lies v = 1500 + 4000 + 8000 = 13500 short of the
            // target and w = 1950 to the left. More altitude to lose puts it farther out.
            if (d > height / 2.0f + 16000.0f) {
                const float v = height / 2.0f +
                                (approachAltitude - bombingAltitude) * (static_cast<float>(u) / 2.0f + 3.0f) +
                                8000.0f;
                const float w = 0.1f * v + 600.0f;
                const VECTOR3 initial{target.x - v * n[0] + w * left[0], target.y - v * n[1] + w * left[1],
                                      approachAltitude};
                // The phase was raised before the push, so the next Update takes up the following
                // leg. If the fly-to is refused, that leg is tried at once.
                if (FlyTo(*group, initial, 25.0f * static_cast<float>(u) + 250.0f))
                    return;
            }
            [[fallthrough]];
        case 1:
            phase = 2;
            if (d > height / 2.0f + 7000.0f || group->IsOnGround()) {
                // An enemy ground target near the ordered point replaces it for the rest of the
                // attack. Direction and distance keep the values measured to the old point in this
                // step.
                if (const GROUND_TARGET* found = EnemyTargetNear(target, leaderUnit->GetEnemyMask()))
                    target = found->AimPoint();
                // For a height of 3000 the run-in point is 6000 short of the target and 320 to the
                // left.
                const float back = height / 2.0f + 4500.0f, aside = 0.04f * height + 200.0f;
                const VECTOR3 runIn{target.x - back * n[0] + aside * left[0],
                                    target.y - back * n[1] + aside * left[1], bombingAltitude};
                if (FlyTo(*group, runIn, 50.0f * static_cast<float>(u) + 350.0f))
                    return;
            }
            [[fallthrough]];
        case 2:
            StartRun(*group);
            return;
        case 3:
            if (runMark == 0 || runMark + 500 > steps)
                return;
            EndRun(*group);
            return;
        default:
            EndRun(*group);
            return;
    }
}

int PLNLEVELBOMBINGFACTORY::Refuse(AI::UNITI* unit, void* param) {
    TASK_GROUP_REF group(unit);
    if (group.get() == nullptr || group.get()->Member(0) == nullptr || param == nullptr)
        return 2;
    // A group on the ground may come without bombs, because CreateTask still chooses its loadout.
    if (!group.get()->IsOnGround() && BombsLeft(group.get()->Member(0)) <= 0)
        return 2;
    auto* target = static_cast<AI::UNITI*>(param);
    const int kind = target->GetAIKind();
    if (kind != AI::kAiKindGround && kind != AI::kAiKindMarker && AI::AsTrnScene(target) == nullptr)
        return 2;
    return unit->IsEnemyOf(*target) ? 0 : 2;
}

AI::TASKI* PLNLEVELBOMBINGFACTORY::CreateTask(AI::UNITI* unit, void* param) {
    TASK_GROUP_REF group(unit);
    if (group.get() == nullptr || param == nullptr)
        return nullptr;
    AI::UNITI* leaderUnit = group.get()->Member(0);
    TASK_PLANE_REF leader(leaderUnit);
    if (leader.get() == nullptr)
        return nullptr;
    const VECTOR3 T = static_cast<AI::UNITI*>(param)->GetPosition();
    const float g = leader.get()->Pilot().GroundHeightAt(T.x, T.y);
    if (g > 3800.0f)
        return nullptr;
    const int c = leader.get()->Facts().planeClass;
    const VECTOR3 P = leaderUnit->GetPosition();
    const bool longRange = c <= 2 && std::hypot(T.x - P.x, T.y - P.y) > 150000.0f;
    group.get()->SelectTaskLoadout(AI::kTaskKindAttack, longRange, false);
    // A long-range loadout may leave the leader without bombs, so the ordinary one is tried before
    // giving up. The count is read again after each choice.
    if (BombsLeft(leaderUnit) <= 0 && longRange)
        group.get()->SelectTaskLoadout(AI::kTaskKindAttack, false, false);
    if (BombsLeft(leaderUnit) <= 0)
        return nullptr;
    const float e = LevelBombingHeight(c, g);
    float transit = FlyToAltitude(T, *leader.get(), nullptr);
    // Over ground at 500 with a bombing height of 3000, transit is at least 2500 by the first
    // floor and 3000 by the second.
    transit = std::fmax(transit, g + 2000.0f);
    transit = std::fmax(transit, g + e - 500.0f);
    return new PS_LEVELBOMBING(*this, T, e, transit);
}

}  // namespace PILOTS
