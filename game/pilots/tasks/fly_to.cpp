// Flying to a point: the cruise altitude, the fly-to start and steering
// step, the single plane's fly-to task.

#include "pilots/tasks/fly_to.h"

#include <algorithm>
#include <cmath>

#include "base/small_utilities.h"
#include "pilots/flight_path.h"
#include "pilots/maneuver.h"
#include "pilots/maneuver_registry.h"
#include "pilots/pilot_numerics.h"
#include "pilots/tasks/task_registry.h"

namespace PILOTS {

namespace {

// Gets a plane to a point in two parts: a cruise altitude picked by distance, and a steering step
// that tasks run on each update. The step measures distance and angle errors, then acts on the
// steering state; the choosing state only picks the next one. Cruise and final approach move the
// controls directly, while turns, climbs and glides are handed to registered manoeuvres. While a
// manoeuvre is current the step does not steer, and once one has started the state goes back to
// choosing, so the next free step judges the situation afresh.
constexpr float kTurnRadius[6] = {600.0f, 700.0f, 850.0f, 1200.0f, 1200.0f, 1200.0f};
constexpr float kMaxBank[6] = {0.8726646f, 0.8726646f, 0.6981317f, 0.4363323f, 0.4363323f, 0.4363323f};
// Radians, like the bank limits: 12 degrees of pitch for class 0, down to 5 for classes 4 and 5.
constexpr float kMaxPitch[6] = {0.2094395f, 0.1919862f, 0.1308997f, 0.1047198f, 0.0872665f, 0.0872665f};

// Classes outside the tables use the nearest entry: -1 reads entry 0, 9 reads entry 5.
int FlyToClass(int planeClass) {
    return std::clamp(planeClass, 0, 5);
}

// The plane state keeps height second and north third; the swap gives x, north, up.
VECTOR3 PositionOf(const PILOT_PLANE_STATE& s) {
    return VECTOR3{static_cast<float>(s.position[0]), static_cast<float>(s.position[2]),
                   static_cast<float>(s.position[1])};
}

struct BAND {
    float above, cap, lift, step;
};
// Ordered from far to near. The last limit of -1 lies below any distance, so the search in
// FlyToAltitude stops inside the table.
constexpr BAND kBands[] = {{50000.0f, 4200.0f, 2700.0f, 100.0f},
                           {25000.0f, 2700.0f, 1800.0f, 50.0f},
                           {12000.0f, 1500.0f, 900.0f, 20.0f},
                           {6000.0f, 900.0f, 500.0f, 10.0f},
                           {-1.0f, 600.0f, 350.0f, 5.0f}};

MNVR_PARAMS PointParams(const VECTOR3& point) {
    MNVR_PARAMS p;
    p.flags = MNVR_PARAMS::kTargetPoint;
    p.target = point;
    return p;
}

MNVR_PARAMS HeightParams(float height) {
    MNVR_PARAMS p;
    p.flags = MNVR_PARAMS::kHGiven;
    p.H = height;
    return p;
}

}  // namespace

float FlyToTurnRadius(int planeClass) {
    return kTurnRadius[FlyToClass(planeClass)];
}

float FlyToMaxBank(int planeClass) {
    return kMaxBank[FlyToClass(planeClass)];
}

float FlyToMaxPitch(int planeClass) {
    return kMaxPitch[FlyToClass(planeClass)];
}

// Headings count from north toward +x, and their difference can pass pi: 3.0 against -3.0 gives
// 6.0, wrapped to about -0.28. Elevations stay within a quarter turn either way, so the pitch
// error needs no wrapping.
void AngleErrors(const VECTOR3& direction, const VECTOR3& forward, float& heading, float& pitch) {
    const float a = std::atan2(direction.x, direction.y);
    const float b = std::atan2(forward.x, forward.y);
    heading = WrapAngle(a - b);
    const float ea = std::atan2(direction.z, std::hypot(direction.x, direction.y));
    const float eb = std::atan2(forward.z, std::hypot(forward.x, forward.y));
    pitch = ea - eb;
}

int RequestManeuver(PILOT_PLANE& plane, const char* shortName, const MNVR_PARAMS& params) {
    const MNVRFACTORY* factory = ManeuverRegistry().Find(shortName);
    // An unknown name gives a code other than kMnvrStarted, so callers fall back as they do when a
    // known manoeuvre is refused.
    if (factory == nullptr)
        return kMnvrMissingParameter;
    return StartManeuver(*factory, plane, params);
}

int RequestManeuver(PILOT_PLANE& plane, const char* shortName) {
    return RequestManeuver(plane, shortName, MNVR_PARAMS{});
}

float FlyToAltitude(const VECTOR3& destination, TASK_PLANE& plane, float* horizontalDistance) {
    PILOT_PLANE& pilot = plane.Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    const VECTOR3 p = PositionOf(s);
    const float d = std::hypot(destination.x - p.x, destination.y - p.y);
    if (horizontalDistance != nullptr)
        *horizontalDistance = d;
    // This exit makes no random draw and skips the class ceiling; the distance has already been
    // written.
    if (destination.z > 9000.0f)
        return 9000.0f;
    const BAND* band = &kBands[0];
    while (d <= band->above) ++band;
    const float ground = pilot.GroundHeightAt(destination.x, destination.y);
    // At distance 30000 over ground at 200 the second band gives min(200 + 1800, 2700) = 2000. The
    // next two lines raise that, where needed, to 300 above the ground under the plane and to the
    // destination's height.
    float a = std::min(ground + band->lift, band->cap);
    a = std::max(a, s.groundHeight + 300.0f);
    a = std::max(a, destination.z);
    const std::uint32_t r = GAME::TABLE_RANDOM::Next();
    // Shifts the height by -3 to 12 steps: a draw of 10 with step 50 adds 350. The cast precedes
    // the subtraction because unsigned 0 - 3 would wrap to a huge number.
    a += static_cast<float>(static_cast<int>(r & 15u) - 3) * band->step;
    // Applied last, so the ceiling wins over every raise above: 8000 for class 0, 7500 for class
    // 2.
    return std::min(a, 8000.0f - 250.0f * static_cast<float>(plane.Facts().planeClass));
}

// ---- the fly-to task ----

const char* PLNTASKFLYTO::GetName() const {
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, AI::TaskKindName(Kind()), state);
}

void PLNTASKFLYTO::Start(TASK_PLANE* plane) {
    state = kChoose;
    if (plane->Pilot().State().flightState != 0)
        return;
    const TASK_PLANE_FACTS facts = plane->Facts();
    AI::UNITI& unit = plane->Unit();
    if (!facts.hasAirfield) {
        unit.PopTask();
        return;
    }
    if (!facts.atSpot) {
        if (AI::TASKFACTORYI* takeOff = TaskFactoryRoles().takeOff)
            takeOff->PushTask(&unit, nullptr);
        return;
    }
    // The search for a ship airfield runs only when the plane is not on one already; if it fails,
    // the task ends.
    if (!facts.shipAirfield && !plane->TakeNearestShipAirfield(300.0f)) {
        unit.PopTask();
        return;
    }
    RequestManeuver(plane->Pilot(), "ctakeoff");
}

// FlyTowards does not steer while a manoeuvre is current, so one left behind would hold up the
// next fly-to.
void PLNTASKFLYTO::Finish(TASK_PLANE* plane) {
    plane->Pilot().ResetManeuver();
}

void PLNTASKFLYTO::Suspend(TASK_PLANE* plane) {
    plane->Pilot().ResetManeuver();
}

bool PLNTASKFLYTO::FlyTowards(TASK_PLANE& plane, const VECTOR3& D, float tol, float bias) {
    PILOT_PLANE& pilot = plane.Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    // Checked in cruise, final and turn only. The state is kept, so steering resumes where it was
    // after the avoidance.
    if (state > kChoose && state < kDescend && !IsFlightPathClearOrAvoiding(pilot, nullptr)) {
        RequestManeuver(pilot, "avoidg");
        return false;
    }
    const VECTOR3 P = PositionOf(s);
    VECTOR3 V{D.x - P.x, D.y - P.y, D.z - P.z};
    const float dz = D.z - P.z;
    const float L = std::sqrt(V.x * V.x + V.y * V.y + V.z * V.z);
    if (L != 0.0f)
        V = VECTOR3{V.x / L, V.y / L, V.z / L};
    const float vz = V.z;
    // Arrival distance, measured in three dimensions: a plane passing far above the point has not
    // arrived.
    const float O = plane.Unit().GetRadius() + tol;
    if (L <= O)
        return true;
    // Comes after the arrival test, so a plane can also arrive in the middle of a manoeuvre.
    if (pilot.CurrentManeuver() != nullptr)
        return false;
    const VECTOR3 forward = SwapUpNorth(s.nose);
    float h = 0.0f, v = 0.0f;
    AngleErrors(V, forward, h, v);
    const float ah = std::fabs(h), av = std::fabs(v);
    // Allowed angle error, growing as the point nears but at least 8 degrees. With O = 260 it is
    // 0.204 at L = 1000; at L = 2000 the 0.102 is raised to 0.1396.
    const float c = std::max(0.7853982f * O / L, 0.13962634f);
    const float cosA = V.x * forward.x + V.y * forward.y + V.z * forward.z;
    const TASK_PLANE_FACTS facts = plane.Facts();
    const float W = FlyToTurnRadius(facts.planeClass);
    if (facts.engineKind == 2)
        bias += 8.0f;
    // Keeps the throttle T between 0.55 and 1.0. The 8 added for engine kind 2 takes any ordinary
    // bias to the upper limit, so T becomes 1.0.
    bias = std::clamp(bias, -0.2f, 0.25f);
    const float T = bias + 0.75f;
    switch (state) {
        case kChoose:
            Choose(pilot, dz, O, L, vz, ah, av, c, cosA, W, T);
            return false;
        case kCruise:
            if (L < O + 500.0f) {
                pilot.SetThrottle(T);
                state = kFinal;
            } else if (ah > 0.5235988f) {
                state = kTurn;
                return false;
            }
            Cruise(pilot, h, v, facts.planeClass);
            return false;
        case kFinal:
            return Final(pilot, D, h, v, ah, av, c, cosA, L, O, facts.planeClass);
        case kTurn:
            if (RequestManeuver(pilot, "turn2org", PointParams(D)) == kMnvrStarted || ah <= 0.5235988f) {
                state = kChoose;
                return false;
            }
            // Without the turn toward a point the task banks round itself.
            Cruise(pilot, h, 0.0f, facts.planeClass);
            return false;
        case kDescend: {
            MNVR_PARAMS p = PointParams(D);
            p.flags |= MNVR_PARAMS::kHGiven;
            p.H = D.z;
            // A refused glide goes on to kTurn, whose step leads back to kChoose once the point is
            // within 30 degrees of the nose.
            state = RequestManeuver(pilot, "glide", p) != kMnvrStarted ? kTurn : kChoose;
            return false;
        }
        case kClimb:
            Climb(pilot, D, dz, ah);
            return false;
        default:
            return false;
    }
}

// The first matching test wins, so their order is the priority. With O = 260, dz = 1000, L = 9000
// and a small heading error, dh is 740 and vz 0.11: too little for the first climb test, enough
// for the second.
void PLNTASKFLYTO::Choose(PILOT_PLANE& pilot, float dz, float O, float L, float vz, float ah, float av,
                          float c, float cosA, float W, float T) {
    if (pilot.AreAllEnginesStopped())
        pilot.StartEngines();
    pilot.SetThrottle(T);
    const float dh = dz - O;
    if (dh > 1200.0f || vz > 0.2f) {
        state = kClimb;
    } else if (ah > 0.6981317f && 1.5f * W < L) {
        // Turns only with more than 1.5 turn radii to go, 900 for class 0; a nearer point may lie
        // inside the turning circle.
        state = kTurn;
    } else if (dh > 600.0f || vz > 0.1f) {
        state = kClimb;
    } else if (L < W + 0.25f * O) {
        state = kFinal;
    } else if (L > 8000.0f && av < c && cosA > 0.25f && W * av < L * cosA) {
        pilot.SetThrottle(T);
        state = kCruise;
    } else if (dz + O < -600.0f || vz < -0.3f) {
        state = kDescend;
    } else if (cosA > 0.97f || L <= 8000.0f) {
        pilot.SetThrottle(T);
        state = kFinal;
    } else {
        state = kCruise;
    }
}

void PLNTASKFLYTO::Cruise(PILOT_PLANE& pilot, float h, float v, int planeClass) {
    const PILOT_PLANE_STATE& s = pilot.State();
    const float maxBank = FlyToMaxBank(planeClass), maxPitch = FlyToMaxPitch(planeClass);
    const float bank = std::clamp(2.0f * h, -maxBank, maxBank);
    v = std::clamp(v, -maxPitch, maxPitch);
    // The wanted pitch builds on the present one, so the call from kTurn with v = 0 holds the
    // pitch while banking round.
    const float pitch = std::clamp(2.0f * v + s.pitch, -1.5f * maxPitch, 1.5f * maxPitch);
    pilot.AutoRoll(bank - 0.25f * s.rollRate);
    pilot.AutoSteer(h + s.heading - 0.25f * s.yawRate, 0.1f * h - 0.02f * s.yawAcceleration);
    pilot.SteerPitch(pitch - 0.25f * s.pitchRate - 0.005f * s.verticalSpeed);
}

bool PLNTASKFLYTO::Final(PILOT_PLANE& pilot, const VECTOR3& D, float h, float v, float ah, float av, float c,
                         float cosA, float L, float O, int planeClass) {
    const PILOT_PLANE_STATE& s = pilot.State();
    const float maxPitch = FlyToMaxPitch(planeClass);
    h = std::clamp(h, -0.2617994f, 0.2617994f);
    pilot.AutoSteer((h - 0.5f * s.yawRate) * 0.3f + s.heading, 0.0f);
    pilot.AutoRoll(1.5f * h - 0.5f * s.rollRate);
    v = std::clamp(v, -0.75f * maxPitch, 0.75f * maxPitch);
    const float pitch = std::clamp(v + s.pitch, -maxPitch, maxPitch);
    pilot.SteerPitch(pitch - 0.5f * s.pitchRate - 0.01f * s.pitchAcceleration - 0.005f * s.verticalSpeed);
    if (L <= O)
        return true;
    // The approach goes on while both errors fit c. Farther out than 3 * O, where c is at most 15
    // degrees, larger errors are tolerated, but the point must stay ahead.
    if (((ah <= c && av <= c) || c <= 0.2617994f) && cosA >= 0.1f)
        return false;
    // A near miss counts as arrival, which spares the plane from circling back for the last 250.
    if (L <= O + 250.0f)
        return true;
    if (cosA < -0.5f && L <= O + 500.0f)
        RequestManeuver(pilot, "turn2org", PointParams(D));
    state = kChoose;
    return false;
}

void PLNTASKFLYTO::Climb(PILOT_PLANE& pilot, const VECTOR3& D, float dz, float ah) {
    const PILOT_PLANE_STATE& s = pilot.State();
    // Set before the requests, so a climb that is refused also leads to a new choice.
    state = kChoose;
    if ((dz > 600.0f && s.indicatedAirspeed < 1.2f * s.referenceSpeed) || ah > 1.0471976f) {
        if (RequestManeuver(pilot, "uspiral", HeightParams(0.8f * dz)) == kMnvrStarted)
            return;
    }
    if (RequestManeuver(pilot, "climb", HeightParams(D.z)) != kMnvrStarted)
        RequestManeuver(pilot, "uspiral", HeightParams(0.9f * dz));
}

void PLNTASKFLYTOORG3::Update(TASK_PLANE* plane) {
    if (FlyTowards(*plane, destination, tolerance, 0.0f))
        plane->Unit().PopTask();
}

int PLNFLYTOFACTORY::Refuse(AI::UNITI* unit, void* param) {
    if (!IsPlaneUnit(unit))
        return 2;
    return param != nullptr ? 0 : 1;
}

AI::TASKI* PLNFLYTOFACTORY::CreateTask(AI::UNITI*, void* param) {
    // Position and radius are copied here, so the target may move or vanish afterwards. It must
    // not be null, which Refuse checks.
    const auto* target = static_cast<AI::UNITI*>(param);
    return new PLNTASKFLYTOORG3(*this, target->GetPosition(), target->GetRadius());
}

}  // namespace PILOTS
