/*
 * Runs the orders of a ship group: sailing through waypoints with harbour calls, sailing to a
 * unit, waiting for a unit to go, and escorting another group. A strategy sits on the group's task
 * stack and also acts as the factory that puts tasks on the member ships. The sailing strategies
 * obtain routes through a queue, whose callbacks fill a route array that Update then hands to the
 * ships point by point. The leader steers for the strategy's own leaderTask while the others
 * follow in column, so members must be emptied before a strategy goes away.
 */
#include "units/ships/ship_strategies.h"

#include <algorithm>
#include <cstring>

#include "ai/ground/marker_units.h"

namespace AI {
namespace {

// Null until InstallShipPorts is called, and the object is not owned here. With no ports a scan
// finds no harbour and groups simply sail.
SHIP_PORTS*& Ports() {
    static SHIP_PORTS* ports = nullptr;
    return ports;
}

// Height is ignored and the result is squared, so callers compare it with a squared radius: 50
// away is 2500.
float Distance2(const VECTOR3& a, const SHIP_POINT& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

void EmptyMembers(SHIPGROUP& group) {
    for (const auto& member : group.Members()) EmptyShipTasks(*member);
}

// The leader takes the strategy's leader task, the others follow in column.
void GiveColumn(SHIPGROUP& group, TASKFACTORYI& leaderFactory) {
    for (const auto& member : group.Members()) {
        // The leader's stack is not emptied here because the strategy's CreateTask does that
        // before it returns leaderTask.
        if (member.get() == group.First()) {
            leaderFactory.PushTask(member.get(), nullptr);
            continue;
        }
        EmptyShipTasks(*member);
        SHIPTASKFOLLOWPREVFACTORY::Instance().PushTask(member.get(), nullptr);
    }
}

// A new leader (the old one left): its stack emptied, it takes the leader task.
void HandOver(SUBSHIPFROMGROUP& event, TASKFACTORYI& leaderFactory) {
    // Only the leader's departure matters here. The event has to arrive while the ship is still a
    // member, since First() and Next() are asked about it.
    if (event.group->First() != event.ship)
        return;
    EmptyShipTasks(*event.ship);
    if (SHIP_MEMBER* next = event.group->Next(*event.ship)) {
        EmptyShipTasks(*next);
        leaderFactory.PushTask(next, nullptr);
    }
}

// One marker serves all callers, so what GetTarget() returns holds only until the next GetTarget()
// call on any waypoint strategy.
DUMMYUNIT& WaypointMarker() {
    static DUMMYUNIT marker;
    return marker;
}

}  // namespace

void InstallShipPorts(SHIP_PORTS* ports) {
    Ports() = ports;
}

// ---- sailing through waypoints ----

SHIPSTRATEGYGOTOORG2::SHIPSTRATEGYGOTOORG2(TASKFACTORYI& factory, const SHIP_POINT& first, float radius)
    : TASK<SHIPGROUP>(factory), GAME::RECEIVER<SUBSHIPFROMGROUP>() {
    // The receiver stays unlinked until Start ties it to the leave ring of the group that runs the
    // strategy.
    SetKind(kTaskKindGoto);
    UnlinkReceiver();
    waypoints[0] = first, radii[0] = radius;
    leaderTask.point = first;
}

bool SHIPSTRATEGYGOTOORG2::AddWaypoint(const SHIP_POINT& point, float radius) {
    if (waypointCount >= kWaypoints)
        return false;
    waypoints[waypointCount] = point, radii[waypointCount] = radius;
    ++waypointCount;
    return true;
}

void SHIPSTRATEGYGOTOORG2::Start(SHIPGROUP* group) {
    EmptyMembers(*group);
    UnlinkReceiver();
    Dequeue();
    if (SHIP_MEMBER* first = group->First()) {
        const VECTOR3 p = first->GetPosition();
        // GetRequest uses leaderTask.point as the start of the route, so it has to be the leader's
        // real place before anything is queued.
        leaderTask.point = SHIP_POINT{p.x, p.y};
    }
    LinkInto(group->LeaveRing());
    current = 0, state = 2, harbour = -1, scanIndex = 0, lastHarbour = -1;
}

void SHIPSTRATEGYGOTOORG2::Finish(SHIPGROUP* group) {
    EmptyMembers(*group);
    UnlinkReceiver();
    Dequeue();
}

UNITI* SHIPSTRATEGYGOTOORG2::GetTarget() const {
    DUMMYUNIT& marker = WaypointMarker();
    marker.position = VECTOR3{waypoints[current].x, waypoints[current].y, 0.0f};
    marker.radius = radii[current];
    return &marker;
}

TASKI* SHIPSTRATEGYGOTOORG2::CreateTask(UNITI* unit, void*) {
    EmptyShipTasks(*unit);
    return &leaderTask;
}

void SHIPSTRATEGYGOTOORG2::Receive(SUBSHIPFROMGROUP& event) {
    // The cargo round moves past a ship that leaves; otherwise cargoShip would still point at it
    // in the next ExchangeCargo.
    if (event.ship == cargoShip)
        cargoShip = event.group->Next(*event.ship);
    HandOver(event, *this);
}

bool SHIPSTRATEGYGOTOORG2::AcceptSegment(int, int kind, int, float distance, unsigned char*) {
    return kind == 1 || distance <= radii[current];
}

bool SHIPSTRATEGYGOTOORG2::GetRequest(ROUTE_POINT* start, ROUTE_POINT* goal) {
    // No new route is requested while points of the old one are still to be sailed. Equal indices
    // mean the route is used up.
    if (routeIndex != routeCount)
        return false;
    *start = ROUTE_POINT{leaderTask.point.x, leaderTask.point.y};
    *goal = ROUTE_POINT{waypoints[current].x, waypoints[current].y};
    routeIndex = routeCount = 0;
    return true;
}

bool SHIPSTRATEGYGOTOORG2::AddPoint(const ROUTE_POINT& point, int) {
    if (routeCount < kRoute)
        route[routeCount++] = SHIP_POINT{point.x, point.y};
    // False as soon as the last slot is filled, not only when a point had to be dropped.
    return routeCount < kRoute;
}

void SHIPSTRATEGYGOTOORG2::FinishRoute(const ROUTE_POINT&, int kind) {
    // The route is closed with the waypoint itself, not with the point passed in.
    AddPoint(ROUTE_POINT{waypoints[current].x, waypoints[current].y}, kind);
}

void SHIPSTRATEGYGOTOORG2::Scan(SHIPGROUP& group) {
    // Queued at the start of the scan, so the route can be worked out while the harbours are gone
    // through.
    Queue();
    const SHIP_PORTS* ports = Ports();
    const int scenes = ports != nullptr ? ports->Count() : 0;
    // One harbour is looked at per call, which spreads a long list over many steps. The nearest
    // one of the group's side is kept, measured from where the group is now; with no harbours the
    // state moves on at once.
    if (scanIndex < scenes) {
        const int scene = scanIndex++;
        if (ports->Country(scene) == group.GetSide()) {
            const VECTOR3 at = group.GetPosition(), p = ports->Position(scene);
            const float d = Distance2(at, SHIP_POINT{p.x, p.y});
            if (harbour == -1) {
                harbour = scene;
            } else {
                const VECTOR3 h = ports->Position(harbour);
                if (d < Distance2(at, SHIP_POINT{h.x, h.y}))
                    harbour = scene;
            }
        }
    }
    if (scanIndex >= scenes)
        state = 3;
}

void SHIPSTRATEGYGOTOORG2::Sail(SHIPGROUP& group) {
    SHIP_MEMBER* leader = group.First();
    if (leader->Ship().dead)
        return;
    // Arrival counts only while the leader is under way. The rest of the route is dropped by
    // making the indices equal, and the pending request is withdrawn, so the code below sees a
    // finished leg.
    if (leader->TopTask() != &IdleTask() &&
        Distance2(leader->GetPosition(), waypoints[current]) <= radii[current] * radii[current]) {
        leaderTask.reached = 1;
        routeIndex = routeCount;
        Dequeue();
        leader->PopTask();
    }
    const SHIP_MEMBER* last = static_cast<SHIP_MEMBER*>(group.GetLastMember());
    // The next point is given out only when the last ship of the column is idle, which keeps the
    // group together from point to point.
    if (last->TopTask() != &IdleTask())
        return;
    if (routeIndex == routeCount) {
        const VECTOR3 p = leader->GetPosition();
        leaderTask.point = SHIP_POINT{p.x, p.y};
        // Still queued means the route is yet to come, so the group waits. Not queued with no
        // points left means this waypoint is done.
        if (!IsQueued())
            state = 0;
        return;
    }
    leaderTask.point = route[routeIndex++];
    GiveColumn(group, *this);
}

// One member's cargo a frame goes through the harbour's exchange.
void SHIPSTRATEGYGOTOORG2::ExchangeCargo(SHIPGROUP& group) {
    SHIP_PORTS* ports = Ports();
    // Checked anew each frame, because the harbour may have changed sides or the last ship may
    // have been served. With 3 ships, frames 1 to 3 exchange cargo and frame 4 finds cargoShip
    // null and sets sail.
    if (ports == nullptr || cargoShip == nullptr || harbour < 0 || harbour >= ports->Count() ||
        ports->Country(harbour) != group.GetSide()) {
        state = 1;
        return;
    }
    std::int32_t cargo[3] = {}, free[3] = {}, transfer[3] = {};
    cargoShip->Ship().SumCargo(cargo);
    cargoShip->Ship().SumFreeCargo(free);
    ports->Exchange(harbour, cargo, free, transfer);
    cargoShip->Ship().TransferCargo(transfer);
    cargoShip = group.Next(*cargoShip);
}

void SHIPSTRATEGYGOTOORG2::Update(SHIPGROUP* group) {
    if (group->First() == nullptr)
        return;
    // States run 2 (scan harbours), 3 (choose), 4 (cargo, if a harbour is called at), 1 (sail), 0
    // (waypoint done), then back to 2 for the next waypoint.
    switch (state) {
        case 2:
            Scan(*group);
            return;
        case 3:
            // A harbour of the side within 10 km is a call: its cargo round
            // takes one ship a frame (state 4); otherwise the group sails.
            if (harbour != -1 && harbour != lastHarbour) {
                // Remembered so that the next scan, finding the same harbour nearest, does not
                // start a second call there.
                lastHarbour = harbour;
                const VECTOR3 h = Ports()->Position(harbour);
                if (Distance2(group->GetPosition(), SHIP_POINT{h.x, h.y}) <= 1e8f) {
                    state = 4;
                    cargoShip = group->First();
                    return;
                }
            }
            state = 1;
            return;
        case 4:
            ExchangeCargo(*group);
            return;
        case 1:
            Sail(*group);
            return;
        case 0:
            // A single waypoint ends the order. With more the group goes round them without end:
            // for 3, current runs 0, 1, 2, 0.
            if (waypointCount == 1) {
                group->PopTask();  // deletes this strategy
                return;
            }
            current = (current + 1) % waypointCount;
            scanIndex = 0, state = 2;
            return;
        default:
            return;
    }
}

int SHIPSTRATEGYGOTOORG2FACTORY::Refuse(UNITI* unit, void* param) {
    if (unit == nullptr || param == nullptr)
        return 2;
    // Two forms are accepted (0): a ship group with a unit to sail to, or, the other way round, a
    // "DUMMY" marker with a ship group, which adds a waypoint to that group's order.
    if (AsShipGroup(unit) != nullptr)
        return 0;
    return AsShipGroup(static_cast<UNITI*>(param)) != nullptr &&
                   std::strcmp(unit->GetClassName(), "DUMMY") == 0
               ? 0
               : 2;
}

TASKI* SHIPSTRATEGYGOTOORG2FACTORY::CreateTask(UNITI* unit, void* param) {
    auto* goal = static_cast<UNITI*>(param);
    if (SHIPGROUP* group = AsShipGroup(unit)) {
        const VECTOR3 p = goal->GetPosition();
        // A waypoint radius is at least 50: radii of 10 and 25 add up to 35 and are raised to 50.
        const float radius = std::max(goal->GetRadius() + group->GetRadius(), 50.0f);
        return new SHIPSTRATEGYGOTOORG2(*this, SHIP_POINT{p.x, p.y}, radius);
    }
    SHIPGROUP* group = AsShipGroup(goal);
    // The marker form needs a strategy from this very factory on top, which also makes the cast
    // below valid. If there is none, one is pushed with the group's own position as its first
    // waypoint, so adding one marker makes the group sail back and forth between the two.
    if (&group->TopTask()->Factory() != this && PushTask(group, group) != 0)
        return nullptr;
    auto* strategy = static_cast<SHIPSTRATEGYGOTOORG2*>(group->TopTask());
    const VECTOR3 p = unit->GetPosition();
    strategy->AddWaypoint(SHIP_POINT{p.x, p.y}, std::max(unit->GetRadius() + group->GetRadius(), 50.0f));
    // Null because the marker itself gets no task; the work was done on the group.
    return nullptr;
}

SHIPSTRATEGYGOTOORG2FACTORY& SHIPSTRATEGYGOTOORG2FACTORY::Instance() {
    static SHIPSTRATEGYGOTOORG2FACTORY factory;
    return factory;
}

// Kept apart from Instance(): CreateTask compares factories by address, so a strategy made by one
// is not extended through the other.
SHIPSTRATEGYGOTOORG2FACTORY& SHIPSTRATEGYGOTOORG2FACTORY::Direct() {
    static SHIPSTRATEGYGOTOORG2FACTORY factory{UNLISTED{}};
    return factory;
}

// ---- sailing to a unit ----

SHIPSTRATEGYGOTOUNIT::SHIPSTRATEGYGOTOUNIT(TASKFACTORYI& factory, SHIPGROUP& group, UNITI& param)
    : TASK<SHIPGROUP>(factory) {
    SetKind(kTaskKindGoto);
    UnlinkReceiver();
    // A DUMMYUNIT2 only carries the unit to follow and a radius. The followed unit is stored
    // rather than the marker, so the marker may be a local of the caller, as in the escort
    // strategy.
    UNITI* followed = IsDummyUnit2(&param) != nullptr ? static_cast<DUMMYUNIT2&>(param).followed : &param;
    target = followed;
    reach = std::max(param.GetRadius() + group.GetRadius(), 150.0f);
    if (target != nullptr)
        target->AddRemovalWatcher(*this);
}

SHIPSTRATEGYGOTOUNIT::~SHIPSTRATEGYGOTOUNIT() {
    if (target != nullptr)
        target->RemoveRemovalWatcher(*this);
}

void SHIPSTRATEGYGOTOUNIT::Start(SHIPGROUP* group) {
    Suspend(group);
    if (SHIP_MEMBER* first = group->First()) {
        const VECTOR3 p = first->GetPosition();
        start = SHIP_POINT{p.x, p.y};
    }
    LinkInto(group->LeaveRing());
    // Equal indices at kRoute mean no route yet: Update gives out nothing, and AddPoint refuses
    // points until GetRequest has restarted the route.
    routeCount = routeIndex = kRoute;
}

void SHIPSTRATEGYGOTOUNIT::Suspend(SHIPGROUP* group) {
    EmptyMembers(*group);
    UnlinkReceiver();
    Dequeue();
}

void SHIPSTRATEGYGOTOUNIT::Finish(SHIPGROUP* group) {
    Suspend(group);
    // Cleared after unregistering, so the destructor does not unregister a second time.
    if (target != nullptr)
        target->RemoveRemovalWatcher(*this), target = nullptr;
}

TASKI* SHIPSTRATEGYGOTOUNIT::CreateTask(UNITI* unit, void*) {
    EmptyShipTasks(*unit);
    return &leaderTask;
}

void SHIPSTRATEGYGOTOUNIT::Receive(SUBSHIPFROMGROUP& event) {
    HandOver(event, *this);
}

bool SHIPSTRATEGYGOTOUNIT::AcceptSegment(int, int kind, int, float distance, unsigned char*) {
    return kind == 1 || distance < reach;
}

bool SHIPSTRATEGYGOTOUNIT::GetRequest(ROUTE_POINT* from, ROUTE_POINT* goal) {
    if (target == nullptr)
        return false;
    const VECTOR3 p = target->GetPosition();
    *from = ROUTE_POINT{start.x, start.y}, *goal = ROUTE_POINT{p.x, p.y};
    // A new route begins at the start: a router that only hands over the
    // last point would otherwise find the route full ("no route yet").
    RestartRoute();
    return true;
}

bool SHIPSTRATEGYGOTOUNIT::AddPoint(const ROUTE_POINT& point, int) {
    if (routeCount >= kRoute)
        return false;
    route[routeCount++] = SHIP_POINT{point.x, point.y};
    // Slot 0 holds the start, where the leader already was, so the first point added moves the
    // index to 1 and sailing begins there.
    if (routeIndex == 0)
        routeIndex = 1;
    return routeCount < kRoute;
}

void SHIPSTRATEGYGOTOUNIT::RestartRoute() {
    route[0] = start;
    routeIndex = 0, routeCount = 1;
}

void SHIPSTRATEGYGOTOUNIT::Update(SHIPGROUP* group) {
    SHIP_MEMBER* leader = group->First();
    if (leader == nullptr || leader->Ship().dead)
        return;
    // Requested again every step, even with a route in hand, because the target may move.
    Queue();
    const VECTOR3 at = leader->GetPosition();
    start = SHIP_POINT{at.x, at.y};
    // The leader's stack holds this same leaderTask, so changing its point redirects a leader
    // already under way when a new route has come in.
    if (routeIndex < routeCount)
        leaderTask.point = route[routeIndex];
    if (target == nullptr) {
        group->PopTask();
        return;
    }
    const VECTOR3 t = target->GetPosition();
    // Arrival is measured to the target itself, whatever is left of the route.
    if (Distance2(at, SHIP_POINT{t.x, t.y}) <= reach * reach) {
        group->PopTask();  // deletes this strategy
        return;
    }
    if (routeIndex < 0 || routeIndex > routeCount || routeCount > kRoute) {
        routeIndex = routeCount = 0;
        return;
    }
    if (routeIndex == routeCount)
        return;
    if (leader->TopTask() != &IdleTask()) {
        // Within 50 of the point the leader goes on to the next one, without waiting for the
        // column to close up.
        if (Distance2(at, route[routeIndex]) > 50.0f * 50.0f)
            return;
        leaderTask.reached = 1;
        leader->PopTask();
        ++routeIndex;
    }
    if (routeIndex < routeCount) {
        leaderTask.point = route[routeIndex];
        GiveColumn(*group, *this);
    } else {
        routeIndex = routeCount;
    }
}

TASKI* SHIPSTRATEGYGOTOUNITFACTORY::CreateTask(UNITI* unit, void* param) {
    return new SHIPSTRATEGYGOTOUNIT(*this, *AsShipGroup(unit), *static_cast<UNITI*>(param));
}

SHIPSTRATEGYGOTOUNITFACTORY& SHIPSTRATEGYGOTOUNITFACTORY::Instance() {
    static SHIPSTRATEGYGOTOUNITFACTORY factory;
    return factory;
}

// ---- waiting ----

SHIPSTRATEGYWAIT::SHIPSTRATEGYWAIT(TASKFACTORYI& factory, UNITI& unit)
    : TASK<SHIPGROUP>(factory), awaited(&unit) {
    SetKind(kTaskKindGoto);
    // Update ends the wait once awaited is null, so the unit's removal has to be watched for.
    awaited->AddRemovalWatcher(*this);
}

SHIPSTRATEGYWAIT::~SHIPSTRATEGYWAIT() {
    if (awaited != nullptr)
        awaited->RemoveRemovalWatcher(*this);
}

void SHIPSTRATEGYWAIT::Start(SHIPGROUP* group) {
    // All members get the one waitTask of this strategy, through its own CreateTask, which empties
    // each stack first.
    for (const auto& member : group->Members()) PushTask(member.get(), nullptr);
}

void SHIPSTRATEGYWAIT::Update(SHIPGROUP* group) {
    if (awaited == nullptr)
        group->PopTask();  // deletes this strategy
}

void SHIPSTRATEGYWAIT::Suspend(SHIPGROUP* group) {
    EmptyMembers(*group);
}

TASKI* SHIPSTRATEGYWAIT::CreateTask(UNITI* unit, void*) {
    EmptyShipTasks(*unit);
    return &waitTask;
}

TASKI* SHIPSTRATEGYWAITFACTORY::CreateTask(UNITI*, void* param) {
    return new SHIPSTRATEGYWAIT(*this, *static_cast<UNITI*>(param));
}

SHIPSTRATEGYWAITFACTORY& SHIPSTRATEGYWAITFACTORY::Instance() {
    static SHIPSTRATEGYWAITFACTORY factory;
    return factory;
}

// ---- escorting ----

SHIP2SHIPSTRATEGYDEFENCE::SHIP2SHIPSTRATEGYDEFENCE(TASKFACTORYI& factory, SHIPGROUP& group)
    : TASK<SHIPGROUP>(factory), defended(&group) {
    defended->AddRemovalWatcher(*this);
}

SHIP2SHIPSTRATEGYDEFENCE::~SHIP2SHIPSTRATEGYDEFENCE() {
    if (defended != nullptr)
        defended->RemoveRemovalWatcher(*this);
}

void SHIP2SHIPSTRATEGYDEFENCE::Start(SHIPGROUP* group) {
    if (defended == nullptr) {
        group->PopTask();
        return;
    }
    EmptyMembers(*group);
    arrived = 0;
}

void SHIP2SHIPSTRATEGYDEFENCE::Finish(SHIPGROUP* group) {
    EmptyMembers(*group);
}

void SHIP2SHIPSTRATEGYDEFENCE::Update(SHIPGROUP* group) {
    if (defended == nullptr) {
        group->PopTask();
        return;
    }
    if (arrived == 0) {
        const VECTOR3 a = group->GetPosition(), b = defended->GetPosition();
        // Beyond 3500 a sail-to-unit strategy is pushed on top of this one. Its reach is 2500 plus
        // the group's radius, so a group of radius 200 stops at 2700, inside the limit, and the
        // next check here sets arrived. After that the distance is not tested again until Start.
        if (Distance2(a, SHIP_POINT{b.x, b.y}) > 3500.0f * 3500.0f) {
            DUMMYUNIT2 marker;
            marker.followed = defended, marker.radius = 2500.0f;
            SHIPSTRATEGYGOTOUNITFACTORY::Instance().PushTask(group, &marker);
            return;
        }
        arrived = 1;
    }
    for (const auto& member : group->Members())
        if (member->TopTask() == &IdleTask()) {
            // One idle ship is given its task per call, so four idle ships take four steps.
            SHIPTASKFOLLOWORDERFACTORY::Instance().PushTask(member.get(), nullptr);
            return;
        }
}

int SHIPSTRATEGYDEFENCEFACTORY::Refuse(UNITI* unit, void* param) {
    if (AsShipGroup(unit) == nullptr)
        return 2;
    return AsShipGroup(static_cast<UNITI*>(param)) != nullptr ? 0 : 2;
}

TASKI* SHIPSTRATEGYDEFENCEFACTORY::CreateTask(UNITI*, void* param) {
    return new SHIP2SHIPSTRATEGYDEFENCE(*this, *AsShipGroup(static_cast<UNITI*>(param)));
}

SHIPSTRATEGYDEFENCEFACTORY& SHIPSTRATEGYDEFENCEFACTORY::Instance() {
    static SHIPSTRATEGYDEFENCEFACTORY factory;
    return factory;
}

// Calling Instance() constructs each factory on its first call; further calls change nothing. The
// factories for sailing to a unit and waiting are constructed when first used.
void RegisterShipTaskFactories() {
    SHIPSTRATEGYGOTOORG2FACTORY::Instance();
    SHIPSTRATEGYDEFENCEFACTORY::Instance();
    SHIPTASKGOTOORG2FACTORY::Instance();
}

}  // namespace AI
