/*
 * Drives trains by setting their motion mode from update to update, with two factories that turn
 * away units that cannot move. The station task is a state machine: choose a station, run, brake,
 * stop and exchange cargo, service the cars, wait until none is dead, then choose again. Its
 * states share tick and wait as one timer and cursor as the place of the next car. The other task
 * lines the train up once in Start and then watches the distance left.
 */
#include "units/trains/train_tasks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ai/framework/alarm.h"
#include "core/base/debug_log.h"

namespace AI {

namespace {

TRAINTASKGOTOFACTORY gotoFactory;
TRAINTASKGO2FACTORY go2Factory;

// What the train's cars can still take of each cargo kind: the station's
// exchange asks for it.
std::array<std::int32_t, 3> FreeCapacity(const TRAIN& train) {
    std::array<std::int32_t, 3> free{};
    for (int kind = 0; kind < 3; ++kind) free[kind] = std::max(0, train.capacity[kind] - train.cargo[kind]);
    return free;
}

constexpr std::uint32_t kServiceStepMs = 1000;
constexpr std::int32_t kRoundWaitMs = 1000;
constexpr std::int32_t kLivingCarWaitMs = 2000;
constexpr std::int32_t kDeadCarWaitMs = 15000;
constexpr float kLongLeg = 10000.0f;
constexpr float kLongRunLength = 8000.0f;

std::uint32_t Now() {
    return ALARMSYSTEM::Tick();
}

// Trains with a locomotive can be driven; others stand.
bool Drivable(UNITI* unit) {
    // Both Start methods divide by the locomotive's acceleration, so zero must be refused here.
    TRAIN* train = AsTrain(unit);
    return train != nullptr && train->Locomotive() != nullptr && train->Locomotive()->Acceleration() > 0.0f &&
           train->First() != nullptr;
}

}  // namespace

TRAINTASKGOTOFACTORY& TrainGotoFactory() {
    return gotoFactory;
}

TRAINTASKGO2FACTORY& TrainGo2Factory() {
    return go2Factory;
}

int TRAINTASKGOTOFACTORY::Refuse(UNITI* unit, void* /*param*/) {
    return Drivable(unit) ? 0 : 2;
}

TASKI* TRAINTASKGOTOFACTORY::CreateTask(UNITI* unit, void* /*param*/) {
    unit->PushTaskOfKind(0, nullptr);
    return new TRAINTASKGOTO(*this);
}

int TRAINTASKGO2FACTORY::Refuse(UNITI* unit, void* goal) {
    return Drivable(unit) && goal != nullptr ? 0 : 2;
}

TASKI* TRAINTASKGO2FACTORY::CreateTask(UNITI* unit, void* goal) {
    unit->PushTaskOfKind(0, nullptr);
    // The goal's position is taken once, so a goal that moves later is not followed. Refuse has to
    // have turned away a null goal first.
    const VECTOR3 p = static_cast<UNITI*>(goal)->GetPosition();
    return new TRAINTASKGOTOORG2(*this, p.x, p.y);
}

void TRAINTASKGOTO::Start(TRAIN* train) {
    state = kChoosing;
    targetPoint = -1;
    station = nullptr;
    // Speed squared times this factor is the stopping distance v * v / (2 * a). At speed 20 and
    // acceleration 4 the factor is 0.125 and the distance 50.
    brakeFactor = 0.5f / train->Locomotive()->Acceleration();
    train->SetMode(1);
}

void TRAINTASKGOTO::Finish(TRAIN* train) {
    train->SetMode(1);
    state = kChoosing;
}

void TRAINTASKGOTO::Choose(TRAIN& train, const ROADMAP& map) {
    const RAILCAR& first = *train.First();
    start = first.position;
    // A station of the train's own side is sought first. If there is none, an own station in hand
    // makes the train wait there, a foreign one removes the train, and only with no station in
    // hand is the search repeated with -1 for the side. This class itself only ever clears
    // station, so the search call is what fills it in.
    int p = map.FindNextStation(start, station, train.GetSide());
    if (p == -1) {
        if (station != nullptr && station->GetCamp() == train.GetSide()) {
            state = kWaiting;
            wait = kRoundWaitMs;
            tick = Now();
            return;
        }
        if (station != nullptr) {
            train.Destroy();
            return;
        }
        p = map.FindNextStation(start, station, -1);
    }
    if (p == -1) {
        // No station on the line: stand and look again later.
        train.SetMode(1);
        state = kNoStation;
        wait = kNoStationWait;
        tick = Now();
        return;
    }
    state = kRunning;
    targetPoint = p;
    legLength = map.DistanceToPoint(start, p);
    // A far station is not approached in one leg: the train runs 8000 without a target and chooses
    // again. Clearing station lets that choice start as if no station had been reached.
    if (legLength > kLongLeg) {
        legLength = kLongRunLength;
        station = nullptr;
        state = kLongRun;
    }
}

void TRAINTASKGOTO::Service(TRAIN& train) {
    if (Now() - tick < kServiceStepMs)
        return;
    if (RAILCAR* car = train.CarAt(cursor); car != nullptr) {
        car->Repair();
        car->LoadCargo(supply);
        ++cursor;
        tick = Now();
        return;
    }
    // CarAt gave null, so each car has had its turn. tick is left alone and its 1000 ms have
    // already passed, so RepairRound acts on the next update.
    state = kWaiting;
    wait = kRoundWaitMs;
    cursor = 0;
}

void TRAINTASKGOTO::RepairRound(TRAIN& train) {
    if (Now() - tick < static_cast<std::uint32_t>(wait))
        return;
    if (train.deadMask == 0) {
        DebugLogPrintf(GetDebugLog(), "Train leaves the station of point %d: cargo (%d:%d:%d)\n", targetPoint,
                       train.cargo[0], train.cargo[1], train.cargo[2]);
        state = kChoosing;
        return;
    }
    if (RAILCAR* car = train.CarAt(cursor); car != nullptr) {
        tick = Now();
        // The wait is chosen before Repair, while the hit points still show whether the car was
        // dead: 15 seconds for a dead car, 2 for a living one.
        wait = car->hitPoints <= 0 ? kDeadCarWaitMs : kLivingCarWaitMs;
        car->Repair();
        ++cursor;
        return;
    }
    wait = kRoundWaitMs;
    cursor = 0;
}

void TRAINTASKGOTO::Update(TRAIN* train) {
    const ROADMAP* map = CurrentRoadMap();
    RAILCAR* first = train->First();
    if (map == nullptr || first == nullptr || first->position.line < 0 ||
        first->position.line >= static_cast<int>(map->Lines().size()))
        return;
    const float v = train->speed;
    switch (state) {
        case kRunning: {
            const float c = map->DistanceToPoint(first->position, targetPoint);
            // Braking starts once the distance left falls below the stopping distance plus 25. A
            // distance more than 25 above the leg's own means the target is no longer ahead as it
            // was at the start. On a leg of 900 with speed 20 and a factor of 0.125, that is below
            // 75 or above 925.
            if (c < v * v * brakeFactor + 25.0f || c > legLength + 25.0f)
                state = kArriving;
            else
                train->SetMode(3);
            break;
        }
        case kArriving:
            // The station's camp is read again on arrival, so one that changed sides during the
            // leg is treated by its new side. A foreign station is left behind without braking.
            if (station != nullptr && station->GetCamp() == train->GetSide()) {
                if (train->SetMode(1) == 0)
                    state = kStopped;
            } else {
                state = kChoosing;
            }
            break;
        case kStopped:
            train->SetMode(0);
            cursor = 0;
            tick = Now();
            supply[0] = supply[1] = supply[2] = 0;
            // station is not null here, as kArriving tested it before moving to kStopped. The
            // exchange happens once per stop, and Service then offers the resulting supply to the
            // cars one by one.
            station->Exchange(train->cargo, FreeCapacity(*train).data(), supply);
            DebugLogPrintf(GetDebugLog(), "Train stops at the station of point %d: supply (%d:%d:%d)\n",
                           targetPoint, supply[0], supply[1], supply[2]);
            state = kServicing;
            break;
        case kServicing:
            Service(*train);
            break;
        case kLongRun:
            train->SetMode(3);
            if (map->DistanceBetween(start, first->position) > legLength)
                state = kChoosing;
            break;
        case kChoosing:
            Choose(*train, *map);
            break;
        case kWaiting:
            RepairRound(*train);
            break;
        case kNoStation:
            train->SetMode(1);
            if (Now() - tick >= static_cast<std::uint32_t>(wait))
                state = kChoosing;
            break;
        default:
            state = kChoosing;
            break;
    }
}

void TRAINTASKGOTOORG2::Start(TRAIN* train) {
    arrived = false;
    brakeFactor = 0.2f / train->Locomotive()->Acceleration();
    const ROADMAP* map = CurrentRoadMap();
    RAILCAR* first = train->First();
    if (map == nullptr || first == nullptr || first->position.line < 0 ||
        first->position.line >= static_cast<int>(map->Lines().size()))
        return;
    const ROAD& line = map->Lines()[first->position.line];
    const int e = first->position.point;
    int c = -1;
    float best = 0.0f;
    for (int i = 0; i < line.pointCount; ++i) {
        if (i == e)
            continue;
        const float dx = line.points[i].forwardX - goalX, dy = line.points[i].forwardY - goalY;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (c < 0 || d < best)
            c = i, best = d;
    }
    if (c < 0)
        return;
    bool backward = c < e;
    // On a closed line the shorter way round wins. With a total of 1000, the train at 100 and the
    // goal at 900, l is 800, more than half, so forward becomes backward and the way is 200.
    if (line.closed != 0) {
        const float l = line.points[c].length - line.points[e].length - first->position.offset;
        if (line.totalLength * 0.5f < (backward ? -l : l))
            backward = !backward;
    }
    ROADPOS goal{first->position.line, c, backward ? 1 : 0, 0.0f};
    VECTOR3 dir, up;
    // Update measures against goalX and goalY, so they move to the chosen point itself; a goal far
    // from the rails would otherwise never come within reach.
    const VECTOR3 at = map->Locate(goal, dir, up);
    goalX = at.x, goalY = at.y;
    // The train turns round on its first car's point, the others behind it.
    first->position = ROADPOS{first->position.line, e, backward ? 1 : 0, 0.0f};
    float u = 0.0f;
    const RAILCAR* ahead = first;
    for (const auto& car : train->Cars()) {
        if (car.get() == first)
            continue;
        u -= ahead->Record().RearLength() + car->Record().FrontLength() + 1.0f;
        car->position = ROADPOS{first->position.line, e, backward ? 1 : 0, u};
        ahead = car.get();
    }
    for (const auto& car : train->Cars()) car->PlaceOnRail();
}

void TRAINTASKGOTOORG2::Update(TRAIN* train) {
    if (arrived) {
        // SetMode(1) is repeated on each update until it returns 0. After PopTask no member may be
        // touched, so the method returns at once.
        if (train->SetMode(1) == 0)
            train->PopTask();  // this task is gone now
        return;
    }
    const VECTOR3 p = train->GetPosition();
    const float dx = goalX - p.x, dy = goalY - p.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    train->SetMode(3);
    arrived = train->speed * train->speed * brakeFactor + 50.0f > d;
}

void TRAINTASKGOTOORG2::Finish(TRAIN* train) {
    train->SetMode(1);
}

}  // namespace AI
