#pragma once

// The group's 'Goto' strategy PLNSTRATEGYFLYTOORG3: a route of up to ten
// waypoints flown by the leader, the other members following as wingmen;
// the route repeats until the leader runs low on fuel or has flown 2400 s,
// and a one-point route ends on arrival. The strategy is one object with
// three parts: the group's task, the leader's task and the factory of the
// leader's task (in the direct list while the strategy lives). Made by
// PLNGROUPFLYTOFACTORY, which also appends a marker's point to a group's
// route when the marker is given the order with the group as parameter.

#include "ai/ground/marker_units.h"
#include "pilots/tasks/fly_to.h"

namespace PILOTS {

class PLNGROUPFLYTOFACTORY;

class PLNSTRATEGYFLYTOORG3 final : public GROUP_TASK {
public:
    static constexpr int kMaxWaypoints = 10;
    PLNSTRATEGYFLYTOORG3(PLNGROUPFLYTOFACTORY& factory, const VECTOR3& first, float tolerance);

    void Start(TASK_GROUP* group) override;
    void Update(TASK_GROUP* group) override;
    void Finish(TASK_GROUP* group) override;
    void Suspend(TASK_GROUP* group) override;
    void OnMessage(int type, void* payload, AI::UNITI* sender, AI::UNITI* subject) override;
    AI::UNITI* GetTarget() const override;

    // False when the route holds ten points already.
    bool Append(const VECTOR3& point, float tolerance);

    VECTOR3 waypoints[kMaxWaypoints] = {};
    float tolerances[kMaxWaypoints] = {};
    int count = 1;
    int current = 0;
    bool arrived = false;
    float throttleBias = 0.0f;

private:
    class LEADER_FACTORY final : public PLANE_TASKFACTORY {
    public:
        explicit LEADER_FACTORY(PLNSTRATEGYFLYTOORG3& owner);
        int Refuse(AI::UNITI*, void*) override { return 0; }
        AI::TASKI* CreateTask(AI::UNITI*, void*) override;
        void DeleteTask(AI::TASKI*) override {}

    private:
        PLNSTRATEGYFLYTOORG3& owner_;
    };
    class LEADER_TASK final : public PLNTASKFLYTO {
    public:
        LEADER_TASK(LEADER_FACTORY& factory, PLNSTRATEGYFLYTOORG3& owner)
            : PLNTASKFLYTO(factory), owner_(owner) {}
        void Start(TASK_PLANE* plane) override;
        void Update(TASK_PLANE* plane) override;
        AI::UNITI* GetTarget() const override { return owner_.GetTarget(); }

    private:
        PLNSTRATEGYFLYTOORG3& owner_;
    };

    LEADER_FACTORY leaderFactory_;
    LEADER_TASK leaderTask_;
};

class PLNGROUPFLYTOFACTORY final : public GROUP_TASKFACTORY {
public:
    PLNGROUPFLYTOFACTORY() : GROUP_TASKFACTORY(AI::kTaskKindGoto) {}
    int Refuse(AI::UNITI* unit, void* param) override;
    // A group: a new strategy to the parameter's place. A marker (the
    // parameter its group): its point appended to the group's route
    // (given one first), and no task.
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override;
};

}  // namespace PILOTS
