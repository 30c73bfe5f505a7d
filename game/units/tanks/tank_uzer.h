#pragma once

// The player driving a tank: the one task of kind 1 (TANKTASKUZER) listens
// to the ten unit key events. Forward and backward add their step to the
// throttle (held to -1..1), brakes zero it; a turn key adds its step to the
// steering, which falls back to 0 at the first update without one. The
// aiming keys turn the turret gun in the frames they come, FIRE toggles
// continuous fire. Another task pushed over it ends it.

#include <cstdint>

#include "ai/framework/task.h"
#include "base/events/receivers.h"
#include "units/roadcars/drive_keys.h"

namespace AI {

class TANK;

class TANKTASKUZER final : public TASK<TANK>,
                           public GAME::RECEIVER<KEY666FORWARD>,
                           public GAME::RECEIVER<KEY666BACKWARD>,
                           public GAME::RECEIVER<KEY666BRAKES>,
                           public GAME::RECEIVER<KEY666PRGT>,
                           public GAME::RECEIVER<KEY666PLFT>,
                           public GAME::RECEIVER<KEY666UP>,
                           public GAME::RECEIVER<KEY666DOWN>,
                           public GAME::RECEIVER<KEY666RIGHT>,
                           public GAME::RECEIVER<KEY666LEFT>,
                           public GAME::RECEIVER<KEY666FIRE> {
public:
    explicit TANKTASKUZER(TASKFACTORYI& factory);

    void Start(TANK* tank) override;
    void Resume(TANK*) override {}
    // The controls from the keys, then one step of the turret gun.
    void Update(TANK* tank) override;
    void Finish(TANK* tank) override;
    // Player control is never suspended: it ends.
    void Suspend(TANK* tank) override;

    void Receive(KEY666FORWARD& event) override { throttleInput += event.amount; }
    void Receive(KEY666BACKWARD& event) override { throttleInput -= event.amount; }
    void Receive(KEY666BRAKES&) override { throttleInput = 0.0f; }
    void Receive(KEY666PRGT& event) override { steerInput = event.amount; }
    void Receive(KEY666PLFT& event) override { steerInput = -event.amount; }
    void Receive(KEY666UP&) override { elevationCommand = 1.0f; }
    void Receive(KEY666DOWN&) override { elevationCommand = -1.0f; }
    void Receive(KEY666RIGHT&) override { traverseCommand = 1.0f; }
    void Receive(KEY666LEFT&) override { traverseCommand = -1.0f; }
    void Receive(KEY666FIRE&) override { fire = !fire; }

    TANK* Tank() const { return tank_; }
    float throttleInput = 0.0f;
    float steerInput = 0.0f;
    float elevationCommand = 0.0f;
    float traverseCommand = 0.0f;
    bool fire = false;

private:
    void UnlinkKeys();
    TANK* tank_ = nullptr;
    std::uint32_t lastGunTick_ = 0;
};

// Kind 1: the program's one player task, moved to the tank asked for.
class TANKTASKUZERFACTORY final : public TASKFACTORY<TANK> {
public:
    TANKTASKUZERFACTORY() : TASKFACTORY<TANK>(kTaskKindUzer) {}
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    // The task stays: it is the program's one.
    void EndTask(TASKI* task, UNITI* unit) override;
    void DeleteTask(TASKI*) override {}
    TANKTASKUZER* Task() const { return task_; }
    static TANKTASKUZERFACTORY& Instance();

private:
    TANKTASKUZER* task_ = nullptr;
};

}  // namespace AI
