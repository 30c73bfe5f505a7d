/*
 * Carries a tank group over water by running a small state machine, one Update a frame. The
 * router's callbacks first split a single route into land points to march, an embarkation point
 * and a landing point, and FinishRoute or OnNoRoute then moves the state on. March leads the tanks
 * to the shore while Scan and CallShip find a ship group and give it two stacked tasks, a wait
 * below and a voyage on top. The wait task coming back to the top is the signal that the ship has
 * arrived, both for boarding and for landing.
 */
#include "units/tanks/tank_sea_transport.h"

#include <cmath>

#include "ai/framework/unit_factory.h"
#include "ai/ground/marker_units.h"
#include "units/ships/ship_strategies.h"
#include "units/tanks/tank_group.h"
#include "units/tanks/tank_group_session.h"
#include "units/tanks/tank_unit.h"

namespace AI {

namespace {

constexpr float kShipArrival = 150.0f;

// Height is left out and no root is taken, so limits compared with it are squares too: the 2500 in
// March stands for 50 m.
float SeaDistance2(const VECTOR3& a, const VECTOR3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool MadeBy(const SHIPGROUP& ships, const TASKFACTORYI& factory) {
    return ships.TopTask() != nullptr && ships.TopTask() != &IdleTask() &&
           &ships.TopTask()->Factory() == &factory;
}

}  // namespace

// Leaves the old group's watcher list before joining the new one's, so that this object is
// registered with one group at most. A removed group clears the pointer through the callback,
// which is why the states test Chosen() for null each time.
void TANKSTRATEGYGOTOORG2BYSHIP::WATCH::Watch(SHIPGROUP* next) {
    if (group != nullptr)
        group->RemoveRemovalWatcher(*this);
    group = next;
    if (group != nullptr)
        group->AddRemovalWatcher(*this);
}

TANKSTRATEGYGOTOORG2BYSHIP::TANKSTRATEGYGOTOORG2BYSHIP(TASKFACTORYI& factory, const VECTOR3& at)
    : TASK<TANKGROUP>(factory), destination{at.x, at.y} {
    SetKind(kTaskKindGoto);
    leaderTask.goalX = at.x, leaderTask.goalY = at.y;
    // March takes the next waypoint only while done is set, so it must start set for the first one
    // to be taken.
    leaderTask.done = 1;
}

// The watch member's own destructor takes it off the ship group's list.
TANKSTRATEGYGOTOORG2BYSHIP::~TANKSTRATEGYGOTOORG2BYSHIP() = default;

UNITI* TANKSTRATEGYGOTOORG2BYSHIP::GetTarget() const {
    return DestinationMarker(destination);
}

// Every unit gets the same embedded leaderTask, which belongs to this strategy; that is why
// DeleteTask frees nothing.
TASKI* TANKSTRATEGYGOTOORG2BYSHIP::CreateTask(UNITI* unit, void*) {
    EmptyTankTasks(*unit);
    return &leaderTask;
}

void TANKSTRATEGYGOTOORG2BYSHIP::Start(TANKGROUP* group) {
    Suspend(group);
    Queue();
    // GetRequest uses the leader task's goal as the route's start, so it is set to the first
    // tank's place before the router asks.
    if (!group->Members().empty()) {
        const VECTOR3 p = group->Members().front()->GetPosition();
        leaderTask.goalX = p.x, leaderTask.goalY = p.y;
    }
    count = nextIndex = leg = 0;
    state = kPlan;
    Choose(nullptr);
    scanning = false, scanIndex = 0;
    shipGoTask = shipWaitTask = nullptr;
}

void TANKSTRATEGYGOTOORG2BYSHIP::Suspend(TANKGROUP* group) {
    for (const auto& tank : group->Members()) EmptyTankTasks(*tank);
    Dequeue();
}

// ---- the router's questions ----

bool TANKSTRATEGYGOTOORG2BYSHIP::AcceptSegment(int a, int kind, int, float, unsigned char* routeState) {
    if (kind == 0)
        return false;
    const bool water = kind == 1;
    if (state != kPlan)
        return !water || a == 1;
    unsigned char none = 0;
    unsigned char& leg = routeState != nullptr ? *routeState : none;
    switch (leg) {
        case 0:
            if (water)
                leg = 1;
            return true;
        case 1:
            if (!water)
                leg = 2;
            return true;
        default:
            return !water;
    }
}

bool TANKSTRATEGYGOTOORG2BYSHIP::GetRequest(ROUTE_POINT* start, ROUTE_POINT* goal) {
    *start = ROUTE_POINT{leaderTask.goalX, leaderTask.goalY};
    if (state == kPlan) {
        // Stands as the embarkation point if the route has no land point before the water.
        embarkPoint = *start;
        *goal = destination;
    } else {
        // No new route is taken while waypoints of the last one are still to be driven, since the
        // reset below would drop them.
        if (nextIndex != count)
            return false;
        *goal = state == kMarch ? embarkPoint : destination;
    }
    nextIndex = count = 0;
    return true;
}

bool TANKSTRATEGYGOTOORG2BYSHIP::AddPoint(const ROUTE_POINT& point, int kind) {
    if (state != kPlan) {
        if (count < kWaypoints)
            waypoints[count++] = point;
        return count < kWaypoints;
    }
    // For points land A, land B, water C, water D, land E the waypoints become A and B, the
    // embarkation point B and the landing point D; E only sets leg to 2. Once the waypoints are
    // full the embarkation point still moves on with later land points.
    const bool water = kind == 1;
    if (leg == 0 && !water) {
        if (count < kWaypoints)
            waypoints[count++] = point;
        embarkPoint = point;
    } else if (leg == 0) {
        leg = 1;
        landingPoint = point;
    } else if (leg == 1 && water) {
        landingPoint = point;
    } else if (leg == 1) {
        leg = 2;
    }
    return true;
}

void TANKSTRATEGYGOTOORG2BYSHIP::FinishRoute(const ROUTE_POINT& point, int kind) {
    AddPoint(point, kind);
    // After the plan the group stays queued, so that once the planned points are driven the router
    // can ask again, now for a route to the embarkation point. Only the end of that later route
    // takes it out of the queue.
    if (state == kPlan)
        state = kMarch;
    else
        Dequeue();
}

// ---- the ship ----

bool TANKSTRATEGYGOTOORG2BYSHIP::Suitable(const SHIPGROUP& ships, const TANKGROUP& group) const {
    const SHIP_MEMBER* first = ships.First();
    return ships.GetSide() == group.GetSide() && first != nullptr &&
           WildcardMatch("cargo*", first->GetName()) && !MadeBy(ships, SHIPSTRATEGYWAITFACTORY::Instance()) &&
           !MadeBy(ships, SHIPSTRATEGYGOTOORG2FACTORY::Instance()) &&
           !MadeBy(ships, SHIPSTRATEGYGOTOORG2FACTORY::Direct());
}

// One ship group a frame; at the scan's end the nearest idle cargo group of
// the side is called to the embarkation point.
void TANKSTRATEGYGOTOORG2BYSHIP::Scan(TANKGROUP& group) {
    if (!scanning && Chosen() == nullptr) {
        scanning = true, scanIndex = 0;
        shipGoTask = shipWaitTask = nullptr;
    }
    if (scanning) {
        const auto& groups = SHIPGROUP::ActiveGroups();
        // With two active groups, two calls look at one each and the third ends the scan and calls
        // the ship. If none suited, the next call begins again from the first.
        if (scanIndex < static_cast<int>(groups.size())) {
            SHIPGROUP* candidate = groups[static_cast<std::size_t>(scanIndex++)];
            if (Suitable(*candidate, group)) {
                const VECTOR3 tank = group.Members().front()->GetPosition();
                if (Chosen() == nullptr || SeaDistance2(candidate->First()->GetPosition(), tank) <
                                               SeaDistance2(Chosen()->First()->GetPosition(), tank))
                    Choose(candidate);
            }
            return;
        }
        scanning = false;
    }
    if (Chosen() != nullptr && shipWaitTask == nullptr)
        CallShip(group);
}

void TANKSTRATEGYGOTOORG2BYSHIP::CallShip(TANKGROUP& group) {
    SHIPGROUP* ships = Chosen();
    // The scan is spread over frames, so the group picked earlier may have been given a task
    // since.
    if (!Suitable(*ships, group)) {
        Choose(nullptr);  // taken meanwhile: the scan starts over
        return;
    }
    // The wait goes on first and the voyage above it, so finishing the voyage uncovers the wait. A
    // refused wait leaves the choice standing, and the next Scan tries again.
    if (SHIPSTRATEGYWAITFACTORY::Instance().PushTask(ships, static_cast<UNITI*>(&group)) != 0)
        return;
    shipWaitTask = ships->TopTask();
    if (SHIPSTRATEGYGOTOORG2FACTORY::Direct().PushTask(ships, &MarchMarker(embarkPoint, kShipArrival)) == 0) {
        shipGoTask = ships->TopTask();
        return;
    }
    // Without a voyage the wait must come off too, or the ship would stay bound to a group it
    // can't reach.
    ships->PopTask();
    Choose(nullptr);
}

// ---- the frame ----

void TANKSTRATEGYGOTOORG2BYSHIP::March(TANKGROUP& group) {
    // The search starts during the march, so the ship can be under way before the tanks reach the
    // shore.
    if (leg != 0)
        Scan(group);
    TANK& first = *group.Members().front();
    const VECTOR3 p = first.GetPosition();
    if (first.TopTask() != &IdleTask() &&
        SeaDistance2(p, VECTOR3{embarkPoint.x, embarkPoint.y, 0.0f}) < 2500.0f) {
        leaderTask.done = 1;
        first.PopTask();
    }
    // The next waypoint is given out only when the last tank is idle, which keeps the column
    // together.
    if (group.GetLastMember()->TopTask() != &IdleTask())
        return;
    if (nextIndex != count && nextIndex < kWaypoints) {
        if (leaderTask.done != 0) {
            leaderTask.goalX = waypoints[nextIndex].x, leaderTask.goalY = waypoints[nextIndex].y;
            ++nextIndex;
        }
        GiveMarchColumn(group, *this);
        return;
    }
    leaderTask.goalX = p.x, leaderTask.goalY = p.y;
    // A route that never met water needs no ship and is done here.
    if (!IsQueued())
        state = leg == 0 ? kDone : kWaitShip;
}

namespace {

constexpr int kLeavingText = 204;
constexpr int kLandedText = 205;

}  // namespace

void TANKSTRATEGYGOTOORG2BYSHIP::PlaceAboard(TANKGROUP& group) {
    const VECTOR3 at = Chosen()->First()->GetPosition();
    for (const auto& tank : group.Members()) tank->PlaceAt(at, VECTOR3{0, 1, 0});
}

void TANKSTRATEGYGOTOORG2BYSHIP::SailOff(TANKGROUP& group) {
    SHIPGROUP* ships = Chosen();
    // Pushed above the wait task, which is still on the ship's stack and shows again on arrival.
    if (SHIPSTRATEGYGOTOORG2FACTORY::Direct().PushTask(ships, &MarchMarker(landingPoint, kShipArrival)) !=
        0) {
        ships->PopTask();
        state = kNoRoute;
        return;
    }
    shipGoTask = ships->TopTask();
    state = kAtSea;
    for (const auto& tank : group.Members()) tank->SendEvent1();  // the guns stop while aboard
    const VECTOR3 to{landingPoint.x, landingPoint.y, 0.0f};
    AnnounceCrossing(kLeavingText, group.GetSide(), ships->First()->GetPosition(), &to);
}

// The column ashore toward the destination, the leader farthest.
void TANKSTRATEGYGOTOORG2BYSHIP::Land(TANKGROUP& group) {
    float ux = destination.x - landingPoint.x, uy = destination.y - landingPoint.y;
    // A destination almost on the landing point would give a division by zero below; the shift
    // makes the column face along y instead.
    if (std::hypot(ux, uy) < 0.5f)
        uy += 10.0f;
    const float u = std::hypot(ux, uy);
    ux /= u, uy /= u;
    const auto& members = group.Members();
    int k = 1;
    // Runs from the last member to the first: with three tanks they stand 55, 85 and 115 m from
    // the landing point, the leader at 115.
    for (auto it = members.rbegin(); it != members.rend(); ++it, ++k) {
        const float s = 25.0f + 30.0f * static_cast<float>(k);
        (*it)->PlaceAt(VECTOR3{landingPoint.x + s * ux, landingPoint.y + s * uy, 0.0f},
                       VECTOR3{ux, uy, 0.0f});
        (*it)->SendEvent2();  // the guns are ready again
    }
    ReportGroupVisibility(group, 1);
    state = kDone;
}

void TANKSTRATEGYGOTOORG2BYSHIP::Update(TANKGROUP* group) {
    if (group->Members().empty()) {
        group->PopTask();
        return;
    }
    // While planning, the default branch does nothing; the router's callbacks end that state.
    switch (state) {
        case kMarch:
            March(*group);
            return;
        case kNoRoute:
            group->PopTask();
            return;
        case kWaitShip:
            if (scanning || Chosen() == nullptr || shipWaitTask == nullptr) {
                Scan(*group);
                return;
            }
            // Another task on top means the ship is still on its way.
            if (Chosen()->TopTask() != shipWaitTask)
                return;
            [[fallthrough]];  // the ship has come and waits: board
        case kBoard:
            if (Chosen() == nullptr) {
                state = kShipLost;
                return;
            }
            // Online the tanks board once the server has numbered them all.
            state = kBoard;
            if (!GroupNumbered(*group))
                return;
            PlaceAboard(*group);
            ReportGroupVisibility(*group, 0);
            state = kSailOff;
            return;
        case kSailOff:
            if (Chosen() == nullptr) {
                state = kShipLost;
                return;
            }
            SailOff(*group);
            return;
        case kAtSea:
            if (Chosen() == nullptr) {
                state = kShipLost;
                return;
            }
            if (Chosen()->TopTask() != shipGoTask && Chosen()->TopTask() == shipWaitTask) {
                state = kLand;
                AnnounceCrossing(kLandedText, group->GetSide(), Chosen()->First()->GetPosition(), nullptr);
                return;
            }
            // Moves the tanks to the ship's place again on each update, so they travel with it.
            PlaceAboard(*group);
            return;
        case kLand:
            Land(*group);
            return;
        case kDone:
            if (Chosen() != nullptr)
                Chosen()->PopTask();  // the wait ends
            group->PopTask();         // deletes this strategy
            return;
        case kShipLost:
            if (Chosen() != nullptr)
                Chosen()->PopTask();
            group->Destroy();  // its tanks were aboard
            return;
        default:
            return;
    }
}

int TANKSTRATEGYGOTOORG2BYSHIPFACTORY::Refuse(UNITI* unit, void* param) {
    return AsTankGroup(unit) != nullptr && param != nullptr ? 0 : 2;
}

TASKI* TANKSTRATEGYGOTOORG2BYSHIPFACTORY::CreateTask(UNITI*, void* param) {
    // The void pointer must have been made from a UNITI pointer, as the cast back adjusts nothing;
    // Refuse has ruled out null.
    return new TANKSTRATEGYGOTOORG2BYSHIP(*this, static_cast<UNITI*>(param)->GetPosition());
}

TANKSTRATEGYGOTOORG2BYSHIPFACTORY& TANKSTRATEGYGOTOORG2BYSHIPFACTORY::Instance() {
    static TANKSTRATEGYGOTOORG2BYSHIPFACTORY factory;
    return factory;
}

}  // namespace AI
