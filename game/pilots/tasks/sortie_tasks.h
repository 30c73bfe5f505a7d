#pragma once

// The start and the end of a sortie, and the user's plane: the take-off
// (PLNTASKTAKEOFF: taxi to the runway and take off, or start in the air
// without an airfield), the start in the air (PLNTASKSTARTINAIR: waits for
// the plane ahead, then places the plane in flight at its slot or 1200
// above), the landing (PLNTASKLANDING: the approach, "f2land" and
// "taxi2s") and the user task (PLNTASKUZER, one shared instance handing
// the plane to the player's pilot). The first three end themselves when
// another task is pushed over them.

#include <memory>

#include "core/maths/vector.h"
#include "pilots/tasks/task_bases.h"

namespace PILOTS {

class PLNTASKTAKEOFF final : public PLANE_TASK {
public:
    using PLANE_TASK::PLANE_TASK;
    const char* GetName() const override;
    void Start(TASK_PLANE*) override { phase = 0; }
    void Update(TASK_PLANE* plane) override;
    void Finish(TASK_PLANE*) override {}
    void Suspend(TASK_PLANE* plane) override;

    unsigned phase = 0;
    VECTOR3 runway{0.0f, 0.0f, 1.0f};  // flight frame, up 0

private:
    void Choose(TASK_PLANE& plane);
    bool Aligned(const TASK_PLANE& plane) const;
};

class PLNTASKSTARTINAIR final : public PLANE_TASK {
public:
    using PLANE_TASK::PLANE_TASK;
    const char* GetName() const override { return "Start in air"; }
    void Start(TASK_PLANE*) override {}
    void Resume(TASK_PLANE*) override {}
    void Update(TASK_PLANE* plane) override;
    // Places the plane in the air when it still stands on the ground.
    void Finish(TASK_PLANE* plane) override;
    void Suspend(TASK_PLANE* plane) override;
};

class PLNTASKLANDING final : public PLANE_TASK {
public:
    using PLANE_TASK::PLANE_TASK;
    const char* GetName() const override;
    void Start(TASK_PLANE* plane) override;
    void Update(TASK_PLANE* plane) override;
    void Finish(TASK_PLANE*) override {}
    void Suspend(TASK_PLANE* plane) override;

    int phase = 0;
    VECTOR3 airfieldPoint{};  // the runway's threshold, flight frame
    bool rightCircuit = false;
};

class PLNTASKUZER final : public PLANE_TASK {
public:
    using PLANE_TASK::PLANE_TASK;
    const char* GetName() const override { return "Uzer"; }
    void Start(TASK_PLANE*) override {}
    void Resume(TASK_PLANE*) override {}
    void Update(TASK_PLANE* plane) override;
    void Finish(TASK_PLANE* plane) override;
    void Suspend(TASK_PLANE* plane) override;
};

// Planes only (2 for any other unit); the parameter is not read.
class SORTIE_TASKFACTORY : public PLANE_TASKFACTORY {
public:
    using PLANE_TASKFACTORY::PLANE_TASKFACTORY;
    int Refuse(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

class PLNTASKTAKEOFFFACTORY final : public SORTIE_TASKFACTORY {
public:
    PLNTASKTAKEOFFFACTORY() { SetKind(AI::kTaskKindGoto); }
    AI::TASKI* CreateTask(AI::UNITI*, void*) override { return new PLNTASKTAKEOFF(*this); }
};

class PLNTASKSTARTINAIRFACTORY final : public SORTIE_TASKFACTORY {
public:
    PLNTASKSTARTINAIRFACTORY() { SetKind(AI::kTaskKindGoto); }
    AI::TASKI* CreateTask(AI::UNITI*, void*) override { return new PLNTASKSTARTINAIR(*this); }
};

class PLNTASKLANDINGFACTORY final : public SORTIE_TASKFACTORY {
public:
    PLNTASKLANDINGFACTORY() { SetKind(AI::kTaskKindGoto); }
    AI::TASKI* CreateTask(AI::UNITI*, void*) override { return new PLNTASKLANDING(*this); }
};

// The shared user task, made on first use and never deleted; the unit's
// stack is cleared before it is handed out.
class PLNTASKUZERFACTORY final : public SORTIE_TASKFACTORY {
public:
    PLNTASKUZERFACTORY() : SORTIE_TASKFACTORY(1) {}
    AI::TASKI* CreateTask(AI::UNITI* unit, void*) override;
    void DeleteTask(AI::TASKI*) override {}

private:
    std::unique_ptr<PLNTASKUZER> shared_;
};

// The landing's approach waypoint for a plane d from the threshold (beyond
// 10000): 4000 from it toward the plane, raised by min(500 + (d - 4000) x
// 0.1, 1300). Flight frame.
VECTOR3 LandingApproachPoint(const VECTOR3& threshold, const VECTOR3& plane);

}  // namespace PILOTS
