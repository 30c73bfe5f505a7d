#pragma once

// A tank group's long march to a destination: the route comes from the
// router and is driven at most 25 waypoints at a time, the leader from
// waypoint to waypoint with the others in column, closed up at each one.
// A route that reaches a railway may be ridden on a train of the side
// (made of "loc-<country>" and one "platform" car a tank, sent to the
// leg's end), when the rail time plus the wait beats the road time; with
// no land route at all the group takes the sea transport.

#include <cstdint>

#include "ai/framework/task.h"
#include "ai/framework/unit.h"
#include "ai/routing/router.h"
#include "units/tanks/tank_tasks.h"

namespace AI {

class TANKGROUP;
class TRAIN;

// The leader's task: to the waypoint, its distance left kept; done on
// arrival or when ended.
class TANKTASKGOTOORG2NEXT final : public TANKTASKGOTO {
public:
    using TANKTASKGOTO::TANKTASKGOTO;
    void Start(TANK* tank) override;
    void Resume(TANK* tank) override { TANKTASKGOTO::Start(tank); }
    void Update(TANK* tank) override;
    void Suspend(TANK* tank) override;
    void Finish(TANK* tank) override;
    UNITI* GetTarget() const override;

    float goalX = 0, goalY = 0;
    float remaining = 0;
    int done = 0;
};

class TANKSTRATEGYGOTOORG2 final : public TASK<TANKGROUP>,
                                   public TASKFACTORY<TANK>,
                                   public ROUTERCLIENTI,
                                   public UNITI::REMOVAL_WATCHER {
public:
    static constexpr int kWaypoints = 25;
    static constexpr int kNoRoute = 26;
    // States: march, board, ride, unload, on a railway leg while routing,
    // measure the road route, measure the rail route, wait for the train.
    enum { kMarch = 1, kBoard, kRide, kUnload, kRailLeg, kMeasureRoad, kMeasureRail, kWaitTrain };

    TANKSTRATEGYGOTOORG2(TASKFACTORYI& factory, const VECTOR3& destination, float radius);
    ~TANKSTRATEGYGOTOORG2() override;
    const char* GetName() const override { return "March"; }

    void Start(TANKGROUP* group) override;
    void Update(TANKGROUP* group) override;
    void Suspend(TANKGROUP* group) override;
    void Finish(TANKGROUP* group) override { Suspend(group); }
    UNITI* GetTarget() const override;

    // The leader's task factory: the stack emptied, the strategy's own task.
    int Refuse(UNITI*, void*) override { return 0; }
    TASKI* CreateTask(UNITI* unit, void*) override;
    void DeleteTask(TASKI*) override {}

    // The train removed as a target: its place is the next waypoint and the
    // tanks that leave it are counted with the locomotive lost.
    void OnGunTargetRemoved(UNITI& unit) override;

    bool AcceptSegment(int, int kind, int, float, unsigned char*) override;
    float GetSegmentCost(int kind, float length) override;
    float GetStepLength() override { return 10.0f; }
    bool GetRequest(ROUTE_POINT* start, ROUTE_POINT* goal) override;
    bool AddPoint(const ROUTE_POINT& point, int kind) override;
    void FinishRoute(const ROUTE_POINT& point, int kind) override;
    void OnNoRoute() override;

    // The tanks a train lets off: n cars after the locomotive, d of them
    // destroyed (counted when the switch is on), pct lost with the locomotive.
    static int Survivors(int cars, int destroyed, int percent);

    ROUTE_POINT waypoints[kWaypoints];
    ROUTE_POINT destination;
    float destinationRadius = 0;
    int nextIndex = 0, count = 0;
    int state = kMarch;
    TANKTASKGOTOORG2NEXT leaderTask{*this};
    TRAIN* train = nullptr;
    const TASKI* trainTask = nullptr;
    int survivors = 0;
    int previousKind = 2;
    bool requestTaken = false, noRail = false;
    float roadTime = 0, railTime = 0;
    std::uint32_t waitStart = 0;
    // Recomputed at each start from the game's speed factors.
    float railCostFactor = 0.35f, timeFactor = 0.09f;

private:
    void March(TANKGROUP& group);
    bool BelowAnswers(TANKGROUP& group) const;
    void Board(TANKGROUP& group);
    void Ride(TANKGROUP& group);
    void Unload(TANKGROUP& group);
    void Decide();
    int TrainSurvivors() const;
    float PlannedLength() const;
    void CutBack(float rest);

    bool started_ = false;  // the first start is logged
};

// Kind 2 for tank groups: a group and its destination unit.
class TANKSTRATEGYGOTOFACTORY final : public TASKFACTORY<TANKGROUP> {
public:
    TANKSTRATEGYGOTOFACTORY() : TASKFACTORY<TANKGROUP>(kTaskKindGoto) {}
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI* task) override { delete task; }
    static TANKSTRATEGYGOTOFACTORY& Instance();
};

class DUMMYUNIT;
// The one marker the march strategies push their goals with (facing +y).
DUMMYUNIT& MarchMarker(const ROUTE_POINT& at, float radius);
// The marker the march strategies answer as their target, moved to the destination.
UNITI* DestinationMarker(const ROUTE_POINT& destination);
// The first tank takes the leader factory's task, the others follow in column.
void GiveMarchColumn(TANKGROUP& group, TASKFACTORYI& leaderFactory);

// Ends every task on the tank's stack.
void EmptyTankTasks(UNITI& tank);

}  // namespace AI
