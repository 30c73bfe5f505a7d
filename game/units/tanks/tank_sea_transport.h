#pragma once

// A tank group's crossing by sea when no land route exists: one route over
// land and water is planned, the group marches to its last land point,
// borrows the nearest idle cargo ship group of its side (made to wait for
// it and sail there), rides it to the route's last water point and is put
// ashore facing its destination. Losing the ship with the tanks aboard
// loses the group.

#include "ai/framework/task.h"
#include "ai/framework/unit.h"
#include "ai/routing/router.h"
#include "units/tanks/tank_march.h"

namespace AI {

class SHIPGROUP;

class TANKSTRATEGYGOTOORG2BYSHIP final : public TASK<TANKGROUP>,
                                         public TASKFACTORY<TANK>,
                                         public ROUTERCLIENTI {
public:
    static constexpr int kWaypoints = 25;
    enum { kPlan, kMarch, kNoRoute, kWaitShip, kSailOff, kAtSea, kLand, kDone, kBoard, kShipLost };

    TANKSTRATEGYGOTOORG2BYSHIP(TASKFACTORYI& factory, const VECTOR3& destination);
    ~TANKSTRATEGYGOTOORG2BYSHIP() override;
    const char* GetName() const override { return "BySea"; }

    void Start(TANKGROUP* group) override;
    void Update(TANKGROUP* group) override;
    void Suspend(TANKGROUP* group) override;
    void Finish(TANKGROUP* group) override { Suspend(group); }
    UNITI* GetTarget() const override;

    int Refuse(UNITI*, void*) override { return 0; }
    TASKI* CreateTask(UNITI* unit, void*) override;
    void DeleteTask(TASKI*) override {}

    // While planning the route may change once from land to water and once
    // back (the search's state byte); afterwards water only when a is 1.
    bool AcceptSegment(int a, int kind, int, float, unsigned char* routeState) override;
    float GetSegmentCost(int kind, float length) override { return kind == 1 ? length * 2.0f : length; }
    float GetStepLength() override { return 10.0f; }
    bool GetRequest(ROUTE_POINT* start, ROUTE_POINT* goal) override;
    bool AddPoint(const ROUTE_POINT& point, int kind) override;
    void FinishRoute(const ROUTE_POINT& point, int kind) override;
    void OnNoRoute() override { state = kNoRoute; }

    SHIPGROUP* Chosen() const { return chosen_.group; }
    void Choose(SHIPGROUP* group) { chosen_.Watch(group); }

    ROUTE_POINT waypoints[kWaypoints];
    ROUTE_POINT destination;
    int nextIndex = 0, count = 0;
    int state = kPlan;
    ROUTE_POINT embarkPoint, landingPoint;
    int leg = 0;
    const TASKI* shipGoTask = nullptr;
    const TASKI* shipWaitTask = nullptr;
    TANKTASKGOTOORG2NEXT leaderTask{*this};
    // The scan over the active ship groups: whether one runs and the next to look at.
    bool scanning = false;
    int scanIndex = 0;

private:
    // Holds a ship group and forgets it when it is removed.
    struct WATCH final : UNITI::REMOVAL_WATCHER {
        ~WATCH() { Watch(nullptr); }
        void Watch(SHIPGROUP* group);
        void OnGunTargetRemoved(UNITI&) override { group = nullptr; }
        SHIPGROUP* group = nullptr;
    };

    void Scan(TANKGROUP& group);
    bool Suitable(const SHIPGROUP& ships, const TANKGROUP& group) const;
    void CallShip(TANKGROUP& group);
    void March(TANKGROUP& group);
    void PlaceAboard(TANKGROUP& group);
    void Land(TANKGROUP& group);
    void SailOff(TANKGROUP& group);

    WATCH chosen_;
};

// Kind 2, pushed directly: a tank group and its destination unit.
class TANKSTRATEGYGOTOORG2BYSHIPFACTORY final : public TASKFACTORY<TANKGROUP> {
public:
    TANKSTRATEGYGOTOORG2BYSHIPFACTORY() { SetKind(kTaskKindGoto); }
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI* task) override { delete task; }
    static TANKSTRATEGYGOTOORG2BYSHIPFACTORY& Instance();
};

}  // namespace AI
