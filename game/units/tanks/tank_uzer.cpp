/*
 * Lets the player drive one tank at a time through a single shared task. Key events only store
 * commands in the task; Update later applies them to the tank's controls and its turret gun. The
 * factory frees the previous tank before handing the task on, and the keys are linked only between
 * Start and Finish.
 */
#include "units/tanks/tank_uzer.h"

#include <algorithm>

#include "ai/framework/alarm.h"
#include "units/tanks/tank_unit.h"

namespace AI {

namespace {

// The event type named by the caller picks which of the task's ten receiver bases is linked.
template <class E>
void LinkKey(GAME::RECEIVER<E>& receiver) {
    receiver.LinkInto(GAME::EventRing<E>());
}

}  // namespace

TANKTASKUZER::TANKTASKUZER(TASKFACTORYI& factory) : TASK<TANK>(factory) {
    UnlinkKeys();
}

void TANKTASKUZER::UnlinkKeys() {
    GAME::RECEIVER<KEY666FORWARD>::UnlinkReceiver();
    GAME::RECEIVER<KEY666BACKWARD>::UnlinkReceiver();
    GAME::RECEIVER<KEY666BRAKES>::UnlinkReceiver();
    GAME::RECEIVER<KEY666PRGT>::UnlinkReceiver();
    GAME::RECEIVER<KEY666PLFT>::UnlinkReceiver();
    GAME::RECEIVER<KEY666UP>::UnlinkReceiver();
    GAME::RECEIVER<KEY666DOWN>::UnlinkReceiver();
    GAME::RECEIVER<KEY666RIGHT>::UnlinkReceiver();
    GAME::RECEIVER<KEY666LEFT>::UnlinkReceiver();
    GAME::RECEIVER<KEY666FIRE>::UnlinkReceiver();
}

// Takes over the tank's present throttle, so a change of driver does not jolt its speed.
void TANKTASKUZER::Start(TANK* tank) {
    tank_ = tank;
    throttleInput = tank != nullptr ? tank->throttle : 0.0f;
    steerInput = 0.0f;
    elevationCommand = traverseCommand = 0.0f;
    fire = false;
    lastGunTick_ = ALARMSYSTEM::Tick();
    LinkKey<KEY666FORWARD>(*this);
    LinkKey<KEY666BACKWARD>(*this);
    LinkKey<KEY666BRAKES>(*this);
    LinkKey<KEY666PRGT>(*this);
    LinkKey<KEY666PLFT>(*this);
    LinkKey<KEY666UP>(*this);
    LinkKey<KEY666DOWN>(*this);
    LinkKey<KEY666RIGHT>(*this);
    LinkKey<KEY666LEFT>(*this);
    LinkKey<KEY666FIRE>(*this);
}

void TANKTASKUZER::Update(TANK* tank) {
    if (tank == nullptr)
        return;
    throttleInput = std::clamp(throttleInput, -1.0f, 1.0f);
    tank->throttle = throttleInput;
    // The input left behind cancels the steering next time unless a turn key overwrites it. With a
    // step of 0.3, two updates with the key give 0.3 and 0.6, and one without gives 0.6 - 0.6 = 0.
    const float s = tank->steering + steerInput;
    if (s < -1.0f) {
        tank->steering = -1.0f;
        steerInput = 1.0f;
    } else {
        tank->steering = std::min(s, 1.0f);
        steerInput = -tank->steering;
    }
    // The turret gun: fire while the switch is on, turn by the keys of this frame.
    TANKTURRET& gun = tank->Turret();
    // Unsigned subtraction stays right when the tick counter wraps.
    const std::uint32_t dt = ALARMSYSTEM::Tick() - lastGunTick_;
    if (fire)
        gun.Fire(gun.Record().FireRange(), dt, false);
    else
        gun.StopFiring();
    // The factor makes rates count per 1000 ticks: a rate of 30 over 20 ticks turns 0.6.
    if (elevationCommand != 0.0f)
        gun.RotatePitch(elevationCommand * static_cast<float>(dt) * gun.Record().ElevationRate() * 0.001f);
    if (traverseCommand != 0.0f)
        gun.RotateYaw(traverseCommand * static_cast<float>(dt) * gun.Record().TraverseRate() * 0.001f);
    elevationCommand = traverseCommand = 0.0f;
    gun.Reload(dt);
    // Advances by the measured span rather than reading the clock again, so no ticks are lost
    // between updates.
    lastGunTick_ += dt;
}

void TANKTASKUZER::Finish(TANK* tank) {
    if (tank != nullptr)
        tank->Turret().StopFiring();
    tank_ = nullptr;
    fire = false;
    UnlinkKeys();
}

void TANKTASKUZER::Suspend(TANK* tank) {
    if (tank != nullptr)
        tank->PopTask();
}

int TANKTASKUZERFACTORY::Refuse(UNITI* unit, void*) {
    return AsTank(unit) != nullptr ? 0 : 2;
}

// The task holds one tank and one set of key links, so the old tank must end it before it starts
// on another.
TASKI* TANKTASKUZERFACTORY::CreateTask(UNITI* unit, void*) {
    // The tank driven so far lets go first.
    if (task_ != nullptr && task_->Tank() != nullptr && static_cast<UNITI*>(task_->Tank()) != unit)
        task_->Tank()->PushTaskOfKind(kTaskKindNone, nullptr);
    unit->PushTaskOfKind(kTaskKindNone, nullptr);
    if (task_ == nullptr)
        task_ = new TANKTASKUZER(*this);
    return task_;
}

void TANKTASKUZERFACTORY::EndTask(TASKI* task, UNITI* unit) {
    static_cast<TANKTASKUZER*>(task)->Finish(AsTank(unit));
}

TANKTASKUZERFACTORY& TANKTASKUZERFACTORY::Instance() {
    static TANKTASKUZERFACTORY factory;
    return factory;
}

}  // namespace AI
