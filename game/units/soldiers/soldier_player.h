#pragma once

// The player driving one soldier, or one legion through its leader: the
// one SOLDIERUZER of the program turns the driving keys into the soldier's
// throttle and steering and the gun keys into its gun's aim and fire; the
// one LEGIONUZER gives the leader the soldier task and every other member
// the follow task, so they keep their places behind him. Driving another
// soldier or legion ends the control of the one driven before. The driving
// and gun key events reach the soldier task only while it drives.

#include <cstdint>

#include "ai/framework/task.h"
#include "ai/guns/gun_base.h"
#include "units/roadcars/drive_keys.h"

namespace AI {

class LEGION;
class SOLDIER;

class SOLDIERUZER final : public TASK<SOLDIER>,
                          public REGULATOR<GUNBASE>,
                          public GAME::RECEIVER<GUNEVENT>,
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
    explicit SOLDIERUZER(TASKFACTORYI& factory);
    void Start(SOLDIER* soldier) override;
    void Resume(SOLDIER*) override {}
    void Update(SOLDIER* soldier) override;
    void Finish(SOLDIER* soldier) override;
    void Suspend(SOLDIER* soldier) override;

    // The keys, each with its step.
    void Forward(float v) { throttle_ += v; }
    void Backward(float v) { throttle_ -= v; }
    void Brakes() { throttle_ = 0; }
    void TurnRight(float v) { steeringStep_ = v; }
    void TurnLeft(float v) { steeringStep_ = -v; }
    void GunUp() { raise_ = 1; }
    void GunDown() { raise_ = -1; }
    void GunRight() { turn_ = 1; }
    void GunLeft() { turn_ = -1; }
    bool ToggleFire() { return fire_ = !fire_; }
    bool Fires() const { return fire_; }

    void Receive(KEY666FORWARD& event) override { Forward(event.amount); }
    void Receive(KEY666BACKWARD& event) override { Backward(event.amount); }
    void Receive(KEY666BRAKES&) override { Brakes(); }
    void Receive(KEY666PRGT& event) override { TurnRight(event.amount); }
    void Receive(KEY666PLFT& event) override { TurnLeft(event.amount); }
    void Receive(KEY666UP&) override { GunUp(); }
    void Receive(KEY666DOWN&) override { GunDown(); }
    void Receive(KEY666RIGHT&) override { GunRight(); }
    void Receive(KEY666LEFT&) override { GunLeft(); }
    void Receive(KEY666FIRE&) override { ToggleFire(); }

    SOLDIER* Driven() const { return driven_; }
    float Throttle() const { return throttle_; }

    // The gun's step each frame: fire or stop, the turns asked, reload.
    void Regulate(GUNBASE& gun) override;
    void Start(GUNBASE& gun) override;
    void Stop(GUNBASE& gun) override;
    void Receive(GUNEVENT& event) override;

private:
    // Into the key events' rings (at the start of driving) or out of them.
    void LinkKeys(bool linked);
    float throttle_ = 0, steeringStep_ = 0, raise_ = 0, turn_ = 0;
    std::uint32_t lastGunTick_ = 0;
    bool fire_ = false;
    SOLDIER* driven_ = nullptr;
};

class LEGIONUZER final : public TASK<LEGION> {
public:
    using TASK<LEGION>::TASK;
    void Start(LEGION* legion) override;
    void Resume(LEGION*) override {}
    void Update(LEGION*) override {}
    void Finish(LEGION* legion) override;
    void Suspend(LEGION* legion) override;
    LEGION* Driven() const { return driven_; }

private:
    LEGION* driven_ = nullptr;
};

// The two factories (kind 1) and their one task each.
TASKFACTORYI& SoldierUzerFactory();
TASKFACTORYI& LegionUzerFactory();
SOLDIERUZER& TheSoldierUzer();
LEGIONUZER& TheLegionUzer();

}  // namespace AI
