#pragma once

// The player-driven road car: one task of kind 1 ("Uzer") for the whole
// program, so at most one car is driven; giving it to another car ends it
// on the first. While a car is driven its driving keys set the throttle
// (forward and backward add, the brakes clear it) and a steering step, and
// each regulation hands them to the car, the wheel returning toward the
// centre after a key. Pushing any other task over it ends it.

#include "ai/framework/task.h"
#include "base/events/receivers.h"
#include "units/roadcars/drive_keys.h"

namespace AI {

class ROADCAR;

class CARUZER final : public TASK<ROADCAR>,
                      public GAME::RECEIVER<KEY666FORWARD>,
                      public GAME::RECEIVER<KEY666BACKWARD>,
                      public GAME::RECEIVER<KEY666BRAKES>,
                      public GAME::RECEIVER<KEY666PRGT>,
                      public GAME::RECEIVER<KEY666PLFT> {
public:
    explicit CARUZER(TASKFACTORYI& factory);

    void Start(ROADCAR* car) override;
    void Update(ROADCAR* car) override;
    void Finish(ROADCAR* car) override;
    void Suspend(ROADCAR* car) override;

    void Receive(KEY666FORWARD& event) override { throttle += event.amount; }
    void Receive(KEY666BACKWARD& event) override { throttle -= event.amount; }
    void Receive(KEY666BRAKES&) override { throttle = 0.0f; }
    void Receive(KEY666PRGT& event) override { steeringStep = event.amount; }
    void Receive(KEY666PLFT& event) override { steeringStep = -event.amount; }

    ROADCAR* Car() const { return car_; }
    float throttle = 0.0f;
    float steeringStep = 0.0f;

private:
    void UnlinkKeys();
    ROADCAR* car_ = nullptr;
};

class CARUZERFACTORY final : public TASKFACTORY<ROADCAR> {
public:
    CARUZERFACTORY() : TASKFACTORY<ROADCAR>(kTaskKindUzer) {}
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    // The task stays: it is the program's one.
    void EndTask(TASKI* task, UNITI* unit) override;
    void DeleteTask(TASKI*) override {}
    CARUZER* Task() const { return task_; }

private:
    CARUZER* task_ = nullptr;
};

// The program's factory (made on first use, in the kind-1 list from then).
CARUZERFACTORY& CarUzerFactory();

}  // namespace AI
