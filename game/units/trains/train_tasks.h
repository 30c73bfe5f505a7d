#pragma once

// The trains' movement tasks (kind 2, "Goto"), which steer only through the
// train's motion mode. TRAINTASKGOTO runs a train from station to station
// along its line: it picks the next station ahead (one of its own side
// first), brakes to a stop at a friendly one, services its cars one a
// second (repair and cargo from the station's exchange), repairs its dead
// cars in rounds and goes on; it passes hostile stations and the train
// removes itself when no station of its side is left ahead. A line without
// stations leaves the train standing, trying again every few seconds.
// TRAINTASKGOTOORG2 runs a train to the railway point nearest a goal and
// stops there. Both refuse a train without a locomotive (2). The servicing
// delays count the timer queue's millisecond clock.

#include <cstdint>

#include "ai/framework/task.h"
#include "units/roads/road_map.h"
#include "units/trains/train.h"

namespace AI {

class TRAINTASKGOTO final : public TASK<TRAIN> {
public:
    explicit TRAINTASKGOTO(TASKFACTORYI& factory) : TASK<TRAIN>(factory) {}
    const char* GetName() const override { return "Goto"; }
    void Start(TRAIN* train) override;
    void Update(TRAIN* train) override;
    void Finish(TRAIN* train) override;

    enum STATE {
        kRunning = 0,
        kArriving = 1,
        kStopped = 2,
        kServicing = 3,
        kLongRun = 4,
        kChoosing = 5,
        kWaiting = 6,
        kNoStation = 7
    };
    int state = kChoosing;
    int targetPoint = -1;
    ROADMAP::STATION* station = nullptr;
    ROADPOS start;
    float brakeFactor = 0.0f;
    float legLength = 0.0f;
    int cursor = 0;  // the car being serviced, by place
    std::uint32_t tick = 0;
    std::int32_t wait = 0;
    std::int32_t supply[3] = {0, 0, 0};

    // A line without stations: the train stands this long before it looks again.
    static constexpr std::int32_t kNoStationWait = 5000;

private:
    void Choose(TRAIN& train, const ROADMAP& map);
    void Service(TRAIN& train);
    void RepairRound(TRAIN& train);
};

class TRAINTASKGOTOORG2 final : public TASK<TRAIN> {
public:
    TRAINTASKGOTOORG2(TASKFACTORYI& factory, float x, float y) : TASK<TRAIN>(factory), goalX(x), goalY(y) {}
    const char* GetName() const override { return "Goto"; }
    void Start(TRAIN* train) override;
    void Update(TRAIN* train) override;
    void Finish(TRAIN* train) override;

    float goalX, goalY;
    bool arrived = false;
    float brakeFactor = 0.0f;
};

// Kind 2: PushTaskOfKind(2) on a train reaches it.
class TRAINTASKGOTOFACTORY final : public TASKFACTORY<TRAIN> {
public:
    TRAINTASKGOTOFACTORY() : TASKFACTORY<TRAIN>(kTaskKindGoto) {}
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI* task) override { delete static_cast<TRAINTASKGOTO*>(task); }
};

// Reached only through its own PushTask; the parameter is the goal unit.
class TRAINTASKGO2FACTORY final : public TASKFACTORY<TRAIN> {
public:
    TRAINTASKGO2FACTORY() { SetKind(kTaskKindGoto); }
    int Refuse(UNITI* unit, void* goal) override;
    TASKI* CreateTask(UNITI* unit, void* goal) override;
    void DeleteTask(TASKI* task) override { delete static_cast<TRAINTASKGOTOORG2*>(task); }
};

TRAINTASKGOTOFACTORY& TrainGotoFactory();
TRAINTASKGO2FACTORY& TrainGo2Factory();

}  // namespace AI
