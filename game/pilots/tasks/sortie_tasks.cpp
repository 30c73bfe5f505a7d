// The take-off, start-in-air, landing and user tasks.

#include "pilots/tasks/sortie_tasks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ai/ground/marker_units.h"
#include "pilots/flight_path.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/fly_to.h"
#include "pilots/tasks/task_registry.h"
#include "world/terrain_world/airfields.h"

namespace PILOTS {

namespace {

// Carries a plane from its parking spot into flight, back down to the ground, or over to the
// player's pilot. Take-off and landing are small state machines: a phase orders a named manoeuvre
// and moves on, and later updates wait until the pilot has no current manoeuvre, so the next phase
// judges the outcome from the plane's state. Without an airfield, take-off pushes the start-in-air
// task, which does its placing in Finish. A landing begun far out hands the plane to a fly-to
// first.
bool SortieBusy(TASK_PLANE& plane) {
    return plane.Pilot().CurrentManeuver() != nullptr;
}

// The member ahead in the group's order, as a task plane.
bool SortiePreviousOnGround(TASK_PLANE& plane) {
    // A plane without a group has nobody to wait for. The same answer, false, comes out below when
    // no member is ahead, so the first in line never blocks itself.
    if (plane.Unit().GetGroup() == nullptr)
        return false;
    TASK_PLANE_REF previous(plane.Unit().GetPrevMember());
    return previous.get() != nullptr && previous.get()->Pilot().State().flightState == 0;
}

}  // namespace

int SORTIE_TASKFACTORY::Refuse(AI::UNITI* unit, void*) {
    return IsPlaneUnit(unit) ? 0 : 2;
}

// ---- take-off ----

const char* PLNTASKTAKEOFF::GetName() const {
    // The buffer is shared by all take-off tasks, so a returned name holds only until the next
    // call. Phase 2 reads "Takeoff (2) ".
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "Takeoff", static_cast<int>(phase));
}

void PLNTASKTAKEOFF::Suspend(TASK_PLANE* plane) {
    plane->Unit().PopTask();
}

bool PLNTASKTAKEOFF::Aligned(const TASK_PLANE& plane) const {
    const PILOT_PLANE_STATE& s = const_cast<TASK_PLANE&>(plane).Pilot().State();
    // Only the horizontal part of the nose counts, as runway has no height. With unit vectors, 0.8
    // allows about 37 degrees to either side of the runway's direction.
    const float dot = runway.x * s.nose.x + runway.z * s.nose.z;
    return dot >= 0.8f && s.surfaceType == 4;
}

void PLNTASKTAKEOFF::Update(TASK_PLANE* plane) {
    if (SortieBusy(*plane))
        return;
    PILOT_PLANE& pilot = plane->Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    switch (phase) {
        case 0:
            // The phase moves on before the airfield is looked up, so this step runs once. If no
            // start-in-air task takes over, the next update reaches Choose, which ends the task
            // for want of an airfield.
            phase = 1;
            if (const TERRAIN_WORLD::AIRFIELD* field = pilot.Airfield()) {
                // The field's axis is a flat pair; its y becomes z here because y is up in the
                // flight frame.
                runway = VECTOR3{field->axis.x, 0.0f, field->axis.y};
                return;
            }
            if (AI::TASKFACTORYI* air = TaskFactoryRoles().startInAir)
                air->PushTask(&plane->Unit(), nullptr);
            return;
        case 1:
            Choose(*plane);
            return;
        case 2:
            if (s.flightState != 0) {
                plane->Unit().PopTask();
                return;
            }
            // The taxi is over but the plane does not stand right for the run: back to phase 1,
            // where Choose may order another taxi.
            if (!Aligned(*plane)) {
                phase = 1;
                return;
            }
            if (RequestManeuver(pilot, "takeoff") == kMnvrStarted) {
                phase = 3;
                return;
            }
            plane->Unit().PopTask();
            return;
        case 3:
            // The plane's own take-off manoeuvre is over by now; the task stays on until the
            // member ahead has left the ground too.
            if (SortiePreviousOnGround(*plane))
                return;
            phase = 4;
            return;
        default:
            plane->Unit().PopTask();
            return;
    }
}

void PLNTASKTAKEOFF::Choose(TASK_PLANE& plane) {
    PILOT_PLANE& pilot = plane.Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    if (s.flightState == 1) {
        // A plane already flying keeps the task through step 20 and drops it from step 21 on.
        if (s.stepCount > 20)
            plane.Unit().PopTask();
        return;
    }
    const TERRAIN_WORLD::AIRFIELD* field = pilot.Airfield();
    if (s.flightState != 0 || field == nullptr || s.parkingSpot < 0 || plane.Facts().outOfFight) {
        plane.Unit().PopTask();
        return;
    }
    // Fields with this bit set use their own take-off manoeuvre, with no taxi and no alignment
    // test. Phase 4 then skips the wait for the plane ahead: the task ends once the manoeuvre is
    // over.
    if ((field->kind & 4) != 0) {
        if (RequestManeuver(pilot, "ctakeoff") == kMnvrStarted)
            phase = 4;
        else
            plane.Unit().PopTask();
        return;
    }
    const float dot = runway.x * s.nose.x + runway.z * s.nose.z;
    // A plane already lined up goes straight to its run. If that manoeuvre does not start, the
    // taxi below is still tried before the task gives up.
    if (dot > 0.8f && s.surfaceType == 4 && RequestManeuver(pilot, "takeoff") == kMnvrStarted) {
        phase = 3;
        return;
    }
    if (RequestManeuver(pilot, "taxi2r") == kMnvrStarted) {
        phase = 2;
        return;
    }
    plane.Unit().PopTask();
}

// ---- start in air ----

void PLNTASKSTARTINAIR::Update(TASK_PLANE* plane) {
    // Popping is what triggers the placing in Finish, so members enter the air in group order,
    // each after the one ahead.
    if (!plane->InWorld() || SortiePreviousOnGround(*plane))
        return;
    plane->Unit().PopTask();
}

void PLNTASKSTARTINAIR::Suspend(TASK_PLANE* plane) {
    plane->Unit().PopTask();
}

void PLNTASKSTARTINAIR::Finish(TASK_PLANE* plane) {
    PILOT_PLANE& pilot = plane->Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    // A plane that is no longer on the ground keeps its position, gear, flaps and throttle.
    if (s.flightState != 0)
        return;
    AI::UNITI* group = plane->Unit().GetGroup();
    AI::UNITI* leaderUnit = group != nullptr ? group->GetFirstMember() : nullptr;
    // The leader gets an empty reference instead of itself, and so takes the branch for planes
    // without a leader.
    TASK_PLANE_REF leader(leaderUnit != &plane->Unit() ? leaderUnit : nullptr);
    if (leader.get() != nullptr) {
        const VECTOR3 o = plane->GroupFormationOffset(7);
        const PILOT_PLANE_STATE& l = leader.get()->Pilot().State();
        double at[3];
        const float* f = &l.nose.x;
        const float* u = &l.up.x;
        const float* r = &l.side.x;
        // The offset is laid out along the leader's own axes: y along the nose, z along up, x
        // along the side. Summing in double keeps the precision of the world position.
        for (int i = 0; i < 3; ++i)
            at[i] = l.position[i] + static_cast<double>(o.y * f[i]) + static_cast<double>(o.z * u[i]) +
                    static_cast<double>(o.x * r[i]);
        plane->PlaceInAir(at, l.nose, &l.up);
    } else {
        const double at[3] = {s.position[0], s.position[1] + 1200.0, s.position[2]};
        // The nose is levelled by dropping its height part, so a parked plane's pitch is not
        // carried into flight.
        plane->PlaceInAir(at, VECTOR3{s.nose.x, 0.0f, s.nose.z}, nullptr);
    }
    pilot.RetractGear();
    pilot.SetFlapStage(0);
    pilot.SetThrottle(0.91f);
}

// ---- landing ----

VECTOR3 LandingApproachPoint(const VECTOR3& threshold, const VECTOR3& plane) {
    const VECTOR3 D{threshold.x - plane.x, threshold.y - plane.y, threshold.z - plane.z};
    const float d = std::sqrt(D.x * D.x + D.y * D.y + D.z * D.z);
    // Divides by the distance, so the two points must differ; the landing calls this only beyond
    // 10000.
    const float scale = 4000.0f / d;
    VECTOR3 w{threshold.x - D.x * scale, threshold.y - D.y * scale, threshold.z - D.z * scale};
    // At 10000 the rise is 500 + 600 = 1100; from 12000 on it stays at 1300.
    w.y += std::min(500.0f + (d - 4000.0f) * 0.1f, 1300.0f);
    return w;
}

const char* PLNTASKLANDING::GetName() const {
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "Landing", phase);
}

void PLNTASKLANDING::Suspend(TASK_PLANE* plane) {
    plane->Unit().PopTask();
}

void PLNTASKLANDING::Start(TASK_PLANE* plane) {
    PILOT_PLANE& pilot = plane->Pilot();
    phase = 0;
    if (pilot.AreAllEnginesStopped())
        pilot.StartEngines();
    const TERRAIN_WORLD::AIRFIELD* field = pilot.Airfield();
    if (pilot.State().flightState != 1 || field == nullptr) {
        plane->Unit().PopTask();
        return;
    }
    // Height is the field's z but the flight frame's y, hence the swapped order.
    airfieldPoint = VECTOR3{field->start.x, field->start.z, field->start.y};
    rightCircuit = plane->RightCircuit();
    AI::UNITI* group = plane->Unit().GetGroup();
    if (group != nullptr && group->GetFirstMember() == &plane->Unit())
        plane->SetGroupFormation(5);
}

void PLNTASKLANDING::Update(TASK_PLANE* plane) {
    PILOT_PLANE& pilot = plane->Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    // Stands before the busy test so that it can act during a running manoeuvre. It looks on every
    // tenth step, and only until the landing manoeuvre is ordered.
    if (phase <= 1 && s.stepCount % 10 == 0 && !IsFlightPathClear(pilot, nullptr)) {
        RequestManeuver(pilot, "avoidg");
        return;
    }
    if (SortieBusy(*plane))
        return;
    const VECTOR3 at{static_cast<float>(s.position[0]), static_cast<float>(s.position[1]),
                     static_cast<float>(s.position[2])};
    const float dx = airfieldPoint.x - at.x, dy = airfieldPoint.y - at.y, dz = airfieldPoint.z - at.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (phase == 0) {
        if (s.flightState != 1) {
            plane->Unit().PopTask();
            return;
        }
        if (d > 10000.0f) {
            AI::DUMMYUNIT waypoint;
            waypoint.position = SwapUpNorth(LandingApproachPoint(airfieldPoint, at));
            waypoint.radius = 0.0f;
            AI::TASKFACTORYI* flyTo = TaskFactoryRoles().flyTo;
            // A fly-to pushed over this task ends it.
            if (flyTo != nullptr && flyTo->PushTask(&plane->Unit(), &waypoint) == 0)
                return;
        }
        // Reached within 10000, or when the fly-to was not accepted; phase 1 then runs in this
        // same update.
        phase = 1;
    }
    switch (phase) {
        case 1: {
            if (s.flightState != 1) {
                plane->Unit().PopTask();
                return;
            }
            MNVR_PARAMS params;
            if (rightCircuit)
                params.flags |= MNVR_PARAMS::kRight;
            RequestManeuver(pilot, "f2land", params);
            // Set whether or not the manoeuvre started: if it did not, the next idle update finds
            // the plane still flying and phase 2 ends the task.
            phase = 2;
            return;
        }
        case 2:
            if (s.flightState != 0) {
                plane->Unit().PopTask();
                return;
            }
            RequestManeuver(pilot, "taxi2s");
            phase = 3;
            return;
        default:
            plane->Unit().PopTask();
            return;
    }
}

// ---- user ----

AI::TASKI* PLNTASKUZERFACTORY::CreateTask(AI::UNITI* unit, void*) {
    if (unit == nullptr)
        return nullptr;
    // One instance can serve several planes because it has no fields of its own and gets the plane
    // with each call.
    if (shared_ == nullptr)
        shared_ = std::make_unique<PLNTASKUZER>(*this);
    unit->PushTaskOfKind(0, nullptr);
    return shared_.get();
}

void PLNTASKUZER::Update(TASK_PLANE* plane) {
    // Tested on each update, so the plane is handed over as soon as its pilot is found idle.
    if (plane->HasIdlePilot())
        plane->HandToPlayer();
}

void PLNTASKUZER::Finish(TASK_PLANE* plane) {
    plane->Pilot().ResetManeuver();
}

void PLNTASKUZER::Suspend(TASK_PLANE* plane) {
    plane->Pilot().ResetManeuver();
}

}  // namespace PILOTS
