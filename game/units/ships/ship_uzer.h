#pragma once

// The player-driven ship: one task of kind 1 ("Uzer") shared by every
// driven ship. The driving keys move an engine command (forward and
// backward add, the brakes clear it) and a rudder step; each update hands
// the engine command to the ship (kept to what the ship took) and moves the
// rudder by the step from where the motion left it, the step becoming the
// negated new rudder, so a frame without a key takes the rudder back.

#include "ai/framework/task.h"
#include "base/events/receivers.h"
#include "units/roadcars/drive_keys.h"
#include "units/ships/ship_group.h"

namespace AI {

class SHIPUZER final : public TASK<SHIP_MEMBER>,
                       public GAME::RECEIVER<KEY666FORWARD>,
                       public GAME::RECEIVER<KEY666BACKWARD>,
                       public GAME::RECEIVER<KEY666BRAKES>,
                       public GAME::RECEIVER<KEY666PRGT>,
                       public GAME::RECEIVER<KEY666PLFT> {
public:
    explicit SHIPUZER(TASKFACTORYI& factory);

    void Start(SHIP_MEMBER* ship) override;
    void Update(SHIP_MEMBER* ship) override;
    void Finish(SHIP_MEMBER* ship) override;

    void Receive(KEY666FORWARD& event) override { engineCommand += event.amount; }
    void Receive(KEY666BACKWARD& event) override { engineCommand -= event.amount; }
    void Receive(KEY666BRAKES&) override { engineCommand = 0.0f; }
    void Receive(KEY666PRGT& event) override { rudderCommand = event.amount; }
    void Receive(KEY666PLFT& event) override { rudderCommand = -event.amount; }

    float engineCommand = 0.0f;
    float rudderCommand = 0.0f;

private:
    void UnlinkKeys();
};

class SHIPUZERFACTORY final : public TASKFACTORY<SHIP_MEMBER> {
public:
    SHIPUZERFACTORY() : TASKFACTORY<SHIP_MEMBER>(kTaskKindUzer) {}
    int Refuse(UNITI* unit, void* param) override;
    // The shared task (made on first use) over the ship's emptied stack.
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI*) override {}
    static SHIPUZERFACTORY& Instance();

private:
    SHIPUZER* task_ = nullptr;
};

}  // namespace AI
