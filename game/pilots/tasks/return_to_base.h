#pragma once

// The group's way home, PLNSTRATEGYRET2BASE: the leader flies to a point
// short of its airfield at the cruise altitude, then to one 1000 short at
// half way down, the others following as wingmen; then each member in turn
// gets a landing task, the leader first. Like the fly-to strategy it is
// one object with three parts (the group's task, the leader's task and the
// leader task's factory); it stays on the group's stack when done. Made by
// PLNGROUPRET2BASEFACTORY for an idle group.

#include <cstdint>

#include "pilots/tasks/fly_to.h"

namespace PILOTS {

class PLNGROUPRET2BASEFACTORY;

class PLNSTRATEGYRET2BASE final : public GROUP_TASK {
public:
    explicit PLNSTRATEGYRET2BASE(PLNGROUPRET2BASEFACTORY& factory);
    const char* GetName() const override;
    void Start(TASK_GROUP*) override { phase = 0; }
    void Update(TASK_GROUP* group) override;
    void Finish(TASK_GROUP* group) override { EndLeaderTask(*group); }
    void Suspend(TASK_GROUP* group) override { EndLeaderTask(*group); }

    VECTOR3 destination{};  // units' frame
    float tolerance = 300.0f;
    std::uint32_t current = 0;  // the member worked on, by unit handle; 0 none
    int phase = 0;

private:
    class LEADER_FACTORY final : public PLANE_TASKFACTORY {
    public:
        explicit LEADER_FACTORY(PLNSTRATEGYRET2BASE& owner) : owner_(owner) { SetKind(AI::kTaskKindGoto); }
        int Refuse(AI::UNITI*, void*) override { return 0; }
        AI::TASKI* CreateTask(AI::UNITI*, void*) override;
        void DeleteTask(AI::TASKI*) override {}

    private:
        PLNSTRATEGYRET2BASE& owner_;
    };
    class LEADER_TASK final : public PLNTASKFLYTO {
    public:
        LEADER_TASK(LEADER_FACTORY& factory, PLNSTRATEGYRET2BASE& owner)
            : PLNTASKFLYTO(factory), owner_(owner) {}
        void Update(TASK_PLANE* plane) override;
        void Finish(TASK_PLANE* plane) override;
        void Suspend(TASK_PLANE* plane) override;

    private:
        PLNSTRATEGYRET2BASE& owner_;
    };

    void Plan(TASK_GROUP& group);
    void Follow(TASK_GROUP& group);
    void HandOutLandings(TASK_GROUP& group);
    // Phase 4: the last member, idle, reports to its creator (every step).
    void ReportWhenHome(TASK_GROUP& group);
    void EndLeaderTask(TASK_GROUP& group);
    AI::UNITI* Current() const;

    LEADER_FACTORY leaderFactory_;
    LEADER_TASK leaderTask_;
};

// Idle groups only (1 while a group has a task, 2 for any other unit).
class PLNGROUPRET2BASEFACTORY final : public GROUP_TASKFACTORY {
public:
    PLNGROUPRET2BASEFACTORY() { SetKind(AI::kTaskKindGoto); }
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override;
};

// How far short of the airfield the first waypoint lies for a leader d
// (horizontal) from it: clamp(0.2 d, 7000, 9500).
float ReturnWaypointShortfall(float d);

}  // namespace PILOTS
