// The single plane's dive on a ground point.

#include "pilots/tasks/dive_run.h"

#include <cmath>

#include "ai/framework/unit.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/fly_to.h"

namespace PILOTS {

namespace {

constexpr float kDiveFullTurn = 6.2831855f;

// Positions in this file are in the flight frame, with y as height and x and z level. SwapUpNorth
// converts to and from the units' frame, where z is up.
VECTOR3 DivePlaneAt(const PILOT_PLANE_STATE& s) {
    return VECTOR3{static_cast<float>(s.position[0]), static_cast<float>(s.position[1]),
                   static_cast<float>(s.position[2])};
}

// Pitch and heading of a flight-frame direction.
void DiveAngles(const VECTOR3& v, float& pitch, float& heading) {
    const double d[3] = {v.x, v.y, v.z};
    DirectionAngles(d, pitch, heading);
}

// A heading difference reduced into (-2 pi, 2 pi), its sign kept.
float DiveHeadingDelta(float to, float from) {
    // The result can exceed pi: to 6.2 from 0.1 gives 6.1.
    return std::fmod(to - from, kDiveFullTurn);
}

// Level means a bank under 5 degrees and a climb or sink under 5; pitch is not tested. It gates
// states 4 and 5 of Update.
bool DiveLevel(const PILOT_PLANE_STATE& s) {
    return std::fabs(s.bank) < 0.08726646f && std::fabs(s.verticalSpeed) < 5.0f;
}

void DiveLevelling(PILOT_PLANE& pilot) {
    pilot.AutoRoll(0.0f);
    pilot.DampYaw();
    pilot.AutoPitch();
}

}  // namespace

// The higher the plane is above the target, the steeper the dive, the higher the pull-out and the
// larger the least turn into it. Upper limits are exclusive: 600 already belongs to the second
// band, and 1000 gives 45 degrees down, 450 and 60 degrees. A plane below its target falls in the
// first band.
DIVE_BAND GroundAttackBand(float height) {
    if (height < 600.0f)
        return {-20.0f * kDegree, 350.0f, 0.0f};
    if (height < 900.0f)
        return {-30.0f * kDegree, 400.0f, 45.0f * kDegree};
    if (height < 1400.0f)
        return {-45.0f * kDegree, 450.0f, 60.0f * kDegree};
    if (height < 2000.0f)
        return {-60.0f * kDegree, 520.0f, 75.0f * kDegree};
    return {-70.0f * kDegree, 600.0f, 85.0f * kDegree};
}

const char* PT_GROUND_ATTACK::GetName() const {
    // One buffer serves all instances, so the name should be used before another call rewrites it.
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "Attack", state);
}

// Start pops the task if this returns false, which this version never does. The height is taken
// once, here, and Plan relies on it to pick the band, so it must run first.
bool PT_GROUND_ATTACK::Choose(TASK_PLANE& plane) {
    if (useBombs)
        useBombs = plane.Facts().bombs > 0;
    height = static_cast<float>(plane.Pilot().State().position[1]) - target.y;
    return true;
}

void PT_GROUND_ATTACK::Start(TASK_PLANE* plane) {
    state = 0;
    if (!Choose(*plane)) {
        plane->Unit().PopTask();
        return;
    }
    Plan(*plane);
}

// Works out the entry point from which the dive begins, and the heading of the final run. The
// angle to the target is replaced at once by the band's dive angle; only the heading to it is
// kept.
void PT_GROUND_ATTACK::Plan(TASK_PLANE& task) {
    TASK_PLANE* plane = &task;
    PILOT_PLANE& pilot = plane->Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    const VECTOR3 at = DivePlaneAt(s);
    // The default entry is the plane's own place, so when it is too close to plan an approach but
    // does not give up, FlyToEntry finds itself there and starts the dive.
    entry = at;
    const VECTOR3 to{target.x - at.x, target.y - at.y, target.z - at.z};
    const float D = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    DiveAngles(to, diveAngle, heading);
    const float delta = DiveHeadingDelta(heading, s.heading);
    turnRight = delta >= 0.0f;
    const DIVE_BAND band = Band(height);
    diveAngle = band.dive;
    pullOut = band.pullOut;
    const float turn = std::fmax(std::fabs(delta), band.leastTurn);

    // Level distance covered while diving to the target's height, at least 350: from 1000 above at
    // 45 degrees it is 1000.
    const float run = std::fmax(std::fabs((target.y - at.y) / std::tan(diveAngle)), 350.0f);
    // Room for turning into the dive, growing with speed and steepness. At speed 100 and 45
    // degrees the formula gives about 186, so the floor of 400 applies and L becomes 1400.
    const float R = std::fmax(
        (std::fmax(s.trueAirspeed, s.referenceSpeed) + 50.0f) / (std::cos(diveAngle) + 0.1f), 400.0f);
    float L = R + run;
    if (plane->Facts().planeClass == 2)
        L *= 1.1f;

    // An approach is planned only if L fits in 0.8 of the distance: an L of 1400 needs at least
    // 1750.
    if (L > 0.8f * D) {
        // Too close to set up the dive: low, the ground run is given up.
        if (GivesUpClose() && height < pullOut + 150.0f) {
            plane->Unit().PopTask();
            return;
        }
    } else {
        entry = VECTOR3{target.x, at.y, target.z};
        // Law of sines in the triangle of plane, entry and target: a is the angle at the plane
        // between target and entry. With D 4000, L 1400 and a turn of 60 degrees, a is about 17.6,
        // so the final heading lies 42.4 degrees off the direct one.
        const float a = std::asin(Clamp(L * std::sin(turn) / D, -1.0f, 1.0f));
        heading += turnRight ? turn - a : -(turn - a);
        heading = std::fmod(heading, kDiveFullTurn);
        if (heading < 0.0f)
            heading += kDiveFullTurn;
        // Steps back L from the target along the final heading, then moves the point 0.8 R toward
        // the plane so that the turn starts early; 320 for an R of 400.
        entry.x -= L * std::sin(heading);
        entry.z -= L * std::cos(heading);
        float back[2] = {at.x - entry.x, at.z - entry.z};
        FastLength2D(back);
        entry.x += 0.8f * R * back[0];
        entry.z += 0.8f * R * back[1];
    }
    turnRight = DiveHeadingDelta(heading, s.heading) > 0.0f;
    if (pilot.FlapStage() > 0)
        pilot.RetractFlaps();
    if (pilot.GearPosition() > 0.0f)
        pilot.RaiseGear();
}

// Beyond 500 it steers at the entry, nearer it holds the last course, and within 75, or within 400
// once the entry is behind the nose, it begins the dive.
void PT_GROUND_ATTACK::FlyToEntry(TASK_PLANE& plane) {
    PILOT_PLANE& pilot = plane.Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    const VECTOR3 at = DivePlaneAt(s);
    VECTOR3 n{entry.x - at.x, entry.y - at.y, entry.z - at.z};
    const float d = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (d > 0.0f)
        n = VECTOR3{n.x / d, n.y / d, n.z / d};
    const bool ahead = n.x * s.nose.x + n.y * s.nose.y + n.z * s.nose.z >= 0.0f;
    if (d >= 75.0f && (d >= 400.0f || ahead)) {
        // Close in, the direction to the entry swings quickly, so the heading and angle last
        // stored are flown without aiming anew.
        if (d <= 500.0f) {
            pilot.AutoRoll(0.0f);
            pilot.AutoSteer(heading, 0.0f);
            pilot.AutoPitchAngle(diveAngle);
            return;
        }
        // Overwrites the planned values in the members; BeginDive does not need them, as it passes
        // on only the target and pullOut.
        DiveAngles(n, diveAngle, heading);
        // The error is held to 40 degrees either way, so the roll command stays within 80 degrees
        // before damping by the roll rate.
        const float e = Clamp(WrapAngle(heading - s.heading), -0.6981317f, 0.6981317f);
        pilot.AutoRoll(2.0f * e - 0.25f * s.rollRate);
        pilot.AutoSteer(e + heading, 0.1f * e);
        pilot.AutoPitchAngle(2.0f * diveAngle - 0.001f * s.verticalSpeed - 0.2f * s.pitchRate);
        return;
    }
    // Set before the manoeuvre is requested, so the first Update after it ends goes on to the
    // recovery. If the request is refused, the recovery follows without a dive.
    state = 3;
    if (!BeginDive(plane))
        plane.Unit().PopTask();
}

bool PT_GROUND_ATTACK::BeginDive(TASK_PLANE& plane) {
    MNVR_PARAMS dive;
    dive.flags = MNVR_PARAMS::kTargetPoint | MNVR_PARAMS::kHGiven | MNVR_PARAMS::kReleaseBombs |
                 MNVR_PARAMS::kDiveOption;
    dive.target = SwapUpNorth(target);
    dive.H = pullOut;
    RequestManeuver(plane.Pilot(), "dive2org", dive);  // a refusal is ignored
    return true;
}

void PT_GROUND_ATTACK::Update(TASK_PLANE* plane) {
    PILOT_PLANE& pilot = plane->Pilot();
    // Each state asks for a manoeuvre and returns; this wait is what makes the next state run only
    // after that manoeuvre is over.
    if (pilot.CurrentManeuver() != nullptr)
        return;
    const PILOT_PLANE_STATE& s = pilot.State();
    if (state < 2) {
        // Gives 0.55 at the reference speed and 0.45 at 1.1 times it, more when slower. It divides
        // by referenceSpeed, which must not be zero.
        const float throttle = (1.1f * s.referenceSpeed - s.trueAirspeed) / s.referenceSpeed + 0.45f;
        if (throttle != pilot.Throttle())
            pilot.SetThrottle(throttle);
    }
    switch (state) {
        case 0: {
            // Advanced first, so that after the turn Update resumes at state 1 and does not ask
            // for the turn again.
            state = 1;
            const VECTOR3 at = DivePlaneAt(s);
            const VECTOR3 to{entry.x - at.x, entry.y - at.y, entry.z - at.z};
            float pitch = 0.0f, toward = 0.0f;
            DiveAngles(to, pitch, toward);
            const float off = std::fabs(WrapAngle(toward - s.heading));
            // The turn manoeuvre is used only for an entry over 900 away and 5 to 45 degrees off
            // the nose; at 60 degrees off, FlyToEntry steers instead.
            if (std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z) > 900.0f && off > 0.08726646f &&
                off < 0.7853982f) {
                MNVR_PARAMS turn;
                turn.flags = MNVR_PARAMS::kTargetPoint;
                turn.target = SwapUpNorth(entry);
                RequestManeuver(pilot, "turn2org", turn);
                return;
            }
        }
            [[fallthrough]];
        case 1: {
            state = 2;
            const VECTOR3 at = DivePlaneAt(s);
            // Aims afresh, since a turn flown in state 0 has moved the plane.
            DiveAngles(VECTOR3{entry.x - at.x, entry.y - at.y, entry.z - at.z}, diveAngle, heading);
        }
            [[fallthrough]];
        case 2:
            FlyToEntry(*plane);
            return;
        case 3:
            state = 4;
            // Weapon release and rockets are stopped before the breaking turn, so nothing goes on
            // firing as the nose leaves the target.
            pilot.ClearWeaponRelease();
            plane->StopRockets();
            pilot.SetFullThrottle();
            RequestManeuver(pilot, "bturn");
            return;
        case 4:
        case 5:
            DiveLevelling(pilot);
            // Both states hold here until the plane is level: after bturn comes sslip, then, once
            // level again, a climb to 500 above the present height.
            if (!DiveLevel(s))
                return;
            if (state == 4) {
                state = 5;
                RequestManeuver(pilot, "sslip");
            } else {
                state = 6;
                pilot.SetFullThrottle();
                MNVR_PARAMS climb;
                climb.flags = MNVR_PARAMS::kHGiven;
                climb.H = static_cast<float>(s.position[1]) + 500.0f;
                RequestManeuver(pilot, "climb", climb);
            }
            return;
        case 6:
            // Brings the throttle back from full once; state 7 then holds the plane level on each
            // Update and has no exit of its own.
            pilot.SetThrottle(0.91f);
            state = 7;
            [[fallthrough]];
        case 7:
            pilot.AutoRoll(0.0f);
            pilot.AutoRudder();
            pilot.AutoPitch();
            return;
        default:
            plane->Unit().PopTask();
            return;
    }
}

int PLNGROUNDATTACKFACTORY::Refuse(AI::UNITI* unit, void* param) {
    TASK_PLANE_REF plane(unit);
    // The plane is judged before the parameter: 2 means an unsuitable unit, class or empty bomb
    // load, 1 a missing target.
    if (plane.get() == nullptr)
        return 2;
    const TASK_PLANE_FACTS facts = plane.get()->Facts();
    if (facts.planeClass > 2 || facts.bombs <= 0)
        return 2;
    return param != nullptr ? 0 : 1;
}

AI::TASKI* PLNGROUNDATTACKFACTORY::CreateTask(AI::UNITI*, void* param) {
    if (param == nullptr)
        return nullptr;
    // The target's position is copied once, so the dive goes to that point even if the unit moves
    // or is removed later.
    return new PT_GROUND_ATTACK(*this, SwapUpNorth(static_cast<AI::UNITI*>(param)->GetPosition()));
}

}  // namespace PILOTS
