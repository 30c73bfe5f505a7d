#pragma once

// The strategies of a ship group, run on the group's own task stack. Each
// is also the factory of its leader's steering task (the stack emptied
// first): sail through up to 10 waypoints round and round with routes from
// the router, calling at the nearest harbour of the side; sail to a unit and
// end within reach of it; stop until a unit is gone; escort another group.

#include <cstdint>
#include <vector>

#include "ai/routing/router.h"
#include "units/ships/ship_tasks.h"

namespace AI {

// The world's scenes the sailing strategy looks at for harbours.
class SHIP_PORTS {
public:
    virtual int Count() const = 0;
    virtual int Country(int scene) const = 0;
    virtual VECTOR3 Position(int scene) const = 0;
    // A calling ship's cargo and free capacity per kind in; what the scene
    // hands over per kind out (negative: it takes). None by default.
    virtual void Exchange(int /*scene*/, const std::int32_t /*cargo*/[3], const std::int32_t /*free*/[3],
                          std::int32_t transfer[3]) {
        transfer[0] = transfer[1] = transfer[2] = 0;
    }

protected:
    ~SHIP_PORTS() = default;
};
// The program's (none: no harbours).
void InstallShipPorts(SHIP_PORTS* ports);

class SHIPSTRATEGYGOTOORG2 final : public TASK<SHIPGROUP>,
                                   public TASKFACTORY<SHIP_MEMBER>,
                                   public GAME::RECEIVER<SUBSHIPFROMGROUP>,
                                   public ROUTERCLIENTI {
public:
    static constexpr int kWaypoints = 10;
    static constexpr int kRoute = 10;

    SHIPSTRATEGYGOTOORG2(TASKFACTORYI& factory, const SHIP_POINT& first, float radius);
    // Up to 10 waypoints: false when full.
    bool AddWaypoint(const SHIP_POINT& point, float radius);

    void Start(SHIPGROUP* group) override;
    void Update(SHIPGROUP* group) override;
    void Finish(SHIPGROUP* group) override;
    UNITI* GetTarget() const override;

    // The leader's task factory.
    int Refuse(UNITI*, void*) override { return 0; }
    TASKI* CreateTask(UNITI* unit, void*) override;
    void DeleteTask(TASKI*) override {}

    void Receive(SUBSHIPFROMGROUP& event) override;

    bool AcceptSegment(int, int kind, int, float distance, unsigned char*) override;
    float GetSegmentCost(int kind, float length) override { return kind == 1 ? length : length * 100000.0f; }
    float GetStepLength() override { return 80.0f; }
    bool GetRequest(ROUTE_POINT* start, ROUTE_POINT* goal) override;
    bool AddPoint(const ROUTE_POINT& point, int kind) override;
    void FinishRoute(const ROUTE_POINT& point, int kind) override;
    void OnNoRoute() override {}

    int state = 2;
    SHIP_POINT waypoints[kWaypoints];
    float radii[kWaypoints] = {};
    int waypointCount = 1, current = 0;
    SHIP_POINT route[kRoute];
    int routeIndex = 0, routeCount = 0;
    int harbour = -1, scanIndex = 0, lastHarbour = -1;
    // The member whose cargo is exchanged at the harbour (one a frame).
    SHIP_MEMBER* cargoShip = nullptr;
    SHIPTASKGOTOORG2NEXT leaderTask{*this};

private:
    void Sail(SHIPGROUP& group);
    void Scan(SHIPGROUP& group);
    void ExchangeCargo(SHIPGROUP& group);
};

// Kind 2, registered on first use: a ship group and a goal unit (a new
// sailing strategy), or a marker and a ship group (the marker's place
// appended to the group's sailing strategy, pushed first when not on top).
class SHIPSTRATEGYGOTOORG2FACTORY final : public TASKFACTORY<SHIPGROUP> {
public:
    SHIPSTRATEGYGOTOORG2FACTORY() : TASKFACTORY<SHIPGROUP>(kTaskKindGoto) {}
    struct UNLISTED {};
    explicit SHIPSTRATEGYGOTOORG2FACTORY(UNLISTED) { SetKind(kTaskKindGoto); }
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI* task) override { delete task; }
    // The one in the go-to kind's list.
    static SHIPSTRATEGYGOTOORG2FACTORY& Instance();
    // A second one outside the list, pushed with directly (the tank groups'
    // sea transport): its go-to is a strategy of its own, never the listed
    // one's waypoints.
    static SHIPSTRATEGYGOTOORG2FACTORY& Direct();
};

class SHIPSTRATEGYGOTOUNIT final : public TASK<SHIPGROUP>,
                                   public TASKFACTORY<SHIP_MEMBER>,
                                   public GAME::RECEIVER<SUBSHIPFROMGROUP>,
                                   public ROUTERCLIENTI,
                                   public UNITI::REMOVAL_WATCHER {
public:
    static constexpr int kRoute = 10;
    SHIPSTRATEGYGOTOUNIT(TASKFACTORYI& factory, SHIPGROUP& group, UNITI& target);
    ~SHIPSTRATEGYGOTOUNIT() override;

    void Start(SHIPGROUP* group) override;
    void Update(SHIPGROUP* group) override;
    void Suspend(SHIPGROUP* group) override;
    void Finish(SHIPGROUP* group) override;
    UNITI* GetTarget() const override { return target; }

    int Refuse(UNITI*, void*) override { return 0; }
    TASKI* CreateTask(UNITI* unit, void*) override;
    void DeleteTask(TASKI*) override {}
    void Receive(SUBSHIPFROMGROUP& event) override;
    void OnGunTargetRemoved(UNITI&) override { target = nullptr; }

    bool AcceptSegment(int, int kind, int, float distance, unsigned char*) override;
    float GetSegmentCost(int kind, float length) override { return kind == 1 ? length : length * 1000.0f; }
    float GetStepLength() override { return 80.0f; }
    bool GetRequest(ROUTE_POINT* start, ROUTE_POINT* goal) override;
    bool AddPoint(const ROUTE_POINT& point, int kind) override;
    void RestartRoute() override;
    void FinishRoute(const ROUTE_POINT& point, int kind) override { AddPoint(point, kind); }
    void OnNoRoute() override {}

    UNITI* target = nullptr;
    float reach = 150.0f;
    SHIPTASKGOTOORG2NEXT leaderTask{*this};
    SHIP_POINT route[kRoute];
    SHIP_POINT start;
    int routeCount = 10, routeIndex = 10;
};

class SHIPSTRATEGYGOTOUNITFACTORY final : public TASKFACTORY<SHIPGROUP> {
public:
    SHIPSTRATEGYGOTOUNITFACTORY() { SetKind(kTaskKindGoto); }
    int Refuse(UNITI* unit, void* param) override { return param != nullptr && AsShipGroup(unit) ? 0 : 2; }
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI* task) override { delete task; }
    static SHIPSTRATEGYGOTOUNITFACTORY& Instance();
};

// Every member stops (its wait task) until the awaited unit is removed.
class SHIPSTRATEGYWAIT final : public TASK<SHIPGROUP>,
                               public TASKFACTORY<SHIP_MEMBER>,
                               public UNITI::REMOVAL_WATCHER {
public:
    SHIPSTRATEGYWAIT(TASKFACTORYI& factory, UNITI& awaited);
    ~SHIPSTRATEGYWAIT() override;
    const char* GetName() const override { return "Wait"; }
    void Start(SHIPGROUP* group) override;
    void Update(SHIPGROUP* group) override;
    void Suspend(SHIPGROUP* group) override;
    void Finish(SHIPGROUP* group) override { Suspend(group); }

    // The members' wait task, their stacks emptied first.
    int Refuse(UNITI*, void*) override { return 0; }
    TASKI* CreateTask(UNITI* unit, void*) override;
    void DeleteTask(TASKI*) override {}
    void OnGunTargetRemoved(UNITI&) override { awaited = nullptr; }

    UNITI* awaited = nullptr;
    SHIPTASKWAIT waitTask{*this};
};

// Kind 2, pushed directly: a ship group and the unit it waits for.
class SHIPSTRATEGYWAITFACTORY final : public TASKFACTORY<SHIPGROUP> {
public:
    SHIPSTRATEGYWAITFACTORY() { SetKind(kTaskKindGoto); }
    int Refuse(UNITI* unit, void* param) override {
        return unit != nullptr && param != nullptr && AsShipGroup(unit) != nullptr ? 0 : 2;
    }
    TASKI* CreateTask(UNITI*, void* param) override;
    void DeleteTask(TASKI* task) override { delete task; }
    static SHIPSTRATEGYWAITFACTORY& Instance();
};

class SHIP2SHIPSTRATEGYDEFENCE final : public TASK<SHIPGROUP>, public UNITI::REMOVAL_WATCHER {
public:
    SHIP2SHIPSTRATEGYDEFENCE(TASKFACTORYI& factory, SHIPGROUP& defended);
    ~SHIP2SHIPSTRATEGYDEFENCE() override;
    void Start(SHIPGROUP* group) override;
    // Approaches to 2500 when more than 3500 away, then gives one idle
    // member a frame its escort place.
    void Update(SHIPGROUP* group) override;
    void Finish(SHIPGROUP* group) override;
    UNITI* GetTarget() const override { return defended; }
    void OnGunTargetRemoved(UNITI&) override { defended = nullptr; }

    int arrived = 0;
    SHIPGROUP* defended = nullptr;
};

// Kind 4, registered on first use: an escort group and the group it defends.
class SHIPSTRATEGYDEFENCEFACTORY final : public TASKFACTORY<SHIPGROUP> {
public:
    SHIPSTRATEGYDEFENCEFACTORY() : TASKFACTORY<SHIPGROUP>(kTaskKindDefence) {}
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI* task) override { delete task; }
    static SHIPSTRATEGYDEFENCEFACTORY& Instance();
};

// Makes the ships' factories that the task kinds' lists hold (a group's
// go-to and defence, a lone ship's go-to), so a push by kind finds them.
void RegisterShipTaskFactories();

}  // namespace AI
