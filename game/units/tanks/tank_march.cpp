/*
 * Marches a tank group to a point by road, by train where the route takes a railway, or by ship
 * when no route is found. Update does one step for the current state, while the router fills
 * waypoints through GetRequest, AddPoint and FinishRoute; nextIndex and count tell March how many
 * have been given out. The way by rail runs through kRailLeg, kBoard, kRide and kUnload, and a
 * lost train leads on to the two measuring states and Decide. The leader drives leaderTask, a
 * member of the march, and the others get the follow order.
 */
#include "units/tanks/tank_march.h"

#include <cmath>

#include "ai/framework/alarm.h"
#include "ai/framework/unit_factory.h"
#include "ai/framework/unit_settings.h"
#include "ai/ground/marker_units.h"
#include "core/base/debug_log.h"
#include "units/tanks/tank_group.h"
#include "units/tanks/tank_group_session.h"
#include "units/tanks/tank_motion.h"
#include "units/tanks/tank_sea_transport.h"
#include "units/tanks/tank_unit.h"
#include "units/trains/train.h"
#include "units/trains/train_tasks.h"

namespace AI {

namespace {

// Indexed by side; Board turns away sides outside 0 to 4 before the lookup.
constexpr const char* kLocomotives[] = {"loc-us", "loc-gb", "loc-su", "loc-ge", "loc-jp"};

float Distance2D(float ax, float ay, float bx, float by) {
    return std::hypot(ax - bx, ay - by);
}

void Stop(TANK& tank) {
    tank.throttle = 0.0f;
    tank.steering = 0.0f;
}

TANK* FirstTank(const TANKGROUP& group) {
    return group.Members().empty() ? nullptr : group.Members().front().get();
}

void DestroyLastUntil(TANKGROUP& group, int count) {
    // One tank is left whatever count says, because RemoveTank answers null for the last member of
    // an active group and the loop needs a tank to deactivate. From five tanks, a count of 3 takes
    // off the last two.
    while (group.GetUnitCount() > count && group.GetUnitCount() > 1) {
        std::unique_ptr<TANK> gone = group.RemoveTank(*group.Members().back());
        gone->Deactivate();
    }
}

}  // namespace

// One marker is shared by all calls, so its values hold until the next call and have to be read
// before then.
DUMMYUNIT& MarchMarker(const ROUTE_POINT& at, float radius) {
    static DUMMYUNIT marker;
    marker.position = VECTOR3{at.x, at.y, 0.0f};
    marker.direction = VECTOR3{0, 1, 0};
    marker.radius = radius;
    return marker;
}

// Has its own marker, so that asking for the target does not overwrite the one of MarchMarker.
UNITI* DestinationMarker(const ROUTE_POINT& destination) {
    static DUMMYUNIT goal;
    goal.position = VECTOR3{destination.x, destination.y, 0.0f};
    return &goal;
}

void EmptyTankTasks(UNITI& tank) {
    while (tank.TopTask() != nullptr && tank.TopTask() != &IdleTask()) tank.PopTask();
}

// ---- the leader's task ----

void TANKTASKGOTOORG2NEXT::Start(TANK* tank) {
    TANKTASKGOTO::Start(tank);
    done = 0;
    remaining = Distance2D(goalX, goalY, tank->GetPosition().x, tank->GetPosition().y);
}

void TANKTASKGOTOORG2NEXT::Update(TANK* tank) {
    remaining = Distance2D(goalX, goalY, tank->GetPosition().x, tank->GetPosition().y);
    if (Drive(*tank, goalX, goalY, tank->GetRadius(), nullptr)) {
        // Tells March that the leader may have its next waypoint.
        done = 1;
        remaining = 0;
        tank->PopTask();
    }
}

void TANKTASKGOTOORG2NEXT::Suspend(TANK* tank) {
    Stop(*tank);
}

// Sets done even when the order ends short of its goal, so March then goes on to the next
// waypoint.
void TANKTASKGOTOORG2NEXT::Finish(TANK* tank) {
    remaining = 0;
    done = 1;
    Stop(*tank);
}

UNITI* TANKTASKGOTOORG2NEXT::GetTarget() const {
    static DUMMYUNIT goal;
    goal.position = VECTOR3{goalX, goalY, 0.0f};
    return &goal;
}

// ---- the march ----

TANKSTRATEGYGOTOORG2::TANKSTRATEGYGOTOORG2(TASKFACTORYI& factory, const VECTOR3& at, float radius)
    : TASK<TANKGROUP>(factory), destination{at.x, at.y}, destinationRadius(radius) {
    SetKind(kTaskKindGoto);
    leaderTask.goalX = at.x, leaderTask.goalY = at.y;
    // Starts as done, or March would not take up the first waypoint.
    leaderTask.done = 1;
}

// The train is just unwatched here; destroying it is left to Unload.
TANKSTRATEGYGOTOORG2::~TANKSTRATEGYGOTOORG2() {
    if (train != nullptr)
        train->RemoveRemovalWatcher(*this);
}

UNITI* TANKSTRATEGYGOTOORG2::GetTarget() const {
    return DestinationMarker(destination);
}

// The march acts as the factory of its leader's order and hands out the same member object again
// and again. The tank's tasks are emptied first, as leaderTask may still be on that stack; the
// order must not outlive the march.
TASKI* TANKSTRATEGYGOTOORG2::CreateTask(UNITI* unit, void*) {
    EmptyTankTasks(*unit);
    return &leaderTask;
}

// The share is taken from the cars still whole and rounded up. Of 10 cars with 2 destroyed, 30
// percent costs (8 * 30 + 99) / 100 = 3 more, leaving 5; with 0 percent that term is 0 and 8
// remain.
int TANKSTRATEGYGOTOORG2::Survivors(int cars, int destroyed, int percent) {
    return cars - ((cars - destroyed) * percent + 99) / 100 - destroyed;
}

int TANKSTRATEGYGOTOORG2::TrainSurvivors() const {
    // Car 0 is the locomotive, so n counts the platforms. Destroyed platforms cost tanks only
    // under groupCountEmpty, and the percentage applies only once the locomotive is lost.
    const int n = train->CarCount() - 1;
    int d = 0;
    if (UnitSettings().groupCountEmpty != 0)
        for (int i = 1; i < train->CarCount(); ++i) d += train->CarAt(i)->hitPoints <= 0 ? 1 : 0;
    const bool locomotiveLost = train->First()->hitPoints <= 0;
    return Survivors(n, d, locomotiveLost ? UnitSettings().groupArrivalShare : 0);
}

// Runs again when an order above the march ends, so started_ keeps the log line to the first time,
// and the route is built anew from where the leader now stands.
void TANKSTRATEGYGOTOORG2::Start(TANKGROUP* group) {
    if (!started_ && group->GetUnitCount() > 0) {
        const TASKI* below = Next();
        DebugLogPrintf(GetDebugLog(), "Tank march: %s's group of %d marches to (%.0f, %.0f)%s%s\n",
                       group->Members().front()->name.c_str(), group->GetUnitCount(), destination.x,
                       destination.y, below != nullptr && below != &IdleTask() ? " for the " : "",
                       below != nullptr && below != &IdleTask() ? below->GetName() : "");
    }
    started_ = true;
    for (const auto& tank : group->Members()) EmptyTankTasks(*tank);
    Dequeue();
    if (group->GetUnitCount() > 0 && (state == kRide || state == kUnload))
        Unload(*group);
    // GetRequest starts routes at the leader's goal, so the goal is set to its present place.
    if (TANK* first = FirstTank(*group)) {
        leaderTask.goalX = first->GetPosition().x, leaderTask.goalY = first->GetPosition().y;
        leaderTask.remaining = 0;
    }
    nextIndex = count = 0;
    noRail = false;
    Queue();
    // With both speed factors at 1, railway costs 0.35 of its length and timeFactor is 0.09.
    railCostFactor = 0.35f / TrainSpeedFactor() * TankSpeedFactor();
    timeFactor = 0.09f / TankSpeedFactor();
}

void TANKSTRATEGYGOTOORG2::Suspend(TANKGROUP* group) {
    for (const auto& tank : group->Members()) EmptyTankTasks(*tank);
    Dequeue();
    if (state == kRide || state == kUnload)
        Unload(*group);
}

void TANKSTRATEGYGOTOORG2::OnGunTargetRemoved(UNITI& unit) {
    if (&unit != train)
        return;
    if (count >= 0 && count < kWaypoints) {
        const VECTOR3 p = train->GetPosition();
        waypoints[count] = ROUTE_POINT{p.x, p.y};
    }
    const int n = train->CarCount() - 1;
    int d = 0;
    for (int i = 1; i < train->CarCount(); ++i) d += train->CarAt(i)->hitPoints <= 0 ? 1 : 0;
    // Worked out now, while the cars can still be read; Ride then finds no train and moves to
    // kUnload, where this figure decides how many tanks are left.
    survivors = Survivors(n, d, UnitSettings().groupArrivalShare);
    train = nullptr;
}

// ---- the router's questions ----

bool TANKSTRATEGYGOTOORG2::AcceptSegment(int, int kind, int, float, unsigned char*) {
    // Kind 5, the railway, is refused while the road is measured and after Decide has ruled it
    // out.
    if (state != kMeasureRoad && !noRail)
        return kind > 1;
    return kind >= 2 && kind <= 4;
}

// At a railCostFactor of 0.35, a length of 100 counts as 1000 on kind 4 and as 35 on the railway,
// so the first is avoided and the second favoured.
float TANKSTRATEGYGOTOORG2::GetSegmentCost(int kind, float length) {
    switch (kind) {
        case 1:
            return length * 150000.0f + 10.0f;
        case 4:
            return length * 10.0f;
        case 5:
            return length * railCostFactor;
        default:
            return length;
    }
}

bool TANKSTRATEGYGOTOORG2::GetRequest(ROUTE_POINT* start, ROUTE_POINT* goal) {
    *start = ROUTE_POINT{leaderTask.goalX, leaderTask.goalY};
    *goal = destination;
    previousKind = 2;
    if (state < kMeasureRoad) {
        if (nextIndex != count)
            return false;  // route later: waypoints are still to be driven
        nextIndex = count = 0;
        requestTaken = true;
        return true;
    }
    nextIndex = count = 0;
    waypoints[0] = *start;
    railTime = 0;
    // The road figure is kept through the railway measurement, as Decide compares the two.
    if (state == kMeasureRoad)
        roadTime = 0;
    return true;
}

// The leader's remaining way plus the legs between waypoints: 20 left and legs of 100 and 50 give
// 170.
float TANKSTRATEGYGOTOORG2::PlannedLength() const {
    float length = leaderTask.remaining;
    float x = leaderTask.goalX, y = leaderTask.goalY;
    for (int i = 0; i < count; ++i) {
        length += Distance2D(x, y, waypoints[i].x, waypoints[i].y);
        x = waypoints[i].x, y = waypoints[i].y;
    }
    return length;
}

// The route ends `rest` before its end: whole short segments dropped from
// the back, the first longer one shortened.
void TANKSTRATEGYGOTOORG2::CutBack(float rest) {
    while (count > 0) {
        const ROUTE_POINT from =
            count > 1 ? waypoints[count - 2] : ROUTE_POINT{leaderTask.goalX, leaderTask.goalY};
        ROUTE_POINT& to = waypoints[count - 1];
        const float length = Distance2D(from.x, from.y, to.x, to.y);
        // With rest 25 and last legs of 100 and 10, the 10 is dropped, rest falls to 15 and the
        // leg of 100 ends at 85.
        if (length < rest) {
            rest -= length;
            --count;
            continue;
        }
        if (length > 0.0f) {
            to.x -= (to.x - from.x) / length * rest;
            to.y -= (to.y - from.y) / length * rest;
        }
        return;
    }
    count = 1;
}

// Takes one point of the route; false cuts the route off there. What is stored depends on the
// state: the measuring states use waypoints[0] as the previous point, kMarch collects a batch to
// drive, and on the railway two slots are enough.
bool TANKSTRATEGYGOTOORG2::AddPoint(const ROUTE_POINT& point, int kind) {
    switch (state) {
        case kMeasureRoad:
            roadTime += Distance2D(waypoints[0].x, waypoints[0].y, point.x, point.y);
            waypoints[0] = point;
            return true;
        case kMeasureRail:
            railTime += Distance2D(waypoints[0].x, waypoints[0].y, point.x, point.y) *
                        (previousKind == 5 ? 1.0f : railCostFactor);
            waypoints[0] = point;
            previousKind = kind;
            return true;
        case kMarch: {
            if (kind < 4) {
                if (count < kWaypoints)
                    waypoints[count++] = point;
                return true;
            }
            // The route ends here short of the destination, so March will ask for more instead of
            // taking its last waypoint for the arrival.
            requestTaken = false;
            const float planned = PlannedLength();
            if (kind == 4) {
                // A bridge ahead: the column drives up to it and over in short steps.
                if (count < 18 && planned <= 150.0f) {
                    // From (0, 0) to a point at (0, 200) the steps lie at y = 60, 100, 130, 155,
                    // 200 and 300. With more than 150 planned no step is added, and the rest is
                    // asked for once the column is nearer.
                    const ROUTE_POINT p0 =
                        count > 0 ? waypoints[count - 1] : ROUTE_POINT{leaderTask.goalX, leaderTask.goalY};
                    float ux = point.x - p0.x, uy = point.y - p0.y;
                    const float length = std::hypot(ux, uy);
                    if (length >= 0.00001f)
                        ux /= length, uy /= length;
                    for (const float s : {60.0f, 100.0f, 130.0f, 155.0f})
                        waypoints[count++] = ROUTE_POINT{p0.x + s * ux, p0.y + s * uy};
                    waypoints[count++] = point;
                    waypoints[count++] = ROUTE_POINT{point.x + 100.0f * ux, point.y + 100.0f * uy};
                }
                return false;
            }
            // Driving to 25 before the railway lets a later request find 40 or less planned and
            // take the branch below.
            if (kind == 5 && planned > 40.0f) {
                CutBack(25.0f);  // the column stops short of the railway
                return false;
            }
            if (kind == 5) {  // the group stands at the railway
                state = kRailLeg;
                nextIndex = count = 0;
                waypoints[0] = point;
                return true;
            }
            return false;
        }
        default:
            // Each railway point replaces the one before, so waypoints[0] ends as the farthest
            // one, which Board gives the train as its goal. The first point of another kind goes
            // to waypoints[1] and ends the leg.
            if (kind == 5) {
                waypoints[0] = point;
                return true;
            }
            state = kBoard;
            waypoints[1] = point;
            count = 2;
            return false;
    }
}

void TANKSTRATEGYGOTOORG2::FinishRoute(const ROUTE_POINT& point, int kind) {
    AddPoint(point, kind);
    if (state == kRailLeg) {  // the route ended on the railway
        state = kBoard;
        waypoints[1] = point;
        count = 2;
    }
    if (count == kWaypoints)
        Queue();  // the route goes on from the last waypoint
}

// Equal marks leave nothing to drive and send March to its ship branch. In the road measurement
// the huge time lets a railway win in Decide.
void TANKSTRATEGYGOTOORG2::OnNoRoute() {
    count = nextIndex = kNoRoute;
    if (state == kMeasureRoad)
        roadTime += 1e25f;
}

// ---- the frame ----

void GiveMarchColumn(TANKGROUP& group, TASKFACTORYI& leaderFactory) {
    for (const auto& tank : group.Members()) {
        // The leader is not emptied here, because the march's own CreateTask does that.
        if (tank.get() == FirstTank(group)) {
            leaderFactory.PushTask(tank.get(), nullptr);
            continue;
        }
        EmptyTankTasks(*tank);
        TANKTASKFOLLOWPREVFACTORY::Instance().PushTask(tank.get(), nullptr);
    }
}

// Task code 5 to the order below the march, about the first tank: true
// when it answered (the order no longer needs the march).
bool TANKSTRATEGYGOTOORG2::BelowAnswers(TANKGROUP& group) const {
    TASKI* below = Next();
    if (below == nullptr || below == &IdleTask())
        return false;
    // An attack below the march, for one, sets the code to 0 when the first tank is near enough to
    // its target.
    int code = 5;
    below->OnMessage(TaskCodeMessage(), &code, FirstTank(group), nullptr);
    return code != 5;
}

void TANKSTRATEGYGOTOORG2::March(TANKGROUP& group) {
    // The order below is asked once the waypoints are used up and no request is waiting, so the
    // march does not break off between two of them.
    if (nextIndex < kWaypoints + 1 && nextIndex == count && !IsQueued() && BelowAnswers(group)) {
        const VECTOR3 at = group.GetPosition();
        DebugLogPrintf(GetDebugLog(),
                       "Tank march: %s's group ends its march at (%.0f, %.0f) for the %s below\n",
                       group.Members().front()->name.c_str(), at.x, at.y, Next()->GetName());
        group.PopTask();  // deletes this strategy
        return;
    }
    const UNITI* last = group.GetLastMember();
    if (last->TopTask() != &IdleTask())
        return;  // the column is still closing up
    TANK* first = FirstTank(group);
    if (nextIndex != count && nextIndex < kWaypoints) {
        // While the leader's order is unfinished the same goal is given again and nextIndex stays.
        if (leaderTask.done != 0) {
            leaderTask.goalX = waypoints[nextIndex].x, leaderTask.goalY = waypoints[nextIndex].y;
            ++nextIndex;
        }
        GiveMarchColumn(group, *this);
        return;
    }
    leaderTask.goalX = first->GetPosition().x, leaderTask.goalY = first->GetPosition().y;
    if (IsQueued())
        return;
    if (count > kWaypoints) {
        TANKSTRATEGYGOTOORG2BYSHIPFACTORY::Instance().PushTask(&group, &MarchMarker(destination, 0.0f));
        return;
    }
    if (count == kWaypoints || !requestTaken) {
        // A full batch driven, or a route cut short before a bridge or a
        // railway: the router gives the rest from here (a router that drops a
        // client asked too early would otherwise end the march short).
        Queue();
        return;
    }
    group.PopTask();  // arrived: deletes this strategy
}

void TANKSTRATEGYGOTOORG2::Board(TANKGROUP& group) {
    Dequeue();
    // Online the tanks board once the server has numbered them all, so the
    // other machines can hide them.
    if (!GroupNumbered(group))
        return;
    const int side = group.GetSide();
    // Like the other early returns here, this leaves the state at kBoard, so the next Update tries
    // again.
    if (side < 0 || side > 4)
        return;
    TRAIN* made = AsTrain(CreateUnitByTypeName(kLocomotives[side], &group, 1));
    if (made == nullptr)
        return;
    survivors = group.GetUnitCount();
    // One platform for each tank, which is why the car counts can stand for tanks.
    CreateUnitByTypeName("platform", made, survivors);
    made->Activate();
    train = made;
    train->AddRemovalWatcher(*this);
    state = kRide;
    TrainGo2Factory().PushTask(train, &MarchMarker(waypoints[0], 0.0f));
    // Ride takes the journey as ended once this order is no longer on top.
    trainTask = train->TopTask();
    const VECTOR3 at = train->GetPosition(), along = train->GetDirection();
    for (const auto& tank : group.Members()) {
        EmptyTankTasks(*tank);
        tank->PlaceAt(at, along);
        tank->SendEvent1();  // the guns stop while aboard
        Stop(*tank);
    }
    ReportGroupVisibility(group, 0);
}

void TANKSTRATEGYGOTOORG2::Ride(TANKGROUP& group) {
    if (train == nullptr) {
        state = kUnload;
        return;
    }
    survivors = TrainSurvivors();
    if (survivors < 1) {
        state = kUnload;
        return;
    }
    DestroyLastUntil(group, survivors);
    VECTOR3 at = train->GetPosition();
    VECTOR3 along = train->GetDirection();
    // Levelled, so that a slope under the train does not tilt the tanks; they trail behind it 30
    // apart at one height.
    along.z = 0.0f;
    at.z -= 30.0f;  // out of sight under the train
    for (const auto& tank : group.Members()) {
        tank->PlaceAt(at, along);
        at.x -= along.x * 30.0f, at.y -= along.y * 30.0f;
    }
    if (train->TopTask() == trainTask && train->First()->hitPoints > 0)
        return;
    state = kUnload;
}

void TANKSTRATEGYGOTOORG2::Unload(TANKGROUP& group) {
    state = kMarch;
    if (train != nullptr) {
        const int left = TrainSurvivors();
        if (left > 0)
            survivors = left;
        // Unwatched before it is destroyed, so that its removal does not come back to
        // OnGunTargetRemoved as a lost train.
        train->RemoveRemovalWatcher(*this);
        train->Destroy();
        train = nullptr;
    } else {
        // With the train lost, road and railway are measured afresh from here.
        state = kMeasureRoad;
    }
    if (group.GetUnitCount() == 0)
        return;
    if (survivors < 1) {
        group.Destroy();
        return;
    }
    DestroyLastUntil(group, survivors);
    TANK& first = *FirstTank(group);
    const VECTOR3 p = first.GetPosition(), f = first.GetDirection();
    float tx = destination.x - p.x, ty = destination.y - p.y;
    const float t = std::hypot(tx, ty);
    if (t > 0.00001f)
        tx /= t, ty /= t;
    // The sum of the two directions gives a heading between the leader's own and the way to the
    // destination.
    float ux = tx + f.x, uy = ty + f.y;
    float u = std::hypot(ux, uy);
    // Opposed directions cancel out. With f = (0, 1) the heading becomes (0.5, -1) before scaling,
    // a turn back with a lean to the right.
    if (u < 0.1f) {
        ux = 0.5f * f.y - f.x, uy = 0.5f * -f.x - f.y;  // half the right, less the forward
        u = std::hypot(ux, uy);
    }
    if (u > 0.00001f)
        ux /= u, uy /= u;
    const int n = group.GetUnitCount();
    for (int i = 0; i < n; ++i) {
        // Three tanks stand 93, 63 and 33 ahead of p: the leader farthest, 30 between neighbours.
        const float s = 31.0f * static_cast<float>(n) - 30.0f * static_cast<float>(i);
        TANK& tank = *group.Members()[static_cast<std::size_t>(i)];
        tank.PlaceAt(VECTOR3{p.x + s * ux, p.y + s * uy, p.z}, VECTOR3{ux, uy, 0.0f});
        tank.SendEvent2();  // the guns are ready again
    }
    ReportGroupVisibility(group, 1);
    nextIndex = count = 0;
    Queue();
    leaderTask.goalX = group.Members().front()->GetPosition().x;
    leaderTask.goalY = group.Members().front()->GetPosition().y;
}

void TANKSTRATEGYGOTOORG2::Decide() {
    // The railway measurement is still waiting for its answer.
    if (IsQueued())
        return;
    roadTime *= timeFactor;
    railTime *= timeFactor;
    const UNIT_SETTINGS& settings = UnitSettings();
    // The railway must make up for the wait as well: with groupWaitSeconds at 60 and railTime at
    // 100, roadTime has to reach 160.5, and it must not be below groupDistance either.
    if (railTime + static_cast<float>(settings.groupWaitSeconds) + 0.5f <= roadTime &&
        roadTime >= static_cast<float>(settings.groupDistance)) {
        state = kWaitTrain;
        waitStart = ALARMSYSTEM::Tick();
        return;
    }
    // Holds until the next Start, which clears it.
    noRail = true;
    state = kMarch;
    Queue();
}

void TANKSTRATEGYGOTOORG2::Update(TANKGROUP* group) {
    if (group->GetUnitCount() == 0) {
        group->PopTask();
        return;
    }
    // March may pop and so delete this object, so nothing here may touch it after that call; the
    // cases return directly.
    switch (state) {
        case kMarch:
            March(*group);
            return;
        case kBoard:
            Board(*group);
            return;
        case kRide:
            Ride(*group);
            return;
        case kUnload:
            Unload(*group);
            return;
        case kMeasureRoad:
            // The road figure is in; the same question is put again with railways allowed.
            if (!IsQueued()) {
                Queue();
                state = kMeasureRail;
            }
            return;
        case kMeasureRail:
            Decide();
            return;
        case kWaitTrain:
            if (ALARMSYSTEM::Tick() - waitStart >
                static_cast<std::uint32_t>(UnitSettings().groupWaitSeconds) * 1000u) {
                // This path does not set noRail, so the new route may still lead over the railway.
                state = kMarch;
                Queue();
            }
            return;
        default:
            return;
    }
}

int TANKSTRATEGYGOTOFACTORY::Refuse(UNITI* unit, void*) {
    return AsTankGroup(unit) != nullptr ? 0 : 2;
}

TASKI* TANKSTRATEGYGOTOFACTORY::CreateTask(UNITI*, void* param) {
    const auto* goal = static_cast<UNITI*>(param);
    // Place and radius are copied, so the unit passed in need not outlive the call; a null one
    // makes no order.
    if (goal == nullptr)
        return nullptr;
    return new TANKSTRATEGYGOTOORG2(*this, goal->GetPosition(), goal->GetRadius());
}

TANKSTRATEGYGOTOFACTORY& TANKSTRATEGYGOTOFACTORY::Instance() {
    static TANKSTRATEGYGOTOFACTORY factory;
    return factory;
}

}  // namespace AI
